/*
 * Compares the change sets that ScreenSnapshot::Update returns with what was really done to two
 * forms on a virtual screen. Each Update measures against the state kept by the one before and
 * then keeps the new one, so every test goes in turns: act, read once, compare. DescribeForms
 * gives the full state without touching the snapshot and serves as the reference. The last test
 * mixes random acts and rebuilds the state from the change sets alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_cambios.h"
#include "platform/web_prueba.h"
#include "platform/web_snapshot.h"

namespace platform {
namespace {

using Json = nlohmann::json;

class WebSnapshotChangesTest : public ::testing::Test {
 protected:
  // The forms are shown and read once here, so the first Changes() of a test holds its own acts
  // only. frmWeb is shown first and stays at index 0 of the forms until something unloads it.
  WebSnapshotChangesTest() {
    frm_.Show();
    rejilla_.Show();
    snapshot_.Update(screen_);
  }

  // The change set of what happened since the last reading; null for none.
  Json Changes() {
    // Reading uses the changes up: a second call straight after gives null, so a test that looks
    // at a step twice must keep it.
    const std::string step = snapshot_.Update(screen_);
    return step.empty() ? Json() : Json::parse(step);
  }
  // A form's change object in a change set; null when it has none.
  static Json FormChange(const Json& step, const std::string& name) {
    // A step may lack "changed", as when forms only come or go; the empty default makes that a
    // null answer and not an exception.
    for (const Json& f : step.value("changed", Json::array())) {
      if (f["name"] == name) return f;
    }
    return Json();
  }
  // A cell as the grid sends it when only its text was set. `align` is 7 in column 2, whose
  // alignment the form sets, and 9 in column 1, which it leaves alone.
  static Json Cell(const std::string& text, int align) {
    return Json{{"text", text},  {"backcolor", 0x80000005u}, {"forecolor", 0x80000008u},
                {"bold", false}, {"underline", false},       {"align", align}};
  }

  // The order of these members matters: each is built on one above it, and they are destroyed from
  // the last to the first.
  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  FrmWeb frm_{screen_};
  FrmRejillaWeb rejilla_{screen_};
  ScreenSnapshot snapshot_{{}};
};

TEST_F(WebSnapshotChangesTest, AControlSendsOnlyTheMembersThatChanged) {
  EXPECT_TRUE(Changes().is_null()) << "nothing changed";
  frm_.Etiqueta.SetCaption("pulsada");
  frm_.Caja.SetText("hola");
  frm_.SetCaption("Otra");
  const Json expected = Json::parse(R"({"changed": [{"name": "frmWeb",
      "set": {"caption": "Otra"},
      "changed": [{"name": "Caja", "index": null, "set": {"text": "hola"}},
                  {"name": "Etiqueta", "index": null, "set": {"caption": "pulsada"}}]}]})");
  EXPECT_EQ(Changes(), expected);
  // A list that grows keeps its first items: only the new ones go.
  frm_.Lista.AddItem("tres");
  // The 2 in "tail" is how many items the client keeps, here "uno" and "dos"; the new ones follow
  // them.
  EXPECT_EQ(FormChange(Changes(), "frmWeb")["changed"][0],
            Json::parse(R"({"name": "Lista", "index": null, "tail": {"items": [2, ["tres"]]}})"));
  frm_.Teclas[1].SetVisible(false);
  EXPECT_EQ(FormChange(Changes(), "frmWeb")["changed"][0],
            Json::parse(R"({"name": "Teclas", "index": 1, "set": {"visible": false}})"));
}

TEST_F(WebSnapshotChangesTest, ControlsThatComeAndGoAreSaidWithTheOrder) {
  auto extra = std::make_unique<Label>(&frm_, "Extra");
  extra->SetCaption("nueva");
  Json step = FormChange(Changes(), "frmWeb");
  ASSERT_EQ(step["added"].size(), 1u);
  const Json whole = Json::parse(DescribeForms(screen_, {}))[0]["controls"];
  EXPECT_EQ(step["added"][0], whole.back()) << "a control added comes whole";
  ASSERT_EQ(step["order"].size(), whole.size());
  EXPECT_EQ(step["order"].back(), (Json{"Extra", nullptr}));
  // Each entry is a name and an index, null outside a control array. Marco, Lista and Teclas(0)
  // come first, so Teclas(1) is at 3.
  EXPECT_EQ(step["order"][3], (Json{"Teclas", 1}));
  EXPECT_FALSE(step.contains("removed"));
  extra.reset();
  step = FormChange(Changes(), "frmWeb");
  EXPECT_EQ(step["removed"], Json::parse(R"([{"name": "Extra", "index": null}])"));
  EXPECT_EQ(step["order"].size(), whole.size() - 1);
  EXPECT_FALSE(step.contains("added"));
}

TEST_F(WebSnapshotChangesTest, FormsThatComeGoAndMoveAreNamedInOrder) {
  struct Caso {
    const char* what;
    std::function<void()> act;
    Json forms;
    std::vector<std::string> added;
    Json removed;
  };
  auto otro = std::make_unique<FrmWeb>(screen_, "frmOtro");
  // The rows build on each other: each acts on the screen the one before left, so they can't be
  // reordered or run alone. A null `removed` stands for a step without that member.
  const Caso casos[] = {
      {"a form loaded",
       [&] { otro->Show(); },
       Json{"frmWeb", "frmRejillaWeb", "frmOtro"},
       {"frmOtro"},
       nullptr},
      {"a form unloaded",
       [&] { rejilla_.Unload(); },
       Json{"frmWeb", "frmOtro"},
       {},
       Json{"frmRejillaWeb"}},
      {"loaded again, last",
       [&] { rejilla_.Show(); },
       Json{"frmWeb", "frmOtro", "frmRejillaWeb"},
       {"frmRejillaWeb"},
       nullptr},
      {"a form destroyed",
       [&] { otro.reset(); },
       Json{"frmWeb", "frmRejillaWeb"},
       {},
       Json{"frmOtro"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    c.act();
    const Json step = Changes();
    EXPECT_EQ(step["forms"], c.forms);
    std::vector<std::string> added;
    for (const Json& f : step.value("added", Json::array())) {
      added.push_back(f["name"]);
      // A form just shown goes last, so its full description is at the size of the expected list
      // less one.
      EXPECT_EQ(f, Json::parse(DescribeForms(screen_, {})).at(c.forms.size() - 1))
          << "a form added comes whole";
    }
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(step.value("removed", Json()), c.removed);
  }
  // Hidden, shown: its members only.
  frm_.Hide();
  const Json hidden = Changes();
  // Hiding, unlike unloading, keeps the form in the list, so no new order is sent.
  EXPECT_FALSE(hidden.contains("forms"));
  EXPECT_EQ(FormChange(hidden, "frmWeb")["set"]["visible"], false);
}

TEST_F(WebSnapshotChangesTest, AGridSendsItsChangedCellsAndNewRows) {
  FlexGrid& g = rejilla_.Lineas;
  g.SetTextMatrix(3, 1, "Sopa");
  g.SetTextMatrix(5, 2, "4,50");
  g.SetTextMatrix(6, 2, "");  // the same text: no change
  Json grid = FormChange(Changes(), "frmRejillaWeb")["changed"][0];
  EXPECT_EQ(grid,
            (Json{{"name", "Lineas"},
                  {"index", nullptr},
                  {"cells",
                   {{"rows", 9},
                    {"cols", 3},
                    {"set", Json{Json{3, 1, Cell("Sopa", 9)}, Json{5, 2, Cell("4,50", 7)}}}}}}));
  // The current cell's format: that cell only.
  g.SetRow(4);
  g.SetCol(1);
  g.SetCellFontBold(true);
  grid = FormChange(Changes(), "frmRejillaWeb")["changed"][0];
  // Choosing a cell changes the grid's own members as well; the bold goes with the cell.
  EXPECT_EQ(grid["set"], (Json{{"row", 4}}));
  ASSERT_EQ(grid["cells"]["set"].size(), 1u);
  EXPECT_EQ(grid["cells"]["set"][0][0], 4);
  EXPECT_EQ(grid["cells"]["set"][0][2]["bold"], true);
  // Two rows more: their cells, and the heights kept but theirs.
  g.SetRows(11);
  grid = FormChange(Changes(), "frmRejillaWeb")["changed"][0];
  EXPECT_EQ(grid["set"], (Json{{"rows", 11}}));
  // The nine heights known are kept, the 480 of row 8 among them, and only the two new ones
  // travel.
  EXPECT_EQ(grid["tail"], Json::parse(R"({"rowheights": [9, [240, 240]]})"));
  EXPECT_EQ(grid["cells"]["rows"], 11);
  // Two new rows of three columns; column 0 counts though its width is 0.
  EXPECT_EQ(grid["cells"]["set"].size(), 6u);
  // Fewer: only the size.
  g.SetRows(10);
  grid = FormChange(Changes(), "frmRejillaWeb")["changed"][0];
  EXPECT_EQ(grid["cells"], Json::parse(R"({"rows": 10, "cols": 3, "set": []})"));
  // The grid's own colour shows in every cell without one: all of them.
  g.SetBackColor(0x00E0E0E0);
  grid = FormChange(Changes(), "frmRejillaWeb")["changed"][0];
  EXPECT_EQ(grid["set"], (Json{{"backcolor", 0x00E0E0E0}}));
  // Ten rows less the heading, by three columns less the fixed one: 18 of the 30 cells.
  EXPECT_EQ(grid["cells"]["set"].size(), 9u * 2) << "the body's cells; the fixed keep theirs";
  // Another column: every cell again.
  g.SetCols(4);
  grid = FormChange(Changes(), "frmRejillaWeb")["changed"][0];
  // Ten rows by four columns, with the cells that did not change.
  EXPECT_EQ(grid["cells"]["set"].size(), 40u);
  EXPECT_TRUE(Changes().is_null());
}

TEST_F(WebSnapshotChangesTest, FormsSharingANameGoWhole) {
  // The name differs from "frmWeb" in case only, and that is enough to count as shared.
  FrmWeb gemelo(screen_, "FRMWEB");
  gemelo.Show();
  Json step = Changes();
  ASSERT_TRUE(step.contains("whole"));
  EXPECT_EQ(step["whole"], Json::parse(DescribeForms(screen_, {})));
  gemelo.Etiqueta.SetCaption("x");
  step = Changes();
  ASSERT_TRUE(step.contains("whole")) << "a change of either cannot say which";
  // The twin was shown third, so it is at 2; its label is at 6, after Marco, Lista, the two
  // Teclas, Caja and Casilla.
  EXPECT_EQ(step["whole"][2]["controls"][6]["caption"], "x");
}

// Every change set, applied to the state as a client holds it, gives the
// whole state read afresh, whatever changed.
TEST_F(WebSnapshotChangesTest, ChangeSetsAppliedInTurnGiveTheWholeState) {
  // The fixed seed gives the same run every time, so the step and kind named in a failure's trace
  // can be reached again.
  std::mt19937 random(20261215);
  // Being locals, these two are destroyed before the fixture's members, so the label goes before
  // the form that holds it.
  std::unique_ptr<FrmWeb> otro;
  std::unique_ptr<Label> extra;
  FlexGrid& g = rejilla_.Lineas;
  const std::vector<std::function<void(int)>> acts = {
      [&](int n) { frm_.Etiqueta.SetCaption("e" + std::to_string(n % 3)); },
      [&](int n) { frm_.Caja.SetText(std::string(static_cast<size_t>(n % 5), 'a') + "ñ\"\\\n"); },
      [&](int n) { frm_.Lista.AddItem("item, " + std::to_string(n)); },
      [&](int) {
        // Taking the first item shifts all the others, a change that keeping a head and sending a
        // tail can't express. The list may already be empty, hence the guard.
        if (frm_.Lista.ListCount() > 0) frm_.Lista.RemoveItem(0);
      },
      [&](int n) { frm_.Teclas[n % 2].SetVisible(n % 4 < 2); },
      [&](int n) { frm_.Barra.SetValue(n % 100); },
      [&](int n) {
        // Row 0, the heading, is skipped: with 9 rows, n = 20 gives 1 + 20 % 8 = 5. SetRows below
        // never goes under 2, so the divisor is at least 1.
        g.SetTextMatrix(1 + n % (g.Rows() - 1), n % g.Cols(), "t" + std::to_string(n));
      },
      [&](int n) { g.SetRows(2 + n % 12); },
      [&](int n) { g.SetCols(2 + n % 3); },
      [&](int n) {
        g.SetRow(n % g.Rows());
        g.SetCol(n % g.Cols());
        g.SetCellBackColor(n % 7 == 0 ? -1 : n);
      },
      [&](int n) { g.SetRowHeight(n % g.Rows(), n % 3 == 0 ? 0 : 240 + n); },
      [&](int n) { g.SetForeColor(n % 2 == 0 ? 0 : 0xFF); },
      [&](int) { g.Clear(); },
      [&](int n) {
        if (otro) {
          otro.reset();
        } else {
          // Only two names are used, so a form destroyed and another made between two readings may
          // share a name or not.
          otro = std::make_unique<FrmWeb>(screen_, "frmOtro" + std::to_string(n % 2));
          otro->Show();
        }
      },
      [&](int n) { (n % 2 == 0 ? frm_.Show() : frm_.Hide()); },
      [&](int) {
        // Between two readings the form leaves and comes back last, so what a step can show is a
        // new order and not an absence.
        rejilla_.Unload();
        rejilla_.Show();
      },
      [&](int n) {
        if (extra) {
          extra.reset();
        } else {
          extra = std::make_unique<Label>(&frm_, "Extra");
          extra->SetCaption("e" + std::to_string(n));
        }
      },
  };
  Json model = Json::parse(snapshot_.Forms());
  int steps = 0;
  for (int i = 0; i < 400; ++i) {
    const int n = static_cast<int>(random() % 1000);
    const size_t which = random() % acts.size();
    SCOPED_TRACE("change " + std::to_string(i) + " of kind " + std::to_string(which));
    // Several changes may come between two readings.
    acts[which](n);
    // About a third of the acts go unread and pile up into the next step.
    if (random() % 3 == 0) continue;
    const std::string step = snapshot_.Update(screen_);
    if (!step.empty()) {
      AplicaCambios(model, Json::parse(step));
      ++steps;
    }
    const Json whole = Json::parse(snapshot_.Forms());
    // Checked after an empty step too, which would show a change that was missed. The second
    // comparison is needed because the model and the snapshot could agree with each other and both
    // be behind the screen.
    ASSERT_EQ(model, whole);
    ASSERT_EQ(whole, Json::parse(DescribeForms(screen_, {})));
  }
  // Guards against passing with hardly any change set applied: about 267 of the 400 rounds are
  // read, and some of those find nothing new.
  EXPECT_GT(steps, 200);
}

}  // namespace
}  // namespace platform
