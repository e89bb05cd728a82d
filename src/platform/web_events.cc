/*
 * Turns the JSON body a browser sends into WebEvent records and plays them on the screen's
 * controls. ParseWebEvents reads the whole list or nothing, and SplitTyping can then cut long
 * typing into smaller events. CheckWebEvent says, without changing anything, why an event cannot
 * be taken as the forms stand now, and DispatchWebEvent repeats that check before it acts, since
 * earlier handlers may have changed the forms. Both find the control through FindTarget, so they
 * agree on which form and control an event means. Problems travel as texts, where an empty one
 * means success.
 */
#include "platform/web_events.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/controls_basic.h"
#include "platform/controls_date.h"
#include "platform/controls_text.h"
#include "platform/controls_timer.h"
#include "platform/cp1252.h"
#include "platform/form.h"
#include "platform/form_names.h"
#include "platform/screen.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Tested before any event is read: 1000 events pass, 1001 refuse the whole body.
constexpr size_t kMaxEvents = 1000;

// The 7 must equal the number of entries: a larger one would leave a null name at the end for
// ReadOne to read.
constexpr std::array<std::pair<const char*, WebEvent::Kind>, 7> kKinds = {{
    {"click", WebEvent::Kind::kClick},
    {"mousedown", WebEvent::Kind::kMouseDown},
    {"mouseup", WebEvent::Kind::kMouseUp},
    {"keys", WebEvent::Kind::kKeys},
    {"key", WebEvent::Kind::kKey},
    {"focus", WebEvent::Kind::kFocus},
    {"gridclick", WebEvent::Kind::kGridClick},
}};

// Reads an optional whole number field within [low, high]; "" or what is
// wrong with it.
std::string WholeNumber(const Json& event, const char* field, int64_t low, int64_t high,
                        bool required, int64_t& out) {
  // A missing or null optional field leaves out untouched, so the value the caller put there
  // beforehand is the default.
  auto it = event.find(field);
  if (it == event.end() || it->is_null()) {
    return required ? std::string("\"") + field + "\" is missing" : "";
  }
  // A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does not.
  if (!it->is_number_integer()) return std::string("\"") + field + "\" must be a whole number";
  // An unsigned number too big for int64_t turns negative here, and the range test then refuses it
  // because every caller's low is 0 or more.
  const int64_t v = it->get<int64_t>();
  if (v < low || v > high) {
    return std::string("\"") + field + "\" must be between " + std::to_string(low) + " and " +
           std::to_string(high);
  }
  out = v;
  return "";
}

