// The article keys on the headless main window: the page laid on the 30
// keys, the page keys, and a press, short or long, of an article key or
// its caption line.

#include "keyboard/teclas_articulos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ventana_principal.h"
#include "keyboard/articulos_prueba.h"
#include "keyboard/paginas_articulos.h"
#include "mainwindow/balanza.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/temporizadores_ventana.h"
#include "platform/error.h"

namespace {

// Puts counters and recorders in place of what a key press leads to: the operator command only
// counts, and the two article entries, for one or several operators, note what they were handed.
// The tests can then tell which road a press took without running the real entries.
class TeclasArticulosTest : public ::testing::Test {
 protected:
  TeclasArticulosTest() {
    base_.puerto_mesas().CmdOperador.ReemplazaEnPrueba([this] { ++operadores_; });
    ServiciosLectores& lectores = p().Parte<ServiciosLectores>();
    lectores.VerificaCodigoTactil = [this](BotonArticulo& b) { Entra(b, false); };
    lectores.VerificaCodigoTactilMulti = [this](BotonArticulo& b) { Entra(b, true); };
  }

  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  SesionVenta& sesion() { return base_.sesion(); }
  PaginasArticulos& paginas() { return base_.paginas(); }
  TeclasArticulos& teclas() { return *frm().Handler<TeclasArticulos>(); }

  // What the entry was handed: the record itself, the code box then, and
  // whether it was the several-operators entry.
  struct Entrada {
    // A pointer and not a copy, so that a test can check that the press handed over the very
    // record kept in the pages.
    BotonArticulo* boton;
    std::string codigo;
    bool multi;
  };
  void Entra(BotonArticulo& b, bool multi) {
    entradas_.push_back({&b, frm().TxtCodigo.Text(), multi});
    // The entry writes into the caller's record.
    b.PararCantidad = true;
  }
  // The family's articles A001 ... laid out on the keys.
  void Familia(int n) {
    // The three steps build on each other: the articles are stored, DimensionaArticulos builds the
    // records from them, and MueveArticulos lays the current page of records on the keys.
    base_.InsertaVarios(n);
    DimensionaArticulos(p(), "01");
    MueveArticulos(p());
  }
  // The operator guard needs both parts, the key reader switched on in the settings and a code
  // waiting to be used. The press that meets them uses the code up, so a test must call this again
  // before each guarded press.
  void LlaveLeida() {
    p().Parte<AjustesDispositivos>().LlaveDallas = true;
    p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
  }
  // The number of article keys shown.
  int Visibles() {
    int n = 0;
    for (int16_t k = 0; k < 30; ++k) n += frm().BtArticulo[k].Visible() ? 1 : 0;
    return n;
  }

