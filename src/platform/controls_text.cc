/*
 * Implements an editable text box and a list box whose length can be bounded. The text box stores
 * UTF-8 but counts in characters, so Chars and Offset translate through a cached count and one
 * remembered position; accepted keys end in SetSelText, which edits the raw text and updates those
 * caches itself. The list box leaves dropped entries at the front of its vector, skipped by At,
 * until Compact erases them.
 */
#include "platform/controls_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/cp1252.h"
#include "platform/error.h"

namespace platform {

namespace {

constexpr int16_t kBackspace = 8;

// Skips UTF-8 continuation bytes (10xxxxxx), so C3 A9 counts as one.
int32_t CharCount(std::string_view s) {
  int32_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

[[noreturn]] void InvalidValue() { Raise(kInvalidPropertyValue); }

}  // namespace

TextBox::TextBox(Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index) {
  SetBackColor(kColorWindow);
  SetForeColor(kColorWindowText);
}

int32_t TextBox::Chars() const {
  // A size other than the counted one also forces a recount; the mark returns to 0 because its
  // byte offset may no longer start a character.
  if (chars_ < 0 || known_size_ != Text().size()) {
    chars_ = CharCount(Text());
    known_size_ = Text().size();
    mark_chars_ = 0;
    mark_bytes_ = 0;
  }
  return chars_;
}

std::string TextBox::PublishedText() const {
  if (password_char_.empty()) return Text();
  std::string mask;
  for (int32_t i = Chars(); i > 0; --i) mask += password_char_;
  return mask;
}

size_t TextBox::Offset(int32_t chars) const {
  const std::string& s = Text();
  // Chars() must run before the mark is read, since it resets a stale one. Past this return the
  // character exists, so the forward scan stops inside the text.
  if (chars >= Chars()) return s.size();
  const auto lead = [&s](size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80; };
  size_t i = mark_bytes_;
  int32_t c = mark_chars_;
  // Restart from 0 when that is nearer: with the mark at 100, 49 restarts and 50 walks back.
  if (chars < mark_chars_ / 2) {
    i = 0;
    c = 0;
  }
  if (chars < c) {
    // Back from the mark: c counts the characters that start before i.
    while (c > chars) {
      --i;
      if (lead(i)) --c;
    }
  } else {
    for (;; ++i) {
      if (lead(i)) {
        if (c == chars) break;
        ++c;
      }
    }
  }
  mark_chars_ = chars;
  mark_bytes_ = i;
  return i;
}

void TextBox::SetSelStart(int32_t start) {
  if (start < 0) InvalidValue();
  sel_start_ = std::min(start, Chars());
  sel_length_ = 0;
}

void TextBox::SetSelLength(int32_t length) {
  if (length < 0) InvalidValue();
  sel_length_ = std::min(length, Chars() - sel_start_);
}

std::string TextBox::SelText() const {
  const size_t from = Offset(sel_start_);
  const size_t to = Offset(sel_start_ + sel_length_);
  return Text().substr(from, to - from);
}

void TextBox::SetSelText(const std::string& text) {
  const int32_t before = Chars();
  const size_t from = Offset(sel_start_);
  const size_t to = Offset(sel_start_ + sel_length_);
  std::string& raw = RawText();
  const int32_t removed = CharCount(std::string_view(raw).substr(from, to - from));
  // Compared before the replace overwrites the old bytes; identical text moves the caret but
  // raises no Change.
  const bool changed = raw.compare(from, to - from, text) != 0;
  raw.replace(from, to - from, text);
  const int32_t added = CharCount(text);
  // Counting characters is additive over bytes, so the count and the
  // caret's offset follow the edit without a scan of the text.
  chars_ = before - removed + added;
  known_size_ = raw.size();
  sel_start_ += added;
  sel_length_ = 0;
  mark_chars_ = sel_start_;
  mark_bytes_ = from + text.size();
  // Raised last, so a handler finds caret, count and mark matching the new text.
  if (changed) Change.Raise();
}

void TextBox::TextChanged() {
  sel_start_ = 0;
  sel_length_ = 0;
  // Makes the next Chars() recount even if the new text has the same size.
  chars_ = -1;
}

void TextBox::ProcessKey(int16_t key_ascii) {
  if (key_ascii == kBackspace) {
    if (sel_length_ == 0) {
      if (sel_start_ == 0) return;
      // Selects the character before the caret, so SetSelText deletes it whatever its byte length.
      --sel_start_;
      sel_length_ = 1;
    }
    SetSelText("");
    return;
  }
  if (key_ascii < 32 || key_ascii > 255) return;
  // Selected characters are about to go, so they do not count: with MaxLength 5, five characters
  // and two selected give 4, and the key is accepted.
  if (max_length_ > 0 && Chars() - sel_length_ + 1 > max_length_) return;
  SetSelText(FromCp1252(std::string(1, static_cast<char>(key_ascii))));
}

void TextBox::RestoreDesign() {
  max_length_ = design_max_length_;
  sel_start_ = 0;
  sel_length_ = 0;
  chars_ = -1;
}

ListBox::ListBox(Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index) {
  SetBackColor(kColorWindow);
  SetForeColor(kColorWindowText);
}

void ListBox::AddItem(std::string item, int32_t index) {
  if (index < -1 || index > ListCount()) {
    throw Error(kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  if (index == -1) index = ListCount();
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(At(index)), std::move(item));
  // The selection follows its entry; -1 stays, being below any index here.
  if (list_index_ >= index) ++list_index_;
  EnforceBound();
}

void ListBox::RemoveItem(int32_t index) {
  if (index < 0 || index >= ListCount()) {
    throw Error(kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  items_.erase(items_.begin() + static_cast<ptrdiff_t>(At(index)));
  if (list_index_ == index) {
    list_index_ = -1;
  } else if (list_index_ > index) {
    --list_index_;
  }
}

void ListBox::Clear() {
  items_.clear();
  dropped_ = 0;
  list_index_ = -1;
}

std::string ListBox::List(int32_t index) const {
  if (index < 0 || index >= ListCount()) return "";
  return items_[At(index)];
}

void ListBox::SetList(int32_t index, std::string item) {
  if (index < 0 || index >= ListCount()) InvalidValue();
  items_[At(index)] = std::move(item);
}

void ListBox::SetListIndex(int32_t index) {
  if (index < -1 || index >= ListCount()) InvalidValue();
  if (index == list_index_) return;
  list_index_ = index;
  Click.Raise();
}

void ListBox::SetMaxItems(int32_t max_items) {
  if (max_items < 0) InvalidValue();
  max_items_ = max_items;
  EnforceBound();
}

void ListBox::EnforceBound() {
  if (max_items_ == 0 || ListCount() <= max_items_) return;
  int32_t excess = ListCount() - max_items_;
  for (int32_t i = 0; i < excess; ++i) std::string().swap(items_[At(i)]);
  dropped_ += static_cast<size_t>(excess);
  // With a bound of 3 and a fourth entry added, excess is 1: selection 2 becomes 1, and selection
  // 0 becomes -1 without a Click.
  list_index_ = list_index_ >= excess ? list_index_ - excess : -1;
  // With that bound, the third single drop leaves 3 dropped and 3 live slots, so the dropped ones
  // are erased.
  if (dropped_ >= items_.size() - dropped_) Compact();
}

void ListBox::Compact() {
  items_.erase(items_.begin(), items_.begin() + static_cast<ptrdiff_t>(dropped_));
  dropped_ = 0;
}

void ListBox::SaveDesign() {
  // The saved copy must hold live entries only, because RestoreDesign sets dropped_ to 0.
  Compact();
  design_items_ = items_;
  design_max_items_ = max_items_;
}

void ListBox::RestoreDesign() {
  items_ = design_items_;
  dropped_ = 0;
  max_items_ = design_max_items_;
  list_index_ = -1;
}

}  // namespace platform
