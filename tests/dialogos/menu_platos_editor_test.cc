// The menu-courses dialog as the line editor's menu change opens it: on a
// menu of the table, its dishes come up chosen, and what it hands back are
// whole lines for the menu to be written again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "dialogos/menu_platos.h"
#include "dialogos/teclas_prueba.h"
#include "entry/menus.h"
#include "entry/tecleado_prueba.h"
#include "keyboard/platos_menu.h"
#include "station/grupos_plato.h"

namespace {

// What the dialog showed when it opened.
struct VistoCambioMenu {
  std::string titulo;
  std::vector<std::string> cursos;
  std::vector<std::string> platos;
};

class MenuPlatosEditorTest : public TecleadoPrueba {
 protected:
  MenuPlatosEditorTest() {
    ArticuloPrueba menu = Articulo("901");
    menu.Descripcion = "Menu del dia";
    menu.TipoArticulo = "M";
    menu.Pvp1 = 12;
    menu.Puntos = 5;
    menu.IvaArticulo = 21;
    Inserta(menu);
    for (const char* plato : {"101", "102", "201"}) {
      ArticuloPrueba a = Articulo(plato);
      a.Descripcion = std::string("Plato ") + plato;
      a.DescripcionTactil = std::string("P") + plato;
      a.LugarPreparacion = plato[0] == '1' ? "COCINA" : "PLANCHA";
      a.CodigoFamilia = plato[0] == '1' ? "01" : "02";
      Inserta(a);
    }
    Sql("UPDATE MaestroArticulos SET PVP10 = 1.5 WHERE Codigo = '101'");
    Sql("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'PRIMEROS', '255'), "
        "('2', 'SEGUNDOS', '65280')");
    Sql("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('901', '201', "
        "'2'), ('901', '101', '1'), ('901', '102', '1')");
    Sql("INSERT INTO Calificadores (codigo, Descripcion) VALUES (3, 'Poco hecho')");
    cargagrupoplatos(p());
    p().Parte<AjustesDocumentos>().TextoMenu = "Menú ";
  }

  // Two menus entered on the table (dishes 101 and 102, twice 201), the
  // first course sent to the kitchen rare, the second at 2,5 a dish; then
  // staged for the line editor as a touch on the menu line stages them.
  void MenuEnLaMesa() {
    MesaVacia();
    p().Pantalla().user().When(kDialogoMenu, [](platform::Form& f) {
      auto& d = static_cast<FrmMenus&>(f);
      d.BtPlato[0].Click();
      d.BtPlato[1].Click();
      d.BtPlato[0].Click();
      d.BtPlato[0].Click();
      d.CmdAceptar.Click();
    });
    Ventana().txtCantidad.SetText("2");
    TecleaIntro("901");
    Sql("UPDATE mesas SET Cocina = 1, Calificador1 = 3 WHERE CODIGO = '101'");
    Sql("UPDATE mesas SET Punitario = 2.5, Precio = 5 WHERE CODIGO = '201'");
    AbreMesaEntreCiclos(p(), "12");
    PreparaComponentesMenu(p(), 1, "M");
  }

  // The editor's menu change opens the dialog, where the waiter does
  // `accion`.
  VistoCambioMenu CambiaMenu(std::function<void(FrmMenus&)> accion) {
    VistoCambioMenu visto;
    p().Pantalla().user().When(kMenuPlatosEditor, [&visto, accion](platform::Form& f) {
      auto& d = static_cast<FrmMenus&>(f);
      visto.titulo = d.LblTitulo.Caption();
      AnadeRotulosVisibles(d.BtCurso, FrmMenus::kCursos, visto.cursos);
      AnadeRotulosVisibles(d.BtPlato, FrmMenus::kPorPagina, visto.platos);
      accion(d);
      if (f.HasWindow()) f.Unload();
    });
    p().Parte<DialogoMenu>().PlatosPendientes = true;
    p().Nucleo().ValorIntroducido = "901";
    p().Nucleo().TextoMensaje = "2";
    p().Nucleo().ParametroDialogo = "Menu del dia";
    p().Parte<AnfitrionDialogos>().MuestraModal(kMenuPlatosEditor);
    return visto;
  }

