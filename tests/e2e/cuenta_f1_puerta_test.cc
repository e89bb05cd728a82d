// The F1 bill on the real program through the web door, with the print
// station cycling: the bar's table gets a beer and its bill, by the
// demo's raw-spooler ticket printer, a port and a page printer. The
// installation numbers its documents when they are collected, so the bill
// goes out as "TA0" and the counter waits; a second F1 prints the same
// document; a failure half-way leaves nothing behind; and two tills on one
// main database bill two tables at once.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// The demo's till with its series "A" and the copies of the F1 bill.
void Caja(InstalacionReal& inst, const std::string& copias) {
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "NFACTURAS_EMITIRF1", copias);
}

std::vector<std::string> Tickets(const InstalacionReal& inst) { return TrabajosTicket(inst); }

void F1(PuertaWeb& web) {
  const auto [pulsado, tras] = web.Pulsa(kVentana, "CmdF1");
  ASSERT_EQ(pulsado, 200) << tras.dump();
}

std::string Contadores(InstalacionReal& inst) {
  return inst.Sql(
      "SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo IN ('BL', 'TA') ORDER BY Codigo");
}

TEST(CuentaF1Puerta, TheBillWaitsForItsNumberAndAFailureLeavesNothingBehind) {
  InstalacionReal inst;
  Caja(inst, "2");
  inst.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('BL', '0'), ('TA', '6')");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  // The table's row refuses its document code at first.
  inst.Sql(
      "CREATE TRIGGER sin_norden BEFORE UPDATE OF Norden ON DefMesas WHEN NEW.Norden <> '0' "
      "BEGIN SELECT RAISE(ABORT, 'sin sitio'); END;");

  F1(web);
  EXPECT_TRUE(EsperaHasta(
      [&] {
        for (const std::string& l : inst.Log()) {
          if (l.rfind("Err Preimp ", 0) == 0) return true;
        }
        return false;
      },
      seconds(20)));
  EXPECT_EQ(Contadores(inst), "BL|0\nTA|6\n");
  EXPECT_EQ(inst.Sql("SELECT Norden, Impreso FROM DefMesas WHERE nMesa = 16"), "0|0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16' AND Impreso <> 0"), "0\n");
  EXPECT_TRUE(Tickets(inst).empty());

  inst.Sql("DROP TRIGGER sin_norden;");
  F1(web);
  ASSERT_TRUE(EsperaHasta([&] { return Tickets(inst).size() == 2; }, seconds(20)));
  EXPECT_EQ(Contadores(inst), "BL|0\nTA|6\n");
  EXPECT_EQ(inst.Sql("SELECT Norden FROM DefMesas WHERE nMesa = 16"), "TA0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '16' AND Impreso = 0"), "0\n");
  const std::vector<std::string> copias = Tickets(inst);
  EXPECT_EQ(copias[0], copias[1]);
  EXPECT_NE(copias[0].find("RESTAURANTE DEMO"), std::string::npos) << copias[0];

  // Again: the same document, the counter unmoved.
  CicloEstacion(web);
  F1(web);
  ASSERT_TRUE(EsperaHasta([&] { return Tickets(inst).size() == 4; }, seconds(20)));
  EXPECT_EQ(Contadores(inst), "BL|0\nTA|6\n");
  EXPECT_EQ(Tickets(inst)[2], copias[0]);
  EXPECT_EQ(inst.Sql("SELECT Norden FROM DefMesas WHERE nMesa = 16"), "TA0\n");
  TerminaPrograma(web);
}

TEST(CuentaF1Puerta, OnAPortTheWideTicketAndOnAPagePrinterTheDesignedDocument) {
  InstalacionReal inst;
  Caja(inst, "1");
  ParametroLocal(inst, "PUERTOTICKET", "COM1");
  // The port's device: a file that is there, as a device node is.
  const std::string puerto = inst.carpeta() + "/com1.bin";
  EscribirTodo(puerto, "");
  {
    auto ajustes = platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini");
    ajustes->Save(kAplicacionAjustes, "Puertos", "COM1", puerto);
  }
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  F1(web);
  ASSERT_TRUE(
      EsperaHasta([&] { return fs::exists(puerto) && fs::file_size(puerto) > 0; }, seconds(20)))
      << ::testing::PrintToString(inst.Log());
  const std::string bytes = LeerTodo(puerto);
  EXPECT_EQ(bytes.substr(0, 3), std::string("\x1b!\x00", 3));
  // A bill that waits for its number shows none.
  EXPECT_EQ(bytes.find(" Ticket:"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Barra 1 en BARRA"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("  1 Ca\xA4"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x1bi"));
  EXPECT_TRUE(Tickets(inst).empty());
  TerminaPrograma(web);

  // The same till with its ticket printer a page printer of the
  // installation: the bill is drawn from the designed documents.
  ParametroLocal(inst, "PUERTOTICKET", "COCINA");
  PuertaWeb otra(inst);
  ASSERT_TRUE(otra.Escucha());
  otra.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                    seconds(60));
  const size_t antes = Comandas(inst, "COCINA").size();
  F1(otra);
  ASSERT_TRUE(
      EsperaHasta([&] { return Comandas(inst, "COCINA").size() == antes + 1; }, seconds(30)))
      << ::testing::PrintToString(inst.Log());
  const std::string pagina = TextoPdf(Comandas(inst, "COCINA").back());
  EXPECT_NE(pagina.find("Caña"), std::string::npos) << pagina;
  EXPECT_EQ(inst.Sql("SELECT Norden FROM DefMesas WHERE nMesa = 16"), "TA0\n");
  TerminaPrograma(otra);
}

TEST(CuentaF1Puerta, TwoTillsBillTwoTablesAtOnceAndNeitherTakesANumberYet) {
  InstalacionReal a;
  InstalacionReal b;
  // Till 2 opens on the bar's second table, on till 1's main database.
  b.UsaBaseDe(a);
  for (InstalacionReal* inst : {&a, &b}) Caja(*inst, "1");
  ParametroLocal(b, "CAJA_DEFECTO", "2");
  ParametroLocal(b, "MESA_DEFECTO", "17");
  PuertaWeb web_a(a);
  PuertaWeb web_b(b);
  ASSERT_TRUE(web_a.Escucha());
  ASSERT_TRUE(web_b.Escucha());
  MesaConCana(web_a);
  MesaConCana(web_b);
  F1(web_a);
  F1(web_b);
  ASSERT_TRUE(
      EsperaHasta([&] { return Tickets(a).size() == 1 && Tickets(b).size() == 1; }, seconds(30)));
  EXPECT_EQ(a.Sql("SELECT nMesa, Norden FROM DefMesas WHERE nMesa IN (16, 17) ORDER BY nMesa"),
            "16|TA0\n17|TA0\n");
  EXPECT_EQ(a.Sql("SELECT count(*) FROM ContadorDocumentos WHERE Numero <> '0'"), "0\n");
  TerminaPrograma(web_a);
  TerminaPrograma(web_b);
}

}  // namespace
