// The fast-food dialog as the typed road opens it for a fast-food menu: the
// components touched become its "Con" and "Sin" lines.

#include "dialogos/comida_rapida.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dialogos.h"
#include "dialogos/teclas_prueba.h"
#include "entry/comida_rapida.h"
#include "entry/tecleado_prueba.h"
#include "keyboard/platos_menu.h"
#include "platform/regional_format.h"

namespace {

// The burger menu 3101 of family 31, onion in its recipe; bacon and fries
// of the same family may be added.
class ComidaRapidaTest : public TecleadoPrueba {
 protected:
  ComidaRapidaTest() {
    Articulo("3101", "Menu hamburguesa", "F", 9.5);
    Articulo("3102", "Patatas fritas", "N", 2);
    Articulo("3103", "Cebolla", "N", 0.5);
    Articulo("3104", "Bacon", "N", 1);
    Sql("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES "
        "('3101', '3103', 1, 0)");
  }
  void Articulo(const std::string& codigo, const std::string& descripcion, const std::string& tipo,
                double pvp) {
    ArticuloPrueba a = TecleadoPrueba::Articulo(codigo);
    a.Descripcion = descripcion;
    a.DescripcionTactil = descripcion;
    a.CodigoFamilia = "31";
    a.TipoArticulo = tipo;
    a.Pvp1 = pvp;
    Inserta(a);
  }
  void AlAbrir(std::function<void(FrmComidaRapida&)> accion) {
    p().Pantalla().user().When(kDialogoComidaRapida, [this, accion](platform::Form& f) {
      auto& d = static_cast<FrmComidaRapida&>(f);
      AnadeRotulosVisibles(d.BtComponente, FrmComidaRapida::kPorPagina, teclas_);
      accion(d);
      FallaSiSigueAbierto(f);
    });
  }
  // Code, quantity and unit price of each stored line.
  std::vector<std::string> Lineas() {
    std::vector<std::string> lineas;
    for (platform::Recordset rs = LineasGuardadas(); !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["CODIGO"].AsText() + " " + platform::CStr(rs["Cantidad"].AsDouble()) +
                       " " + platform::CStr(rs["Punitario"].AsDouble()));
    }
    return lineas;
  }
  std::vector<std::string> teclas_;
};

TEST_F(ComidaRapidaTest, TheComponentsTouchedAreAddedOrTakenAway) {
  std::string bacon;
  AlAbrir([&](FrmComidaRapida& d) {
    d.CmdSin.Click();
    d.BtComponente[0].Click();
    d.CmdCon.Click();
    d.BtComponente[1].Click();
    d.BtComponente[1].Click();
    bacon = d.BtComponente[1].Caption();
    d.CmdAceptar.Click();
  });
  TecleaIntro("3101");
  EXPECT_EQ(teclas_, (std::vector<std::string>{"Cebolla", "Bacon", "Patatas fritas"}));
  EXPECT_EQ(bacon, "Con Bacon x2");
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"3101 1 9,5", "3103 -1 0", "3104 2 1"}));
  const HuecosMenu& huecos = p().Parte<PlatosMenu>().ComponentesFastFood;
  EXPECT_EQ(huecos(1, 1).Descripcion, "Cebolla");
  EXPECT_EQ(huecos(1, 3).Codigo, "");
}

TEST_F(ComidaRapidaTest, CancelLeavesOnlyTheMenuLine) {
  AlAbrir([](FrmComidaRapida& d) {
    d.BtComponente[1].Click();
    d.CmdCancelar.Click();
  });
  TecleaIntro("3101");
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"3101 1 9,5"}));
}

// Shown on its own over an earlier choice, a dialog closed by other means
// than its keys chooses no component and leaves Cancelado on.
TEST_F(ComidaRapidaTest, AnEarlierChoiceNeverStands) {
  HuecosMenu& huecos = p().Parte<PlatosMenu>().ComponentesFastFood;
  huecos(1, 1).Codigo = "3104";
  huecos(1, 1).Cantidad = 1;
  p().Nucleo().Cancelado = false;
  p().Parte<DialogoComidaRapida>().CodigoArticuloEscandallar = "3101";
  p().Pantalla().user().When(kDialogoComidaRapida, [](platform::Form& f) { f.Dismiss(); });
  p().Parte<AnfitrionDialogos>().MuestraModal(kDialogoComidaRapida);
  EXPECT_TRUE(p().Nucleo().Cancelado);
  EXPECT_EQ(huecos(1, 1).Codigo, "");
}

}  // namespace
