/*
 * Builds the JSON text a page reads about forms, controls and grid cells. The Describe functions
 * append members to a JsonMembers, which keeps one running text and the offsets of each member in
 * it. Shared control members come first, then the control's kind reports its own through
 * MemberDescription, which may replace a shared value in place. Cells go a separate way: they are
 * held in a GridState that outlives one description, so a later reading can tell which cells
 * differ. Each Start or Restart must be matched by End before the next member begins.
 */
#include "platform/web_state.h"

#include <cstdint>
#include <span>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/web_json.h"

namespace platform {

void JsonMembers::Clear() {
  text_.clear();
  spans_.clear();
  replacing_ = -1;
  placeholder_ = -1;
}

// The offset skips the comma that is about to be written. With `"name":"a"` (10 characters)
// already held, the comma goes to offset 10 and the new member starts at 11.
std::string& JsonMembers::Start(std::string_view name) {
  const size_t at = text_.empty() ? 0 : text_.size() + 1;
  if (!text_.empty()) text_ += ',';
  AppendJsonText(text_, name);
  text_ += ':';
  // The end is provisional: the value counts as empty until End records where the caller's writing
  // stopped.
  spans_.push_back(Span{at, text_.size(), text_.size()});
  replacing_ = -1;
  return text_;
}

// Finds the member by a linear search and hands out a side buffer, so the text and offsets stay as
// they were until End splices the new value in. Without a match the member is appended like any
// other.
std::string& JsonMembers::Restart(std::string_view name) {
  for (size_t i = 0; i < spans_.size(); ++i) {
    if (Name(i) == name) {
      replacing_ = static_cast<int>(i);
      replacement_.clear();
      return replacement_;
    }
  }
  return Start(name);
}

void JsonMembers::End() {
  if (replacing_ < 0) {
    spans_.back().end = text_.size();
    return;
  }
  Span& s = spans_[static_cast<size_t>(replacing_)];
  // The old length must be taken before the span's end is moved, because the shift of the later
  // spans depends on it.
  const size_t old_length = s.end - s.value_at;
  text_.replace(s.value_at, old_length, replacement_);
  s.end = s.value_at + replacement_.size();
  // Members after the replaced one slide by the difference in length: `null` replaced by `"a.png"`
  // moves an offset of 40 to 43. Adding before subtracting keeps the unsigned values from passing
  // below zero when the new value is shorter.
  for (size_t i = static_cast<size_t>(replacing_) + 1; i < spans_.size(); ++i) {
    spans_[i].at = spans_[i].at + replacement_.size() - old_length;
    spans_[i].value_at = spans_[i].value_at + replacement_.size() - old_length;
    spans_[i].end = spans_[i].end + replacement_.size() - old_length;
  }
  replacing_ = -1;
}

std::string_view JsonMembers::Name(size_t i) const {
  // Names are plain words: between the quotes, before the colon.
  const Span& s = spans_[i];
  // The 3 is two quotes and the colon: for `"left":5` at offset 0 the value starts at 7, and 7 - 0
  // - 3 gives the 4 letters of left. The view points into the text, so it holds only until the
  // members are next changed.
  return std::string_view(text_).substr(s.at + 1, s.value_at - s.at - 3);
}

std::string_view JsonMembers::Value(size_t i) const {
  const Span& s = spans_[i];
  return std::string_view(text_).substr(s.value_at, s.end - s.value_at);
}

std::string_view JsonMembers::Member(size_t i) const {
  const Span& s = spans_[i];
  return std::string_view(text_).substr(s.at, s.end - s.at);
}

namespace {

// Colours as the page reads them: BGR numbers, system colours with their
// high bit, never negative.
void AppendStateColour(std::string& out, int32_t stored) {
  // The cast keeps the bits and drops the sign: a stored -2147483643 is written as 2147483653.
  AppendJsonInteger(out, static_cast<uint32_t>(stored));
}

// ReadGridCells compares this text to decide whether a cell changed, so the same cell must always
// give the same text, keys in the same order.
void AppendStateCell(std::string& out, const CellDescription& c) {
  out += "{\"text\":";
  AppendJsonText(out, c.text);
  out += ",\"backcolor\":";
  AppendStateColour(out, c.back_color);
  out += ",\"forecolor\":";
  AppendStateColour(out, c.fore_color);
  out += ",\"bold\":";
  AppendJsonFlag(out, c.bold);
  out += ",\"underline\":";
  AppendJsonFlag(out, c.underline);
  out += ",\"align\":";
  AppendJsonInteger(out, c.alignment);
  out += '}';
}

void AppendStateIndex(std::string& out, int16_t index) {
  if (index < 0) {
    out += "null";
  } else {
    AppendJsonInteger(out, index);
  }
}

// Writes what a kind tells as members.
class MemberDescription final : public ControlDescription {
 public:
  // Keeps references only, so the members, the link and the grid pointer must outlive it.
  MemberDescription(JsonMembers& out, const PictureLink& link, std::unique_ptr<GridState>& grid,
                    bool note_cells)
      : out_(out), link_(link), grid_(grid), note_cells_(note_cells) {}

