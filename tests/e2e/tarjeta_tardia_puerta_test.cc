// A card the terminal approves after the waiter gave up on it, in the real
// program through its web door: the waiter answers "No" to the wait
// question, the sale is undone and its beer goes back to the table; the
// terminal, which had taken the request, approves it some seconds later.
// The approval is recorded once, its card masked, and put to the waiter
// with its document and amount; the table's card collection asks the
// waiter about it and, told yes, is paid by it, the terminal not asked
// again, so the table is collected once and the card charged once; told it
// was refunded, asks the terminal as any sale. An approval that comes while
// the till is down is found the same way at its next start.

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

// The current table collected whole by card, the question about a held
// approval answered with `respuesta` ("Command1" yes, "Command2" no) when
// one is given; the state once the payment form has closed.
void CobraConTarjeta(PuertaWeb& web, const std::string& respuesta = "") {
  AbreFormaCobroPorLaPuerta(web);
  for (const char* tecla : {"CmdTarjeta", "CmdAceptar"}) {
    const auto [codigo, tras] = web.Pulsa(kFormaCobro, tecla);
    ASSERT_EQ(codigo, 200) << tecla << tras.dump();
  }
  if (!respuesta.empty()) {
    const std::string pregunta = "¿Cobrar con el pago ya aprobado del Doc TA1 (2,20 €)?";
    const Json estado =
        web.EsperaEstado([&](const Json& e) { return Muestra(e, pregunta); }, seconds(20));
    ASSERT_TRUE(Muestra(estado, pregunta)) << estado.dump();
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kMensaje, "Label2"), "No si lo devolvió en el terminal");
    const auto [codigo, tras] = web.Pulsa(kMensaje, respuesta);
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  const Json estado = web.EsperaEstado(
      [](const Json& e) {
        return !PuertaWeb::Visible(e, kFormaCobro) && !PuertaWeb::Visible(e, kMensaje);
      },
      seconds(20));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
}

enum class Camino {
  kEnMarcha,  // the approval comes while the till runs
  kReinicio,  // the approval comes while the till is down
  kDevuelto,  // the waiter refunded it at the terminal and says so
};

// The road, with the till stopped after the "No" and started again once
// the terminal's approval lies in the result folder for kReinicio.
void AprobadaTrasElNo(Camino camino) {
  const bool reinicio = camino == Camino::kReinicio;
  const bool devuelto = camino == Camino::kDevuelto;
  InstalacionReal inst;
  const std::string unidad = TerminalTarjetasDeMesa14(inst);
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
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kMensaje, "Label2"),
            "Se cobrará Mesa 14 en TERRAZA con este pago si lo confirma")
      << estado.dump();
  EXPECT_EQ(PuertaWeb::Teclas(estado, kMensaje, "Command2"), std::set<std::string>{});
  EXPECT_EQ(inst.Sql("SELECT doc, importe, NTarjeta, MasDatos FROM TARJETA_VENTAS"),
            "TA0000000000001|220.0|************1234|Aprobado tras anular\n");
  std::tie(codigo, tras) = puerta->Pulsa(kMensaje, "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = puerta->EsperaEstado([&](const Json& e) { return !Muestra(e, aviso); }, seconds(20));
  ASSERT_FALSE(Muestra(estado, aviso)) << estado.dump();

  // The waiter collects the table by card and is asked about the held
  // approval: yes, it pays the table and the terminal is not asked again;
  // no (refunded at the terminal), the terminal is asked and approves, and
  // the held approval is never taken. The terminal stands by either way.
  ASSERT_EQ(inst.Sql("SELECT CODIGO FROM mesas WHERE NMESA = '14'"), "401\n");
  ProcesoHijo terminal = PinpadReal(unidad, 30, {"--una"});
  CobraConTarjeta(*puerta, devuelto ? "Command2" : "Command1");
  EXPECT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14'") == "0\n"; },
      seconds(20)))
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT v.Documento, v.FormaPago, v.Importe FROM VentasSinZeta v WHERE "
                     "v.Importe > 0 AND NOT EXISTS (SELECT 1 FROM VentasSinZeta a WHERE "
                     "a.DocumentoAnula = v.Documento)"),
            "TA0000000000003|TAR|2.2\n");
  if (devuelto) {
    EXPECT_TRUE(EsperaHasta(
        [&] { return inst.Sql("SELECT count(*) FROM TARJETA_VENTAS") == "2\n"; }, seconds(20)))
        << terminal.Salida() << RegistroTexto(inst);
    EXPECT_EQ(inst.Sql("SELECT doc, importe, MasDatos FROM TARJETA_VENTAS ORDER BY nlinea"),
              "TA0000000000001|220.0|Devuelto en el terminal\nTA0000000000003|220.0| \n");
  } else {
    EXPECT_EQ(inst.Sql("SELECT doc, MasDatos FROM TARJETA_VENTAS"),
              "TA0000000000001|Cobra TA0000000000003\n");
    EXPECT_FALSE(std::filesystem::exists(unidad + "/TARJETAS/ENVIO/VTA3.txt"));
  }
  // The table is paid once, by one card charge.
  EXPECT_EQ(inst.Sql("SELECT doc, cobrado FROM ControlTicketsCajonCobrosManuales"), "TA3|2.2\n");
  // Its ticket prints once, as a card sale's does once paid.
  EXPECT_TRUE(EsperaHasta([&] { return TicketsDe(inst, 3) == 1; }, seconds(20)))
      << RegistroTexto(inst);
  const auto log = inst.Log();
  // The log is written in the till's code page: the amount without its sign.
  const std::string linea =
      devuelto ? "Pago con tarjeta del Doc TA1 aprobado tras su anulacion devuelto en el "
                 "terminal: 2,20"
               : "Cobro con tarjeta del Doc TA3 con el pago aprobado del Doc TA1: 2,20";
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
    return l.find(linea) != std::string::npos;
  })) << RegistroTexto(inst);
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("4548123412341234"), std::string::npos) << l;
  }
  ASSERT_EQ(kill(puerta->programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = puerta->programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

TEST(TarjetaTardiaPuerta, AnApprovalAfterTheWaitersNoPaysTheTableOnceAndIsRecordedOnce) {
  AprobadaTrasElNo(Camino::kEnMarcha);
}

TEST(TarjetaTardiaPuerta, AnApprovalThatCameWhileTheTillWasDownIsFoundAtItsStart) {
  AprobadaTrasElNo(Camino::kReinicio);
}

TEST(TarjetaTardiaPuerta, AnApprovalTheWaiterRefundedAtTheTerminalNeverPaysTheTable) {
  AprobadaTrasElNo(Camino::kDevuelto);
}

}  // namespace
