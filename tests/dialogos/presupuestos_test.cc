// The quotation chooser of the options menu's quotation road without a
// list: what it lists, the quotation it brings into the table, and
// giving it up.

#include "dialogos/presupuestos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "entry/entrada_tactil_prueba.h"
#include "salesrules/documento_impresion.h"
#include "tables/trae_documentos.h"

namespace {

using Selector = FrmPresupuestos;

// Two quotations, 12 of customer 44 (ANA) with a VAT amount, 15 of no
// known customer; table 12 current and empty.
class PresupuestosTest : public ::testing::Test {
 protected:
  PresupuestosTest() {
    base_.Sql("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('44', 'ANA')");
    // Customer 9 has no row in Clientes, so quotation 15 must be listed with an empty name and not
    // be dropped.
    base_.Sql(
        "INSERT INTO Presupuesto (npre, Fecha, dnicliente, Importe, Iva) VALUES "
        "('12', '2026-12-01', '44', 35.9, 2.5), ('15', '2026-12-10', '9', 14, 0)");
    base_.Sql(
        "INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Cantidad, DescuentoLinea, "
        "Punitario, Precio, Ivaproducto) VALUES "
        "('12', 2, '102', 'Croquetas', 3, 0, 6.3, 18.9, 10), "
        "('12', 1, '101', 'Ensalada', 2, 0, 8.5, 17, 10), "
        "('15', 1, '101', 'Ensalada', 1, 0, 14, 14, 10)");
    // The master prices, 9 and 7, differ from the quoted 8.5 and 6.3, which shows whether a line
    // keeps its quoted price or takes today's.
    base_.Sql(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo, CodigoFamilia, "
        "LugarPreparacion, PVP1, Vendible, IVAarticulo) VALUES "
        "('101', 'Ensalada', 'N', '01', '1', 9, 1, 10), ('102', 'Croquetas', 'N', '01', '1', 7, 1, "
        "10)");
    p().Parte<AjustesVenta>().Serie = "A";
  }
  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }

  // The quotation road without a list, the user doing `accion`.
  void Abre(const std::function<void(Selector&)>& accion) {
    // The script has to be registered before TraePresupuestos, which shows the chooser and does
    // not return until it is closed.
    p().Pantalla().user().When("FrmPresupuestos",
                               [accion](platform::Form& f) { accion(static_cast<Selector&>(f)); });
    n().ValorIntroducido.clear();
    TraePresupuestos(p());
    EXPECT_EQ(p().Pantalla().Forms().size(), 1u) << "only the sales window stays";
  }
  // Keys that are not visible are skipped, so the result has one caption for each quotation on the
  // page, in key order.
  std::vector<std::string> Claves(const Selector& f) {
    std::vector<std::string> claves;
    for (int16_t k = 0; k < Selector::kPorPagina; ++k) {
      if (f.BtPresupuesto[k].Visible()) claves.push_back(f.BtPresupuesto[k].Caption());
    }
    return claves;
  }
  std::vector<std::string> Lineas(const Selector& f) {
    std::vector<std::string> lineas;
    for (int32_t i = 0; i < f.LstLineas.ListCount(); ++i) lineas.push_back(f.LstLineas.List(i));
    return lineas;
  }

  EntradaTactilPrueba base_;
};

// Follows one quotation from key to table: the list, the lines shown once it is chosen, the lines
// stored and the table's customer and number.
TEST_F(PresupuestosTest, TheQuotationChosenIsBroughtIntoTheTable) {
  std::vector<std::string> claves, lineas;
  bool traer_antes = true;
  Abre([&](Selector& f) {
    claves = Claves(f);
    // Read before any key is pressed, since choosing a quotation is what should enable it.
    traer_antes = f.CmdTraer.Enabled();
    // Key 1 is quotation 12: the newer 15, of 10 December, takes key 0.
    f.BtPresupuesto[1].Click();
    lineas = Lineas(f);
    f.CmdTraer.Click();
  });
  EXPECT_EQ(claves,
            (std::vector<std::string>{"15  \n10/12/2026  14,00", "12  ANA\n01/12/2026  35,90"}))
      << "newest first";
  EXPECT_FALSE(traer_antes) << "nothing to bring before a quotation is chosen";
  EXPECT_EQ(lineas, (std::vector<std::string>{"2 x Ensalada  17,00", "3 x Croquetas  18,90"}));
  EXPECT_FALSE(n().Cancelado);
  EXPECT_EQ(doc().IvaDocumento, 2.5);
  const std::vector<EntradaTactilPrueba::LineaGuardada> guardadas = base_.Guardadas();
  // An assertion that stops the test, because the checks below index both lines.
  ASSERT_EQ(guardadas.size(), 2u);
  EXPECT_EQ(guardadas[0].descripcion, "Ensalada");
  EXPECT_EQ(guardadas[0].cantidad, 2);
  // 8.5 is the quoted price; 9 would mean that the article's master price had been used.
  EXPECT_EQ(guardadas[0].punitario, 8.5);
  EXPECT_EQ(guardadas[1].descripcion, "Croquetas");
  platform::Recordset mesa = base_.Sql("SELECT Cliente, Norden FROM DefMesas WHERE nMesa = 12");
  EXPECT_EQ(mesa["Cliente"].AsText(), "44");
  // Only the two leading letters are compared, which keeps the test free of the number itself.
  EXPECT_EQ(mesa["Norden"].AsText().substr(0, 2), "AA") << "numbered as a delivery note";
}

// The chooser empties what it hands back as it opens, so the lines of an
// earlier quotation never enter when it is given up.
TEST_F(PresupuestosTest, GivingTheChooserUpBringsNothing) {
  // Puts the lines of quotation 15 in the shared print document first; without them, finding it
  // empty at the end would prove nothing.
  ASSERT_TRUE(TraePresupuesto(p(), "15"));
  const struct {
    const char* nombre;
    std::function<void(Selector&)> deja;
  } casos[] = {
      {"Salir", [](Selector& f) { f.BtPresupuesto[0].Click(), f.CmdSalir.Click(); }},
      {"closed", [](Selector& f) { f.BtPresupuesto[0].Click(), f.Dismiss(); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Set off before each case, so that finding it on must come from this chooser and not from the
    // case before.
    n().Cancelado = false;
    Abre(caso.deja);
    EXPECT_TRUE(n().Cancelado);
    EXPECT_TRUE(doc().LineasImpresion.empty());
    EXPECT_EQ(doc().IvaDocumento, 0);
    EXPECT_TRUE(base_.Guardadas().empty());
  }
}

// A failed bring must leave the user in the chooser with a notice, free to choose again or leave,
// and nothing may enter the table.
TEST_F(PresupuestosTest, AQuotationThatCannotBeBroughtKeepsTheChooserOpen) {
  std::string aviso;
  bool abierto = false;
  Abre([&](Selector& f) {
    // Deleted once the chooser has already listed it, as another till could do: key 0 still offers
    // 15, but its row is gone.
    base_.Sql("DELETE FROM Presupuesto WHERE npre = '15'");
    f.BtPresupuesto[0].Click();
    f.CmdTraer.Click();
    // Window and notice are read before CmdSalir, because afterwards the window is closed whatever
    // CmdTraer did.
    abierto = f.HasWindow();
    aviso = f.LblAviso.Caption();
    f.CmdSalir.Click();
  });
  EXPECT_TRUE(abierto);
  EXPECT_EQ(aviso, "No se puede traer el presupuesto 15");
  EXPECT_TRUE(n().Cancelado);
  EXPECT_TRUE(base_.Guardadas().empty());
}

}  // namespace
