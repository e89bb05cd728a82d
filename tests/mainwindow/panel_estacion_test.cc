// The print station's panel on the main window, on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ejecucion.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "platform/error.h"
#include "station/ciclo.h"
#include "station/ciclo_panel.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"

namespace {

using ::testing::ElementsAre;

// The full main window loaded over a test installation; each station
// cycle is counted through its print-order step, which a test may also
// make do something of its own.
class PanelEstacionTest : public ::testing::Test {
 protected:
  // The counting step is installed before Frm() makes and loads the window, so no cycle can run
  // uncounted.
  PanelEstacionTest() {
    p().Parte<PasosCicloEstacion>().EjecutaOrdenesImpresion = [this] {
      // Counted before the test's own step runs, so a cycle whose step throws still counts.
      ++ciclos_;
      if (en_ciclo_) en_ciclo_();
    };
    frm_ = &p().Parte<VentanaPrincipal>().Frm();
  }

  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return *frm_; }
  // Lets the loop run for that many one-second ticks.
  void Segundos(int n) { p().Bucle().RunFor(1000 * n); }

  EstacionPrueba base_;
  FrmVentasTactilSuper* frm_ = nullptr;
  int ciclos_ = 0;
  std::function<void()> en_ciclo_;
};

// The panel starts at 2; one tick shows 1, the next 0, and the third runs the cycle and shows 2
// again. Six ticks therefore make two cycles.
TEST_F(PanelEstacionTest, TheCountdownShowsTwoOneZeroAndTheCycleRunsOnEveryThirdTick) {
  ASSERT_NE(frm_, nullptr);
  EXPECT_EQ(frm().Label10.Caption(), "2");
  EXPECT_TRUE(p().Parte<Ejecucion>().EstacionActiva);
  std::vector<std::string> captions;
  for (int i = 0; i < 6; ++i) {
    Segundos(1);
    captions.push_back(frm().Label10.Caption());
  }
  EXPECT_THAT(captions, ElementsAre("1", "0", "2", "1", "0", "2"));
  EXPECT_EQ(ciclos_, 2);
  EXPECT_EQ(p().Parte<Ejecucion>().CiclosHechos, 2);
  // Between cycles the main connection is released, not lost.
  EXPECT_TRUE(DE(p()).Connection1().Released());
}

TEST_F(PanelEstacionTest, NoSecondCycleStartsWhileOneRuns) {
  en_ciclo_ = [this] {
    // The print orders let window events run: a click on the run-now
    // label and time passing start nothing.
    frm().Label10.Click();
    // Ten seconds would be enough for three more polls if the running cycle did not hold them
    // back.
    p().Bucle().RunFor(10000);
    EXPECT_EQ(ciclos_, 1);
  };
  Segundos(3);
  EXPECT_EQ(ciclos_, 1);
  EXPECT_TRUE(frm().Timer7.Running());
  EXPECT_EQ(frm().Timer7.Interval(), 1000);
}

// Cycles start at 3, 6 and 9 seconds. If the countdown began anew when a cycle ended, the gaps
// would be 3400 and 3900 ms.
TEST_F(PanelEstacionTest,
       APollStartsAWholePollAfterTheOneBeforeStartedHoweverLongThatOneTookWithinATick) {
  std::vector<int64_t> inicios;
  en_ciclo_ = [this, &inicios] {
    inicios.push_back(p().Reloj().Now().milliseconds());
    // The cycle's own work takes 400 ms, then 900 ms.
    p().Bucle().RunFor(inicios.size() == 1 ? 400 : 900);
  };
  Segundos(9);
  ASSERT_EQ(inicios.size(), 3u);
  EXPECT_EQ(inicios[1] - inicios[0], 3000);
  EXPECT_EQ(inicios[2] - inicios[1], 3000);
}

TEST_F(PanelEstacionTest, NoCyclePollsWhileASendPrintsAndTheNextTickAfterItDoes) {
  {
    // A kitchen send that asks a question lets the ticks run meanwhile.
    ImpresionEnCurso envio(p().Parte<Ejecucion>());
    // The guard lives to the end of the block. Five ticks go past the point where a cycle was due,
    // and the countdown stays at 0 instead of starting over.
    Segundos(5);
    EXPECT_EQ(ciclos_, 0);
    EXPECT_EQ(frm().Label10.Caption(), "0");
  }
  // The overdue cycle runs on the first tick after the guard, without another three-tick count.
  Segundos(1);
  EXPECT_EQ(ciclos_, 1);
}

