// A card the terminal approves after the waiter gave up on it, in the real
// program through its web door: the waiter answers "No" to the wait
// question, the sale is undone and its beer goes back to the table; the
// terminal, which had taken the request, approves it some seconds later.
// The approval is recorded once, its card masked, and put to the waiter
// with its document and amount; the table's card collection is then paid
// by it, the terminal not asked again, so the table is collected once and
// the card charged once. An approval that comes while the till is down is
// found the same way at its next start.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "e2e/avisos_real.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kMensaje[] = "FrmMensaje";

bool Muestra(const Json& e, const std::string& texto) {
  return PuertaWeb::Visible(e, kMensaje) && PuertaWeb::Leyenda(e, kMensaje, "LblMensaje") == texto;
}

// The tickets printed of the document TA<numero>.
int TicketsDe(const InstalacionReal& inst, int numero) {
  int n = 0;
  for (const std::string& t : TrabajosTicket(inst)) {
    if (t.find("Ticket: A/" + std::to_string(numero) + " ") != std::string::npos) ++n;
  }
  return n;
}

// The current table collected whole by card; the state once the payment
// form has closed.
void CobraConTarjeta(PuertaWeb& web) {
  AbreFormaCobroPorLaPuerta(web);
  for (const char* tecla : {"CmdTarjeta", "CmdAceptar"}) {
    const auto [codigo, tras] = web.Pulsa(kFormaCobro, tecla);
    ASSERT_EQ(codigo, 200) << tecla << tras.dump();
  }
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); }, seconds(20));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
}

