// The family keys' pages on the headless main window: the till's families
// under a parent with the back key, paging, the look of each key, the way
// back up the tree, every family of any till, and the key styles.

#include "keyboard/paginas_familias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/registro.h"
#include "keyboard/familias_prueba.h"
#include "keyboard/teclas_familias.h"
#include "masterdata/horarios.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

using Teclas = std::vector<std::string>;

// Gives the tests one FamiliasPrueba, whose window is loaded on the first use of frm(); settings
// and families meant for the load have to be put in before that. Later changes show up when a list
// function is called again, which is why some tests call frm() for its effect alone and then lay
// the lists themselves.
class PaginasFamiliasTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  // Looks for the whole text of a message, not a part of it, among those shown so far.
  bool HayMensaje(const std::string& texto) {
    const std::vector<std::string> m = base_.Mensajes();
    return std::find(m.begin(), m.end(), texto) != m.end();
  }

  FamiliasPrueba base_;
};

TEST_F(PaginasFamiliasTest, TheLoadShowsTheTopFamiliesOfTheTillFromTheRootOfTheStack) {
  // X1 belongs to till 2 and H1 has a parent, so neither is a top family of this till: T1 and T2
  // take keys 0 and 1. The stack then holds just the root, written XX.
  DatosFamilia otra_caja = FamiliasPrueba::Familia("X1");
  otra_caja.ncaja = 2;
  base_.Familias({FamiliasPrueba::Familia("T1"), otra_caja, FamiliasPrueba::Familia("H1", "T1"),
                  FamiliasPrueba::Familia("T2")});
  EXPECT_EQ(base_.Teclas(), (Teclas{"fT1", "fT2"}));
  EXPECT_EQ(base_.Visibles(), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(base_.Pila(), (Teclas{"XX"}));
  EXPECT_FALSE(frm().IMAGE1.Visible());
  EXPECT_FALSE(frm().IMAGE2.Visible());
  EXPECT_EQ(frm().BtFamilia[0].BackColor(), 65535);
  EXPECT_EQ(frm().BtFamilia[0].ForeColor(), 255);
  EXPECT_EQ(frm().BtFamilia[0].Height(), FrmVentasTactilSuper::kAltoTeclaFamilia);
  EXPECT_FALSE(frm().LblTexto[0].Visible());
  EXPECT_EQ(base_.Mensajes(), Teclas{});
}

TEST_F(PaginasFamiliasTest, AWindowWithoutFamiliesInMemoryLoadsWithItsKeysHiddenAndNoMessage) {
  // Set before the window is first used, since the load is what lays the key styles.
  p().Parte<AjustesVenta>().BotonContado = true;
  EXPECT_EQ(base_.Visibles(), std::vector<int16_t>{});
  EXPECT_EQ(base_.Mensajes(), Teclas{});
  // The key styles are laid all the same.
  EXPECT_TRUE(frm().FpContado.Visible());
  // Families in memory but none of the till at the top: the load says so.
  FamiliasPrueba otra;
  // A separate program, because the first window has already had its load. Its one family belongs
  // to till 2, so there is something in memory but nothing to show, and that gives a message where
  // an empty memory gives none.
  DatosFamilia f = FamiliasPrueba::Familia("T1");
  f.ncaja = 2;
  otra.Familias({f});
  otra.frm();
  EXPECT_TRUE(!otra.Mensajes().empty());
  EXPECT_EQ(otra.Visibles(), std::vector<int16_t>{});
}

TEST_F(PaginasFamiliasTest, AListTakesOnePagePerThirtyKeys) {
  // The count rounds up: 30 keys fit one page, 31 need two, 61 need three, and an empty list has
  // no page.
  const std::pair<size_t, int16_t> casos[] = {{0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}};
  for (const auto& [teclas, paginas] : casos) EXPECT_EQ(PaginasDeTeclas(teclas), paginas) << teclas;
}

TEST_F(PaginasFamiliasTest, TheBackKeyCountsAsAKeyOfTheSubFamilyPages) {
  struct Caso {
    const char* nombre;
    int hijas;  // sub-families of T1; -1 for the top level of 31 families
    int16_t paginas;
    bool siguiente;
  };
  // With the back key, 29 sub-families make 30 keys and fit one page, while 30 make 31 and spill
  // over onto a second, which is what shows IMAGE2.
  const Caso casos[] = {
      {"31 families at the top", -1, 2, true},
      {"29 sub-families and the back key", 29, 1, false},
      {"30 sub-families and the back key", 30, 2, true},
  };
  frm();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<DatosFamilia> familias = FamiliasPrueba::Raiz(31);
    if (c.hijas >= 0) {
      const std::vector<DatosFamilia> hijas = FamiliasPrueba::Hijas("T1", c.hijas);
      familias.insert(familias.end(), hijas.begin(), hijas.end());
    }
    base_.Familias(familias);
    // The stack and the page number outlive a case, so the top list is laid first and the
    // sub-families are opened from the same start.
    MuestraPrimeraPaginaFamilias(p(), false);
    if (c.hijas >= 0) MuestraSubfamilias(p(), "T1");
    EXPECT_EQ(base_.paginas().NumeroPaginasFamilias, c.paginas);
    EXPECT_EQ(base_.paginas().PaginaFamilias, 0);
    EXPECT_EQ(frm().IMAGE2.Visible(), c.siguiente);
    EXPECT_FALSE(frm().IMAGE1.Visible());
    // The three cases all fill the first page, so this count cannot tell them apart; the first key
    // does, being the back key below the top level.
    EXPECT_EQ(base_.Visibles().size(), 30u);
    EXPECT_EQ(base_.Teclas()[0], c.hijas >= 0 ? "Anterior" : "fT1");
  }
}