// The step throws in both cycles. The timer's handler takes the error, logs it behind its own name
// and still leaves the connection released; an error that got past it would come out of RunFor and
// end the test.
TEST_F(PanelEstacionTest, AnErrorInsideACycleIsLoggedReleasesTheConnectionAndTheStationGoesOn) {
  en_ciclo_ = [] { throw platform::Error(platform::kInvalidProcedureCall, "fallo de prueba"); };
  Segundos(3);
  EXPECT_EQ(ciclos_, 1);
  EXPECT_TRUE(DE(p()).Connection1().Released());
  EXPECT_TRUE(frm().Timer7.Running());
  const std::vector<std::string> log = base_.Log();
  EXPECT_TRUE(std::find(log.begin(), log.end(), "Timer7_Timer fallo de prueba") != log.end())
      << ::testing::PrintToString(log);
  Segundos(3);
  EXPECT_EQ(ciclos_, 2);
}

TEST_F(PanelEstacionTest, TheLinesACycleShowsOnThePanelGoToTheDailyLogAlsoWithAFullList) {
  // These go straight into the list and not through AnotaEnPanel, so they must not appear in the
  // log, and the list is full before the cycle adds its own lines.
  for (int i = 0; i < FrmVentasTactilSuper::kEntradasLista; ++i) {
    frm().List1.AddItem("antigua " + std::to_string(i));
  }
  en_ciclo_ = [this] {
    AnotaEnPanel(p(), "linea del ciclo 1");
    AnotaEnPanel(p(), "linea del ciclo 2");
  };
  Segundos(3);
  const std::vector<std::string> log = base_.Log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_THAT(std::vector<std::string>(log.end() - 2, log.end()),
              ElementsAre("linea del ciclo 1", "linea del ciclo 2"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "antigua 1999"), 0);
  EXPECT_EQ(frm().List1.List(frm().List1.ListCount() - 1), "linea del ciclo 2");
}

// One tick leaves 1 on the panel and ten paused seconds do not change it, so two more ticks, 0 and
// then the cycle, are enough.
TEST_F(PanelEstacionTest, ThePauseKeyStopsTheCountdownAndResumesItWhereItWas) {
  Segundos(1);
  frm().Command9.Click();
  EXPECT_EQ(frm().Command9.Tag(), "PLAY");
  EXPECT_EQ(frm().Command9.Caption(), ">");
  Segundos(10);
  EXPECT_EQ(ciclos_, 0);
  EXPECT_EQ(frm().Label10.Caption(), "1");
  frm().Command9.Click();
  EXPECT_EQ(frm().Command9.Tag(), "");
  EXPECT_EQ(frm().Command9.Caption(), "||");
  Segundos(2);
  EXPECT_EQ(ciclos_, 1);
}

// The click runs the cycle at once, without the test moving the clock, and puts the count back at
// 2. The key keeps showing ">", so although Timer7 runs, the next press resumes and does not
// pause.
TEST_F(PanelEstacionTest, RunNowWhilePausedRunsOneCycleAndLeavesTheTimerRunning) {
  frm().Command9.Click();
  frm().Label10.Click();
  EXPECT_EQ(ciclos_, 1);
  EXPECT_EQ(frm().Label10.Caption(), "2");
  EXPECT_TRUE(frm().Timer7.Running());
  EXPECT_EQ(frm().Command9.Caption(), ">");
  // The next press of the pause key resumes.
  frm().Command9.Click();
  EXPECT_EQ(frm().Command9.Tag(), "");
}

TEST_F(PanelEstacionTest, WhileTheMainDatabaseIsMissingThePanelShowsReconnectingEveryFiveSeconds) {
  int fallos = 3;
  // The text is compared first, so other queries do not use up fallos: the probe fails at 3, 2 and
  // 1 and passes at 0.
  base_.FallaSi(
      [&](const std::string& sql) { return sql == "select * from equiposred" && fallos-- > 0; });
  const platform::DateTime antes = p().Reloj().Now();
  Segundos(3);
  EXPECT_EQ(ciclos_, 1);
  // Three failed probes, 5 seconds each, before the cycle went on.
  EXPECT_GE(p().Reloj().Now().milliseconds() - antes.milliseconds(), 3000 + 3 * 5000);
  ASSERT_GE(frm().List1.ListCount(), 1);
  EXPECT_EQ(frm().List1.List(0), "Reconectando ...");
}

TEST_F(PanelEstacionTest, MinimizarHidesTheWindowAfterEveryCycle) {
  frm().Check1.SetValue(1);
  for (int ciclo = 1; ciclo <= 2; ++ciclo) {
    SCOPED_TRACE(ciclo);
    frm().Show();
    Segundos(3);
    EXPECT_EQ(ciclos_, ciclo);
    EXPECT_FALSE(frm().Visible());
  }
}

TEST_F(PanelEstacionTest, FocusInAZoneBoxPausesAndLeavingItResumesAndKeepsTheStationFile) {
  frm().Show();
  // The pause key goes first, so the box finds the panel already paused; taking the focus must
  // leave it so and not toggle it back.
  frm().Command9.Click();
  frm().Text1.SetFocus();
  EXPECT_EQ(frm().Command9.Tag(), "PLAY");
  frm().Text1.SetText("SALON");
  // Leaving the box resumes, even after the pause key had paused.
  frm().Command10.SetFocus();
  EXPECT_EQ(frm().Command9.Tag(), "");
  EXPECT_TRUE(frm().Timer7.Running());
  EXPECT_EQ(LeerTodo(base_.prueba().Fichero("Brevindo.dat")).substr(0, 6), "SALON#");
  EXPECT_EQ(p().Parte<EstadoEstacion>().ZonasServidas, std::vector<std::string>{"SALON"});
}

