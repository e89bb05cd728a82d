// A question waits for its answer in the real program, through its web
// door: after each road that lists a passing notice (the kitchen send's,
// a sent line's cancellation, a card payment's answer), the next yes/no
// question left untouched for ten seconds is still on the screen, and only
// the key pressed answers it: "Bloquear", "Invitación a TODO" and "Borrar
// TODO" answered no change nothing, "Apagar" answered yes ends the program.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <tuple>

#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kMensaje[] = "FrmMensaje";
constexpr char kEditor[] = "FrmModificarLinea";
constexpr char kSalir[] = "FrmSalir";
constexpr char kAvisoCocina[] = "Productos en su lugar de Preparación";

bool Pregunta(const Json& e, const std::string& texto) {
  return PuertaWeb::Visible(e, kMensaje) && PuertaWeb::Leyenda(e, kMensaje, "LblMensaje") == texto;
}

// The question shows; left untouched for ten seconds it is still asking,
// with both its keys; then `tecla` answers it. The state once it is gone.
Json EsperaYContesta(PuertaWeb& web, const std::string& texto, const std::string& tecla) {
  Json estado = web.EsperaEstado([&](const Json& e) { return Pregunta(e, texto); }, seconds(20));
  EXPECT_TRUE(Pregunta(estado, texto)) << estado.dump();
  const auto hasta = std::chrono::steady_clock::now() + seconds(10);
  while (std::chrono::steady_clock::now() < hasta) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    estado = web.Formularios();
    if (!Pregunta(estado, texto)) {
      ADD_FAILURE() << "\"" << texto << "\" answered itself: " << estado.dump();
      return estado;
    }
  }
  const Json forma = PuertaWeb::Forma(estado, kMensaje);
  EXPECT_TRUE(PuertaWeb::Control(forma, "Command1").value("visible", false)) << forma.dump();
  EXPECT_TRUE(PuertaWeb::Control(forma, "Command2").value("visible", false)) << forma.dump();
  const auto [codigo, tras] = web.Pulsa(kMensaje, tecla);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return web.EsperaEstado([&](const Json& e) { return !Pregunta(e, texto); }, seconds(20));
}

// "Cocina" on the default table, eaten here; returns once the kitchen's
// notice is listed for the `vez`-th time.
void EnviaACocina(PuertaWeb& web, size_t vez) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::ignore = EsperaYContesta(web, "¿Pedido Para LLEVAR?", "Command2");
  const Json estado = web.EsperaEstado(
      [&](const Json& e) {
        size_t vistos = 0;
        for (const std::string& m : PuertaWeb::Mensajes(e, kVentana)) vistos += m == kAvisoCocina;
        return vistos >= vez;
      },
      seconds(20));
  size_t vistos = 0;
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) vistos += m == kAvisoCocina;
  ASSERT_GE(vistos, vez) << estado.dump();
}

// The editor on grid row `fila` and its key `tecla`.
void EditaYPulsa(PuertaWeb& web, size_t fila, int tecla) {
  auto [codigo, tras] = web.Eventos(Json::array({{{"form", kVentana},
                                                  {"control", "Prueba"},
                                                  {"event", "gridclick"},
                                                  {"row", fila},
                                                  {"col", 1}}}));
  ASSERT_EQ(codigo, 200) << tras.dump();
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kEditor); }, seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kEditor)) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kEditor, "botonmodifica", tecla);
  ASSERT_EQ(codigo, 200) << tras.dump();
}

std::string Lineas(InstalacionReal& inst) {
  return inst.Sql("SELECT CODIGO, Precio FROM mesas WHERE NMESA = '16' ORDER BY Nlinea");
}

TEST(PreguntasEsperanPuerta, AfterEveryPassingNoticeTheNextQuestionWaitsForItsAnswer) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  const std::string unidad = TerminalTarjetasReal(inst);
  ProcesoHijo pinpad = PinpadReal(unidad, 300);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
      seconds(60));

  // The kitchen send's notice, then "Bloquear": no locks nothing.
  MesaConCana(web);
  EnviaACocina(web, 1);
  auto [codigo, tras] = web.Pulsa(kVentana, "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kSalir); }, seconds(20));
  std::tie(codigo, tras) = web.Pulsa(kSalir, "Command2");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = EsperaYContesta(web, "¿Desea bloquear el equipo?", "Command2");
  EXPECT_FALSE(PuertaWeb::Visible(estado, kClave)) << "the till is not locked";
  if (PuertaWeb::Visible(estado, kSalir)) web.Pulsa(kSalir, "Command3");

  // "Invitación a TODO" after it: no invites nothing.
  const std::string antes = Lineas(inst);
  ASSERT_EQ(antes, "401|2.2\n");
  EditaYPulsa(web, 1, 7);
  EsperaYContesta(web, "¿Desea Invitar a todo el documento?", "Command2");
  EXPECT_EQ(Lineas(inst), antes);

  // A sent flan deleted lists its cancellation's notice; "Borrar TODO"
  // after it: no deletes nothing more.
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kEditor); }, seconds(20));
  ASSERT_EQ(web.TecleaCodigo("302").first, 200);
  ASSERT_TRUE(EsperaHasta([&] { return Lineas(inst) == "401|2.2\n302|4.0\n"; }, seconds(20)))
      << Lineas(inst);
  EnviaACocina(web, 2);
  EditaYPulsa(web, 2, 0);
  ASSERT_TRUE(EsperaHasta([&] { return Lineas(inst) == antes; }, seconds(20))) << Lineas(inst);
  EXPECT_EQ(inst.Sql("SELECT Descripcion FROM Anulaciones"), "Flan\n");
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kEditor); }, seconds(20));
  EditaYPulsa(web, 1, 3);
  estado = EsperaYContesta(web, "¿Desea borrar todo?", "Command2");
  EXPECT_EQ(Lineas(inst), antes);
  EXPECT_EQ(inst.Sql("SELECT Descripcion FROM Anulaciones"), "Flan\n");
  // Answered no, the editor stays on the line; its "Salir" leaves it.
  ASSERT_TRUE(PuertaWeb::Visible(estado, kEditor)) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kEditor, "Command2");
  ASSERT_EQ(codigo, 200) << tras.dump();

  // The beer paid by card and the terminal's answer recorded; "Apagar"
  // after it waits, and yes shuts the program down.
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kEditor); }, seconds(20));
  estado = AbreFormaCobroPorLaPuerta(web, "2,20");
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdTarjeta");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_TRUE(EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM TARJETA_VENTAS") == "1\n"; },
                          seconds(30)))
      << pinpad.Salida() << RegistroTexto(inst);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kSalir); }, seconds(20));
  std::tie(codigo, tras) = web.Pulsa(kSalir, "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EsperaYContesta(web, "¿Desea Apagar el equipo?", "Command1");
  EXPECT_EQ(web.programa().Espera(60).codigo, 0);
  EXPECT_EQ(inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta"), "TA0000000000001|TAR\n");
}

}  // namespace
