/*
 * Plays a user at the numeric keypad dialog and checks what it leaves behind for its caller. The
 * exchange runs through the program's Nucleo: a test sets the prompt and entry value there, the
 * modal showing runs a scripted user, and afterwards Cancelado and ValorIntroducido hold the
 * outcome. A check can be armed before a showing, to judge the code typed or to name the kind of
 * code asked for. Runs of wrong codes are counted by kind and make later keypads of that kind
 * wait, measured on the test clock.
 */
#include "core/clave.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/programa.h"

namespace {

constexpr int16_t kIntro = 13;
constexpr int16_t kEscape = 27;
constexpr int16_t kBorrar = 8;

class ClaveTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  // The form belongs to the program and is the same object in each showing. Tests can therefore
  // question it after it closes, and anything one showing leaves in it could reach the next.
  FrmClave& clave() { return *p().Parte<DialogoClave>().formulario; }

  // Shows the keypad with the prompt and the entry value, lets the user act
  // on it, and returns whether it closed.
  void Muestra(const std::string& valor, std::function<void(FrmClave&)> usuario) {
    p().Nucleo().TextoMensaje = "Clave de encargado";
    p().Nucleo().ValorIntroducido = valor;
    // The script has to be in place before ShowModal, which returns only when the dialog is gone.
    // The cast relies on the name: whatever opens as "FrmClave" must really be an FrmClave.
    p().Pantalla().user().When(
        "FrmClave", [usuario](platform::Form& f) { usuario(static_cast<FrmClave&>(f)); });
    clave().ShowModal();
  }

  static void Pulsa(FrmClave& c, const std::string& digitos) {
    // Maps a character to its key by distance from '0', so '7' clicks Numeros[7]. Pass digits
    // only, since any other character gives an index with no digit key behind it.
    for (char d : digitos) c.Numeros[static_cast<int16_t>(d - '0')].Click();
  }
  static void Teclea(FrmClave& c, const std::string& teclas) {
    // Sends each character through the text box's key press, so the keypad's filter sees it,
    // unlike SetText, which places the text directly.
    for (char t : teclas) c.txtCantidad.PressKey(static_cast<int16_t>(t));
  }

  ProgramaPrueba prueba_;
};

TEST_F(ClaveTest, AcceptedCodeIsHandedBackExactlyAsTyped) {
  // Starts as true so that the false expected below can only come from this showing.
  p().Nucleo().Cancelado = true;
  bool cancelar_visible = false;
  std::string titulo;
  Muestra("", [&](FrmClave& c) {
    titulo = c.LblTitulo.Caption();
    cancelar_visible = c.CmdSalir.Visible();
    Pulsa(c, "0042");
    c.Aceptarr[0].Click();
  });
  EXPECT_EQ(titulo, "Clave de encargado");
  EXPECT_TRUE(cancelar_visible);
  EXPECT_FALSE(p().Nucleo().Cancelado);
  // The answer stays text: taken as a number, "0042" would lose its zeros and come back as 42.
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "0042");
  EXPECT_FALSE(clave().HasWindow());
}

TEST_F(ClaveTest, ValueOneHidesTheCancelKeyButEscapeStillCancels) {
  bool cancelar_visible = true;
  Muestra("1", [&](FrmClave& c) {
    cancelar_visible = c.CmdSalir.Visible();
    Pulsa(c, "77");
    // \x1B is character 27, the escape key, and the way out for a user who has no cancel key on
    // screen.
    Teclea(c, "\x1B");
  });
  EXPECT_FALSE(cancelar_visible);
  EXPECT_TRUE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "") << "the input is no answer";
  EXPECT_FALSE(clave().HasWindow());
}

TEST_F(ClaveTest, WithoutTheCancelKeyAcceptingNothingGoesBack) {
  for (const std::string valor : {"1", ""}) {
    SCOPED_TRACE("entry value '" + valor + "'");
    p().Nucleo().Cancelado = false;
    bool abierto = false;
    Muestra(valor, [&](FrmClave& c) {
      c.Aceptarr[0].Click();
      abierto = c.HasWindow();
      if (abierto) c.CmdSalir.Click();
    });
    // With its cancel key shown, an empty text is refused as any text
    // that is not a number.
    EXPECT_EQ(abierto, valor.empty());
    // Both passes end cancelled and empty, by different roads. With "1" the accept key itself
    // closes the keypad; with "" it stays open and the script has to press the cancel key. Only
    // `abierto` tells them apart.
    EXPECT_TRUE(p().Nucleo().Cancelado);
    EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
  }
}

