// The drawer on the real program through its web door: a till that watches
// its drawer (CAJON_CONTROL) shows its state on the sales screen. The
// demo's ticket printer is a printer of the installation, not a port, so a
// beer collected in cash opens the drawer before its ticket prints; the
// drawer was not open before. The drawer is wired to the ticket printer:
// the drawer key and a cash collection each put the drawer's pulse into
// the printer's bytes once, a card sale never.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

constexpr char kSeleccion[] = "FrmSeleccionLineasCobro";
constexpr char kFormaCobro[] = "FrmCobro";

// The drawer's pulse (ESC p, pin 0, 25 and 250) the ticket printer got, in
// all its jobs from the n-th on.
size_t Pulsos(const InstalacionReal& inst, size_t desde = 0) {
  const std::string pulso("\x1bp\x00\x19\xfa", 5);
  const std::vector<std::string> trabajos = TrabajosTicket(inst);
  size_t n = 0;
  for (size_t k = desde; k < trabajos.size(); ++k) {
    for (size_t i = trabajos[k].find(pulso); i != std::string::npos;
         i = trabajos[k].find(pulso, i + 1)) {
      ++n;
    }
  }
  return n;
}

bool CerrarCajonVisible(const Json& estado) {
  return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "FpCerrarCajon")
      .value("visible", false);
}

TEST(CajonPuerta, ABeerCollectedInCashOpensTheDrawerBeforeItsTicketPrints) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  ParametroLocal(inst, "CAJON_CONTROL", "S");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  // The drawer's watch has looked once: nothing opened it yet.
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label9") == "?"; }, seconds(60));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label9"), "?") << estado.dump();
  EXPECT_FALSE(CerrarCajonVisible(estado));
  const size_t tickets_antes = TrabajosTicket(inst).size();

  MesaConCana(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdParcial");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kSeleccion); },
                            seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kSeleccion)) << estado.dump();
  // Still shut while the waiter chooses the lines.
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label9"), "?");
  std::tie(codigo, tras) = web.Pulsa(kSeleccion, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdContado");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();

  // The drawer's watch sees it open, and offers to close it.
  estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label9") == "A"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label9"), "A") << estado.dump();
  EXPECT_TRUE(CerrarCajonVisible(estado)) << estado.dump();
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro));
  EXPECT_EQ(inst.Sql("SELECT Documento, FormaPago, Importe FROM VentasSinZeta"),
            "TA0000000000001|CON|2.2\n");
  // The ticket printed on the demo's printer, the drawer's pulse in its job.
  EXPECT_TRUE(
      EsperaHasta([&] { return TrabajosTicket(inst).size() == tickets_antes + 1; }, seconds(20)));
  EXPECT_EQ(Pulsos(inst, tickets_antes), 1u);
  // The total key shows the sale's total again.
  EXPECT_TRUE(
      PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "FpbTotal").value("visible", false))
      << estado.dump();
}

TEST(CajonPuerta, TheDrawerKeyPulsesTheTicketPrinterOnceAndACardSaleNever) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                   seconds(60));
  const size_t antes = TrabajosTicket(inst).size();
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdCaja");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_TRUE(EsperaHasta([&] { return Pulsos(inst, antes) == 1; }, seconds(20)))
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Veces FROM AperturaCajon"), "1\n");
  // A card sale prints its ticket, and the drawer stays shut.
  const size_t tras_cajon = TrabajosTicket(inst).size();
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdTarjeta");
  ASSERT_EQ(inst.Sql("SELECT Documento, FormaPago FROM VentasSinZeta"), "TA0000000000001|TAR\n");
  EXPECT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() > tras_cajon; }, seconds(20)))
      << RegistroTexto(inst);
  EXPECT_EQ(Pulsos(inst, antes), 1u);
}

}  // namespace
