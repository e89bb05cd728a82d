#include "platform/controls_grid.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"

namespace platform {

namespace {

constexpr int32_t kDefaultColWidth = 960;
constexpr int32_t kDefaultRowHeight = 240;

[[noreturn]] void InvalidGridValue() { Raise(kInvalidPropertyValue); }

int32_t Resolved(int32_t stored, int32_t fallback) { return stored < 0 ? fallback : stored; }

void CheckAlignment(int16_t alignment) {
  if (alignment < FlexGrid::kAlignLeftTop || alignment > FlexGrid::kAlignGeneral)
    InvalidGridValue();
}

}  // namespace

FlexGrid::FlexGrid(Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index) {
  s_.cells.assign(2, std::vector<Cell>(2));
  s_.col_widths.assign(2, -1);
  s_.row_heights.assign(2, -1);
  s_.col_alignments.assign(2, kAlignGeneral);
  SetBackColor(kColorWindow);
  SetForeColor(kColorWindowText);
}

void FlexGrid::CheckRow(int32_t row) const {
  if (row < 0 || row >= Rows()) InvalidGridValue();
}

void FlexGrid::CheckCol(int32_t col) const {
  if (col < 0 || col >= s_.cols) InvalidGridValue();
}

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
  s_.cells.resize(rows, std::vector<Cell>(s_.cols));
  s_.row_heights.resize(rows, -1);
  KeepInside();
}

void FlexGrid::SetCols(int32_t cols) {
  if (cols < s_.fixed_cols) InvalidGridValue();
  s_.cols = cols;
  for (std::vector<Cell>& row : s_.cells) row.resize(cols);
  s_.col_widths.resize(cols, -1);
  s_.col_alignments.resize(cols, kAlignGeneral);
  KeepInside();
}

void FlexGrid::SetFixedRows(int32_t n) {
  if (n < 0 || n > Rows()) InvalidGridValue();
  s_.fixed_rows = n;
  KeepInside();
}

void FlexGrid::SetFixedCols(int32_t n) {
  if (n < 0 || n > s_.cols) InvalidGridValue();
  s_.fixed_cols = n;
  KeepInside();
}

void FlexGrid::KeepInside() {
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
  s_.col_widths[col] = twips;
}

int32_t FlexGrid::RowHeight(int32_t row) const {
  CheckRow(row);
  return Resolved(s_.row_heights[row], kDefaultRowHeight);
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

int32_t FlexGrid::LastTopRow() const {
  const int32_t last = Rows() - 1;
  if (Height() <= 0) return last;
  int32_t body = Height();
  for (int32_t r = 0; r < s_.fixed_rows; ++r) body -= RowHeight(r);
  int32_t first = last;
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
  s_.cells[row][col].text = std::move(text);
}

int16_t FlexGrid::CellAlignment() const {
  const Cell& cell = Current();
  return cell.alignment < 0 ? s_.col_alignments[s_.col] : cell.alignment;
}

void FlexGrid::SetCellAlignment(int16_t alignment) {
  CheckAlignment(alignment);
  Current().alignment = alignment;
}

int32_t FlexGrid::CellBackColor() const {
  const Cell& cell = Current();
  if (cell.back_color != -1) return cell.back_color;
  return IsFixed(s_.row, s_.col) ? s_.back_color_fixed : BackColor();
}

void FlexGrid::SetCellBackColor(int32_t color) { Current().back_color = color; }

int32_t FlexGrid::CellForeColor() const {
  const Cell& cell = Current();
  return cell.fore_color == -1 ? ForeColor() : cell.fore_color;
}

void FlexGrid::SetCellForeColor(int32_t color) { Current().fore_color = color; }

bool FlexGrid::CellFontBold() const { return Current().bold; }

void FlexGrid::SetCellFontBold(bool bold) { Current().bold = bold; }

bool FlexGrid::CellFontUnderline() const { return Current().underline; }

void FlexGrid::SetCellFontUnderline(bool underline) { Current().underline = underline; }

void FlexGrid::Clear() {
  for (std::vector<Cell>& row : s_.cells) std::fill(row.begin(), row.end(), Cell{});
}

void FlexGrid::ClickCell(int32_t row, int32_t col) {
  // A disabled or hidden grid takes no tap, as no Click reaches it.
  if (!Enabled() || !Visible()) return;
  if (row < 0 || row >= Rows() || col < 0 || col >= s_.cols) return;
  mouse_row_ = row;
  mouse_col_ = col;
  if (!IsFixed(row, col)) {
    s_.row = row;
    s_.col = col;
  }
  Click();
}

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
  out.Number("backcolorfixed", static_cast<double>(static_cast<uint32_t>(s_.back_color_fixed)));
  std::vector<int32_t> widths;
  for (int32_t c = 0; c < s_.cols; ++c) widths.push_back(ColWidth(c));
  out.Numbers("colwidths", widths);
  std::vector<int32_t> heights;
  for (int32_t r = 0; r < Rows(); ++r) heights.push_back(RowHeight(r));
  out.Numbers("rowheights", heights);
  std::vector<std::vector<CellDescription>> rows;
  rows.reserve(s_.cells.size());
  for (int32_t r = 0; r < Rows(); ++r) {
    std::vector<CellDescription> row;
    row.reserve(s_.cols);
    for (int32_t c = 0; c < s_.cols; ++c) row.push_back(Describe(r, c));
    rows.push_back(std::move(row));
  }
  out.Cells("cells", rows);
}

void FlexGrid::SaveDesign() { design_ = s_; }

void FlexGrid::RestoreDesign() {
  s_ = design_;
  mouse_row_ = 0;
  mouse_col_ = 0;
}

}  // namespace platform
