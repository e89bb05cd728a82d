// The scale: its port, its poll, the weight on the sales screen and on the
// pole display, and the exchange with the scale program.

#include "mainwindow/balanza.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "mainwindow/manejador_prueba.h"
#include "platform/process.h"
#include "platform/process_recording.h"
#include "platform/pseudo_terminal.h"
#include "salesrules/tarifas.h"
#include "station/estacion_prueba.h"

namespace {

class BalanzaTest : public ::testing::Test {
 protected:
  // The settings map COM5 to the pseudo-terminal's device, so PuertoBalanza "5" opens a port whose
  // other end the test holds: SendToPort plays the scale and ReadSent gives what the till wrote.
  BalanzaTest() {
    p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM5", pty_.device());
    AjustesDispositivos& ajustes = p().Parte<AjustesDispositivos>();
    ajustes.BalanzaConf = "9600,N,8,1";
    ajustes.PuertoBalanza = "5";
  }

  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  Balanza& balanza() { return Manejador<Balanza>(p()); }
  EstadoBalanza& estado() { return p().Parte<EstadoBalanza>(); }
  // The default "<ninguno>" lets a test tell a setting that was never written from one that was
  // written empty.
  std::string Ajuste(const char* nombre) {
    return p().Ajustes().GetSetting("ZupRestaurantes", "ValoresDefecto", nombre, "<ninguno>");
  }
  void Registro(const char* nombre, const std::string& valor) {
    p().Ajustes().Save("ZupRestaurantes", "ValoresDefecto", nombre, valor);
  }
  // The weight label's restart with the scale of that type.
  void Arranca(const std::string& tipo) {
    // The type has to be in place before the restart, because the restart picks the port and the
    // poll interval by it.
    p().Parte<AjustesDispositivos>().BalanzaTipo = tipo;
    balanza().ReiniciaBalanza();
  }
  // One tick of the poll timer.
  void Sondeo() { p().Bucle().RunFor(balanza().TmrBalanzaEpelsa.Interval()); }
  // The display as a model "1" on a pseudo-terminal.
  void ConVisor(platform::PseudoTerminal& visor) {
    // COM7 is mapped to a second pseudo-terminal, so that display output and scale commands can't
    // mix.
    p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM7", visor.device());
    AjustesVisor& ajustes = p().Parte<AjustesVisor>();
    ajustes.Visor = "COM7";
    ajustes.VisorTipo = "1";
    ajustes.VisorActivo = true;
  }
  // Counts entries equal to the whole text, so an expected message must include its carriage
  // returns.
  int Mensajes(const std::string& texto) {
    int cuantos = 0;
    for (int32_t i = 0; i < frm().List1.ListCount(); ++i) cuantos += frm().List1.List(i) == texto;
    return cuantos;
  }

  EstacionPrueba base_;
  platform::PseudoTerminal pty_;
};

TEST_F(BalanzaTest, AReplyIsFilteredIntoAThreeDecimalWeight) {
  struct Caso {
    const char* tipo;
    bool euro;
    std::string respuesta;
    std::string peso;
  } casos[] = {
      {"1", true, "+0001.250kg\r", "1,250"},
      // One character per read: the reply is still read whole.
      {"2", true, "+0001.250kg\r", "1,250"},
      {"2", true, "US   0.000 kg\r", "0,000"},
      // Without the euro the comma goes; the rest reads as the Spanish
      // settings read it, the point as a thousands separator.
      {"1", false, "1,250.5\r", "12505,000"},
  };
  // In the last case "1,250.5" loses its comma and becomes "1250.5"; the point is then taken as a
  // thousands mark, which gives 12505 and prints as "12505,000".
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.tipo) + " " + caso.respuesta);
    p().Parte<AjustesDocumentos>().MonedaEuro = caso.euro;
    Arranca(caso.tipo);
    ASSERT_TRUE(balanza().comCardReader.PortOpen());
    // The reply is put in the port before the tick, because the poll sends its command and looks
    // for the answer within that same tick.
    pty_.SendToPort(caso.respuesta);
    Sondeo();
    EXPECT_EQ(pty_.ReadSent(3), "$\r\n");
    EXPECT_EQ(balanza().Label7.Caption(), caso.peso);
    EXPECT_EQ(balanza().TxtCantidadPeso.Text(), caso.peso);
    EXPECT_EQ(estado().CuantoPeso, caso.peso);
    // An answered poll keeps the timer at 1000 ms; silence would have lengthened it.
    EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), 1000);
    EXPECT_FALSE(estado().BalanzaOcupada);
  }
  // The port parameters were configured as "9600,N,8,1" and end up in the settings store with a
  // small n.
  EXPECT_EQ(Ajuste("PUERTO_VELOCIDAD"), "9600,n,8,1");
  EXPECT_EQ(balanza().Label7.ForeColor(), Balanza::kVerdeBalanza);
}