// Returns the first problem found. By then e may be half filled, so the caller must drop it on an
// error.
std::string ReadOne(const Json& j, WebEvent& e) {
  if (!j.is_object()) return "each event must be a JSON object";
  for (const char* field : {"form", "event"}) {
    auto it = j.find(field);
    if (it == j.end() || !it->is_string()) return std::string("\"") + field + "\" must be a text";
  }
  // Indexing a const object needs the key to exist, which the loop above has made sure of.
  e.form = j["form"].get<std::string>();
  // Without a control, a key goes to the control with the form's focus.
  auto control = j.find("control");
  // Missing and null both leave the name empty, meaning the focused control; an empty text is
  // refused rather than taken for that.
  if (control != j.end() && !control->is_null()) {
    if (!control->is_string() || control->get<std::string>().empty()) {
      return "\"control\" must be a name or null";
    }
    e.control = control->get<std::string>();
  }
  // Both sides go through NameKey, so event names are matched by the same rule as the key it
  // makes, not byte by byte.
  const std::string kind = NameKey(j["event"].get<std::string>());
  bool known = false;
  for (const auto& [name, k] : kKinds) {
    if (NameKey(name) == kind) {
      e.kind = k;
      known = true;
    }
  }
  if (!known) return "unknown event \"" + j["event"].get<std::string>() + "\"";
  // Just key and keys can go to whatever has the focus; the other kinds must say which control
  // they mean.
  if (e.control.empty() && e.kind != WebEvent::Kind::kKey && e.kind != WebEvent::Kind::kKeys) {
    return "\"control\" must be a text";
  }
  // -1 stands for no index, and FindTarget tells a plain control from an array element by it.
  int64_t v = -1;
  std::string error = WholeNumber(j, "index", 0, 32767, false, v);
  if (!error.empty()) return error;
  e.index = static_cast<int16_t>(v);
  v = 0;
  error = WholeNumber(j, "shift", 0, 7, false, v);
  // The cast may come before the error test because v still holds its default when WholeNumber
  // fails.
  e.shift = static_cast<int16_t>(v);
  if (!error.empty()) return error;
  v = 1;
  error = WholeNumber(j, "button", 1, 4, false, v);
  e.button = static_cast<int16_t>(v);
  if (!error.empty()) return error;
  for (auto [field, out] : {std::pair{"x", &e.x}, std::pair{"y", &e.y}}) {
    auto it = j.find(field);
    if (it == j.end() || it->is_null()) continue;
    if (!it->is_number()) return std::string("\"") + field + "\" must be a number";
    *out = it->get<float>();
  }
  // A grid click must bring both row and col. For other kinds they stay -1 when missing, which a
  // click on a ListBox reads as no entry chosen.
  const bool grid = e.kind == WebEvent::Kind::kGridClick;
  v = -1;
  error = WholeNumber(j, "row", 0, INT32_MAX, grid, v);
  if (!error.empty()) return error;
  e.row = static_cast<int32_t>(v);
  v = -1;
  error = WholeNumber(j, "col", 0, INT32_MAX, grid, v);
  if (!error.empty()) return error;
  e.col = static_cast<int32_t>(v);
  // The text is read for this kind alone, so a text sent along with another event is ignored and
  // does not count toward the typing limit.
  if (e.kind == WebEvent::Kind::kKeys) {
    auto it = j.find("text");
    if (it == j.end() || !it->is_string()) return "\"text\" must be a text for keys";
    e.text = it->get<std::string>();
  }
  if (e.kind == WebEvent::Kind::kKey) {
    v = 0;
    error = WholeNumber(j, "keycode", 1, 255, true, v);
    if (!error.empty()) return error;
    e.keycode = static_cast<int16_t>(v);
  }
  return "";
}

// The newest loaded form of that name: a dialog shown twice is answered
// where it is on top.
Form* FindNewestForm(const Screen& screen, std::string_view name) {
  const std::vector<Form*>& forms = screen.Forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if (SameName((*it)->Name(), name)) return *it;
  }
  return nullptr;
}

// Gives the name used in error texts, such as Form1.Text1, or Form1.Text1(2) for an element of a
// control array.
std::string Named(const Control& c) {
  return c.Parent().Name() + "." + c.Name() +
         (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
}

// The ANSI codes of the characters typed: UTF-8 in, one Windows-1252
// byte each; false for a character that has none.
bool TypedKeys(const std::string& text, std::vector<int16_t>& keys) {
  // Walks the text one character at a time, taking the length from the lead byte: "é" is C3 A9, so
  // two bytes go in and the single key 233 comes out. On false, keys may already hold the
  // characters before the bad one.
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size()) return false;
    const std::string one = text.substr(i, length);
    const std::string byte = ToCp1252(one);
    // A "?" coming back counts as the sign of a character without a code, unless the text itself
    // had a "?" there.
    if (byte.size() != 1 || (byte == "?" && one != "?")) return false;
    // Going through unsigned char keeps codes above 127 positive: E9 gives 233, not -23.
    int16_t key = static_cast<unsigned char>(byte[0]);
    // A line break typed in a box is the Enter key.
    if (key == '\n') key = 13;
    keys.push_back(key);
    i += length;
  }
  return true;
}

