// The headless notification area.

#include "platform/tray_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/screen.h"

namespace platform {
namespace {

// Gives each test a notification area with one attached window, whose mouse events are written to
// events_ as text such as "move 7680,0". Tests build requests with Record, send them through
// ShellNotifyIcon and read the result from the area or from events_.
class TrayIconTest : public ::testing::Test {
 protected:
  TrayIconTest() {
    window_ = area_.AttachWindow([this](MouseEvent event, float x, float y) {
      const char* kind = event == MouseEvent::kMove   ? "move"
                         : event == MouseEvent::kDown ? "down"
                                                      : "up";
      // The coordinates are cut to whole numbers so that the text can be compared exactly.
      events_.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    });
  }

  // Fills every field whatever the flags say, so a test can tell whether the area took a field
  // that its flags did not name.
  NotifyIconData Record(uint32_t id, uint32_t flags, uint32_t callback = kWmMouseMove) {
    NotifyIconData data;
    data.cbSize = kNotifyIconDataSize;
    data.hWnd = window_;
    data.uID = id;
    data.uFlags = flags;
    data.uCallbackMessage = callback;
    data.hIcon = area_.LoadIcon("Main");
    SetTip(data, "tip");
    return data;
  }

  // Each of these four is built from the one above it, so their order of declaration must stay.
  // The window is attached in the constructor's body, when events_ already exists.
  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 10, 30, 0)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  TrayArea area_{screen_};
  WindowHandle window_ = 0;
  std::vector<std::string> events_;
};

TEST_F(TrayIconTest, AnIconStandsFromAddUntilDelete) {
  const uint32_t all = kNifMessage | kNifIcon | kNifTip;
  EXPECT_TRUE(area_.ShellNotifyIcon(kNimAdd, Record(1, all)));
  EXPECT_FALSE(area_.ShellNotifyIcon(kNimAdd, Record(1, all)));
  EXPECT_TRUE(area_.ShellNotifyIcon(kNimAdd, Record(2, all)));
  ASSERT_EQ(area_.Icons().size(), 2u);
  const NotifyIconData* icon = area_.Find(window_, 1);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(area_.IconName(icon->hIcon), "Main");
  // The tip fills its 64 bytes: 3 letters and 61 blanks.
  EXPECT_EQ(TipText(*icon), "tip" + std::string(61, ' '));
  // Deleting needs just the record size, the window and the id; no flags, icon or tip are set
  // here.
  NotifyIconData gone;
  gone.cbSize = kNotifyIconDataSize;
  gone.hWnd = window_;
  gone.uID = 1;
  EXPECT_TRUE(area_.ShellNotifyIcon(kNimDelete, gone));
  EXPECT_FALSE(area_.ShellNotifyIcon(kNimDelete, gone));
  EXPECT_EQ(area_.Find(window_, 1), nullptr);
  EXPECT_NE(area_.Find(window_, 2), nullptr);
}

TEST_F(TrayIconTest, RequestsTheAreaCannotHonourChangeNothing) {
  struct Case {
    const char* what;
    uint32_t message;
    NotifyIconData data;
  };
  NotifyIconData small = Record(1, kNifTip);
  // Differs from kNotifyIconDataSize, which is enough to have the record refused.
  small.cbSize = 504;
  NotifyIconData stranger = Record(1, kNifTip);
  stranger.hWnd = window_ + 1;
  for (const Case& c :
       std::vector<Case>{{"another record size", kNimAdd, small},
                         {"a window without a handle", kNimAdd, stranger},
                         {"an unknown request", 9, Record(1, kNifTip)},
                         {"a change of a missing icon", kNimModify, Record(1, kNifTip)}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(area_.ShellNotifyIcon(c.message, c.data));
    EXPECT_TRUE(area_.Icons().empty());
  }
}

TEST_F(TrayIconTest, AChangeTakesOnlyTheFieldsItsFlagsName) {
  ASSERT_TRUE(area_.ShellNotifyIcon(kNimAdd, Record(1, kNifMessage | kNifIcon)));
  // The record did carry "tip", but without kNifTip it was not taken.
  EXPECT_EQ(TipText(*area_.Find(window_, 1)), "");
  NotifyIconData change = Record(1, kNifTip, kWmLButtonDown);
  // The length is given because a plain literal would stop at the zero byte. The tip read back
  // ends at that zero, and the single byte F3 comes back as the letter ó.
  SetTip(change, std::string("Gesti\xF3n\0resto", 12));
  ASSERT_TRUE(area_.ShellNotifyIcon(kNimModify, change));
  const NotifyIconData* icon = area_.Find(window_, 1);
  EXPECT_EQ(TipText(*icon), "Gestión");
  EXPECT_EQ(icon->uCallbackMessage, kWmMouseMove);
  // The flags of a change are added to those the icon already had; they do not replace them.
  EXPECT_EQ(icon->uFlags, kNifMessage | kNifIcon | kNifTip);
}

TEST_F(TrayIconTest, ATipIsPaddedWithBlanksOrCutTo64Bytes) {
  NotifyIconData data;
  SetTip(data, std::string(70, 'x'));
  EXPECT_EQ(TipText(data), std::string(64, 'x'));
  SetTip(data, "ab");
  EXPECT_EQ(TipText(data), "ab" + std::string(62, ' '));
}

TEST_F(TrayIconTest, NotificationsReachTheWindowAsMouseEventsInTwips) {
  struct Case {
    uint32_t callback;
    std::vector<std::string> events;
  };
  // The icon's callback message decides the kind of event, and the notified message arrives as x,
  // at 15 twips a pixel: 512 * 15 = 7680 for a move, 513 * 15 = 7695 for a left button down. A
  // callback of 1024 is no mouse message, so the window hears nothing.
  for (const Case& c : std::vector<Case>{{kWmMouseMove, {"move 7680,0", "move 7695,0"}},
                                         {kWmRButtonDown, {"down 7680,0", "down 7695,0"}},
                                         {kWmLButtonUp, {"up 7680,0", "up 7695,0"}},
                                         {1024, {}}}) {
    SCOPED_TRACE(c.callback);
    events_.clear();
    // In the first round there is no icon, so the change is refused and the add works. In later
    // rounds the change sets the new callback and the add is refused as a duplicate. Neither
    // result is checked for that reason.
    area_.ShellNotifyIcon(kNimModify, Record(1, kNifMessage, c.callback));
    area_.ShellNotifyIcon(kNimAdd, Record(1, kNifMessage, c.callback));
    EXPECT_TRUE(area_.Notify(window_, 1, kWmMouseMove));
    EXPECT_TRUE(area_.Notify(window_, 1, kWmLButtonDown));
    EXPECT_EQ(events_, c.events);
  }
}

TEST_F(TrayIconTest, NotificationsOfMissingOrSilentIconsOrGoneWindowsReachNobody) {
  // Icon 1 has no kNifMessage and so stays silent, while icon 2 could notify its window.
  area_.ShellNotifyIcon(kNimAdd, Record(1, kNifIcon));
  area_.ShellNotifyIcon(kNimAdd, Record(2, kNifMessage));
  EXPECT_FALSE(area_.Notify(window_, 1, kWmMouseMove));
  EXPECT_FALSE(area_.Notify(window_, 3, kWmMouseMove));
  area_.DetachWindow(window_);
  // True because the icon exists and has a callback, even though its window is no longer there to
  // receive the event.
  EXPECT_TRUE(area_.Notify(window_, 2, kWmMouseMove));
  EXPECT_TRUE(events_.empty());
  // The icons of a gone window stay until they are deleted.
  EXPECT_EQ(area_.Icons().size(), 2u);
}

TEST_F(TrayIconTest, AnIconNameAlwaysGivesTheSameHandle) {
  const IconHandle main = area_.LoadIcon("Main");
  const IconHandle other = area_.LoadIcon("Other");
  EXPECT_NE(main, other);
  EXPECT_EQ(area_.LoadIcon("Main"), main);
  EXPECT_EQ(area_.IconName(other), "Other");
  EXPECT_EQ(area_.IconName(0), "");
}

}  // namespace
}  // namespace platform