  ArticulosPrueba base_;
  int operadores_ = 0;
  std::vector<Entrada> entradas_;
};

// With 31 articles the first page is full and the second holds one, the smallest set that needs a
// page key. Each page key shows only where there is a page to go to: Command4 on page 0, Command6
// on page 1.
TEST_F(TeclasArticulosTest, ThePageKeysWalkThePagesOfThirtyOneArticles) {
  Familia(31);
  EXPECT_EQ(Visibles(), 30);
  EXPECT_EQ(frm().BtArticulo[29].Caption(), "A030");
  EXPECT_TRUE(frm().Command4.Visible());
  EXPECT_FALSE(frm().Command6.Visible());

  frm().Command4.Click();
  EXPECT_EQ(paginas().DesplazamientoArticulos, 1);
  EXPECT_EQ(Visibles(), 1);
  EXPECT_TRUE(frm().BtArticulo[0].Visible());
  EXPECT_EQ(frm().BtArticulo[0].Caption(), "A031");
  EXPECT_FALSE(frm().Command4.Visible());
  EXPECT_TRUE(frm().Command6.Visible());

  frm().Command6.Click();
  EXPECT_EQ(paginas().DesplazamientoArticulos, 0);
  EXPECT_EQ(Visibles(), 30);
  EXPECT_TRUE(frm().Command4.Visible());
  EXPECT_FALSE(frm().Command6.Visible());
}

TEST_F(TeclasArticulosTest, ATextKeyShowsItsTouchTextInItsColoursOrOnRedWhenItEndsInAnAmpersand) {
  // The caption, the stored touch text and the text of a press are checked apart because they can
  // differ. Printing entries puts the full description on the key, yet the record and the press
  // keep "Ensalada". A blank touch text is replaced by the description in the record itself.
  struct Caso {
    const char* descripcion;
    const char* tactil;
    bool imprime_entradas;
    const char* texto;
    int32_t fondo, letra;
    const char* tactil_despues;  // the record's touch text after the layout
    const char* pulsada;         // DescripcionTactilActual after a press
  };
  // Colours are numbers with red in the lowest byte: 255 is red, 65280 green, 16777215 white and 0
  // black. An ampersand at the end is cut from the caption and turns the key red with black
  // letters, but stays in the record. One at the start stays on the caption and is dropped only
  // from the text of the press.
  const Caso casos[] = {
      {"Ensalada verde", "Ensalada", false, "Ensalada", 65280, 16777215, "Ensalada", "Ensalada"},
      {"Ensalada verde", "Ensalada", true, "Ensalada verde", 65280, 16777215, "Ensalada",
       "Ensalada"},
      {"Ensalada verde", "   ", false, "Ensalada verde", 65280, 16777215, "Ensalada verde",
       "Ensalada verde"},
      {"Caña", "Caña&", false, "Caña", 255, 0, "Caña&", "Caña&"},
      {"Caña", "&Caña", false, "&Caña", 65280, 16777215, "&Caña", "Caña"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tactil) + (c.imprime_entradas ? " printing entries" : ""));
    // Each case starts from an empty table, so its single article lands on key 0 and key 1 has to
    // be hidden.
    base_.Ejecuta("DELETE FROM MaestroArticulos");
    ArticuloPrueba a;
    a.Descripcion = c.descripcion;
    a.DescripcionTactil = c.tactil;
    base_.Inserta(a);
    p().Parte<AjustesImpresion>().ImprimeEntradas = c.imprime_entradas;
    DimensionaArticulos(p(), "01");
    // The key is left as if a picture key with a caption line had been there before.
    // MueveArticulos must undo all three settings, or remains of one page would show on the next.
    frm().LblTextoArti[0].SetVisible(true);
    frm().BtArticulo[0].SetPicture("vieja.jpg");
    frm().BtArticulo[0].SetHeight(100);
    MueveArticulos(p());
    const platform::CommandButton& tecla = frm().BtArticulo[0];
    EXPECT_TRUE(tecla.Visible());
    EXPECT_EQ(tecla.Caption(), c.texto);
    EXPECT_EQ(tecla.BackColor(), c.fondo);
    EXPECT_EQ(tecla.ForeColor(), c.letra);
    EXPECT_EQ(tecla.Picture(), "");
    EXPECT_EQ(tecla.Height(), FrmVentasTactilSuper::kAltoTeclaArticulo);
    EXPECT_FALSE(frm().LblTextoArti[0].Visible());
    EXPECT_FALSE(frm().BtArticulo[1].Visible());
    EXPECT_EQ(base_.Boton(0, 0).DescripcionTactil, c.tactil_despues);
    // The press reads the record and not the caption: in the second case the key says "Ensalada
    // verde" and the session gets "Ensalada".
    frm().BtArticulo[0].Click();
    EXPECT_EQ(sesion().DescripcionTactilActual(), c.pulsada);
  }
}

