#ifndef ZOV_PLATFORM_CONTROLS_TEXT_H_
#define ZOV_PLATFORM_CONTROLS_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"

namespace platform {

// A one-line text box. Positions count characters, not bytes. Setting Text
// puts the caret at the start with nothing selected. Typed keys (PressKey)
// replace the selection, or insert at the caret: Backspace (8) deletes the
// selection or the character before the caret, other control characters
// (Enter, Escape) leave the text alone, and a key that would make the text
// longer than MaxLength (0: no limit) is dropped. Each edit fires Change.
class TextBox final : public Control {
 public:
  TextBox(Form* form, std::string name, int16_t index = -1);

  int32_t SelStart() const { return sel_start_; }
  // Moves the caret (clamped to the text) and selects nothing. Raises
  // Error(kInvalidPropertyValue) when negative.
  void SetSelStart(int32_t start);
  int32_t SelLength() const { return sel_length_; }
  // Selects from the caret on, clamped to the text. Raises
  // Error(kInvalidPropertyValue) when negative.
  void SetSelLength(int32_t length);
  std::string SelText() const;
  // Replaces the selection (fires Change); the caret goes after it.
  void SetSelText(const std::string& text);
  int32_t MaxLength() const { return max_length_; }
  void SetMaxLength(int32_t length) { max_length_ = length; }
  // A non-empty mask hides the text from viewers: each character is
  // published as the mask (the text itself is unchanged).
  const std::string& PasswordChar() const { return password_char_; }
  void SetPasswordChar(std::string mask) { password_char_ = std::move(mask); }
  std::string PublishedText() const override;

  void DescribeKind(ControlDescription& out) const override {
    out.Number("selstart", sel_start_);
    out.Number("sellength", sel_length_);
    out.Number("maxlength", max_length_);
  }

 protected:
  void TextChanged() override;
  void ProcessKey(int16_t key_ascii) override;
  void SaveDesign() override { design_max_length_ = max_length_; }
  void RestoreDesign() override;

 private:
  // The number of characters of the text.
  int32_t Chars() const;
  // The byte offset of character number `chars` (clamped to the end).
  size_t Offset(int32_t chars) const;

  int32_t sel_start_ = 0;
  int32_t sel_length_ = 0;
  int32_t max_length_ = 0;
  int32_t design_max_length_ = 0;
  std::string password_char_;
  // Kept between edits, so that a typed key scans no more than the
  // characters it moves over: the character count (-1 when unknown, and
  // for the text size it was counted at) and one position with its byte
  // offset.
  mutable int32_t chars_ = -1;
  mutable size_t known_size_ = 0;
  mutable int32_t mark_chars_ = 0;
  mutable size_t mark_bytes_ = 0;
};

// A list of text entries. Indexes are 0-based; ListIndex is the selected
// entry, -1 for none. A list may be bounded: adding beyond MaxItems drops
// the oldest (first) entries.
class ListBox final : public Control {
 public:
  ListBox(Form* form, std::string name, int16_t index = -1);

  // Appends the item, or inserts it before index. Raises
  // Error(kInvalidProcedureCall) for an index outside 0 to ListCount.
  void AddItem(std::string item, int32_t index = -1);
  // Raises Error(kInvalidProcedureCall) for an index outside the list.
  void RemoveItem(int32_t index);
  void Clear();
  int32_t ListCount() const { return static_cast<int32_t>(items_.size() - dropped_); }
  // The entry at index; "" outside the list.
  std::string List(int32_t index) const;
  // Replaces an entry; raises Error(kInvalidPropertyValue) outside the list.
  void SetList(int32_t index, std::string item);
  int32_t ListIndex() const { return list_index_; }
  // Selects an entry (-1: none), firing Click when the selection changes.
  // Raises Error(kInvalidPropertyValue) outside -1 to ListCount - 1.
  void SetListIndex(int32_t index);
  // The bound on the number of entries; 0 (the default) for none. Setting a
  // bound below the current count drops the oldest entries at once.
  int32_t MaxItems() const { return max_items_; }
  void SetMaxItems(int32_t max_items);

  void DescribeKind(ControlDescription& out) const override {
    out.Texts("items", Entries());
    out.Number("listindex", list_index_);
  }

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;

 private:
  // Drops entries from the start until the bound holds.
  void EnforceBound();
  // The entries, oldest first.
  std::span<const std::string> Entries() const {
    return std::span<const std::string>(items_).subspan(dropped_);
  }
  // Position of the entry at index in items_.
  size_t At(int32_t index) const { return dropped_ + static_cast<size_t>(index); }
  // Takes the dropped entries out of items_.
  void Compact();

  // The entries after the first dropped_, which a bounded list dropped
  // but has not yet taken out: a full list that drops one entry for each
  // it adds moves the rest only once for as many drops as it holds, not
  // once a drop.
  std::vector<std::string> items_;
  size_t dropped_ = 0;
  int32_t list_index_ = -1;
  int32_t max_items_ = 0;
  std::vector<std::string> design_items_;
  int32_t design_max_items_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_TEXT_H_
