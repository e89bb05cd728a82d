/*
 * Carries out what the kinds of control share: registration with the form, changes that raise
 * events, the rules for focus and keys, and the keeping and restoring of the design. Setters store
 * first and notify afterwards, through a virtual hook that lets the kind react.
 */
#include "platform/controls.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/error.h"
#include "platform/form.h"

namespace platform {

Control::Control(Form* form, std::string name, int16_t index)
    : form_(*form), name_(std::move(name)), index_(index) {
  // The derived part is not built yet, so a virtual call made on this control during Register
  // would reach Control's own version.
  form_.Register(this);
}

Control::~Control() { form_.Unregister(this); }

void Control::SetText(std::string text) {
  if (text == props_.text) return;
  // Stored before the hook and the event, so a Change handler that sets the same text again ends
  // at the test above instead of looping.
  props_.text = std::move(text);
  TextChanged();
  Change.Raise();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == props_.enabled) return;
  props_.enabled = enabled;
  EnabledChanged();
}

void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  props_.left = left;
  props_.top = top;
  props_.width = width;
  props_.height = height;
}

bool Control::HasWindow() const { return Windowed() && form_.HasWindow(); }

void Control::SetWindowRegion(Region region, bool /*redraw*/) {
  if (!Windowed()) Raise(kNotSupported);
  if (!form_.HasWindow()) {
    throw Error(kInvalidProcedureCall, name_ + ": the form " + form_.Name() + " is not loaded");
  }
  region_ = std::move(region);
}

bool Control::HasFocus() const { return form_.ActiveControl() == this; }

void Control::SetFocus() {
  if (!Windowed() || !props_.visible || !props_.enabled || !form_.Visible()) {
    throw Error(kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  form_.MoveFocus(this);
}

void Control::PressKey(int16_t key_ascii) {
  if (!props_.enabled || !props_.visible) return;
  // The handler gets this local copy by reference, so what it writes is what the next line tests
  // and processes.
  KeyPress.Raise(key_ascii);
  if (key_ascii != 0) ProcessKey(key_ascii);
}

std::string Control::KindName() const {
  // The class name without its namespace: every kind is named as the
  // designs name it, so a new kind needs nothing more to be shown.
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler returns a malloc'd buffer, so it is released with free. "platform::Label" ends
  // up as "Label"; if demangling fails, the mangled name is used.
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

void Control::KeepDesign() {
  design_ = props_;
  SaveDesign();
}

void Control::BackToDesign() {
  props_ = design_;
  RestoreDesign();
}

void Control::LoseWindow() {
  // Dropped before the hook, so a kind's FormUnloaded already finds no region.
  region_.reset();
  FormUnloaded();
}

}  // namespace platform
