/*
 * Tests the prompts put to the user: yes/no questions, questions on the message list, informations
 * and the keypad for a code. A test first scripts the user by registering a callback for a form
 * name, then calls the prompt, and the callback works the dialog while it is shown. Results come
 * back through the shared fields of Nucleo (RespuestaMensaje, Cancelado, ValorIntroducido), so
 * many tests put stale values there first. With the screen unattended no dialog opens and the
 * prompt has to settle on its default answer.
 */
#include "core/preguntas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/clave.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"

namespace {

class PreguntasTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  // Reads the message list of the main window, oldest message first, as the tests expect the last
  // one asked at the back.
  std::vector<std::string> Lista() {
    auto& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    std::vector<std::string> textos;
    for (int32_t i = 0; i < lista.ListCount(); ++i) textos.push_back(lista.List(i));
    return textos;
  }
  // The user answers the next question with the key; what the dialog showed
  // is kept.
  void Responde(bool si) {
    // The callback runs later, inside the prompt, so si is captured by value. Caption and
    // visibility are read before the click, because the click answers the dialog.
    p().Pantalla().user().When("FrmMensaje", [this, si](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      mostrado_ = m.LblMensaje.Caption();
      con_no_ = m.Command2.Visible();
      aviso_ = m.Label1.Visible();
      (si ? m.Command1 : m.Command2).Click();
    });
  }
  FrmMensaje& Mensaje() { return *p().Parte<DialogosMensaje>().frmMensaje; }

  ProgramaPrueba prueba_;
  std::string mostrado_;
  bool con_no_ = false;
  bool aviso_ = false;
};

TEST_F(PreguntasTest, TheUsersAnswerIsReturned) {
  for (bool si : {true, false}) {
    SCOPED_TRACE(si);
    Responde(si);
    EXPECT_EQ(PreguntaSiNo(p(), "¿Desea bloquear el equipo?"), si);
    // The answer is both returned and left in Nucleo, and the two must agree.
    EXPECT_EQ(p().Nucleo().RespuestaMensaje, si);
    EXPECT_EQ(mostrado_, "¿Desea bloquear el equipo?");
    EXPECT_TRUE(con_no_) << "a yes/no question";
    EXPECT_FALSE(aviso_);
  }
  EXPECT_EQ(Lista(),
            (std::vector<std::string>{"¿Desea bloquear el equipo?", "¿Desea bloquear el equipo?"}));
}

// The start form's exit asks before the main window exists: the message
// loads it, and its load lists messages of its own.
TEST_F(PreguntasTest, TheQuestionIsAskedAlsoWhenItsMessageLoadsTheMainWindow) {
  // The coupler gives the main window an OnLoad that overwrites TipoMensaje and TextoMensaje, the
  // same fields a question travels in. If the question were read from them after the load, the
  // dialog would show the error text, without its no key.
  p().Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& v) {
    v.OnLoad = [&q] {
      q.Nucleo().TipoMensaje = 1;
      q.Nucleo().TextoMensaje = "Subscript out of range";
      AgregaMensajeLista(q);
    };
  });
  Responde(false);
  EXPECT_FALSE(PreguntaSiNo(p(), "¿Desea Apagar el equipo?"));
  EXPECT_EQ(mostrado_, "¿Desea Apagar el equipo?");
  EXPECT_TRUE(con_no_) << "a yes/no question";
}

TEST_F(PreguntasTest, AnImportantQuestionHasTheWarningLookOnlyThatTime) {
  Responde(true);
  EXPECT_TRUE(PreguntaSiNo(p(), "¿Cortar?", true));
  EXPECT_TRUE(aviso_);
  // The flag goes back to 0 once the question is answered; left set, it would give the next
  // question the warning look as well.
  EXPECT_EQ(Mensaje().EsImportante, 0);
  Responde(true);
  PreguntaSiNo(p(), "¿Otra?");
  EXPECT_FALSE(aviso_);
}

