#ifndef ZOV_PLATFORM_WEB_STATE_H_
#define ZOV_PLATFORM_WEB_STATE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Control;
class Form;
class GridCells;
class Screen;

// The address the page loads a picture from ("/imagenes/..."), given the
// picture's path text; "" when the picture may not be shown.
using PictureLink = std::function<std::string(std::string_view path)>;

// One JSON object's members as text, `"name":value` joined by commas, and
// where each lies, so two descriptions of one object compare as two texts
// and, when they differ, member by member.
class JsonMembers {
 public:
  void Clear();
  // Starts the next member: its value is written into the text returned,
  // then End. Restart starts one that takes the place of a member of that
  // name given before, when there is one (a kind's own value of a
  // property every control has).
  std::string& Start(std::string_view name);
  std::string& Restart(std::string_view name);
  void End();
  // A member with no value of its own, written in its place by whoever
  // writes the object (a grid's cells); -1 for none.
  void MarkPlaceholder() { placeholder_ = static_cast<int>(spans_.size()) - 1; }
  int Placeholder() const { return placeholder_; }

  size_t size() const { return spans_.size(); }
  const std::string& text() const { return text_; }
  std::string_view Name(size_t i) const;
  std::string_view Value(size_t i) const;
  // `"name":value`.
  std::string_view Member(size_t i) const;
  // Where member i's value starts in text().
  size_t ValueAt(size_t i) const { return spans_[i].value_at; }

 private:
  struct Span {
    size_t at;
    size_t value_at;
    size_t end;
  };
  std::string text_;
  std::vector<Span> spans_;
  std::string replacement_;
  int replacing_ = -1;
  int placeholder_ = -1;
};

// A grid's cells as last read: each row with the revision it was read at
// and each cell's JSON text, and what the last reading changed.
struct GridState {
  struct Row {
    uint64_t revision = 0;
    std::vector<std::string> cells;
  };
  int32_t cols = -1;
  std::vector<Row> rows;
  // The length of every cell's text together.
  size_t bytes = 0;
  // Of the last reading: whether the rows or columns changed in number, and
  // the cells written anew, as `[row,col,cell]` items joined by commas.
  bool resized = false;
  std::string changes;

  bool Changed() const { return resized || !changes.empty(); }
};

// Reads the cells whose rows changed since the state last read them,
// noting the changes (only the sizes when note is false).
void ReadGridCells(const GridCells& cells, GridState& state, bool note);
// `[[cell, ...], ...]`.
void AppendGridCells(std::string& out, const GridState& state);

// A form's members but its controls: name, caption, visible, modal,
// active, left, top, width, height, backcolor, enabled.
void DescribeFormMembers(const Screen& screen, const Form& form, JsonMembers& out);
// A control's members: those every control has, then its kind's. A grid's
// cells are a placeholder there, and are read into grid (made when null).
void DescribeControlMembers(const Control& control, int tab_index, const PictureLink& link,
                            JsonMembers& out, std::unique_ptr<GridState>& grid, bool note_cells);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_STATE_H_
