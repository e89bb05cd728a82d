/*
 * Keeps a headless tray in memory: receivers by window handle, a list of icon names, and the
 * records of the standing icons. A window has to be attached before an icon can be added for it;
 * after that the same request call changes or removes the icon. Notify turns a standing icon's
 * callback message into a mouse event for the window's receiver. Icons hold only the window's
 * handle, so they can outlast the window, and the receiver is looked up afresh for each
 * notification.
 */
#include "platform/tray_icon.h"

#include <algorithm>
#include <cstring>

#include "platform/cp1252.h"

namespace platform {

void SetTip(NotifyIconData& data, std::string_view bytes) {
  // The blanks go in first, so a short tip ends in blanks, not in a NUL, and nothing of an earlier
  // tip remains.
  std::memset(data.szTip, ' ', kTipSize);
  std::memcpy(data.szTip, bytes.data(), std::min(bytes.size(), kTipSize));
}

std::string TipText(const NotifyIconData& data) {
  // The search is bounded because szTip need not hold a NUL, as after SetTip with ordinary text.
  const char* end = static_cast<const char*>(std::memchr(data.szTip, '\0', kTipSize));
  const size_t length = end == nullptr ? kTipSize : static_cast<size_t>(end - data.szTip);
  return FromCp1252(std::string_view(data.szTip, length));
}

WindowHandle TrayArea::AttachWindow(MouseReceiver receiver) {
  const WindowHandle window = next_window_++;
  windows_[window] = std::move(receiver);
  return window;
}

void TrayArea::DetachWindow(WindowHandle window) { windows_.erase(window); }

IconHandle TrayArea::LoadIcon(const std::string& name) {
  // A handle is the name's position plus one, so the first name gets 1. Names must never be
  // removed or reordered, or handles already given out would name other icons.
  auto it = std::find(icon_names_.begin(), icon_names_.end(), name);
  if (it == icon_names_.end()) it = icon_names_.insert(icon_names_.end(), name);
  return static_cast<IconHandle>(it - icon_names_.begin()) + 1;
}

std::string TrayArea::IconName(IconHandle icon) const {
  if (icon < 1 || static_cast<size_t>(icon) > icon_names_.size()) return "";
  return icon_names_[static_cast<size_t>(icon) - 1];
}

bool TrayArea::ShellNotifyIcon(uint32_t message, const NotifyIconData& data) {
  if (data.cbSize != kNotifyIconDataSize) return false;
  auto standing = std::find_if(icons_.begin(), icons_.end(), [&](const NotifyIconData& icon) {
    return icon.hWnd == data.hWnd && icon.uID == data.uID;
  });
  // Flags are added to those the icon has, never cleared: an icon with message and image (3) that
  // is modified with kNifTip (4) ends with 7 and keeps its first two fields.
  auto take_fields = [&data](NotifyIconData& icon) {
    if (data.uFlags & kNifMessage) icon.uCallbackMessage = data.uCallbackMessage;
    if (data.uFlags & kNifIcon) icon.hIcon = data.hIcon;
    if (data.uFlags & kNifTip) std::memcpy(icon.szTip, data.szTip, kTipSize);
    icon.uFlags |= data.uFlags & (kNifMessage | kNifIcon | kNifTip);
  };
  switch (message) {
    case kNimAdd: {
      // Only adding asks for an attached window; an icon whose window is gone can still be changed
      // or deleted.
      if (standing != icons_.end() || windows_.count(data.hWnd) == 0) return false;
      NotifyIconData icon;
      icon.cbSize = data.cbSize;
      icon.hWnd = data.hWnd;
      icon.uID = data.uID;
      take_fields(icon);
      icons_.push_back(icon);
      return true;
    }
    case kNimModify:
      if (standing == icons_.end()) return false;
      take_fields(*standing);
      return true;
    case kNimDelete:
      if (standing == icons_.end()) return false;
      icons_.erase(standing);
      return true;
    default:
      return false;
  }
}

// The pointer leads into icons_, so a later add or delete may invalidate it.
const NotifyIconData* TrayArea::Find(WindowHandle window, uint32_t id) const {
  for (const NotifyIconData& icon : icons_) {
    if (icon.hWnd == window && icon.uID == id) return &icon;
  }
  return nullptr;
}

bool TrayArea::Notify(WindowHandle window, uint32_t id, uint32_t mouse_message) {
  const NotifyIconData* icon = Find(window, id);
  if (icon == nullptr || (icon->uFlags & kNifMessage) == 0) return false;
  MouseEvent event;
  // The icon's callback message chooses the event, while mouse_message only sets x. With callback
  // 512 and mouse message 513 at 15 twips per pixel, the receiver sees kMove at x = 7695.
  switch (icon->uCallbackMessage) {
    case kWmMouseMove:
      event = MouseEvent::kMove;
      break;
    case kWmLButtonDown:
    case kWmRButtonDown:
    case kWmMButtonDown:
      event = MouseEvent::kDown;
      break;
    case kWmLButtonUp:
    case kWmRButtonUp:
    case kWmMButtonUp:
      event = MouseEvent::kUp;
      break;
    default:
      return true;
  }
  auto receiver = windows_.find(window);
  // An empty receiver is passed over too, since calling an empty std::function throws.
  if (receiver == windows_.end() || !receiver->second) return true;
  // A copy: the receiver may remove the icon or detach its own window.
  MouseReceiver copy = receiver->second;
  copy(event, static_cast<float>(mouse_message) * static_cast<float>(screen_.TwipsPerPixelX()),
       0.0f);
  return true;
}

}  // namespace platform
