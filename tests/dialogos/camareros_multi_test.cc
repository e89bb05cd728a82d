/*
 * Opens the multiple-operator dialog through the dialog host and checks what it shows and what it
 * leaves in the core's state. Tests insert operator rows, then Abre reloads the operators cache,
 * registers the user's action and shows the dialog; the action runs while the form is open and has
 * to close it. Pagina and Teclas turn the keys on screen into plain text that can be compared with
 * expected lists. After closing, the outcome is read from OperadoresSeleccionados and Cancelado in
 * the core, not from the form. The last test builds the form directly, because it looks at nothing
 * but the layout.
 */
#include "dialogos/camareros_multi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/registro.h"
#include "masterdata/maestros_prueba.h"
#include "platform/variant.h"
#include "salesrules/mesas_camareros.h"

namespace {

using platform::Variant;

// Red sits in the low byte: 255 is pure red, and 33023 is 128 * 256 + 255, full red with half
// green.
constexpr int32_t kNaranja = 33023;
constexpr int32_t kRojo = 255;
constexpr int32_t kNegro = 0;

// "OP01", "OP02" ... : the name of operator n of AnadeMultiples.
std::string Nombre(int n) {
  // "OP", two digits and the terminator take 5 of the 8 bytes; snprintf would cut a longer number
  // short instead of writing past the end.
  char texto[8];
  std::snprintf(texto, sizeof texto, "OP%02d", n);
  return texto;
}

// Both ends are included: Serie(16, 16) gives the single name OP16, and a desde above hasta gives
// an empty list.
std::vector<std::string> Serie(int desde, int hasta) {
  std::vector<std::string> nombres;
  for (int n = desde; n <= hasta; ++n) nombres.push_back(Nombre(n));
  return nombres;
}

// What the user sees of the operator keys: the name each shown pair
// shows, in key order, with " *" when it is in the selected colour. Shown
// pairs must be the first ones.
std::vector<std::string> Pagina(const FrmCamareroGraficoMulti& f) {
  std::vector<std::string> vistos;
  // Turns true at the first hidden key; a visible key found after that fails the check, since
  // operators have to fill the page from key 0 without gaps.
  bool hueco = false;
  for (int16_t k = 0; k < 15; ++k) {
    const platform::CommandButton& tecla = f.Nombres[k];
    const platform::CommandButton& tira = f.fOTO[k];
    if (!tecla.Visible()) {
      EXPECT_FALSE(tira.Visible()) << "strip " << k << " without its key";
      hueco = true;
      continue;
    }
    EXPECT_FALSE(hueco) << "key " << k << " shown after a hidden one";
    // A visible strip means the operator has a photo: the name and the selection colour are then
    // on the strip, otherwise on the key itself.
    const bool con_foto = tira.Visible();
    const std::string nombre = con_foto ? tira.Caption() : tecla.Caption();
    const int32_t color = con_foto ? tira.BackColor() : tecla.BackColor();
    // The unselected colour depends on the form of the pair, black for a strip and orange for a
    // tall key. Any other colour fails here, so a missing " *" really means not selected.
    EXPECT_TRUE(color == kRojo || color == (con_foto ? kNegro : kNaranja))
        << "key " << k << " coloured " << color;
    vistos.push_back(nombre + (color == kRojo ? " *" : ""));
  }
  return vistos;
}

// The other keys shown: "<" previous page, ">" next page, "A" Aceptar, "C"
// Cancelar.
std::string Teclas(const FrmCamareroGraficoMulti& f) {
  // The letters are added in a fixed order, so a middle page with nobody chosen reads exactly
  // "<>C".
  std::string t;
  if (f.Command1.Visible()) t += "<";
  if (f.Command2.Visible()) t += ">";
  if (f.Command3.Visible()) t += "A";
  if (f.Command4.Visible()) t += "C";
  return t;
}

// Every test gets its own fixture and so its own base_; the cases looped inside one test share it,
// which is why those loops delete the operators before adding their own.
class CamarerosMultiTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  EstadoNucleo& Nucleo() { return p().Nucleo(); }

