// Two tills' program folders on one main database under certified
// invoicing: one with its signer running, one without a signing program.
// A third till's close orders are left by the till that cannot sign, which
// says so once, and carried out once each by the till that can: one signed
// and printed ticket or invoice per customer entry.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Till 3's close order of every line of the table, in cash.
void CierreCaja3(InstalacionReal& inst, int mesa, const std::string& tipo,
                 const std::string& clientes) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 3, 'CON', 'CON', '', '" + tipo + "', '', '" + clientes +
      "', '')");
}

// The log lines that hold the text.
long LineasCon(const std::vector<std::string>& log, const std::string& texto) {
  long n = 0;
  for (const std::string& l : log) n += l.find(texto) != std::string::npos ? 1 : 0;
  return n;
}

TEST(CierresSinFirmador, TheTillThatCannotSignLeavesTheCloseOrdersToTheOneThatCan) {
  InstalacionReal firma;
  InstalacionReal sin_firma;
  // One main database: the second folder's server is the first one's.
  sin_firma.UsaBaseDe(firma);
  ParametroLocal(firma, "SERIE", "A");
  ParametroLocal(sin_firma, "SERIE", "B");
  CertificacionEnBaseReal(firma);
  PuestoCertificadoReal(firma, true);
  PuestoCertificadoReal(sin_firma, false);

  LineasDeOtroTerminal(firma, 5, "1", "3");
  LineasDeOtroTerminal(firma, 6, "1", "3");
  LineasDeOtroTerminal(firma, 7, "1", "3");
  CierreCaja3(firma, 14, "T", "40.00#0#0#0#CON,27.60#0#0#0#CON");
  CierreCaja3(firma, 5, "T", "0");
  CierreCaja3(firma, 6, "F", "0001");
  CierreCaja3(firma, 7, "T", "0");
  const std::string pendientes = "SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0";
  const std::string con_lineas = "SELECT count(DISTINCT NMESA) FROM mesas";
  ASSERT_EQ(firma.Sql(pendientes), "4\n");
  ASSERT_EQ(firma.Sql(con_lineas), "4\n");

  // The till without a signer alone: it reaches every order, and leaves it.
  ProcesoHijo b = sin_firma.Inicia({});
  const std::string cedidas = "quedan pendientes para otro puesto";
  ASSERT_TRUE(EsperaHasta([&] { return LineasCon(sin_firma.Log(), cedidas) > 0; }, seconds(30)))
      << ::testing::PrintToString(sin_firma.Log());
  EXPECT_EQ(LineasCon(sin_firma.Log(), "No hay programa de firmas"), 1);
  // A few of its cycles more.
  std::this_thread::sleep_for(seconds(5));
  ASSERT_TRUE(b.Vivo()) << b.Espera(1).texto;
  EXPECT_EQ(firma.Sql(pendientes), "4\n");
  EXPECT_EQ(firma.Sql(con_lineas), "4\n");
  EXPECT_EQ(firma.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");

  // The till that can sign, beside it.
  ProcesoHijo firmador = FirmadorReal(firma);
  ProcesoHijo a = firma.Inicia({});
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return firma.Sql(pendientes) == "0\n" &&
               firma.Sql("SELECT count(*) FROM FCertificadaDocumento") == "5\n";
      },
      seconds(40)))
      << firma.Sql("SELECT * FROM OrdenesImpresion") << firma.Sql("SELECT * FROM VentasSinZeta")
      << RegistroTexto(firma) << "\n--\n"
      << RegistroTexto(sin_firma);
  // Its cycles go on a while: nothing more is recorded or said.
  std::this_thread::sleep_for(seconds(4));
  ASSERT_EQ(kill(a.pid(), SIGTERM), 0);
  ASSERT_EQ(kill(b.pid(), SIGTERM), 0);
  EXPECT_EQ(a.Espera(30).codigo, 0);
  EXPECT_EQ(b.Espera(30).codigo, 0);

  // One sale per customer entry, all on the ordering till, in the series
  // of the till that signs.
  EXPECT_EQ(firma.Sql("SELECT Documento, Serie, Caja, Mesa, Importe, Cliente FROM VentasSinZeta "
                      "ORDER BY Documento"),
            "FA0000000000001|A|3|6|12.1|0001\n"
            "TA0000000000001|A|3|14|40.0|0\n"
            "TA0000000000002|A|3|14|27.6|0\n"
            "TA0000000000003|A|3|5|12.1|0\n"
            "TA0000000000004|A|3|7|12.1|0\n");
  // Each signed once, and chained once (the chain keeps the newest rows).
  EXPECT_EQ(firma.Sql("SELECT count(*) FROM (SELECT Documento FROM FCertificadaConcatena GROUP BY "
                      "Documento HAVING count(*) > 1)"),
            "0\n");
  EXPECT_EQ(firma.Sql("SELECT Doc, count(*) FROM FCertificadaDocumento GROUP BY Doc ORDER BY Doc"),
            "FA0000000000001|1\nTA0000000000001|1\nTA0000000000002|1\nTA0000000000003|1\n"
            "TA0000000000004|1\n");
  EXPECT_EQ(firma.Sql(con_lineas), "0\n");
  EXPECT_EQ(firma.Sql("SELECT count(*) FROM DefMesas WHERE nMesa IN (5, 6, 7, 14) AND "
                      "MesaAbierta <> 0"),
            "0\n");

  // Printed by the till that signs; the other printed nothing and closed
  // nothing, and said once that it left the close orders.
  EXPECT_EQ(TrabajosTicket(firma).size(), 4u);
  EXPECT_TRUE(TrabajosTicket(sin_firma).empty());
  const std::vector<std::string> log_a = firma.Log();
  const std::vector<std::string> log_b = sin_firma.Log();
  for (int mesa : {14, 5, 6, 7}) {
    EXPECT_EQ(Cuenta(log_a, "Cerrar nmesa CODIGO " + std::to_string(mesa)), 1)
        << ::testing::PrintToString(log_a);
  }
  EXPECT_EQ(LineasCon(log_b, "Cerrar nmesa CODIGO"), 0) << ::testing::PrintToString(log_b);
  EXPECT_EQ(LineasCon(log_b, cedidas), 1) << ::testing::PrintToString(log_b);
  EXPECT_EQ(Cuenta(log_b, "Ordenes de cierre pendientes para otro puesto"), 1)
      << ::testing::PrintToString(log_b);
  EXPECT_EQ(LineasCon(log_a, cedidas), 0);
}

}  // namespace