  void Number(std::string_view name, double value) override {
    AppendJsonNumber(out_.Restart(name), value);
    out_.End();
  }
  void Numbers(std::string_view name, const std::vector<int32_t>& values) override {
    std::string& v = out_.Restart(name);
    v += '[';
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) v += ',';
      AppendJsonInteger(v, values[i]);
    }
    v += ']';
    out_.End();
  }
  void Flag(std::string_view name, bool value) override {
    AppendJsonFlag(out_.Restart(name), value);
    out_.End();
  }
  void Text(std::string_view name, std::string_view value) override {
    AppendJsonText(out_.Restart(name), value);
    out_.End();
  }
  void Texts(std::string_view name, std::span<const std::string> values) override {
    std::string& v = out_.Restart(name);
    v += '[';
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) v += ',';
      AppendJsonText(v, values[i]);
    }
    v += ']';
    out_.End();
  }
  // Leaves the member with an empty value for the object's writer to fill. The mark falls on the
  // member added last, so the name must be one not given before.
  void Cells(std::string_view name, const GridCells& cells) override {
    out_.Restart(name);
    out_.End();
    out_.MarkPlaceholder();
    if (!grid_) grid_ = std::make_unique<GridState>();
    ReadGridCells(cells, *grid_, note_cells_);
  }
  void Picture(std::string_view path) override {
    // An empty path, an unset link function and a link that comes back empty all end as null.
    const std::string link = path.empty() || !link_ ? "" : link_(path);
    std::string& v = out_.Restart("picture");
    if (link.empty()) {
      v += "null";
    } else {
      AppendJsonText(v, link);
    }
    out_.End();
  }

 private:
  JsonMembers& out_;
  const PictureLink& link_;
  std::unique_ptr<GridState>& grid_;
  const bool note_cells_;
};

void StateInteger(JsonMembers& m, std::string_view name, int64_t value) {
  AppendJsonInteger(m.Start(name), value);
  m.End();
}

void StateFlag(JsonMembers& m, std::string_view name, bool value) {
  AppendJsonFlag(m.Start(name), value);
  m.End();
}

void StateText(JsonMembers& m, std::string_view name, std::string_view value) {
  AppendJsonText(m.Start(name), value);
  m.End();
}

void StateColour(JsonMembers& m, std::string_view name, int32_t value) {
  AppendStateColour(m.Start(name), value);
  m.End();
}

}  // namespace

// Rows are skipped by revision and cells by their text, so an unchanged grid costs one revision
// query per row. The state's byte count is adjusted with each cell, not summed again.
void ReadGridCells(const GridCells& cells, GridState& state, bool note) {
  state.changes.clear();
  state.resized = false;
  const int32_t cols = cells.Cols();
  const auto rows = static_cast<size_t>(cells.Rows());
  if (cols != state.cols) {
    // Other columns: every row is read anew.
    state.rows.clear();
    state.bytes = 0;
    state.cols = cols;
    state.resized = true;
  }
  if (rows != state.rows.size()) state.resized = true;
  while (state.rows.size() > rows) {
    for (const std::string& c : state.rows.back().cells) state.bytes -= c.size();
    state.rows.pop_back();
  }
  const size_t kept = state.rows.size();
  state.rows.resize(rows);
  std::string cell;
  for (size_t r = 0; r < rows; ++r) {
    GridState::Row& row = state.rows[r];
    const uint64_t revision = cells.RowRevision(static_cast<int32_t>(r));
    // A new row is read whatever its revision, since its initial revision of 0 could equal the
    // grid's own.
    const bool fresh = r >= kept;
    if (!fresh && row.revision == revision) continue;
    row.revision = revision;
    if (fresh) row.cells.resize(static_cast<size_t>(cols));
    for (int32_t c = 0; c < cols; ++c) {
      cell.clear();
      AppendStateCell(cell, cells.Cell(static_cast<int32_t>(r), c));
      std::string& held = row.cells[static_cast<size_t>(c)];
      if (!fresh && held == cell) continue;
      // The new length is added before the old one is taken off: 1000 bytes with a cell going from
      // 80 to 90 become 1010.
      state.bytes = state.bytes + cell.size() - held.size();
      held = cell;
      // Without notes the cell is still stored, but Changed() then reports only a change of size.
      if (!note) continue;
      if (!state.changes.empty()) state.changes += ',';
      state.changes += '[';
      AppendJsonInteger(state.changes, static_cast<int64_t>(r));
      state.changes += ',';
      AppendJsonInteger(state.changes, c);
      state.changes += ',';
      state.changes += held;
      state.changes += ']';
    }
  }
}