TEST_F(PreguntasTest, NobodyAtTheScreenAnswersNoWithoutADialog) {
  p().Pantalla().SetUnattended(true);
  // Starting from a yes shows that the no comes from this call and is not just the initial value.
  p().Nucleo().RespuestaMensaje = true;
  EXPECT_FALSE(PreguntaSiNo(p(), "¿Cortar?", true));
  EXPECT_FALSE(p().Nucleo().RespuestaMensaje);
  EXPECT_EQ(Mensaje().EsImportante, 0);
  EXPECT_TRUE(p().Pantalla().ModalShows().empty());
  EXPECT_EQ(Lista(), std::vector<std::string>{"¿Cortar?"}) << "the message list still has it";
}

TEST_F(PreguntasTest, ADialogClosedWithoutItsKeysIsNo) {
  p().Nucleo().RespuestaMensaje = true;
  // Unloading the form clicks neither key, so nothing in the dialog overwrites the yes left above.
  p().Pantalla().user().When("FrmMensaje", [](platform::Form& f) { f.Unload(); });
  EXPECT_FALSE(PreguntaSiNo(p(), "¿Seguro?"));
}

// An information has the accept key alone; with seconds it accepts itself
// after them. Nobody at the screen: listed only.
TEST_F(PreguntasTest, AnInformationIsListedAndShownWithItsAcceptKeyAlone) {
  // Stays at -1 if the dialog never appears; the callback stores 0 when the timer is off, so the
  // two cases can be told apart.
  int32_t plazo = -1;
  p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
    auto& m = static_cast<FrmMensaje&>(f);
    mostrado_ = m.LblMensaje.Caption();
    con_no_ = m.Command2.Visible();
    plazo = m.Timer3.Enabled() ? m.Timer3.Interval() : 0;
    m.Command1.Click();
  });
  MuestraInformacion(p(), "Documento rechazado", 30);
  EXPECT_EQ(mostrado_, "Documento rechazado");
  EXPECT_FALSE(con_no_);
  // The 30 seconds asked for become 30000 milliseconds on the timer.
  EXPECT_EQ(plazo, 30000);
  EXPECT_EQ(p().Pantalla().ModalShows().size(), 1u);
  p().Pantalla().SetUnattended(true);
  MuestraInformacion(p(), "Otro aviso");
  // Still the one dialog from before: the second information went to the list without being shown.
  EXPECT_EQ(p().Pantalla().ModalShows().size(), 1u);
  EXPECT_EQ(Lista(), (std::vector<std::string>{"Documento rechazado", "Otro aviso"}));
}

class PideClaveTest : public PreguntasTest {
 protected:
  // Scripts the keypad as Responde does the message dialog. The title and the cancel key are noted
  // before accion runs, since accion may close the form.
  void Usuario(std::function<void(FrmClave&)> accion) {
    p().Pantalla().user().When("FrmClave", [this, accion](platform::Form& f) {
      auto& c = static_cast<FrmClave&>(f);
      titulo_ = c.LblTitulo.Caption();
      cancelar_visible_ = c.CmdSalir.Visible();
      accion(c);
    });
  }
  std::string titulo_;
  // Starts as true so that a false seen by the test can only come from the form itself.
  bool cancelar_visible_ = true;
};

TEST_F(PideClaveTest, GivesTheTypedCodeWithTheCancelKeyHidden) {
  Usuario([](FrmClave& c) {
    // The index in Numeros is the digit typed, so 7 and then 3 make the code 73.
    c.Numeros[7].Click();
    c.Numeros[3].Click();
    c.Aceptarr[0].Click();
  });
  PideClave(p(), "Introduzca la clave");
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "73");
  EXPECT_EQ(titulo_, "Introduzca la clave");
  EXPECT_EQ(p().Nucleo().TextoMensaje, "Introduzca la clave");
  EXPECT_FALSE(cancelar_visible_);
}

