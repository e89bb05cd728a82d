// The kitchen key through the web door of the real program on the demo's
// table 14 while a hand-held changes it: between the screen's load and the
// key, the hand-held deletes the Entrecot the screen shows and adds a
// coffee. The send prints what the store holds, each dish once, and the
// waiter is told on the screen and on the message list what went and what
// did not and why, in plain words.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

std::vector<std::string> ListaCaja(const Json& estado) {
  std::vector<std::string> mensajes;
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return mensajes;
  for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
  return mensajes;
}

// Some runtime or driver text a trapped error may carry.
bool ConTextoDeError(const std::string& texto) {
  for (int32_t n : {5, 6, 9, 11, 13, 94, 482, 1004, 3021, 3704, platform::kEFail}) {
    if (texto.find(platform::StandardDescription(n)) != std::string::npos) return true;
  }
  return false;
}

TEST(CocinaMesaCambiadaPuerta, TheKeySendsWhatTheStoreHoldsOnceAndTellsTheWaiterWhatDidNotGo) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));
  ASSERT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  MesaDelPlano(web, "TERRAZA", "Mesa 14\nAbierta");
  estado = web.EsperaMesaDemo();
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Entrecot") << estado.dump();
  const auto [tecleado, tras] = web.TecleaCodigo("201");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 7, 1) == "Paella"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 7, 1), "Paella") << estado.dump();

  // The hand-held voids the Entrecot and puts a coffee on the table.
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14' AND CODIGO = '202'");
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES ('14', '3', '404', 'Café', 1, 1.5, 1.5, '0', 'BARRA', '04', '1', "
      "date('now'), '13:40:00', '0', 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10)");
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 3, 1), "Entrecot") << "the screen still shows it";

  const auto [pulsado, tras_cocina] = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(pulsado, 200) << tras_cocina.dump();
  estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "MsgBox"); }, seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "MsgBox")) << estado.dump();
  const std::string caja = PuertaWeb::Leyenda(estado, "MsgBox", "LblPrompt");
  EXPECT_EQ(caja,
            "Mesa 14: no se ha enviado todo a cocina\r1 Entrecot: otro terminal la quitó de la "
            "mesa\rEnviado: 1 Merluza a la plancha, 1 Paella, 1 Café");
  const auto [aceptado, tras_caja] = web.Pulsa("MsgBox", "CmdOK");
  ASSERT_EQ(aceptado, 200) << tras_caja.dump();

  const std::string enviado = "Mesa 14: enviado 1 Merluza a la plancha, 1 Paella, 1 Café";
  const std::string no_enviado =
      "Mesa 14: no enviado 1 Entrecot (otro terminal la quitó de la mesa)";
  estado = web.EsperaEstado(
      [&](const Json& e) {
        return !PuertaWeb::Visible(e, "MsgBox") && Contiene(ListaCaja(e), enviado);
      },
      seconds(20));
  const std::vector<std::string> lista = ListaCaja(estado);
  EXPECT_TRUE(Contiene(lista, enviado)) << ::testing::PrintToString(lista);
  EXPECT_TRUE(Contiene(lista, no_enviado)) << ::testing::PrintToString(lista);
  for (const std::string& m : lista) EXPECT_FALSE(ConTextoDeError(m)) << m;

  // The screen shows the table as the store holds it: no Entrecot, the
  // coffee there, everything sent.
  for (size_t fila = 1; fila <= 8; ++fila) {
    EXPECT_NE(PuertaWeb::CeldaRejilla(estado, fila, 1), "Entrecot") << "row " << fila;
  }
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 7, 1), "Café") << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT CODIGO, cocina FROM mesas WHERE NMESA = '14' ORDER BY Nlinea"),
            "101|1\n102|1\n203|1\n402|1\n403|1\n201|1\n404|1\n");

  // One slip per place, each dish on it once; the Entrecot on none.
  const std::vector<fs::path> cocina = Comandas(inst, "COCINA");
  const std::vector<fs::path> barra = Comandas(inst, "BARRA");
  ASSERT_EQ(cocina.size(), 1u);
  ASSERT_EQ(barra.size(), 1u);
  const std::string texto_cocina = TextoPdf(cocina[0]);
  const std::string texto_barra = TextoPdf(barra[0]);
  EXPECT_EQ(Cuenta(LineasDe(texto_cocina), "1 Paella"), 1) << texto_cocina;
  EXPECT_NE(texto_cocina.find("Merluza"), std::string::npos) << texto_cocina;
  EXPECT_EQ(texto_cocina.find("Entrecot"), std::string::npos) << texto_cocina;
  EXPECT_EQ(Cuenta(LineasDe(texto_barra), "1 Café"), 1) << texto_barra;
  EXPECT_EQ(texto_barra.find("Agua"), std::string::npos) << texto_barra;
}

}  // namespace
