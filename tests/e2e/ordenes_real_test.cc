// The print orders of other terminals carried out by the real program's
// station: another till's pre-bill, a kiosk order moved to a free table, a
// row nobody can carry out (which holds back none behind it), and orders
// that wait while the ticket printer is away, all written into
// OrdenesImpresion with plain SQL as those terminals write it.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

// A print order of till 2 for the table; its nlinea.
std::string Orden(InstalacionReal& inst, const std::string& nmesa, int tipo,
                  const std::string& operador = "") {
  return inst.Sql("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, operador) VALUES (" +
                  nmesa + ", 0, " + std::to_string(tipo) + ", 2, '" + operador +
                  "'); SELECT max(nlinea) FROM OrdenesImpresion;");
}

bool TieneTexto(const std::string& trabajo, const std::string& texto) {
  return trabajo.find(texto) != std::string::npos;
}

TEST(OrdenesReal, AnotherTillsPreBillPrintsOnceWithItsWaiterAndTheRowIsMarked) {
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  const std::string n = Orden(inst, "14", 1, "2");
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + n), "1\n");
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_TRUE(TieneTexto(tickets[0], "Entrecot")) << tickets[0];
  EXPECT_EQ(inst.Sql("SELECT Operador, Impreso FROM DefMesas WHERE nMesa = 14"), "2|1\n");
  EXPECT_TRUE(Contiene(inst.Log(), "Preticket nmesa CODIGO 14"));
}

TEST(OrdenesReal, AKioskOrderMovesToTheFirstFreeTableOfItsPlaceAndItsPreBillPrints) {
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  std::ofstream(inst.carpeta() + "/kiosko.dat") << "1";
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "TipoArticulo, Ivaarticulo) VALUES ('3', '1', '101', 'Ensalada', 1, 8.5, 8.5, '4', "
      "'COCINA', '01', '1', date('now'), '13:31:00', '0', 0, 1, 0, 'N', 10); "
      "UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0' WHERE nMesa = 3;");
  const std::string n = Orden(inst, "3", 5);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE nlinea = " + n), "0\n");
  // Mesa 1 is the first free table of the kiosk's place in description order.
  EXPECT_EQ(inst.Sql("SELECT NMESA, DESCRIPCION FROM mesas WHERE NMESA IN ('1', '3')"),
            "1|Ensalada\n");
  EXPECT_EQ(inst.Sql("SELECT nMesa, MesaAbierta, AvisoCartaOnline FROM DefMesas WHERE nMesa IN "
                     "(1, 3) ORDER BY nMesa"),
            "1|1|00000000\n3|0|00000000\n");
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_TRUE(TieneTexto(tickets[0], "Ensalada")) << tickets[0];
}

// A kiosk's line at a quantity no till holds never reaches a table a till
// collects: the order is refused naming the line, and nothing moves.
TEST(OrdenesReal, AKioskOrderHoldingALineNoTillHoldsIsRefusedByNameAndMovesNothing) {
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  std::ofstream(inst.carpeta() + "/kiosko.dat") << "1";
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "TipoArticulo, Ivaarticulo) VALUES ('3', '1', '101', 'Ensalada', 1e20, 8.5, 8.5e20, '4', "
      "'COCINA', '01', '1', date('now'), '13:31:00', '0', 0, 1, 0, 'N', 10); "
      "UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0' WHERE nMesa = 3;");
  const std::string linea = inst.Sql("SELECT Nlinea FROM mesas WHERE NMESA = '3'");
  const std::string n = Orden(inst, "3", 5);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + n), "1\n");
  // Mesa 1, the first free table of the kiosk's place, takes nothing.
  EXPECT_EQ(inst.Sql("SELECT NMESA, Cantidad FROM mesas WHERE NMESA IN ('1', '3')"), "3|1.0e+20\n");
  EXPECT_TRUE(Contiene(inst.Log(), "Orden de kiosko " + n.substr(0, n.size() - 1) +
                                       " de la mesa 3 rechazada: linea " +
                                       linea.substr(0, linea.size() - 1) +
                                       ": Cantidad fuera de limites (1e+20)"))
      << RegistroTexto(inst);
  EXPECT_TRUE(TrabajosTicket(inst).empty());
}

