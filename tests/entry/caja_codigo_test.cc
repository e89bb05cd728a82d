// The code box's keys and the code handed in by another window: Enter, the
// multiply key, shop mode's articles in memory and the new-article form.

#include "entry/caja_codigo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "entry/pasos_linea.h"
#include "entry/tecleado_prueba.h"
#include "entry/verifica_codigo.h"
#include "keyboard/teclas_familias.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/boton_articulo.h"

namespace {

// The code box over the articles in memory, which shop mode reads: an
// article put there is named "Articulo <code>", unlike its row in the
// database, so a line tells which road made it.
class CajaCodigoTest : public TecleadoPrueba {
 protected:
  CajaCodigoTest() { p().Parte<ArticulosMemoria>().ArticulosEnMemoria.assign(1, DatosArticulo{}); }

  void Tienda() { p().Parte<AjustesSistema>().EsTienda = true; }
  void EnMemoria(const std::string& codigo) {
    DatosArticulo a;
    a.Codigo = codigo;
    a.Descripcion = "Articulo " + codigo;
    a.DescripcionTactil = a.Descripcion;
    a.CodigoFamilia = "01";
    a.TipoArticulo = "N";
    a.Pvp1 = 4;
    p().Parte<ArticulosMemoria>().ArticulosEnMemoria.push_back(a);
  }
  // The descriptions of the table's stored lines.
  std::vector<std::string> Descripciones() {
    std::vector<std::string> d;
    for (platform::Recordset rs = LineasGuardadas(); !rs.Eof(); rs.MoveNext()) {
      d.push_back(rs["Descripcion"].AsText());
    }
    return d;
  }
};

TEST_F(CajaCodigoTest, TheMultiplyKeyMakesTheTypedNumberTheQuantity) {
  struct Caso {
    const char* tecleado;
    char tecla;
    const char* cantidad;
  };
  const Caso casos[] = {
      {"3", 'x', "3"}, {"3", 'X', "3"}, {"2,5", 'x', "2,5"}, {"ab", 'X', "1"}, {"", 'x', "1"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.tecleado) + caso.tecla);
    Ventana().txtCantidad.SetText("");
    Teclea(caso.tecleado);
    Teclea(std::string(1, caso.tecla));
    EXPECT_EQ(Ventana().txtCantidad.Text(), caso.cantidad);
    // The key itself never reaches the box.
    EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  }
}

TEST_F(CajaCodigoTest, AQuantityThenACodeMakeOneLineOfThatQuantity) {
  Inserta(Articulo("101"));
  Teclea("3x");
  TecleaIntro("101");
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Cantidad"].AsDouble(), 3);
}

TEST_F(CajaCodigoTest, EnterOnBlanksDoesNothing) {
  Tienda();
  const std::vector<std::string> log = prueba_.Log();
  Teclea("   ");
  Intro();
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  EXPECT_EQ(NumeroLineas(), 0);
  EXPECT_EQ(Ventana().List1.ListCount(), 0);
  EXPECT_EQ(prueba_.Log(), log);
}

TEST_F(CajaCodigoTest, OutsideShopModeEveryCodeGoesToTheDatabase) {
  Inserta(Articulo("101"));
  EnMemoria("101");
  TecleaIntro(" 101 ");
  EXPECT_EQ(Descripciones(), std::vector<std::string>{"Caña"});
}

TEST_F(CajaCodigoTest, InShopModeAFoundArticleGoesToTheTouchEntry) {
  Tienda();
  Inserta(Articulo("101"));
  EnMemoria("101");
  TecleaIntro(" 101 ");
  // The touch entry, not the database road, makes its line, from the
  // article in memory.
  EXPECT_EQ(Descripciones(), std::vector<std::string>{"Articulo 101"});
}

TEST_F(CajaCodigoTest, InShopModeACodeNotFoundWithoutAFamilySaysSo) {
  Tienda();
  p().Parte<AjustesTarifasArticulos>().ArticuloNuevoAuto = true;
  TecleaIntro("555");
  EXPECT_EQ(UltimoMensaje(),
            "El articulo no existe 555\rsi quiere crear el articulo, necesita seleccionar una "
            "familia");
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
  EXPECT_EQ(NumeroLineas(), 0);
  EXPECT_EQ(p().Pantalla().ModalShows(), std::vector<std::string>{});
}