TEST_F(TeclasArticulosTest, APictureKeyCarriesItsTouchTextOnTheCaptionLine) {
  struct Caso {
    const char* tactil;
    bool imprime_entradas;
    int32_t alto;
    bool linea;
  };
  // A key with a picture gives up some height to the caption line when there is touch text. With
  // only blanks it keeps the full height and its line is hidden.
  const Caso casos[] = {
      {"Caña", false, FrmVentasTactilSuper::kAltoTeclaArticuloConTexto, true},
      // Printing the entries changes text keys only.
      {"Caña", true, FrmVentasTactilSuper::kAltoTeclaArticuloConTexto, true},
      {"  ", false, FrmVentasTactilSuper::kAltoTeclaArticulo, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tactil) + (c.imprime_entradas ? " printing entries" : ""));
    p().Parte<AjustesImpresion>().ImprimeEntradas = c.imprime_entradas;
    base_.Ejecuta("DELETE FROM MaestroArticulos");
    ArticuloPrueba a;
    a.Foto = base_.Foto();
    a.DescripcionTactil = c.tactil;
    base_.Inserta(a);
    DimensionaArticulos(p(), "01");
    // The two settings have opposite fates: the old caption must go, since a picture key has none,
    // while the colour 77 must survive, since the layout does not colour picture keys.
    frm().BtArticulo[0].SetCaption("antes");
    frm().BtArticulo[0].SetBackColor(77);
    MueveArticulos(p());
    const platform::CommandButton& tecla = frm().BtArticulo[0];
    EXPECT_TRUE(tecla.Visible());
    EXPECT_EQ(tecla.Caption(), "");
    EXPECT_EQ(tecla.Picture(), base_.Foto());
    EXPECT_EQ(tecla.BackColor(), 77);
    EXPECT_EQ(tecla.Height(), c.alto);
    EXPECT_EQ(frm().LblTextoArti[0].Visible(), c.linea);
    // The last case runs after two that wrote "Caña" on the line, so the empty text shows that the
    // layout clears the line as well as hiding it.
    EXPECT_EQ(frm().LblTextoArti[0].Caption(), c.linea ? c.tactil : "");
  }
  // A picture gone since the build, and a colour that is no number, are
  // logged; the other keys are laid out all the same.
  base_.Ejecuta("DELETE FROM MaestroArticulos");
  // One article is changed and stored three times, so a field keeps its value until it is set
  // again. The third has no picture because the second gave it up, and needs its own colour to
  // replace "verde".
  ArticuloPrueba a;
  a.Foto = base_.Foto();
  base_.Inserta(a);
  a.Codigo = "102";
  a.orden = 2;
  a.Foto = "SINFOTO";
  a.Color = "verde";
  base_.Inserta(a);
  a.Codigo = "103";
  a.orden = 3;
  a.Color = "255";
  base_.Inserta(a);
  DimensionaArticulos(p(), "01");
  // The file goes between the build and the layout. The record still names the picture by then, so
  // the failure falls in MueveArticulos, the step under test.
  std::filesystem::remove(base_.prueba().Fichero("imagenes/cana.jpg"));
  MueveArticulos(p());
  EXPECT_EQ(frm().BtArticulo[0].Picture(), "");
  EXPECT_EQ(frm().BtArticulo[1].ForeColor(), 16777215);
  // The third key comes after both failures, so its colour proves that an error on one key does
  // not stop the loop over the rest.
  EXPECT_EQ(frm().BtArticulo[2].BackColor(), 255);
  // The procedure's name and the error text are joined without a space, and the lines follow the
  // order of the keys: the missing file of the first, then the bad colour of the second.
  EXPECT_EQ(
      base_.LogDe("MueveArticulos"),
      (std::vector<std::string>{"MueveArticulosFile not found", "MueveArticulosType mismatch"}));
}

TEST_F(TeclasArticulosTest, ADayStockBelowItsMinimumWarnsOnTheCaptionLine) {
  struct Caso {
    bool control;
    double minimo, actual;
    bool foto;
    const char* linea;  // nullptr: no warning
    const char* texto;
  };
  // The warning needs the control switched on, a minimum above zero and a stock strictly below it.
  // So 2 against 5 warns and 5 against 5 does not, and with a minimum of 0 even -3 is let pass.
  // The quantity is written with a decimal comma, 1.5 as "1,5".
  const Caso casos[] = {
      {true, 5, 2, false, " * BAJO MIN =2", "Ensalada"},
      {true, 5, 1.5, true, " * BAJO MIN =1,5", "Ensalada verde"},
      {true, 5, 5, false, nullptr, "Ensalada"},
      {true, 0, -3, false, nullptr, "Ensalada"},
      {false, 5, 2, false, nullptr, "Ensalada"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.minimo) + " " + std::to_string(c.actual) +
                 (c.control ? "" : " off") + (c.foto ? " picture" : ""));
    base_.Ejecuta("DELETE FROM MaestroArticulos");
    ArticuloPrueba a;
    a.MinimoDia = c.minimo;
    a.StockActualDia = c.actual;
    if (c.foto) a.Foto = base_.Foto();
    base_.Inserta(a);
    p().Parte<AjustesTarifasArticulos>().ControlStockDia = c.control;
    DimensionaArticulos(p(), "01");
    MueveArticulos(p());
    const platform::CommandButton& tecla = frm().BtArticulo[0];
    EXPECT_EQ(tecla.Caption(), c.texto);
    if (c.linea != nullptr) {
      // The warning takes the caption line, so a picture gives way to it: the second case has a
      // photo, and its key still ends up with text and no picture.
      EXPECT_EQ(tecla.Picture(), "");
      EXPECT_EQ(tecla.Height(), FrmVentasTactilSuper::kAltoTeclaArticuloConTexto);
      EXPECT_TRUE(frm().LblTextoArti[0].Visible());
      EXPECT_EQ(frm().LblTextoArti[0].Caption(), c.linea);
    } else {
      EXPECT_EQ(tecla.Height(), FrmVentasTactilSuper::kAltoTeclaArticulo);
      EXPECT_FALSE(frm().LblTextoArti[0].Visible());
    }
  }
}

