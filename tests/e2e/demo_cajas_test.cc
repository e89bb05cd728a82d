// The demo's restaurant with two tills, started as the README starts it
// (scripts/demo --cajas 2): each till's door answers, a sale rung up and
// collected on each is recorded once in the one main database, on its own
// till, its ticket printed by that till, and the command's stop ends both.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "comun/carpeta_temporal.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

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

size_t TicketsDeCaja(const fs::path& carpeta) {
  size_t n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(carpeta / "tickets" / "TICKET CAJA", ec)) {
    if (e.path().extension() == ".prn") ++n;
  }
  return n;
}

TEST(DemoCajas, TheDemosTwoTillsComeUpInOneCommandAndEachRecordsItsSaleInTheOneDatabase) {
  CarpetaTemporal raiz("zov_e2e_cajas_");
  const fs::path demo = fs::path(raiz.ruta()) / "demo";
  const fs::path caja2 = fs::path(raiz.ruta()) / "demo-caja2";
  ProcesoHijo orden({"env", std::string("ZOV_PROGRAMAS=") + ZOV_DIR_PROGRAMAS, "PUERTO_WEB=0",
                     std::string(ZOV_DIR_FUENTES) + "/scripts/demo", "--cajas", "2",
                     demo.string()});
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

}  // namespace
