// The fast-food menu or recipe ("F") on its three roads — a typed code, a
// touched key, the entry for several operators — over a test installation
// whose catalogue holds a burger menu and its components, with a scripted
// stand-in for the fast-food dialog.

#include "entry/comida_rapida.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "entry/pasos_linea.h"
#include "entry/tecleado_prueba.h"
#include "entry/varios_operadores.h"
#include "keyboard/platos_menu.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/boton_articulo.h"

namespace {

// One chosen component as the dialog leaves it in its slot.
struct Eleccion {
  std::string codigo;
  double cantidad;
  double precio;
  std::string descripcion;
};

// What the dialog found when it was shown.
struct Recibido {
  std::string PvpAplicar, CantidadAplicar, PvpBasico, CodigoArticuloEscandallar;
  std::string TextoMensaje, ParametroDialogo, ValorIntroducido;
};

class ComidaRapidaTest : public TecleadoPrueba {
 protected:
  ComidaRapidaTest() {
    p().Nucleo().HayConexion = true;
    p().Parte<AjustesDispositivos>().BalanzaTipo = "0";
    MesaDelOperador("4");
    AjustesDocumentos& textos = p().Parte<AjustesDocumentos>();
    textos.ConFast = "Con";
    textos.SinFast = "Sin";
    Ventana().LblTarifa.SetCaption("Normal");
    ArticuloPrueba menu = Articulo("900");
    menu.Descripcion = "Menu Burger";
    menu.DescripcionTactil = "Burger T";
    menu.TipoArticulo = "F";
    menu.CodigoFamilia = "05";
    menu.LugarPreparacion = "COCINA";
    menu.Pvp1 = 8.5;
    menu.Puntos = 5;
    menu.IvaArticulo = 10;
    Inserta(menu);
    Componente("901", "Patatas", 2, "", "06");
    Componente("902", "Cebolla", 1, "2", "07");
    Componente("903", "Bacon", 4, "3", "08");
  }

  void Componente(const std::string& codigo, const std::string& descripcion, int puntos,
                  const std::string& lugar, const std::string& familia) {
    ArticuloPrueba a = Articulo(codigo);
    a.Descripcion = descripcion;
    a.Puntos = puntos;
    a.LugarPreparacion = lugar;
    a.CodigoFamilia = familia;
    a.IvaArticulo = 21;
    Inserta(a);
  }

  // The menu as its key hands it to the touch entry.
  static BotonArticulo Tecla() {
    BotonArticulo a;
    a.Codigo = "900";
    a.Descripcion = "Menu Burger";
    a.DescripcionTactil = "Burger T";
    a.TipoArticulo = "F";
    a.CodigoFamilia = "05";
    a.LugarPreparacion = "COCINA";
    a.Pvp1 = 8.5;
    a.Puntos = 5;
    a.IvaArticulo = 10;
    return a;
  }

  void Toca(BotonArticulo a) { p().Parte<ServiciosLectores>().VerificaCodigoTactil(a); }

  // The stand-in dialog: notes what it was given, fills group 1 with the
  // choice (ended by an empty slot, as the dialog leaves it) and answers
  // Cancelado.
  void DialogoElige(const std::vector<Eleccion>& eleccion, bool cancela = false) {
    Dialogo(kDialogoComidaRapida, [this, eleccion, cancela] {
      const DialogoComidaRapida& d = p().Parte<DialogoComidaRapida>();
      EstadoNucleo& n = p().Nucleo();
      recibido_.push_back({d.PvpAplicar, d.CantidadAplicar, d.PvpBasico,
                           d.CodigoArticuloEscandallar, n.TextoMensaje, n.ParametroDialogo,
                           n.ValorIntroducido});
      HuecosMenu& huecos = p().Parte<PlatosMenu>().ComponentesFastFood;
      for (size_t i = 0; i < eleccion.size(); ++i) {
        LineaPedido& hueco = huecos(1, static_cast<int32_t>(i + 1));
        hueco.Codigo = eleccion[i].codigo;
        hueco.Cantidad = eleccion[i].cantidad;
        hueco.Precio = eleccion[i].precio;
        hueco.Descripcion = eleccion[i].descripcion;
      }
      n.Cancelado = cancela;
    });
  }