TEST_F(PaginasFamiliasTest, ThePageKeysWalkThePagesAndHideAtTheEnds) {
  base_.Familias(FamiliasPrueba::Raiz(31));
  // Pages count from 0. Family 31 is alone on page 1 and takes key 0; the other 29 keys are
  // hidden, and so is the forward key, as no page follows.
  frm().IMAGE2.Click();
  EXPECT_EQ(base_.paginas().PaginaFamilias, 1);
  EXPECT_EQ(base_.Teclas(), (Teclas{"fT31"}));
  EXPECT_EQ(base_.Visibles(), (std::vector<int16_t>{0}));
  EXPECT_FALSE(frm().LblTexto[1].Visible());
  EXPECT_FALSE(frm().IMAGE2.Visible());
  EXPECT_TRUE(frm().IMAGE1.Visible());
  frm().IMAGE1.Click();
  EXPECT_EQ(base_.paginas().PaginaFamilias, 0);
  EXPECT_EQ(base_.Teclas().size(), 30u);
  EXPECT_EQ(base_.Teclas()[29], "fT30");
  EXPECT_FALSE(frm().IMAGE1.Visible());
  EXPECT_TRUE(frm().IMAGE2.Visible());

  // With the operator's key read, a page key opens the operator's choice
  // and turns no page.
  base_.LlaveLeida();
  // The same click on the same page turned to page 1 at the start of this test, so staying on page
  // 0 is the effect of the operator's key.
  frm().IMAGE2.Click();
  EXPECT_EQ(base_.paginas().PaginaFamilias, 0);
  EXPECT_EQ(base_.operadores, 1);
}

TEST_F(PaginasFamiliasTest, SubFamiliesOpenedFromTheSecondPageStartOnTheirFirst) {
  std::vector<DatosFamilia> familias = FamiliasPrueba::Raiz(31);
  for (const DatosFamilia& h : FamiliasPrueba::Hijas("T31", 2)) familias.push_back(h);
  base_.Familias(familias);
  // Page 1 is current when T31 is opened. Were it kept, the three keys of the new list, which all
  // lie on page 0, would be out of sight.
  frm().IMAGE2.Click();
  MuestraSubfamilias(p(), "T31");
  EXPECT_EQ(base_.paginas().PaginaFamilias, 0);
  EXPECT_EQ(base_.Teclas(), (Teclas{"Anterior", "fT31S1", "fT31S2"}));
  EXPECT_FALSE(frm().IMAGE1.Visible());
  EXPECT_FALSE(frm().IMAGE2.Visible());
  EXPECT_EQ(base_.Pila(), (Teclas{"XX", "T31"}));
}