TEST_F(TeclasArticulosTest, APressHandsTheKeysOwnRecordToTheEntryOfOneOrSeveralOperators) {
  // On the second page key 0 no longer matches the first record. A press that forgot the page
  // offset would hand over A001 instead of A031.
  Familia(31);
  frm().Command4.Click();
  for (bool varios : {false, true}) {
    SCOPED_TRACE(varios);
    entradas_.clear();
    sesion().EligeVariosOperadores(varios);
    // A quantity other than 1, so that the "1" found after the press shows it was put back.
    frm().txtCantidad.SetText("3");
    // The weight label keeps the colours it has: a press never makes its
    // "0,000" a box of one colour.
    platform::Label& peso = frm().Handler<Balanza>()->Label7;
    const int32_t fondo = peso.BackColor();
    frm().BtArticulo[0].Click();
    ASSERT_EQ(entradas_.size(), 1u);
    // A031 is the record at (0, 5): the 30 articles before it take second indexes 0 to 4, six to
    // each. The address is compared, not the contents.
    EXPECT_EQ(entradas_[0].boton, &base_.Boton(0, 5));
    // The code as it stood when the entry ran, which shows that the press fills the code box
    // before it calls the entry.
    EXPECT_EQ(entradas_[0].codigo, "A031");
    EXPECT_EQ(entradas_[0].multi, varios);
    EXPECT_TRUE(base_.Boton(0, 5).PararCantidad);
    EXPECT_EQ(frm().TxtCodigo.Text(), "A031");
    EXPECT_EQ(sesion().DescripcionTactilActual(), "A031");
    EXPECT_EQ(frm().txtCantidad.Text(), "1");
    EXPECT_EQ(peso.BackColor(), fondo);
    EXPECT_NE(peso.BackColor(), peso.ForeColor());
    EXPECT_EQ(peso.Caption(), "0,000");
    EXPECT_EQ(frm().TmrPulsacionLarga.Tag(), "ARTICULO");
  }
  // The caption line's click is its key's.
  entradas_.clear();
  sesion().EligeVariosOperadores(false);
  frm().LblTextoArti[0].Click.Raise();
  ASSERT_EQ(entradas_.size(), 1u);
  EXPECT_EQ(entradas_[0].boton, &base_.Boton(0, 5));
}

TEST_F(TeclasArticulosTest, TheNewArticleKeyRunsTheCodeBoxsEnterWithItsFlagSet) {
  // Set before the layout, because the extra key is added then, right after the last article: with
  // two articles it is key 2.
  p().Parte<AjustesTarifasArticulos>().ArticuloNuevoFam = true;
  Familia(2);
  struct Visto {
    int16_t tecla;
    std::string codigo;
    bool nuevo;
  };
  std::vector<Visto> vistos;
  // The flag is up only while the Enter runs and is down again once the click returns, so it has
  // to be read from inside the handler.
  frm().TxtCodigo.KeyPress = [&](int16_t& tecla) {
    vistos.push_back({tecla, frm().TxtCodigo.Text(), sesion().NuevoArticuloPulsado()});
  };
  EXPECT_EQ(frm().BtArticulo[2].Caption(), "NUEVO Articulo");
  EXPECT_EQ(frm().BtArticulo[2].BackColor(), 255);
  frm().BtArticulo[2].Click();
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0].tecla, 13);
  EXPECT_EQ(vistos[0].codigo, kCodigoArticuloNuevo);
  EXPECT_TRUE(vistos[0].nuevo);
  EXPECT_FALSE(sesion().NuevoArticuloPulsado());
  // The new-article key goes through the code box and calls neither article entry.
  EXPECT_TRUE(entradas_.empty());
  EXPECT_EQ(frm().txtCantidad.Text(), "1");

  // An Enter that fails ends the press, and the flag is down all the same.
  frm().TxtCodigo.KeyPress = [](int16_t&) { platform::Raise(platform::kObjectRequired); };
  frm().txtCantidad.SetText("4");
  frm().BtArticulo[2].Click();
  EXPECT_FALSE(sesion().NuevoArticuloPulsado());
  // The quantity is still 4 because the reset to 1 comes after the Enter, and the error cut the
  // press short before it.
  EXPECT_EQ(frm().txtCantidad.Text(), "4");
  EXPECT_EQ(base_.LogDe("Error en pulsar articulo "),
            std::vector<std::string>{"Error en pulsar articulo Object required"});
}