// No rows give `[]`. The brackets and commas written here are not part of the state's byte count.
void AppendGridCells(std::string& out, const GridState& state) {
  out += '[';
  for (size_t r = 0; r < state.rows.size(); ++r) {
    if (r > 0) out += ',';
    out += '[';
    const std::vector<std::string>& cells = state.rows[r].cells;
    for (size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) out += ',';
      out += cells[c];
    }
    out += ']';
  }
  out += ']';
}

// Appends without clearing, so the caller passes an empty JsonMembers.
void DescribeFormMembers(const Screen& screen, const Form& f, JsonMembers& m) {
  StateText(m, "name", f.Name());
  StateText(m, "caption", f.Caption());
  StateFlag(m, "visible", f.Visible());
  StateFlag(m, "modal", f.IsModal());
  StateFlag(m, "active", screen.ActiveForm() == &f);
  StateInteger(m, "left", f.Left());
  StateInteger(m, "top", f.Top());
  StateInteger(m, "width", f.Width());
  StateInteger(m, "height", f.Height());
  StateColour(m, "backcolor", f.BackColor());
  // A form behind the modal form shown last takes no input.
  StateFlag(m, "enabled", !screen.Inert(f));
}

void DescribeControlMembers(const Control& c, int tab_index, const PictureLink& link,
                            JsonMembers& m, std::unique_ptr<GridState>& grid, bool note_cells) {
  StateText(m, "name", c.Name());
  AppendStateIndex(m.Start("index"), c.Index());
  m.End();
  StateText(m, "kind", c.KindName());
  const Control* container = c.Container();
  std::string& holder = m.Start("container");
  if (container == nullptr) {
    holder += "null";
  } else {
    AppendJsonText(holder, container->Name());
  }
  m.End();
  // Null here means either no container or a container with a negative index; the container member
  // tells the two apart.
  std::string& holder_index = m.Start("containerindex");
  if (container == nullptr) {
    holder_index += "null";
  } else {
    AppendStateIndex(holder_index, container->Index());
  }
  m.End();
  StateInteger(m, "left", c.Left());
  StateInteger(m, "top", c.Top());
  StateInteger(m, "width", c.Width());
  StateInteger(m, "height", c.Height());
  StateFlag(m, "visible", c.Visible());
  StateFlag(m, "enabled", c.Enabled());
  StateText(m, "caption", c.Caption());
  StateText(m, "text", c.PublishedText());
  StateColour(m, "backcolor", c.BackColor());
  StateColour(m, "forecolor", c.ForeColor());
  std::string& font = m.Start("font");
  font += "{\"name\":";
  AppendJsonText(font, c.FontName());
  font += ",\"size\":";
  AppendJsonDouble(font, c.FontSize());
  font += ",\"bold\":";
  AppendJsonFlag(font, c.FontBold());
  font += ",\"italic\":false}";
  m.End();
  // A default, so the member exists for kinds that report no picture; Picture replaces it.
  m.Start("picture") += "null";
  m.End();
  StateInteger(m, "tabindex", tab_index);
  // The kind speaks last because Restart can only replace members that are already there.
  MemberDescription kind(m, link, grid, note_cells);
  c.DescribeKind(kind);
}

}  // namespace platform
