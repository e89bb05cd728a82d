// The combination dialog as the typed road opens it for a combination
// article: the articles touched, one per unit, become its lines.

#include "dialogos/combinacion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dialogos.h"
#include "dialogos/teclas_prueba.h"
#include "entry/combinados.h"
#include "entry/tecleado_prueba.h"
#include "masterdata/combinados.h"
#include "platform/screen.h"

namespace {

// The combination CB1 of family CMB; the dishes 201 and 202 of family 02.
class CombinacionTest : public TecleadoPrueba {
 protected:
  CombinacionTest() {
    Sql("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES ('02', 'PLATOS', "
        "'Platos'), ('CMB', 'COMBINADOS', 'Combinados')");
    Articulo("CB1", "Combinado del dia", "CMB", "T", 0);
    Articulo("CB9", "Billar por tiempo", "CMB", "A", 0);
    Articulo("CB4", "Media hora", "CMB", "N", 5);
    Articulo("201", "Filete", "02", "N", 8);
    Articulo("202", "Merluza", "02", "N", 9);
    // Articles made of components themselves: never a component.
    Articulo("203", "Plato por tallas", "02", "Z", 0);
    Articulo("204", "Plato a elegir", "02", "V", 0);
  }
  void Articulo(const std::string& codigo, const std::string& descripcion,
                const std::string& familia, const std::string& tipo, double pvp) {
    ArticuloPrueba a = TecleadoPrueba::Articulo(codigo);
    a.Descripcion = descripcion;
    a.DescripcionTactil = descripcion;
    a.CodigoFamilia = familia;
    a.TipoArticulo = tipo;
    a.Pvp1 = pvp;
    Inserta(a);
  }
  // The user does `accion` on the dialog the road opens.
  void AlAbrir(std::function<void(FrmCombinacion&)> accion) {
    p().Pantalla().user().When(kDialogoCombinacion, [this, accion](platform::Form& f) {
      auto& d = static_cast<FrmCombinacion&>(f);
      titulo_ = d.LblTitulo.Caption();
      puntero_ = p().Pantalla().MousePointer();
      AnadeRotulosVisibles(d.BtFamilia, FrmCombinacion::kFamilias, familias_);
      accion(d);
      FallaSiSigueAbierto(f);
    });
  }
  std::vector<std::string> Lineas() {
    std::vector<std::string> lineas;
    for (platform::Recordset rs = LineasGuardadas(); !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["CODIGO"].AsText() + " " + rs["DESCRIPCION"].AsText());
    }
    return lineas;
  }
  std::string titulo_;
  int16_t puntero_ = -1;
  std::vector<std::string> familias_;
};

TEST_F(CombinacionTest, TheArticlesTouchedOnePerUnitBecomeTheCombinationsLines) {
  std::vector<std::string> propia;
  std::vector<std::string> platos;
  auto teclas = [](FrmCombinacion& d, std::vector<std::string>& vistas) {
    AnadeRotulosVisibles(d.BtArticulo, FrmCombinacion::kPorPagina, vistas);
  };
  AlAbrir([&](FrmCombinacion& d) {
    // The combination's own family first, without the combination itself
    // (a timed article is a component); no article made of components.
    teclas(d, propia);
    d.BtFamilia[1].Click();
    teclas(d, platos);
    d.BtArticulo[1].Click();
    d.BtArticulo[0].Click();
    d.CmdBorrar.Click();
    d.BtArticulo[0].Click();
    // The last unit taken closes the dialog.
    EXPECT_FALSE(d.HasWindow());
  });
  Ventana().txtCantidad.SetText("2");
  TecleaIntro("CB1");
  EXPECT_EQ(titulo_, "Combinado del dia (2 unidades)");
  EXPECT_EQ(familias_, (std::vector<std::string>{"Combinados", "Platos"}));
  EXPECT_EQ(propia, (std::vector<std::string>{"Billar por tiempo", "Media hora"}));
  EXPECT_EQ(platos, (std::vector<std::string>{"Filete", "Merluza"}));
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"202 Merluza", "201 Filete"}));
}