TEST_F(PaginasFamiliasTest, EachKeyShowsItsCaptionOnTheKeyOrOnTheLineUnderItsPicture) {
  const std::string foto = "C:\\cash\\imagenes\\vinos.jpg";
  // The three children differ in picture and caption, and their order in the list is that of keys
  // 1 to 3, after the back key.
  DatosFamilia sin_foto = FamiliasPrueba::Familia("C", "P");
  sin_foto.DTactil = "CAFES";
  DatosFamilia con_texto = FamiliasPrueba::Familia("V", "P");
  con_texto.Dibujo = foto;
  con_texto.DTactil = "VINOS";
  DatosFamilia sin_texto = FamiliasPrueba::Familia("B", "P");
  sin_texto.Dibujo = foto;
  sin_texto.DTactil = "";
  base_.Familias({FamiliasPrueba::Familia("P"), sin_foto, con_texto, sin_texto});
  frm();
  MuestraSubfamilias(p(), "P");
  struct Caso {
    const char* nombre;
    const char* caption;
    const char* picture;
    int32_t alto;
    bool linea;
    const char* texto_linea;
    int32_t fondo;
    int32_t letra;
  };
  // A key gives up height for the caption line under it when it has both a picture and a caption;
  // without a caption the picture takes the whole key.
  const int32_t corta = FrmVentasTactilSuper::kAltoTeclaFamiliaConTexto;
  const int32_t entera = FrmVentasTactilSuper::kAltoTeclaFamilia;
  const Caso casos[] = {
      {"the back key", "Anterior", "", entera, false, "", 0, 0xFFFFFF},
      {"no picture", "CAFES", "", entera, false, "", 65535, 255},
      {"a picture and a caption", "", foto.c_str(), corta, true, "VINOS", 65535, 255},
      {"a picture without caption", "", foto.c_str(), entera, false, "", 65535, 255},
  };
  // The place of a case in casos is the number of its key.
  for (int16_t k = 0; k < 4; ++k) {
    const Caso& c = casos[k];
    SCOPED_TRACE(c.nombre);
    EXPECT_TRUE(frm().BtFamilia[k].Visible());
    EXPECT_EQ(frm().BtFamilia[k].Caption(), c.caption);
    EXPECT_EQ(frm().BtFamilia[k].Picture(), c.picture);
    EXPECT_EQ(frm().BtFamilia[k].Height(), c.alto);
    EXPECT_EQ(frm().LblTexto[k].Visible(), c.linea);
    EXPECT_EQ(frm().LblTexto[k].Caption(), c.texto_linea);
    EXPECT_EQ(frm().BtFamilia[k].BackColor(), c.fondo);
    EXPECT_EQ(frm().BtFamilia[k].ForeColor(), c.letra);
  }
  // The next list puts a key without picture where the caption line was:
  // the line goes, the key is whole again.
  base_.Familias({FamiliasPrueba::Familia("P"), sin_foto, sin_foto});
  // Key 2 had a picture and a caption line, so laying this list must undo the picture, the short
  // height and the line. Key 3 is hidden because the list is one key shorter.
  MuestraSubfamilias(p(), "P");
  EXPECT_EQ(base_.Teclas(), (Teclas{"Anterior", "CAFES", "CAFES"}));
  EXPECT_FALSE(frm().LblTexto[2].Visible());
  EXPECT_EQ(frm().BtFamilia[2].Height(), entera);
  EXPECT_EQ(frm().BtFamilia[2].Picture(), "");
  EXPECT_FALSE(frm().BtFamilia[3].Visible());
}

TEST_F(PaginasFamiliasTest, WithPrintGroupsTheCaptionEndsBeforeItsFirstHash) {
  struct Caso {
    bool grupos;
    const char* dtactil;
    const char* caption;
  };
  // The cut is at the first "#": A#B#C leaves A, and #3 leaves an empty caption on a key that
  // stays visible. With the switch off the text is kept whole.
  const Caso casos[] = {
      {true, "POSTRES#2", "POSTRES"}, {false, "POSTRES#2", "POSTRES#2"},
      {true, "A#B#C", "A"},           {true, "#3", ""},
      {true, "CAFES", "CAFES"},
  };
  frm();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dtactil);
    p().Parte<AjustesDocumentos>().ImprimirGrupo = c.grupos;
    DatosFamilia f = FamiliasPrueba::Familia("T1");
    f.DTactil = c.dtactil;
    base_.Familias({f});
    MuestraPrimeraPaginaFamilias(p(), false);
    // The cut is made in the stored page and not just on the key, so code that reads Elemento gets
    // the short text too.
    EXPECT_EQ(base_.paginas().Elemento(0, 0).DTactil, c.caption);
    EXPECT_EQ(frm().BtFamilia[0].Caption(), c.caption);
    EXPECT_TRUE(frm().BtFamilia[0].Visible());
  }
}

