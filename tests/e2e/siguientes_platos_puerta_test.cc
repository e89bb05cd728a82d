// The kitchen key of the real program's sales screen, pressed through the
// web door on a table whose three courses the kitchen has: nothing is new,
// so the printer that takes next-course requests gets the request slip
// ("SIGUIENTES PLATOS" under the slip's header) and the other printers get
// nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr int64_t kVerdeEnviada = 0x8000;

int64_t ColorRejilla(const Json& estado, size_t fila) {
  const Json c = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Prueba")["cells"];
  return c.is_array() && c.size() > fila ? c[fila][1].value("forecolor", int64_t{-1}) : -1;
}

// Presses the kitchen key and waits until the printer has `esperadas` slips.
void PulsaCocina(PuertaWeb& web, InstalacionReal& inst, size_t esperadas) {
  const auto [pulsado, tras] = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras.dump();
  EXPECT_TRUE(
      EsperaHasta([&] { return Comandas(inst, "COCINA").size() == esperadas; }, seconds(20)))
      << RegistroTexto(inst);
}

// Table 14 with its starters sent under PRIMEROS, its main courses unsent
// under SEGUNDOS and a flan unsent under POSTRES; the bar's drinks sent.
TEST(SiguientesPlatosPuerta, TheKitchenKeyOnATableWithEveryCourseSentAsksForTheNextCourses) {
  InstalacionReal inst;
  inst.Sql("UPDATE mesas SET GRupo = '1' WHERE NMESA = '14' AND CODIGO IN ('101', '102')");
  inst.Sql("UPDATE mesas SET GRupo = '2' WHERE NMESA = '14' AND CODIGO IN ('202', '203')");
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, puntos, "
      "Aceleraborrado, Casa, Loca, TipoArticulo, Ivaarticulo) VALUES ('14', '1', '302', 'Flan', 2, "
      "4, 8, '3', 'COCINA', '03', '1', '2026-12-15', '13:33:00', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, "
      "0, 0, 'N', 10)");
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 7, 1) == "Flan"; }, seconds(30));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 7, 1), "Flan") << estado.dump();

  // The first press sends the main courses and the flan under their
  // courses; the bar had everything already.
  PulsaCocina(web, inst, 1);
  const std::string enviadas = "SELECT count(*) FROM mesas WHERE NMESA = '14' AND cocina = 0";
  ASSERT_EQ(inst.Sql(enviadas), "0\n");
  const std::vector<fs::path> primera = Comandas(inst, "COCINA");
  ASSERT_EQ(primera.size(), 1u);
  const std::vector<std::string> pedido = LineasDe(TextoPdf(primera[0]));
  EXPECT_TRUE(Contiene(pedido, "SEGUNDOS")) << ::testing::PrintToString(pedido);
  EXPECT_TRUE(Contiene(pedido, "POSTRES")) << ::testing::PrintToString(pedido);
  EXPECT_FALSE(Contiene(pedido, "PRIMEROS")) << ::testing::PrintToString(pedido);
  EXPECT_FALSE(Contiene(pedido, "SIGUIENTES PLATOS")) << ::testing::PrintToString(pedido);
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());

  // The second press: every course is in the kitchen, so the kitchen is
  // asked for the next ones, once, and the bar is told nothing.
  PulsaCocina(web, inst, 2);
  const std::vector<fs::path> despues = Comandas(inst, "COCINA");
  ASSERT_EQ(despues.size(), 2u);
  EXPECT_EQ(despues[0], primera[0]);
  const std::string texto = TextoPdf(despues[1]);
  const std::vector<std::string> peticion = LineasDe(texto);
  ASSERT_FALSE(peticion.empty()) << texto;
  EXPECT_EQ(peticion.front(), "COCINA") << texto;
  EXPECT_TRUE(Contiene(peticion, "SIGUIENTES PLATOS")) << texto;
  for (const char* plato : {"Flan", "Entrecot", "Merluza", "Ensalada", "SEGUNDOS", "POSTRES"}) {
    EXPECT_EQ(texto.find(plato), std::string::npos) << plato << "\n" << texto;
  }
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());
  estado = web.Formularios();
  const std::vector<std::string> mensajes = PuertaWeb::Mensajes(estado, kVentana);
  for (const std::string& m : mensajes) {
    EXPECT_EQ(m.rfind("No se pudo imprimir", 0), std::string::npos) << m;
    EXPECT_EQ(m.rfind("Error al mandar productos", 0), std::string::npos) << m;
  }
  for (size_t r = 1; r <= 7; ++r) EXPECT_EQ(ColorRejilla(estado, r), kVerdeEnviada) << "row " << r;
  // The request changes nothing on the table and leaves no notice.
  EXPECT_EQ(inst.Sql(enviadas), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM avisococina"), "0\n");
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("imprimirCocina"), std::string::npos) << linea;
  }

  // A third press asks again: each press is one request.
  PulsaCocina(web, inst, 3);
  EXPECT_TRUE(Contiene(LineasDe(TextoPdf(Comandas(inst, "COCINA").back())), "SIGUIENTES PLATOS"));
  EXPECT_TRUE(Comandas(inst, "BARRA").empty());
}

}  // namespace