TEST_F(CombinacionTest, CancelWritesNoLine) {
  AlAbrir([](FrmCombinacion& d) {
    d.BtArticulo[0].Click();
    d.CmdCancelar.Click();
  });
  Ventana().txtCantidad.SetText("2");
  TecleaIntro("CB1");
  EXPECT_TRUE(Lineas().empty());
  EXPECT_TRUE(p().Nucleo().Cancelado);
}

// "Aceptar" with a unit left without article: the units taken only; and
// the timed article's hourglass is set back by the dialog.
TEST_F(CombinacionTest, AcceptingEarlyLeavesTheOtherUnitsEmpty) {
  AlAbrir([](FrmCombinacion& d) {
    EXPECT_EQ(d.BtArticulo[0].Caption(), "Media hora");
    d.BtArticulo[0].Click();
    d.CmdAceptar.Click();
  });
  Ventana().txtCantidad.SetText("3");
  TecleaIntro("CB9");
  EXPECT_EQ(puntero_, platform::kPointerDefault);
  EXPECT_EQ(p().Nucleo().ComponentesCombinado, (std::vector<std::string>{"", "CB4", "", ""}));
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"CB4 Media hora"}));
}

// A liquor: two units a drink, the liquor itself the first key of its
// family (under the name the free entry of the combined articles holds, or
// its own description when the installation has no free entry), so a gin
// and tonic is the gin at its price and the tonic.
TEST_F(CombinacionTest, ADrinkIsTheLiquorTouchedAndItsMixer) {
  Sql("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES ('LC', 'COPAS', 'Copas')");
  Articulo("801", "Ginebra", "LC", "L", 7);
  Articulo("802", "Ron", "LC", "L", 6.5);
  Articulo("811", "Tónica", "LC", "R", 2);
  Sql("UPDATE MaestroArticulos SET DescripcionTactil = 'Gin' WHERE Codigo = '801'");
  for (const bool libre : {true, false}) {
    SCOPED_TRACE(libre ? "free entry" : "no free entry");
    Sql("DELETE FROM mesas");
    std::vector<DatosCombinado>& categorias = p().Parte<CombinadosMemoria>().CategoriasCombinados;
    categorias.assign(4, DatosCombinado{});
    if (libre) categorias[3] = DatosCombinado{"X", "", "", ""};
    std::vector<std::string> propia;
    AlAbrir([&](FrmCombinacion& d) {
      AnadeRotulosVisibles(d.BtArticulo, FrmCombinacion::kPorPagina, propia);
      d.BtArticulo[0].Click();
      EXPECT_TRUE(d.HasWindow());
      d.BtArticulo[2].Click();
      EXPECT_FALSE(d.HasWindow());
    });
    TecleaIntro("801");
    EXPECT_EQ(titulo_, "Ginebra (1 copa: licor y refresco)");
    EXPECT_EQ(propia, (std::vector<std::string>{libre ? "Gin" : "Ginebra", "Ron", "Tónica"}));
    std::vector<std::string> lineas;
    for (platform::Recordset rs = LineasGuardadas(); !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["CODIGO"].AsText() + " " + rs["Precio"].AsText());
    }
    ASSERT_EQ(lineas.size(), 2U);
    EXPECT_EQ(lineas[0], "801 7");
    EXPECT_EQ(lineas[1].substr(0, 4), "811 ");
  }
}

// Shown on its own over an earlier choice, a dialog closed by other means
// than its keys hands back no component and Cancelado on.
TEST_F(CombinacionTest, AnEarlierChoiceNeverStands) {
  EstadoNucleo& n = p().Nucleo();
  n.ComponentesCombinado = {"", "201", "202"};
  n.Cancelado = false;
  n.ValorIntroducido = "2";
  n.ParametroDialogo = "CB1";
  p().Pantalla().user().When(kDialogoCombinacion, [](platform::Form& f) { f.Dismiss(); });
  p().Parte<AnfitrionDialogos>().MuestraModal(kDialogoCombinacion);
  EXPECT_TRUE(n.Cancelado);
  EXPECT_EQ(n.ComponentesCombinado, (std::vector<std::string>{"", "", ""}));
}

}  // namespace