// The character a key types, as the window system turns a virtual key into
// a KeyPress; 0 for a key that types none (arrows, function keys).
int16_t AsciiOfKey(int16_t keycode, int16_t shift) {
  const bool shifted = (shift & 1) != 0;
  if (keycode == 8 || keycode == 9 || keycode == 13 || keycode == 27 || keycode == 32) {
    return keycode;
  }
  if (keycode >= '0' && keycode <= '9') return keycode;
  // Letter key codes are the capitals, so 65 gives "a" (97) without shift and "A" (65) with it.
  if (keycode >= 'A' && keycode <= 'Z') {
    return shifted ? keycode : static_cast<int16_t>(keycode - 'A' + 'a');
  }
  // For example, 101 gives '0' + 5, the character "5".
  if (keycode >= 96 && keycode <= 105) return static_cast<int16_t>('0' + keycode - 96);
  switch (keycode) {
    case 106:
      return '*';
    case 107:
      return '+';
    case 109:
      return '-';
    case 110:
      return ',';
    case 111:
      return '/';
    default:
      return 0;
  }
}

// One hidden container hides the control, and one disabled container disables it. When this
// returns false the walk stopped early, so enabled means something only after true.
bool ShownWithContainers(const Control& c, bool& enabled) {
  enabled = true;
  for (const Control* k = &c; k != nullptr; k = k->Container()) {
    if (!k->Visible()) return false;
    if (!k->Enabled()) enabled = false;
  }
  return true;
}

// Returns null with error filled in, or the control with error left alone. The form is tested
// before the control, so a form that is missing, hidden or behind a modal one is reported first.
Control* FindTarget(const Screen& screen, const WebEvent& e, std::string& error) {
  Form* form = FindNewestForm(screen, e.form);
  if (form == nullptr) {
    error = "no form " + e.form + " is loaded";
    return nullptr;
  }
  if (!form->Visible()) {
    error = "the form " + form->Name() + " is not shown";
    return nullptr;
  }
  if (screen.Inert(*form)) {
    error = "the form " + form->Name() + " is behind a modal form";
    return nullptr;
  }
  // The index plays no part here: the form's focus alone decides.
  if (e.control.empty()) {
    Control* focused = form->ActiveControl();
    if (focused == nullptr) error = "no control of the form " + form->Name() + " has the focus";
    return focused;
  }
  Control* c = form->FindControl(e.control, e.index);
  if (c == nullptr) {
    // Tells a forgotten index from a wrong name. With Option1(0) and Option1(1) on the form,
    // Option1 without index gets the array message, while index 7 gets "has no control
    // Option1(7)".
    bool array = false;
    for (const Control* k : form->Controls()) {
      if (k->Index() >= 0 && SameName(k->Name(), e.control)) array = true;
    }
    error =
        array && e.index < 0
            ? form->Name() + "." + e.control + " is a control array: the event needs its \"index\""
            : "the form " + form->Name() + " has no control " +
                  (e.control + (e.index >= 0 ? "(" + std::to_string(e.index) + ")" : ""));
  }
  return c;
}

// The characters of a UTF-8 text: bytes that are no continuation byte.
size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

}  // namespace

// Events is emptied first and filled only after the last event has been read, so a caller never
// sees part of a list.
std::string ParseWebEvents(std::string_view body, std::vector<WebEvent>& events) {
  events.clear();
  // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
  const Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded()) return "the body is not JSON";
  if (!j.is_array()) return "the body must be a JSON list of events";
  if (j.size() > kMaxEvents) return "at most " + std::to_string(kMaxEvents) + " events at once";
  std::vector<WebEvent> read;
  // Summed over the whole list, so many short texts meet the same limit as one long text.
  size_t typed = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    WebEvent e;
    const std::string error = ReadOne(j[i], e);
    if (!error.empty()) return "event " + std::to_string(i) + ": " + error;
    typed += CharacterCount(e.text);
    if (typed > kMaxTypedCharacters) {
      return "at most " + std::to_string(kMaxTypedCharacters) + " characters typed at once";
    }
    read.push_back(std::move(e));
  }
  events = std::move(read);
  return "";
}

