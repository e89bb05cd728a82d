// The demo's fast-food menu typed on the sales screen of the real program,
// driven over its web door as a browser would. The fast-food dialog belongs
// to another program of the suite, and the door shows only the program's
// own forms: the menu line is written and no component is.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

using Json = nlohmann::json;
using std::chrono::seconds;

constexpr char kVentana[] = "FrmVentasTactilSuper";

// The text of cell (fila, columna) of the ticket grid in the door's state.
std::string Celda(const Json& estado, size_t fila, size_t columna) {
  for (const Json& f : estado.value("forms", Json::array())) {
    if (f["name"] != kVentana || f["visible"] != true) continue;
    for (const Json& c : f["controls"]) {
      if (c["name"] != "Prueba") continue;
      const Json& celdas = c["cells"];
      if (!celdas.is_array() || celdas.size() <= fila) return "";
      return celdas[fila][columna].value("text", "");
    }
  }
  return "";
}

TEST(ComidaRapidaPuerta, TheTypedFastFoodMenuIsWrittenWithoutTheAbsentDialogsComponents) {
  InstalacionReal inst;
  ProcesoHijo programa(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  // The one line the program prints says where the door is.
  int puerto = 0;
  EsperaHasta(
      [&] {
        std::ifstream salida("/proc/" + std::to_string(programa.pid()) + "/fd/1");
        std::stringstream texto;
        texto << salida.rdbuf();
        const std::string s = texto.str();
        std::smatch m;
        if (!std::regex_search(s, m, std::regex(R"(Ventanas en http://127\.0\.0\.1:([0-9]+)/\n)")))
          return false;
        puerto = std::stoi(m[1]);
        return true;
      },
      seconds(30));
  ASSERT_GT(puerto, 0);
  httplib::Client cliente("127.0.0.1", puerto);
  cliente.set_read_timeout(30, 0);
  Json estado;
  const auto espera = [&](size_t fila, const std::string& texto) {
    EsperaHasta(
        [&] {
          httplib::Result r = cliente.Get("/api/forms");
          if (!r || r->status != 200) return false;
          estado = Json::parse(r->body);
          return Celda(estado, fila, 1) == texto;
        },
        seconds(30));
    return Celda(estado, fila, 1);
  };
  // The demo's open table shows its six lines first.
  ASSERT_EQ(espera(6, "Agua"), "Agua");

  const Json teclas = Json::array(
      {{{"form", kVentana}, {"control", "TxtCodigo"}, {"event", "keys"}, {"text", "3101\n"}}});
  httplib::Result r = cliente.Post("/api/events", teclas.dump(), "application/json");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  ASSERT_EQ(espera(7, "Menu hamburguesa"), "Menu hamburguesa") << estado.dump();
  EXPECT_EQ(Celda(estado, 7, 4), "1,00");
  EXPECT_EQ(Celda(estado, 7, 5), "9,50");
  EXPECT_EQ(Celda(estado, 8, 1), "");
  EXPECT_EQ(inst.Sql("SELECT DESCRIPCION, Cantidad, Punitario, TipoArticulo, puntos FROM mesas "
                     "WHERE NMESA = '14' AND (CODIGO LIKE '31%' OR TipoArticulo = 'W')"),
            "Menu hamburguesa|1.0|9.5|F|5\n");
  bool registrado = false;
  for (const std::string& linea : inst.Log()) {
    registrado = registrado ||
                 linea.find("FrmComidaRapida no forma parte de este programa") != std::string::npos;
  }
  EXPECT_TRUE(registrado);
}

}  // namespace
