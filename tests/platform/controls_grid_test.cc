/*
 * Drives a grid control through its properties and simulated cell clicks and checks the rules that
 * tie them together. The form's constructor sets up the design, and the fixture gives each test a
 * new form with it. Cell texts are joined per row so that a whole grid can be compared at once,
 * and refused calls are compared by error number. The cell format properties act on the current
 * cell, so the tests move Row and Col before they set or read them.
 */
#include "platform/controls_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/forms.h"

namespace platform {
namespace {

// A form holding one grid of 5 rows by 3 columns, one of each fixed, 1200
// twips high: the fixed row and four rows of the default height fill it.
class FrmRejilla : public Form {
 public:
  // These settings are the design that a later Load goes back to. The sizes come before the
  // headings because a text set outside the grid raises an error.
  explicit FrmRejilla(Screen& screen) : Form(screen, "FrmRejilla") {
    Move(0, 0, 6000, 4000);
    Rejilla.Move(120, 120, 3000, 1200);
    Rejilla.SetRows(5);
    Rejilla.SetCols(3);
    Rejilla.SetColWidth(0, 300);
    Rejilla.SetTextMatrix(0, 1, "Plato");
    Rejilla.SetTextMatrix(0, 2, "Importe");
    // An entry holds the mouse cell, then the current cell: "0,2 3,2" is a click on a heading
    // while (3, 2) stays current.
    Rejilla.Click = [this] {
      log.push_back(std::to_string(Rejilla.MouseRow()) + "," + std::to_string(Rejilla.MouseCol()) +
                    " " + std::to_string(Rejilla.Row()) + "," + std::to_string(Rejilla.Col()));
    };
  }

  FlexGrid Rejilla{this, "Rejilla"};
  std::vector<std::string> log;
};

class FlexGridTest : public ::testing::Test {
 protected:
  // Gives 0 when f raises nothing; an exception other than Error passes through and fails the
  // test.
  static int32_t ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  }
  // Every cell's text, row by row, "|" between cells.
  std::vector<std::string> Texts() const {
    std::vector<std::string> rows;
    for (int32_t r = 0; r < grid_.Rows(); ++r) {
      std::string row;
      // The bar goes before each cell but the first, so an empty row of three columns reads "||".
      for (int32_t c = 0; c < grid_.Cols(); ++c) row += (c ? "|" : "") + grid_.TextMatrix(r, c);
      rows.push_back(row);
    }
    return rows;
  }

  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  FrmRejilla form_{screen_};
  FlexGrid& grid_ = form_.Rejilla;
};

TEST_F(FlexGridTest, ResizingKeepsTheCellsThereAreAndBringsTheCurrentCellInside) {
  grid_.SetTextMatrix(2, 1, "sopa");
  grid_.SetTextMatrix(4, 2, "9,50");
  grid_.SetRow(4);
  grid_.SetCol(2);
  grid_.SetCellFontBold(true);
  grid_.SetCols(4);
  grid_.SetRows(6);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"|Plato|Importe|", "|||", "|sopa||", "|||",
                                               "||9,50|", "|||"}));
  EXPECT_TRUE(grid_.CellFontBold()) << "the current cell is still (4, 2)";
  EXPECT_EQ(grid_.ColWidth(3), 960);
  EXPECT_EQ(grid_.RowHeight(5), 240);
  // Row 4 and column 2 no longer exist after this, so the current cell moves to the last row and
  // column left, (2, 1).
  grid_.SetRows(3);
  grid_.SetCols(2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"|Plato", "|", "|sopa"}));
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.Col(), 1);
  EXPECT_FALSE(grid_.CellFontBold()) << "the bold cell went with its row";
  // Grown again, the dropped cells come back empty.
  grid_.SetRows(5);
  grid_.SetCols(3);
  EXPECT_EQ(grid_.TextMatrix(4, 2), "");
  EXPECT_EQ(grid_.TextMatrix(0, 2), "");
}

