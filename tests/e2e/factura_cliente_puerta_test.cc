// An invoice collected at the till of the real program through its web
// door: "Factura" on the payment form asks for the customer; a cancelled
// choice leaves the form as it was and records nothing; the demo's
// customer chosen, the sale is recorded as an invoice to that customer,
// whose box on the A4 invoice names them.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cobro/formularios_cobro.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// "Factura" pressed on the payment form; the state once the customer
// choice shows.
Json PideCliente(PuertaWeb& web) {
  auto [codigo, tras] = web.Pulsa(kFormaCobro, "CmdFactura");
  EXPECT_EQ(codigo, 200) << tras.dump();
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kClienteFactura); }, seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kClienteFactura)) << estado.dump();
  return estado;
}

TEST(FacturaClientePuerta, TheInvoiceKeyAsksForTheCustomerWhoIsRecordedAndPrintedOnTheInvoice) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  MesaConCana(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdParcial");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kSeleccionLineasCobro); }, seconds(20));
  std::tie(codigo, tras) = web.Pulsa(kSeleccionLineasCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();

  // Cancelled: the form stays on its ticket, says why, and nothing is
  // recorded.
  PideCliente(web);
  std::tie(codigo, estado) = web.Pulsa(kClienteFactura, "CmdCancelar");
  ASSERT_EQ(codigo, 200) << estado.dump();
  estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Leyenda(e, kFormaCobro, "LblAviso").empty(); },
      seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kClienteFactura)) << estado.dump();
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblAviso"), "Elija el cliente de la factura");
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblPago"), "Efectivo · Ticket · 1 parte");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta"), "0\n");

  // The demo's customer chosen: the form says who the invoice is for.
  estado = PideCliente(web);
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(estado, kClienteFactura), "BtCliente", "0001");
  ASSERT_TRUE(tecla.has_value()) << estado.dump();
  std::tie(codigo, estado) = web.Pulsa(kClienteFactura, "BtCliente", *tecla);
  ASSERT_EQ(codigo, 200) << estado.dump();
  std::tie(codigo, estado) = web.Pulsa(kClienteFactura, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << estado.dump();
  estado = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Leyenda(e, kFormaCobro, "LblPago").find("Factura") != std::string::npos;
      },
      seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblPago"),
            "Efectivo · Factura · 1 parte · Cliente habitual");
  std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << estado.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(30));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();

  EXPECT_EQ(inst.Sql("SELECT Documento, Tipo, Cliente, Importe FROM VentasSinZeta"),
            "FA0000000000001|F|0001|2.2\n");
  // The A4 invoice's customer box names the customer.
  std::vector<fs::path> facturas;
  EXPECT_TRUE(EsperaHasta(
      [&] {
        facturas = Comandas(inst, "FACTURAS");
        return !facturas.empty();
      },
      seconds(20)))
      << RegistroTexto(inst);
  ASSERT_EQ(facturas.size(), 1u);
  const std::string factura = TextoPdf(facturas[0]);
  for (const char* texto :
       {"Cliente: Cliente habitual", "Dirección: Plaza del Sol, 3", "NIF: 12345678Z"}) {
    EXPECT_NE(factura.find(texto), std::string::npos) << texto << "\n" << factura;
  }

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
