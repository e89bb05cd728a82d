/*
 * Keeps a grid of cells with its sizes, current cell and scroll position in one state, s_, which
 * is copied whole to save and restore the design. A setter that alters what cells show takes a
 * fresh number from a program-wide counter and stamps it on one row or on the whole grid.
 * DescribeKind sends sizes and positions in full each time, but hands the cells over through
 * CellsView, where the stamps tell a viewer which rows to read again. After a change of size, the
 * current cell and top row are brought back inside the grid.
 */
#include "platform/controls_grid.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/error.h"

namespace platform {

namespace {

constexpr int32_t kDefaultColWidth = 960;
constexpr int32_t kDefaultRowHeight = 240;

[[noreturn]] void InvalidGridValue() { Raise(kInvalidPropertyValue); }

// A negative stored size means none was set, so the default applies; 0 is a real size and is kept.
int32_t Resolved(int32_t stored, int32_t fallback) { return stored < 0 ? fallback : stored; }

void CheckAlignment(int16_t alignment) {
  if (alignment < FlexGrid::kAlignLeftTop || alignment > FlexGrid::kAlignGeneral)
    InvalidGridValue();
}

// One counter for every grid of the program: a revision is never seen twice.
std::atomic<uint64_t> grid_revisions{0};
uint64_t NextGridRevision() { return ++grid_revisions; }

}  // namespace

// The grid's cells as a viewer reads them.
class FlexGrid::CellsView final : public GridCells {
 public:
  explicit CellsView(const FlexGrid& grid) : g_(grid) {}
  int32_t Rows() const override { return g_.Rows(); }
  int32_t Cols() const override { return g_.s_.cols; }
  uint64_t RowRevision(int32_t row) const override {
    // The counter only grows, so the larger stamp is the later change. With the grid at 9 and the
    // row at 12 the answer is 12; a TouchAll that draws 13 then moves every row to 13. The row
    // must be inside the grid, as it indexes directly.
    return std::max(g_.all_revision_, g_.row_revisions_[row]);
  }
  CellDescription Cell(int32_t row, int32_t col) const override { return g_.Describe(row, col); }

