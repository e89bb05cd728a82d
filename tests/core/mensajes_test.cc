/*
 * Checks the two ways a message reaches the user: as a line in the main window's list, or in a
 * dialog. Both take the kind and text from the shared record in Nucleo(), which has to be filled
 * first, and a dialog leaves its answer there in RespuestaMensaje. Options such as miTiempo or
 * Texto2 are set on the dialog object before a showing and are spent by it. Waiting is measured on
 * the test's clock, so durations can be compared exactly.
 */
#include "core/mensajes.h"

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "platform/error.h"

namespace {

class MensajesTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  FrmMensaje& dialogo() { return *p().Parte<DialogosMensaje>().frmMensaje; }
  platform::ListBox& lista() { return p().Parte<VentanaPrincipal>().Frm().List1; }

  void Mensaje(int16_t tipo, const std::string& texto) {
    n().TipoMensaje = tipo;
    n().TextoMensaje = texto;
    AgregaMensajeLista(p());
  }

  ProgramaPrueba prueba_;
};

TEST_F(MensajesTest, QuestionGoesToTheListAndTakesTheLastStoredAnswer) {
  // The window must not exist yet, or the checks below would not show that delivering a message
  // creates it.
  EXPECT_FALSE(p().Parte<VentanaPrincipal>().Existe());
  Mensaje(2, "¿Desea cerrar la mesa?");
  // Delivery created and loaded the main window, and opened no dialog.
  ASSERT_TRUE(p().Parte<VentanaPrincipal>().Existe());
  EXPECT_TRUE(p().Parte<VentanaPrincipal>().Frm().HasWindow());
  EXPECT_TRUE(p().Pantalla().ModalShows().empty());
  EXPECT_FALSE(n().RespuestaMensaje);
  // A listed question waits for nobody and leaves RespuestaMensaje as it was, so both values are
  // tried.
  n().RespuestaMensaje = true;
  Mensaje(2, "¿Desea cerrar la mesa?");
  EXPECT_TRUE(n().RespuestaMensaje);
  // No repeat rule in the list.
  ASSERT_EQ(lista().ListCount(), 2);
  EXPECT_EQ(lista().List(0), "¿Desea cerrar la mesa?");
  EXPECT_EQ(lista().List(1), "¿Desea cerrar la mesa?");
}

// The main window's load lists a message of its own through the record.
TEST_F(MensajesTest, AMessageThatMakesTheMainWindowComesAfterTheMessagesOfItsLoad) {
  // Avisa overwrites the shared record while "¿Cerrar?" is still being delivered. The outer text
  // survives only if it is taken from the record before the window is made.
  p().Parte<VentanaPrincipal>().acopladores.push_back(
      [](Programa& q, FrmVentasTactilSuper& v) { v.OnLoad = [&q] { Avisa(q, "de la carga"); }; });
  Mensaje(2, "¿Cerrar?");
  ASSERT_EQ(lista().ListCount(), 2);
  EXPECT_EQ(lista().List(0), "de la carga");
  EXPECT_EQ(lista().List(1), "¿Cerrar?");
  // Listing a text by value leaves the record alone.
  n().TipoMensaje = 3;
  n().TextoMensaje = "respuesta";
  ListaMensaje(p(), "informe");
  EXPECT_EQ(lista().List(2), "informe");
  EXPECT_EQ(n().TipoMensaje, 3);
  EXPECT_EQ(n().TextoMensaje, "respuesta");
}

TEST_F(MensajesTest, ListKeepsOnlyTheNewestEntries) {
  for (int i = 0; i < FrmVentasTactilSuper::kEntradasLista + 5; ++i) {
    Mensaje(1, "linea " + std::to_string(i));
  }
  EXPECT_EQ(lista().ListCount(), FrmVentasTactilSuper::kEntradasLista);
  // With five messages too many, numbers 0 to 4 have been dropped and the oldest one left is
  // number 5.
  EXPECT_EQ(lista().List(0), "linea 5");
}

TEST_F(MensajesTest, AnotaMensajeLogsAFailureOfTheList) {
  p().Parte<VentanaPrincipal>().acopladores.push_back([](Programa&, FrmVentasTactilSuper&) {
    throw platform::Error(platform::kEFail, "ventana no disponible");
  });
  n().TextoMensaje = "hola";
  EXPECT_THROW(AgregaMensajeLista(p()), platform::Error);
  // The same failure that AgregaMensajeLista lets out is caught here and logged behind a fixed
  // prefix.
  AnotaMensaje(p());
  EXPECT_EQ(n().UltimoMensajeLog, "frmmensahetiemposhow ventana no disponible");
}

