/*
 * Exercises forms, their controls and the screen on a virtual clock, with scripted actions in
 * place of a user. An action registered under a form's name runs once that form is shown modally,
 * and ShowModal returns when the form is hidden or unloaded. The test forms log their events, so a
 * test can check both what happened and in which order. Load and Unload mark the life of a form's
 * window, while the C++ object and its own members live on and can be loaded again.
 */
#include "platform/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/controls_basic.h"
#include "platform/controls_timer.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/screen.h"

namespace platform {
namespace {

// A dialog like the system's: a key that closes it, a timer, a label.
class FrmPrueba : public Form {
 public:
  // The controls are members, so they already exist when this body runs. What it sets on them and
  // on the form is the design that a reload goes back to.
  explicit FrmPrueba(Screen& screen, std::string name = "FrmPrueba")
      : Form(screen, std::move(name)) {
    SetBackColor(0x00C0C0C0);
    Label1.SetCaption("diseño");
    Command1.Click = [this] {
      log.push_back("Command1");
      Unload();
    };
    Command2.Click = [this] {
      log.push_back("Command2");
      Hide();
    };
    Timer1.Timer = [this] {
      log.push_back("Timer1@" + std::to_string(loop().clock().MonotonicMs()));
      if (close_on_tick) Unload();
    };
  }

  // Passing the form and a name enters each control in the form's list, where FindControl and Get
  // look it up.
  Label Label1{this, "Label1"};
  CommandButton Command1{this, "Command1"};
  CommandButton Command2{this, "Command2"};
  TimerControl Timer1{this, "Timer1"};

  std::vector<std::string> log;
  // Anything but zero makes Form_Unload cancel the unload; the log gets its "Unload" entry either
  // way.
  int16_t cancel_unload = 0;
  bool close_on_tick = false;
  // Makes the form unload from inside its own load, before it has been shown.
  bool unload_in_load = false;
  int loads = 0;

 protected:
  void Form_Load() override {
    ++loads;
    log.push_back("Load");
    if (unload_in_load) Unload();
  }
  void Form_Unload(int16_t& Cancel) override {
    log.push_back("Unload");
    Cancel = cancel_unload;
  }
};

// A form whose load puts it at its own left edge.
class FrmColocada : public FrmPrueba {
 public:
  explicit FrmColocada(Screen& screen) : FrmPrueba(screen, "FrmColocada") {}

 protected:
  // Replaces the base's Form_Load without calling it, so this form neither logs its load nor
  // counts it.
  void Form_Load() override { SetLeft(480); }
};

class FormTest : public ::testing::Test {
 protected:
  std::vector<std::string> Log(const FrmPrueba& f) { return f.log; }

