// What the devices hand back and what the paper shows, on the real program
// through its web door with the print station cycling: a card result the
// pinpad program never finishes is moved aside and named in the log, the
// sale left as recorded; a ticket whose article is named with letters
// outside ASCII prints, read at the printer's code page, what the screen
// shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "ticketprinter/lector_escpos.h"

namespace {

using std::chrono::seconds;

// The current table collected whole by the payment key given; the state
// once the payment form has closed.
Json Cobra(PuertaWeb& web, const std::string& forma_pago) {
  AbreFormaCobroPorLaPuerta(web);
  auto [codigo, tras] = web.Pulsa(kFormaCobro, forma_pago);
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                                 seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  return estado;
}

TEST(DispositivosPapelPuerta, ACardResultNeverFinishedIsMovedAsideAndLogged) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  // Its six sweeps a second apart instead of five seconds.
  inst.Ajusta("BarridoTarjetasMs", "1000");
  // The pinpad program writes the result's first line and stops there.
  DispositivosPago dispositivos = DispositivosPagoReales(inst, {"--solo-linea1"});
  const std::string resultado = dispositivos.unidad + "/TARJETAS/RECEP/VTA1.OK";
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  Cobra(web, "CmdTarjeta");
  ASSERT_EQ(inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta"), "TA0000000000001|TAR\n");
  ASSERT_TRUE(EsperaHasta([&] { return std::filesystem::exists(resultado); }, seconds(20)))
      << dispositivos.pinpad.Salida();
  const std::string apartado = inst.carpeta() + "/seg_tarjetas/ilegibles/VTA1.OK";
  EXPECT_TRUE(EsperaHasta([&] { return std::filesystem::exists(apartado); }, seconds(20)))
      << RegistroTexto(inst);
  EXPECT_FALSE(std::filesystem::exists(resultado));
  const auto log = inst.Log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("Respuesta ilegible apartada ") != std::string::npos &&
           l.find("VTA1.OK") != std::string::npos;
  })) << RegistroTexto(inst);
  // Nothing recorded half: no card record, the sale neither undone nor
  // doubled.
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM TARJETA_VENTAS"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta"), "TA0000000000001|TAR\n");
}

// Whether the message dialog shows that text.
bool MuestraMensaje(const Json& estado, const std::string& texto) {
  return PuertaWeb::Visible(estado, "FrmMensaje") &&
         PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje") == texto;
}

// The waiter is asked whether to wait on a card the terminal does not
// answer; the approval comes while the question is up: the question closes
// itself and a notice says the card was approved, the sale paid and never
// undone.
TEST(DispositivosPapelPuerta, TheWaitQuestionClosesItselfOnceTheCardIsApproved) {
  InstalacionReal inst;
  const std::string unidad = TerminalTarjetasDeMesa14(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  Cobra(web, "CmdTarjeta");
  const std::string pregunta =
      "El terminal de tarjetas no ha respondido al cobro del Doc TA1 en 2 s. ¿Seguir esperando? "
      "(No: se anula el cobro)";
  Json estado =
      web.EsperaEstado([&](const Json& e) { return MuestraMensaje(e, pregunta); }, seconds(30));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), pregunta) << estado.dump();
  // The terminal answers now; nobody touches the question.
  ProcesoHijo pinpad = PinpadReal(unidad, 30, {"--una"});
  const std::string aprobado = "El terminal de tarjetas ha aprobado el cobro del Doc TA1";
  estado =
      web.EsperaEstado([&](const Json& e) { return MuestraMensaje(e, aprobado); }, seconds(30));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), aprobado)
      << estado.dump() << pinpad.Salida() << RegistroTexto(inst);
  // A notice, not a question: its accept key alone.
  EXPECT_EQ(PuertaWeb::Teclas(estado, "FrmMensaje", "Command1"), std::set<std::string>{"Aceptar"});
  EXPECT_EQ(PuertaWeb::Teclas(estado, "FrmMensaje", "Command2"), std::set<std::string>{});
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM TARJETA_VENTAS"), "1\n");
  EXPECT_EQ(inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta"), "TA0000000000001|TAR\n");
  const auto [aceptado, tras] = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(aceptado, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, "FrmMensaje"); },
                            seconds(10));
  EXPECT_FALSE(PuertaWeb::Visible(estado, "FrmMensaje")) << estado.dump();
  // Not asked again: the charge was answered.
  std::this_thread::sleep_for(seconds(4));
  EXPECT_FALSE(PuertaWeb::Visible(web.Formularios(), "FrmMensaje"));
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "1\n") << "never undone";
}

TEST(DispositivosPapelPuerta, ATicketPrintsTheLettersTheScreenShows) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  const std::string nombre = "€ — « » ü ª";
  inst.Sql("UPDATE MaestroArticulos SET Descripcion = '" + nombre + "', DescripcionTactil = '" +
           nombre + "' WHERE Codigo = '401'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                   seconds(60));
  const auto [tecleado, tras] = web.TecleaCodigo("401");
  ASSERT_EQ(tecleado, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == nombre; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), nombre) << estado.dump();
  Cobra(web, "CmdContado");
  CicloEstacion(web);
  const std::string ticket = TicketCon(inst, "Total IVA incluido");
  EXPECT_FALSE(ticket.empty()) << RegistroTexto(inst);
  // The dash the page lacks prints as its plain one; every other letter
  // as it is.
  const std::string papel = LeeTrabajoEscPos(ticket);
  EXPECT_NE(papel.find("€ - « » ü ª"), std::string::npos) << papel;
}

}  // namespace
