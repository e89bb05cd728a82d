/*
 * Checks the range rules of a ProgressBar, its Change event and what a form reload restores. The
 * bar lives on a small form over a screen, an event loop and a virtual clock, so no real time is
 * involved. Refused settings are seen as thrown Error values, and the bar is read back afterwards
 * to see what it kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/forms.h"

namespace platform {
namespace {

class FrmBarra final : public Form {
 public:
  explicit FrmBarra(Screen& screen) : Form(screen, "FrmBarra") {}

  ProgressBar Barra{this, "Barra"};
};

class ProgressBarTest : public ::testing::Test {
 protected:
  // Built in this order because each later member takes the one before it.
  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  FrmBarra form_{screen_};
};

// One setting on a bar at Max 10 and Value 4, and what it leaves.
struct Setting {
  const char* name;
  std::function<void(ProgressBar&)> apply;
  bool refused;
  int32_t max;
  int32_t value;
};

TEST_F(ProgressBarTest, OutOfRangeSettingsRaiseInvalidPropertyValueAndChangeNothing) {
  const Setting cases[] = {
      {"value at max", [](ProgressBar& b) { b.SetValue(10); }, false, 10, 10},
      {"value at min", [](ProgressBar& b) { b.SetValue(0); }, false, 10, 0},
      {"value above max", [](ProgressBar& b) { b.SetValue(11); }, true, 10, 4},
      {"value below min", [](ProgressBar& b) { b.SetValue(-1); }, true, 10, 4},
      {"max at value", [](ProgressBar& b) { b.SetMax(4); }, false, 4, 4},
      {"max below value", [](ProgressBar& b) { b.SetMax(3); }, true, 10, 4},
      {"max at min", [](ProgressBar& b) { b.SetMax(0); }, true, 10, 4},
  };
  for (const Setting& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, so that one setting's effect cannot reach the next.
    FrmBarra frm(screen_);
    frm.Barra.SetMax(10);
    frm.Barra.SetValue(4);
    int32_t number = 0;
    try {
      c.apply(frm.Barra);
    } catch (const Error& e) {
      number = e.number();
    }
    EXPECT_EQ(number, c.refused ? kInvalidPropertyValue : 0);
    EXPECT_EQ(frm.Barra.Max(), c.max);
    EXPECT_EQ(frm.Barra.Value(), c.value);
    EXPECT_EQ(frm.Barra.Min(), 0);
  }
}

TEST_F(ProgressBarTest, ChangeFiresAfterEveryValueSetEvenTheSameOne) {
  std::vector<int32_t> changes;
  form_.Barra.Change = [&] { changes.push_back(form_.Barra.Value()); };
  form_.Barra.SetValue(30);
  form_.Barra.SetValue(30);
  // A new Max leaves the value at 30 and fires nothing. The refused 60 fires nothing either, so
  // only the two accepted values are recorded.
  form_.Barra.SetMax(50);
  EXPECT_THROW(form_.Barra.SetValue(60), Error);
  EXPECT_EQ(changes, (std::vector<int32_t>{30, 30}));
}

TEST_F(ProgressBarTest, EveryLoadStartsFromTheDesign) {
  form_.Barra.SetMax(200);
  form_.Barra.SetValue(150);
  // What was set before the first load, 200 and 150, is the design that the later load brings
  // back; changes made while loaded are lost.
  form_.Load();
  // The value must drop first: a Max of 40 is refused while the value is still 150.
  form_.Barra.SetValue(20);
  form_.Barra.SetMax(40);
  form_.Unload();
  form_.Load();
  EXPECT_EQ(form_.Barra.Max(), 200);
  EXPECT_EQ(form_.Barra.Value(), 150);
}

}  // namespace
}  // namespace platform
