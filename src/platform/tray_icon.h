#ifndef ZOV_PLATFORM_TRAY_ICON_H_
#define ZOV_PLATFORM_TRAY_ICON_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace platform {

// The notification area ("tray") of the screen, headless: Linux has no tray
// the program could rely on, so the area keeps the icons the program puts
// there and lets a test (or a renderer) act on them as the user would.

// Handles in their 32-bit form, as the 8-bit tray call takes them, so the
// record keeps the size the program gives it.
using WindowHandle = int32_t;
using IconHandle = int32_t;

// The requests of ShellNotifyIcon.
inline constexpr uint32_t kNimAdd = 0;
inline constexpr uint32_t kNimModify = 1;
inline constexpr uint32_t kNimDelete = 2;
// The fields of the record that count (uFlags).
inline constexpr uint32_t kNifMessage = 1;
inline constexpr uint32_t kNifIcon = 2;
inline constexpr uint32_t kNifTip = 4;
// The mouse messages: the icon's notifications carry one of them, and a
// record's uCallbackMessage is one of them when the notifications are to
// reach its window as mouse events.
inline constexpr uint32_t kWmMouseMove = 512;
inline constexpr uint32_t kWmLButtonDown = 513;
inline constexpr uint32_t kWmLButtonUp = 514;
inline constexpr uint32_t kWmLButtonDblClk = 515;
inline constexpr uint32_t kWmRButtonDown = 516;
inline constexpr uint32_t kWmRButtonUp = 517;
inline constexpr uint32_t kWmRButtonDblClk = 518;
inline constexpr uint32_t kWmMButtonDown = 519;
inline constexpr uint32_t kWmMButtonUp = 520;

inline constexpr size_t kTipSize = 64;

// The tray record in its first form (88 bytes). szTip holds Windows-1252
// bytes.
struct NotifyIconData {
  uint32_t cbSize = 0;
  WindowHandle hWnd = 0;
  uint32_t uID = 0;
  uint32_t uFlags = 0;
  uint32_t uCallbackMessage = 0;
  IconHandle hIcon = 0;
  char szTip[kTipSize] = {};
};
static_assert(sizeof(NotifyIconData) == 88, "the record's first form is 88 bytes");
inline constexpr uint32_t kNotifyIconDataSize = sizeof(NotifyIconData);

// Puts the bytes into szTip as a fixed-length text of 64: blanks after
// them, or cut to 64.
void SetTip(NotifyIconData& data, std::string_view bytes);
// The tip as the area shows it: szTip up to its first NUL (all 64 bytes
// when there is none), read as Windows-1252, in UTF-8. Only tests read the
// tip back; the area takes szTip as it is.
std::string TipText(const NotifyIconData& data);

// What a window's mouse receives.
enum class MouseEvent { kMove, kDown, kUp };

class TrayArea {
 public:
  // Receives the mouse events of one window: x and y in twips.
  using MouseReceiver = std::function<void(MouseEvent event, float x, float y)>;

  // The screen gives the twips per pixel of the notifications' coordinates;
  // it must outlive the area.
  explicit TrayArea(const Screen& screen) : screen_(screen) {}
  TrayArea(const TrayArea&) = delete;
  TrayArea& operator=(const TrayArea&) = delete;

  // Gives a window of the program its handle, through which icons name it
  // and by which their notifications reach the receiver. Handles start at
  // 1 and are never given twice.
  WindowHandle AttachWindow(MouseReceiver receiver);
  // The window is gone: its notifications reach nobody; its icons stay.
  void DetachWindow(WindowHandle window);

  // The handle of a named icon (a form's own icon); the same name gives the
  // same handle. IconName gives the name back, "" for an unknown handle.
  IconHandle LoadIcon(const std::string& name);
  std::string IconName(IconHandle icon) const;

  // Adds (kNimAdd), changes (kNimModify: the fields uFlags names) or
  // removes (kNimDelete) the icon of data.hWnd and data.uID. Returns false,
  // changing nothing, when cbSize is not kNotifyIconDataSize, the request
  // is unknown, an added icon already stands or its window has no handle
  // from AttachWindow, or a changed or removed icon does not stand. A field
  // uFlags does not name is kept empty on adding. Never raises.
  bool ShellNotifyIcon(uint32_t message, const NotifyIconData& data);

  // The icons standing, in the order they were added.
  const std::vector<NotifyIconData>& Icons() const { return icons_; }
  // The icon of that window and id; nullptr when it does not stand.
  const NotifyIconData* Find(WindowHandle window, uint32_t id) const;

  // The user's mouse on a standing icon: the icon's window gets its
  // uCallbackMessage with the mouse message as the pointer's x in pixels,
  // which its receiver sees as an event at x = mouse_message times the
  // screen's twips per pixel, y = 0: a move for kWmMouseMove, a press for
  // a button-down message, a release for a button-up one (any other
  // callback message is no mouse event and reaches no receiver). Runs the
  // receiver before it returns. Returns false when the icon does not stand
  // or has no kNifMessage; the receiver's errors reach the caller.
  bool Notify(WindowHandle window, uint32_t id, uint32_t mouse_message);

 private:
  const Screen& screen_;
  WindowHandle next_window_ = 1;
  std::map<WindowHandle, MouseReceiver> windows_;
  std::vector<std::string> icon_names_;
  std::vector<NotifyIconData> icons_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_TRAY_ICON_H_