TEST_F(PanelEstacionTest, TheKitchenMessageIsLoggedOnce250MillisecondsAfterEachSend) {
  auto veces = [this] {
    int n = 0;
    for (int i = 0; i < frm().List1.ListCount(); ++i) {
      n += frm().List1.List(i) == "Productos en su lugar de Preparación";
    }
    return n;
  };
  for (int envio = 1; envio <= 2; ++envio) {
    SCOPED_TRACE(envio);
    frm().TimerMensajeCocina.SetInterval(250);
    frm().TimerMensajeCocina.SetEnabled(true);
    p().Bucle().RunFor(249);
    EXPECT_EQ(veces(), envio - 1);
    // A whole second would allow more firings of a 250 ms timer, so the count shows that it stops
    // after one.
    p().Bucle().RunFor(1000);
    EXPECT_EQ(veces(), envio);
    EXPECT_FALSE(frm().TimerMensajeCocina.Running());
  }
}

TEST_F(PanelEstacionTest, TheProgramEndsInOrderOnceItRanTheCyclesAskedFor) {
  p().Parte<Ejecucion>().CiclosMaximos = 2;
  Segundos(3);
  try {
    // The first cycle passed; the second reaches the limit of 2, and FinPrograma comes out through
    // the loop. Catching it by that type lets other errors fail the test.
    Segundos(3);
    FAIL() << "the program did not end";
  } catch (const FinPrograma& fin) {
    EXPECT_EQ(fin.codigo, 0);
  }
  EXPECT_EQ(ciclos_, 2);
}

// The purge key's two boxes: caption, prompt and the keys shown.
std::string CajaMensaje(platform::Form& f) {
  std::string teclas;
  for (const char* tecla : {"CmdOK", "CmdCancel", "CmdYes", "CmdNo"}) {
    if (f.Get<platform::CommandButton>(tecla).Visible()) teclas += std::string(" ") + tecla;
  }
  return f.Caption() + "|" + f.Get<platform::Label>("LblPrompt").Caption() + "|" + teclas;
}

TEST_F(PanelEstacionTest, ThePurgeKeyAsksAndEmptiesBothQueuesOnlyOnYes) {
  auto filas = [this] {
    return base_.Consulta("select count(*) from avisococina")[0][0] + "/" +
           base_.Consulta("select count(*) from ordenesimpresion")[0][0];
  };
  // No comes first and leaves one row in each queue, so at Yes there are two in each to delete.
  for (bool si : {false, true}) {
    SCOPED_TRACE(si);
    base_.InsertaAviso();
    base_.Ejecuta("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo) VALUES (12, 0, 1)");
    std::vector<std::string> cajas;
    // Two answers wait under the same name and are used in order, the question's and then the
    // closing notice's.
    p().Pantalla().user().When("MsgBox", [&, si](platform::Form& f) {
      cajas.push_back(CajaMensaje(f));
      f.Get<platform::CommandButton>(si ? "CmdYes" : "CmdNo").Click();
    });
    p().Pantalla().user().When("MsgBox", [&](platform::Form& f) {
      cajas.push_back(CajaMensaje(f));
      f.Get<platform::CommandButton>("CmdOK").Click();
    });
    frm().Command12.Click();
    const std::string pregunta =
        "Confirmación borrado ficheros|¿Esta seguro de borrar todos los avisos pendientes?| "
        "CmdYes CmdNo";
    if (si) {
      EXPECT_THAT(cajas, ElementsAre(pregunta, "|Poceso terminado| CmdOK"));
      EXPECT_EQ(filas(), "0/0");
    } else {
      EXPECT_THAT(cajas, ElementsAre(pregunta));
      EXPECT_EQ(filas(), "1/1");
      // After No the closing notice does not come, so its answer is still waiting; left there, it
      // would meet the next round's question and press OK.
      p().Pantalla().user().Clear();
    }
  }
}

TEST_F(PanelEstacionTest, WithNobodyAtTheScreenThePurgeKeyKeepsBothQueues) {
  base_.InsertaAviso();
  base_.Ejecuta("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo) VALUES (12, 0, 1)");
  // With the screen unattended no box is shown, and the question nobody can answer counts as No.
  p().Pantalla().SetUnattended(true);
  frm().Command12.Click();
  EXPECT_EQ(base_.Consulta("select count(*) from avisococina")[0][0], "1");
  EXPECT_EQ(base_.Consulta("select count(*) from ordenesimpresion")[0][0], "1");
  EXPECT_TRUE(p().Pantalla().ModalShows().empty());
}

}  // namespace
