// The documents other tills' orders record, printed exactly once whatever
// becomes of their printers: an invoice, a delivery note and a room
// charge's delivery note recorded while their page printers are away, with
// the station killed after the sales and before their prints or left
// running, come out once each when the printers are back; and a room
// charge prints its delivery note on the delivery-note printer.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Another till's close of every line of the table, in cash, as a
// document of type `tipo` for the customer.
void CierreOtraCaja(InstalacionReal& inst, int mesa, const std::string& tipo,
                    const std::string& cliente) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 2, 'CON', 'CON', '', '" + tipo + "', '', '" + cliente +
      "', '')");
}

// The table charged to room 101, its first guest.
void CargoHabitacion(InstalacionReal& inst, int mesa) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, FormaPago1, FormaPago2, cliente) "
      "VALUES (" +
      std::to_string(mesa) + ", 0, 3, 2, '101', 'RESTAURANTE', 1)");
}

// A page printer of the demo (a folder of the installation) taken away
// and given back.
class ImpresoraApartada {
 public:
  ImpresoraApartada(const InstalacionReal& inst, const std::string& nombre)
      : carpeta_(fs::path(inst.carpeta()) / "impresoras" / nombre),
        apartada_(fs::path(inst.carpeta()) / (nombre + ".apartada")) {
    fs::rename(carpeta_, apartada_);
  }
  void Vuelve() { fs::rename(apartada_, carpeta_); }

 private:
  fs::path carpeta_;
  fs::path apartada_;
};

// The lines of the daily log that hold the text.
long Dicho(const InstalacionReal& inst, const std::string& texto) {
  long n = 0;
  for (const std::string& l : inst.Log()) n += l.find(texto) != std::string::npos;
  return n;
}

// The station left running until every owed document printed, a few
// cycles more, then stopped in order.
void HastaImprimirlo(InstalacionReal& inst, ProcesoHijo& estacion) {
  EXPECT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM ImpresionesPendientes") == "0\n"; }, seconds(40)))
      << RegistroTexto(inst);
  // Nothing prints again.
  std::this_thread::sleep_for(seconds(4));
  ASSERT_EQ(kill(estacion.pid(), SIGTERM), 0);
  EXPECT_EQ(estacion.Espera(30).codigo, 0);
}

const char kPendientes[] = "SELECT Documento FROM ImpresionesPendientes ORDER BY Documento";

// Whether the printer away is left with the station running, or the
// station is killed once the sales are recorded, before their prints, and
// started again after the printers are back.
struct CasoImpresion {
  const char* nombre;
  bool matada;
};

void PrintTo(const CasoImpresion& caso, std::ostream* os) { *os << caso.nombre; }

class ImpresionPendiente : public ::testing::TestWithParam<CasoImpresion> {};

