// The family keys pressed on the headless main window: sub-families, the
// back key, the title and the code box, the till whose sub-families count,
// the operator guard, the caption lines, the quick-products key and the
// press's failures.

#include "keyboard/teclas_familias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/errores.h"
#include "data/recupera_conexion.h"
#include "keyboard/articulos_prueba.h"
#include "keyboard/familias_prueba.h"
#include "mainwindow/temporizadores_ventana.h"
#include "platform/error.h"

namespace {

using Teclas = std::vector<std::string>;

// The message is one list entry with a carriage return inside, so it has to match as a whole, both
// halves together.
constexpr char kAvisoSinConexion[] = "base de datos sin conexion\rPor favor espere ....";

class TeclasFamiliasTest : public ::testing::Test {
 protected:
  // Three top families, T1 to T3, and two below T1, so T1 opens a level while T2 and T3 lead
  // straight to articles. The result of frm() is dropped; the call comes after the families are
  // stored.
  TeclasFamiliasTest() {
    std::vector<DatosFamilia> familias = FamiliasPrueba::Raiz(3);
    for (const DatosFamilia& h : FamiliasPrueba::Hijas("T1", 2)) familias.push_back(h);
    base_.Familias(familias);
    frm();
  }

  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  SesionVenta& sesion() { return base_.sesion(); }
  TeclasFamilias& teclas() { return *frm().Handler<TeclasFamilias>(); }
  template <class T>
  static size_t Cuenta(const std::vector<std::string>& lineas, const T& texto) {
    // Counts whole lines that are equal to the text, not lines that contain it, so a log line with
    // anything added is not counted.
    return static_cast<size_t>(std::count(lineas.begin(), lineas.end(), std::string(texto)));
  }