TEST_F(PaginasFamiliasTest, TheBarTableShowsTheBarFamiliesAndEveryOtherTableTheRest) {
  DatosFamilia barra = FamiliasPrueba::Familia("B");
  barra.VerENBarra = true;
  DatosFamilia salon = FamiliasPrueba::Familia("S");
  DatosFamilia siempre = FamiliasPrueba::Familia("I");
  siempre.VerENBarra = true;
  siempre.invent = true;
  DatosFamilia siempre_salon = FamiliasPrueba::Familia("J");
  siempre_salon.invent = true;
  base_.Familias({barra, salon, siempre, siempre_salon});
  struct Caso {
    const char* nombre;
    const char* mesa;
    bool mesa_barra;
    Teclas teclas;
  };
  // The bar's table is the default one with MesaDefectoBarra on. The third case opens the same
  // table 16 with the switch off and gets the same list as table 12.
  const Caso casos[] = {
      {"the bar's table", "16", true, {"fB", "fI", "fJ"}},
      {"another table", "12", true, {"fS", "fI", "fJ"}},
      {"the default table without the bar switch", "16", false, {"fS", "fI", "fJ"}},
  };
  frm();
  p().Parte<AjustesVenta>().MesaDefecto = "16";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The table has to be open before EsMesaBarra is asked, because the answer depends on the
    // current table as well as on the two settings.
    base_.Abre(c.mesa);
    p().Parte<AjustesVenta>().MesaDefectoBarra = c.mesa_barra;
    MuestraPrimeraPaginaFamilias(p(), EsMesaBarra(p()));
    EXPECT_EQ(base_.Teclas(), c.teclas);
  }
}

TEST_F(PaginasFamiliasTest, GoingBackShowsTheLevelAboveWithItsTitleUpToTheTop) {
  std::vector<DatosFamilia> familias = {FamiliasPrueba::Familia("A"), FamiliasPrueba::Familia("B")};
  // Hijas names the children after their parent, so A gets AS1 and AS2, and AS1 gets AS1S1: three
  // levels in all.
  for (const DatosFamilia& h : FamiliasPrueba::Hijas("A", 2)) familias.push_back(h);
  for (const DatosFamilia& h : FamiliasPrueba::Hijas("AS1", 1)) familias.push_back(h);
  base_.Familias(familias);
  frm();
  MuestraSubfamilias(p(), "A");
  MuestraSubfamilias(p(), "AS1");
  EXPECT_EQ(base_.Teclas(), (Teclas{"Anterior", "fAS1S1"}));
  EXPECT_EQ(base_.Pila(), (Teclas{"XX", "A", "AS1"}));
  // A step back drops the top of the stack and lays the list of the family then on top, with that
  // family's caption as the title. From XX, A, AS1 the first step leaves A on top and the second
  // leaves the root, which has neither title nor back key.
  FamiliaAtras(p());
  EXPECT_EQ(base_.Teclas(), (Teclas{"Anterior", "fAS1", "fAS2"}));
  EXPECT_EQ(frm().FpbFamilias.Caption(), "fA");
  EXPECT_EQ(base_.Pila(), (Teclas{"XX", "A"}));
  FamiliaAtras(p());
  EXPECT_EQ(base_.Teclas(), (Teclas{"fA", "fB"}));
  EXPECT_EQ(frm().FpbFamilias.Caption(), "");
  EXPECT_EQ(base_.Pila(), (Teclas{"XX"}));
}

