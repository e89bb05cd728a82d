/*
 * Takes a form through loading, showing, hiding and unloading, and tells the screen of each
 * change. Show and ShowModal go through Load first, and both Unload and the destructor end in
 * DestroyWindow, which returns the form to its unloaded state. The flags loaded_ and visible_
 * steer all of this: handlers may change them during a call, so they are tested again after
 * Form_Load and Form_Unload have run. ShowModal waits in the event loop until one of them turns
 * false or the form is destroyed.
 */
#include "platform/form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/form_names.h"
#include "platform/screen.h"

namespace platform {

Form::Form(Screen& screen, std::string name) : screen_(screen), name_(std::move(name)) {}

Form::~Form() {
  // The controls, members of the derived form, have already left.
  if (loaded_) DestroyWindow();
}

EventLoop& Form::loop() const { return screen_.loop(); }

void Form::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  props_.left = left;
  props_.top = top;
  props_.width = width;
  props_.height = height;
}

void Form::SetScaleMode(int16_t mode) {
  if (mode != kScaleTwips && mode != kScalePixels) {
    Raise(kInvalidPropertyValue);
  }
  props_.scale_mode = mode;
}

double Form::ToScale(int32_t twips) const {
  if (props_.scale_mode == kScalePixels) return std::floor(twips / double{kTwipsPerPixel});
  return twips;
}

double Form::ScaleX(double value, int16_t from_mode, int16_t to_mode) {
  auto per_unit = [](int16_t mode) {
    if (mode == kScaleTwips) return 1.0;
    if (mode == kScalePixels) return double{kTwipsPerPixel};
    throw Error(kInvalidProcedureCall, "Invalid procedure call or argument");
  };
  // Goes through twips: multiplying turns the value into twips, dividing turns those into the
  // target unit. The result keeps its fraction, unlike ToScale.
  return value * per_unit(from_mode) / per_unit(to_mode);
}

void Form::SetWindowRegion(Region region, bool /*redraw*/) {
  if (!loaded_) throw Error(kInvalidProcedureCall, "the form " + name_ + " is not loaded");
  region_ = std::move(region);
}

void Form::Load() {
  if (loaded_) return;
  const std::vector<Control*> controls = controls_;
  if (!design_) {
    // The first load records the properties as they stand now, so whatever was set before it
    // becomes the design that later loads restore.
    design_ = props_;
    for (Control* c : controls) c->KeepDesign();
  } else {
    props_ = *design_;
    for (Control* c : controls) c->BackToDesign();
  }
  // Set before Form_Load runs, so a Show or Load called from there returns from Load at once
  // instead of loading again.
  loaded_ = true;
  PlaceAtStartUp();
  screen_.FormLoaded(*this);
  for (Control* c : controls) c->FormLoaded();
  Form_Load();
}

void Form::SetStartUpPosition(int16_t position) {
  if (position != kStartUpManual && position != kStartUpCenterScreen) {
    Raise(kInvalidPropertyValue);
  }
  props_.start_up_position = position;
}

void Form::PlaceAtStartUp() {
  if (props_.start_up_position != kStartUpCenterScreen) return;
  // A screen 12000 wide and a form 15000 wide give -1500, which becomes 0.
  props_.left = std::max(0, (screen_.Width() - props_.width) / 2);
  props_.top = std::max(0, (screen_.Height() - props_.height) / 2);
}

void Form::Show() {
  Load();
  if (!loaded_) return;
  visible_ = true;
  screen_.FormShown(*this);
}

void Form::ShowModal() {
  if (visible_) Raise(kFormAlreadyShown);
  Load();
  if (!loaded_) return;
  visible_ = true;
  screen_.FormShown(*this);
  // If showing 1 ends and the form is shown modally again, the number is 2, so a check made for
  // showing 1 answers false.
  const int session = ++modal_session_;
  ++modal_depth_;
  std::weak_ptr<bool> alive = alive_;
  auto showing = [this, alive, session] {
    return !alive.expired() && loaded_ && visible_ && modal_session_ == session;
  };
  auto end_modal = [this, alive] {
    if (!alive.expired()) --modal_depth_;
  };
  try {
    screen_.ModalStarted(*this, showing);
    // The test of alive comes first, because the members cannot be read once the form is
    // destroyed.
    loop().RunUntil([this, alive] { return alive.expired() || !loaded_ || !visible_; });
  } catch (...) {
    end_modal();
    throw;
  }
  end_modal();
}

void Form::PressKeyDown(int16_t& KeyCode, int16_t Shift, Control* control) {
  OnKeyDown.Raise(KeyCode, Shift);
  if (KeyCode != 0 && control != nullptr) control->KeyDown(KeyCode, Shift);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  screen_.FormHidden(*this);
}

void Form::Unload() {
  if (!loaded_) return;
  int16_t cancel = 0;
  Form_Unload(cancel);
  // Form_Unload may itself have unloaded the form; a second DestroyWindow would report the unload
  // to the screen twice.
  if (cancel != 0 || !loaded_) return;
  DestroyWindow();
}

void Form::DestroyWindow() {
  const bool was_visible = visible_;
  visible_ = false;
  loaded_ = false;
  active_control_ = nullptr;
  region_.reset();
  const std::vector<Control*> controls = controls_;
  for (Control* c : controls) c->LoseWindow();
  if (was_visible) screen_.FormHidden(*this);
  screen_.FormUnloaded(*this);
}

Control* Form::FindControl(std::string_view name, int16_t index) const {
  for (Control* c : controls_) {
    if (c->Index() == index && SameName(c->Name(), name)) return c;
  }
  return nullptr;
}

void Form::Unregister(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (active_control_ == control) active_control_ = nullptr;
}

void Form::MoveFocus(Control* to) {
  if (active_control_ == to) return;
  Control* from = active_control_;
  // Changed before the events, so a LostFocus handler already sees the new control as active.
  active_control_ = to;
  if (from != nullptr) from->LostFocus.Raise();
  to->GotFocus.Raise();
}

}  // namespace platform