TEST_F(BalanzaTest, ASilentScaleIsPolledLessAndLessOftenUntilItAnswers) {
  Arranca("1");
  // From 1000 ms each silent tick doubles the interval until 32000, where it stays. The label
  // shows "0,00" up to 8000 and "Balanza OFF" from 16000 on.
  const std::vector<int32_t> intervalos = {2000, 4000, 8000, 16000, 32000, 32000};
  for (int32_t intervalo : intervalos) {
    SCOPED_TRACE(intervalo);
    Sondeo();
    EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), intervalo);
    EXPECT_EQ(balanza().Label7.Caption(), intervalo > 15000 ? "Balanza OFF" : "0,00");
  }
  pty_.SendToPort("0.500\r");
  Sondeo();
  // One answer is enough to go straight back from 32000 to 1000 ms, without stepping down through
  // the values between.
  EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), 1000);
  EXPECT_EQ(balanza().Label7.Caption(), "0,500");
}

TEST_F(BalanzaTest, AReadingStuckForSixTicksIsAbandoned) {
  Arranca("1");
  // Setting the flag by hand imitates a reading that never ended. Ticks 1 to 5 leave it alone, and
  // the sixth drops it and puts the counter back to 0, so the scale can't stay blocked for good.
  estado().BalanzaOcupada = true;
  for (int tick = 1; tick <= 5; ++tick) Sondeo();
  EXPECT_TRUE(estado().BalanzaOcupada);
  Sondeo();
  EXPECT_FALSE(estado().BalanzaOcupada);
  EXPECT_EQ(estado().ContadorBalanzaOcupada, 0);
  // No command went while the reading was stuck.
  EXPECT_EQ(pty_.ReadSent(1), "");
}

TEST_F(BalanzaTest, AScaleThatSpeaksByItselfShowsOnlyInTheSalesWindow) {
  frm().Show();
  Arranca("0");
  // This type has no command to send, so the poll timer is off and the weight arrives through the
  // port's own polling, which is why the loop runs for kIntervaloSondeoMs here.
  EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), 0);
  pty_.SendToPort("  1.250 kg\r");
  p().Bucle().RunFor(PuertoCom::kIntervaloSondeoMs);
  EXPECT_EQ(balanza().Label7.Caption(), "1,250");
  // The same reading is written in two ways: the label always has three decimals here, while the
  // quantity box drops the final zero.
  EXPECT_EQ(balanza().TxtCantidadPeso.Text(), "1,25");
  EXPECT_EQ(balanza().BufferBalanza, "");

  // With the window no longer active the reading is thrown away: the label keeps the old weight
  // and the buffer is emptied, so 2.000 can't turn up later as a stale weight.
  p().Pantalla().Deactivate();
  pty_.SendToPort("2.000\r");
  p().Bucle().RunFor(PuertoCom::kIntervaloSondeoMs);
  EXPECT_EQ(balanza().Label7.Caption(), "1,250");
  EXPECT_EQ(balanza().BufferBalanza, "");
}

TEST_F(BalanzaTest, TypeFourSendsTheCommandAndTakesAReadingByItsDecimalPoint) {
  frm().Show();
  Arranca("4");
  EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), 500);
  Sondeo();
  EXPECT_EQ(pty_.ReadSent(3), "$\r\n");
  // The rows form a sequence, since the buffer carries over from one to the next. "  1.250" is
  // taken without a carriage return, "12.5" waits, and the "\r" that follows completes it as
  // 12,500. "12\r" has no decimal point, so it stays in the buffer and the label doesn't change.
  struct Caso {
    std::string llega;
    std::string buffer;  // what waits after it
    std::string etiqueta;
  } casos[] = {
      {"  1.250", "", "1,250"},
      {"12.5", "12.5", "1,250"},
      {"\r", "", "12,500"},
      {"12\r", "12\r", "12,500"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.llega);
    pty_.SendToPort(caso.llega);
    p().Bucle().RunFor(PuertoCom::kIntervaloSondeoMs);
    EXPECT_EQ(balanza().BufferBalanza, caso.buffer);
    EXPECT_EQ(balanza().Label7.Caption(), caso.etiqueta);
  }
}

