/*
 * Enters a set menu by the typed road, the touched road and the several-operators road, and
 * compares the lines stored for table 12 with the expected ones. A scripted dialog takes the
 * waiter's place: it notes what it was handed and leaves dishes in the slots that the road under
 * test reads when the dialog closes. The menu line comes first and the dishes follow it, and a
 * menu that cannot be completed must leave nothing behind. The catalogue and the course state are
 * set up before each entry, and that course state must come out of the entry unchanged.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "data/conexion.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/entre_ciclos.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "entry/tecleado_prueba.h"
#include "entry/varios_operadores.h"
#include "keyboard/platos_menu.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "station/grupos_plato.h"

namespace {

// One stored line of table 12, in the columns a menu's lines differ in.
std::vector<std::string> LineasDe(platform::Recordset rs) {
  // Each stored line becomes one text, with its fields in this order: code, description, quantity,
  // unit price, amount, course, type, VAT, points, preparation place, family, operator, modifier.
  // So "M1|Menú del día|3|12|36|0|M|10|5|0|09||0" is three menus at 12, with no course and no
  // operator.
  std::vector<std::string> lineas;
  for (; !rs.Eof(); rs.MoveNext()) {
    // A null column reads as an empty text, which is how the missing operator of the typed lines
    // appears in the expected strings.
    auto texto = [&](const char* c) { return rs[c].IsNull() ? std::string() : rs[c].AsText(); };
    // CStr writes numbers with the regional decimal sign, so the expected texts have "3,5" and not
    // "3.5".
    auto numero = [&](const char* c) { return platform::CStr(rs[c].AsDouble()); };
    lineas.push_back(texto("CODIGO") + "|" + texto("DESCRIPCION") + "|" + numero("Cantidad") + "|" +
                     numero("Punitario") + "|" + numero("Precio") + "|" + texto("GRupo") + "|" +
                     texto("TipoArticulo") + "|" + numero("Ivaarticulo") + "|" + texto("puntos") +
                     "|" + texto("Lugarpreparacion") + "|" + texto("codigofamilia") + "|" +
                     texto("Operador") + "|" + texto("Calificador1"));
  }
  return lineas;
}

// A slot as a plain choice leaves it: code, quantity and course, nothing else. Name, family and
// preparation place must then come from the catalogue, which makes the slot a test of that reading
// too.
LineaPedido Plato(const std::string& codigo, double cantidad, const std::string& grupo) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Cantidad = cantidad;
  l.Grupo = grupo;
  return l;
}

constexpr char kSelectLineas[] = "SELECT * FROM mesas WHERE NMESA = '12' ORDER BY Nlinea";

// What the menu-courses dialog was handed when it opened.
struct Entregado {
  // The values are those seen while the dialog was open. The pending mark starts as true so that
  // finding it false proves the dialog ran and read it.
  int veces = 0;
  std::string numero, descripcion, codigo, tarifa;
  bool pendientes = true;
};

// The course state a waiter switches on at the table before a menu: the
// second courses.
void EligeSegundos(Programa& p) {
  // Selecting the course comes after switching the courses on. The code, name and colour are the
  // three values EsperaEstadoGruposIntacto looks for at the end of a test.
  SesionVenta& s = p.Parte<SesionVenta>();
  s.ActivaGrupoPlatos(true);
  s.EligeGrupo({"2", "SEGUNDOS", "65280"});
}

// The course types, the dishes and the menu "M1" of the catalogue, and the
// course state a waiter had switched on before the menu.
void PreparaCarta(Programa& p, const std::function<void(const ArticuloPrueba&)>& inserta) {
  // The insertion is passed in because the two fixtures write articles in different ways, while
  // the catalogue must be the same for both.
  SqlEntreCiclos(
      p,
      "INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'PRIMEROS', '255'), "
      "('2', 'SEGUNDOS', '65280')");
  // Called once the two rows are stored, so that both courses are known. Course "7", used later,
  // is deliberately not among them.
  cargagrupoplatos(p);
  ArticuloPrueba menu;
  menu.Codigo = "M1";
  menu.Descripcion = "Menú del día";
  menu.DescripcionTactil = "Menú T";
  menu.TipoArticulo = "M";
  menu.CodigoFamilia = "09";
  menu.LugarPreparacion = "";
  menu.Pvp1 = 12;
  // The menu has 5 points, VAT 10 and price 12, and the dishes 9, 21 and 7. The values differ on
  // purpose: dish lines are expected with the menu's VAT and points and without their own price.
  menu.Puntos = 5;
  menu.IvaArticulo = 10;
  inserta(menu);
  const std::vector<std::vector<std::string>> platos = {{"D1", "Ensalada", "01", "COCINA"},
                                                        {"D2", "Sopa", "01", "COCINA"},
                                                        {"D3", "Merluza", "02", "PLANCHA"}};
  for (const auto& d : platos) {
    ArticuloPrueba a;
    a.Codigo = d[0];
    a.Descripcion = d[1];
    a.CodigoFamilia = d[2];
    a.LugarPreparacion = d[3];
    a.Pvp1 = 7;
    a.Puntos = 9;
    a.IvaArticulo = 21;
    inserta(a);
  }
  // These rows decide whether a menu has dishes to choose at all; the tests that delete them get
  // the menu line alone. They do not limit the choice, as D2 is not in them and is still entered.
  SqlEntreCiclos(
      p,
      "INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('M1', 'D1', '1'), "
      "('M1', 'D3', '2')");
  EligeSegundos(p);
  // The text goes straight before the dish's name, so the space at its end is what separates the
  // two in "Menú Ensalada".
  p.Parte<AjustesDocumentos>().TextoMenu = "Menú ";
  p.Parte<VentanaPrincipal>().Frm().LblTarifa.SetCaption("Normal");
}

// Each dish is stored under its own course, so the entry has to move away from the one in force.
// What the waiter had chosen, the second courses, must be back afterwards, also when the menu is
// refused or cancelled.
void EsperaEstadoGruposIntacto(Programa& p) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  EXPECT_TRUE(s.GrupoPlatosActivo());
  EXPECT_EQ(s.GrupoActual(), "2");
  EXPECT_EQ(s.DescripcionGrupoActual(), "SEGUNDOS");
  EXPECT_EQ(s.ColorGrupoActual(), "65280");
}

// ---------------------------------------------------------------- typed

class MenuTecleadoTest : public TecleadoPrueba {
 protected:
  MenuTecleadoTest() {
    PreparaCarta(p(), [this](const ArticuloPrueba& a) { Inserta(a); });
    LiberaConexion(p());
  }
  // The dialog stand-in leaves these dishes in MenuComponentes.
  void DialogoConPlatos(std::vector<std::vector<LineaPedido>> filas) {
    // The dishes are captured by value because the script runs later, inside the entry. What the
    // dialog was handed is noted first, and then the slots are filled.
    Dialogo(kDialogoMenu, [this, filas] {
      EstadoNucleo& n = p().Nucleo();
      entregado_.veces++;
      entregado_.numero = n.TextoMensaje;
      entregado_.descripcion = n.ParametroDialogo;
      entregado_.codigo = n.ValorIntroducido;
      entregado_.tarifa = p().Parte<DialogoMenu>().TarifaActual;
      entregado_.pendientes = p().Parte<DialogoMenu>().PlatosPendientes;
      HuecosMenu& h = p().Parte<PlatosMenu>().MenuComponentes;
      for (size_t r = 0; r < filas.size(); ++r) {
        for (size_t i = 0; i < filas[r].size(); ++i) {
          // The slots count from 1 and the lists from 0: the third dish of the first list goes to
          // slot (1, 3). Slots that the lists do not mention are left as they were.
          h(static_cast<int32_t>(r + 1), static_cast<int32_t>(i + 1)) = filas[r][i];
        }
      }
    });
  }
  std::vector<std::string> Lineas() { return LineasDe(Sql(kSelectLineas)); }

  Entregado entregado_;
};

TEST_F(MenuTecleadoTest, TheMenuLineThenTheDishesTheDialogLeftEachUnderItsCourse) {
  // Group 1: one dish, then a slot not taken, then another; group 2 starts
  // empty, so its later slot is no dish; group 3 holds a dish of a course
  // that is no course type.
  DialogoConPlatos({{Plato("D1", 1, "1"), Plato("D2", 0, "1"), Plato("D2", 2, "1")},
                    {Plato("", 0, ""), Plato("D3", 1, "2")},
                    {Plato("D3", 1, "7")}});
  // The 3 multiplies only the menu line, 3 x 12 = 36. The dishes keep the quantities the dialog
  // gave them, so D1 stays at 1 and D2 at 2. D3 of the unknown course 7 is stored with course 0.
  Ventana().txtCantidad.SetText("3");
  TecleaIntro("M1");

  EXPECT_EQ(Lineas(), (std::vector<std::string>{
                          "M1|Menú del día|3|12|36|0|M|10|5|0|09||0",
                          "D1|Menú Ensalada|1|0|0|1|P|10|5|COCINA|01||0",
                          "D2|Menú Sopa|2|0|0|1|P|10|5|COCINA|01||0",
                          "D3|Menú Merluza|1|0|0|0|P|10|5|PLANCHA|02||0",
                      }));
  EXPECT_EQ(entregado_.veces, 1);
  EXPECT_EQ(entregado_.numero, "3");
  EXPECT_EQ(entregado_.descripcion, "Menú del día");
  EXPECT_EQ(entregado_.codigo, "M1");
  EXPECT_EQ(entregado_.tarifa, "1");
  EXPECT_FALSE(entregado_.pendientes);
  // Four lines and element 0, which is no line; an empty table therefore has size 1.
  EXPECT_EQ(Sesion().LineasMesa.size(), 5u);
  EXPECT_EQ(Sesion().TipoArticuloActual(), "P");
  EsperaEstadoGruposIntacto(p());
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
}

TEST_F(MenuTecleadoTest, TheNumberOfMenusIsTheQuantityTyped) {
  struct Caso {
    std::string caja;
    std::string numero;
  };
  for (const Caso& c : std::vector<Caso>{{"", "1"}, {"0", "1"}, {"2", "2"}}) {
    SCOPED_TRACE("box '" + c.caja + "'");
    MesaVacia();
    DialogoConPlatos({{Plato("D1", 1, "1")}});
    Ventana().txtCantidad.SetText(c.caja);
    TecleaIntro("M1");
    const std::vector<std::string> lineas = Lineas();
    ASSERT_EQ(lineas.size(), 2u);
    // Searching backwards from position 0 can only match at the start of the text, so this checks
    // how the line begins and leaves the amount out of the comparison.
    EXPECT_EQ(lineas[0].rfind("M1|Menú del día|" + c.numero + "|", 0), 0u) << lineas[0];
    EXPECT_EQ(entregado_.numero, c.numero);
  }
}

TEST_F(MenuTecleadoTest, DishesChosenWhileTheStationReleasedTheConnectionAreStillEntered) {
  Dialogo(kDialogoMenu, [this] {
    // The station's cycle ran while the waiter chose, and released the
    // connection it shares with the sales screen.
    LiberaConexion(p());
    p().Parte<PlatosMenu>().MenuComponentes(1, 1) = Plato("D1", 1, "1");
  });
  TecleaIntro("M1");
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"M1|Menú del día|1|12|12|0|M|10|5|0|09||0",
                                                "D1|Menú Ensalada|1|0|0|1|P|10|5|COCINA|01||0"}));
  // Nothing logged by the code's road means the lost connection was recovered without an error on
  // the way.
  EXPECT_TRUE(LogQueEmpieza("VerificaCodigo").empty());
}

TEST_F(MenuTecleadoTest, AnAbsentDialogBringsBackNoDishOfAnEarlierMenu) {
  // An earlier menu's dishes still stand in the slots.
  p().Parte<PlatosMenu>().MenuComponentes(1, 1) = Plato("D1", 1, "1");
  TecleaIntro("M1");
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"M1|Menú del día|1|12|12|0|M|10|5|0|09||0"}));
  EXPECT_FALSE(LogQueEmpieza("VerificaCodigo").empty());
  EsperaEstadoGruposIntacto(p());
}

TEST_F(MenuTecleadoTest, ADishNotInTheCatalogueRefusesTheWholeMenu) {
  // The first dish exists and the second does not. Neither the menu line nor D1 may stay, and the
  // message names the code that was not found.
  DialogoConPlatos({{Plato("D1", 1, "1"), Plato("ZZ9", 1, "1")}});
  TecleaIntro("M1");
  EXPECT_TRUE(Lineas().empty());
  EXPECT_EQ(Sesion().LineasMesa.size(), 1u);
  EXPECT_EQ(UltimoMensaje(), "Menú no generado Menú del día: no existe el plato ZZ9");
  EsperaEstadoGruposIntacto(p());
}

TEST_F(MenuTecleadoTest, ADishTheStoreRefusesTakesTheMenuOutOfTheTable) {
  // The store refuses the second dish's row, as a full disk would.
  sqlite3* bd = nullptr;
  ASSERT_EQ(sqlite3_open((prueba_.carpeta() + "/servidor/ZUPBASE.sqlite").c_str(), &bd), SQLITE_OK);
  // The trigger is stored in the database file, so it also acts on the program's own connection
  // although this one is closed straight after. ABORT undoes only the refused INSERT; the rows of
  // the menu and of D1, written by earlier statements, would stay unless the entry itself removed
  // them.
  ASSERT_EQ(sqlite3_exec(bd,
                         "CREATE TRIGGER sin_merluza BEFORE INSERT ON mesas WHEN NEW.CODIGO = 'D3' "
                         "BEGIN SELECT RAISE(ABORT, 'sin sitio'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(bd);
  // The refused dish is in the second course so that the menu line and D1 come before it, which
  // leaves something to take out again.
  DialogoConPlatos({{Plato("D1", 1, "1")}, {Plato("D3", 1, "2")}});
  TecleaIntro("M1");
  EXPECT_TRUE(Lineas().empty());
  EXPECT_EQ(Sesion().LineasMesa.size(), 1u);
  EXPECT_EQ(UltimoMensaje(),
            "Menú no generado Menú del día: no se ha podido grabar el plato D3 y se han quitado "
            "sus lineas");
  EsperaEstadoGruposIntacto(p());
}

TEST_F(MenuTecleadoTest, AMenuLineCancelledAtItsPriceWritesNoDish) {
  // Without a price in the catalogue the menu line has to ask for one, and that prompt is what the
  // scripted keypad cancels. The dishes' dialog must then not open at all.
  Sql("UPDATE MaestroArticulos SET PVP1 = 0 WHERE Codigo = 'M1'");
  DialogoConPlatos({{Plato("D1", 1, "1")}});
  Dialogo(kDialogoTecladoNumerico, [this] { p().Nucleo().Cancelado = true; });
  TecleaIntro("M1");
  EXPECT_TRUE(Lineas().empty());
  EXPECT_EQ(entregado_.veces, 0);
  EsperaEstadoGruposIntacto(p());
}

TEST_F(MenuTecleadoTest, ADishReadsAfterTheMenuTextOrTheShopMark) {
  struct Caso {
    bool tienda;
    std::string texto_menu;
    std::string descripcion;
  };
  for (const Caso& c : std::vector<Caso>{{false, "Menú ", "Menú Ensalada"},
                                         {false, "MD-", "MD-Ensalada"},
                                         {true, "Menú ", " --- Ensalada"}}) {
    SCOPED_TRACE(c.descripcion);
    MesaVacia();
    // The shop mark wins over the menu text: the third case keeps "Menú " as its text and still
    // expects " --- Ensalada".
    p().Parte<AjustesSistema>().EsTienda = c.tienda;
    p().Parte<AjustesDocumentos>().TextoMenu = c.texto_menu;
    DialogoConPlatos({{Plato("D1", 1, "1")}});
    // In shop mode the code box's Enter is the PLU prompt: the code is
    // handed to the road as the readers hand it.
    Ventana().TxtCodigo.SetText("M1");
    p().Parte<ServiciosLectores>().VerificaCodigo();
    const platform::Recordset rs = Sql("SELECT DESCRIPCION FROM mesas WHERE CODIGO = 'D1'");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["DESCRIPCION"].AsText(), c.descripcion);
  }
}

// ---------------------------------------------------------------- touch

class MenuTactilTest : public ::testing::Test {
 protected:
  MenuTactilTest() {
    PreparaCarta(p(), [this](const ArticuloPrueba& a) { Inserta(a); });
    // The touched road starts from the button, so it is given the same points, VAT and family as
    // the catalogue row. The expected menu lines are then the same as on the typed road, except
    // for the operator, 4 here.
    menu_ = EntradaTactilPrueba::Articulo("M1", "Menú del día", 12, "M");
    menu_.Puntos = 5;
    menu_.IvaArticulo = 10;
    menu_.CodigoFamilia = "09";
    LiberaConexion(p());
  }
  Programa& p() { return e_.p(); }
  void Inserta(const ArticuloPrueba& a) {
    SqlEntreCiclos(
        p(),
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo, CodigoFamilia, "
        "LugarPreparacion, PVP1, Vendible, Puntos, IVAarticulo) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)",
        {a.Codigo, a.Descripcion, a.TipoArticulo, a.CodigoFamilia, a.LugarPreparacion, a.Pvp1,
         a.Puntos, a.IvaArticulo});
  }
  void DialogoConPlatos(std::vector<std::vector<LineaPedido>> filas, bool multi = false) {
    e_.Dialogo(kDialogoMenu, [this, filas, multi] {
      EstadoNucleo& n = p().Nucleo();
      entregado_.veces++;
      entregado_.numero = n.TextoMensaje;
      entregado_.tarifa = p().Parte<DialogoMenu>().TarifaActual;
      PlatosMenu& pm = p().Parte<PlatosMenu>();
      // The two touched roads read different slots: a single operator's dishes are taken from
      // PlatosPendientesMenu and those of several operators from MenuComponentes. A test that
      // fills the wrong ones would get a menu without dishes.
      HuecosMenu& h = multi ? pm.MenuComponentes : pm.PlatosPendientesMenu;
      for (size_t r = 0; r < filas.size(); ++r) {
        for (size_t i = 0; i < filas[r].size(); ++i) {
          h(static_cast<int32_t>(r + 1), static_cast<int32_t>(i + 1)) = filas[r][i];
        }
      }
    });
  }
  std::vector<std::string> Lineas() { return LineasDe(e_.Sql(kSelectLineas)); }

  EntradaTactilPrueba e_;
  BotonArticulo menu_;
  Entregado entregado_;
};

TEST_F(MenuTactilTest, TouchedDishesTakeTheirSlotsModifiersOwnPricesAndIncrementPrice) {
  // A dish without type W takes its name from the catalogue, keeps the modifier 7 of its slot and
  // is stored as type P. Its increment of 1.5 is charged only when MenuLineaPvp10 is "S".
  LineaPedido con_calificador = Plato("D1", 1, "1");
  con_calificador.Calificador1 = 7;
  con_calificador.PrecioIncrementoMenu = 1.5;
  // Type W keeps the slot's own name and price. With "N" two soups at 3.5 make 7; with "S" the
  // increment of 4 takes the place of that price, not added to it, and they make 8.
  LineaPedido propio = Plato("D2", 2, "1");
  propio.TipoArticulo = "W";
  propio.Descripcion = "Sopa del chef";
  propio.Precio = 3.5;
  propio.PrecioIncrementoMenu = 4;
  // A dish taken away has quantity -1. Its price of 9 is not given back: the line is stored at 0
  // under both settings.
  LineaPedido quitado = Plato("D3", -1, "2");
  quitado.TipoArticulo = "W";
  quitado.Descripcion = "Sin merluza";
  quitado.Precio = 9;
  struct Caso {
    std::string pvp10;
    std::vector<std::string> platos;
  };
  const std::vector<Caso> casos = {
      {"N",
       {"D1|Menú Ensalada|1|0|0|1|P|10|5|COCINA|01|4|7",
        "D2|Sopa del chef|2|3,5|7|1|W|10|5|COCINA|01|4|0",
        "D3|Sin merluza|-1|0|0|2|W|10|5|PLANCHA|02|4|0"}},
      {"S",
       {"D1|Menú Ensalada|1|1,5|1,5|1|P|10|5|COCINA|01|4|7",
        "D2|Sopa del chef|2|4|8|1|W|10|5|COCINA|01|4|0",
        "D3|Sin merluza|-1|0|0|2|W|10|5|PLANCHA|02|4|0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("MenuLineaPvp10 " + c.pvp10);
    e_.MesaVacia();
    // Opening the table ends the courses: the waiter switches them on again.
    EligeSegundos(p());
    p().Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10 = c.pvp10;
    DialogoConPlatos({{con_calificador, Plato("D2", 0, "1"), propio}, {quitado}});
    e_.Entra(menu_);
    std::vector<std::string> esperadas = {"M1|Menú del día|1|12|12|0|M|10|5|0|09|4|0"};
    esperadas.insert(esperadas.end(), c.platos.begin(), c.platos.end());
    EXPECT_EQ(Lineas(), esperadas);
    EsperaEstadoGruposIntacto(p());
  }
}

TEST_F(MenuTactilTest, AMenuWithoutCourseLinesWritesOnlyItsLine) {
  // With no rows for the menu there is nothing to choose, so the dialog stays closed and the dish
  // scripted for it must not appear.
  e_.Sql("DELETE FROM LineasMenus");
  DialogoConPlatos({{Plato("D1", 1, "1")}});
  e_.Entra(menu_);
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"M1|Menú del día|1|12|12|0|M|10|5|0|09|4|0"}));
  EXPECT_EQ(entregado_.veces, 0);
  // The course entry the waiter had on stays on for the next lines.
  EsperaEstadoGruposIntacto(p());
}

TEST_F(MenuTactilTest, TheQuantityBoxGivesTheMenuLineAndTheNumberOfMenus) {
  struct Caso {
    std::string caja;
    std::string cantidad;
  };
  for (const Caso& c :
       std::vector<Caso>{{"", "1"}, {"0", "1"}, {"-2", "1"}, {"dos", "1"}, {"3", "3"}}) {
    SCOPED_TRACE("box '" + c.caja + "'");
    e_.MesaVacia();
    DialogoConPlatos({{Plato("D1", 1, "1")}});
    e_.frm().txtCantidad.SetText(c.caja);
    e_.Entra(menu_);
    const std::vector<std::string> lineas = Lineas();
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0].rfind("M1|Menú del día|" + c.cantidad + "|", 0), 0u) << lineas[0];
    EXPECT_EQ(entregado_.numero, c.cantidad);
  }
}

TEST_F(MenuTactilTest, AStaleCancelNeverAbandonsTheMenuLine) {
  menu_.PararCantidad = true;
  e_.frm().txtCantidad.SetText("2");
  // This cancel belongs to some earlier dialog. Nothing in this entry is scripted to cancel, so
  // the menu line and its dish must both be written.
  p().Nucleo().Cancelado = true;
  DialogoConPlatos({{Plato("D1", 1, "1")}});
  e_.Entra(menu_);
  EXPECT_EQ(Lineas().size(), 2u);
  EXPECT_EQ(entregado_.veces, 1);
}

TEST_F(MenuTactilTest, TheDialogIsHandedThePlacesTariffOfTheDayType) {
  // Four different tariffs, one for each type of day, so the value the dialog receives shows which
  // of them was picked.
  CargaLugarCon(e_.sesion(), [&](LugarMesa& l) {
    l.TarifaMesa = "1";
    l.TarifaFinsemanaMesa = "2";
    l.TarifaNocturnaMesa = "3";
    l.TarifaFestivoMesa = "4";
  });
  struct Caso {
    std::string dia;
    std::string tarifa;
  };
  for (const Caso& c : std::vector<Caso>{{"Normal", "1"},
                                         {"Fin Semana", "2"},
                                         {"Nocturna", "3"},
                                         {"Festivo", "4"},
                                         {"Verano", ""}}) {
    SCOPED_TRACE(c.dia);
    // A value that no case expects. "Verano" is none of the four types of day and must hand over
    // an empty tariff, not the one left from the menu before.
    p().Parte<DialogoMenu>().TarifaActual = "9";
    DialogoConPlatos({});
    e_.frm().LblTarifa.SetCaption(c.dia);
    e_.Entra(menu_);
    EXPECT_EQ(entregado_.tarifa, c.tarifa);
  }
}

// ------------------------------------------------------ several operators

class MenuMultiTest : public MenuTactilTest {
 protected:
  // Enters the menu for each operator as the several-operators loop does.
  std::vector<bool> EntraPara(const std::vector<std::string>& operadores,
                              const std::string& cantidad) {
    // The context lives through all the passes, as in the real loop. A blank quantity counts as
    // one menu to share.
    ContextoMulti ctx;
    ctx.Operadores = static_cast<int16_t>(operadores.size());
    ctx.CantidadGuardada = cantidad;
    ctx.Q = cantidad.empty() ? 1 : platform::CDbl(cantidad);
    std::vector<bool> sigue;
    for (size_t i = 0; i < operadores.size(); ++i) {
      ctx.Operador = static_cast<int16_t>(i);
      // Each operator starts afresh: his quantity not yet shared, the box with the full quantity
      // again, and no modifiers or points from the operator before. Left out, these would pass
      // into his menu line.
      ctx.CantidadRepartida = false;
      SesionVenta& s = e_.sesion();
      e_.frm().txtCantidad.SetText(cantidad);
      e_.frm().TxtCodigo.SetText(menu_.Codigo);
      s.CargaOperadorMesa(operadores[i]);
      s.EligeCalificadores({});
      s.PuntosDeLinea(0);
      e_.frm().TxtDescripcion.SetCaption(menu_.Descripcion);
      s.ArticuloTomado(menu_.TipoArticulo, menu_.IvaArticulo);
      // The answers are all collected and a false does not end this loop, so a test can see what
      // was returned for each operator.
      sigue.push_back(MenuPlatosMulti(p(), menu_, ctx));
    }
    return sigue;
  }
};

TEST_F(MenuMultiTest, EachOperatorGetsAShareOfTheMenuAndTheDishesOfItsOwnDialog) {
  // Here a slot of type W has no effect on the line: own name, price, modifier and the "S" setting
  // are passed over, and the dish is stored as a plain "Menú Sopa" at 0.
  LineaPedido propio = Plato("D2", 2, "1");
  propio.TipoArticulo = "W";
  propio.Descripcion = "Sopa del chef";
  propio.Precio = 3.5;
  propio.Calificador1 = 7;
  p().Parte<AjustesGlobalesAnadidos>().MenuLineaPvp10 = "S";
  DialogoConPlatos({{propio}}, true);
  EXPECT_EQ(EntraPara({"1", "2", "3"}, "1"), (std::vector<bool>{true, true, true}));
  const std::vector<std::string> lineas = Lineas();
  ASSERT_EQ(lineas.size(), 6u);
  // The menu lines add up to the one menu touched and its price: the
  // thousandth left over to the first, each share's price giving its cents.
  const std::string menus[] = {"0,334|12|4,01", "0,333|12|4", "0,333|11,99|3,99"};
  // The amounts 4.01, 4 and 3.99 make the 12 of one menu; the last price drops to 11.99 because
  // 0.333 x 11.99 rounds to 3.99. The 5 points give 1 to each operator, with the rest dropped. The
  // dishes are not shared: everyone gets the 2 soups.
  for (size_t i = 0; i < 3; ++i) {
    const std::string op = std::to_string(i + 1);
    const std::string& linea = menus[i];
    EXPECT_EQ(lineas[2 * i], "M1|Menú del día|" + linea + "|0|M|10|1|0|09|" + op + "|0");
    EXPECT_EQ(lineas[2 * i + 1], "D2|Menú Sopa|2|0|0|1|P|10|1|COCINA|01|" + op + "|0");
  }
  EXPECT_EQ(entregado_.veces, 3);
  // Each operator's dialog is told his menu line's quantity: the last one's.
  EXPECT_EQ(platform::CDbl(entregado_.numero), 0.333);
  EsperaEstadoGruposIntacto(p());
}

TEST_F(MenuMultiTest, ARefusedMenuStopsTheLaterOperators) {
  DialogoConPlatos({{Plato("ZZ9", 1, "1")}}, true);
  // One operator is enough to see the refusal: the false returned for him is what keeps the loop
  // from going on to the next.
  EXPECT_EQ(EntraPara({"1"}, "2"), (std::vector<bool>{false}));
  EXPECT_TRUE(Lineas().empty());
}

TEST_F(MenuMultiTest, WithoutCourseLinesEachOperatorGetsOnlyTheMenuLine) {
  e_.Sql("DELETE FROM LineasMenus");
  DialogoConPlatos({{Plato("D1", 1, "1")}}, true);
  // Two menus between two operators give one whole menu each at 12, with no cents to adjust. Of
  // the 5 points each gets 2, and the odd one is dropped.
  EXPECT_EQ(EntraPara({"1", "2"}, "2"), (std::vector<bool>{true, true}));
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"M1|Menú del día|1|12|12|0|M|10|2|0|09|1|0",
                                                "M1|Menú del día|1|12|12|0|M|10|2|0|09|2|0"}));
  EXPECT_EQ(entregado_.veces, 0);
}

}  // namespace