  // Each member is built from the one before it, so the declaration order matters: destruction
  // runs in reverse, and the form goes before the screen, loop and clock it uses.
  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  FrmPrueba form_{screen_};
};

TEST_F(FormTest, ACentredFormOpensInTheMiddleOfTheScreenAndItsLoadHasTheLastWord) {
  screen_.SetSize(1280 * 15, 1024 * 15);
  struct Caso {
    const char* nombre;
    int32_t ancho;
    int32_t alto;
    int32_t izquierda;
    int32_t arriba;
  };
  // The screen is 19200 by 15360 twips, so the first case gives (19200 - 6000) / 2 = 6600 and
  // (15360 - 3000) / 2 = 6180. A width of 30000 would give -5400, and the left edge is held at 0.
  for (const Caso& caso : {Caso{"smaller", 6000, 3000, 6600, 6180},
                           Caso{"wider than the screen", 30000, 3000, 0, 6180},
                           Caso{"the whole screen", 19200, 15360, 0, 0}}) {
    SCOPED_TRACE(caso.nombre);
    FrmPrueba dialogo(screen_, "FrmCentrada");
    dialogo.Move(0, 0, caso.ancho, caso.alto);
    dialogo.SetStartUpPosition(Form::kStartUpCenterScreen);
    dialogo.Show();
    EXPECT_EQ(dialogo.Left(), caso.izquierda);
    EXPECT_EQ(dialogo.Top(), caso.arriba);
    // Moved by hand and loaded again: centred again.
    dialogo.Unload();
    dialogo.Move(120, 120, caso.ancho, caso.alto);
    dialogo.Show();
    EXPECT_EQ(dialogo.Left(), caso.izquierda);
    dialogo.Unload();
  }
  // A form left manual stays where its design put it.
  form_.Move(0, 0, 6000, 3000);
  form_.Show();
  EXPECT_EQ(form_.Left(), 0);
  EXPECT_EQ(form_.Top(), 0);
  form_.Unload();
  // A load that places the form wins over the centring.
  FrmColocada colocada(screen_);
  colocada.Move(0, 0, 6000, 3000);
  colocada.SetStartUpPosition(Form::kStartUpCenterScreen);
  colocada.Show();
  EXPECT_EQ(colocada.Left(), 480);
  // The load set only the left edge, so the top keeps its centred value.
  EXPECT_EQ(colocada.Top(), 6180);
  try {
    form_.SetStartUpPosition(1);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kInvalidPropertyValue);
  }
}

TEST_F(FormTest, ModalShowEndsWhenTheScriptedUserPressesAKey) {
  // The action is registered in capitals and the control asked for in lower case, since both
  // lookups ignore case.
  screen_.user().When("FRMPRUEBA", [](Form& f) { f.Get<CommandButton>("command1").Click(); });
  form_.ShowModal();
  EXPECT_EQ(Log(form_), (std::vector<std::string>{"Load", "Command1", "Unload"}));
  EXPECT_FALSE(form_.HasWindow());
  EXPECT_FALSE(form_.IsModal());
  // A one-shot action is used up when it runs. ModalShows still lists the form after it has
  // closed, while Forms no longer does.
  EXPECT_EQ(screen_.user().Pending("FrmPrueba"), 0u);
  EXPECT_EQ(screen_.ModalShows(), (std::vector<std::string>{"FrmPrueba"}));
  EXPECT_EQ(screen_.Forms().size(), 0u);
}

TEST_F(FormTest, ModalShowEndsWhenItsOwnTimerClosesIt) {
  // The interval is set before the load, and the timer starts counting with it, at 0. The wait for
  // the tick takes the clock to 3000.
  form_.Timer1.SetInterval(3000);
  form_.close_on_tick = true;
  form_.ShowModal();
  EXPECT_EQ(Log(form_), (std::vector<std::string>{"Load", "Timer1@3000", "Unload"}));
  EXPECT_EQ(clock_.MonotonicMs(), 3000);
}

TEST_F(FormTest, ModalShowEndsWhenTheFormIsHiddenAndTheFormStaysLoaded) {
  screen_.user().When("FrmPrueba", [](Form& f) { f.Get<CommandButton>("Command2").Click(); });
  form_.ShowModal();
  // Hiding ends the modal wait but keeps the window, so no unload takes place.
  EXPECT_TRUE(form_.HasWindow());
  EXPECT_FALSE(form_.Visible());
}

TEST_F(FormTest, ModalShowThatNothingCanCloseRaises) {
  // No action, timer or task is left to close the form, so the wait raises. The modal state must
  // be cleared on that way out too.
  EXPECT_THROW(form_.ShowModal(), Error);
  EXPECT_FALSE(form_.IsModal());
}

TEST_F(FormTest, ModalShowOfAVisibleFormRaises) {
  form_.Show();
  try {
    form_.ShowModal();
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kFormAlreadyShown);
  }
}

TEST_F(FormTest, OneShotActionsGoFirstInOrderThenTheStandingOne) {
  std::vector<std::string> acted;
  // Registered first on purpose: the one-shot actions added later must still go before it.
  screen_.user().Whenever("FrmPrueba", [&](Form& f) {
    acted.push_back("standing");
    f.Unload();
  });
  for (const char* name : {"first", "second"}) {
    screen_.user().When("FrmPrueba", [&acted, name](Form& f) {
      acted.push_back(name);
      f.Unload();
    });
  }
  for (int i = 0; i < 4; ++i) form_.ShowModal();
  EXPECT_EQ(acted, (std::vector<std::string>{"first", "second", "standing", "standing"}));
}