TEST_F(PaginasFamiliasTest, AListThatCannotBeBuiltLeavesTheKeysAsTheyWereAndSaysWhy) {
  struct Caso {
    const char* nombre;
    const char* caja;
    const char* color;
    bool arriba;
    const char* motivo;
  };
  // The colour and the till are texts that must turn into numbers while the list is built. The bad
  // colour is on the child H, so the top list from which the case starts does not meet it.
  const Caso casos[] = {
      {"no family of the till at the top", "7", "255", true,
       "la caja no tiene familias que mostrar"},
      {"a colour that is no number", "1", "rojo", false, "fallo interno del programa"},
      {"a till that is no number", "uno", "255", false, "fallo interno del programa"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DatosFamilia hija = FamiliasPrueba::Familia("H", "T1");
    hija.Color = c.color;
    std::vector<DatosFamilia> familias = FamiliasPrueba::Raiz(2);
    familias.push_back(hija);
    base_.Familias(familias);
    // Put back to a till that has families, since the case before left another value here.
    p().Parte<AjustesVenta>().CajaFamilias = "1";
    MuestraPrimeraPaginaFamilias(p(), false);
    ASSERT_EQ(base_.Teclas(), (Teclas{"fT1", "fT2"}));
    // Empties the messages, so the one looked for below belongs to the failing call.
    frm().List1.Clear();
    p().Parte<AjustesVenta>().CajaFamilias = c.caja;
    if (c.arriba) {
      MuestraPrimeraPaginaFamilias(p(), false);
    } else {
      MuestraSubfamilias(p(), "T1");
    }
    // In the failing sub-family lists the back key comes before H, so key 0 still reading fT1
    // shows that no key is changed until the list is complete.
    EXPECT_EQ(base_.Teclas(), (Teclas{"fT1", "fT2"}));
    // Said in plain words, never as the runtime's error.
    EXPECT_TRUE(HayMensaje("No se pueden mostrar las familias: " + std::string(c.motivo)))
        << ::testing::PrintToString(base_.Mensajes());
    EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
  }
}

TEST_F(PaginasFamiliasTest, AFullStackIsReportedAndTheSubFamiliesShownAllTheSame) {
  std::vector<DatosFamilia> familias = FamiliasPrueba::Raiz(1);
  familias.push_back(FamiliasPrueba::Familia("H", "T1"));
  base_.Familias(familias);
  frm();
  // The root and 19 levels fill the stack's 20 places.
  for (int i = 0; i < 19; ++i) MuestraSubfamilias(p(), "T1");
  EXPECT_EQ(base_.Mensajes(), Teclas{});
  // Opening T1 while it is already on top still takes a new place, so the 19 openings above used
  // up the room. This one is not stored: the count stays at 20 and a message is given, but the
  // list is laid.
  MuestraSubfamilias(p(), "T1");
  EXPECT_TRUE(HayMensaje("No se pueden mostrar las familias: fallo interno del programa"));
  EXPECT_EQ(base_.pila().Count(), 20);
  EXPECT_EQ(base_.Teclas(), (Teclas{"Anterior", "fH"}));
}

TEST_F(PaginasFamiliasTest, EveryFamilyOfAnyTillComesInCaptionOrderWithoutBackKey) {
  // The picture check needs real files. cuadro.jpg lies in imagenes and fuera.jpg beside that
  // folder, so A6 loses its picture because of its place and not because the file is missing.
  std::filesystem::create_directories(base_.prueba().Fichero("imagenes"));
  EscribirTodo(base_.prueba().Fichero("imagenes/cuadro.jpg"), "jpg");
  const std::string foto = RutaAplicacion(p()) + "\\imagenes\\cuadro.jpg";
  const std::string fuera = RutaAplicacion(p()) + "\\fuera.jpg";
  EscribirTodo(base_.prueba().Fichero("fuera.jpg"), "jpg");
  struct Fila {
    const char* codigo;
    const char* descripcion;
    const char* dtactil;
    platform::Variant dibujo;
  };
  const Fila filas[] = {
      {"A1", "ZETA", "Zeta", platform::Variant::Null()},
      {"A2", "ALFA", "Beta", "SINFOTO"},
      {"A3", "GAMMA", "Beta", ""},
      {"A4", "SIN CAJA", "Alfa", "SINFOTO"},
      {"A5", "CUADRO", "Cuadro", foto},
      {"A6", "DELTA", "Delta", fuera},
  };
  for (const Fila& f : filas) {
    base_.Ejecuta(
        "INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, "
        "Padre) VALUES (?, ?, ?, ?, '16711680', '65280', 'XX')",
        {f.codigo, f.descripcion, f.dtactil, f.dibujo});
  }
  // A1 is in two tills and must still come once. A3 is in till 3 alone and comes too, as the till
  // does not matter here. A4 is in no till and gets no key.
  base_.Ejecuta(
      "INSERT INTO FamiliaCaja (ncaja, Codigo, norden) VALUES (1, 'A1', 1), (2, 'A1', 1), "
      "(1, 'A2', 2), (3, 'A3', 1), (1, 'A5', 3), (1, 'A6', 4)");
  // These families exist in memory alone, and opening T puts the window below the top with a back
  // key. The list laid afterwards comes from the database, has no back key, and must leave the
  // stack as it found it.
  base_.Familias(FamiliasPrueba::Hijas("T", 3));
  frm();
  MuestraSubfamilias(p(), "T");
  const std::vector<std::string> pila = base_.Pila();
  frm().IMAGE1.SetVisible(true);
  frm().List1.Clear();  // the load found no family at the top

  CargaTodasFamilias(p());
  EXPECT_EQ(base_.Teclas(), (Teclas{"Beta", "Beta", "Cuadro", "Delta", "Zeta"}));
  PaginasFamilias& paginas = base_.paginas();
  // The order follows the caption and not the code: A2 and A3 share Beta, and A1, shown as Zeta,
  // comes last though it was inserted first.
  const std::string codigos[] = {"A2", "A3", "A5", "A6", "A1"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(paginas.Elemento(0, c).Codigo, codigos[c]);
  // Null, SINFOTO, an empty text and a file outside imagenes all end up as SINFOTO; the file
  // inside the folder keeps its path.
  EXPECT_EQ(paginas.Elemento(0, 0).Dibujo, "SINFOTO");
  EXPECT_EQ(paginas.Elemento(0, 1).Dibujo, "SINFOTO");
  EXPECT_EQ(paginas.Elemento(0, 2).Dibujo, foto);
  EXPECT_EQ(frm().BtFamilia[2].Picture(), foto);
  EXPECT_EQ(paginas.Elemento(0, 3).Dibujo, "SINFOTO");
  EXPECT_EQ(paginas.Elemento(0, 4).Dibujo, "SINFOTO");
  EXPECT_EQ(frm().BtFamilia[0].BackColor(), 16711680);
  EXPECT_EQ(frm().BtFamilia[0].ForeColor(), 65280);
  EXPECT_EQ(paginas.NumeroPaginasFamilias, 1);
  EXPECT_FALSE(frm().IMAGE1.Visible());
  EXPECT_EQ(base_.Pila(), pila);
  EXPECT_EQ(base_.Mensajes(), Teclas{});
}

TEST_F(PaginasFamiliasTest, EveryFamilyReportsAFieldItCannotReadAndGoesOn) {
  // A1 has a Null colour. Its key is still laid, with 0 as the colour, and one message is given,
  // while A2 gets its own 255. Dos sorts before Uno, so A2 is key 0 and A1 key 1.
  base_.Ejecuta(
      "INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto) "
      "VALUES ('A1', 'UNO', 'Uno', 'SINFOTO', NULL, '0'), ('A2', 'DOS', 'Dos', 'SINFOTO', '255', "
      "'0')");
  base_.Ejecuta(
      "INSERT INTO FamiliaCaja (ncaja, Codigo, norden) VALUES (1, 'A1', 1), (1, 'A2', 2)");
  base_.Familias(FamiliasPrueba::Raiz(1));
  frm();
  CargaTodasFamilias(p());
  EXPECT_EQ(base_.Teclas(), (Teclas{"Dos", "Uno"}));
  EXPECT_EQ(base_.Mensajes(),
            Teclas{"No se pueden mostrar las familias: fallo interno del programa"});
  EXPECT_EQ(frm().BtFamilia[0].BackColor(), 255);
  EXPECT_EQ(frm().BtFamilia[1].BackColor(), 0);

  // A query that fails leaves the keys as they were.
  base_.FallaSi([](const std::string& sql) { return sql.find("MaestroFamilia") != sql.npos; });
  frm().List1.Clear();
  CargaTodasFamilias(p());
  EXPECT_EQ(base_.Teclas(), (Teclas{"Dos", "Uno"}));
  EXPECT_FALSE(base_.Mensajes().empty());
}

TEST_F(PaginasFamiliasTest, TheKeyStylesSetEffectStyleBoldAndSizeOfEveryKey) {
  struct Caso {
    uint8_t efecto;
    bool estilo;
    bool negrita;
    uint8_t tamano;
    int16_t efecto_familia;  // from 3 before
    double puntos_familia;
    double puntos_articulo;
  };
  // Effects 0 to 4 are taken as they are, while 5 leaves the 3 set before the call. Sizes 3, 4 and
  // 5 give 11, 7 and 6 points on the article keys but 9 on the family keys. That 9 is not a
  // leftover, since the case before size 3 had set 10.
  const Caso casos[] = {
      {0, true, true, 0, 0, 8, 8},  {4, false, false, 2, 4, 10, 10}, {5, true, true, 3, 3, 9, 11},
      {1, false, true, 4, 1, 9, 7}, {2, true, false, 5, 2, 9, 6},    {3, true, true, 1, 3, 9, 9},
  };
  frm();
  AjustesVenta& venta = p().Parte<AjustesVenta>();
  for (const Caso& c : casos) {
    // The number joins both settings: effect 4 with size 2 is traced as 42.
    SCOPED_TRACE(static_cast<int>(c.efecto) * 10 + c.tamano);
    // A known start for each case, without which an effect the call leaves alone would show the
    // value of the case before.
    base_.paginas().EstiloBtFamilia.fill(EstiloTecla{3, false});
    base_.paginas().EstiloBtArticulo.fill(EstiloTecla{3, false});
    venta.EfectoFamilias = venta.EfectoArticulos = c.efecto;
    venta.EstiloBotonFan = venta.EstiloBotonArt = c.estilo;
    venta.NegritaLetraFamilia = venta.NegritaLetraArticulo = c.negrita;
    venta.TamañoLetraFamilia = venta.TamañoLetraArticulo = c.tamano;
    AplicaEstiloTeclas(p());
    // The first, a middle and the last of the 30 keys of a page.
    for (int16_t k : {0, 17, 29}) {
      const EstiloTecla& familia = base_.paginas().EstiloBtFamilia[static_cast<size_t>(k)];
      const EstiloTecla& articulo = base_.paginas().EstiloBtArticulo[static_cast<size_t>(k)];
      EXPECT_EQ(familia.Efecto, c.efecto_familia);
      EXPECT_EQ(articulo.Efecto, c.efecto_familia);
      // The stored Estilo is the opposite of the setting.
      EXPECT_EQ(familia.Estilo, !c.estilo);
      EXPECT_EQ(articulo.Estilo, !c.estilo);
      EXPECT_EQ(frm().BtFamilia[k].FontBold(), c.negrita);
      EXPECT_EQ(frm().BtArticulo[k].FontBold(), c.negrita);
      EXPECT_EQ(frm().BtFamilia[k].FontSize(), c.puntos_familia);
      EXPECT_EQ(frm().BtArticulo[k].FontSize(), c.puntos_articulo);
    }
  }
}

TEST_F(PaginasFamiliasTest, TheCollectionKeysCloseUpForTheKeysTheTillDoesNotOffer) {
  struct Caso {
    const char* nombre;
    bool contado;
    bool imprimir;
  };
  const Caso casos[] = {
      {"every key", true, true},
      {"no cash-sale key", false, true},
      {"no print key", true, false},
      {"neither", false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The collection keys are placed during the load from these switches, so each case needs a
    // program of its own, with the switches set before frm().
    FamiliasPrueba base;
    base.p().Parte<AjustesVenta>().BotonContado = c.contado;
    base.p().Parte<AjustesImpresion>().BotonImprimir = c.imprimir;
    FrmVentasTactilSuper& f = base.frm();
    // This window is constructed directly and not through the load, so it gives the design places
    // to compare with.
    FrmVentasTactilSuper diseno(base.p());
    EXPECT_EQ(f.FpContado.Visible(), c.contado);
    if (c.contado) {
      EXPECT_EQ(f.FpContado.BackColor(), 5);
      EXPECT_EQ(f.FpContado.ForeColor(), -10);
      EXPECT_EQ(f.CmdF12.Left(), diseno.CmdF12.Left());
    } else {
      EXPECT_EQ(f.CmdF12.Left(), diseno.FpContado.Left());
    }
    // Without the cash-sale key, CmdF12 moves into its place and CmdF1 into the one CmdF12 had.
    // The place of CmdF1 matters even when it is hidden, because CmdParcial then takes it.
    const int32_t izquierda_imprimir = c.contado ? diseno.CmdF1.Left() : diseno.CmdF12.Left();
    EXPECT_EQ(f.CmdF1.Visible(), c.imprimir);
    EXPECT_EQ(f.CmdF1.Left(), izquierda_imprimir);
    if (c.imprimir) {
      EXPECT_EQ(f.CmdParcial.Left(), diseno.CmdParcial.Left());
      EXPECT_EQ(f.CmdParcial.Width(), diseno.CmdParcial.Width());
    } else {
      // Without the print key CmdParcial takes over both its place and its size. With the
      // cash-sale key gone as well, it ends at the design Left of CmdF12.
      EXPECT_EQ(f.CmdParcial.Left(), izquierda_imprimir);
      EXPECT_EQ(f.CmdParcial.Top(), diseno.CmdF1.Top());
      EXPECT_EQ(f.CmdParcial.Width(), diseno.CmdF1.Width());
      EXPECT_EQ(f.CmdParcial.Height(), diseno.CmdF1.Height());
    }
  }
}

}  // namespace

namespace {

// The window's load on a till whose default table is the bar's (16): the
// load makes it current before it lays the keys, so they are the bar's
// families and the quick products of the bar's place. Laid before, they
// were the families of no table (the dining room's) and the quick
// products of no place.
TEST(TecladoCargaTest, TheLoadOpensTheDefaultBarTableAndLaysItsFamiliesAndQuickProducts) {
  FamiliasPrueba base;
  Programa& p = base.p();
  base.ComoLaDejaLaEstacion();
  DatosFamilia barra = FamiliasPrueba::Familia("B1");
  // B1 is for the bar and S1 is not, so the family that gets a key tells which table was current
  // when the keys were laid.
  barra.VerENBarra = true;
  base.Familias({barra, FamiliasPrueba::Familia("S1")});
  // Both settings have to be in place before Frm() loads the window, as together they make 16 the
  // bar's table.
  p.Parte<AjustesVenta>().MesaDefecto = "16";
  p.Parte<AjustesVenta>().MesaDefectoBarra = true;
  base.Ejecuta(
      "UPDATE DefMesas SET Operador = '1', MesaAbierta = 0, Impreso = 0, Modificado = 0 WHERE "
      "nMesa = 16");
  // The four tariffs are made equal, so the outcome does not hang on the hour or the day of the
  // run.
  base.Ejecuta(
      "UPDATE LugaresServicios SET Tarifa = '1', TarifaNocturna = '1', TarifaFinSemana = '1', "
      "TarifaFestivo = '1'");
  for (const auto& [codigo, tactil] :
       std::vector<std::pair<std::string, std::string>>{{"401", "Caña"}, {"101", "Ensalada"}}) {
    base.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
        "TipoArticulo, Vendible, orden, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, "
        "PVP10, IVAarticulo, Foto, Color, ColorTexto, Calificador, PararCantidad) VALUES (?, '01', "
        "?, ?, 'N', 1, 1, 2.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 'SINFOTO', '65280', '0', 0, 0)",
        {codigo, tactil, tactil});
  }
  // The drinks everywhere, the salad only in the dining room.
  base.Ejecuta(
      "INSERT INTO ProductosRapidos (codigo, mostrarcontarifa, mostrarlugar) VALUES ('401', 'T', "
      "'T'), ('101', 'T', '001')");
  // The one window runs from 00:00 to 23:59 and carries the same "T" as both products, which
  // leaves the place to decide between them.
  p.Parte<HorariosMemoria>().HorariosRapidos = {
      FranjaRapidos{}, FranjaRapidos{platform::DateTime::FromCivil(1899, 12, 30, 0, 0),
                                     platform::DateTime::FromCivil(1899, 12, 30, 23, 59), "T"}};

  // No function that lays keys is called after this, so what is read below comes from the load
  // itself.
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  EXPECT_EQ(p.Parte<SesionVenta>().MesaActual(), "16");
  EXPECT_EQ(p.Parte<SesionVenta>().DefinicionMesaActual(), "Mesa 16");
  std::vector<std::string> familias;
  std::vector<std::string> articulos;
  for (int16_t k = 0; k < FrmVentasTactilSuper::kTeclasPagina; ++k) {
    if (frm.BtFamilia[k].Visible()) familias.push_back(frm.BtFamilia[k].Caption());
    if (frm.BtArticulo[k].Visible()) articulos.push_back(frm.BtArticulo[k].Caption());
  }
  EXPECT_EQ(familias, std::vector<std::string>{"fB1"});
  EXPECT_EQ(frm.FpbFamilias.Caption(), kTituloRapidos);
  // Ensalada gets no key because its place, 001, is not the one table 16 belongs to; Caña passes
  // with "T".
  EXPECT_EQ(articulos, std::vector<std::string>{"Caña"});
  EXPECT_EQ(base.Mensajes(), std::vector<std::string>{});
}

}  // namespace