TEST_F(ClaveTest, ACodeIsPublishedAsDotsAndANumberAskedForAsItsDigits) {
  for (const bool digitos : {false, true}) {
    p().Nucleo().TecladoMuestraDigitos = digitos;
    std::string publicado;
    std::string texto;
    Muestra("", [&](FrmClave& c) {
      Pulsa(c, "1234");
      // Both texts are read while the keypad is open. Text holds the real digits in either mode;
      // only the published form changes, so "1234" goes out as four dots unless digits were asked
      // for.
      publicado = c.txtCantidad.PublishedText();
      texto = c.txtCantidad.Text();
      c.Aceptarr[0].Click();
    });
    EXPECT_EQ(texto, "1234");
    EXPECT_EQ(publicado, digitos ? "1234" : "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(p().Nucleo().ValorIntroducido, "1234");
    // The showing clears the flag, so a caller that wants digits has to set it again before each
    // one.
    EXPECT_FALSE(p().Nucleo().TecladoMuestraDigitos) << "read once, for one showing";
  }
}

TEST_F(ClaveTest, WrongCodesInARowMakeTheKeypadsOfTheirKindWaitLongerEachTime) {
  // Accepts "5" at a keypad asking `tipo`, `ms` after it opens; whether it
  // was taken.
  const auto acepta_tras = [&](int64_t ms, std::string* titulo = nullptr,
                               const char* tipo = "C_CAJON") {
    bool tomado = false;
    // With no check function the keypad applies the wait of `tipo` but judges nothing. Taking "5"
    // therefore does not end the run of wrong codes, and the next wrong one still adds to it.
    ArmaComprobacionClave(p(), {tipo, nullptr});
    Muestra("", [&](FrmClave& c) {
      // The clock moves with the keypad already open and is never set back, so time spent in one
      // call counts towards the wait met in the next.
      prueba_.reloj().Advance(ms);
      Pulsa(c, "5");
      c.Aceptarr[0].Click();
      tomado = !c.HasWindow();
      if (titulo != nullptr) *titulo = c.LblTitulo.Caption();
      if (!tomado) c.CmdSalir.Click();
    });
    return tomado;
  };
  AnotaClaveErronea(p(), "C_CAJON");
  AnotaClaveErronea(p(), "C_CAJON");
  EXPECT_TRUE(acepta_tras(0)) << "two wrong codes impose no wait";
  AnotaClaveErronea(p(), "C_CAJON");
  std::string titulo;
  EXPECT_FALSE(acepta_tras(0, &titulo));
  EXPECT_EQ(titulo, "Espere 1 s: demasiadas claves erroneas");
  EXPECT_TRUE(acepta_tras(0, nullptr, kClavesUsuarios)) << "another kind of code does not wait";
  EXPECT_TRUE(acepta_tras(1000));
  AnotaClaveErronea(p(), "C_CAJON");
  // The third wrong code in a row costs 1 s and the fourth 2 s. Here 1999 ms fall one short, and
  // the single millisecond of the next call completes the 2000.
  EXPECT_FALSE(acepta_tras(1999));
  EXPECT_TRUE(acepta_tras(1));
  // These bring the run to 24. The wait has stopped growing at 60 s, so 59999 ms are refused and
  // one more is enough.
  for (int i = 0; i < 20; ++i) AnotaClaveErronea(p(), "C_CAJON");
  EXPECT_FALSE(acepta_tras(59999)) << "at most a minute";
  EXPECT_TRUE(acepta_tras(1));
  // Opens a new wait that only the right code after it can lift, as the next attempt advances the
  // clock by nothing.
  AnotaClaveErronea(p(), "C_CAJON");
  AnotaClaveCorrecta(p(), "C_CAJON");
  EXPECT_TRUE(acepta_tras(0)) << "a right code ends the wait";
  // The log counts the wrong codes in a row by kind, never with a code.
  const std::string log = prueba_.TextoLog();
  EXPECT_NE(log.find("Clave erronea de C_CAJON: 2 seguidas"), std::string::npos) << log;
  // 24 is 3 + 1 + 20: the codes accepted in between did not restart the count.
  EXPECT_NE(log.find("Clave erronea de C_CAJON: 24 seguidas"), std::string::npos) << log;
}

TEST_F(ClaveTest, AnArmedKeypadSaysAWrongCodeUntilTheNextKeyAndHandsBackOnlyARightOne) {
  std::vector<std::string> vistos;
  // The check notes each code it is asked about, so `vistos` shows both how often it ran and with
  // what text. It holds `vistos` by reference, which must outlive the showing.
  ArmaComprobacionClave(p(), {"DESCUENTO", [&](const std::string& codigo) {
                                vistos.push_back(codigo);
                                return codigo == "4719" ? ClaveComprobada::kCorrecta
                                                        : ClaveComprobada::kErronea;
                              }});
  std::vector<std::string> titulos;
  bool abierto_tras_erronea = false;
  Muestra("", [&](FrmClave& c) {
    for (const char* codigo : {"1", "2", "3"}) {
      Pulsa(c, codigo);
      c.Aceptarr[0].Click();
      titulos.push_back(c.LblTitulo.Caption());
      abierto_tras_erronea = c.HasWindow();
    }
    // This key press clears the notice and replaces the refused "3". Aceptarr[1] then deletes the
    // "7", which would otherwise lead the next code and make it "74719".
    Pulsa(c, "7");
    titulos.push_back(c.LblTitulo.Caption());
    c.Aceptarr[1].Click();
    // Three wrong codes in a row have started a wait of 1 s. Without this step even the right code
    // would be refused.
    prueba_.reloj().Advance(1000);
    Pulsa(c, "4719");
    c.Aceptarr[0].Click();
  });
  EXPECT_TRUE(abierto_tras_erronea);
  // The second entry is "2" and not "12" because a refused code is replaced by the next digit.
  EXPECT_EQ(vistos, (std::vector<std::string>{"1", "2", "3", "4719"}));
  ASSERT_EQ(titulos.size(), 4u);
  EXPECT_EQ(titulos[0], "Clave erronea");
  EXPECT_EQ(titulos[1], "Clave erronea");
  EXPECT_EQ(titulos[2], "Clave erronea. Espere 1 s: demasiadas claves erroneas");
  EXPECT_EQ(titulos[3], "Clave de encargado") << "the next key brings the prompt back";
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "4719");
  EXPECT_EQ(EsperaClave(p(), "DESCUENTO"), 0) << "the right code ended the wait";
  // Read once: the next showing has no check.
  Muestra("", [](FrmClave& c) {
    Pulsa(c, "1");
    c.Aceptarr[0].Click();
  });
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "1");
}

