#ifndef ZOV_PLATFORM_SCREEN_H_
#define ZOV_PLATFORM_SCREEN_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_loop.h"

namespace platform {

class Form;

// The user of a headless program, as a test scripts it: what to do when a
// form is shown modally. Form names are compared without regard to case.
class ScriptedUser {
 public:
  using Action = std::function<void(Form&)>;

  // Acts once, at the next modal showing of a form of that name. Actions
  // for one name are used in the order they were given.
  void When(std::string form_name, Action action);
  // Acts at every modal showing of a form of that name for which no one-shot
  // action is waiting; replaces the standing action given before.
  void Whenever(std::string form_name, Action action);
  // Drops every action.
  void Clear();
  // One-shot actions for that name not used yet.
  size_t Pending(std::string_view form_name) const;

 private:
  friend class Screen;
  // The action for a modal showing of that form now; empty for none.
  Action Take(std::string_view form_name);

  std::map<std::string, std::deque<Action>> once_;
  std::map<std::string, Action> standing_;
};

// The mouse pointer values of the old runtime the program uses.
inline constexpr int16_t kPointerDefault = 0;
inline constexpr int16_t kPointerHourglass = 11;

// The forms host of one program (the old runtime's Screen, App and Forms):
// the loaded forms, the active form, the mouse pointer, the screen's size,
// the beeps and the scripted user of modal forms.
class Screen {
 public:
  explicit Screen(EventLoop& loop) : loop_(loop) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  EventLoop& loop() { return loop_; }

  // The form the user works in: the one shown or activated last, while it
  // is visible; nullptr while the program has no active window.
  Form* ActiveForm() const { return active_; }
  // Makes a loaded, visible form the active one. Raises
  // Error(kInvalidProcedureCall) for a form not shown.
  void Activate(Form& form);
  // The program loses the activation (the user went to another program).
  void Deactivate() { active_ = nullptr; }

  // The loaded forms, in the order they were loaded.
  const std::vector<Form*>& Forms() const { return forms_; }
  // The loaded form of that name (any case); nullptr when there is none.
  Form* FindForm(std::string_view name) const;
  // Whether the form is behind the modal form shown last: while a modal
  // form runs, only it and the forms loaded after it take the user's input.
  bool Inert(const Form& form) const;

  // kPointerDefault or kPointerHourglass, the values the program sets.
  int16_t MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int16_t pointer) { mouse_pointer_ = pointer; }

  // Where the pointer is, in twips from the screen's top left corner (the
  // old GetCursorPos, in twips). On a touch screen the pointer goes where
  // the user last touched: the browser door moves it to the point of every
  // click and press it hands to a control. (0, 0) until then.
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
  };
  Point CursorPosition() const { return cursor_; }
  void MoveCursor(Point to) { cursor_ = to; }

  // The screen's size in twips; 1280 x 1024 pixels, a touch till's
  // monitor, unless set.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetSize(int32_t width_twips, int32_t height_twips);
  int32_t TwipsPerPixelX() const;
  int32_t TwipsPerPixelY() const;

  // The old runtime's Beep; counted, so tests can tell.
  void Beep() { ++beeps_; }
  int BeepCount() const { return beeps_; }

  ScriptedUser& user() { return user_; }
  // No person is at the screen (a headless run): message boxes answer with
  // their default key at once instead of waiting.
  bool Unattended() const { return unattended_; }
  void SetUnattended(bool unattended) { unattended_ = unattended; }
  // The forms are served to browsers (the web door), which see only the
  // forms shown: a window hidden there is out of every browser's reach.
  bool ServedToBrowsers() const { return served_to_browsers_; }
  void SetServedToBrowsers(bool served) { served_to_browsers_ = served; }
  // The names of the forms shown modally, in order.
  const std::vector<std::string>& ModalShows() const { return modal_shows_; }

  // The program is ending: every modal form showing now is dismissed
  // (Form::Dismiss), the last shown first, and so is every form shown
  // modally from now on, as soon as it shows, in place of the scripted
  // user. The roads beneath the dialogs go on as after their cancel, so
  // they come back to the top of the loop. It cannot be undone.
  void BeginClosing();
  bool Closing() const { return closing_; }

 private:
  friend class Form;
  void FormLoaded(Form& form);
  void FormUnloaded(Form& form);
  void FormShown(Form& form);
  void FormHidden(Form& form);
  // Records a modal showing and posts the scripted user's action for it,
  // to run only while that showing lasts.
  void ModalStarted(Form& form, std::function<bool()> still_showing);

  EventLoop& loop_;
  std::vector<Form*> forms_;
  // Visible forms, the most recently activated last.
  std::vector<Form*> activation_;
  Form* active_ = nullptr;
  int16_t mouse_pointer_ = 0;
  Point cursor_;
  int32_t width_ = 1280 * 15;
  int32_t height_ = 1024 * 15;
  int beeps_ = 0;
  ScriptedUser user_;
  bool unattended_ = false;
  bool served_to_browsers_ = false;
  bool closing_ = false;
  std::vector<std::string> modal_shows_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_SCREEN_H_
