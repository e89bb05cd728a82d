#ifndef ZOV_PLATFORM_WEB_EVENTS_H_
#define ZOV_PLATFORM_WEB_EVENTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Screen;

// One thing a person did on the page, as POST /api/events gives it: an
// event of a control of a form. Names are compared without regard to case.
struct WebEvent {
  enum class Kind { kClick, kMouseDown, kMouseUp, kKeys, kKey, kFocus, kGridClick };

  std::string form;
  std::string control;  // "" (null): for keys, the control with the form's focus
  int16_t index = -1;   // -1: not in a control array
  Kind kind = Kind::kClick;
  std::string text;  // kKeys: the characters typed, in order (a DTPicker: its day)
  int16_t keycode = 0;
  int16_t shift = 0;
  int16_t button = 1;
  float x = 0;
  float y = 0;
  int32_t row = -1;  // kGridClick; kClick on a list box: the row chosen
  int32_t col = -1;
};

// Reads the body of POST /api/events, a JSON list of events. On success
// fills events and returns ""; otherwise returns what is wrong (bad JSON, a
// missing or mistyped field, an unknown event), events left empty.
std::string ParseWebEvents(std::string_view body, std::vector<WebEvent>& events);

// The most characters one request may type, over all its keys events.
constexpr size_t kMaxTypedCharacters = 64 * 1024;

// Cuts each keys event that types more than `characters` characters (not a
// date picker's day) into several in a row for the same control, each of
// at most that many, so that long typing runs as short handlers. Each part
// finds its control again, as each key of a whole one does.
void SplitTyping(std::vector<WebEvent>& events, size_t characters);

// What stops the event from reaching its control now ("" when nothing
// does): no such form or control, a form not shown or behind a modal form,
// a control hidden, disabled or of a kind that cannot take the event.
// Reads the forms only; on the loop thread.
std::string CheckWebEvent(const Screen& screen, const WebEvent& event);

// Gives the event to its control through the control's own events and
// rules, as a person's action would: click → Click (a check box toggles
// its Value, which clicks it; a list box given a row selects it), mousedown
// and mouseup → MouseDown and MouseUp, keys → KeyPress of each character
// (a text box edits its text by its own rules; on a date picker the text is
// the day chosen, "YYYY-MM-DD"), key → KeyDown, KeyPress
// when the key types a character, KeyUp; focus → SetFocus; gridclick → the
// grid's cell. Does nothing, and returns false, when CheckWebEvent no
// longer lets it through. The handlers' errors reach the caller. On the
// loop thread.
bool DispatchWebEvent(Screen& screen, const WebEvent& event);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_EVENTS_H_
