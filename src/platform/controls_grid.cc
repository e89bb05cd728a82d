#include "platform/controls_grid.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"

namespace platform {

namespace {

constexpr int32_t kDefaultColWidth = 960;
constexpr int32_t kDefaultRowHeight = 240;

[[noreturn]] void InvalidValue() { Raise(kInvalidPropertyValue); }

int32_t Resolved(int32_t stored, int32_t fallback) { return stored < 0 ? fallback : stored; }

void CheckAlignment(int16_t alignment) {
  if (alignment < FlexGrid::kAlignLeftTop || alignment > FlexGrid::kAlignGeneral) InvalidValue();
}

}  // namespace

FlexGrid::FlexGrid(Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index),
      cells_(2, std::vector<Cell>(2)),
      col_widths_(2, -1),
      row_heights_(2, -1),
      col_alignments_(2, kAlignGeneral) {
  SetBackColor(kColorWindow);
  SetForeColor(kColorWindowText);
}

void FlexGrid::CheckRow(int32_t row) const {
  if (row < 0 || row >= Rows()) InvalidValue();
}

void FlexGrid::CheckCol(int32_t col) const {
  if (col < 0 || col >= cols_) InvalidValue();
}

FlexGrid::Cell& FlexGrid::Current() {
  CheckRow(row_);
  CheckCol(col_);
  return cells_[row_][col_];
}

const FlexGrid::Cell& FlexGrid::Current() const {
  CheckRow(row_);
  CheckCol(col_);
  return cells_[row_][col_];
}

void FlexGrid::SetRows(int32_t rows) {
  if (rows < fixed_rows_) InvalidValue();
  cells_.resize(rows, std::vector<Cell>(cols_));
  row_heights_.resize(rows, -1);
  KeepInside();
}

void FlexGrid::SetCols(int32_t cols) {
  if (cols < fixed_cols_) InvalidValue();
  cols_ = cols;
  for (std::vector<Cell>& row : cells_) row.resize(cols);
  col_widths_.resize(cols, -1);
  col_alignments_.resize(cols, kAlignGeneral);
  KeepInside();
}

void FlexGrid::SetFixedRows(int32_t n) {
  if (n < 0 || n > Rows()) InvalidValue();
  fixed_rows_ = n;
  KeepInside();
}

void FlexGrid::SetFixedCols(int32_t n) {
  if (n < 0 || n > cols_) InvalidValue();
  fixed_cols_ = n;
  KeepInside();
}

void FlexGrid::KeepInside() {
  row_ = std::clamp(row_, 0, std::max(0, Rows() - 1));
  col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
  SetTopRow(top_row_);
}

int32_t FlexGrid::ColWidth(int32_t col) const {
  CheckCol(col);
  return Resolved(col_widths_[col], kDefaultColWidth);
}

void FlexGrid::SetColWidth(int32_t col, int32_t twips) {
  CheckCol(col);
  if (twips < -1) InvalidValue();
  col_widths_[col] = twips;
}

int32_t FlexGrid::RowHeight(int32_t row) const {
  CheckRow(row);
  return Resolved(row_heights_[row], kDefaultRowHeight);
}

void FlexGrid::SetRowHeight(int32_t row, int32_t twips) {
  CheckRow(row);
  if (twips < -1) InvalidValue();
  row_heights_[row] = twips;
  // A taller or hidden row changes which rows can be first.
  SetTopRow(top_row_);
}

int16_t FlexGrid::ColAlignment(int32_t col) const {
  CheckCol(col);
  return col_alignments_[col];
}

void FlexGrid::SetColAlignment(int32_t col, int16_t alignment) {
  CheckCol(col);
  CheckAlignment(alignment);
  col_alignments_[col] = alignment;
}

void FlexGrid::SetRow(int32_t row) {
  CheckRow(row);
  row_ = row;
}

void FlexGrid::SetCol(int32_t col) {
  CheckCol(col);
  col_ = col;
}

int32_t FlexGrid::LastTopRow() const {
  const int32_t last = Rows() - 1;
  if (Height() <= 0) return last;
  int32_t body = Height();
  for (int32_t r = 0; r < fixed_rows_; ++r) body -= RowHeight(r);
  int32_t first = last;
  int32_t used = RowHeight(last);
  while (first - 1 >= fixed_rows_ && used + RowHeight(first - 1) <= body) {
    --first;
    used += RowHeight(first);
  }
  return first;
}

void FlexGrid::SetTopRow(int32_t row) {
  // Without rows below the fixed ones there is nothing to scroll.
  if (Rows() <= fixed_rows_) {
    top_row_ = fixed_rows_;
    return;
  }
  top_row_ = std::clamp(row, fixed_rows_, std::max(fixed_rows_, LastTopRow()));
}

const std::string& FlexGrid::TextMatrix(int32_t row, int32_t col) const {
  CheckRow(row);
  CheckCol(col);
  return cells_[row][col].text;
}

void FlexGrid::SetTextMatrix(int32_t row, int32_t col, std::string text) {
  CheckRow(row);
  CheckCol(col);
  cells_[row][col].text = std::move(text);
}

int16_t FlexGrid::CellAlignment() const {
  const Cell& cell = Current();
  return cell.alignment < 0 ? col_alignments_[col_] : cell.alignment;
}

void FlexGrid::SetCellAlignment(int16_t alignment) {
  CheckAlignment(alignment);
  Current().alignment = alignment;
}

int32_t FlexGrid::CellBackColor() const {
  const Cell& cell = Current();
  if (cell.back_color != -1) return cell.back_color;
  return IsFixed(row_, col_) ? back_color_fixed_ : BackColor();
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
  for (std::vector<Cell>& row : cells_) std::fill(row.begin(), row.end(), Cell{});
}

void FlexGrid::ClickCell(int32_t row, int32_t col) {
  // A disabled or hidden grid takes no tap, as no Click reaches it.
  if (!Enabled() || !Visible()) return;
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return;
  mouse_row_ = row;
  mouse_col_ = col;
  if (!IsFixed(row, col)) {
    row_ = row;
    col_ = col;
  }
  Click();
}

CellDescription FlexGrid::Describe(int32_t row, int32_t col) const {
  const Cell& cell = cells_[row][col];
  CellDescription d;
  d.text = cell.text;
  d.back_color = cell.back_color == -1 ? (IsFixed(row, col) ? back_color_fixed_ : BackColor())
                                       : cell.back_color;
  d.fore_color = cell.fore_color == -1 ? ForeColor() : cell.fore_color;
  d.bold = cell.bold;
  d.underline = cell.underline;
  d.alignment = cell.alignment < 0 ? col_alignments_[col] : cell.alignment;
  return d;
}

void FlexGrid::DescribeKind(ControlDescription& out) const {
  out.Number("rows", Rows());
  out.Number("cols", cols_);
  out.Number("fixedrows", fixed_rows_);
  out.Number("fixedcols", fixed_cols_);
  out.Number("row", row_);
  out.Number("col", col_);
  out.Number("toprow", top_row_);
  out.Number("backcolorfixed", static_cast<double>(static_cast<uint32_t>(back_color_fixed_)));
  std::vector<int32_t> widths;
  for (int32_t c = 0; c < cols_; ++c) widths.push_back(ColWidth(c));
  out.Numbers("colwidths", widths);
  std::vector<int32_t> heights;
  for (int32_t r = 0; r < Rows(); ++r) heights.push_back(RowHeight(r));
  out.Numbers("rowheights", heights);
  std::vector<std::vector<CellDescription>> rows;
  rows.reserve(cells_.size());
  for (int32_t r = 0; r < Rows(); ++r) {
    std::vector<CellDescription> row;
    row.reserve(cols_);
    for (int32_t c = 0; c < cols_; ++c) row.push_back(Describe(r, c));
    rows.push_back(std::move(row));
  }
  out.Cells("cells", rows);
}

void FlexGrid::SaveDesign() {
  design_ = State{cells_,          cols_, fixed_rows_, fixed_cols_, col_widths_,      row_heights_,
                  col_alignments_, row_,  col_,        top_row_,    back_color_fixed_};
}

void FlexGrid::RestoreDesign() {
  cells_ = design_.cells;
  cols_ = design_.cols;
  fixed_rows_ = design_.fixed_rows;
  fixed_cols_ = design_.fixed_cols;
  col_widths_ = design_.col_widths;
  row_heights_ = design_.row_heights;
  col_alignments_ = design_.col_alignments;
  row_ = design_.row;
  col_ = design_.col;
  top_row_ = design_.top_row;
  back_color_fixed_ = design_.back_color_fixed;
  mouse_row_ = 0;
  mouse_col_ = 0;
}

}  // namespace platform
