// The customer choice made for an invoice: who the invoice is for, and
// nothing else of the table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aparcados/aparcados_prueba.h"
#include "aparcados/seleccion_aparcados.h"
#include "cobro/formularios_cobro.h"
#include "core/dialogos.h"
#include "core/estado_nucleo.h"
#include "data/sesion_venta.h"
#include "platform/screen.h"

namespace {

// Two customers whose names share the word "papeles", so that one search finds both, and who
// differ in having a NIF: 0007 has none, 0008 has one. They are stored before the default table is
// opened.
class ClienteFacturaTest : public testing::Test, public AparcadosPrueba {
 protected:
  ClienteFacturaTest() {
    m().Sql(
        "INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('0007', 'Sin papeles', ''), "
        "('0008', 'Con papeles', 'B12345674')");
    m().Abre(kDefecto);
  }
};

TEST_F(ClienteFacturaTest, ItHandsBackOnlyACustomerWithANifAndLeavesTheTableAsItWas) {
  const std::string cliente_antes = s().ClienteMesa();
  const double descuento_antes = s().PorcentajeDescuento();
  EstadoNucleo& n = p().Nucleo();
  // Set to a known value so that the check at the end can show the dialog left it alone.
  n.ParametroDialogo = "HAYARTICULOS";
  std::vector<std::string> vistos;
  AlMostrar(kClienteFactura, [&vistos](platform::Form& f) {
    auto& frm = static_cast<FrmSeleccionCliente&>(f);
    vistos.push_back(frm.Caption());
    vistos.push_back(std::string(frm.TxtDescuento.Visible() ? "dto" : "") +
                     (frm.CmdTraer.Visible() ? "traer" : ""));
    frm.TxtBuscar.SetText("papeles");
    frm.CmdBuscar.Click();
    // A failed ASSERT leaves just this handler, not the test, and it comes before the indexing
    // below, which needs both customers.
    ASSERT_EQ(frm.Clientes().size(), 2u);
    // "Con papeles" first, by name.
    vistos.push_back(frm.Clientes()[0].Texto + " / " + frm.Clientes()[1].Texto);
    // Button 1 is 0007, the one without a NIF: the notice appears and Accept is disabled. The
    // click on Accept must then have no effect, so that 0008 can still be chosen and accepted in
    // the same showing.
    frm.BtCliente[1].Click();
    vistos.push_back(frm.LblAviso.Caption() + (frm.CmdAceptar.Enabled() ? " +" : " -"));
    frm.CmdAceptar.Click();
    frm.BtCliente[0].Click();
    frm.CmdAceptar.Click();
  });
  p().Parte<AnfitrionDialogos>().MuestraModal(kClienteFactura);
  // The empty second entry means that neither the discount box nor the CmdTraer button was
  // visible.
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "Cliente de la factura", "",
                        "0008  Con papeles\nNIF B12345674 / 0007  Sin papeles\nSin NIF",
                        std::string(FrmSeleccionCliente::kClienteSinNif) + " -"}));
  EXPECT_FALSE(n.Cancelado);
  EXPECT_EQ(n.ValorIntroducido, "0008");
  EXPECT_EQ(n.ParametroDialogo, "HAYARTICULOS");
  EXPECT_EQ(s().ClienteMesa(), cliente_antes);
  EXPECT_EQ(s().PorcentajeDescuento(), descuento_antes);
}

TEST_F(ClienteFacturaTest, ACancelHandsBackNoCustomer) {
  AlMostrar(kClienteFactura,
            [](platform::Form& f) { static_cast<FrmSeleccionCliente&>(f).CmdCancelar.Click(); });
  // A customer code is left over from before on purpose: the empty value expected below then
  // proves that cancelling clears it.
  p().Nucleo().ValorIntroducido = "0008";
  p().Parte<AnfitrionDialogos>().MuestraModal(kClienteFactura);
  EXPECT_TRUE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

}  // namespace