TEST_F(ClaveTest, AWrongCodeHandedBackIsSaidByTheNextKeypadOfItsKindOnly) {
  // kDevuelta marks a code as wrong yet still closes the keypad and hands it over, whereas
  // kErronea keeps the keypad open. The notice then has to wait for a later showing.
  const ComprobacionClave devuelve{kClavesUsuarios, [](const std::string& codigo) {
                                     return codigo == "1111" ? ClaveComprobada::kCorrecta
                                                             : ClaveComprobada::kDevuelta;
                                   }};
  std::string titulo;
  const auto teclea = [&](const std::string& codigo) {
    Muestra("", [&](FrmClave& c) {
      titulo = c.LblTitulo.Caption();
      Pulsa(c, codigo);
      c.Aceptarr[0].Click();
    });
  };
  ArmaComprobacionClave(p(), devuelve);
  teclea("5");
  EXPECT_EQ(titulo, "Clave de encargado");
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "5") << "handed back for the road to refuse";
  ArmaComprobacionClave(p(), devuelve);
  teclea("6");
  EXPECT_EQ(titulo, "Clave erronea");
  // A keypad of another kind does not say it.
  ArmaComprobacionClave(p(), {"C_CAJON", nullptr});
  teclea("7");
  EXPECT_EQ(titulo, "Clave de encargado");
  // "6" was wrong too, so its notice was pending when the C_CAJON keypad opened. That showing used
  // it up without saying it, which is why this one opens with the plain prompt.
  ArmaComprobacionClave(p(), devuelve);
  teclea("1111");
  EXPECT_EQ(titulo, "Clave de encargado") << "said once, by the next showing";
  EXPECT_EQ(EsperaClave(p(), kClavesUsuarios), 0);
}

TEST_F(ClaveTest, CancelKeyCancelsWithNoCode) {
  p().Nucleo().Cancelado = false;
  Muestra("previo", [](FrmClave& c) {
    Pulsa(c, "12");
    c.CmdSalir.Click();
  });
  EXPECT_TRUE(p().Nucleo().Cancelado);
  // Neither the typed "12" nor the entry value "previo" may survive a cancel.
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

TEST_F(ClaveTest, KeyboardTakesOnlyDigitsCommaAndBackspace) {
  Muestra("", [](FrmClave& c) {
    // The letters, the dot and the space are dropped, which leaves "123,5". Backspace makes it
    // "123," and the 7 gives "123,7", which the enter key accepts.
    Teclea(c, "1a2.3 ,5x");
    Teclea(c, std::string(1, static_cast<char>(kBorrar)));
    Teclea(c, "7");
    Teclea(c, std::string(1, static_cast<char>(kIntro)));
  });
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "123,7");
}