TEST_F(TeclasArticulosTest, AKeyHeldFourSecondsOpensTheArticleForEditingWhereArticlesAreEdited) {
  Familia(3);
  std::vector<std::string> editados;
  // The scripted dialog notes which article it was opened for; the list stays empty when the press
  // counts as a short one.
  GuionDialogo(p(), kDialogoEdicionArticulo, [&] {
    editados.push_back(p().Parte<DatosEdicionArticulo>().CodigoDelArticuloaModificar);
  });
  sesion().PulsaFamilia(7);
  struct Caso {
    bool edicion;
    int64_t ms;
    bool edita;
  };
  // The limit is included: 4000 ms edits, 3999 ms is a plain press. Where editing is switched off,
  // a hold of any length tried here enters the article as usual.
  const Caso casos[] = {
      {true, 4000, true},
      {true, 3999, false},
      {false, 4000, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ms) + (c.edicion ? " editing" : ""));
    p().Parte<AjustesTarifasArticulos>().ArticuloEdicion = c.edicion;
    entradas_.clear();
    editados.clear();
    // The button goes down, the loop runs for the time of the hold, and the click comes on
    // release. The click is what decides between editing and entering.
    frm().BtArticulo[1].MouseDown(1, 0, 10, 10);
    p().Bucle().RunFor(c.ms);
    frm().BtArticulo[1].Click();
    EXPECT_EQ(editados, c.edita ? std::vector<std::string>{"A002"} : std::vector<std::string>{});
    // The family key pressed again marks the long-press timer as its own.
    EXPECT_EQ(frm().TmrPulsacionLarga.Tag(), c.edita ? "FAMILIA" : "ARTICULO");
    EXPECT_EQ(sesion().FamiliaPulsada(), 7);
    EXPECT_EQ(entradas_.size(), c.edita ? 0u : 1u);
    // The long-press mark and its timer must both be off after either outcome, or the next short
    // press would count as a long one.
    EXPECT_FALSE(p().Parte<EstadoTemporizadores>().PulsacionLarga);
    EXPECT_FALSE(frm().TmrPulsacionLarga.Running());
  }
}

TEST_F(TeclasArticulosTest, WithoutTheEditingWindowALongPressIsLoggedAndTheFamilyIsShownAgain) {
  Familia(3);
  p().Parte<AjustesTarifasArticulos>().ArticuloEdicion = true;
  sesion().PulsaFamilia(2);
  frm().BtArticulo[0].MouseDown(1, 0, 10, 10);
  p().Bucle().RunFor(4000);
  frm().BtArticulo[0].Click();
  // The code is stored before the window is opened, so it is there although the opening failed.
  EXPECT_EQ(p().Parte<DatosEdicionArticulo>().CodigoDelArticuloaModificar, "A001");
  EXPECT_EQ(frm().TmrPulsacionLarga.Tag(), "FAMILIA");
  EXPECT_EQ(sesion().FamiliaPulsada(), 2);
  // A failed long press does not fall back to a short one: the article is not entered.
  EXPECT_TRUE(entradas_.empty());
  EXPECT_EQ(base_.LogDe("Error en pulsar articulo ").size(), 1u);
  EXPECT_EQ(frm().txtCantidad.Text(), "1");
}

TEST_F(TeclasArticulosTest, TheOperatorKeysSequenceOnlyOpensTheOperatorChange) {
  Familia(31);
  struct Caso {
    const char* nombre;
    platform::CommandButton* tecla;
  };
  const Caso casos[] = {
      {"next page", &frm().Command4},
      {"article key", &frm().BtArticulo[3]},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    operadores_ = 0;
    LlaveLeida();
    frm().TxtCodigo.SetText("X");
    c.tecla->Click();
    EXPECT_EQ(operadores_, 1);
    EXPECT_EQ(p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido, "");
    EXPECT_EQ(paginas().DesplazamientoArticulos, 0);
    EXPECT_TRUE(entradas_.empty());
    EXPECT_EQ(frm().TxtCodigo.Text(), "X");
  }
  // No code is waiting now, so this click turns the page. The page must be 1 for the next step to
  // show that Command6 leaves it alone.
  frm().Command4.Click();
  ASSERT_EQ(paginas().DesplazamientoArticulos, 1);
  LlaveLeida();
  frm().Command6.Click();
  EXPECT_EQ(paginas().DesplazamientoArticulos, 1);
  // The count was set to 0 at the start of each case, so it is 1 after the loop; the plain page
  // turn adds nothing and the guarded Command6 makes it 2.
  EXPECT_EQ(operadores_, 2);
}

}  // namespace
