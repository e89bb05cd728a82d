// Two tills on one main database, both showing table 9, each through its
// own web door: the first types a salad, the second a coffee, and the
// first presses the kitchen key, the coffee typed while the send asks
// whether the order is to take away. The send prints what the table holds,
// the other till's coffee too, marks sent exactly those lines, and the
// first till says on its list that it loaded the table again.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

std::vector<std::string> ListaVentanaCaja(const Json& estado) {
  std::vector<std::string> mensajes;
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return mensajes;
  for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
  return mensajes;
}

// The till's sales screen up, table 9 made current from the plan.
Json MesaNueveCaja(PuertaWeb& web) {
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  EXPECT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  MesaDelPlano(web, "SALON", "Mesa 9\nAbierta");
  return web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Agua"; },
                          seconds(20));
}

// Types an article's code; the state once it shows in row `fila`.
Json TecleaEnCaja(PuertaWeb& web, const std::string& codigo, size_t fila,
                  const std::string& articulo) {
  const auto [tecleado, tras] = web.TecleaCodigo(codigo);
  EXPECT_EQ(tecleado, 200) << tras.dump();
  return web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, fila, 1) == articulo; }, seconds(20));
}

void TerminaCaja(PuertaWeb& web) {
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(CocinaDosCajas, TheKitchenSendPrintsAndMarksTheLinesAnotherTillAddedMeanwhile) {
  InstalacionReal a;
  InstalacionReal b;
  fs::remove_all(fs::path(b.carpeta()) / "servidor");
  fs::create_directory_symlink(fs::path(a.carpeta()) / "servidor",
                               fs::path(b.carpeta()) / "servidor");
  // Table 9 holds a salad and two waters the kitchen and the bar have.
  LineasDeOtroTerminal(a, 9);
  ParametroLocal(a, "ACTIVAR_PARA_LLEVAR", "S");
  PuertaWeb uno(a);
  PuertaWeb dos(b);
  ASSERT_TRUE(uno.Escucha() && dos.Escucha());
  Json estado = MesaNueveCaja(uno);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();
  estado = MesaNueveCaja(dos);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();

  estado = TecleaEnCaja(uno, "101", 3, "Ensalada");
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Ensalada") << estado.dump();
  // The first till's send asks whether the order is to take away; while
  // the question is up the second till adds its coffee.
  auto [pulsado, tras] = uno.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  estado = uno.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); },
                            seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), "¿Pedido Para LLEVAR?");
  estado = TecleaEnCaja(dos, "404", 3, "Café");
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Café") << estado.dump();
  ASSERT_EQ(a.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '9' ORDER BY Nlinea"),
            "101|1\n403|1\n101|0\n404|0\n");
  std::tie(pulsado, tras) = uno.Pulsa("FrmMensaje", "Command2");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  ASSERT_TRUE(EsperaHasta(
      [&] { return !Comandas(a, "COCINA").empty() && !Comandas(a, "BARRA").empty(); }, seconds(20)))
      << RegistroTexto(a) << a.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '9'");
  estado = uno.EsperaEstado(
      [](const Json& e) {
        return Contiene(ListaVentanaCaja(e), "Mesa 9 cambiada en otro terminal: cargada de nuevo");
      },
      seconds(10));
  EXPECT_TRUE(
      Contiene(ListaVentanaCaja(estado), "Mesa 9 cambiada en otro terminal: cargada de nuevo"))
      << estado.dump();
  // The first till shows the coffee, sent.
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 4, 1), "Café") << estado.dump();
  EXPECT_EQ(a.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '9' ORDER BY Nlinea"),
            "101|1\n403|1\n101|1\n404|1\n");

  // One slip each: the new salad at the kitchen, the coffee at the bar.
  const std::vector<fs::path> cocina = Comandas(a, "COCINA");
  const std::vector<fs::path> barra = Comandas(a, "BARRA");
  ASSERT_EQ(cocina.size(), 1u);
  ASSERT_EQ(barra.size(), 1u);
  const std::string texto_cocina = TextoPdf(cocina[0]);
  const std::string texto_barra = TextoPdf(barra[0]);
  EXPECT_EQ(Cuenta(LineasDe(texto_cocina), "1 Ensalada"), 1) << texto_cocina;
  EXPECT_EQ(Cuenta(LineasDe(texto_barra), "1 Café"), 1) << texto_barra;
  EXPECT_EQ(texto_barra.find("Agua"), std::string::npos) << texto_barra;
  EXPECT_TRUE(Comandas(b, "COCINA").empty() && Comandas(b, "BARRA").empty());
  TerminaCaja(uno);
  TerminaCaja(dos);
}

}  // namespace