TEST_F(BalanzaTest, TheScaleProgramHandsTheWeightThroughTheSettingsStore) {
  Arranca("5");
  // For this type the till leaves the serial port closed; the weight reaches it through the
  // settings file that both programs open.
  EXPECT_FALSE(balanza().comCardReader.PortOpen());
  EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), 150);
  p().Parte<TarifaVigente>().PrecioTarifaActual = "3,50";
  // A real process control is needed to run the scale program, because the one inside the Programa
  // under test only records what it is asked to do.
  auto procesos = platform::NewPosixProcessControl();
  const std::string ini = base_.prueba().carpeta() + "/ZupRestaurantes.ini";
  // The program must have finished before the tick, so that the weight is already in the file when
  // the poll reads it.
  ASSERT_EQ(procesos->Run({ZOV_PROGRAMA_BALANZA, ini, "1,250"}), 0);
  Sondeo();
  // The exchange goes both ways: the same tick that reads the weight leaves the current price for
  // the scale program.
  EXPECT_EQ(Ajuste("PRECIO_BALANZA"), "3,50");
  EXPECT_EQ(balanza().Label7.Caption(), "1,250");
  EXPECT_EQ(balanza().TxtCantidadPeso.Text(), "1,250");
  EXPECT_TRUE(balanza().Label7.Enabled());

  ASSERT_EQ(procesos->Run({ZOV_PROGRAMA_BALANZA, ini, "0,900", "NO ESTABLE"}), 0);
  Sondeo();
  EXPECT_EQ(balanza().TxtCantidadPeso.Text(), "0,900");
  // An unstable weight is still shown and still fills the quantity, but the label is disabled to
  // mark it.
  EXPECT_FALSE(balanza().Label7.Enabled());
}

TEST_F(BalanzaTest, TypeSixReadsTheWeightAsItIsOrZeroWhenMissing) {
  Arranca("6");
  Sondeo();
  // No weight has been stored yet, and the missing setting reads as "0" instead of failing.
  EXPECT_EQ(balanza().Label7.Caption(), "0");
  Registro("PESO_BALANZA", "2,5");
  Sondeo();
  // The text is passed on untouched: "2,5" is not padded to "2,500" as a weight read from the port
  // would be.
  EXPECT_EQ(balanza().Label7.Caption(), "2,5");
  EXPECT_EQ(balanza().TxtCantidadPeso.Text(), "2,5");
  // Unlike type 5, this type hands no price over, so the setting never comes to exist.
  EXPECT_EQ(Ajuste("PRECIO_BALANZA"), "<ninguno>");
}

// A weight no till holds is refused where it is read: the label says so,
// the daily log says why once while the scale keeps giving it, and the
// next weight a till holds is shown again.
TEST_F(BalanzaTest, AWeightBeyondTheBoundIsRefusedAndLoggedOnce) {
  Arranca("6");
  const auto rechazos = [&] {
    int n = 0;
    for (const std::string& l : base_.prueba().Log())
      n += l == "Balanza: Peso fuera de limites (1e+20)";
    return n;
  };
  Registro("PESO_BALANZA", "1e20");
  // Two ticks read the same refused weight, and the single log line shows that the second was
  // recognised as already reported.
  Sondeo();
  Sondeo();
  EXPECT_EQ(balanza().Label7.Caption(), kPesoFueraDeLimites);
  EXPECT_EQ(rechazos(), 1);
  // The reason is kept in PesoRechazado while the weight is refused, and a weight within bounds
  // empties it again below.
  EXPECT_EQ(estado().PesoRechazado, "Peso fuera de limites (1e+20)");
  Registro("PESO_BALANZA", "0,750");
  Sondeo();
  EXPECT_EQ(balanza().Label7.Caption(), "0,750");
  EXPECT_EQ(balanza().TxtCantidadPeso.Text(), "0,750");
  EXPECT_EQ(estado().PesoRechazado, "");
}

