// The drawer on the real program through its web door: a till that watches
// its drawer (CAJON_CONTROL) shows its state on the sales screen. The
// demo's ticket printer is a printer of the installation, not a port, so a
// beer collected in cash opens the drawer before its ticket prints; the
// drawer was not open before. The drawer is wired to the ticket printer:
// the drawer key and a cash collection each put the drawer's pulse into
// the printer's bytes once, a card sale never. A ticket printer on a port
// carries the pulse in the port's bytes the same way: a cash sale's
// ticket, and each equal part's ticket in cash, begin with it; a card
// sale's has none.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/puerto_leido.h"
#include "platform/settings_store.h"

namespace {

using std::chrono::seconds;

constexpr char kSeleccion[] = "FrmSeleccionLineasCobro";
constexpr char kFormaCobro[] = "FrmCobro";

// The drawer's pulse (ESC p, pin 0, 25 and 250) the ticket printer got, in
// all its jobs from the n-th on.
const std::string kPulso("\x1bp\x00\x19\xfa", 5);

size_t Veces(const std::string& bytes, const std::string& texto) {
  size_t n = 0;
  for (size_t i = bytes.find(texto); i != std::string::npos; i = bytes.find(texto, i + 1)) ++n;
  return n;
}

size_t Pulsos(const InstalacionReal& inst, size_t desde = 0) {
  const std::vector<std::string> trabajos = TrabajosTicket(inst);
  size_t n = 0;
  for (size_t k = desde; k < trabajos.size(); ++k) n += Veces(trabajos[k], kPulso);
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

// The ticket printer on the port COM1, read as the printer receives it.
class PuertoTicket {
 public:
  explicit PuertoTicket(InstalacionReal& inst) : puerto_(inst.carpeta() + "/com1.fifo") {
    platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
        ->Save(kAplicacionAjustes, "Puertos", "COM1", inst.carpeta() + "/com1.fifo");
    ParametroLocal(inst, "PUERTOTICKET", "COM1");
  }
  // The tickets received whole since the last call, each up to its cut.
  std::vector<std::string> Tickets() {
    recibido_ += puerto_.Recibido();
    std::vector<std::string> tickets;
    const std::string corte("\x1bi", 2);
    size_t inicio = 0;
    for (size_t fin = recibido_.find(corte); fin != std::string::npos;
         fin = recibido_.find(corte, inicio)) {
      tickets.push_back(recibido_.substr(inicio, fin + corte.size() - inicio));
      inicio = fin + corte.size();
    }
    recibido_.erase(0, inicio);
    return tickets;
  }

 private:
  PuertoLeido puerto_;
  std::string recibido_;
};

TEST(CajonPuerta, OnAPortTicketPrinterACashSaleAndEachCashPartPulseTheDrawerAndACardSaleNever) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  PuertoTicket puerto(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  // Each collection's tickets, once the port has them all.
  const auto tickets = [&](size_t cuantos) {
    std::vector<std::string> todos;
    EsperaHasta(
        [&] {
          for (std::string& t : puerto.Tickets()) todos.push_back(std::move(t));
          return todos.size() >= cuantos;
        },
        seconds(20));
    return todos;
  };

  // A beer in cash: its ticket opens the drawer, before its first row.
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdContado");
  std::vector<std::string> impresos = tickets(1);
  ASSERT_EQ(impresos.size(), 1u) << RegistroTexto(inst);
  EXPECT_EQ(Veces(impresos[0], kPulso), 1u) << impresos[0];
  EXPECT_LT(impresos[0].find(kPulso), impresos[0].find("Ticket")) << impresos[0];

  // A beer in three equal parts, in cash: each part's ticket opens it.
  MesaConCana(web);
  const Json forma = AbreFormaCobroPorLaPuerta(web);
  ASSERT_TRUE(EligePagoPorLaPuerta(web, forma, 3, "CmdContado", ""));
  auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  impresos = tickets(3);
  ASSERT_EQ(impresos.size(), 3u) << RegistroTexto(inst);
  for (const std::string& t : impresos) EXPECT_EQ(Veces(t, kPulso), 1u) << t;
  EXPECT_EQ(inst.Sql("SELECT count(*), group_concat(DISTINCT FormaPago) FROM VentasSinZeta"),
            "4|CON\n");

  // A beer by card: its ticket prints, the drawer stays shut.
  MesaConCana(web);
  CobraPorLaPuerta(web, "CmdTarjeta");
  impresos = tickets(1);
  ASSERT_EQ(impresos.size(), 1u) << RegistroTexto(inst);
  EXPECT_EQ(Veces(impresos[0], kPulso), 0u) << impresos[0];
  EXPECT_EQ(inst.Sql("SELECT FormaPago FROM VentasSinZeta WHERE Documento = 'TA0000000000005'"),
            "TAR\n");
}

}  // namespace
