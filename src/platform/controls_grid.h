#ifndef ZOV_PLATFORM_CONTROLS_GRID_H_
#define ZOV_PLATFORM_CONTROLS_GRID_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace platform {

// The hierarchical flex grid: a table of text cells with fixed heading rows
// and columns, column widths and row heights in twips, a current cell whose
// format (alignment, colours, bold, underline) the Cell properties read and
// write, and a first visible row. Rows and columns count from 0; the fixed
// ones are counted in Rows and Cols. A row or column index outside the grid
// raises Error(kInvalidPropertyValue) (the old control's "subscript out of
// range" for a bad cell is error 381, which is that number).
class FlexGrid final : public Control {
 public:
  // CellAlignment and ColAlignment values.
  static constexpr int16_t kAlignLeftTop = 0;
  static constexpr int16_t kAlignLeftCenter = 1;
  static constexpr int16_t kAlignLeftBottom = 2;
  static constexpr int16_t kAlignCenterTop = 3;
  static constexpr int16_t kAlignCenterCenter = 4;
  static constexpr int16_t kAlignCenterBottom = 5;
  static constexpr int16_t kAlignRightTop = 6;
  static constexpr int16_t kAlignRightCenter = 7;
  static constexpr int16_t kAlignRightBottom = 8;
  static constexpr int16_t kAlignGeneral = 9;

  FlexGrid(Form* form, std::string name, int16_t index = -1);

  // The design has 2 rows and 2 columns, one of each fixed.
  int32_t Rows() const { return static_cast<int32_t>(s_.cells.size()); }
  // Adding rows keeps the cells there are; removing them drops the last
  // ones. The current row and the first visible row are brought inside.
  // Below FixedRows raises Error(kInvalidPropertyValue).
  void SetRows(int32_t rows);
  int32_t Cols() const { return s_.cols; }
  void SetCols(int32_t cols);
  int32_t FixedRows() const { return s_.fixed_rows; }
  void SetFixedRows(int32_t n);
  int32_t FixedCols() const { return s_.fixed_cols; }
  void SetFixedCols(int32_t n);

  // -1 is the design default (the grid's default width, 960 twips, and
  // height, 240 twips); 0 hides the column or row.
  int32_t ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, int32_t twips);
  int32_t RowHeight(int32_t row) const;
  void SetRowHeight(int32_t row, int32_t twips);
  // The least height of every row shown, in twips (0, the design's: none):
  // a row lower than it, or of the default height, reads and shows it; a
  // hidden row (0) stays hidden. Below 0 raises Error(kInvalidPropertyValue).
  int32_t RowHeightMin() const { return s_.row_height_min; }
  void SetRowHeightMin(int32_t twips);
  int16_t ColAlignment(int32_t col) const;
  void SetColAlignment(int32_t col, int16_t alignment);

  // The current cell.
  int32_t Row() const { return s_.row; }
  void SetRow(int32_t row);
  int32_t Col() const { return s_.col; }
  void SetCol(int32_t col);
  // The first row shown below the fixed ones; set to a row that cannot be
  // first (a fixed row, or one past the last) it goes to the nearest row
  // that can, so the grid shows its last rows.
  int32_t TopRow() const { return s_.top_row; }
  void SetTopRow(int32_t row);

  const std::string& TextMatrix(int32_t row, int32_t col) const;
  void SetTextMatrix(int32_t row, int32_t col, std::string text);
  // The current cell's text.
  const std::string& CellText() const { return TextMatrix(s_.row, s_.col); }
  void SetCellText(std::string text) { SetTextMatrix(s_.row, s_.col, std::move(text)); }

  // The current cell's format. A cell whose colour was never set reads the
  // grid's own (BackColor or, for fixed cells, BackColorFixed).
  int16_t CellAlignment() const;
  void SetCellAlignment(int16_t alignment);
  int32_t CellBackColor() const;
  void SetCellBackColor(int32_t color);
  int32_t CellForeColor() const;
  void SetCellForeColor(int32_t color);
  bool CellFontBold() const;
  void SetCellFontBold(bool bold);
  bool CellFontUnderline() const;
  void SetCellFontUnderline(bool underline);

  int32_t BackColorFixed() const { return s_.back_color_fixed; }
  void SetBackColorFixed(int32_t color);

  // Empties every cell's text and format; rows, columns and sizes stay.
  void Clear();

  // The cell under the mouse at the last press: set by ClickCell.
  int32_t MouseRow() const { return mouse_row_; }
  int32_t MouseCol() const { return mouse_col_; }

  // A person taps the cell: MouseRow and MouseCol become it; a cell that is
  // not fixed also becomes the current cell; then Click fires (guarded as
  // every Click). A cell outside the grid is ignored.
  void ClickCell(int32_t row, int32_t col) override;
  bool IsGrid() const override { return true; }
  std::string KindName() const override { return "FlexGrid"; }
  // rows, cols, fixedrows, fixedcols, row, col, toprow, colwidths (twips,
  // defaults resolved), rowheights, and cells: row by row, each cell its
  // text, backcolor, forecolor, bold, underline and alignment, each row
  // with its revision.
  void DescribeKind(ControlDescription& out) const override;

 protected:
  void SaveDesign() override;
  void RestoreDesign() override;

 private:
  struct Cell {
    std::string text;
    int16_t alignment = -1;   // -1: the column's
    int32_t back_color = -1;  // -1: the grid's own
    int32_t fore_color = -1;
    bool bold = false;
    bool underline = false;
  };
  // Everything the design keeps.
  struct State {
    std::vector<std::vector<Cell>> cells;
    int32_t cols = 2;
    int32_t fixed_rows = 1;
    int32_t fixed_cols = 1;
    std::vector<int32_t> col_widths;
    std::vector<int32_t> row_heights;
    int32_t row_height_min = 0;
    std::vector<int16_t> col_alignments;
    int32_t row = 1;
    int32_t col = 1;
    int32_t top_row = 1;
    int32_t back_color_fixed = kColorButtonFace;
  };

  // Raise Error(kInvalidPropertyValue) for an index outside the grid.
  void CheckRow(int32_t row) const;
  void CheckCol(int32_t col) const;
  Cell& Current();
  const Cell& Current() const;
  bool IsFixed(int32_t row, int32_t col) const {
    return row < s_.fixed_rows || col < s_.fixed_cols;
  }
  // The last row that can be first: the one from which the rows left fill
  // the body's height, or the last row when the grid has no height.
  int32_t LastTopRow() const;
  // Brings the current cell and the first visible row inside after a resize.
  void KeepInside();
  CellDescription Describe(int32_t row, int32_t col) const;
  // A new revision for the row's cells, or for every row's.
  void Touch(int32_t row);
  void TouchAll() const;
  class CellsView;

  // The grid as it stands now.
  State s_;
  // The revision of each row's cells; all_revision_ is that of every row
  // (a row's is the greater). The colours the cells took from the grid
  // when they were last described: another colour is a change of them all.
  std::vector<uint64_t> row_revisions_;
  mutable uint64_t all_revision_ = 0;
  mutable int32_t described_back_ = 0;
  mutable int32_t described_fore_ = 0;
  int32_t mouse_row_ = 0;
  int32_t mouse_col_ = 0;
  State design_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_CONTROLS_GRID_H_
