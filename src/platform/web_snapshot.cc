/*
 * Turns successive readings of a screen into JSON change sets and can write the whole state held.
 * Update pairs the held form states with the forms there now, then UpdateForm describes each form
 * and control into scratch_, compares that text with the one kept and swaps the new one in. A
 * state is fresh until its first reading; fresh ones are written whole by their parent instead of
 * as changes. Each Update replaces the baseline for the next, so a change set makes sense only on
 * top of all those before it.
 */
#include "platform/web_snapshot.h"

#include <cctype>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/web_json.h"

namespace platform {
namespace {

// Names as the page keys them: without regard to case.
std::string SnapshotKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// Expects a string holding nothing but the items: even an opening bracket in it would bring a
// comma.
void SnapshotComma(std::string& out) {
  if (!out.empty()) out += ',';
}

// Looks at JSON text, where a string begins with a quote, so a string whose content starts with
// "[" is not taken for a list.
bool SnapshotIsArray(std::string_view value) { return !value.empty() && value.front() == '['; }

// Where the member of that name is in `members` (at `hint` first); -1 for none.
int SnapshotFind(const JsonMembers& members, std::string_view name, size_t hint) {
  // Members usually keep their place between readings, so the hint mostly saves the scan.
  if (hint < members.size() && members.Name(hint) == name) return static_cast<int>(hint);
  for (size_t k = 0; k < members.size(); ++k) {
    if (members.Name(k) == name) return static_cast<int>(k);
  }
  return -1;
}

// Appends `,"set":{...}` with the members of `now` whose value is not that
// of `before` (null for those gone) and `,"tail":{...}` for the lists that
// kept their first items: [how many, [the items after them]].
void AppendMemberChanges(std::string& out, const JsonMembers& before, const JsonMembers& now) {
  std::string set;
  std::string tail;
  // Stays true while the counts match and each member compared is at its old place; the search for
  // members gone is then skipped.
  bool aligned = before.size() == now.size();
  for (size_t i = 0; i < now.size(); ++i) {
    // The placeholder marks where a grid's cells belong; their changes travel apart, under
    // "cells".
    if (static_cast<int>(i) == now.Placeholder()) continue;
    const std::string_view name = now.Name(i);
    const int k = SnapshotFind(before, name, i);
    if (k != static_cast<int>(i)) aligned = false;
    const std::string_view value = now.Value(i);
    if (k >= 0) {
      const std::string_view old = before.Value(static_cast<size_t>(k));
      if (old == value) continue;
      if (SnapshotIsArray(old) && SnapshotIsArray(value)) {
        const std::vector<std::string_view> was = JsonArrayItems(old);
        const std::vector<std::string_view> is = JsonArrayItems(value);
        size_t kept = 0;
        while (kept < was.size() && kept < is.size() && was[kept] == is[kept]) ++kept;
        // From [1,2,3] to [1,2,4,5], kept is 2 and the tail is [2,[4,5]]; from [1,2,3] to [1,2] it
        // is [2,[]]. When not even the first item matches, the whole list goes into "set".
        if (kept > 0) {
          SnapshotComma(tail);
          AppendJsonText(tail, name);
          tail += ":[";
          AppendJsonInteger(tail, static_cast<int64_t>(kept));
          tail += ",[";
          for (size_t j = kept; j < is.size(); ++j) {
            if (j > kept) tail += ',';
            tail += is[j];
          }
          tail += "]]";
          continue;
        }
      }
    }
    SnapshotComma(set);
    set += now.Member(i);
  }
  if (!aligned) {
    for (size_t k = 0; k < before.size(); ++k) {
      if (static_cast<int>(k) == before.Placeholder()) continue;
      if (SnapshotFind(now, before.Name(k), k) >= 0) continue;
      SnapshotComma(set);
      AppendJsonText(set, before.Name(k));
      set += ":null";
    }
  }
  if (!set.empty()) out += ",\"set\":{" + set + "}";
  if (!tail.empty()) out += ",\"tail\":{" + tail + "}";
}

// `"name":...,"index":...` of a control's members.
void AppendControlKey(std::string& out, const JsonMembers& members) {
  // Relies on the name and the index being the first two members of each control's description.
  out += members.Member(0);
  out += ',';
  out += members.Member(1);
}

}  // namespace

ScreenSnapshot::ScreenSnapshot(PictureLink picture_link) : picture_link_(std::move(picture_link)) {}

std::string ScreenSnapshot::Update(const Screen& screen) {
  const std::vector<Form*>& forms = screen.Forms();
  // True only for the same names in the same order, so a form that merely moved also takes the
  // path below.
  bool same = forms.size() == forms_.size();
  for (size_t i = 0; same && i < forms.size(); ++i) same = forms[i]->Name() == forms_[i].name;
  std::string removed;
  if (!same) {
    std::set<std::string> keys;
    shared_names_ = false;
    // Names differing only in case count as shared here, while the matching below compares them
    // exactly. The flag is worked out again only when the list of forms differs.
    for (const Form* f : forms) shared_names_ |= !keys.insert(SnapshotKey(f->Name())).second;
    std::vector<FormState> next(forms.size());
    std::vector<bool> taken(forms_.size(), false);
    for (size_t i = 0; i < forms.size(); ++i) {
      next[i].name = forms[i]->Name();
      for (size_t j = 0; j < forms_.size(); ++j) {
        // Each held state is claimed at most once, so forms with equal names pair up in order. A
        // form that finds no state keeps its new, fresh one.
        if (taken[j] || forms_[j].name != next[i].name) continue;
        next[i] = std::move(forms_[j]);
        taken[j] = true;
        break;
      }
    }
    // Only unclaimed states are read here; the claimed ones have been moved from.
    for (size_t j = 0; j < forms_.size(); ++j) {
      if (taken[j]) continue;
      SnapshotComma(removed);
      AppendJsonText(removed, forms_[j].name);
    }
    forms_ = std::move(next);
  }
  std::string added;
  std::string changed;
  for (size_t i = 0; i < forms.size(); ++i) {
    FormState& state = forms_[i];
    // Saved first, because UpdateForm clears the flag.
    const bool fresh = state.fresh;
    UpdateForm(screen, *forms[i], state, changed);
    if (fresh) {
      SnapshotComma(added);
      AppendForm(added, state);
    }
  }
  if (same && changed.empty()) return "";
  // Comes after every form has been read, since Forms writes the states held.
  if (shared_names_) return "{\"whole\":" + Forms() + "}";
  std::string step = "{";
  if (!same) {
    step += "\"forms\":[";
    for (size_t i = 0; i < forms_.size(); ++i) {
      if (i > 0) step += ',';
      AppendJsonText(step, forms_[i].name);
    }
    step += ']';
  }
  const auto part = [&step](const char* name, const std::string& items) {
    if (items.empty()) return;
    // A size of 1 means only the opening brace is there, so the first part gets no comma.
    if (step.size() > 1) step += ',';
    step += name;
    step += ":[" + items + "]";
  };
  part("\"added\"", added);
  part("\"removed\"", removed);
  part("\"changed\"", changed);
  step += '}';
  return step;
}

// Leaves state.controls[k] standing for controls[k], which UpdateForm's loop relies on. When names
// and indexes already match in order it changes nothing and returns false.
bool ScreenSnapshot::MatchControls(const Form& form, FormState& state, std::string& removed) {
  const std::vector<Control*>& controls = form.Controls();
  bool same = controls.size() == state.controls.size();
  for (size_t k = 0; same && k < controls.size(); ++k) {
    same = controls[k]->Name() == state.controls[k].name &&
           controls[k]->Index() == state.controls[k].index;
  }
  if (same) return false;
  // Equal keys keep their order of insertion, so controls with the same name and index are paired
  // first with first.
  std::multimap<std::pair<std::string, int16_t>, size_t> held;
  for (size_t k = 0; k < state.controls.size(); ++k) {
    held.emplace(std::make_pair(state.controls[k].name, state.controls[k].index), k);
  }
  std::vector<bool> taken(state.controls.size(), false);
  std::vector<ControlState> next(controls.size());
  for (size_t k = 0; k < controls.size(); ++k) {
    next[k].name = controls[k]->Name();
    next[k].index = controls[k]->Index();
    auto [from, to] = held.equal_range(std::make_pair(next[k].name, next[k].index));
    for (auto it = from; it != to; ++it) {
      if (taken[it->second]) continue;
      taken[it->second] = true;
      next[k] = std::move(state.controls[it->second]);
      break;
    }
  }
  for (size_t k = 0; k < state.controls.size(); ++k) {
    // A state with fewer than two members has no name and index text to report.
    if (taken[k] || state.controls[k].members.size() < 2) continue;
    SnapshotComma(removed);
    removed += '{';
    AppendControlKey(removed, state.controls[k].members);
    removed += '}';
  }
  state.controls = std::move(next);
  return true;
}

void ScreenSnapshot::UpdateForm(const Screen& screen, const Form& form, FormState& state,
                                std::string& out) {
  scratch_.Clear();
  DescribeFormMembers(screen, form, scratch_);
  std::string change;
  if (scratch_.text() != state.members.text()) {
    // The difference must be written before the swap, which puts the old text into scratch_.
    if (!state.fresh) AppendMemberChanges(change, state.members, scratch_);
    std::swap(state.members, scratch_);
  }
  std::string removed;
  const bool reordered = MatchControls(form, state, removed);
  const std::vector<Control*>& controls = form.Controls();
  std::string added;
  std::string changed;
  for (size_t k = 0; k < controls.size(); ++k) {
    ControlState& c = state.controls[k];
    // In a form read for the first time each control counts as new, whatever its own flag says.
    const bool fresh = c.fresh || state.fresh;
    scratch_.Clear();
    DescribeControlMembers(*controls[k], static_cast<int>(k), picture_link_, scratch_, c.grid,
                           !fresh);
    const bool differ = scratch_.text() != c.members.text();
    if (fresh) {
      std::swap(c.members, scratch_);
      c.fresh = false;
      // The controls of a fresh form are not listed here, because Update writes that form whole.
      if (!state.fresh) {
        SnapshotComma(added);
        AppendControl(added, c);
      }
      continue;
    }
    // A grid's cells can change while the control's member text stays the same, so either one is
    // enough to report the control.
    const bool cells = c.grid && c.grid->Changed();
    if (!differ && !cells) continue;
    SnapshotComma(changed);
    changed += '{';
    // Uses the key just described, or the one kept when the new description has fewer than two
    // members.
    AppendControlKey(changed, scratch_.size() >= 2 ? scratch_ : c.members);
    if (differ) {
      AppendMemberChanges(changed, c.members, scratch_);
      std::swap(c.members, scratch_);
    }
    if (cells) {
      const GridState& g = *c.grid;
      changed += ",\"cells\":{\"rows\":";
      AppendJsonInteger(changed, static_cast<int64_t>(g.rows.size()));
      changed += ",\"cols\":";
      AppendJsonInteger(changed, g.cols);
      changed += ",\"set\":[" + g.changes + "]}";
    }
    changed += '}';
  }
  // Cleared only after the loop, which reads it for each control. Nothing goes to out, as there is
  // no earlier state to differ from.
  if (state.fresh) {
    state.fresh = false;
    return;
  }
  // There is no need to test added and removed: a control that came or went also makes reordered
  // true.
  if (change.empty() && !reordered && changed.empty()) return;
  SnapshotComma(out);
  out += "{\"name\":";
  AppendJsonText(out, state.name);
  out += change;
  if (!added.empty()) out += ",\"added\":[" + added + "]";
  if (!removed.empty()) out += ",\"removed\":[" + removed + "]";
  if (reordered) {
    out += ",\"order\":[";
    for (size_t k = 0; k < state.controls.size(); ++k) {
      if (k > 0) out += ',';
      // Values 0 and 1 are the name and the index, already in JSON, so they are copied as they
      // stand.
      const JsonMembers& m = state.controls[k].members;
      out += '[';
      out += m.Value(0);
      out += ',';
      out += m.Value(1);
      out += ']';
    }
    out += ']';
  }
  if (!changed.empty()) out += ",\"changed\":[" + changed + "]";
  out += '}';
}

void ScreenSnapshot::AppendControl(std::string& out, const ControlState& c) {
  out += '{';
  const std::string& text = c.members.text();
  const int placeholder = c.members.Placeholder();
  if (placeholder >= 0 && c.grid) {
    // The text is written up to the placeholder's value, then the cells, then the rest from the
    // same offset.
    const size_t at = c.members.ValueAt(static_cast<size_t>(placeholder));
    out.append(text, 0, at);
    AppendGridCells(out, *c.grid);
    out.append(text, at, std::string::npos);
  } else {
    out += text;
  }
  out += '}';
}

void ScreenSnapshot::AppendForm(std::string& out, const FormState& f) {
  out += '{';
  out += f.members.text();
  out += ",\"controls\":[";
  for (size_t k = 0; k < f.controls.size(); ++k) {
    if (k > 0) out += ',';
    AppendControl(out, f.controls[k]);
  }
  out += "]}";
}

std::string ScreenSnapshot::Forms() const {
  std::string out;
  out.reserve(FormsSize());
  out += '[';
  for (size_t i = 0; i < forms_.size(); ++i) {
    if (i > 0) out += ',';
    AppendForm(out, forms_[i]);
  }
  out += ']';
  return out;
}

// An estimate built from the lengths of the texts held plus an allowance for punctuation. Forms
// reserves this much, and a shortfall there costs only another allocation.
size_t ScreenSnapshot::FormsSize() const {
  size_t n = 2;
  for (const FormState& f : forms_) {
    n += f.members.text().size() + 16;
    for (const ControlState& c : f.controls) {
      n += c.members.text().size() + 3;
      // Beyond the grid's bytes this adds cols + 2 for each row and 2 more: 10 rows of 4 columns
      // add 62.
      if (c.grid) n += c.grid->bytes + c.grid->rows.size() * (c.grid->cols + 2) + 2;
    }
  }
  return n;
}

std::string DescribeForms(const Screen& screen, const PictureLink& picture_link) {
  ScreenSnapshot snapshot(picture_link);
  // The change set is dropped; the call is made to fill the new snapshot, which Forms then writes.
  snapshot.Update(screen);
  return snapshot.Forms();
}

}  // namespace platform