TEST_P(ImpresionPendiente, EachDocumentRecordedWhileItsPrinterIsAwayPrintsOnceWhenItIsBack) {
  const CasoImpresion caso = GetParam();
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  for (int mesa : {5, 6, 7, 8}) LineasDeOtroTerminal(inst, mesa);
  CierreOtraCaja(inst, 5, "F", "0001");
  CierreOtraCaja(inst, 6, "A", "0001");
  CargoHabitacion(inst, 7);
  // The ticket printer is there: its ticket prints at once, and only once.
  CierreOtraCaja(inst, 8, "T", "0");
  ImpresoraApartada facturas(inst, "FACTURAS");
  ImpresoraApartada mostrador(inst, "MOSTRADOR");

  ProcesoHijo estacion = inst.Inicia({});
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n" &&
               inst.Sql("SELECT count(*) FROM ImpresionesPendientes") == "3\n" &&
               Dicho(inst, "pendiente de imprimir: impresora") >= 3;
      },
      seconds(40)))
      << RegistroTexto(inst);
  // Every sale is recorded, every table closed; only the paper is owed.
  EXPECT_EQ(inst.Sql("SELECT Documento, Mesa FROM VentasSinZeta ORDER BY Documento"),
            "AA0000000000001|6\nAA0000000000002|7\nFA0000000000001|5\nTA0000000000001|8\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA IN ('5', '6', '7', '8')"), "0\n");
  EXPECT_EQ(inst.Sql(kPendientes), "AA0000000000001\nAA0000000000002\nFA0000000000001\n");
  for (const std::string documento : {"FA0000000000001", "AA0000000000001", "AA0000000000002"}) {
    // Said once: on the panel, which the log keeps.
    const long dicho =
        Dicho(inst, "Documento " + documento + " pendiente de imprimir: impresora " +
                        (documento[0] == 'F' ? "FACTURAS" : "MOSTRADOR") + " no disponible");
    EXPECT_EQ(dicho, 1) << RegistroTexto(inst);
  }

  if (caso.matada) {
    ASSERT_EQ(kill(estacion.pid(), SIGKILL), 0);
    estacion.Espera(10);
    EXPECT_EQ(inst.Sql(kPendientes), "AA0000000000001\nAA0000000000002\nFA0000000000001\n");
    facturas.Vuelve();
    mostrador.Vuelve();
    ProcesoHijo otra = inst.Inicia({});
    HastaImprimirlo(inst, otra);
  } else {
    // A few cycles more: the owed documents wait, said once.
    std::this_thread::sleep_for(seconds(4));
    facturas.Vuelve();
    mostrador.Vuelve();
    HastaImprimirlo(inst, estacion);
  }

  const std::vector<std::string> en_facturas = TextosPdf(Comandas(inst, "FACTURAS"));
  ASSERT_EQ(en_facturas.size(), 1u) << RegistroTexto(inst);
  EXPECT_TRUE(Contiene(LineasDe(en_facturas[0]), "Mesa 5 en SALON")) << en_facturas[0];
  const std::vector<std::string> en_mostrador = TextosPdf(Comandas(inst, "MOSTRADOR"));
  ASSERT_EQ(en_mostrador.size(), 2u) << RegistroTexto(inst);
  EXPECT_TRUE(Contiene(LineasDe(en_mostrador[0]), "Albaran: A/1")) << en_mostrador[0];
  EXPECT_TRUE(Contiene(LineasDe(en_mostrador[0]), "Mesa 6 en SALON")) << en_mostrador[0];
  EXPECT_TRUE(Contiene(LineasDe(en_mostrador[1]), "Albaran: A/2")) << en_mostrador[1];
  EXPECT_TRUE(Contiene(LineasDe(en_mostrador[1]), "Mesa 7 en SALON")) << en_mostrador[1];
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_NE(tickets[0].find("Ticket: A/1"), std::string::npos) << tickets[0];
  for (const std::string documento : {"FA0000000000001", "AA0000000000001", "AA0000000000002"}) {
    const long impreso = Dicho(inst, "Documento " + documento + " impreso");
    EXPECT_EQ(impreso, 1) << documento;
    const long pendiente = Dicho(inst, "Documento " + documento + " pendiente de imprimir");
    // Once per run: on the panel, which the log keeps.
    EXPECT_LE(pendiente, caso.matada ? 2 : 1) << documento;
  }
  // The room charge reached the hotel once.
  EXPECT_EQ(inst.Sql("SELECT NUMHAB, DEPARTAMENTO, POSICION FROM CARGOS",
                     inst.carpeta() + "/unidades/c/tz4600/DATOS.MDB"),
            "101|RESTAURANTE|0\n");
}

INSTANTIATE_TEST_SUITE_P(Casos, ImpresionPendiente,
                         ::testing::Values(CasoImpresion{"QueSigue", false},
                                           CasoImpresion{"Matada", true}),
                         [](const ::testing::TestParamInfo<CasoImpresion>& i) {
                           return std::string(i.param.nombre);
                         });

TEST(ImpresionPendienteReal, ARoomChargeOrderPrintsItsDeliveryNoteOnTheDeliveryNotePrinter) {
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  LineasDeOtroTerminal(inst, 7);
  CargoHabitacion(inst, 7);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT Documento, Tipo, Importe FROM VentasSinZeta"),
            "AA0000000000001|A|12.1\n");
  // On the 80 mm roll with the ticket-sized layout, not on the invoices'
  // A4 sheets.
  const std::vector<std::string> notas = TextosPdf(Comandas(inst, "MOSTRADOR"));
  ASSERT_EQ(notas.size(), 1u) << RegistroTexto(inst);
  const std::vector<std::string> lineas = LineasDe(notas[0]);
  for (const char* texto : {"Albaran: A/1", "Mesa 7 en SALON", "Albaran"}) {
    EXPECT_TRUE(Contiene(lineas, texto)) << texto << "\n" << notas[0];
  }
  EXPECT_TRUE(Comandas(inst, "FACTURAS").empty());
  EXPECT_TRUE(TrabajosTicket(inst).empty());
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM ImpresionesPendientes"), "0\n");
}

}  // namespace