TEST_F(FormTest, FormThatUnloadsItselfWhileLoadingIsNotShownAndTheScriptWaits) {
  screen_.user().When("FrmPrueba", [](Form& f) { f.Unload(); });
  form_.unload_in_load = true;
  form_.ShowModal();
  EXPECT_FALSE(form_.HasWindow());
  // The form never got as far as showing, so its action is not spent and no modal show is
  // recorded.
  EXPECT_EQ(screen_.user().Pending("FrmPrueba"), 1u);
  EXPECT_TRUE(screen_.ModalShows().empty());
}

// A dialog whose close box answers for itself, as a message box's does.
class FrmRespuesta final : public Form {
 public:
  explicit FrmRespuesta(Screen& screen) : Form(screen, "FrmRespuesta") {}
  // Called in place of a key press when the screen is closing. It sets the answer before
  // unloading, so the caller finds it when ShowModal returns.
  void Dismiss() override {
    answer = "cancel";
    Unload();
  }
  std::string answer;
};

TEST_F(FormTest, ClosingDismissesTheDialogsShowingAndEveryLaterOneInsteadOfTheScript) {
  // Two dialogs one above the other; the end comes while both wait.
  FrmRespuesta inner(screen_);
  std::vector<std::string> order;
  screen_.user().When("FrmPrueba", [&](Form&) {
    // Runs inside the outer form's action, so two modal waits are nested when the inner form's
    // action starts the closing. They must end from the inside out.
    inner.ShowModal();
    order.push_back("inner back: " + inner.answer);
  });
  screen_.user().When("FrmRespuesta", [&](Form&) {
    EXPECT_FALSE(screen_.Closing());
    screen_.BeginClosing();
    order.push_back("closing");
  });
  form_.ShowModal();
  order.push_back("outer back");
  EXPECT_EQ(order, (std::vector<std::string>{"closing", "inner back: cancel", "outer back"}));
  EXPECT_EQ(Log(form_), (std::vector<std::string>{"Load", "Unload"})) << "no key was pressed";
  EXPECT_TRUE(screen_.Forms().empty());

  // Later dialogs close as soon as they show; the script waits unused.
  screen_.user().When("FrmPrueba", [](Form& f) { f.Get<CommandButton>("Command1").Click(); });
  // Cleared so that the "cancel" checked below can come only from this later show.
  inner.answer.clear();
  form_.ShowModal();
  inner.ShowModal();
  EXPECT_EQ(inner.answer, "cancel");
  EXPECT_EQ(screen_.user().Pending("FrmPrueba"), 1u);
  EXPECT_EQ(Log(form_), (std::vector<std::string>{"Load", "Unload", "Load", "Unload"}));
  EXPECT_TRUE(screen_.Closing());
}

TEST_F(FormTest, ClosingLeavesFormsThatAreNotModalAlone) {
  form_.Show();
  screen_.BeginClosing();
  EXPECT_TRUE(form_.Visible());
  // The log has no "Unload" entry: closing dismisses modal dialogs only.
  EXPECT_EQ(Log(form_), std::vector<std::string>{"Load"});
}

TEST_F(FormTest, CancelledUnloadKeepsTheFormLoaded) {
  form_.Show();
  form_.cancel_unload = 1;
  form_.Unload();
  EXPECT_TRUE(form_.HasWindow());
  form_.cancel_unload = 0;
  form_.Unload();
  EXPECT_FALSE(form_.HasWindow());
}

TEST_F(FormTest, ReloadStartsControlsFromTheirDesignButKeepsTheFormsOwnMembers) {
  form_.Show();
  // These changes are made at run time and must be gone after the reload, except close_on_tick,
  // which is a plain member of the class and not a property of a form or control.
  form_.Command1.SetVisible(false);
  form_.Label1.SetCaption("cambiado");
  form_.SetBackColor(255);
  form_.Timer1.SetInterval(500);
  form_.close_on_tick = true;
  form_.Unload();
  EXPECT_FALSE(form_.Timer1.Running());
  form_.Load();
  EXPECT_TRUE(form_.Command1.Visible());
  EXPECT_EQ(form_.Label1.Caption(), "diseño");
  EXPECT_EQ(form_.BackColor(), 0x00C0C0C0);
  EXPECT_EQ(form_.Timer1.Interval(), 0);
  EXPECT_FALSE(form_.Timer1.Running());
  EXPECT_TRUE(form_.close_on_tick);
  EXPECT_EQ(form_.loads, 2);
  form_.Load();
  EXPECT_EQ(form_.loads, 2) << "an already loaded form does not load again";
}

