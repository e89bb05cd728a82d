// The kitchen key of the sales screen pressed through the web door of the
// real program, on the demo's open table whose print station runs
// meanwhile: the table's new lines reach the page printer of each place,
// one slip each, and nothing prints again afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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

constexpr char kConfirmacion[] = "Productos en su lugar de Preparación";
// The grid's text colour of a line the kitchen has.
constexpr int64_t kVerdeEnviada = 0x8000;

std::vector<std::string> MensajesLista(const Json& estado) {
  std::vector<std::string> mensajes;
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return mensajes;
  for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
  return mensajes;
}

// The text colour of a line's description on the ticket grid; -1 when the
// row is not there.
int64_t ColorRejilla(const Json& estado, size_t fila) {
  const Json c = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Prueba")["cells"];
  return c.is_array() && c.size() > fila ? c[fila][1].value("forecolor", int64_t{-1}) : -1;
}

bool EmpiezaPor(const std::vector<std::string>& lineas, const std::string& inicio) {
  for (const std::string& l : lineas) {
    if (l.rfind(inicio, 0) == 0) return true;
  }
  return false;
}

// Table 14 comes with the starters and the drinks sent and two main
// courses not yet sent; the waiter adds a paella and a beer.
TEST(CocinaPuerta, TheKitchenKeyPrintsOneSlipPerPlaceAndTheStationPrintsNothingAgain) {
  InstalacionReal inst;
  // The demo's order counter, set where another till left it.
  inst.Sql("UPDATE ContadorDocumentos SET Numero = '41' WHERE Codigo = 'PD'");
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  const auto fila = &PuertaWeb::CeldaRejilla;
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(fila(estado, 6, 1), "Agua") << estado.dump();
  for (const auto& [codigo, articulo, r] :
       std::vector<std::tuple<std::string, std::string, size_t>>{{"201", "Paella", 7},
                                                                 {"401", "Caña", 8}}) {
    const auto [tecleado, tras] = web.TecleaCodigo(codigo);
    ASSERT_EQ(tecleado, 200) << tras.dump();
    estado =
        web.EsperaEstado([&](const Json& e) { return fila(e, r, 1) == articulo; }, seconds(20));
    ASSERT_EQ(fila(estado, r, 1), articulo) << estado.dump();
  }
  const std::string enviadas =
      "SELECT CODIGO, cocina FROM mesas WHERE NMESA = '14' ORDER BY Nlinea";
  ASSERT_EQ(inst.Sql(enviadas), "101|1\n102|1\n202|0\n203|0\n402|1\n403|1\n201|0\n401|0\n");
  ASSERT_TRUE(Comandas(inst, "COCINA").empty());
  ASSERT_TRUE(Comandas(inst, "BARRA").empty());
  ASSERT_NE(ColorRejilla(estado, 7), kVerdeEnviada);

  const auto [pulsado, tras] = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return Contiene(MensajesLista(e), kConfirmacion); },
                            seconds(20));
  const std::vector<std::string> mensajes = MensajesLista(estado);
  EXPECT_TRUE(Contiene(mensajes, kConfirmacion)) << ::testing::PrintToString(mensajes);
  EXPECT_FALSE(EmpiezaPor(mensajes, "No se pudo imprimir")) << ::testing::PrintToString(mensajes);
  EXPECT_FALSE(EmpiezaPor(mensajes, "Error al mandar productos"))
      << ::testing::PrintToString(mensajes);
  EXPECT_FALSE(EmpiezaPor(mensajes, "Error al asignar")) << ::testing::PrintToString(mensajes);

  // The order took the next number and freed the counter's lock.
  EXPECT_EQ(inst.Sql("SELECT NPedido FROM DefMesas WHERE nMesa = 14"), "42\n");
  EXPECT_EQ(inst.Sql("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo IN ('BL', 'PD') "
                     "ORDER BY Codigo"),
            "BL|0\nPD|42\n");

  // Every line of the table is marked sent, in the store and on the grid.
  EXPECT_EQ(inst.Sql(enviadas), "101|1\n102|1\n202|1\n203|1\n402|1\n403|1\n201|1\n401|1\n");
  for (size_t r = 1; r <= 8; ++r) EXPECT_EQ(ColorRejilla(estado, r), kVerdeEnviada) << "row " << r;

  // The kitchen's slip holds its unsent lines only, the bar's its beer.
  const std::vector<fs::path> cocina = Comandas(inst, "COCINA");
  const std::vector<fs::path> barra = Comandas(inst, "BARRA");
  ASSERT_EQ(cocina.size(), 1u);
  ASSERT_EQ(barra.size(), 1u);
  const std::string texto_cocina = TextoPdf(cocina[0]);
  const std::vector<std::string> en_cocina = LineasDe(texto_cocina);
  ASSERT_FALSE(en_cocina.empty());
  EXPECT_EQ(en_cocina[0], "COCINA");
  EXPECT_TRUE(Contiene(en_cocina, "1 Paella")) << texto_cocina;
  EXPECT_TRUE(Contiene(en_cocina, "1 Entrecot")) << texto_cocina;
  EXPECT_TRUE(Contiene(en_cocina, "> Poco hecho")) << texto_cocina;
  EXPECT_NE(texto_cocina.find("Merluza"), std::string::npos) << texto_cocina;
  for (const char* ajeno : {"Caña", "Ensalada", "Croquetas", "Vino tinto", "Agua"}) {
    EXPECT_EQ(texto_cocina.find(ajeno), std::string::npos) << ajeno << "\n" << texto_cocina;
  }
  const std::string texto_barra = TextoPdf(barra[0]);
  const std::vector<std::string> en_barra = LineasDe(texto_barra);
  ASSERT_FALSE(en_barra.empty());
  EXPECT_EQ(en_barra[0], "BARRA");
  EXPECT_TRUE(Contiene(en_barra, "1 Caña")) << texto_barra;
  for (const char* ajeno : {"Paella", "Entrecot", "Merluza", "Vino tinto", "Agua"}) {
    EXPECT_EQ(texto_barra.find(ajeno), std::string::npos) << ajeno << "\n" << texto_barra;
  }
  // The sales screen's own send leaves no notice for the station.
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM avisococina"), "0\n");

  // Another station's notice, printed by the station's next cycle, marks
  // a whole cycle run after the send: by then the send's lines would have
  // printed again had the station taken them.
  const std::string aviso = InsertaAviso(inst, Aviso{});
  EXPECT_TRUE(EsperaHasta([&] { return Impreso(inst, aviso) == "1\n"; }, seconds(30)));
  EXPECT_TRUE(EsperaHasta([&] { return Comandas(inst, "COCINA").size() == 2; }, seconds(10)));
  const std::vector<fs::path> despues = Comandas(inst, "COCINA");
  ASSERT_EQ(despues.size(), 2u);
  EXPECT_EQ(despues[0], cocina[0]);
  const std::string texto_aviso = TextoPdf(despues[1]);
  EXPECT_TRUE(Contiene(LineasDe(texto_aviso), "2 Ensalada")) << texto_aviso;
  EXPECT_EQ(texto_aviso.find("Paella"), std::string::npos) << texto_aviso;
  EXPECT_EQ(Comandas(inst, "BARRA"), barra);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM avisococina WHERE Impreso = 0 OR NMesa = 14"), "0\n");
  EXPECT_EQ(Cuenta(inst.Log(), "Imprimiendo  pedido 340"), 1);
}

}  // namespace