  // The table's stored lines: description|quantity|unit price|type|VAT|
  // points|places|family|operator.
  std::vector<std::string> Filas() {
    std::vector<std::string> filas;
    platform::Recordset rs = Sql(
        "SELECT DESCRIPCION, Cantidad, Punitario, TipoArticulo, Ivaarticulo, puntos, "
        "Lugarpreparacion, codigofamilia, Operador FROM mesas WHERE NMESA = '12' ORDER BY Nlinea");
    const char* columnas[] = {"DESCRIPCION",      "Cantidad",      "Punitario",
                              "TipoArticulo",     "Ivaarticulo",   "puntos",
                              "Lugarpreparacion", "codigofamilia", "Operador"};
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string fila;
      for (const char* columna : columnas) {
        const platform::Variant& v = rs[columna];
        fila += (fila.empty() ? "" : "|") + (v.IsNull() ? std::string("NULL") : v.AsText());
      }
      filas.push_back(fila);
    }
    return filas;
  }
  // Every message of the window's list.
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    for (int32_t i = 0; i < Ventana().List1.ListCount(); ++i) {
      mensajes.push_back(Ventana().List1.List(i));
    }
    return mensajes;
  }
  int Mostrado() {
    int veces = 0;
    for (const std::string& n : p().Pantalla().ModalShows()) veces += n == kDialogoComidaRapida;
    return veces;
  }

  std::vector<Recibido> recibido_;
};

// The choice of the dialog in most tests: an extra, a slot left at 0, a
// component taken away, two of a priced extra, then the empty slot that
// ends the list before a code that must not be read.
const std::vector<Eleccion> kEleccion = {{"901", 1, 0, "Patatas grandes"},
                                         {"902", 0, 0, "Cebolla frita"},
                                         {"903", -1, 0, "Bacon crujiente"},
                                         {"902", 2, 1.5, "Cebolla frita"},
                                         {"", 0, 0, ""},
                                         {"901", 1, 0, "Patatas grandes"}};

TEST_F(ComidaRapidaTest, EachRoadWritesTheMenuLineThenItsWithAndWithoutLines) {
  struct Caso {
    const char* road;
    std::function<void()> entra;
    bool tienda;
    // The menu line's touch description; the descriptions of the
    // components (the master's or the dialog's own).
    std::string tactil;
    std::vector<std::string> componentes;
  };
  const std::vector<Caso> casos = {
      {"typed", [this] { TecleaIntro("900"); }, false, "Burger T", {"Patatas", "Bacon", "Cebolla"}},
      {"touched",
       [this] { Toca(Tecla()); },
       false,
       "Menu Burger",
       {"Patatas grandes", "Bacon crujiente", "Cebolla frita"}},
      {"touched in shop mode",
       [this] { Toca(Tecla()); },
       true,
       "Menu Burger",
       {"Patatas", "Bacon", "Cebolla"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.road);
    MesaVacia();
    recibido_.clear();
    p().Parte<AjustesSistema>().EsTienda = caso.tienda;
    DialogoElige(kEleccion);
    caso.entra();

    EXPECT_EQ(Filas(), (std::vector<std::string>{
                           "Menu Burger|1|8.5|F|10|5|COCINA|05|4",
                           "Con " + caso.componentes[0] + "|1|0|W|10|2|0|06|4",
                           "Sin " + caso.componentes[1] + "|-1|0|W|10|0|3|08|4",
                           "Con " + caso.componentes[2] + "|2|1.5|W|10|1|2|07|4",
                       }));
    ASSERT_EQ(Sesion().LineasMesa.size(), 5u);
    EXPECT_EQ(Sesion().LineasMesa[1].DescripcionTactil, caso.tactil);
    EXPECT_EQ(Sesion().LineasMesa[4].DescripcionTactil, caso.tactil);
    EXPECT_EQ(Sesion().LineasMesa[4].Precio, 3.0);
    EXPECT_EQ(Sesion().TipoArticuloActual(), "W");
    EXPECT_EQ(Ventana().Prueba.TextMatrix(3, 1), "Sin " + caso.componentes[1]);
    ASSERT_EQ(recibido_.size(), 1u);
    const Recibido& r = recibido_[0];
    EXPECT_EQ(r.PvpAplicar, "1");
    EXPECT_EQ(r.CantidadAplicar, "1");
    EXPECT_EQ(r.PvpBasico, "8,5");
    EXPECT_EQ(r.CodigoArticuloEscandallar, "900");
    EXPECT_EQ(r.TextoMensaje, "1");
    EXPECT_EQ(r.ParametroDialogo, "Menu Burger");
    EXPECT_EQ(r.ValorIntroducido, "900");
    EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  }
}

// What the dialog is given as the place's tariff follows the day type; a
// caption outside the four leaves what an earlier menu left.
TEST_F(ComidaRapidaTest, TheDialogIsGivenThePlacesTariffOfTheDayType) {
  SesionVenta& s = Sesion();
  CargaLugarCon(s, [&](LugarMesa& l) {
    l.TarifaMesa = "1";
    l.TarifaFinsemanaMesa = "2";
    l.TarifaNocturnaMesa = "3";
    l.TarifaFestivoMesa = "4";
  });
  struct Caso {
    const char* dia;
    std::string antes;
    std::string esperado;
  };
  const Caso casos[] = {{"Normal", "", "1"},
                        {"Fin Semana", "", "2"},
                        {"Nocturna", "", "3"},
                        {"Festivo", "", "4"},
                        {"Verano", "7", "7"}};
  DialogoElige({});
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.dia);
    recibido_.clear();
    p().Parte<DialogoComidaRapida>().PvpAplicar = caso.antes;
    Ventana().LblTarifa.SetCaption(caso.dia);
    Toca(Tecla());
    ASSERT_EQ(recibido_.size(), 1u);
    EXPECT_EQ(recibido_[0].PvpAplicar, caso.esperado);
  }
}