TEST_F(MensajesTest, ScriptedUserAnswersTheDialog) {
  struct Caso {
    int16_t tipo;
    const char* tecla;
    bool respuesta;
    bool otra_visible;  // Command2 for modes 1 and 2, Command3 for mode 3
  };
  const Caso casos[] = {
      {2, "Command1", true, true},
      {2, "Command2", false, true},
      {1, "Command1", true, false},
      {3, "Command3", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.tipo) + " " + c.tecla);
    n().TipoMensaje = c.tipo;
    n().TextoMensaje = "¿Seguro?";
    // Starting from the opposite answer shows that the key press really wrote it.
    n().RespuestaMensaje = !c.respuesta;
    dialogo().Texto2 = "segunda";
    bool visible = false;
    p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
      auto& d = static_cast<FrmMensaje&>(f);
      // Mode 3 shows Command3 in place of Command2, so the second key to look for depends on the
      // mode.
      visible = c.tipo == 3 ? d.Command3.Visible() && !d.Command2.Visible() : d.Command2.Visible();
      EXPECT_EQ(d.LblMensaje.Caption(), "¿Seguro?");
      EXPECT_EQ(d.Label2.Caption(), "segunda");
      d.Get<platform::CommandButton>(c.tecla).Click();
    });
    dialogo().ShowModal();
    EXPECT_EQ(n().RespuestaMensaje, c.respuesta);
    EXPECT_EQ(visible, c.otra_visible);
    // Whatever mode was shown, the record is left at 2, so a caller has to set the mode again
    // before each message.
    EXPECT_EQ(n().TipoMensaje, 2);
    EXPECT_FALSE(dialogo().HasWindow());
    if (c.tipo == 3) {
      // Command3 answers yes just as Command1 does, and also leaves this word in TextoMensaje,
      // where the caller can read it.
      EXPECT_EQ(n().TextoMensaje, "nuevoarticulo");
    }
    EXPECT_EQ(dialogo().Texto2, "") << "read by one showing";
  }
}

TEST_F(MensajesTest, ImportantNoticeHidesTheKeysForAFiveSecondCountdown) {
  n().TipoMensaje = 2;
  // The option flags are integers, with -1 for on and 0 for off.
  dialogo().EsImportante = -1;
  std::vector<std::string> digitos;
  bool teclas_ocultas = false;
  p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
    auto& d = static_cast<FrmMensaje&>(f);
    teclas_ocultas = !d.Frame1.Visible() && d.Label1.Visible();
    digitos.push_back(d.Label3.Caption());
    // Watch the countdown second by second.
    for (int s = 0; s < 5; ++s) {
      // The first caption, "5", is there on opening. Five runs of one second then give 4, 3, 2, 1
      // and an empty text, and the keys are back after the last.
      d.loop().RunFor(1000);
      digitos.push_back(d.Label3.Caption());
    }
    EXPECT_TRUE(d.Frame1.Visible());
    d.Command1.Click();
  });
  int pitidos = p().Pantalla().BeepCount();
  dialogo().ShowModal();
  EXPECT_TRUE(teclas_ocultas);
  EXPECT_EQ(digitos, (std::vector<std::string>{"5", "4", "3", "2", "1", ""}));
  // BeepCount is a running total, so only the difference belongs to this showing.
  EXPECT_EQ(p().Pantalla().BeepCount() - pitidos, 3);
  EXPECT_EQ(dialogo().EsImportante, 0);
}

TEST_F(MensajesTest, DialogClosesItselfAfterMiTiempoSecondsAnsweringYes) {
  n().TipoMensaje = 2;
  n().RespuestaMensaje = false;
  // No user is scripted here, so the dialog's own timer is what ends the modal call after 3 x 1000
  // ms.
  dialogo().miTiempo = 3;
  int64_t antes = prueba_.reloj().MonotonicMs();
  dialogo().ShowModal();
  EXPECT_EQ(prueba_.reloj().MonotonicMs() - antes, 3000);
  EXPECT_TRUE(n().RespuestaMensaje);
  EXPECT_EQ(dialogo().miTiempo, 0);
}

