// The menu-courses dialog as the typed and touch roads open it for a menu
// article: the dishes touched course by course become the menu's dish
// lines.

#include "dialogos/menu_platos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dialogos.h"
#include "dialogos/teclas_prueba.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/menus.h"
#include "entry/tecleado_prueba.h"
#include "keyboard/platos_menu.h"
#include "platform/regional_format.h"
#include "station/grupos_plato.h"

namespace {

// The menu 901 of two courses: first courses 101 and 102, second 201.
void MenuDelDia(const std::function<void(const std::string&)>& sql) {
  sql("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'PRIMEROS', '255'), "
      "('2', 'SEGUNDOS', '65280')");
  sql("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('901', '201', '2'), "
      "('901', '101', '1'), ('901', '102', '1')");
}

// The user does `accion` on the dialog the road opens; what it showed.
struct Pantallazo {
  std::string titulo;
  std::vector<std::string> cursos;
  std::vector<std::string> platos;
};
void AlAbrir(Programa& p, Pantallazo& visto, std::function<void(FrmMenus&)> accion) {
  p.Pantalla().user().When(kDialogoMenu, [&visto, accion](platform::Form& f) {
    auto& d = static_cast<FrmMenus&>(f);
    visto.titulo = d.LblTitulo.Caption();
    AnadeRotulosVisibles(d.BtCurso, FrmMenus::kCursos, visto.cursos);
    AnadeRotulosVisibles(d.BtPlato, FrmMenus::kPorPagina, visto.platos);
    accion(d);
    FallaSiSigueAbierto(f);
  });
}

class MenuPlatosTest : public TecleadoPrueba {
 protected:
  MenuPlatosTest() {
    ArticuloPrueba menu = Articulo("901");
    menu.Descripcion = "Menu del dia";
    menu.TipoArticulo = "M";
    menu.Pvp1 = 12;
    Inserta(menu);
    for (const char* plato : {"101", "102", "201"}) {
      ArticuloPrueba a = Articulo(plato);
      a.Descripcion = std::string("Plato ") + plato;
      a.DescripcionTactil = std::string("P") + plato;
      Inserta(a);
    }
    MenuDiaSql();
    cargagrupoplatos(p());
  }
  void MenuDiaSql() {
    MenuDelDia([this](const std::string& sql) { Sql(sql); });
  }
  // Code, quantity and course group of each stored line.
  std::vector<std::string> Lineas() {
    std::vector<std::string> lineas;
    for (platform::Recordset rs = LineasGuardadas(); !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["CODIGO"].AsText() + " " + platform::CStr(rs["Cantidad"].AsDouble()) +
                       " " + rs["GRupo"].AsText());
    }
    return lineas;
  }
  Pantallazo visto_;
};

TEST_F(MenuPlatosTest, TheDishesTouchedForEachCourseBecomeTheMenusDishLines) {
  AlAbrir(p(), visto_, [](FrmMenus& d) {
    // First courses: one of each for the two menus; the second course
    // comes up by itself.
    d.BtPlato[0].Click();
    d.BtPlato[1].Click();
    EXPECT_EQ(d.BtCurso[1].BackColor(), 0xFFFFFF);
    d.BtPlato[0].Click();
    d.BtPlato[0].Click();
    // A third touch is one dish more than menus: nothing.
    d.BtPlato[0].Click();
    EXPECT_EQ(d.BtPlato[0].Caption(), "P201 x2");
    d.CmdAceptar.Click();
  });
  Ventana().txtCantidad.SetText("2");
  TecleaIntro("901");
  EXPECT_EQ(visto_.titulo, "Menu del dia (2 menús)");
  EXPECT_EQ(visto_.cursos, (std::vector<std::string>{"PRIMEROS 0/2", "SEGUNDOS 0/2"}));
  EXPECT_EQ(visto_.platos, (std::vector<std::string>{"P101", "P102"}));
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"901 2 0", "101 1 1", "102 1 1", "201 2 2"}));
}

TEST_F(MenuPlatosTest, CancelLeavesOnlyTheMenuLine) {
  AlAbrir(p(), visto_, [](FrmMenus& d) {
    d.BtPlato[0].Click();
    d.CmdCancelar.Click();
  });
  TecleaIntro("901");
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"901 1 0"}));
  EXPECT_TRUE(p().Nucleo().Cancelado);
}

// Shown on its own over an earlier menu's dishes, a dialog closed by other
// means than its keys leaves no dish and Cancelado on.
TEST_F(MenuPlatosTest, AnEarlierMenusDishesNeverStand) {
  PlatosMenu& platos = p().Parte<PlatosMenu>();
  platos.MenuComponentes(1, 1).Codigo = "101";
  platos.MenuComponentes(1, 1).Cantidad = 1;
  platos.PlatosPendientesMenu(2, 1).Codigo = "201";
  p().Nucleo().Cancelado = false;
  p().Nucleo().ValorIntroducido = "901";
  p().Pantalla().user().When(kDialogoMenu, [](platform::Form& f) { f.Dismiss(); });
  p().Parte<AnfitrionDialogos>().MuestraModal(kDialogoMenu);
  EXPECT_TRUE(p().Nucleo().Cancelado);
  EXPECT_EQ(platos.MenuComponentes(1, 1).Codigo, "");
  EXPECT_EQ(platos.PlatosPendientesMenu(2, 1).Codigo, "");
}

// The touch road reads the dishes from the pending-course slots.
TEST(MenuPlatosTactilTest, TheTouchRoadTakesTheSameDishes) {
  EntradaTactilPrueba base;
  MenuDelDia([&base](const std::string& sql) { base.Sql(sql); });
  for (const char* plato : {"101", "102", "201"}) {
    base.Sql(std::string("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo, "
                         "Vendible, PVP1) VALUES ('") +
             plato + "', 'Plato " + plato + "', 'N', 1, 3)");
  }
  cargagrupoplatos(base.p());
  Pantallazo visto;
  AlAbrir(base.p(), visto, [](FrmMenus& d) {
    d.BtPlato[1].Click();
    d.BtPlato[0].Click();
    d.CmdAceptar.Click();
  });
  BotonArticulo menu = EntradaTactilPrueba::Articulo("901", "Menu del dia", 12, "M");
  base.Entra(menu);
  std::vector<std::string> descripciones;
  for (const auto& l : base.Guardadas()) descripciones.push_back(l.descripcion);
  ASSERT_EQ(descripciones.size(), 3u);
  EXPECT_EQ(descripciones[0], "Menu del dia");
  EXPECT_NE(descripciones[1].find("Plato 102"), std::string::npos);
  EXPECT_NE(descripciones[2].find("Plato 201"), std::string::npos);
}

}  // namespace
