/*
 * Tracks which forms are loaded and which one is active, and drives modal forms without a person.
 * Form reports its changes through the private notifications: forms_ keeps the load order, while
 * activation_ keeps the order of use and supplies the next active form when one hides. A modal
 * start posts one scripted action to the event loop, or a dismissal once closing has begun. The
 * form pointers are not owned, and FormUnloaded clears only forms_, so a form must be reported
 * hidden before it goes away.
 */
#include "platform/screen.h"

#include <algorithm>
#include <utility>

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/form.h"
#include "platform/form_names.h"

namespace platform {

void ScriptedUser::When(std::string form_name, Action action) {
  once_[NameKey(form_name)].push_back(std::move(action));
}

void ScriptedUser::Whenever(std::string form_name, Action action) {
  standing_[NameKey(form_name)] = std::move(action);
}

void ScriptedUser::Clear() {
  once_.clear();
  standing_.clear();
}

size_t ScriptedUser::Pending(std::string_view form_name) const {
  auto it = once_.find(NameKey(form_name));
  return it == once_.end() ? 0 : it->second.size();
}

// One-shot actions are moved out and used up, a standing one is copied and stays. With two When
// actions and one Whenever, three showings get the first, the second and the standing one.
ScriptedUser::Action ScriptedUser::Take(std::string_view form_name) {
  const std::string key = NameKey(form_name);
  auto once = once_.find(key);
  // A used-up queue stays in the map, so finding the key does not mean an action is left.
  if (once != once_.end() && !once->second.empty()) {
    Action action = std::move(once->second.front());
    once->second.pop_front();
    return action;
  }
  auto standing = standing_.find(key);
  return standing == standing_.end() ? Action() : standing->second;
}

void Screen::Activate(Form& form) {
  if (!form.HasWindow() || !form.Visible()) {
    throw Error(kInvalidProcedureCall, "the form " + form.Name() + " is not shown");
  }
  FormShown(form);
}

Form* Screen::FindForm(std::string_view name) const {
  for (Form* f : forms_) {
    if (SameName(f->Name(), name)) return f;
  }
  return nullptr;
}

bool Screen::Inert(const Form& form) const {
  // Index of the last visible modal form in load order; 0 when there is none, which leaves every
  // loaded form live. With A, modal B and C loaded in turn it is 1, so only A is inert. A form
  // that is not loaded counts as inert.
  size_t first_live = 0;
  for (size_t i = 0; i < forms_.size(); ++i) {
    if (forms_[i]->IsModal() && forms_[i]->Visible()) first_live = i;
  }
  for (size_t i = first_live; i < forms_.size(); ++i) {
    if (forms_[i] == &form) return false;
  }
  return true;
}

void Screen::SetSize(int32_t width_twips, int32_t height_twips) {
  width_ = width_twips;
  height_ = height_twips;
}

int32_t Screen::TwipsPerPixelX() const { return kTwipsPerPixel; }
int32_t Screen::TwipsPerPixelY() const { return kTwipsPerPixel; }

void Screen::FormLoaded(Form& form) { forms_.push_back(&form); }

void Screen::FormUnloaded(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

void Screen::FormShown(Form& form) {
  // Removing the form first moves it to the end without a second entry.
  activation_.erase(std::remove(activation_.begin(), activation_.end(), &form), activation_.end());
  activation_.push_back(&form);
  const bool changed = active_ != &form;
  // Set before the event, so a handler that asks for the active form sees the new one. Showing the
  // form that is already active raises nothing.
  active_ = &form;
  if (changed) form.OnActivate.Raise();
}

void Screen::FormHidden(Form& form) {
  // Done even for a form that is not active, or it could be picked later while hidden.
  activation_.erase(std::remove(activation_.begin(), activation_.end(), &form), activation_.end());
  // The window system hands the activation to the form used before.
  if (active_ != &form) return;
  active_ = activation_.empty() ? nullptr : activation_.back();
  if (active_ != nullptr) active_->OnActivate.Raise();
}

void Screen::BeginClosing() {
  // Set before the dismissals, so a modal form that starts during them is dismissed too.
  closing_ = true;
  // A dismissed dialog may unload others: each is looked up again.
  const std::vector<Form*> loaded = forms_;
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    if (std::find(forms_.begin(), forms_.end(), *it) == forms_.end()) continue;
    if ((*it)->IsModal() && (*it)->Visible()) (*it)->Dismiss();
  }
}

void Screen::ModalStarted(Form& form, std::function<bool()> still_showing) {
  modal_shows_.push_back(form.Name());
  if (closing_) {
    loop_.Post([&form, still_showing = std::move(still_showing)] {
      // Asked when the loop runs the task, since the showing may have ended by then; form is
      // touched only after that check.
      if (still_showing()) form.Dismiss();
    });
    return;
  }
  // Uses up a one-shot action now, even if the showing ends before the action runs. While closing,
  // the queue is left untouched.
  ScriptedUser::Action action = user_.Take(form.Name());
  if (!action) return;
  loop_.Post([action = std::move(action), &form, still_showing = std::move(still_showing)] {
    if (still_showing()) action(form);
  });
}

}  // namespace platform