// The prompts and the dialog: a stale answer of an earlier dialog never
// drives the entry, an absent or cancelled dialog adds no component (not
// even those an earlier menu left in the slots), and a discarded menu line
// shows no dialog and writes no component.
TEST_F(ComidaRapidaTest, OnlyWhatThisDialogChoseBecomesComponents) {
  struct Caso {
    const char* nombre;
    bool dialogo;  // a stand-in is there (from this case on)
    bool cancela;  // the stand-in cancels
    double pvp;    // the menu's price
    bool teclado;  // a keypad that cancels stands in (from this case on)
    bool para;     // the menu asks for its quantity
    std::vector<std::string> filas;
    int mostrado;
  };
  const std::string menu = "Menu Burger|1|8.5|F|10|5|COCINA|05|4";
  const std::string con = "Con Patatas|1|0|W|10|2|0|06|4";
  const Caso casos[] = {
      {"dialog absent", false, false, 8.5, false, false, {menu}, 0},
      {"dialog cancelled", true, true, 8.5, false, false, {menu}, 1},
      {"stale cancel, quantity stop", true, false, 8.5, false, true, {menu, con}, 1},
      {"stale cancel, price 0",
       true,
       false,
       0,
       false,
       false,
       {"Menu Burger|1|0|F|10|5|COCINA|05|4", con},
       1},
      {"price prompt cancelled", true, false, 0, true, false, {}, 0},
      {"price prompt cancelled after the quantity stop", true, false, 0, true, true, {}, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Sql("UPDATE MaestroArticulos SET PVP1 = ?, PararCantidad = ? WHERE Codigo = '900'",
        {caso.pvp, caso.para});
    MesaVacia();
    const int antes = Mostrado();
    // What an earlier menu left in the slots, and an earlier cancel.
    p().Parte<PlatosMenu>().ComponentesFastFood(1, 1).Codigo = "903";
    p().Parte<PlatosMenu>().ComponentesFastFood(1, 1).Cantidad = 1;
    p().Nucleo().Cancelado = true;
    // The stand-ins come in as the cases need them, and stay.
    if (caso.dialogo) DialogoElige({{"901", 1, 0, "Patatas grandes"}}, caso.cancela);
    if (caso.teclado) {
      Dialogo(kDialogoTecladoNumerico, [this] { p().Nucleo().Cancelado = true; });
    }
    TecleaIntro("900");
    EXPECT_EQ(Filas(), caso.filas);
    EXPECT_EQ(Mostrado() - antes, caso.mostrado);
  }
}

// The dialog is told the number of menus, the menu and its code, whatever
// the quantity and price prompts of the menu line asked before it.
TEST_F(ComidaRapidaTest, TheDialogIsToldTheMenuWhateverItsPromptsAsked) {
  struct Caso {
    const char* nombre;
    double pvp;
  };
  const Caso casos[] = {{"quantity asked", 8.5}, {"quantity and price asked", 0}};
  Dialogo(kDialogoTecladoNumerico, [this] {
    EstadoNucleo& n = p().Nucleo();
    n.ValorIntroducido = n.TextoMensaje == kTextoCambioCantidad ? "2" : "7";
    n.Cancelado = false;
  });
  DialogoElige({});
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Sql("UPDATE MaestroArticulos SET PVP1 = ?, PararCantidad = 1 WHERE Codigo = '900'", {caso.pvp});
    MesaVacia();
    recibido_.clear();
    TecleaIntro("900");
    ASSERT_EQ(recibido_.size(), 1u);
    EXPECT_EQ(recibido_[0].TextoMensaje, "2");
    EXPECT_EQ(recibido_[0].ParametroDialogo, "Menu Burger");
    EXPECT_EQ(recibido_[0].ValorIntroducido, "900");
    EXPECT_EQ(Filas(), (std::vector<std::string>{"Menu Burger|2|" +
                                                 std::string(caso.pvp == 0 ? "7" : "8.5") +
                                                 "|F|10|5|COCINA|05|4"}));
  }
}