TEST_F(FlexGridTest, AnIndexOrValueOutsideTheGridRaisesInvalidPropertyValue) {
  struct Caso {
    const char* what;
    std::function<void()> call;
  };
  // Indexes start at zero, so row 5 and column 3 are the first ones outside. The calls run one
  // after another on the same grid, and the checks after the loop make sure that the refused ones
  // left its sizes, current row and texts alone.
  const Caso casos[] = {
      {"TextMatrix row", [&] { (void)grid_.TextMatrix(5, 0); }},
      {"TextMatrix col", [&] { (void)grid_.TextMatrix(0, 3); }},
      {"SetTextMatrix negative", [&] { grid_.SetTextMatrix(-1, 0, "x"); }},
      {"Row", [&] { grid_.SetRow(5); }},
      {"Col", [&] { grid_.SetCol(-1); }},
      {"ColWidth", [&] { grid_.SetColWidth(3, 100); }},
      {"ColWidth below -1", [&] { grid_.SetColWidth(1, -2); }},
      {"RowHeight", [&] { (void)grid_.RowHeight(5); }},
      {"ColAlignment", [&] { grid_.SetColAlignment(1, 10); }},
      {"CellAlignment", [&] { grid_.SetCellAlignment(-1); }},
      {"Rows below FixedRows", [&] { grid_.SetRows(0); }},
      {"Cols below FixedCols", [&] { grid_.SetCols(0); }},
      {"FixedRows above Rows", [&] { grid_.SetFixedRows(6); }},
      {"FixedCols negative", [&] { grid_.SetFixedCols(-1); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.call), kInvalidPropertyValue);
  }
  EXPECT_EQ(grid_.Rows(), 5);
  EXPECT_EQ(grid_.Cols(), 3);
  EXPECT_EQ(grid_.Row(), 1);
  EXPECT_EQ(grid_.ColWidth(1), 960);
  EXPECT_EQ(grid_.TextMatrix(0, 0), "");
}

TEST_F(FlexGridTest, CellFormatIsTheCurrentCellsAndDefaultsToTheGrids) {
  grid_.SetBackColorFixed(0x00C0C0C0);
  grid_.SetColAlignment(2, FlexGrid::kAlignRightCenter);
  grid_.SetRow(2);
  grid_.SetCol(2);
  // Nothing is set on this cell yet, so its colours come from the grid and its alignment from
  // column 2.
  EXPECT_EQ(grid_.CellBackColor(), kColorWindow);
  EXPECT_EQ(grid_.CellForeColor(), kColorWindowText);
  EXPECT_EQ(grid_.CellAlignment(), FlexGrid::kAlignRightCenter) << "the column's";
  grid_.SetCellBackColor(0x000000FF);
  grid_.SetCellForeColor(0);
  grid_.SetCellFontUnderline(true);
  grid_.SetCellAlignment(FlexGrid::kAlignCenterCenter);
  grid_.SetCellText("12,00");
  EXPECT_EQ(grid_.TextMatrix(2, 2), "12,00");
  // (0, 2) lies in the fixed row and also in column 2: its colour comes from BackColorFixed, its
  // alignment from the column, and nothing from the cell formatted above.
  grid_.SetRow(0);
  EXPECT_EQ(grid_.CellBackColor(), 0x00C0C0C0) << "a fixed cell reads BackColorFixed";
  EXPECT_FALSE(grid_.CellFontUnderline());
  EXPECT_EQ(grid_.CellAlignment(), FlexGrid::kAlignRightCenter);
  grid_.SetRow(2);
  EXPECT_EQ(grid_.CellBackColor(), 0x000000FF);
  EXPECT_EQ(grid_.CellForeColor(), 0) << "black is a colour, not the grid's";
  EXPECT_TRUE(grid_.CellFontUnderline());
  EXPECT_EQ(grid_.CellAlignment(), FlexGrid::kAlignCenterCenter);
}