TEST_F(CajaCodigoTest, InShopModeACodeNotFoundAsksForTheNewArticleKey) {
  Tienda();
  Sesion().MuestraFamilia("01");
  TecleaIntro("555");
  EXPECT_EQ(UltimoMensaje(), "El articulo no existe 555\rPulse boton nuevo articulo, para crearlo");
  EXPECT_EQ(p().Nucleo().TipoMensaje, 3);
  EXPECT_EQ(NumeroLineas(), 0);
}

TEST_F(CajaCodigoTest, AMissingNewArticleFormEndsTheEntryOnce) {
  Tienda();
  Sesion().MuestraFamilia("01");
  p().Parte<AjustesTarifasArticulos>().ArticuloNuevoAuto = true;
  TecleaIntro("555");
  // The form is not part of this program: one attempt, logged, and the
  // code dropped; it is never entered again in a loop.
  EXPECT_EQ(LogQueEmpieza("Keypress").size(), 1u);
  EXPECT_EQ(Sesion().UltimoCodigoTecleado(), "555");
  EXPECT_FALSE(Sesion().CreandoArticuloNuevo());
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
}

TEST_F(CajaCodigoTest, AnArticleCreatedInTheFormIsEnteredAgain) {
  Tienda();
  Sesion().MuestraFamilia("01");
  p().Parte<AjustesTarifasArticulos>().ArticuloNuevoAuto = true;
  // The waiter had pressed the fifth family key.
  Sesion().PulsaFamilia(4);
  Ventana().TmrPulsacionLarga.SetTag("");
  bool creando = false;
  Dialogo(kDialogoNuevoArticulo, [&] {
    creando = Sesion().CreandoArticuloNuevo();
    EnMemoria(Sesion().UltimoCodigoTecleado());
  });
  TecleaIntro("555");
  EXPECT_TRUE(creando);
  EXPECT_FALSE(Sesion().CreandoArticuloNuevo());
  EXPECT_EQ(Descripciones(), std::vector<std::string>{"Articulo 555"});
  // The family shown is drawn again, with the new article among its keys:
  // its key is pressed again.
  EXPECT_EQ(Sesion().FamiliaPulsada(), 4);
  EXPECT_EQ(Ventana().TmrPulsacionLarga.Tag(), kEtiquetaPulsacionFamilia);

  // From the new-article key the code is not entered again; the family
  // shown is drawn again all the same.
  Ventana().TmrPulsacionLarga.SetTag("");
  Sesion().PulsaNuevoArticulo(true);
  TecleaIntro("558");
  EXPECT_EQ(Descripciones(), std::vector<std::string>{"Articulo 555"});
  EXPECT_EQ(Sesion().FamiliaPulsada(), 4);
  EXPECT_EQ(Ventana().TmrPulsacionLarga.Tag(), kEtiquetaPulsacionFamilia);
}

TEST_F(CajaCodigoTest, AFormAcceptedWithoutTheArticleAsksOnlyOnce) {
  Tienda();
  Sesion().MuestraFamilia("01");
  p().Parte<AjustesTarifasArticulos>().ArticuloNuevoAuto = true;
  Dialogo(kDialogoNuevoArticulo, [] {});
  TecleaIntro("556");
  EXPECT_EQ(p().Pantalla().ModalShows(), std::vector<std::string>{kDialogoNuevoArticulo});
  EXPECT_EQ(UltimoMensaje(), "El articulo no existe 556\rPulse boton nuevo articulo, para crearlo");
}

TEST_F(CajaCodigoTest, ACancelledFormDropsTheCode) {
  Tienda();
  Sesion().MuestraFamilia("01");
  p().Parte<AjustesTarifasArticulos>().ArticuloNuevoAuto = true;
  Dialogo(kDialogoNuevoArticulo, [&] { p().Nucleo().Cancelado = true; });
  TecleaIntro("557");
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  EXPECT_EQ(Ventana().List1.ListCount(), 0);
}

TEST_F(CajaCodigoTest, ACodeHandedInGoesToTheTouchEntryOnlyWhenItNamesAnArticle) {
  EnMemoria("101");
  PasameElcodigoARticulo(p(), "101");
  PasameElcodigoARticulo(p(), " 999");
  // An unknown code never becomes a line without an article.
  EXPECT_EQ(Descripciones(), std::vector<std::string>{"Articulo 101"});
  const platform::ListBox& lista = Ventana().List1;
  EXPECT_EQ(lista.List(lista.ListCount() - 1), "No se encuentro el articulo.  999");
}

}  // namespace