  HuecosMenu& Pendientes() { return p().Parte<PlatosMenu>().PlatosPendientesMenu; }
};

TEST_F(MenuPlatosEditorTest, TheMenusDishesComeUpChosenAndGoBackAsWholeLines) {
  for (const char* pvp10 : {"S", "N"}) {
    SCOPED_TRACE(pvp10);
    p().Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10 = pvp10;
    MenuEnLaMesa();
    const std::string primera = Pendientes()(1, 1).Nlinea;
    ASSERT_FALSE(primera.empty());
    const VistoCambioMenu visto = CambiaMenu([](FrmMenus& d) {
      // The first course: twice the dish in the kitchen.
      d.CmdBorrar.Click();
      d.BtPlato[0].Click();
      d.BtPlato[0].Click();
      // The second: one dish less.
      d.BtCurso[1].Click();
      d.CmdBorrar.Click();
      d.BtPlato[0].Click();
      d.CmdAceptar.Click();
    });
    EXPECT_EQ(visto.titulo, "Menu del dia (2 menús)");
    EXPECT_EQ(visto.cursos, (std::vector<std::string>{"PRIMEROS 2/2", "SEGUNDOS 2/2"}));
    EXPECT_EQ(visto.platos, (std::vector<std::string>{"P101 x1", "P102 x1"}));
    EXPECT_FALSE(p().Nucleo().Cancelado);
    EXPECT_FALSE(p().Parte<DialogoMenu>().PlatosPendientes) << "read once, at the load";

    // The dish in the kitchen keeps its slot for its one unit: rare, sent,
    // its stored text and price; it names no line any more.
    const LineaPedido& guardado = Pendientes()(1, 1);
    EXPECT_EQ(guardado.Codigo, "101");
    EXPECT_EQ(guardado.Cantidad, 1);
    EXPECT_TRUE(guardado.Cocina);
    EXPECT_EQ(guardado.Calificador1, 3);
    EXPECT_EQ(guardado.Descripcion, "Menú Plato 101");
    EXPECT_EQ(guardado.Nlinea, "");
    // The unit more is a new dish, as the entry writes one.
    const LineaPedido& nuevo = Pendientes()(1, 2);
    EXPECT_EQ(nuevo.Codigo, "101");
    EXPECT_EQ(nuevo.Cantidad, 1);
    EXPECT_FALSE(nuevo.Cocina);
    EXPECT_EQ(nuevo.Calificador1, 0);
    EXPECT_EQ(nuevo.Descripcion, "Menú Plato 101");
    EXPECT_EQ(nuevo.Grupo, "1");
    EXPECT_EQ(nuevo.TipoArticulo, "P");
    EXPECT_EQ(nuevo.Precio, 0);
    EXPECT_EQ(nuevo.PrecioIncrementoMenu, std::string(pvp10) == "S" ? 1.5 : 0);
    EXPECT_EQ(nuevo.CodigoFamilia, "01");
    EXPECT_EQ(nuevo.LugarPreparacion, "COCINA");
    EXPECT_EQ(nuevo.IvaArticulo, 21);
    EXPECT_EQ(nuevo.Puntos, 5);
    EXPECT_EQ(Pendientes()(1, 3).Codigo, "") << "the dish let go is gone";
    // The second course shrank to one dish, its amount with it.
    const LineaPedido& segundo = Pendientes()(2, 1);
    EXPECT_EQ(segundo.Codigo, "201");
    EXPECT_EQ(segundo.Cantidad, 1);
    EXPECT_EQ(segundo.Punitario, 2.5);
    EXPECT_EQ(segundo.Precio, 2.5);
    EXPECT_EQ(Pendientes()(2, 2).Codigo, "");
    EXPECT_EQ(p().Parte<PlatosMenu>().MenuComponentes(1, 2).Codigo, "101");
  }
}

// Left without "Aceptar", the menu's dishes stay as they were staged, so
// the menu is written again unchanged.
TEST_F(MenuPlatosEditorTest, LeftAnyOtherWayTheMenusDishesStay) {
  const std::function<void(FrmMenus&)> salidas[] = {
      [](FrmMenus& d) {
        d.CmdBorrar.Click();
        d.CmdCancelar.Click();
      },
      [](FrmMenus& d) {
        d.CmdBorrar.Click();
        d.Dismiss();
      },
  };
  for (const auto& salida : salidas) {
    MenuEnLaMesa();
    const std::vector<std::string> antes = {Pendientes()(1, 1).Nlinea, Pendientes()(1, 2).Nlinea,
                                            Pendientes()(2, 1).Nlinea};
    CambiaMenu(salida);
    EXPECT_TRUE(p().Nucleo().Cancelado);
    EXPECT_EQ((std::vector<std::string>{Pendientes()(1, 1).Nlinea, Pendientes()(1, 2).Nlinea,
                                        Pendientes()(2, 1).Nlinea}),
              antes);
    EXPECT_EQ(Pendientes()(2, 1).Cantidad, 2);
    EXPECT_FALSE(p().Parte<DialogoMenu>().PlatosPendientes);
  }
}

}  // namespace