 private:
  const FlexGrid& g_;
};

FlexGrid::FlexGrid(Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index) {
  s_.cells.assign(2, std::vector<Cell>(2));
  s_.col_widths.assign(2, -1);
  s_.row_heights.assign(2, -1);
  s_.col_alignments.assign(2, kAlignGeneral);
  SetBackColor(kColorWindow);
  SetForeColor(kColorWindowText);
  // Zero is enough here: the TouchAll below stamps the grid with a higher number, which
  // RowRevision then returns.
  row_revisions_.assign(2, 0);
  TouchAll();
}

void FlexGrid::Touch(int32_t row) { row_revisions_[row] = NextGridRevision(); }

// Const because DescribeKind, itself const, calls it when it finds new grid colours.
void FlexGrid::TouchAll() const { all_revision_ = NextGridRevision(); }

void FlexGrid::CheckRow(int32_t row) const {
  if (row < 0 || row >= Rows()) InvalidGridValue();
}

void FlexGrid::CheckCol(int32_t col) const {
  if (col < 0 || col >= s_.cols) InvalidGridValue();
}

// The checks matter even though SetRow and SetCol validate: a grid emptied of rows or columns
// keeps position 0, which then names no cell, and this raises.
FlexGrid::Cell& FlexGrid::Current() {
  CheckRow(s_.row);
  CheckCol(s_.col);
  return s_.cells[s_.row][s_.col];
}

const FlexGrid::Cell& FlexGrid::Current() const {
  CheckRow(s_.row);
  CheckCol(s_.col);
  return s_.cells[s_.row][s_.col];
}

void FlexGrid::SetRows(int32_t rows) {
  if (rows < s_.fixed_rows) InvalidGridValue();
  // New rows get s_.cols cells, so rows stay equally long and one column check holds for all of
  // them.
  s_.cells.resize(rows, std::vector<Cell>(s_.cols));
  s_.row_heights.resize(rows, -1);
  // Rows added are new to every viewer; those kept are as they were.
  row_revisions_.resize(rows, NextGridRevision());
  KeepInside();
}

void FlexGrid::SetCols(int32_t cols) {
  if (cols < s_.fixed_cols) InvalidGridValue();
  s_.cols = cols;
  for (std::vector<Cell>& row : s_.cells) row.resize(cols);
  s_.col_widths.resize(cols, -1);
  s_.col_alignments.resize(cols, kAlignGeneral);
  // Each row has gained or lost cells, so the whole grid is stamped, whereas SetRows stamps only
  // the rows it adds.
  TouchAll();
  KeepInside();
}

void FlexGrid::SetFixedRows(int32_t n) {
  if (n < 0 || n > Rows()) InvalidGridValue();
  // Fixed cells take another colour.
  if (n != s_.fixed_rows) TouchAll();
  s_.fixed_rows = n;
  KeepInside();
}

void FlexGrid::SetFixedCols(int32_t n) {
  if (n < 0 || n > s_.cols) InvalidGridValue();
  if (n != s_.fixed_cols) TouchAll();
  s_.fixed_cols = n;
  KeepInside();
}

void FlexGrid::KeepInside() {
  // The inner max keeps the upper bound at 0 when there are no rows, since clamp needs its low
  // bound not above its high one.
  s_.row = std::clamp(s_.row, 0, std::max(0, Rows() - 1));
  s_.col = std::clamp(s_.col, 0, std::max(0, s_.cols - 1));
  SetTopRow(s_.top_row);
}

int32_t FlexGrid::ColWidth(int32_t col) const {
  CheckCol(col);
  return Resolved(s_.col_widths[col], kDefaultColWidth);
}

void FlexGrid::SetColWidth(int32_t col, int32_t twips) {
  CheckCol(col);
  if (twips < -1) InvalidGridValue();
  // No stamp is needed: DescribeKind sends the widths in full every time, and row revisions cover
  // only what cells show.
  s_.col_widths[col] = twips;
}

int32_t FlexGrid::RowHeight(int32_t row) const {
  CheckRow(row);
  // A height of 0 hides the row, so the minimum must not lift it. With a minimum of 300, an unset
  // row (240) becomes 300 while a hidden one stays 0.
  if (s_.row_heights[row] == 0) return 0;
  return std::max(Resolved(s_.row_heights[row], kDefaultRowHeight), s_.row_height_min);
}

void FlexGrid::SetRowHeightMin(int32_t twips) {
  if (twips < 0) InvalidGridValue();
  s_.row_height_min = twips;
  SetTopRow(s_.top_row);
}

void FlexGrid::SetRowHeight(int32_t row, int32_t twips) {
  CheckRow(row);
  if (twips < -1) InvalidGridValue();
  s_.row_heights[row] = twips;
  // A taller or hidden row changes which rows can be first.
  SetTopRow(s_.top_row);
}

int16_t FlexGrid::ColAlignment(int32_t col) const {
  CheckCol(col);
  return s_.col_alignments[col];
}

void FlexGrid::SetColAlignment(int32_t col, int16_t alignment) {
  CheckCol(col);
  CheckAlignment(alignment);
  if (s_.col_alignments[col] != alignment) TouchAll();
  s_.col_alignments[col] = alignment;
}

void FlexGrid::SetRow(int32_t row) {
  CheckRow(row);
  s_.row = row;
}

void FlexGrid::SetCol(int32_t col) {
  CheckCol(col);
  s_.col = col;
}

// Finds the furthest row that can be first while the rows from it to the end still fill the space
// below the fixed rows. With Height 1200, ten rows of 240 and one fixed, the body is 960; rows 9,
// 8, 7 and 6 use it up, so the result is 6. Needs at least one row, which SetTopRow ensures before
// calling.
int32_t FlexGrid::LastTopRow() const {
  const int32_t last = Rows() - 1;
  if (Height() <= 0) return last;
  int32_t body = Height();
  for (int32_t r = 0; r < s_.fixed_rows; ++r) body -= RowHeight(r);
  int32_t first = last;
  // The last row counts even if it is taller than the body, so the result is then that row itself.
  int32_t used = RowHeight(last);
  while (first - 1 >= s_.fixed_rows && used + RowHeight(first - 1) <= body) {
    --first;
    used += RowHeight(first);
  }
  return first;
}

void FlexGrid::SetTopRow(int32_t row) {
  // Without rows below the fixed ones there is nothing to scroll.
  if (Rows() <= s_.fixed_rows) {
    s_.top_row = s_.fixed_rows;
    return;
  }
  // Out-of-range requests are pulled to the nearest valid row, not refused, so callers can pass
  // the old top row again after a change of size.
  s_.top_row = std::clamp(row, s_.fixed_rows, std::max(s_.fixed_rows, LastTopRow()));
}

const std::string& FlexGrid::TextMatrix(int32_t row, int32_t col) const {
  CheckRow(row);
  CheckCol(col);
  return s_.cells[row][col].text;
}

void FlexGrid::SetTextMatrix(int32_t row, int32_t col, std::string text) {
  CheckRow(row);
  CheckCol(col);
  std::string& cell = s_.cells[row][col].text;
  // An unchanged text keeps the row's revision, so viewers need not read the row again.
  if (cell == text) return;
  cell = std::move(text);
  Touch(row);
}

int16_t FlexGrid::CellAlignment() const {
  const Cell& cell = Current();
  // A negative alignment means the cell has none of its own and follows its column.
  return cell.alignment < 0 ? s_.col_alignments[s_.col] : cell.alignment;
}

void FlexGrid::SetCellAlignment(int16_t alignment) {
  CheckAlignment(alignment);
  Cell& cell = Current();
  if (cell.alignment == alignment) return;
  cell.alignment = alignment;
  Touch(s_.row);
}

int32_t FlexGrid::CellBackColor() const {
  const Cell& cell = Current();
  // -1 marks a cell without its own colour, so storing -1 through the setter returns it to the
  // grid's.
  if (cell.back_color != -1) return cell.back_color;
  return IsFixed(s_.row, s_.col) ? s_.back_color_fixed : BackColor();
}

void FlexGrid::SetCellBackColor(int32_t color) {
  Cell& cell = Current();
  if (cell.back_color == color) return;
  cell.back_color = color;
  Touch(s_.row);
}

int32_t FlexGrid::CellForeColor() const {
  const Cell& cell = Current();
  return cell.fore_color == -1 ? ForeColor() : cell.fore_color;
}

void FlexGrid::SetCellForeColor(int32_t color) {
  Cell& cell = Current();
  if (cell.fore_color == color) return;
  cell.fore_color = color;
  Touch(s_.row);
}

bool FlexGrid::CellFontBold() const { return Current().bold; }

void FlexGrid::SetCellFontBold(bool bold) {
  Cell& cell = Current();
  if (cell.bold == bold) return;
  cell.bold = bold;
  Touch(s_.row);
}

bool FlexGrid::CellFontUnderline() const { return Current().underline; }

void FlexGrid::SetCellFontUnderline(bool underline) {
  Cell& cell = Current();
  if (cell.underline == underline) return;
  cell.underline = underline;
  Touch(s_.row);
}

void FlexGrid::SetBackColorFixed(int32_t color) {
  if (color != s_.back_color_fixed) TouchAll();
  s_.back_color_fixed = color;
}

void FlexGrid::Clear() {
  // Resets texts and formats only; the grid's size, widths, column alignments and current cell
  // stay.
  for (std::vector<Cell>& row : s_.cells) std::fill(row.begin(), row.end(), Cell{});
  TouchAll();
}

void FlexGrid::ClickCell(int32_t row, int32_t col) {
  // A disabled or hidden grid takes no tap, as no Click reaches it.
  if (!Enabled() || !Visible()) return;
  if (row < 0 || row >= Rows() || col < 0 || col >= s_.cols) return;
  // Set before Click so its handler can read where the tap fell. A tap on a fixed cell is recorded
  // here but does not move the current cell.
  mouse_row_ = row;
  mouse_col_ = col;
  if (!IsFixed(row, col)) {
    s_.row = row;
    s_.col = col;
  }
  Click();
}

// Works on a given cell with the same fallbacks as the Cell getters, without moving the current
// cell. It does no range check, so row and col must be inside the grid.
CellDescription FlexGrid::Describe(int32_t row, int32_t col) const {
  const Cell& cell = s_.cells[row][col];
  CellDescription d;
  d.text = cell.text;
  d.back_color = cell.back_color == -1 ? (IsFixed(row, col) ? s_.back_color_fixed : BackColor())
                                       : cell.back_color;
  d.fore_color = cell.fore_color == -1 ? ForeColor() : cell.fore_color;
  d.bold = cell.bold;
  d.underline = cell.underline;
  d.alignment = cell.alignment < 0 ? s_.col_alignments[col] : cell.alignment;
  return d;
}

void FlexGrid::DescribeKind(ControlDescription& out) const {
  out.Number("rows", Rows());
  out.Number("cols", s_.cols);
  out.Number("fixedrows", s_.fixed_rows);
  out.Number("fixedcols", s_.fixed_cols);
  out.Number("row", s_.row);
  out.Number("col", s_.col);
  out.Number("toprow", s_.top_row);
  // Goes through uint32_t so that a system colour is not sent as negative: 0x8000000F becomes
  // 2147483663.
  out.Number("backcolorfixed", static_cast<double>(static_cast<uint32_t>(s_.back_color_fixed)));
  std::vector<int32_t> widths;
  for (int32_t c = 0; c < s_.cols; ++c) widths.push_back(ColWidth(c));
  out.Numbers("colwidths", widths);
  std::vector<int32_t> heights;
  for (int32_t r = 0; r < Rows(); ++r) heights.push_back(RowHeight(r));
  out.Numbers("rowheights", heights);
  // The cells without a colour of their own show the grid's.
  if (BackColor() != described_back_ || ForeColor() != described_fore_) {
    // Control's colour setters are not virtual and do not tell the grid, so a new colour is
    // noticed here, by comparison with the last one described. This must come before Cells, or the
    // viewer would see old revisions.
    described_back_ = BackColor();
    described_fore_ = ForeColor();
    TouchAll();
  }
  // The temporary view lives until this call returns, so a viewer must not keep it.
  out.Cells("cells", CellsView(*this));
}

void FlexGrid::SaveDesign() { design_ = s_; }

void FlexGrid::RestoreDesign() {
  s_ = design_;
  // The design may have a different number of rows, so the stamps are resized with it. TouchAll
  // then gives the grid a new revision, so viewers read the restored rows again.
  row_revisions_.assign(s_.cells.size(), 0);
  TouchAll();
  mouse_row_ = 0;
  mouse_col_ = 0;
}

}  // namespace platform