TEST_F(FormTest, TimerRunsOnlyWhileItsFormIsLoadedEnabledAndGivenAnInterval) {
  form_.Timer1.SetInterval(100);
  loop_.RunFor(1000);
  EXPECT_EQ(Log(form_), std::vector<std::string>{}) << "the form is not loaded";
  // The interval was already set, so loading starts the timer and it ticks at 1100 and 1200.
  form_.Load();  // t = 1000
  loop_.RunFor(250);
  form_.Timer1.SetEnabled(false);
  loop_.RunFor(500);
  // Enabling starts a whole new interval, so the next tick is at 1850; nothing is made up for the
  // time disabled.
  form_.Timer1.SetEnabled(true);  // t = 1750
  loop_.RunFor(150);
  form_.Timer1.SetInterval(200);  // t = 1900: counts again from here
  loop_.RunFor(450);
  // Zero stops the timer at 2350, after the ticks at 2100 and 2300.
  form_.Timer1.SetInterval(0);
  loop_.RunFor(1000);
  EXPECT_EQ(Log(form_), (std::vector<std::string>{"Load", "Timer1@1100", "Timer1@1200",
                                                  "Timer1@1850", "Timer1@2100", "Timer1@2300"}));
  form_.Timer1.SetInterval(100);
  form_.Unload();
  EXPECT_FALSE(form_.Timer1.Running());
  EXPECT_THROW(form_.Timer1.SetInterval(65536), Error);
}

TEST_F(FormTest, ShownFormsBecomeActiveAndHandTheActivationBackWhenTheyClose) {
  FrmPrueba other(screen_, "FrmOtro");
  form_.Show();
  Form* active_while_modal = nullptr;
  screen_.user().When("FrmOtro", [&](Form& f) {
    // Read inside the action, because the activation is handed back to form_ as soon as the dialog
    // closes.
    active_while_modal = screen_.ActiveForm();
    f.Unload();
  });
  other.ShowModal();
  EXPECT_EQ(active_while_modal, &other);
  EXPECT_EQ(screen_.ActiveForm(), &form_);
  EXPECT_EQ(screen_.FindForm("FRMPRUEBA"), &form_);
  // The object still exists, but an unloaded form is not found by name, and activating it raises
  // an error.
  EXPECT_EQ(screen_.FindForm("FrmOtro"), nullptr);
  screen_.Deactivate();
  EXPECT_EQ(screen_.ActiveForm(), nullptr);
  EXPECT_THROW(screen_.Activate(other), Error);
  screen_.Activate(form_);
  EXPECT_EQ(screen_.ActiveForm(), &form_);
  form_.Hide();
  EXPECT_EQ(screen_.ActiveForm(), nullptr);
}

TEST_F(FormTest, WindowRegionNeedsTheWindowAndGoesWithIt) {
  // The form is not loaded yet, so it has no window to carry a region.
  EXPECT_THROW(form_.SetWindowRegion(Region::Rect(0, 0, 10, 10), true), Error);
  form_.Load();
  form_.SetWindowRegion(Region::Rect(0, 0, 10, 10), true);
  ASSERT_NE(form_.WindowRegion(), nullptr);
  try {
    form_.Label1.SetWindowRegion(Region::Rect(0, 0, 10, 10), true);
    FAIL() << "a label has no window";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kNotSupported);
  }
  form_.Command1.SetWindowRegion(Region::Rect(0, 0, 5, 5), true);
  form_.Unload();
  EXPECT_EQ(form_.WindowRegion(), nullptr);
  // Unloading the form drops the regions of its controls as well as its own.
  EXPECT_EQ(form_.Command1.WindowRegion(), nullptr);
}