  FamiliasPrueba base_;
};

TEST_F(TeclasFamiliasTest, AFamilyWithSubFamiliesOpensThemAndTheBackKeyReturns) {
  // Any value but 0 would do: the press must set the idle count back.
  frm().Handler<TemporizadoresVentana>()->TicksInactivo = 7;
  frm().BtFamilia[0].Click();
  // The back key takes place 0 inside a level, so the sub-families start at 1 and the click on key
  // 2 below presses T1S2.
  EXPECT_EQ(base_.Teclas(), (Teclas{"Anterior", "fT1S1", "fT1S2"}));
  // The article keys are hidden while a level is being opened and come back when a family without
  // sub-families is pressed.
  EXPECT_FALSE(frm().Frame4.Visible());
  EXPECT_EQ(frm().FpbFamilias.Caption(), "fT1");
  EXPECT_EQ(frm().FpbFamilias.FontSize(), 14);
  EXPECT_EQ(frm().TxtCodigo.Text(), "T1");
  EXPECT_EQ(frm().TxtCodigo.SelStart(), 0);
  // The whole code "T1" is selected, starting at 0 with length 2, so the next thing typed replaces
  // it.
  EXPECT_EQ(frm().TxtCodigo.SelLength(), 2);
  EXPECT_EQ(sesion().FamiliaSeleccionada(), "T1");
  EXPECT_EQ(sesion().FamiliaPulsada(), 0);
  EXPECT_EQ(frm().TmrPulsacionLarga.Tag(), "FAMILIA");
  EXPECT_EQ(frm().Handler<TemporizadoresVentana>()->TicksInactivo, 0);
  // The stack of levels has "XX" at the bottom for the top families. Opening T1 puts its code on
  // top, and the back key takes it off again.
  EXPECT_EQ(base_.Pila(), (Teclas{"XX", "T1"}));

  frm().BtFamilia[2].Click();
  EXPECT_EQ(sesion().FamiliaPulsada(), 2);
  EXPECT_EQ(frm().TxtCodigo.Text(), "T1S2");
  EXPECT_TRUE(frm().Frame4.Visible());

  frm().BtFamilia[0].Click();
  EXPECT_EQ(base_.Teclas(), (Teclas{"fT1", "fT2", "fT3"}));
  EXPECT_EQ(frm().TxtCodigo.Text(), "");
  // The back key leaves its own mark as the selected family, not the code of the level it returns
  // to.
  EXPECT_EQ(sesion().FamiliaSeleccionada(), "PATRAS");
  EXPECT_EQ(frm().FpbFamilias.Caption(), "");
  EXPECT_EQ(base_.Pila(), (Teclas{"XX"}));
}

TEST_F(TeclasFamiliasTest, TheSameFamilyPressedTwiceEmptiesTheCodeBoxAndKeepsItsArticles) {
  frm().BtFamilia[0].Click();
  // The same key 0 is now the back key, so this is no second press of T1.
  frm().BtFamilia[0].Click();  // back to the top, the article keys still hidden
  ASSERT_FALSE(frm().Frame4.Visible());
  frm().BtFamilia[1].Click();
  EXPECT_EQ(frm().TxtCodigo.Text(), "T2");
  EXPECT_EQ(frm().TxtCodigo.SelLength(), 2);
  EXPECT_TRUE(frm().Frame4.Visible());
  // The repeated press only empties the code box. The family stays selected and its article keys
  // stay visible, so a second touch does not lose the page.
  frm().BtFamilia[1].Click();
  EXPECT_EQ(frm().TxtCodigo.Text(), "");
  EXPECT_TRUE(frm().Frame4.Visible());
  EXPECT_EQ(sesion().FamiliaSeleccionada(), "T2");
  EXPECT_EQ(base_.Teclas(), (Teclas{"fT1", "fT2", "fT3"}));
}

TEST_F(TeclasFamiliasTest, TheTitleIsTheKeysCaptionItsLineOrTheFamilysName) {
  struct Caso {
    const char* nombre;
    std::string dibujo;
    std::string dtactil;
    std::string descripcion;
    std::string titulo;
    double puntos;
  };
  const std::string foto = "C:\\cash\\imagenes\\f.jpg";
  const std::string de34 = "Vinos de la tierra, añada de otoño";  // 34 characters
  // The title is taken from the first place that has text: the key's caption, then the caption
  // line of a picture key, then the family's description. The letter drops from 14 to 12 points
  // when the title passes 34 characters.
  const Caso casos[] = {
      {"the key's caption", "SINFOTO", "CAFES", "CAFES Y TES", "CAFES", 14},
      {"the caption line", foto, "VINOS", "VINOS DE LA CASA", "VINOS", 14},
      {"the family's name", foto, "", "LICORES", "LICORES", 14},
      {"34 characters", "SINFOTO", de34, "X", de34, 14},
      {"35 characters", "SINFOTO", de34 + "s", "X", de34 + "s", 12},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DatosFamilia f = FamiliasPrueba::Familia("K");
    f.Dibujo = c.dibujo;
    f.DTactil = c.dtactil;
    f.Descripcion = c.descripcion;
    base_.Familias({f});
    // Storing other families does not change the keys by itself; they have to be laid out again
    // before the click.
    MuestraPrimeraPaginaFamilias(p(), false);
    frm().BtFamilia[0].Click();
    EXPECT_EQ(frm().FpbFamilias.Caption(), c.titulo);
    EXPECT_EQ(frm().FpbFamilias.FontSize(), c.puntos);
  }
}

TEST_F(TeclasFamiliasTest, OnlySubFamiliesOfTheTillShownOpenALevel) {
  struct Caso {
    const char* nombre;
    const char* caja;
    int16_t caja_hija;
    bool abre;
    const char* caja_despues;
  };
  // The child belongs to T2 in each case and only the tills vary. A child of till 2 does not count
  // for till 1. An empty till is filled in with "1", while "uno" matches nothing and is left as it
  // was.
  const Caso casos[] = {
      {"sub-families of the till", "1", 1, true, "1"},
      {"sub-families of another till only", "1", 2, false, "1"},
      {"an empty till is this terminal's, from then on", "", 1, true, "1"},
      {"a till that is no number has none", "uno", 1, false, "uno"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<DatosFamilia> familias = FamiliasPrueba::Raiz(2);
    DatosFamilia hija = FamiliasPrueba::Familia("H", "T2");
    hija.ncaja = c.caja_hija;
    familias.push_back(hija);
    base_.Familias(familias);
    // The keys are laid out for till 1 whatever the case, and the case's own till is set just
    // before the click. This way T2 is on key 1 even when the till is "uno".
    p().Parte<AjustesVenta>().CajaFamilias = "1";
    MuestraPrimeraPaginaFamilias(p(), false);
    // Made visible first, so that finding it hidden after the click can only mean that a level was
    // opened.
    frm().Frame4.SetVisible(true);
    std::string caja = c.caja;
    // The till goes in by reference and may be changed by the call, so a copy is passed here and
    // the setting itself is tested through the click.
    EXPECT_EQ(TieneSubfamilias(p(), "T2", caja), c.abre);
    EXPECT_EQ(caja, c.caja_despues);
    p().Parte<AjustesVenta>().CajaFamilias = c.caja;
    frm().BtFamilia[1].Click();
    EXPECT_EQ(frm().Frame4.Visible(), !c.abre);
    EXPECT_EQ(base_.Teclas(), c.abre ? (Teclas{"Anterior", "fH"}) : (Teclas{"fT1", "fT2"}));
    // The press works on the setting itself, so an empty till stays filled in for later presses.
    EXPECT_EQ(p().Parte<AjustesVenta>().CajaFamilias, c.caja_despues);
  }
}

TEST_F(TeclasFamiliasTest, WithTheOperatorsKeyReadTheKeysOnlyOpenTheOperatorsChoice) {
  frm().TxtCodigo.SetText("abc");
  sesion().MuestraFamilia("T3");
  frm().FpbFamilias.SetCaption("Antes");
  base_.LlaveLeida();
  frm().BtFamilia[1].Click();
  // The pressed key and the timer's tag are set before the operator guard, so they change even
  // when the guard stops the press. The code box, the selected family and the title come after it
  // and keep their values.
  EXPECT_EQ(sesion().FamiliaPulsada(), 1);
  EXPECT_EQ(frm().TmrPulsacionLarga.Tag(), "FAMILIA");
  EXPECT_EQ(base_.operadores, 1);
  EXPECT_EQ(frm().TxtCodigo.Text(), "abc");
  EXPECT_EQ(sesion().FamiliaSeleccionada(), "T3");
  EXPECT_EQ(frm().FpbFamilias.Caption(), "Antes");

  // The first press used up the code, so it is read again to stop the second key too.
  base_.LlaveLeida();
  frm().CmdRapidos.Click();
  // The quick-products key clears the selected family before its guard and sets the title after
  // it, which is why one changes here and the other does not.
  EXPECT_EQ(sesion().FamiliaSeleccionada(), "");
  EXPECT_EQ(base_.operadores, 2);
  EXPECT_EQ(frm().FpbFamilias.Caption(), "Antes");
}

TEST_F(TeclasFamiliasTest, ACaptionLineAndTheEntryRoadsPressTheKeyOfItsIndex) {
  DatosFamilia vinos = FamiliasPrueba::Familia("V");
  vinos.Dibujo = "C:\\cash\\imagenes\\v.jpg";
  vinos.DTactil = "VINOS";
  base_.Familias({FamiliasPrueba::Familia("T1"), vinos});
  MuestraPrimeraPaginaFamilias(p(), false);
  // A family with a picture and touch text shows its caption line. The line lies on the key, so
  // its click must act as the key's own.
  ASSERT_TRUE(frm().LblTexto[1].Visible());
  frm().LblTexto[1].Click();
  EXPECT_EQ(sesion().FamiliaPulsada(), 1);
  EXPECT_EQ(frm().TxtCodigo.Text(), "V");
  EXPECT_EQ(frm().FpbFamilias.Caption(), "VINOS");
  // Code without a mouse click calls this with the index, and the outcome must be the same as that
  // of a click.
  BtFamilia_Click(p(), 0);
  EXPECT_EQ(sesion().FamiliaPulsada(), 0);
  EXPECT_EQ(frm().TxtCodigo.Text(), "T1");
}

TEST_F(TeclasFamiliasTest, TheQuickProductsKeyTitlesTheArticleKeysAndLeavesTheirFrame) {
  frm().BtFamilia[0].Click();
  ASSERT_FALSE(frm().Frame4.Visible());
  frm().CmdRapidos.Click();
  EXPECT_EQ(frm().FpbFamilias.Caption(), "Articulos Rápidos");
  // T1 had hidden the article keys, and the quick-products key does not show them again: it fills
  // them and leaves their frame alone.
  EXPECT_FALSE(frm().Frame4.Visible());
  EXPECT_EQ(sesion().FamiliaSeleccionada(), "");
  // The loading mark must be down once the press is over.
  EXPECT_FALSE(base_.puerto_teclado().CargandoRapidos());
  // The housekeeping timer's refresh sets the same title.
  frm().FpbFamilias.SetCaption("");
  base_.puerto_teclado().MuestraArticulosRapidos();
  EXPECT_EQ(frm().FpbFamilias.Caption(), "Articulos Rápidos");
}

// Between two cycles of the print station, which leave the main connection
// released, the key reads the quick products from the store.
TEST(TeclasRapidosTest, BetweenTwoStationCyclesTheKeyLaysTheQuickProductsOnTheArticleKeys) {
  ArticulosPrueba base;
  ArticuloPrueba a;
  a.Codigo = "R1";
  base.Inserta(a);
  base.Rapido("R1", "M", "T");
  FrmVentasTactilSuper& frm = base.p().Parte<VentanaPrincipal>().Frm();
  // Taken before the connection is released, so anything logged by the release or by the press
  // would show in the comparison below.
  const size_t lineas_antes = base.Log().size();
  base.ComoLaDejaLaEstacion();
  frm.CmdRapidos.Click();
  EXPECT_EQ(frm.FpbFamilias.Caption(), "Articulos Rápidos");
  EXPECT_EQ(base.Enesimo(0).Codigo, "R1");
  // The second place is empty, so the list holds the one quick product stored above and nothing
  // left over.
  EXPECT_EQ(base.Enesimo(1).Codigo, "");
  std::vector<std::string> log = base.Log();
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(lineas_antes));
  EXPECT_EQ(log, std::vector<std::string>{});
  const std::vector<std::string> mensajes = base.Mensajes();
  // A connection released on purpose must not be treated as a lost one, so the waiting message
  // does not appear.
  EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), kAvisoSinConexion), 0);
}