  // An operator of the installation; a Null photo is "SINFOTO" in the cache.
  void AnadeOperador(int codigo, const std::string& nombre, bool multiple,
                     const Variant& foto = Variant::Null()) {
    // The multiple flag is stored in the Reparto column, and the code is bound as text.
    base_.Ejecuta(
        "INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto) VALUES (?, ?, ?, ?, ?)",
        {std::to_string(codigo), nombre, foto, true, multiple});
  }
  // Operators 1 to n, named Nombre(n), all flagged, without photos.
  void AnadeMultiples(int n) {
    for (int i = 1; i <= n; ++i) AnadeOperador(i, Nombre(i), true);
  }
  // Loads the operators cache as the start-up does, then shows the dialog
  // through the dialog host; the user does what accion does and must close
  // it.
  void Abre(const std::function<void(FrmCamareroGraficoMulti&)>& accion) {
    // The cache is reloaded at each opening, so rows added or deleted since the last one count.
    // The action must be registered before MuestraModal, because the tests read its results as
    // soon as that call returns.
    CargaCamareros(p());
    p().Pantalla().user().When("FrmCamareroGraficoMulti", [accion](platform::Form& f) {
      accion(static_cast<FrmCamareroGraficoMulti&>(f));
    });
    p().Parte<AnfitrionDialogos>().MuestraModal("FrmCamareroGraficoMulti");
  }
  // "Codigo Nombre" of every chosen operator.
  std::vector<std::string> Elegidos() {
    std::vector<std::string> r;
    // Keeps the order of the core's list, so comparisons check the order handed back as well as
    // the members.
    for (const auto& o : Nucleo().OperadoresSeleccionados) r.push_back(o.Codigo + " " + o.Nombre);
    return r;
  }
  // Path text of a photo file that exists in the program folder.
  std::string FotoQueExiste(const std::string& nombre) {
    // The content is just the six characters GIF89a, even under a .jpg name: the tests compare the
    // path and need a file that exists, not a picture that can be drawn.
    EscribirTodo(base_.prueba().Fichero(nombre), "GIF89a");
    return RutaAplicacion(p()) + "\\" + nombre;
  }

  BaseMaestros base_;
};