TEST_F(FlexGridTest, ClearEmptiesTextAndFormatButKeepsSizes) {
  grid_.SetRowHeight(3, 0);
  grid_.SetColWidth(2, 1500);
  grid_.SetTopRow(3);
  grid_.SetRow(3);
  grid_.SetCol(1);
  grid_.SetCellText("vino");
  grid_.SetCellBackColor(0x0000FF00);
  grid_.SetCellFontBold(true);
  grid_.Clear();
  EXPECT_EQ(Texts(), (std::vector<std::string>(5, "||")));
  EXPECT_EQ(grid_.CellBackColor(), kColorWindow);
  EXPECT_FALSE(grid_.CellFontBold());
  EXPECT_EQ(grid_.Rows(), 5);
  EXPECT_EQ(grid_.Cols(), 3);
  EXPECT_EQ(grid_.RowHeight(3), 0);
  EXPECT_EQ(grid_.ColWidth(2), 1500);
  EXPECT_EQ(grid_.ColWidth(0), 300);
  EXPECT_EQ(grid_.Row(), 3);
}

TEST_F(FlexGridTest, RowHeightMinRaisesEveryLowerRowButLeavesHiddenOnesHidden) {
  grid_.SetRowHeight(1, 120);
  grid_.SetRowHeight(2, 720);
  grid_.SetRowHeight(3, 0);
  EXPECT_EQ(grid_.RowHeightMin(), 0);
  grid_.SetRowHeightMin(480);
  // Rows added afterwards come at the least height too.
  grid_.SetRows(7);
  std::vector<int32_t> alturas;
  for (int32_t r = 0; r < grid_.Rows(); ++r) alturas.push_back(grid_.RowHeight(r));
  // Rows 0, 1 and 4 rise from 240, 120 and 240 to 480; row 2 is already taller, and a height of 0
  // means hidden, so row 3 stays out of the rule.
  EXPECT_EQ(alturas, (std::vector<int32_t>{480, 480, 720, 0, 480, 480, 480}));
  // 1200 twips: the heading (480) leaves room for one row of 480 only.
  grid_.SetTopRow(6);
  EXPECT_EQ(grid_.TopRow(), 6);
  // The least height does not replace the heights that were set: without it row 1 is back at 120
  // and row 4 at the default 240.
  grid_.SetRowHeightMin(0);
  EXPECT_EQ(grid_.RowHeight(1), 120);
  EXPECT_EQ(grid_.RowHeight(4), 240);
  EXPECT_EQ(ErrorOf([&] { grid_.SetRowHeightMin(-1); }), kInvalidPropertyValue);
}

TEST_F(FlexGridTest, TopRowGoesToTheNearestRowThatCanBeFirst) {
  // 1200 twips: the fixed row (240) leaves 960, four rows of 240.
  grid_.SetRows(20);
  struct Caso {
    int32_t asked;
    int32_t height_of_19;
    int32_t expected;
  };
  // The last possible top row is the first one from which all rows to the end still fit in 960. By
  // default 16 to 19 take 4 x 240. With row 19 at 720 only row 18 fits beside it; with row 19
  // hidden, 15 to 18 fill the space. The height is set before TopRow because it moves that limit,
  // and -1 gives the default height back.
  for (const Caso& c : {Caso{5, -1, 5}, Caso{0, -1, 1}, Caso{-3, -1, 1}, Caso{16, -1, 16},
                        Caso{17, -1, 16}, Caso{20, -1, 16}, Caso{1000, -1, 16},
                        // A taller last row lets fewer rows share the body.
                        Caso{20, 720, 18},
                        // A hidden last row takes no room.
                        Caso{20, 0, 15}}) {
    SCOPED_TRACE(std::to_string(c.asked) + " " + std::to_string(c.height_of_19));
    grid_.SetRowHeight(19, c.height_of_19);
    grid_.SetTopRow(c.asked);
    EXPECT_EQ(grid_.TopRow(), c.expected);
  }
  // Fewer rows bring it back inside; a grid with no height only keeps it
  // on a row that exists.
  grid_.SetRowHeight(19, -1);
  grid_.SetTopRow(12);
  // Eight rows end at row 7, so rows 4 to 7 fill the body and the top row drops from 12 to 4.
  grid_.SetRows(8);
  EXPECT_EQ(grid_.TopRow(), 4);
  grid_.SetHeight(0);
  grid_.SetTopRow(50);
  EXPECT_EQ(grid_.TopRow(), 7);
  grid_.SetRows(1);
  EXPECT_EQ(grid_.TopRow(), 1) << "no row below the fixed one";
}