TEST_F(PideClaveTest, CancelledOrClosedGivesNoCode) {
  struct Caso {
    const char* como;
    std::function<void(FrmClave&)> accion;
  } casos[] = {
      {"escape", [](FrmClave& c) { c.txtCantidad.PressKey(27); }},
      {"closed", [](FrmClave& c) { c.Unload(); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.como);
    // A code from an earlier prompt; a cancelled keypad must clear it, or the caller would take
    // 999 as typed now.
    p().Nucleo().ValorIntroducido = "999";
    Usuario(caso.accion);
    PideClave(p(), "Clave");
    EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
  }
}

TEST_F(PideClaveTest, NobodyAtTheScreenGivesNoCodeWithoutADialog) {
  p().Pantalla().SetUnattended(true);
  p().Nucleo().ValorIntroducido = "999";
  PideClave(p(), "Clave");
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
  EXPECT_TRUE(p().Pantalla().ModalShows().empty());
}

// Each prompt starts from its defaults: what an earlier dialog left behind
// (a yes, a cancel, a code) never answers it, and a prompt that opens no
// dialog answers no.
TEST_F(PideClaveTest, AnAnswerLeftBehindNeverAnswersALaterPrompt) {
  // The last three fields are what Nucleo must hold afterwards. A question resets RespuestaMensaje
  // alone and leaves Cancelado and the 77 as they were; a code prompt resets those two and leaves
  // the yes in place.
  struct Caso {
    const char* pregunta;
    bool desatendido;
    std::function<void(Programa&)> hace;
    bool respuesta;
    bool cancelado;
    std::string valor;
  } casos[] = {
      {"yes/no, nobody at the screen", true,
       [](Programa& q) { EXPECT_FALSE(PreguntaSiNo(q, "¿Cortar?")); }, false, true, "77"},
      {"yes/no closed without its keys", false,
       [](Programa& q) { EXPECT_FALSE(PreguntaSiNo(q, "¿Cortar?")); }, false, true, "77"},
      {"a question on the message list", false,
       [](Programa& q) { EXPECT_FALSE(PreguntaEnLista(q, "¿Otra vez?")); }, false, true, "77"},
      {"a code, nobody at the screen", true, [](Programa& q) { PideClave(q, "Clave"); }, true,
       false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pregunta);
    p().Pantalla().SetUnattended(c.desatendido);
    // Drops the script of the previous row, so that a row meets just the callback set here, which
    // closes the message dialog without an answer.
    p().Pantalla().user().Clear();
    p().Pantalla().user().When("FrmMensaje", [](platform::Form& f) { f.Unload(); });
    // All three shared fields are made stale before the prompt, so a field that is not reset shows
    // up as true or 77.
    p().Nucleo().RespuestaMensaje = true;
    p().Nucleo().Cancelado = true;
    p().Nucleo().ValorIntroducido = "77";
    c.hace(p());
    EXPECT_EQ(p().Nucleo().RespuestaMensaje, c.respuesta);
    EXPECT_EQ(p().Nucleo().Cancelado, c.cancelado);
    EXPECT_EQ(p().Nucleo().ValorIntroducido, c.valor);
  }
  // The two yes/no rows and the list question are listed in order; the code prompt adds nothing.
  EXPECT_EQ(Lista(), (std::vector<std::string>{"¿Cortar?", "¿Cortar?", "¿Otra vez?"}));
}

TEST_F(PideClaveTest, ACancelledKeypadThenAPromptWithoutDialogDoesNotReadAsCancelled) {
  Usuario([](FrmClave& c) { c.txtCantidad.PressKey(27); });
  PideClave(p(), "Clave");
  // An ASSERT, because without a real cancel left behind the rest of the test would prove nothing.
  ASSERT_TRUE(p().Nucleo().Cancelado);
  p().Pantalla().SetUnattended(true);
  PideClave(p(), "Clave");
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

TEST_F(PideClaveTest, AYesLeftBehindDoesNotAnswerTheNextQuestion) {
  Responde(true);
  ASSERT_TRUE(PreguntaSiNo(p(), "¿Desea bloquear el equipo?"));
  EXPECT_FALSE(PreguntaEnLista(p(), "¿desea intentar buscarla otra vez?"));
  // The question on the list leaves its type and text behind even though the answer is no, so the
  // user can still find it there.
  EXPECT_EQ(p().Nucleo().TipoMensaje, 2);
  EXPECT_EQ(Lista().back(), "¿desea intentar buscarla otra vez?");
}

}  // namespace
