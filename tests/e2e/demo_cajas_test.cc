// The demo as the README starts it. With two tills (scripts/demo --cajas
// 2): each till's door answers, a sale rung up and collected on each is
// recorded once in the one main database, on its own till, its ticket
// printed by that till, and the command's stop ends both. Under certified
// invoicing (scripts/demo --certificado): the sale is signed and its ticket
// carries its identifier and a QR a reader reads as its address. And the
// demo as made takes a line's discount at the till and records it.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "comun/carpeta_temporal.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// The ports of the lines "Ventanas en http://127.0.0.1:N/" printed so far.
std::vector<int> PuertosDeLaOrden(const std::string& salida) {
  static const std::regex linea(R"(Ventanas en http://127\.0\.0\.1:([0-9]+)/\n)");
  std::vector<int> puertos;
  for (std::sregex_iterator m(salida.begin(), salida.end(), linea), fin; m != fin; ++m) {
    puertos.push_back(std::stoi((*m)[1]));
  }
  return puertos;
}

std::string SqlDemo(const fs::path& base, const std::string& sql) {
  const SalidaPrograma s = EjecutaPrograma(
      {"sqlite3", "-cmd", ".timeout 5000", "-cmd",
       std::string(".load ") + ZOV_DIR_PROGRAMAS + "/zovcolacion", base.string(), sql},
      30);
  EXPECT_EQ(s.codigo, 0) << s.texto;
  return s.texto;
}

// The ticket printer's jobs of a till's folder, in printing order.
std::vector<std::string> TrabajosDeCaja(const fs::path& carpeta) {
  std::vector<fs::path> nombres;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(carpeta / "tickets" / "TICKET CAJA", ec)) {
    if (e.path().extension() == ".prn") nombres.push_back(e.path());
  }
  std::sort(nombres.begin(), nombres.end());
  std::vector<std::string> trabajos;
  for (const fs::path& n : nombres) {
    std::ifstream f(n, std::ios::binary);
    trabajos.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  return trabajos;
}

size_t TicketsDeCaja(const fs::path& carpeta) { return TrabajosDeCaja(carpeta).size(); }