TEST_F(FormTest, ScaleModeGivesTheInsideInTwipsOrWholePixels) {
  // At 15 twips to the pixel, 4507 is 300.47 pixels and is cut to 300; 3000 is exactly 200.
  form_.Move(0, 0, 4507, 3000);
  EXPECT_EQ(form_.ScaleWidth(), 4507);
  form_.SetScaleMode(kScalePixels);
  EXPECT_EQ(form_.ScaleWidth(), 300);
  EXPECT_EQ(form_.ScaleHeight(), 200);
  EXPECT_THROW(form_.SetScaleMode(2), Error);
  EXPECT_EQ(Form::ScaleX(450, kScaleTwips, kScalePixels), 30);
  EXPECT_EQ(Form::ScaleY(30, kScalePixels, kScaleTwips), 450);
}

TEST_F(FormTest, ControlsAreFoundByNameInAnyCase) {
  EXPECT_EQ(form_.FindControl("LABEL1"), &form_.Label1);
  EXPECT_EQ(form_.FindControl("label1"), &form_.Label1);
  EXPECT_EQ(form_.FindControl("Label"), nullptr) << "a name's beginning is another name";
  EXPECT_EQ(form_.FindControl("Label10"), nullptr);
  // Label1 was made without an index, so asking for it with one finds nothing, even index 0.
  EXPECT_EQ(form_.FindControl("Label1", 0), nullptr);
  EXPECT_EQ(form_.FindControl("Nada"), nullptr);
  // Get raises an error when the control is of another type, where FindControl answers null for a
  // name it does not find.
  EXPECT_THROW(form_.Get<CommandButton>("Label1"), Error);
  EXPECT_EQ(form_.Controls().size(), 4u);
}

// A form whose behaviour comes from what two subsystems attach.
class FrmCompuesto final : public Form {
 public:
  explicit FrmCompuesto(Screen& screen) : Form(screen, "FrmCompuesto") {}
  Label Label1{this, "Label1"};
  CommandButton Command1{this, "Command1"};
};

class ManejadorCarga final : public FormHandler {
 public:
  explicit ManejadorCarga(FrmCompuesto& frm) {
    frm.OnLoad = [&frm] { frm.Label1.SetCaption("cargado"); };
    // The lambda keeps this handler's address, so the handler must stay in place for as long as
    // the form can unload.
    frm.OnUnload = [this](int16_t& Cancel) { Cancel = cancelar ? 1 : 0; };
  }
  bool cancelar = true;
};

class ManejadorBoton final : public FormHandler {
 public:
  explicit ManejadorBoton(FrmCompuesto& frm) {
    frm.Command1.Click = [this] { ++pulsaciones; };
  }
  int pulsaciones = 0;
};

TEST(FormHandlerTest, AttachedHandlersDriveTheFormsEventsAndAreFoundByKind) {
  VirtualClock clock(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  EventLoop loop(clock);
  Screen screen(loop);
  FrmCompuesto frm(screen);
  EXPECT_EQ(frm.Handler<ManejadorCarga>(), nullptr);
  // The form takes over the handler. It lives on the heap, so the pointer its lambdas hold and the
  // reference returned here stay good after the move.
  ManejadorCarga& carga = frm.Attach(std::make_unique<ManejadorCarga>(frm));
  frm.Attach(std::make_unique<ManejadorBoton>(frm));
  EXPECT_EQ(frm.Handler<ManejadorCarga>(), &carga);

  frm.Load();
  EXPECT_EQ(frm.Label1.Caption(), "cargado");
  frm.Command1.Click();
  EXPECT_EQ(frm.Handler<ManejadorBoton>()->pulsaciones, 1);
  // The unload handler's Cancel keeps the form loaded.
  frm.Unload();
  EXPECT_TRUE(frm.HasWindow());
  // The handler reads this flag at each unload, so the second attempt goes through.
  carga.cancelar = false;
  frm.Unload();
  EXPECT_FALSE(frm.HasWindow());
}

TEST(ScreenTest, CountsBeepsAndKnowsItsSizeAndPointer) {
  VirtualClock clock(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  EventLoop loop(clock);
  Screen screen(loop);
  EXPECT_EQ(screen.Width(), 1280 * 15);
  EXPECT_EQ(screen.Height(), 1024 * 15);
  screen.Beep();
  screen.Beep();
  EXPECT_EQ(screen.BeepCount(), 2);
  screen.SetMousePointer(11);
  EXPECT_EQ(screen.MousePointer(), 11);
}

}  // namespace
}  // namespace platform
