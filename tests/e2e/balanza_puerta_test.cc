// The scale beside the till, on the real program's sales screen driven
// through its web door: the weight label waits at "0,000", its touch
// starts the scale, the scale program's stand-in hands over a weight, the
// screen shows it, and an article sold by weight is weighed onto the table.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kPregunta[] = "¿Desea reconectar la balanza?";

std::string Peso(const Json& estado) { return PuertaWeb::Leyenda(estado, kVentana, "Label7"); }

// The stand-in writes the weight where the scale program writes it.
void Pesa(InstalacionReal& inst, const std::string& peso) {
  const SalidaPrograma s =
      EjecutaPrograma({ZOV_PROGRAMA_BALANZA, inst.carpeta() + "/ZupRestaurantes.ini", peso}, 20);
  ASSERT_EQ(s.codigo, 0) << s.texto;
}

TEST(BalanzaPuerta, TheScaleStartedFromItsLabelWeighsAnArticleOntoTheTable) {
  InstalacionReal inst;
  // A till whose scale program reads the scale; the ham sold by weight.
  ParametroLocal(inst, "BALANZA_TIPO", "6");
  inst.Sql("UPDATE MaestroArticulos SET StockMax = 1 WHERE Codigo = '103'");
  Pesa(inst, "2,000");
  PuertaWeb web(
      {ZOV_PROGRAMA_MUESTRA, "--carpeta", inst.carpeta(), "--puerto-web", "0", "--principal"});
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EsperaMesaDemo();
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 6, 1), "Agua") << estado.dump();

  // Shown before the scale is started, with no weight: the weight the
  // scale program left is not read until the scale is started.
  const Json etiqueta = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Label7");
  ASSERT_TRUE(etiqueta.is_object()) << estado.dump();
  EXPECT_EQ(etiqueta["visible"], true);
  EXPECT_EQ(Peso(estado), "0,000");
  // Outside scale mode the grid's quantities have two decimals.
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 4), "2,00") << estado.dump();

  // A no leaves the scale alone.
  auto [codigo, tras] = web.Pulsa(kVentana, "Label7");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_EQ(PuertaWeb::Leyenda(tras, "FrmMensaje", "LblMensaje"), kPregunta) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command2");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_FALSE(PuertaWeb::Visible(tras, "FrmMensaje"));
  EXPECT_EQ(Peso(tras), "0,000");

  // A yes starts it: the weight comes in.
  std::tie(codigo, tras) = web.Pulsa(kVentana, "Label7");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_EQ(PuertaWeb::Leyenda(tras, "FrmMensaje", "LblMensaje"), kPregunta) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return Peso(e) == "2,000"; }, seconds(20));
  EXPECT_EQ(Peso(estado), "2,000") << estado.dump();
  // The scale program of this till is not installed here.
  EXPECT_TRUE(
      Contiene(PuertaWeb::Mensajes(estado, kVentana), "Falta el programa BalanzaEstrix.exe"))
      << ::testing::PrintToString(PuertaWeb::Mensajes(estado, kVentana));

  // The scale reads 1,250 kg of ham.
  Pesa(inst, "1,250");
  estado = web.EsperaEstado([](const Json& e) { return Peso(e) == "1,250"; }, seconds(20));
  ASSERT_EQ(Peso(estado), "1,250") << estado.dump();
  std::tie(codigo, tras) = web.TecleaCodigo("103");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 7, 1) == "Jamón ibérico"; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 7, 1), "Jamón ibérico") << estado.dump();
  // The appended row shows two decimals when they say it all.
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 7, 4), "1,25") << estado.dump();
  EXPECT_EQ(inst.Sql("SELECT Cantidad, Punitario, Precio FROM mesas WHERE NMESA = '14' AND "
                     "CODIGO = '103'"),
            "1.25|18.0|22.5\n");
  for (const std::string& linea : inst.Log()) {
    EXPECT_EQ(linea.find("FALLO TIMER"), std::string::npos) << linea;
    EXPECT_EQ(linea.find("VerificaCodigo"), std::string::npos) << linea;
  }
}

}  // namespace