TEST(DemoCajas, TheDemosTwoTillsComeUpInOneCommandAndEachRecordsItsSaleInTheOneDatabase) {
  CarpetaTemporal raiz("zov_e2e_cajas_");
  const fs::path demo = fs::path(raiz.ruta()) / "demo";
  const fs::path caja2 = fs::path(raiz.ruta()) / "demo-caja2";
  // In a process group of its own, the command's and its tills', which a
  // failed case ends whole.
  ProcesoHijo orden({"setsid", "env", std::string("ZOV_PROGRAMAS=") + ZOV_DIR_PROGRAMAS,
                     "PUERTO_WEB=0", std::string(ZOV_DIR_FUENTES) + "/scripts/demo", "--cajas", "2",
                     demo.string()});
  struct FinDelGrupo {
    pid_t grupo;
    ~FinDelGrupo() { kill(-grupo, SIGKILL); }
  } fin_del_grupo{orden.pid()};
  std::vector<int> puertos;
  EsperaHasta(
      [&] {
        puertos = PuertosDeLaOrden(orden.Salida());
        return puertos.size() == 2 || !orden.Vivo();
      },
      seconds(90));
  ASSERT_EQ(puertos.size(), 2u) << orden.Salida();
  // The second till's folder beside the demo's, its server the demo's.
  ASSERT_TRUE(fs::is_symlink(caja2 / "servidor"));
  EXPECT_EQ(fs::canonical(caja2 / "servidor"), fs::canonical(demo / "servidor"));
  const fs::path base = demo / "servidor" / "ZUPBASE.sqlite";

  for (int puerto : puertos) {
    SCOPED_TRACE(puerto);
    PuertaWeb web(puerto);
    MesaConCana(web);
    CobraPorLaPuerta(web, "CmdContado");
  }
  ASSERT_TRUE(EsperaHasta(
      [&] { return SqlDemo(base, "SELECT count(*) FROM VentasSinZeta") == "2\n"; }, seconds(30)))
      << SqlDemo(base, "SELECT * FROM VentasSinZeta");
  // One sale on each till, numbered in the one series without a double.
  EXPECT_EQ(SqlDemo(base,
                    "SELECT Caja, Importe, FormaPago FROM VentasSinZeta ORDER BY Caja; "
                    "SELECT count(DISTINCT Documento) FROM VentasSinZeta WHERE Documento IN "
                    "('TA0000000000001', 'TA0000000000002')"),
            "1|2.2|CON\n2|2.2|CON\n2\n");
  // Each till printed its own ticket, in its own folder.
  EXPECT_TRUE(EsperaHasta([&] { return TicketsDeCaja(demo) == 1 && TicketsDeCaja(caja2) == 1; },
                          seconds(20)))
      << TicketsDeCaja(demo) << " " << TicketsDeCaja(caja2);

  // The command's stop ends both tills in order.
  ASSERT_EQ(kill(orden.pid(), SIGTERM), 0);
  const SalidaPrograma fin = orden.Espera(40);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
  for (const fs::path& carpeta : {demo, caja2}) {
    bool parada = false;
    for (const auto& e : fs::directory_iterator(carpeta)) {
      if (e.path().filename().string().rfind("log_impresoras_", 0) != 0) continue;
      std::ifstream f(e.path(), std::ios::binary);
      const std::string texto((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
      parada = parada || texto.find("Parada pedida por el sistema (SIGTERM)") != std::string::npos;
    }
    EXPECT_TRUE(parada) << carpeta;
  }
}

TEST(DemoCertificado, CertifiedInvoicingInOneCommandSignsTheSaleAndItsTicketCarriesItsQr) {
  CarpetaTemporal raiz("zov_e2e_certificado_");
  const fs::path demo = fs::path(raiz.ruta()) / "demo";
  PuertaWeb web({"env", std::string("ZOV_PROGRAMAS=") + ZOV_DIR_PROGRAMAS, "PUERTO_WEB=0",
                 std::string(ZOV_DIR_FUENTES) + "/scripts/demo", "--certificado", demo.string()});
  ASSERT_TRUE(web.Escucha()) << web.programa().Salida();
  const fs::path base = demo / "servidor" / "ZUPBASE.sqlite";
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdContado");
  std::string fila;
  ASSERT_TRUE(EsperaHasta(
      [&] {
        fila = SqlDemo(base,
                       "SELECT v.Documento || '|' || d.Huella || '|' || d.Url FROM VentasSinZeta v "
                       "JOIN FCertificadaDocumento d ON d.Doc = v.Documento WHERE "
                       "length(d.Huella) > 20");
        return !fila.empty();
      },
      seconds(60)))
      << SqlDemo(base, "SELECT Documento FROM VentasSinZeta") << web.programa().Salida();
  fila.pop_back();
  const size_t a = fila.find('|');
  const size_t b = fila.find('|', a + 1);
  EXPECT_EQ(fila.substr(0, a), "TA0000000000001");
  const std::string huella = fila.substr(a + 1, b - a - 1);
  const std::string url = fila.substr(b + 1);
  EXPECT_EQ(huella.rfind("TBAI-B00000000-", 0), 0u) << huella;
  ASSERT_FALSE(url.empty());
  // The identifier printed under the lines, the QR after it.
  std::string trabajo;
  size_t donde = std::string::npos;
  ASSERT_TRUE(EsperaHasta(
      [&] {
        for (const std::string& t : TrabajosDeCaja(demo)) {
          donde = t.find(huella);
          if (donde != std::string::npos) {
            trabajo = t;
            return true;
          }
        }
        return false;
      },
      seconds(30)))
      << huella;
  EXPECT_EQ(QrDeTrabajo(trabajo, donde, raiz.ruta()), url);
  // The README's reader of a ticket's QR reads the same.
  const SalidaPrograma leido =
      EjecutaPrograma({std::string(ZOV_DIR_FUENTES) + "/scripts/qr-ticket",
                       (demo / "tickets" / "TICKET CAJA" / "TICKET-0001.prn").string(),
                       raiz.ruta() + "/ticket.pbm"},
                      30);
  EXPECT_EQ(leido.codigo, 0) << leido.texto;
  EXPECT_EQ(leido.texto, url + "\n");

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web.programa().Espera(30).codigo, 0);
}

TEST(DemoDescuento, TheDemoAsMadeTakesTenPerCentOffALineFromTheLineEditor) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  auto [codigo, tras] = web.TecleaCodigo("101");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Ensalada"; }, seconds(20));
  std::tie(codigo, tras) = web.Eventos(Json::array({{{"form", kVentana},
                                                     {"control", "Prueba"},
                                                     {"event", "gridclick"},
                                                     {"row", 1},
                                                     {"col", 1}}}));
  ASSERT_EQ(codigo, 200) << tras.dump();
  constexpr char kEditorDemo[] = "FrmModificarLinea";
  constexpr char kTecladoDemo[] = "FrmTecladoNumerico";
  estado = web.EsperaEstado([&](const Json& e) { return PuertaWeb::Visible(e, kEditorDemo); },
                            seconds(20));
  // The editor's "Descuento" key, shown by the demo's settings.
  const Json tecla = PuertaWeb::Control(PuertaWeb::Forma(estado, kEditorDemo), "botonmodifica");
  ASSERT_TRUE(PuertaWeb::Teclas(estado, kEditorDemo, "botonmodifica").count("Descuento"))
      << tecla.dump();
  std::tie(codigo, tras) = web.Pulsa(kEditorDemo, "botonmodifica", 10);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([&](const Json& e) { return PuertaWeb::Visible(e, kTecladoDemo); },
                            seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kTecladoDemo, "LblTitulo"), "Introduzca el descuento");
  Json teclas = Json::array();
  for (int d : {1, 0}) {
    teclas.push_back(
        {{"form", kTecladoDemo}, {"control", "Numeros"}, {"index", d}, {"event", "click"}});
  }
  teclas.push_back(
      {{"form", kTecladoDemo}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  std::tie(codigo, tras) = web.Eventos(teclas);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == ".DTO.10% Ensalada"; },
      seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), ".DTO.10% Ensalada") << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "LblTotal"), "7,65");
  CobraPorLaPuerta(web, "CmdContado");
  EXPECT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql("SELECT Documento, Importe FROM VentasSinZeta") == "TA0000000000001|7.65\n";
      },
      seconds(20)))
      << inst.Sql("SELECT * FROM VentasSinZeta");
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web.programa().Espera(30).codigo, 0);
}

}  // namespace
