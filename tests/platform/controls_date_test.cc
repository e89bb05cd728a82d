/*
 * Checks the conversion of dates to text and back, then a date picker on a form. The fixture
 * builds a clock, an event loop, a screen and the form on one another, and the clock's fixed
 * instant becomes the picker's first value. The tests change the picker and read the result back
 * through its value, its shown text or the log that the form's Change handler fills.
 */
#include "platform/controls_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/forms.h"

namespace platform {
namespace {

// The longest run of a letter is taken first and the rest starts a new token: ddddd on Sunday 1
// March 2026 is dddd plus d, hence domingo1. A single y gives only the year's last digit, 6, while
// yyy gives all four. Inside quotes letters are literal, and a doubled quote stands for one quote.
TEST(FormatPickerDateTest, TokensAreReadCaseSensitivelyLongestFirst) {
  const DateTime tarde = DateTime::FromCivil(2026, 3, 1, 17, 5, 9);
  const DateTime manana = DateTime::FromCivil(2026, 12, 16, 0, 45, 0);
  struct Caso {
    DateTime value;
    const char* format;
    const char* expected;
  };
  for (const Caso& c : {
           Caso{tarde, "dddd dd MMMM", "domingo 01 marzo"},
           Caso{manana, "dddd dd MMMM", "miércoles 16 diciembre"},
           Caso{tarde, "ddd d MMM yy", "dom 1 mar 26"},
           Caso{tarde, "d/M/y yyy", "1/3/6 2026"},
           // mm is minutes, MM the month.
           Caso{tarde, "dd/MM/yyyy HH:mm:ss", "01/03/2026 17:05:09"},
           Caso{tarde, "h:m:s tt", "5:5:9 p. m."},
           Caso{manana, "hh:mm t", "12:45 a"},
           Caso{manana, "H:mm", "0:45"},
           Caso{tarde, "d 'de' MMMM", "1 de marzo"},
           Caso{tarde, "'dd''MM' dd", "dd'MM 01"},
           Caso{tarde, "ddddd", "domingo1"},
           Caso{tarde, "", ""},
       }) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatPickerDate(c.value, c.format), c.expected);
  }
}

// Widths and separators must match exactly, and nothing may follow the day. 1900 has no 29
// February because a century is a leap year only when 400 divides it. The year 100 still reads,
// the year 99 does not.
TEST(ParseIsoDateTest, OnlyARealDayInIsoFormIsRead) {
  struct Caso {
    const char* text;
    std::optional<DateTime> expected;
  };
  for (const Caso& c : {
           Caso{"2026-12-16", DateTime::FromCivil(2026, 12, 16)},
           Caso{"2024-02-29", DateTime::FromCivil(2024, 2, 29)},
           Caso{"0100-01-01", DateTime::FromCivil(100, 1, 1)},
           Caso{"2026-02-29", std::nullopt},
           Caso{"1900-02-29", std::nullopt},
           Caso{"2026-04-31", std::nullopt},
           Caso{"2026-13-01", std::nullopt},
           Caso{"2026-00-10", std::nullopt},
           Caso{"2026-12-00", std::nullopt},
           Caso{"0099-12-31", std::nullopt},
           Caso{"2026-1-16", std::nullopt},
           Caso{"16/12/2026", std::nullopt},
           Caso{"2026-12-16T10", std::nullopt},
           Caso{"2026-1a-16", std::nullopt},
           Caso{"", std::nullopt},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIsoDate(c.text), c.expected);
  }
}

class FrmFecha : public Form {
 public:
  explicit FrmFecha(Screen& screen) : Form(screen, "FrmFecha") {
    Move(0, 0, 4000, 2000);
    dtPicker.Move(120, 120, 3000, 330);
    dtPicker.SetFormat(DTPicker::kCustom);
    dtPicker.SetCustomFormat("dddd dd MMMM");
    // Change runs once the new value is in place, so an entry is the text after the change.
    dtPicker.Change = [this] { log.push_back(dtPicker.ShownText()); };
  }

  DTPicker dtPicker{this, "dtPicker"};
  std::vector<std::string> log;
};

class DTPickerTest : public ::testing::Test {
 protected:
  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 21, 40, 5)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  FrmFecha form_{screen_};
  DTPicker& picker_ = form_.dtPicker;
};

TEST_F(DTPickerTest, ItStartsAtTheMomentItWasBuiltAndShowsItInEachFormat) {
  EXPECT_EQ(picker_.Value(), DateTime::FromCivil(2026, 12, 15, 21, 40, 5));
  struct Caso {
    int16_t format;
    const char* expected;
  };
  for (const Caso& c : {Caso{DTPicker::kLongDate, "martes, 15 de diciembre de 2026"},
                        Caso{DTPicker::kShortDate, "15/12/2026"}, Caso{DTPicker::kTime, "21:40:05"},
                        Caso{DTPicker::kCustom, "martes 15 diciembre"}}) {
    SCOPED_TRACE(c.format);
    picker_.SetFormat(c.format);
    EXPECT_EQ(picker_.ShownText(), c.expected);
  }
  for (int16_t wrong : {-1, 4}) {
    try {
      picker_.SetFormat(wrong);
      ADD_FAILURE() << wrong;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kInvalidPropertyValue);
    }
  }
  EXPECT_EQ(picker_.Format(), DTPicker::kCustom);
}

TEST_F(DTPickerTest, ChangeFiresOnlyWhenTheValueChangesAndAChosenDayKeepsTheTime) {
  picker_.SetValue(DateTime::FromCivil(2026, 12, 15, 21, 40, 5));
  // The day arrives with midnight as its time, but the picker keeps its own 21:40:05, so the
  // combined value equals the old one and Change stays silent.
  picker_.ChooseDay(DateTime::FromCivil(2026, 12, 15));
  EXPECT_EQ(form_.log, std::vector<std::string>{}) << "the same value";
  picker_.ChooseDay(DateTime::FromCivil(2027, 1, 4));
  EXPECT_EQ(picker_.Value(), DateTime::FromCivil(2027, 1, 4, 21, 40, 5));
  // The custom format shows no time, so going from 21:40:05 to 08:00:00 logs the same text a
  // second time.
  picker_.SetValue(DateTime::FromCivil(2027, 1, 4, 8, 0, 0));
  picker_.SetValue(DateTime::FromCivil(2027, 1, 4, 8, 0, 0));
  EXPECT_EQ(form_.log, (std::vector<std::string>{"lunes 04 enero", "lunes 04 enero"}))
      << "the time changed the second time, not the third";
}

TEST_F(DTPickerTest, EveryLoadStartsFromTheDesign) {
  form_.Load();
  picker_.SetValue(DateTime::FromCivil(2030, 6, 1));
  picker_.SetFormat(DTPicker::kShortDate);
  picker_.SetCustomFormat("yyyy");
  form_.Unload();
  form_.Load();
  EXPECT_EQ(picker_.Value(), DateTime::FromCivil(2026, 12, 15, 21, 40, 5));
  // One text proves that both settings came back: with the short format still set it would be
  // 15/12/2026, with the yyyy pattern 2026.
  EXPECT_EQ(picker_.ShownText(), "martes 15 diciembre");
}

}  // namespace
}  // namespace platform
