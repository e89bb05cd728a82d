#ifndef ZOV_PLATFORM_FORM_H_
#define ZOV_PLATFORM_FORM_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/region.h"

namespace platform {

class Screen;

// What a subsystem attaches to a form: it connects the events of the
// controls it owns and keeps that subsystem's state of the window. The form
// owns it; it goes when the form goes, after the form's controls, so its
// destructor must not touch them.
class FormHandler {
 public:
  FormHandler() = default;
  FormHandler(const FormHandler&) = delete;
  FormHandler& operator=(const FormHandler&) = delete;
  virtual ~FormHandler() = default;
};

// A form (window) of the program, headless. A form of the system derives
// from it and declares its controls as members (`CommandButton
// Command1{this, "Command1"};`), once, as its design. Its behaviour either
// overrides Form_Load and Form_Unload, or comes from the handlers the
// subsystems attach (Attach), which connect the controls' events and the
// form's own OnLoad and OnUnload.
//
// Lifecycle, as in the old runtime: a form object exists unloaded (no
// window); Load creates its window, rebuilds its controls from their design,
// starts its timers and runs Form_Load; Show and ShowModal load it when
// needed and show it; Hide hides it, keeping it loaded; Unload runs
// Form_Unload, stops its timers and destroys the window. The form object
// and its own members outlive an unload; its controls start from their
// design again at the next load. The screen it is given must outlive it.
class Form {
 public:
  Form(Screen& screen, std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  // Destroys the window without running Form_Unload (the derived part is
  // gone by then).
  virtual ~Form();

  Screen& screen() const { return screen_; }
  EventLoop& loop() const;
  const std::string& Name() const { return name_; }

  const std::string& Caption() const { return props_.caption; }
  void SetCaption(std::string caption) { props_.caption = std::move(caption); }
  int32_t BackColor() const { return props_.back_color; }
  void SetBackColor(int32_t color) { props_.back_color = color; }
  // Position and size in twips.
  int32_t Left() const { return props_.left; }
  void SetLeft(int32_t v) { props_.left = v; }
  int32_t Top() const { return props_.top; }
  void SetTop(int32_t v) { props_.top = v; }
  int32_t Width() const { return props_.width; }
  void SetWidth(int32_t v) { props_.width = v; }
  int32_t Height() const { return props_.height; }
  void SetHeight(int32_t v) { props_.height = v; }
  void Move(int32_t left, int32_t top, int32_t width, int32_t height);

  // 1 (twips, the default) or 3 (pixels); others raise
  // Error(kInvalidPropertyValue).
  int16_t ScaleMode() const { return props_.scale_mode; }
  void SetScaleMode(int16_t mode);
  // The inside of the form in the current ScaleMode. The system's touch
  // forms have no border, so the inside is the whole window; in pixels it
  // counts whole pixels.
  double ScaleWidth() const { return ToScale(props_.width); }
  double ScaleHeight() const { return ToScale(props_.height); }
  // Converts a length between scale modes (1 twips, 3 pixels); other modes
  // raise Error(kInvalidProcedureCall).
  static double ScaleX(double value, int16_t from_mode, int16_t to_mode);
  static double ScaleY(double value, int16_t from_mode, int16_t to_mode) {
    return ScaleX(value, from_mode, to_mode);
  }

  // Where the form opens (the old StartUpPosition): kStartUpManual keeps
  // Left and Top; kStartUpCenterScreen centres the form on the screen, at
  // its design size, as its load begins, never above or left of the
  // screen's corner, so a Form_Load that places the form has the last
  // word. Other values raise Error(kInvalidPropertyValue).
  static constexpr int16_t kStartUpManual = 0;
  static constexpr int16_t kStartUpCenterScreen = 2;
  int16_t StartUpPosition() const { return props_.start_up_position; }
  void SetStartUpPosition(int16_t position);

  bool TopMost() const { return props_.top_most; }
  void SetTopMost(bool top_most) { props_.top_most = top_most; }

  // Whether the form is loaded (its window, hWnd, exists).
  bool HasWindow() const { return loaded_; }
  bool Visible() const { return visible_; }
  // Whether a ShowModal of this form is running.
  bool IsModal() const { return modal_depth_ > 0; }

  // SetWindowRgn on the form's window. Raises Error(kInvalidProcedureCall)
  // while it is not loaded. The region is dropped when the form unloads.
  void SetWindowRegion(Region region, bool redraw);
  const Region* WindowRegion() const { return region_ ? &*region_ : nullptr; }

  // The control with the focus; nullptr for none.
  Control* ActiveControl() const { return active_control_; }

  // Loads the form when it is not loaded. Form_Load's errors reach the
  // caller, with the form left loaded, as the old runtime leaves it.
  void Load();
  // The old runtime loads a form when the program refers to it.
  void EnsureLoaded() { Load(); }
  // Loads (when needed) and shows the form without waiting; it becomes the
  // screen's active form. Does nothing when Form_Load unloaded the form.
  void Show();
  // Loads and shows the form and runs the event loop until the form is
  // unloaded or hidden; the screen's scripted user acts on it meanwhile.
  // Raises Error(kFormAlreadyShown) when the form is already visible, and
  // the loop's Error when nothing (no script, no timer) can ever close it.
  void ShowModal();
  // Hides the form, keeping it loaded; ends a ShowModal.
  void Hide();
  // Runs Form_Unload; unless it cancels, hides the form, stops its timers,
  // destroys the window and ends a ShowModal. Nothing happens when it is not
  // loaded.
  void Unload();
  // Closes the form as its window's close box would, the way a dialog is
  // given up without any of its keys: unloads it. A form whose close box
  // gives an answer of its own (a message box's cancel) overrides it.
  virtual void Dismiss() { Unload(); }

  // Repaints; nothing to do headless.
  void Refresh() {}

  // The control of that name (any case) and index (-1 for one outside a
  // control array); nullptr when there is none.
  Control* FindControl(std::string_view name, int16_t index = -1) const;
  // The same, as its kind; raises Error(kNotSupported) when there is no such
  // control or it is of another kind.
  template <class T>
  T& Get(std::string_view name, int16_t index = -1) const {
    T* found = dynamic_cast<T*>(FindControl(name, index));
    if (found == nullptr) {
      throw Error(kNotSupported, name_ + " has no control " + std::string(name) +
                                     (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
    }
    return *found;
  }
  // Every control, in declaration order.
  const std::vector<Control*>& Controls() const { return controls_; }

  // Gives the form a handler to keep for its lifetime; returns it.
  template <class H>
  H& Attach(std::unique_ptr<H> handler) {
    H& attached = *handler;
    handlers_.push_back(std::move(handler));
    return attached;
  }
  // The first attached handler of that kind; nullptr when there is none.
  template <class H>
  H* Handler() const {
    for (const auto& handler : handlers_) {
      if (H* found = dynamic_cast<H*>(handler.get())) return found;
    }
    return nullptr;
  }

  // Raised by the default Form_Load and Form_Unload, for forms whose
  // behaviour comes from their handlers.
  Event<> OnLoad;
  Event<int16_t&> OnUnload;
  // The form became the screen's active form (shown, activated, or given
  // the activation back when the form used after it was hidden). Raised only
  // on a change: showing the active form again raises nothing.
  Event<> OnActivate;
  // The form sees a key going down before the control with the focus does
  // (the old runtime's KeyPreview): KeyCode and Shift. A handler that sets
  // KeyCode to 0 consumes the key, and the control sees nothing of it.
  Event<int16_t&, int16_t> OnKeyDown;

  // A key goes down while the control (of this form, or nullptr for the
  // form itself) has the focus: OnKeyDown first, then, unless it consumed
  // the key, the control's KeyDown. KeyCode comes back as they left it.
  void PressKeyDown(int16_t& KeyCode, int16_t Shift, Control* control = nullptr);

 protected:
  virtual void Form_Load() { OnLoad.Raise(); }
  // Setting Cancel to a value other than 0 keeps the form loaded.
  virtual void Form_Unload(int16_t& Cancel) { OnUnload.Raise(Cancel); }

 private:
  friend class Control;

  struct Properties {
    std::string caption;
    int32_t back_color = kColorButtonFace;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int16_t scale_mode = kScaleTwips;
    int16_t start_up_position = kStartUpManual;
    bool top_most = false;
  };

  double ToScale(int32_t twips) const;
  void Register(Control* control) { controls_.push_back(control); }
  void Unregister(Control* control);
  void MoveFocus(Control* to);
  // Ends the window: drops focus, region and timers, leaves the screen.
  void DestroyWindow();
  // Places the form as StartUpPosition says, as its load begins.
  void PlaceAtStartUp();

  Screen& screen_;
  const std::string name_;
  Properties props_;
  std::optional<Properties> design_;
  std::vector<Control*> controls_;
  std::vector<std::unique_ptr<FormHandler>> handlers_;
  Control* active_control_ = nullptr;
  std::optional<Region> region_;
  bool loaded_ = false;
  bool visible_ = false;
  int modal_depth_ = 0;
  // Counts the modal showings, so a scripted action posted for one showing
  // does not act on a later one.
  int modal_session_ = 0;
  // Reset when the form is destroyed, so tasks posted for it can tell.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform

#endif  // ZOV_PLATFORM_FORM_H_
