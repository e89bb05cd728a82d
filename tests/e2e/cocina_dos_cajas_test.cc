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
#include <thread>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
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

// Both tills show table 9 with a new salad and both press the kitchen key
// at the same moment: with the database locked by another client while
// they answer the take-away question, each reads the salad unsent before
// either can mark it. One send takes the salad and prints it; the other
// takes nothing, prints nothing and says it loaded the table again.
TEST(CocinaDosCajas, TwoSendsAtOnceClaimTheirLinesAndTheSaladPrintsOnce) {
  InstalacionReal a;
  InstalacionReal b;
  fs::remove_all(fs::path(b.carpeta()) / "servidor");
  fs::create_directory_symlink(fs::path(a.carpeta()) / "servidor",
                               fs::path(b.carpeta()) / "servidor");
  LineasDeOtroTerminal(a, 9);
  // The table has its order number, so neither send writes before it reads.
  a.Sql("UPDATE DefMesas SET NPedido = 77 WHERE nMesa = 9");
  ParametroLocal(a, "ACTIVAR_PARA_LLEVAR", "S");
  ParametroLocal(b, "ACTIVAR_PARA_LLEVAR", "S");
  PuertaWeb uno(a);
  PuertaWeb dos(b);
  ASSERT_TRUE(uno.Escucha() && dos.Escucha());
  MesaNueveCaja(uno);
  Json estado = TecleaEnCaja(uno, "101", 3, "Ensalada");
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Ensalada") << estado.dump();
  estado = MesaNueveCaja(dos);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Ensalada") << estado.dump();
  for (PuertaWeb* web : {&uno, &dos}) {
    const auto [pulsado, tras] = web->Pulsa(kVentana, "CmdCocina");
    ASSERT_EQ(pulsado, 200) << tras.dump();
    estado = web->EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); },
                               seconds(20));
    ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), "¿Pedido Para LLEVAR?");
  }
  ProcesoHijo cerrojo = a.SqlInteractivo();
  cerrojo.Escribe("BEGIN IMMEDIATE;\nSELECT 'locked';\n");
  ASSERT_TRUE(EsperaHasta([&] { return cerrojo.Salida().find("locked") != std::string::npos; },
                          seconds(30)))
      << cerrojo.Salida();
  // Each answer in a thread of its own: the send it lets go waits for the
  // lock, shorter than the database's wait for one.
  std::vector<std::thread> respuestas;
  for (PuertaWeb* web : {&uno, &dos}) {
    respuestas.emplace_back([web] { web->Pulsa("FrmMensaje", "Command2"); });
    std::this_thread::sleep_for(milliseconds(700));
  }
  std::this_thread::sleep_for(milliseconds(700));
  cerrojo.Escribe("COMMIT;\n");
  cerrojo.CierraEntrada();
  ASSERT_EQ(cerrojo.Espera(30).codigo, 0);
  for (std::thread& t : respuestas) t.join();

  ASSERT_TRUE(
      EsperaHasta([&] { return Comandas(a, "COCINA").size() + Comandas(b, "COCINA").size() >= 1; },
                  seconds(20)))
      << RegistroTexto(a) << RegistroTexto(b);
  // Time for a second slip, were one coming.
  std::this_thread::sleep_for(seconds(2));
  std::vector<fs::path> slips = Comandas(a, "COCINA");
  for (const fs::path& s : Comandas(b, "COCINA")) slips.push_back(s);
  ASSERT_EQ(slips.size(), 1u) << RegistroTexto(a) << RegistroTexto(b) << TextosPdf(slips)[0]
                              << TextosPdf(slips).back();
  EXPECT_EQ(Cuenta(LineasDe(TextoPdf(slips[0])), "1 Ensalada"), 1) << TextoPdf(slips[0]);
  EXPECT_EQ(a.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '9' ORDER BY Nlinea"),
            "101|1\n403|1\n101|1\n");
  // The till whose send took nothing says so.
  PuertaWeb& sin_nada = Comandas(a, "COCINA").empty() ? uno : dos;
  estado = sin_nada.EsperaEstado(
      [](const Json& e) {
        return Contiene(ListaVentanaCaja(e), "Mesa 9 cambiada en otro terminal: cargada de nuevo");
      },
      seconds(10));
  EXPECT_TRUE(
      Contiene(ListaVentanaCaja(estado), "Mesa 9 cambiada en otro terminal: cargada de nuevo"))
      << estado.dump();
  TerminaCaja(uno);
  TerminaCaja(dos);
}

}  // namespace