TEST_F(BalanzaTest, ThePoleDisplayShowsEachNewWeightOnceAndBlanksOnceAtZero) {
  platform::PseudoTerminal visor;
  ConVisor(visor);
  Arranca("6");
  // This blanking moves the cursor to the start of each of the two rows and overwrites it with 20
  // spaces, while a weight clears the whole display first.
  const std::string blanco =
      std::string("\x1BR\x07\x1B[1;1H") + std::string(20, ' ') + "\x1B[2;1H" + std::string(20, ' ');
  const std::string peso = std::string("\x1BR\x07\x1B[2J\x1B[1;1H") + "1,250";
  // The first "1,250" is sent and its repeat is not; the first "0,000" blanks the display and its
  // repeat does nothing. "sin peso" counts as zero too, so it adds no further blanking.
  for (const char* lectura : {"1,250", "1,250", "0,000", "0,000", "sin peso"}) {
    Registro("PESO_BALANZA", lectura);
    Sondeo();
  }
  const std::string esperado = blanco + peso + blanco;
  // Asking for one byte more than expected makes any extra output break the comparison.
  EXPECT_EQ(visor.ReadSent(esperado.size() + 1), esperado);
  EXPECT_EQ(estado().PesoMostrado, "0");
}

TEST_F(BalanzaTest, AFailingDisplayIsLoggedWithTheStepReached) {
  p().Parte<AjustesVisor>().Visor = "COM7";
  p().Parte<AjustesVisor>().VisorTipo = "";
  p().Parte<AjustesVisor>().VisorActivo = true;
  Arranca("6");
  Registro("PESO_BALANZA", "1,250");
  Sondeo();
  EXPECT_EQ(base_.prueba().Log().back(), " FALLO TIMER Type mismatch linea error 22 txt Visor");
  // A display failure must not hold up the scale: the busy flag is released for the next tick, and
  // the weight is on the label all the same.
  EXPECT_FALSE(estado().BalanzaOcupada);
  EXPECT_EQ(balanza().Label7.Caption(), "1,250");
}

TEST_F(BalanzaTest, OnlyThreeFailedOpeningsARunAreReported) {
  const std::string aviso = "ERROR INICIALIZANDO PARAMETROS DE BALANZA\rse desactivan las pesadas";
  // An empty port number makes every opening here fail, and the four attempts leave three
  // messages.
  p().Parte<AjustesDispositivos>().PuertoBalanza = "";
  p().Parte<AjustesDispositivos>().BalanzaTipo = "1";
  for (int vez = 0; vez < 4; ++vez) balanza().AbrePuertoBalanza();
  EXPECT_EQ(Mensajes(aviso), 3);
  EXPECT_EQ(balanza().Label7.Caption(), "0,0");
  EXPECT_NE(balanza().Label7.ForeColor(), Balanza::kVerdeBalanza);
  // A reading tries again, silently; the restart allows three more.
  balanza().LeePesoBalanza("$");
  EXPECT_EQ(Mensajes(aviso), 3);
  balanza().ReiniciaBalanza();
  // The restart sets the count of reports back, so its own failed opening is reported and the
  // total goes from 3 to 4.
  EXPECT_EQ(Mensajes(aviso), 4);
  EXPECT_FALSE(balanza().comCardReader.PortOpen());
}

// The label waits, shown, at no weight: its touch is the only way to start
// the scale, and only an opening that worked puts the screen in scale mode.
TEST_F(BalanzaTest, TheWeightLabelIsShownBeforeTheScaleStartsAndOnlyAnOpeningStartsIt) {
  EXPECT_TRUE(balanza().Label7.Visible());
  EXPECT_EQ(balanza().Label7.Caption(), "0,000");
  EXPECT_FALSE(estado().BalanzaIniciada);
  EXPECT_FALSE(balanza().comCardReader.PortOpen());
  EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), 0);
  p().Parte<AjustesDispositivos>().PuertoBalanza = "";
  p().Parte<AjustesDispositivos>().BalanzaTipo = "1";
  balanza().AbrePuertoBalanza();
  EXPECT_FALSE(estado().BalanzaIniciada);
  EXPECT_TRUE(balanza().Label7.Visible());
  // Type 6 opens no port and type 0 opens one; both count as started.
  for (const char* tipo : {"6", "0"}) {
    SCOPED_TRACE(tipo);
    // Cleared by hand, because the previous round left it true and would hide a type that doesn't
    // set it.
    estado().BalanzaIniciada = false;
    p().Parte<AjustesDispositivos>().PuertoBalanza = "5";
    Arranca(tipo);
    EXPECT_TRUE(estado().BalanzaIniciada);
  }
}