// Order is kept: "abcde" with 2 characters becomes "ab", "cd" and "e", in the place of the first
// event.
void SplitTyping(std::vector<WebEvent>& events, size_t characters) {
  // With 0 the inner loop would never advance and the outer one would not end.
  characters = std::max<size_t>(characters, 1);
  std::vector<WebEvent> parts;
  for (WebEvent& e : events) {
    // A date is no typing; a short text stays whole.
    if (e.kind != WebEvent::Kind::kKeys || CharacterCount(e.text) <= characters ||
        ParseIsoDate(e.text)) {
      parts.push_back(std::move(e));
      continue;
    }
    size_t from = 0;
    while (from < e.text.size()) {
      size_t to = from;
      for (size_t n = 0; to < e.text.size() && n < characters; ++n) {
        // Takes the lead byte, then its continuation bytes, so a cut never falls inside a
        // character.
        ++to;
        while (to < e.text.size() && (static_cast<unsigned char>(e.text[to]) & 0xC0) == 0x80) ++to;
      }
      // The copy keeps form, control and index, so each part is looked up the same way as the
      // whole.
      WebEvent part = e;
      part.text = e.text.substr(from, to - from);
      parts.push_back(std::move(part));
      from = to;
    }
  }
  events = std::move(parts);
}

// Returns why the event cannot be taken now, or an empty text. The answer holds only until the
// next handler runs.
std::string CheckWebEvent(const Screen& screen, const WebEvent& e) {
  std::string error;
  const Control* c = FindTarget(screen, e, error);
  if (c == nullptr) return error;
  const std::string name = Named(*c);
  if (dynamic_cast<const TimerControl*>(c) != nullptr)
    return name + " is a timer: it takes no events";
  bool enabled = true;
  if (!ShownWithContainers(*c, enabled)) return name + " is hidden";
  if (!enabled) return name + " is disabled";
  switch (e.kind) {
    case WebEvent::Kind::kKeys: {
      // A picker takes a whole date in place of keys, which is why SplitTyping leaves date texts
      // uncut.
      if (dynamic_cast<const DTPicker*>(c) != nullptr) {
        if (!ParseIsoDate(e.text)) {
          return "the text for " + name + " is not a date \"YYYY-MM-DD\"";
        }
        break;
      }
      if (dynamic_cast<const TextBox*>(c) == nullptr) {
        return name + " is a " + c->KindName() + ": keys are typed into a TextBox or a DTPicker";
      }
      // The keys are thrown away; this is a trial run, which lets DispatchWebEvent ignore the
      // result of TypedKeys.
      std::vector<int16_t> keys;
      if (!TypedKeys(e.text, keys))
        return "the text for " + name + " holds a character no key types";
      break;
    }
    case WebEvent::Kind::kFocus:
      if (!c->HasWindow()) return name + " is a " + c->KindName() + ": it cannot take the focus";
      break;
    case WebEvent::Kind::kGridClick:
      if (!c->IsGrid()) return name + " is a " + c->KindName() + ", not a grid";
      break;
    default:
      break;
  }
  return "";
}

namespace {

// The point of the screen, in twips, that a touch at (x, y) of the control
// reaches: through its containers and its form.
Screen::Point PointOnScreen(const Control& c, float x, float y) {
  // Fractions are cut off before adding. With x 50.7, a control at Left 300 in a frame at 1000 on
  // a form at 2000 gives 50 + 300 + 1000 + 2000 = 3350.
  int32_t left = c.Left() + static_cast<int32_t>(x);
  int32_t top = c.Top() + static_cast<int32_t>(y);
  for (const Control* k = c.Container(); k != nullptr; k = k->Container()) {
    left += k->Left();
    top += k->Top();
  }
  return {c.Parent().Left() + left, c.Parent().Top() + top};
}

}  // namespace