// A component the article master does not have, or a component line the
// store refuses, refuses the whole menu: no line of it stays, in the store,
// in memory or in the grid, and the message list says why.
TEST_F(ComidaRapidaTest, AComponentThatCannotBeWrittenLeavesNoHalfMenu) {
  // A store that takes one line per code and table: the second line of a
  // code is refused.
  Sql("CREATE UNIQUE INDEX un_codigo_por_mesa ON mesas (NMESA, CODIGO)");
  struct Caso {
    const char* nombre;
    std::vector<Eleccion> eleccion;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"not in the master",
       {{"901", 1, 0, "Patatas"}, {"999", 1, 0, "Pepinillos"}},
       "Menu rapido no generado: el articulo 999 no existe"},
      {"refused by the store",
       {{"901", 1, 0, "Patatas"}, {"902", 2, 0, "Cebolla"}, {"901", -1, 0, "Patatas"}},
       "Menu rapido no generado: no se ha podido grabar el componente 901"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    DialogoElige(caso.eleccion);
    TecleaIntro("900");
    EXPECT_EQ(Filas(), std::vector<std::string>{});
    EXPECT_EQ(Sesion().LineasMesa.size(), 1u);
    EXPECT_EQ(Sesion().SiguienteLinea(), 1);
    EXPECT_EQ(Ventana().Prueba.TextMatrix(1, 1), "");
    EXPECT_EQ(Mensajes().back(), caso.mensaje);
    EXPECT_EQ(Sesion().PuntosActual(), 0);
  }
}

// Several operators: each gets the whole menu with the dialog shown for
// each, the menu line's points shared and the components' not; a refused
// component stops the entry for that operator and the later ones, the
// earlier operators' lines kept.
TEST_F(ComidaRapidaTest, EveryOperatorGetsTheWholeMenuWithSharedPoints) {
  DialogoElige({{"901", 1, 0, "Patatas"}});
  BotonArticulo tecla = Tecla();
  ContextoMulti ctx;
  ctx.Operadores = 3;
  ctx.CantidadGuardada = "2";
  ctx.Q = 2;
  const char* operadores[] = {"7", "8", "9"};
  for (int16_t i = 0; i < 3; ++i) {
    ctx.Operador = i;
    ctx.CantidadRepartida = false;
    Sesion().CargaOperadorMesa(operadores[i]);
    Ventana().txtCantidad.SetText(ctx.CantidadGuardada);
    Ventana().TxtCodigo.SetText(tecla.Codigo);
    Sesion().ArticuloTomado(tecla.TipoArticulo, tecla.IvaArticulo);
    EXPECT_TRUE(MenuComidaRapidaMulti(p(), tecla, ctx));
  }
  std::vector<std::string> esperadas;
  for (const char* o : operadores) {
    esperadas.push_back(std::string("Menu Burger|2|8.5|F|10|1|COCINA|05|") + o);
    esperadas.push_back(std::string("Con Patatas|1|0|W|10|2|0|06|") + o);
  }
  EXPECT_EQ(Filas(), esperadas);
  EXPECT_EQ(Mostrado(), 3);

  DialogoElige({{"999", 1, 0, "Pepinillos"}});
  ctx.Operador = 0;
  Ventana().txtCantidad.SetText("2");
  Ventana().TxtCodigo.SetText(tecla.Codigo);
  EXPECT_FALSE(MenuComidaRapidaMulti(p(), tecla, ctx));
  EXPECT_EQ(Filas(), esperadas);
  EXPECT_EQ(Mensajes().back(), "Menu rapido no generado: el articulo 999 no existe");
}

}  // namespace