TEST_F(BalanzaTest, TheWeightLabelRestartsTheScaleOnlyWhenTheUserSaysYes) {
  p().Parte<AjustesDispositivos>().BalanzaTipo = "4";
  frm().Show();
  // The refusal goes first, while the port is still closed, so it shows that "no" starts nothing;
  // the "yes" round then leaves the port open for the steps below.
  for (bool si : {false, true}) {
    SCOPED_TRACE(si);
    // The answer is registered before the click, because the question is asked and answered while
    // Click is still running.
    p().Pantalla().user().When("FrmMensaje", [si](platform::Form& f) {
      auto& m = dynamic_cast<FrmMensaje&>(f);
      (si ? m.Command1 : m.Command2).Click();
    });
    balanza().Label7.Click();
    EXPECT_EQ(balanza().comCardReader.PortOpen(), si);
    EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), si ? 500 : 0);
  }
  EXPECT_EQ(frm().List1.List(frm().List1.ListCount() - 1), "¿Desea reconectar la balanza?");
  // A closed port is opened by the next command instead of being written.
  balanza().comCardReader.SetPortOpen(false);
  balanza().EnviaComandoBalanza("$");
  EXPECT_TRUE(balanza().comCardReader.PortOpen());
  EXPECT_FALSE(estado().BalanzaOcupada);
  // Nothing was written: the call that finds the port closed spends itself on opening it, and its
  // command is not sent afterwards.
  EXPECT_EQ(pty_.ReadSent(1), "");
}

TEST_F(BalanzaTest, TheRestartOfTheTypesTheScaleProgramReadsStartsThatProgramAfresh) {
  struct Caso {
    std::string tipo;
    bool programa;
    int32_t intervalo;
  };
  const std::string falta = "Falta el programa BalanzaEstrix.exe";
  frm().Show();
  balanza().Label7.SetVisible(true);
  for (const Caso& caso :
       std::vector<Caso>{{"5", true, 150}, {"6", true, 150}, {"5", false, 150}, {"0", true, 0}}) {
    SCOPED_TRACE(caso.tipo + (caso.programa ? " con programa" : " sin programa"));
    auto& procesos = dynamic_cast<platform::RecordingProcessControl&>(p().Procesos());
    // The recorder and the message list keep growing over the rows, so each row compares against
    // the counts it started with.
    const size_t fines = procesos.end_requests().size();
    const size_t arrancados = procesos.started().size();
    const int avisos = Mensajes(falta);
    const std::string fichero = base_.prueba().Fichero("BalanzaEstrix.exe");
    if (caso.programa) {
      // An empty file is enough, since the till looks for the program by its presence and the
      // start is merely recorded.
      EscribirTodo(fichero, "");
    } else {
      std::filesystem::remove(fichero);
    }
    p().Parte<AjustesDispositivos>().BalanzaTipo = caso.tipo;
    p().Pantalla().user().When(
        "FrmMensaje", [](platform::Form& f) { dynamic_cast<FrmMensaje&>(f).Command1.Click(); });
    const int64_t antes = p().Reloj().Now().milliseconds();
    balanza().Label7.Click();
    EXPECT_EQ(balanza().TmrBalanzaEpelsa.Interval(), caso.intervalo);
    const bool programa_balanza = caso.tipo != "0";
    // The running program is asked to end for types 5 and 6 even when its file is missing; type 0
    // never touches it.
    ASSERT_EQ(procesos.end_requests().size() - fines, programa_balanza ? 1U : 0U);
    if (programa_balanza) {
      EXPECT_EQ(procesos.end_requests().back(), "balanzaestrix.exe");
      // The program is started only after the wait.
      EXPECT_GE(p().Reloj().Now().milliseconds() - antes, Balanza::kEsperaProgramaBalanzaMs);
    }
    const bool arranca = programa_balanza && caso.programa;
    ASSERT_EQ(procesos.started().size() - arrancados, arranca ? 1U : 0U);
    if (arranca) {
      EXPECT_EQ(std::filesystem::path(procesos.started().back().command[0]).filename(),
                "BalanzaEstrix.exe");
    }
    EXPECT_EQ(Mensajes(falta) - avisos, programa_balanza && !caso.programa ? 1 : 0);
    // The port is opened for the types the program reads from it.
    EXPECT_EQ(balanza().comCardReader.PortOpen(), !programa_balanza);
    // Type 0 leaves the port open, so it is closed here to keep a row from seeing the port of an
    // earlier one.
    balanza().comCardReader.SetPortOpen(false);
  }
}

}  // namespace