// The road, with the till stopped after the "No" and started again once
// the terminal's approval lies in the result folder when `reinicio`.
void AprobadaTrasElNo(bool reinicio) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  inst.Ajusta("BarridoTarjetasMs", "1000");
  // Asked after two seconds without an answer instead of two minutes.
  inst.Ajusta("EsperaTerminalTarjetasMs", "2000");
  const std::string unidad = TerminalTarjetasReal(inst);
  auto puerta = std::make_unique<PuertaWeb>(inst);
  ASSERT_TRUE(puerta->Escucha());
  MesaConCana(*puerta);
  // The terminal takes the request at once and approves it eight seconds
  // later, well after the waiter has been asked and has given up.
  ProcesoHijo pinpad = PinpadReal(unidad, 60, {"--tarda", "8", "--una"});
  CobraConTarjeta(*puerta);
  ASSERT_EQ(inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta"), "TA0000000000001|TAR\n");
  const std::string pregunta =
      "El terminal de tarjetas no ha respondido al cobro del Doc TA1 en 2 s. ¿Seguir esperando? "
      "(No: se anula el cobro)";
  Json estado =
      puerta->EsperaEstado([&](const Json& e) { return Muestra(e, pregunta); }, seconds(30));
  ASSERT_TRUE(Muestra(estado, pregunta)) << estado.dump() << RegistroTexto(inst);
  auto [codigo, tras] = puerta->Pulsa(kMensaje, "Command2");
  ASSERT_EQ(codigo, 200) << tras.dump();
  // Undone: the cancelling ticket, the beer back on the table, and the
  // waiter told where it went.
  estado = puerta->EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "MsgBox"); },
                                seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, "MsgBox")) << estado.dump();
  EXPECT_EQ(
      PuertaWeb::Leyenda(estado, "MsgBox", "LblPrompt")
          .rfind("Se ha cancelado el pago del Doc TA1\r Este documento se mueve a Mesa 14", 0),
      0u)
      << estado.dump();
  std::tie(codigo, tras) = puerta->Pulsa("MsgBox", "CmdOK");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(inst.Sql("SELECT Documento, DocumentoAnula FROM VentasSinZeta WHERE Importe < 0"),
            "TA0000000000002|TA0000000000001\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM TARJETA_VENTAS"), "0\n") << "not approved yet";
  if (reinicio) {
    // The till stops; the approval comes while it is down, and is there
    // for the start.
    ASSERT_EQ(kill(puerta->programa().pid(), SIGTERM), 0);
    ASSERT_EQ(puerta->programa().Espera(30).codigo, 0);
    puerta.reset();
    ASSERT_TRUE(EsperaHasta(
        [&] { return std::filesystem::exists(unidad + "/TARJETAS/RECEP/VTA1.OK"); }, seconds(30)))
        << pinpad.Salida();
    puerta = std::make_unique<PuertaWeb>(inst);
    ASSERT_TRUE(puerta->Escucha());
  }

  // The approval comes: recorded, held, and put to the waiter with the
  // document and the amount, as a notice that waits for its key.
  const std::string aviso =
      "El terminal de tarjetas ha aprobado el cobro anulado del Doc TA1: 2,20 €";
  estado = puerta->EsperaEstado([&](const Json& e) { return Muestra(e, aviso); }, seconds(30));
  ASSERT_TRUE(Muestra(estado, aviso)) << estado.dump() << pinpad.Salida() << RegistroTexto(inst);
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kMensaje, "Label2")
                .rfind("Cobre Mesa 14 en TERRAZA con tarjeta por 2,20 €: ", 0),
            0u)
      << estado.dump();
  EXPECT_EQ(PuertaWeb::Teclas(estado, kMensaje, "Command2"), std::set<std::string>{});
  EXPECT_EQ(inst.Sql("SELECT doc, importe, NTarjeta, MasDatos FROM TARJETA_VENTAS"),
            "TA0000000000001|220.0|************1234|Aprobado tras anular\n");
  std::tie(codigo, tras) = puerta->Pulsa(kMensaje, "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = puerta->EsperaEstado([&](const Json& e) { return !Muestra(e, aviso); }, seconds(20));
  ASSERT_FALSE(Muestra(estado, aviso)) << estado.dump();

  // The waiter collects the table by card: the approval pays it, the
  // terminal is not asked again.
  ASSERT_EQ(inst.Sql("SELECT CODIGO FROM mesas WHERE NMESA = '14'"), "401\n");
  CobraConTarjeta(*puerta);
  EXPECT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14'") == "0\n"; },
      seconds(20)))
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT v.Documento, v.FormaPago, v.Importe FROM VentasSinZeta v WHERE "
                     "v.Importe > 0 AND NOT EXISTS (SELECT 1 FROM VentasSinZeta a WHERE "
                     "a.DocumentoAnula = v.Documento)"),
            "TA0000000000003|TAR|2.2\n");
  EXPECT_EQ(inst.Sql("SELECT doc, MasDatos FROM TARJETA_VENTAS"),
            "TA0000000000001|Cobra TA0000000000003\n");
  EXPECT_EQ(inst.Sql("SELECT doc, cobrado FROM ControlTicketsCajonCobrosManuales"), "TA3|2.2\n");
  EXPECT_FALSE(std::filesystem::exists(unidad + "/TARJETAS/ENVIO/VTA3.txt"));
  const auto log = inst.Log();
  // The log is written in the till's code page: the amount without its sign.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("Cobro con tarjeta del Doc TA3 con el pago aprobado del Doc TA1: 2,20", 0) == 0;
  })) << RegistroTexto(inst);
  // Its ticket prints once, as a card sale's does once paid.
  EXPECT_TRUE(EsperaHasta([&] { return TicketsDe(inst, 3) == 1; }, seconds(20)))
      << RegistroTexto(inst);
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("4548123412341234"), std::string::npos) << l;
  }
  ASSERT_EQ(kill(puerta->programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = puerta->programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(TarjetaTardiaPuerta, AnApprovalAfterTheWaitersNoPaysTheTableOnceAndIsRecordedOnce) {
  AprobadaTrasElNo(false);
}

TEST(TarjetaTardiaPuerta, AnApprovalThatCameWhileTheTillWasDownIsFoundAtItsStart) {
  AprobadaTrasElNo(true);
}

}  // namespace