TEST_F(TeclasFamiliasTest, ALostConnectionIsRecoveredAndTheStepRunAgainAtMostThreeTimes) {
  p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  struct Caso {
    const char* nombre;
    int32_t error;
    int fallos;
    size_t avisos;
    // Times the guard's waiter key went through.
    int finales;
    bool error_registrado;
  };
  // Each recovery gives one message and one log line. A single loss gives one of each and the next
  // run goes through; two losses give two, and the third run succeeds. With 100 failures it stops
  // after three recoveries and logs the error. An error that is not about the connection is logged
  // at once, with no recovery.
  const Caso casos[] = {
      {"lost once", platform::kEFail, 1, 1, 1, false},
      {"a closed object twice", platform::kClosedObject, 2, 2, 1, false},
      {"lost for good", platform::kEFail, 100, 3, 0, true},
      {"any other error", platform::kTypeMismatch, 1, 0, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    int fallos = c.fallos;
    int finales = 0;
    // The step that fails is the operator-key guard's: the waiter key it
    // runs loses the connection, the key's code read again for each try.
    base_.puerto_mesas().CmdOperador.ReemplazaEnPrueba([&] {
      if (fallos-- > 0) {
        // The code must be back before the error is raised. Without it the guard would find no key
        // read on the next try and would not run this command again.
        base_.LlaveLeida();
        platform::Raise(c.error);
      }
      ++finales;
    });
    base_.LlaveLeida();
    // The messages are cleared for each case, but the log only grows, so its earlier lines are cut
    // off by position instead.
    frm().List1.Clear();
    const size_t lineas_antes = base_.Log().size();
    frm().BtFamilia[1].Click();
    std::vector<std::string> log = base_.Log();
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(lineas_antes));
    EXPECT_EQ(Cuenta(base_.Mensajes(), kAvisoSinConexion), c.avisos);
    EXPECT_EQ(Cuenta(log, "No hay conexion con base de datos Carga mesa"), c.avisos);
    EXPECT_EQ(finales, c.finales);
    EXPECT_EQ(Cuenta(log, "Error al pulsar familia " + platform::StandardDescription(c.error)),
              c.error_registrado ? 1u : 0u);
  }
}

TEST_F(TeclasFamiliasTest, APressWithoutAListEndsAtTheRecordItCannotRead) {
  // The rows themselves stay and only their contents go, so reading a record fails with a
  // subscript error that the press has to catch.
  for (auto& fila : base_.paginas().BotonesFamilias) fila.clear();
  frm().TxtCodigo.SetText("abc");
  BtFamilia_Click(p(), 3);
  // The index is stored before the record is read, so it changes although the press fails; the
  // code box comes later and keeps its text.
  EXPECT_EQ(sesion().FamiliaPulsada(), 3);
  EXPECT_EQ(frm().TxtCodigo.Text(), "abc");
  const std::vector<std::string> log = base_.Log();
  EXPECT_EQ(Cuenta(log, "Error al pulsar familia " +
                            platform::StandardDescription(platform::kSubscriptOutOfRange)),
            1u);
}

}  // namespace