TEST(OrdenesReal, ARowNoTillCanCarryOutIsMarkedAndNamedAndTheNextOnesStillRun) {
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  const std::string mala = Orden(inst, "'doce'", 1);
  const std::string buena = Orden(inst, "14", 1);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT nlinea, Impreso FROM OrdenesImpresion ORDER BY nlinea"),
            mala.substr(0, mala.size() - 1) + "|1\n" + buena.substr(0, buena.size() - 1) + "|1\n");
  const std::string nombrada = "Orden de impresion " + mala.substr(0, mala.size() - 1) +
                               " de la mesa ilegible no ejecutada: No coinciden los tipos en Nmesa";
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
    return TieneTexto(l, nombrada);
  })) << ::testing::PrintToString(log);
  EXPECT_EQ(TrabajosTicket(inst).size(), 1u);
}

// The ticket printer away while another till's pre-bills and close orders
// come: they wait, nothing recorded, and once it is back each pre-bill and
// each ticket prints exactly once.
TEST(OrdenesReal, OrdersWaitWhileTheTicketPrinterIsAwayAndEachPrintsOnceWhenItIsBack) {
  namespace fs = std::filesystem;
  using std::chrono::seconds;
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  const fs::path cola = fs::path(inst.carpeta()) / "tickets" / "TICKET CAJA";
  const fs::path apartada = fs::path(inst.carpeta()) / "TICKET CAJA.apartada";
  fs::create_directories(cola);
  fs::rename(cola, apartada);
  const auto cierre = [&inst](int mesa, const std::string& clientes) {
    inst.Sql(
        "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
        "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
        std::to_string(mesa) + ", 0, 2, 2, 'CON', 'CON', '', 'T', '', '" + clientes + "', '')");
  };
  for (int mesa : {5, 6, 7}) LineasDeOtroTerminal(inst, mesa);
  Orden(inst, "5", 1);
  cierre(5, "0");
  Orden(inst, "6", 1);
  cierre(6, "6.05#0#0#0#CON,6.05#0#0#0#CON");
  cierre(7, "0");

  ProcesoHijo estacion = inst.Inicia({});
  const std::string ausente = "Impresora TICKET CAJA no disponible";
  const auto dicho = [&inst](const std::string& texto) {
    const std::vector<std::string> log = inst.Log();
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& l) { return TieneTexto(l, texto); });
  };
  ASSERT_TRUE(EsperaHasta([&] { return dicho(ausente) > 0; }, seconds(40)))
      << ::testing::PrintToString(inst.Log());
  // A few cycles more: everything waits.
  std::this_thread::sleep_for(seconds(5));
  const std::string pendientes = "SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0";
  EXPECT_EQ(inst.Sql(pendientes), "5\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(DISTINCT NMESA) FROM mesas WHERE NMESA IN ('5', '6', '7')"),
            "3\n");
  EXPECT_FALSE(fs::exists(cola));

  fs::rename(apartada, cola);
  ASSERT_TRUE(
      EsperaHasta([&] { return inst.Sql(pendientes) == "0\n" && TrabajosTicket(inst).size() >= 6; },
                  seconds(40)))
      << ::testing::PrintToString(inst.Log());
  std::this_thread::sleep_for(seconds(4));
  ASSERT_EQ(kill(estacion.pid(), SIGTERM), 0);
  EXPECT_EQ(estacion.Espera(30).codigo, 0);

  EXPECT_EQ(inst.Sql("SELECT Documento, Mesa, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|5|12.1\nTA0000000000002|6|6.05\nTA0000000000003|6|6.05\n"
            "TA0000000000004|7|12.1\n");
  std::map<std::string, int> documentos;
  int preticket = 0;
  for (const std::string& t : TrabajosTicket(inst)) {
    const size_t i = t.find("Ticket: A/");
    if (i == std::string::npos) {
      ++preticket;
    } else {
      ++documentos[t.substr(i, t.find(' ', i + 8) - i)];
    }
  }
  EXPECT_EQ(preticket, 2);
  EXPECT_EQ(documentos.size(), 4u);
  for (const auto& [documento, veces] : documentos) EXPECT_EQ(veces, 1) << documento;
  // Said once each, on the panel (which the log keeps) and in the log.
  for (const std::string& texto : {ausente, std::string("Impresora TICKET CAJA disponible")}) {
    EXPECT_GE(dicho(texto), 1) << texto;
    EXPECT_LE(dicho(texto), 2) << texto;
  }
}

}  // namespace