TEST_F(CamarerosMultiTest, PagesHoldFifteenAndThePageKeysShowWhereAnotherPageIs) {
  struct Vista {
    std::vector<std::string> nombres;
    std::string teclas;
  };
  // The cases sit around the page limit: 15 operators fill one page with no ">", 16 put one on a
  // second page, and 31 make 15 + 15 + 1, so that a middle page shows both arrows. "A" is absent
  // throughout because nobody is chosen.
  const struct {
    int operadores;
    std::vector<Vista> paginas;
  } casos[] = {
      {1, {{Serie(1, 1), "C"}}},
      {15, {{Serie(1, 15), "C"}}},
      {16, {{Serie(1, 15), ">C"}, {Serie(16, 16), "<C"}}},
      {31, {{Serie(1, 15), ">C"}, {Serie(16, 30), "<>C"}, {Serie(31, 31), "<C"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.operadores);
    base_.Ejecuta("DELETE FROM Operadores");
    AnadeMultiples(caso.operadores);
    std::vector<Vista> adelante;
    std::vector<Vista> atras;
    Abre([&](FrmCamareroGraficoMulti& f) {
      adelante.push_back({Pagina(f), Teclas(f)});
      while (f.Command2.Visible()) {
        f.Command2.Click();
        adelante.push_back({Pagina(f), Teclas(f)});
      }
      // The last page is recorded again before going back, so atras ends up with as many entries
      // as adelante.
      atras.push_back({Pagina(f), Teclas(f)});
      while (f.Command1.Visible()) {
        f.Command1.Click();
        atras.push_back({Pagina(f), Teclas(f)});
      }
      f.Command4.Click();
    });
    // These must stop the test, not just report, since the loop below indexes both vectors by the
    // expected page count.
    ASSERT_EQ(adelante.size(), caso.paginas.size());
    ASSERT_EQ(atras.size(), caso.paginas.size());
    for (size_t i = 0; i < caso.paginas.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(adelante[i].nombres, caso.paginas[i].nombres);
      EXPECT_EQ(adelante[i].teclas, caso.paginas[i].teclas);
      // The way back is in reverse order: with 3 pages, page 0 is compared with atras[2] and page
      // 2 with atras[0].
      const Vista& vuelta = atras[caso.paginas.size() - 1 - i];
      EXPECT_EQ(vuelta.nombres, caso.paginas[i].nombres);
      EXPECT_EQ(vuelta.teclas, caso.paginas[i].teclas);
    }
  }
}

TEST_F(CamarerosMultiTest, AcceptingHandsBackTheFlaggedOperatorsChosenInCodeOrder) {
  // Inserted out of order and with codes of different length: sorted as text, 12 would come before
  // 3, while the expected order is 3, 12, 20. EVA is not flagged and must not appear.
  AnadeOperador(12, "LUIS", true);
  AnadeOperador(3, "ANA", true);
  AnadeOperador(7, "EVA", false);
  AnadeOperador(20, "PEPE", true);
  // Set beforehand so that the false expected at the end can come only from accepting.
  Nucleo().Cancelado = true;
  std::vector<std::string> vistos;
  Abre([&](FrmCamareroGraficoMulti& f) {
    vistos = Pagina(f);
    // PEPE is pressed before ANA, yet the result lists 3 before 20: the order of pressing does not
    // count.
    f.Nombres[2].Click();
    f.Nombres[0].Click();
    f.Command3.Click();
  });
  EXPECT_EQ(vistos, (std::vector<std::string>{"ANA", "LUIS", "PEPE"}));
  EXPECT_EQ(Elegidos(), (std::vector<std::string>{"3 ANA", "20 PEPE"}));
  EXPECT_FALSE(Nucleo().Cancelado);
}

TEST_F(CamarerosMultiTest, APressTogglesTheOperatorAndAceptarShowsWhileOneIsChosen) {
  const std::string foto = FotoQueExiste("eva.gif");
  const struct {
    const char* como;
    Variant foto;
    bool tira;  // press the strip instead of the name key
  } casos[] = {
      {"tall key", Variant::Null(), false},
      {"photo, its key", foto, false},
      {"photo, its strip", foto, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.como);
    base_.Ejecuta("DELETE FROM Operadores");
    AnadeOperador(1, "EVA", true, caso.foto);
    AnadeOperador(2, "LUIS", true);
    std::vector<std::vector<std::string>> paginas;
    std::vector<std::string> teclas;
    Abre([&](FrmCamareroGraficoMulti& f) {
      const auto pulsa = [&] {
        caso.tira ? f.fOTO[0].Click() : f.Nombres[0].Click();
        paginas.push_back(Pagina(f));
        teclas.push_back(Teclas(f));
      };
      // The first press selects EVA and brings up Aceptar ("AC"); the second lets her go and hides
      // it again ("C").
      pulsa();
      pulsa();
      f.Command4.Click();
    });
    EXPECT_EQ(paginas, (std::vector<std::vector<std::string>>{{"EVA *", "LUIS"}, {"EVA", "LUIS"}}));
    EXPECT_EQ(teclas, (std::vector<std::string>{"AC", "C"}));
  }
}

TEST_F(CamarerosMultiTest, AnOperatorWithoutAPhotoFileGetsATallNameKey) {
  const std::string foto = FotoQueExiste("ana.jpg");
  // A photo path whose file does not exist must look the same as no photo: a key 2175 high
  // carrying the name, and no strip. With a file the key is 1815 high, carries the picture and no
  // text, and the name moves to the strip.
  const struct {
    const char* como;
    Variant foto;
    int32_t alto;
    std::string texto_tecla;
    std::string imagen;
    std::string clase;
    bool tira;
  } casos[] = {
      {"SINFOTO", Variant::Null(), 2175, "ANA", "", "CommandButton", false},
      {"missing file", RutaAplicacion(p()) + "\\nadie.jpg", 2175, "ANA", "", "CommandButton",
       false},
      {"photo", foto, 1815, "", foto, "CommandButton", true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.como);
    base_.Ejecuta("DELETE FROM Operadores");
    AnadeOperador(4, "ANA", true, caso.foto);
    Abre([&](FrmCamareroGraficoMulti& f) {
      EXPECT_TRUE(f.Nombres[0].Visible());
      EXPECT_EQ(f.Nombres[0].Height(), caso.alto);
      EXPECT_EQ(f.Nombres[0].Caption(), caso.texto_tecla);
      EXPECT_EQ(f.Nombres[0].Picture(), caso.imagen);
      EXPECT_EQ(f.Nombres[0].KindName(), caso.clase) << "what the browser page draws";
      EXPECT_EQ(f.Nombres[0].BackColor(), kNaranja);
      EXPECT_EQ(f.fOTO[0].Visible(), caso.tira);
      if (caso.tira) {
        EXPECT_EQ(f.fOTO[0].Caption(), "ANA");
        EXPECT_EQ(f.fOTO[0].BackColor(), kNegro);
        // The strip starts exactly where the shorter key ends, with neither gap nor overlap.
        EXPECT_EQ(f.fOTO[0].Top(), f.Nombres[0].Top() + f.Nombres[0].Height());
      }
      f.Command4.Click();
    });
  }
}

TEST_F(CamarerosMultiTest, SelectionsSurvivePaging) {
  AnadeMultiples(16);
  std::vector<std::vector<std::string>> paginas;
  Abre([&](FrmCamareroGraficoMulti& f) {
    // Key indexes are relative to the page: key 2 on the first page is OP03, while key 0 on the
    // second is the sixteenth operator, OP16.
    f.Nombres[2].Click();
    f.Command2.Click();
    f.Nombres[0].Click();
    f.Command1.Click();
    // Both pages are looked at again after leaving them, so the marks must come from a remembered
    // selection and not from what the keys last showed.
    paginas.push_back(Pagina(f));
    f.Command2.Click();
    paginas.push_back(Pagina(f));
    f.Command3.Click();
  });
  std::vector<std::string> primera = Serie(1, 15);
  primera[2] += " *";
  EXPECT_EQ(paginas, (std::vector<std::vector<std::string>>{primera, {"OP16 *"}}));
  EXPECT_EQ(Elegidos(), (std::vector<std::string>{"3 OP03", "16 OP16"}));
}

TEST_F(CamarerosMultiTest, CancellingKeepsThePreviousChoiceAndTheNextOpeningStartsAfresh) {
  AnadeMultiples(16);
  Abre([](FrmCamareroGraficoMulti& f) {
    f.Nombres[0].Click();
    f.Command3.Click();
  });
  ASSERT_EQ(Elegidos(), std::vector<std::string>{"1 OP01"});
  std::vector<std::string> al_abrir;
  std::string teclas_al_abrir;
  // Chooses OP16 on the second page and cancels, leaving both a page and a selection that the
  // third opening must not inherit.
  Abre([&](FrmCamareroGraficoMulti& f) {
    f.Command2.Click();
    f.Nombres[0].Click();
    f.Command4.Click();
  });
  Abre([&](FrmCamareroGraficoMulti& f) {
    al_abrir = Pagina(f);
    teclas_al_abrir = Teclas(f);
    f.Command4.Click();
  });
  // OP01 is still the accepted choice although two cancelled openings followed, and the third one
  // did not show it as selected either.
  EXPECT_EQ(Elegidos(), std::vector<std::string>{"1 OP01"});
  EXPECT_TRUE(Nucleo().Cancelado);
  EXPECT_EQ(al_abrir, Serie(1, 15)) << "page 0, nothing selected";
  EXPECT_EQ(teclas_al_abrir, ">C");
}

TEST_F(CamarerosMultiTest, TheLoadRoundsTheWindowAndLeavesTheDefaultPointer) {
  AnadeMultiples(2);
  const struct {
    const char* como;
    std::function<void(FrmCamareroGraficoMulti&)> cierra;
  } casos[] = {
      {"cancel", [](FrmCamareroGraficoMulti& f) { f.Command4.Click(); }},
      {"an operator, then accept",
       [](FrmCamareroGraficoMulti& f) {
         // Were this press to count, it would select operator 2 and the next press would let it
         // go, so the final check for OP02 would fail.
         f.fOTO[1].Click();  // hidden: a tall key has no strip to press
         f.Nombres[1].Click();
         f.Command3.Click();
       }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.como);
    bool redondeada = false;
    int16_t puntero = -1;
    Abre([&](FrmCamareroGraficoMulti& f) {
      redondeada = f.WindowRegion() != nullptr;
      puntero = p().Pantalla().MousePointer();
      caso.cierra(f);
    });
    EXPECT_TRUE(redondeada);
    EXPECT_EQ(puntero, platform::kPointerDefault);
  }
  // Checked after the loop because the accepting case runs last; the cancelling case before it
  // chooses nobody.
  EXPECT_EQ(Elegidos(), std::vector<std::string>{"2 OP02"});
}

TEST_F(CamarerosMultiTest, NoFlaggedOperatorGivesTheMessageAndOnlyCancel) {
  AnadeOperador(1, "ANA", false);
  AnadeOperador(2, "LUIS", false);
  Nucleo().Cancelado = false;
  // Starts with a dummy entry, so the empty list expected below proves that the page was really
  // looked at.
  std::vector<std::string> vistos{"not looked"};
  std::string teclas;
  Abre([&](FrmCamareroGraficoMulti& f) {
    vistos = Pagina(f);
    teclas = Teclas(f);
    f.Command4.Click();
  });
  EXPECT_EQ(vistos, std::vector<std::string>{});
  EXPECT_EQ(teclas, "C");
  EXPECT_EQ(Nucleo().TipoMensaje, 1);
  // The whole text is compared literally, including the \r between its two sentences.
  EXPECT_EQ(base_.Mensajes(),
            std::vector<std::string>{"No se han definido Operadores multiples\rActive el campo "
                                     "operador multiple en Ficheros Maestos->operadores"});
  EXPECT_TRUE(Nucleo().Cancelado);
}

TEST_F(CamarerosMultiTest, TheKeysLieInThreeRowsOfFiveWithoutOverlapInsideTheForm) {
  // Built but never shown, so sizes and positions are those the form is constructed with, before
  // any operator changes a key's height.
  FrmCamareroGraficoMulti f(p());
  for (int16_t k = 0; k < 15; ++k) {
    SCOPED_TRACE(k);
    const platform::CommandButton& tecla = f.Nombres[k];
    const platform::CommandButton& tira = f.fOTO[k];
    EXPECT_EQ(tecla.Width(), 2055);
    EXPECT_EQ(tecla.Height(), 1815);
    EXPECT_EQ(tira.Left(), tecla.Left());
    EXPECT_EQ(tira.Top(), tecla.Top() + 1815);
    EXPECT_EQ(tira.Width(), 2055);
    EXPECT_EQ(tira.Height(), 375);
    // Keys run left to right, five a row: key 7 is compared with key 6, while key 5 opens a row
    // and is compared with key 0, above it.
    if (k % 5 != 0) {
      EXPECT_EQ(tecla.Top(), f.Nombres[k - 1].Top()) << "same row";
      EXPECT_GT(tecla.Left(), f.Nombres[k - 1].Left());
    } else if (k > 0) {
      EXPECT_EQ(tecla.Left(), f.Nombres[0].Left()) << "a new row starts under the first";
      // Keys measure 1815 here but grow to 2175 for an operator without a photo, so the next row
      // has to leave that much room.
      EXPECT_GE(tecla.Top(), f.Nombres[k - 5].Top() + 2175) << "room for a tall key above";
    }
  }
  const std::vector<platform::Control*>& controles = f.Controls();
  for (size_t i = 0; i < controles.size(); ++i) {
    const platform::Control& a = *controles[i];
    SCOPED_TRACE(a.Name() + std::to_string(a.Index()));
    EXPECT_GT(a.Width(), 0);
    EXPECT_GT(a.Height(), 0);
    EXPECT_GE(a.Left(), 0);
    EXPECT_GE(a.Top(), 0);
    EXPECT_LE(a.Left() + a.Width(), f.Width());
    EXPECT_LE(a.Top() + a.Height(), f.Height());
    for (size_t j = i + 1; j < controles.size(); ++j) {
      const platform::Control& b = *controles[j];
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Touching edges pass, as a strip does at its key's top + 1815.
      const bool separados = a.Left() + a.Width() <= b.Left() || b.Left() + b.Width() <= a.Left() ||
                             a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
      EXPECT_TRUE(separados) << "overlaps " << b.Name() << b.Index();
    }
  }
  EXPECT_EQ(f.Command1.Caption(), "<");
  EXPECT_EQ(f.Command2.Caption(), ">");
  EXPECT_EQ(f.Command3.Caption(), "Aceptar");
  EXPECT_EQ(f.Command4.Caption(), "Cancelar");
}

}  // namespace