// Returns false when the event no longer fits the forms and nothing was done. True means it was
// started: later keys or steps may still have been dropped because a handler took the control
// away.
bool DispatchWebEvent(Screen& screen, const WebEvent& e) {
  // Looked up again before each step: a handler may close the form, and a
  // dialog's form goes with its showing.
  auto target = [&]() -> Control* {
    if (!CheckWebEvent(screen, e).empty()) return nullptr;
    std::string error;
    return FindTarget(screen, e, error);
  };
  Control* c = target();
  if (c == nullptr) return false;
  // A person's touch takes the pointer there; keys and focus leave it.
  if (e.kind == WebEvent::Kind::kClick || e.kind == WebEvent::Kind::kMouseDown ||
      e.kind == WebEvent::Kind::kMouseUp || e.kind == WebEvent::Kind::kGridClick) {
    // Done before the switch, so the pointer is already in place when the control's own handlers
    // run.
    screen.MoveCursor(PointOnScreen(*c, e.x, e.y));
  }
  switch (e.kind) {
    // A CheckBox goes to 0 from 1 and to 1 from any other value. A ListBox whose row is missing,
    // out of range or already selected gets a plain Click, as other controls do.
    case WebEvent::Kind::kClick:
      if (auto* box = dynamic_cast<CheckBox*>(c)) {
        // Ticking the box sets its Value, which fires Click.
        box->SetValue(box->Value() == 1 ? 0 : 1);
      } else if (auto* list = dynamic_cast<ListBox*>(c); list != nullptr && e.row >= 0 &&
                                                         e.row < list->ListCount() &&
                                                         e.row != list->ListIndex()) {
        // Choosing another entry selects it, which fires Click.
        list->SetListIndex(e.row);
      } else {
        c->Click();
      }
      break;
    case WebEvent::Kind::kMouseDown:
      c->MouseDown(e.button, e.shift, e.x, e.y);
      break;
    case WebEvent::Kind::kMouseUp:
      c->MouseUp(e.button, e.shift, e.x, e.y);
      break;
    case WebEvent::Kind::kKeys: {
      // Reading the date without a test relies on target() above, whose check refuses a picker's
      // text that is no date.
      if (auto* picker = dynamic_cast<DTPicker*>(c)) {
        // The page's date input gives the day chosen, not keys.
        picker->ChooseDay(*ParseIsoDate(e.text));
        break;
      }
      std::vector<int16_t> keys;
      TypedKeys(e.text, keys);
      // The text was checked whole once: between keys only the box is
      // looked up again, so that each key costs the same.
      WebEvent box = e;
      // CheckWebEvent converts the whole text each time, so leaving 1000 characters in would mean
      // converting 1000 characters again after each key.
      box.text.clear();
      for (size_t i = 0; i < keys.size() && c != nullptr; ++i) {
        c->PressKey(keys[i]);
        // After the last key the control is not used again, so it need not be found.
        if (i + 1 < keys.size()) {
          std::string error;
          // Null ends the loop and drops the remaining keys. When the event names no control, this
          // follows the focus, so a handler that moves it sends the rest of the text to the new
          // control.
          c = CheckWebEvent(screen, box).empty() ? FindTarget(screen, box, error) : nullptr;
        }
      }
      break;
    }
    case WebEvent::Kind::kKey: {
      // A copy the call can work on, since e is const. The character below comes from e.keycode,
      // and code is set afresh before KeyUp.
      int16_t code = e.keycode;
      // The form sees the key first (KeyPreview).
      c->Parent().PressKeyDown(code, e.shift, c);
      const int16_t ascii = AsciiOfKey(e.keycode, e.shift);
      // The steps run as key down, character, key up, each on a freshly found control: keycode 65
      // without shift presses 97, then releases 65. If the control is gone, the step is skipped.
      if (ascii != 0 && (c = target()) != nullptr) c->PressKey(ascii);
      code = e.keycode;
      if ((c = target()) != nullptr) c->KeyUp(code, e.shift);
      break;
    }
    case WebEvent::Kind::kFocus:
      c->SetFocus();
      break;
    case WebEvent::Kind::kGridClick:
      c->ClickCell(e.row, e.col);
      break;
  }
  return true;
}

}  // namespace platform