TEST_F(FlexGridTest, AClickOnABodyCellMakesItCurrentAndOnAFixedCellOnlyMovesTheMouse) {
  form_.Show();
  struct Caso {
    int32_t row;
    int32_t col;
    const char* logged;  // nullptr: no Click
  };
  // The cases build on one another: the clicks on fixed cells log (3, 2) as the current cell
  // because the first case put it there.
  for (const Caso& c :
       {Caso{3, 2, "3,2 3,2"}, Caso{0, 2, "0,2 3,2"}, Caso{2, 0, "2,0 3,2"}, Caso{4, 1, "4,1 4,1"},
        Caso{5, 1, nullptr}, Caso{1, 3, nullptr}, Caso{-1, 0, nullptr}}) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    form_.log.clear();
    grid_.ClickCell(c.row, c.col);
    EXPECT_EQ(form_.log,
              c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
  }
  EXPECT_EQ(grid_.MouseRow(), 4) << "a cell outside the grid leaves the mouse where it was";
  grid_.SetEnabled(false);
  form_.log.clear();
  grid_.ClickCell(2, 2);
  EXPECT_EQ(form_.log, std::vector<std::string>{});
  EXPECT_EQ(grid_.Row(), 4) << "a disabled grid takes no tap";
  EXPECT_EQ(grid_.MouseRow(), 4);
}

TEST_F(FlexGridTest, EveryLoadStartsFromTheDesign) {
  form_.Load();
  // Changes sizes, texts, alignment, position and colour in one go, so that a reload which forgot
  // one of them would show in the checks below.
  grid_.SetRows(12);
  grid_.SetCols(5);
  grid_.SetFixedCols(0);
  grid_.SetTextMatrix(0, 1, "Cambiado");
  grid_.SetTextMatrix(7, 4, "extra");
  grid_.SetColWidth(0, 0);
  grid_.SetRowHeight(1, 0);
  grid_.SetColAlignment(1, FlexGrid::kAlignLeftTop);
  grid_.SetRow(7);
  grid_.SetCellFontBold(true);
  grid_.SetTopRow(8);
  grid_.SetBackColorFixed(0x00FFFFFF);
  grid_.ClickCell(3, 3);
  form_.Unload();
  form_.Load();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"|Plato|Importe", "||", "||", "||", "||"}));
  EXPECT_EQ(grid_.FixedRows(), 1);
  EXPECT_EQ(grid_.FixedCols(), 1);
  EXPECT_EQ(grid_.ColWidth(0), 300);
  EXPECT_EQ(grid_.RowHeight(1), 240);
  EXPECT_EQ(grid_.ColAlignment(1), FlexGrid::kAlignGeneral);
  EXPECT_EQ(grid_.Row(), 1);
  EXPECT_EQ(grid_.Col(), 1);
  EXPECT_EQ(grid_.TopRow(), 1);
  EXPECT_EQ(grid_.BackColorFixed(), kColorButtonFace);
  EXPECT_EQ(grid_.MouseRow(), 0);
  grid_.SetRow(4);
  EXPECT_FALSE(grid_.CellFontBold());
}

}  // namespace
}  // namespace platform
