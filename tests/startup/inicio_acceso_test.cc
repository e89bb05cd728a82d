/*
 * Drives the start form's keypad while it waits for an access code and checks what the form, the
 * message list, the log and the main window show afterwards. The fixture sets an empty start code
 * and a table of users; a test then calls Arranca, types with Teclea and presses OK with Acepta.
 * Answers to modal dialogs must be queued before the click that opens them, because that click
 * returns once the dialogs are over. The end of the program arrives as a thrown FinPrograma.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/programa.h"
#include "startup/inicio.h"
#include "startup/inicio_arranque_prueba.h"
#include "startup/salir.h"

namespace {

// The users the codes are judged by.
const std::vector<std::pair<std::string, std::string>> kUsuarios = {
    {"1111", "ADMINISTRADORES"}, {"2222", "AVANZADOS"}, {"3333", "FRANQUICIADOS"},
    {"4444", "OPERADORES"},      {"-55", "OPERADORES"}, {"66,77", "AVANZADOS"}};

// A start whose start code is empty, so the start form waits for a typed
// code.
class InicioAccesoTest : public ::testing::Test {
 protected:
  InicioAccesoTest() : inicio_({}, true, false) {
    inicio_.PonClaveInicio("");
    inicio_.CreaUsuarios(kUsuarios);
  }

  // An empty result means the start returned with the program still running; a value would be the
  // FinPrograma that ended it.
  void Arranca() { ASSERT_FALSE(inicio_.Arranca().has_value()); }
  frmInicio& frm() { return inicio_.frm(); }

  // Types the code on the form's keys: digits and the minus key.
  void Teclea(const std::string& codigo) {
    // A digit's distance from '0' is the index of its key, so '7' clicks Numeros[7]. Codes passed
    // here may hold digits and '-' and nothing else, since another character would give an index
    // that belongs to no digit.
    for (char c : codigo) {
      if (c == '-') {
        frm().Aceptarr[3].Click();
      } else {
        frm().Numeros[static_cast<int16_t>(c - '0')].Click();
      }
    }
  }
  // The Aceptarr keys go by index: 0 accepts, 1 deletes, 2 opens the exit dialog and 3 types the
  // minus sign.
  void Acepta() { frm().Aceptarr[0].Click(); }

  // Counts whole lines equal to linea. The log is read again on each call, so the result covers
  // what was written up to that moment.
  int Veces(const std::string& linea) {
    const std::vector<std::string> log = inicio_.Log();
    return static_cast<int>(std::count(log.begin(), log.end(), linea));
  }

  InicioCompleto inicio_;
};

// An empty start code is not tried as if it were a wrong one: the counter stays at 0 and neither
// the list nor the log gets an entry.
TEST_F(InicioAccesoTest, WithoutAStartCodeTheFormWaitsWithTheEmptyBoxSelected) {
  Arranca();
  EXPECT_TRUE(frm().HasWindow());
  EXPECT_TRUE(frm().Visible());
  EXPECT_TRUE(frm().Frame1.Visible());
  EXPECT_EQ(frm().txtCantidad.Text(), "");
  EXPECT_EQ(inicio_.IntentosAcceso(), 0);
  EXPECT_FALSE(inicio_.VentanaPrincipalVisible());
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{});
  EXPECT_EQ(Veces("err_acces"), 0);
}

TEST_F(InicioAccesoTest, TypedCodesOfAnyUserOpenTheMainWindow) {
  // One start per accepted code: an accepted code unloads the start form.
  Arranca();
  Teclea("-55");
  EXPECT_EQ(frm().txtCantidad.Text(), "-55");
  // The minus sign is hidden like a digit, so the three characters of "-55" give three dots.
  EXPECT_EQ(frm().txtCantidad.PublishedText(), "\u2022\u2022\u2022") << "viewers see dots";
  Acepta();
  EXPECT_FALSE(frm().HasWindow());
  EXPECT_TRUE(inicio_.VentanaPrincipalVisible());
  // The form object outlives its window, which is why its controls can still be read after the
  // unload.
  EXPECT_FALSE(frm().Frame1.Visible());
  EXPECT_EQ(frm().Label4.Caption(), "Accediendo al sistema, espere por favor ...");

  // "77" is the second half of the user "66,77": a description with a comma holds several codes,
  // and one of them is enough to enter.
  for (const char* codigo : {"1111", "4444", "77"}) {
    SCOPED_TRACE(codigo);
    InicioCompleto otro({}, true, false);
    otro.PonClaveInicio("");
    otro.CreaUsuarios(kUsuarios);
    ASSERT_FALSE(otro.Arranca().has_value());
    otro.frm().txtCantidad.SetText(codigo);
    // Enter in the code box judges it as the OK key does.
    otro.frm().txtCantidad.PressKey(13);
    EXPECT_FALSE(otro.frm().HasWindow());
    EXPECT_TRUE(otro.VentanaPrincipalVisible());
    EXPECT_EQ(otro.IntentosAcceso(), 0);
  }
}

TEST_F(InicioAccesoTest, TextsThatAreNoNumberAreSelectedAndNotCounted) {
  Arranca();
  for (const char* texto : {"", "5-5", "--"}) {
    SCOPED_TRACE(texto);
    // A refused text stays in the box, so it has to be cleared before the next one is typed.
    frm().txtCantidad.SetText("");
    Teclea(texto);
    Acepta();
    EXPECT_EQ(frm().txtCantidad.Text(), texto);
    EXPECT_EQ(frm().txtCantidad.SelStart(), 0);
    EXPECT_EQ(frm().txtCantidad.SelLength(), static_cast<int32_t>(std::string(texto).size()));
    EXPECT_EQ(inicio_.IntentosAcceso(), 0);
  }
  EXPECT_TRUE(frm().HasWindow());
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{});
  EXPECT_EQ(Veces("err_acces"), 0);
}

TEST_F(InicioAccesoTest, WrongCodesCountDownAndTheEighthShutsTheComputerDown) {
  Arranca();
  // The message counts the tries left after this one: the first wrong code leaves 6 and the
  // seventh leaves 0. With 0 left the form still waits, and it is the next wrong code that shuts
  // down.
  for (int intento = 1; intento <= 7; ++intento) {
    SCOPED_TRACE(intento);
    Teclea("9999");
    Acepta();
    EXPECT_EQ(inicio_.IntentosAcceso(), intento);
    EXPECT_EQ(frm().txtCantidad.Text(), "") << "emptied for the next try";
    ASSERT_FALSE(inicio_.Lista().empty());
    EXPECT_EQ(inicio_.Lista().back(), "Clave no valida, Intentelo de nuevo.\r Tiene " +
                                          std::to_string(7 - intento) +
                                          " intentos antes de que se apage el equipo.");
  }
  EXPECT_TRUE(frm().HasWindow());
  EXPECT_EQ(Veces("err_acces"), 1) << "the log does not repeat its last line";

  std::optional<bool> no_copia;
  // Queued before the eighth try, or the fixture's fallback would report FrmApagar as an
  // unexpected dialog. The handler keeps a reference to no_copia, so the variable must live until
  // the click is over.
  inicio_.CierraApagado(no_copia);
  Teclea("9999");
  try {
    Acepta();
    FAIL() << "the shutdown form ends the program";
  } catch (const FinPrograma&) {
  }
  EXPECT_EQ(inicio_.IntentosAcceso(), 8);
  EXPECT_EQ(inicio_.Lista().back(),
            "EL EQUIPO PROCEDE A APAGARSE.\rHa superado en número maximo de intentos de acceder "
            "al sistema");
  ASSERT_TRUE(no_copia.has_value());
  // This shutdown leaves NoCopia false, unlike the one after a refused emergency code, which sets
  // it.
  EXPECT_FALSE(*no_copia);
  EXPECT_FALSE(inicio_.VentanaPrincipalVisible());
}

TEST_F(InicioAccesoTest, DeleteAndMinusKeysEditTheEndOfTheCode) {
  Arranca();
  platform::TextBox& caja = frm().txtCantidad;
  Teclea("12");
  frm().Aceptarr[3].Click();
  EXPECT_EQ(caja.Text(), "12-");
  // Each press removes the last character: "12-" becomes "12", "1" and then "". The fourth press
  // finds the box empty and changes nothing.
  for (const char* queda : {"12", "1", "", ""}) {
    frm().Aceptarr[1].Click();
    EXPECT_EQ(caja.Text(), queda);
  }
  caja.SetText("345");
  // The focus goes to a digit key first so that the box gains it anew, which is what selects the
  // text.
  frm().Numeros[0].SetFocus();
  caja.SetFocus();
  EXPECT_EQ(caja.SelStart(), 0);
  EXPECT_EQ(caja.SelLength(), 3) << "the focus selects the whole code";
}

TEST_F(InicioAccesoTest, TheExitDialogCancelledOrTheCodeDialogCancelledLeaveTheFormWaiting) {
  Arranca();
  platform::ScriptedUser& usuario = inicio_.p().Pantalla().user();
  usuario.When("FrmSalir", [](platform::Form& f) { dynamic_cast<FrmSalir&>(f).Command3.Click(); });
  frm().Aceptarr[2].Click();
  EXPECT_EQ(inicio_.p().Pantalla().ModalShows(), std::vector<std::string>{"FrmSalir"});
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{}) << "no question";

  // Leaving to Windows without a code at hand.
  usuario.When("FrmSalir", [](platform::Form& f) { dynamic_cast<FrmSalir&>(f).Command1.Click(); });
  // Answering no to the shutdown question leads on to the code dialog. "4444" belongs to an
  // operator and is refused, so the dialog opens again and the second entry, "", cancels it with
  // Escape.
  inicio_.Responde(false);
  inicio_.Teclea("4444");
  inicio_.Teclea("");
  frm().Aceptarr[2].Click();
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{"¿Desea Apagar el equipo?"});
  EXPECT_EQ(usuario.Pending("FrmClave"), 0u) << "asked again after a code of no advanced user";
  EXPECT_TRUE(frm().HasWindow());
  EXPECT_EQ(Veces("salida"), 0);
  EXPECT_EQ(Veces("apagado"), 0);
}

TEST_F(InicioAccesoTest, LeavingToWindowsTakesAnAdvancedCodeAndEndsTheProgram) {
  Arranca();
  platform::ScriptedUser& usuario = inicio_.p().Pantalla().user();
  usuario.When("FrmSalir", [](platform::Form& f) { dynamic_cast<FrmSalir&>(f).Command1.Click(); });
  inicio_.Responde(false);
  inicio_.Teclea("4444");
  inicio_.Teclea("2222");
  // The exception is copied out of the handler so that its exit code can be checked after the
  // catch block.
  std::optional<FinPrograma> fin;
  try {
    frm().Aceptarr[2].Click();
  } catch (const FinPrograma& f) {
    fin = f;
  }
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(fin->codigo, 0);
  EXPECT_EQ(Veces("salida"), 1);
  EXPECT_FALSE(frm().HasWindow());
  EXPECT_EQ(inicio_.p().Nucleo().ValorIntroducido, "") << "the code is not kept once checked";
  EXPECT_EQ(inicio_.p().Nucleo().TextoMensaje,
            "Introduzca clave de Administrador o usuario Avanzado para salir a Windows");
}

TEST_F(InicioAccesoTest, ShuttingDownFromTheExitKeyLogsItAndShowsTheShutdownForm) {
  Arranca();
  inicio_.p().Pantalla().user().When(
      "FrmSalir", [](platform::Form& f) { dynamic_cast<FrmSalir&>(f).Command1.Click(); });
  // Answering yes goes straight to the shutdown form: the modal list at the end has no FrmClave,
  // so no code is asked for.
  inicio_.Responde(true);
  std::optional<bool> no_copia;
  inicio_.CierraApagado(no_copia);
  EXPECT_THROW(frm().Aceptarr[2].Click(), FinPrograma);
  EXPECT_EQ(Veces("apagado"), 1);
  ASSERT_TRUE(no_copia.has_value());
  EXPECT_FALSE(*no_copia);
  EXPECT_EQ(inicio_.p().Pantalla().ModalShows(),
            (std::vector<std::string>{"FrmSalir", "FrmMensaje", "FrmApagar"}));
}

// The main window's load unloads the start form, as the sales screen's
// does; the first message on its list is what loads it while the start
// form waits.
TEST_F(InicioAccesoTest,
       AWrongCodeKeepsTheStartFormWithItsMessageAlthoughTheListLoadsTheMainWindow) {
  // Registered before the start so that OnLoad is already set when the first message creates the
  // main window.
  inicio_.p().Parte<VentanaPrincipal>().acopladores.push_back(
      [](Programa& q, FrmVentasTactilSuper& ventana) {
        ventana.OnLoad = [&q, &ventana] {
          // The lookup can come back null, so the start form is unloaded only if it is found.
          if (platform::Form* f = ventana.screen().FindForm("frmInicio")) f->Unload();
          // A message of its own, as the sales screen's load may list.
          q.Nucleo().TipoMensaje = 1;
          // This overwrites the shared message fields while the wrong-code message is still being
          // handled. The check on Label1 below shows that the start form keeps its own text all
          // the same.
          q.Nucleo().TextoMensaje = "Subscript out of range";
          AgregaMensajeLista(q);
        };
      });
  Arranca();
  ASSERT_FALSE(inicio_.p().Parte<VentanaPrincipal>().Existe());
  Teclea("9999");
  Acepta();
  ASSERT_TRUE(inicio_.p().Parte<VentanaPrincipal>().Existe()) << "the message loaded it";
  EXPECT_TRUE(frm().HasWindow());
  EXPECT_TRUE(frm().Visible());
  EXPECT_TRUE(frm().Frame1.Visible());
  EXPECT_FALSE(inicio_.VentanaPrincipalVisible());
  const std::string aviso =
      "Clave no valida, Intentelo de nuevo.\r Tiene 6 intentos antes de que se apage el equipo.";
  EXPECT_EQ(frm().Label1.Caption(), aviso);
  // Two messages may be on the list by now, so the expected one is searched for instead of being
  // taken from a fixed position.
  const std::vector<std::string> lista = inicio_.Lista();
  EXPECT_NE(std::find(lista.begin(), lista.end(), aviso), lista.end());

  // The right code then lets the program in, on the window already loaded.
  Teclea("1111");
  Acepta();
  EXPECT_FALSE(frm().HasWindow());
  EXPECT_TRUE(inicio_.VentanaPrincipalVisible());
}

}  // namespace