TEST_F(ClaveTest, WhatIsNotANumberIsRefusedSelectedAndReplacedByTheNextDigit) {
  struct Caso {
    std::string texto;
    // The texts go in through SetText, so they can hold dots, signs and letters that the key
    // filter would stop. One comma is admitted, as in "1.234,5", but not two, and a comma alone is
    // no number.
    bool aceptado;
  } casos[] = {
      {"", false},  {"12,5", true},   {"1.234", true}, {"1.234,5", true}, {"-3", true},
      {",", false}, {"1,2,3", false}, {"12ab", false}, {"  ", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("'" + c.texto + "'");
    p().Nucleo().Cancelado = true;
    bool abierto = false;
    std::string tras_digito;
    Muestra("antes", [&](FrmClave& k) {
      // A reader delivers the code into the box and marks it.
      k.txtCantidad.SetText(c.texto);
      k.MarcaOperadorTarjetas();
      abierto = k.HasWindow();
      if (abierto) {
        EXPECT_EQ(k.txtCantidad.Text(), c.texto) << "the refused text stays";
        EXPECT_EQ(k.txtCantidad.SelStart(), 0);
        // The refused text is selected whole, so the next digit replaces it: "12ab" followed by 9
        // leaves "9", not "12ab9".
        EXPECT_EQ(k.txtCantidad.SelLength(), static_cast<int32_t>(c.texto.size()));
        Pulsa(k, "9");
        tras_digito = k.txtCantidad.Text();
        k.CmdSalir.Click();
      }
    });
    EXPECT_EQ(abierto, !c.aceptado);
    if (c.aceptado) {
      EXPECT_FALSE(p().Nucleo().Cancelado);
      EXPECT_EQ(p().Nucleo().ValorIntroducido, c.texto);
    } else {
      EXPECT_EQ(tras_digito, "9");
      EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
    }
  }
}

TEST_F(ClaveTest, DigitKeysAppendOnceTheLoadSelectionIsGone) {
  std::vector<std::string> textos;
  Muestra("", [&](FrmClave& c) {
    Pulsa(c, "5");
    textos.push_back(c.txtCantidad.Text());
    Pulsa(c, "06");
    textos.push_back(c.txtCantidad.Text());
    c.Aceptarr[1].Click();
    textos.push_back(c.txtCantidad.Text());
    // Three deletions on the two characters of "50": the last one meets an empty box and must do
    // no harm.
    c.Aceptarr[1].Click();
    c.Aceptarr[1].Click();
    c.Aceptarr[1].Click();
    textos.push_back(c.txtCantidad.Text());
    c.CmdSalir.Click();
  });
  EXPECT_EQ(textos, (std::vector<std::string>{"5", "506", "50", ""}));
}

TEST_F(ClaveTest, EachShowingStartsEmptyAndSelected) {
  std::string segundo;
  Muestra("", [](FrmClave& c) {
    Pulsa(c, "123");
    c.CmdSalir.Click();
  });
  Muestra("", [&](FrmClave& c) {
    // The form object is shared with the first showing, so the "123" typed there would still be
    // here if opening did not clear the box.
    segundo = c.txtCantidad.Text();
    c.CmdSalir.Click();
  });
  EXPECT_EQ(segundo, "");
}

TEST_F(ClaveTest, ClosedOtherwiseCountsAsCancelledWithNoCode) {
  p().Nucleo().Cancelado = false;
  Muestra("previo", [](FrmClave& c) {
    ClaveTest::Pulsa(c, "4");
    // Closes the window with neither the accept nor the cancel key, so the outcome has to be
    // settled by the closing itself.
    c.Unload();
  });
  EXPECT_TRUE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

TEST_F(ClaveTest, AnEarlierCancelNeverDecidesALaterShowing) {
  // A cancelled showing, then one closed by the card reader's code.
  Muestra("", [](FrmClave& c) { c.CmdSalir.Click(); });
  ASSERT_TRUE(p().Nucleo().Cancelado);
  bool cancelado_al_abrir = true;
  std::string valor_al_abrir = "x";
  Muestra("1", [&](FrmClave& c) {
    // Read before the script touches anything, so these values show that opening resets the
    // outcome. Without that reset, the first showing's Cancelado would still be true when the
    // reader's code closes this one.
    cancelado_al_abrir = p().Nucleo().Cancelado;
    valor_al_abrir = p().Nucleo().ValorIntroducido;
    c.txtCantidad.SetText("31");
    c.MarcaOperadorTarjetas();
  });
  EXPECT_FALSE(cancelado_al_abrir);
  EXPECT_EQ(valor_al_abrir, "");
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "31");
}

TEST_F(ClaveTest, FlashesRedWhileActive) {
  std::vector<int32_t> colores;
  Muestra("", [&](FrmClave& c) {
    for (int i = 0; i < 3; ++i) {
      prueba_.reloj().Advance(250);
      // Advance only moves the clock; the timer that is due runs when the loop handles its events.
      // Each 250 ms step lowers the colour by 15.
      c.loop().DoEvents();
      colores.push_back(c.BackColor());
    }
    c.CmdSalir.Click();
  });
  EXPECT_EQ(colores, (std::vector<int32_t>{255, 240, 225}));
}

}  // namespace