// Each showing lays its keys out for its own mode, whatever the one before
// it was; and one closed from outside keeps none of its options.
TEST_F(MensajesTest, EachShowingTakesNothingOfTheShowingBeforeIt) {
  struct Vista {
    bool si, no, nuevo;
    int32_t izquierda_si;
  };
  std::vector<Vista> vistas;
  // Whenever answers all five showings, where When would have to be registered again before each
  // one.
  p().Pantalla().user().Whenever("FrmMensaje", [&](platform::Form& f) {
    auto& d = static_cast<FrmMensaje&>(f);
    // The yes key counts as seen only if its frame is visible too, because an important notice
    // hides the keys through Frame1.
    vistas.push_back({d.Command1.Visible() && d.Frame1.Visible(), d.Command2.Visible(),
                      d.Command3.Visible(), d.Command1.Left()});
    // Closing with no key pressed means the options have to be cleared by the closing itself, not
    // by a key's handler.
    d.Unload();
  });
  // A question follows each of the other modes, so anything left over from mode 1 or 3 would show
  // in the showings at 2 and 4.
  const int16_t modos[] = {2, 1, 2, 3, 2};
  for (int16_t modo : modos) {
    n().TipoMensaje = modo;
    n().TextoMensaje = "¿Seguro?";
    dialogo().EsImportante = modo == 1 ? -1 : 0;
    dialogo().Texto2 = "segunda";
    dialogo().miTiempo = 2;
    dialogo().ShowModal();
    EXPECT_EQ(dialogo().EsImportante, 0);
    EXPECT_EQ(dialogo().Texto2, "");
    EXPECT_EQ(dialogo().miTiempo, 0);
  }
  ASSERT_EQ(vistas.size(), 5u);
  for (size_t i : {0u, 2u, 4u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(vistas[i].si);
    EXPECT_TRUE(vistas[i].no) << "a question has its no key";
    EXPECT_FALSE(vistas[i].nuevo);
    EXPECT_EQ(vistas[i].izquierda_si, vistas[0].izquierda_si);
  }
  EXPECT_FALSE(vistas[1].no);
  EXPECT_NE(vistas[1].izquierda_si, vistas[0].izquierda_si) << "an information centres its key";
  EXPECT_TRUE(vistas[3].nuevo);
  EXPECT_FALSE(vistas[3].no);
}

// A notice only listed with options of its own gives the dialogs back as it
// found them, a caller's earlier options included.
TEST_F(MensajesTest, OptionsOfAListedNoticeAreItsOwn) {
  auto& tiempo = *p().Parte<DialogosMensaje>().frmMensajeTiempo;
  dialogo().Texto2 = "de antes";
  {
    // Its members refer to the shared dialogs, so the options are set on those directly. They are
    // put back when this object goes out of scope, which is why the block ends before the checks.
    OpcionesDeUnMensaje una(p());
    una.mensaje.miTiempo = 3;
    una.mensaje.EsImportante = -1;
    una.mensaje.Texto2 = "del aviso";
    una.tiempo.MasTiempo = -1;
    // The notice is listed and never shown, so no showing would use up the options.
    Mensaje(1, "Productos en su lugar de Preparación");
    EXPECT_EQ(dialogo().miTiempo, 3) << "while the notice is delivered";
  }
  EXPECT_EQ(dialogo().miTiempo, 0);
  EXPECT_EQ(dialogo().EsImportante, 0);
  // The earlier text is restored, not just cleared.
  EXPECT_EQ(dialogo().Texto2, "de antes");
  EXPECT_EQ(tiempo.MasTiempo, 0);
  EXPECT_EQ(lista().List(lista().ListCount() - 1), "Productos en su lugar de Preparación");
}

TEST_F(MensajesTest, SelfCloseBeyondSixteenBitMillisecondsOverflows) {
  // 33 seconds are 33000 ms, above the 16-bit limit of 32767, while 32 seconds would still fit.
  // Loading alone raises the error, before anything is shown.
  dialogo().miTiempo = 33;
  try {
    dialogo().Load();
    FAIL() << "no overflow";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kOverflow);
  }
}

TEST_F(MensajesTest, TimedMessageStaysOneSecondOrFiftyWithMasTiempo) {
  auto& tiempo = *p().Parte<DialogosMensaje>().frmMensajeTiempo;
  struct Caso {
    int16_t mas;
    const char* texto;
    int64_t ms;
    bool espere;
  };
  // The third showing, after a longer one, is a second again.
  const Caso casos[] = {{0, "Productos reenviados a cocina", 1000, true},
                        {-1, "Mesa cerrada", 50000, false},
                        {0, "Mesa cerrada", 1000, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    n().TextoMensaje = c.texto;
    tiempo.MasTiempo = c.mas;
    int64_t antes = prueba_.reloj().MonotonicMs();
    tiempo.Show();
    EXPECT_EQ(tiempo.Label1.Visible(), c.espere);
    // Show returns at once, so the loop has to run until the notice closes itself.
    p().Bucle().RunUntil([&] { return !tiempo.HasWindow(); });
    EXPECT_EQ(prueba_.reloj().MonotonicMs() - antes, c.ms);
    EXPECT_EQ(tiempo.MasTiempo, 0);
  }
}

TEST_F(MensajesTest, LargeWaitNoticeFillsTheScreen) {
  auto& bloqueo = *p().Parte<DialogosMensaje>().frmMensajeBloqueo;
  bloqueo.Grande = -1;
  n().TextoMensaje = "Espere";
  bloqueo.Show();
  EXPECT_EQ(bloqueo.Width(), p().Pantalla().Width());
  EXPECT_EQ(bloqueo.FrameCentrado.Width(), bloqueo.Width() - 240);
  // The label's lower edge meets the lower edge of the frame.
  EXPECT_EQ(bloqueo.Label1.Top(), bloqueo.FrameCentrado.Height() - bloqueo.Label1.Height());
  EXPECT_EQ(bloqueo.LblMensaje.Caption(), "Espere");
  p().Bucle().RunFor(250);
  // Grande is spent like the other options, but unlike the timed notice this window does not close
  // by itself while the loop runs.
  EXPECT_EQ(bloqueo.Grande, 0);
  EXPECT_TRUE(bloqueo.HasWindow());  // the notice stays open
}

}  // namespace
