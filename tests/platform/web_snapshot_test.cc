/*
 * Checks the JSON text that DescribeForms makes of the forms on a screen. The tests show forms on
 * the fixture's screen, change them through their own setters, then call Forms(), which describes
 * and parses the state at that moment; a later change needs a new call to be seen. Forms come in
 * the order shown, so forms[0] is the first one, and Control() finds an entry by name and array
 * index. The picture test also checks the reverse road, from a linked name back to a file on disk.
 */
#include "platform/web_snapshot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/temp_folder.h"
#include "platform/web_pictures.h"
#include "platform/web_prueba.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Members are built in declaration order and each takes a reference to the one before: clock,
// loop, screen, form. Reordering them would hand a constructor an object not yet built.
class WebSnapshotTest : public ::testing::Test {
 protected:
  Json Forms(const PictureLink& link = {}) { return Json::parse(DescribeForms(screen_, link)); }
  // The control of that name (and index) in the form's JSON.
  static Json Control(const Json& form, const std::string& name, Json index = nullptr) {
    // A null index matches only a control outside an array. Teclas is an array, so looking it up
    // without 0 or 1 finds nothing and fails.
    for (const Json& c : form["controls"]) {
      if (c["name"] == name && c["index"] == index) return c;
    }
    // An ASSERT cannot be used here because the function returns a value, so the failure is
    // recorded and a null Json goes back to the caller.
    ADD_FAILURE() << "no control " << name;
    return Json();
  }

  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  FrmWeb frm_{screen_};
};

TEST_F(WebSnapshotTest, AFormAndEveryKindOfControlAreDescribedInOrder) {
  frm_.Show();
  frm_.Lista.SetListIndex(1);
  frm_.Barra.SetValue(40);
  const Json forms = Forms();
  ASSERT_EQ(forms.size(), 1u);
  const Json& f = forms[0];
  EXPECT_EQ(f["name"], "frmWeb");
  EXPECT_EQ(f["caption"], "Prueba");
  EXPECT_EQ(f["visible"], true);
  EXPECT_EQ(f["modal"], false);
  EXPECT_EQ(f["active"], true);
  EXPECT_EQ(f["enabled"], true);
  EXPECT_EQ(f["left"], 150);
  EXPECT_EQ(f["width"], 9000);
  EXPECT_EQ(f["backcolor"], 0x00FF8000);

  std::vector<std::string> order;
  for (const Json& c : f["controls"]) order.push_back(c["name"].get<std::string>());
  // A control array gives one entry per element, so Teclas stands twice and only the index tells
  // the two apart.
  EXPECT_EQ(order,
            (std::vector<std::string>{"Marco", "Lista", "Teclas", "Teclas", "Caja", "Casilla",
                                      "Etiqueta", "Apagada", "Foto", "Barra", "Reloj"}));
  struct Caso {
    const char* name;
    Json index;
    const char* kind;
  };
  for (const Caso& c : {Caso{"Marco", nullptr, "Frame"}, Caso{"Lista", nullptr, "ListBox"},
                        Caso{"Teclas", 0, "CommandButton"}, Caso{"Teclas", 1, "CommandButton"},
                        Caso{"Caja", nullptr, "TextBox"}, Caso{"Casilla", nullptr, "CheckBox"},
                        Caso{"Etiqueta", nullptr, "Label"}, Caso{"Foto", nullptr, "Image"},
                        Caso{"Barra", nullptr, "ProgressBar"}, Caso{"Reloj", nullptr, "Timer"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Control(f, c.name, c.index)["kind"], c.kind);
  }
  const Json lista = Control(f, "Lista");
  EXPECT_EQ(lista["container"], "Marco");
  EXPECT_EQ(lista["containerindex"], nullptr);
  EXPECT_EQ(lista["items"], (Json{"uno", "dos"}));
  EXPECT_EQ(lista["listindex"], 1);
  // The chosen row shows in listindex alone: with "dos" selected, text is still empty.
  EXPECT_EQ(lista["text"], "");
  EXPECT_EQ(Control(f, "Marco")["container"], nullptr);
  EXPECT_EQ(Control(f, "Marco")["left"], 100);
  EXPECT_EQ(Control(f, "Teclas", 1)["caption"], "B");
  EXPECT_EQ(Control(f, "Teclas", 1)["tabindex"], 3);
  EXPECT_EQ(Control(f, "Apagada")["enabled"], false);
  // The design's system colours keep their high bit, as unsigned numbers.
  EXPECT_EQ(Control(f, "Teclas", 0)["backcolor"], 0x8000000Fu);
  // As an unsigned number this is 2147483653; written as a signed 32-bit value it would be
  // -2147483643 and the comparison would fail.
  EXPECT_EQ(Control(f, "Caja")["backcolor"], 0x80000005u);
  // Inner pairs that start with a string make this list a JSON object, while the plain strings of
  // items above make an array. The outer parentheses keep the commas from splitting the macro's
  // arguments.
  EXPECT_EQ(Control(f, "Etiqueta")["font"],
            (Json{{"name", "MS Sans Serif"}, {"size", 8.25}, {"bold", false}, {"italic", false}}));
  EXPECT_EQ(Control(f, "Barra")["value"], 40);
  EXPECT_EQ(Control(f, "Barra")["max"], 100);
  EXPECT_EQ(Control(f, "Casilla")["value"], 0);
  EXPECT_EQ(Control(f, "Foto")["picture"], nullptr);
}

TEST_F(WebSnapshotTest, AModalFormMakesTheFormsBeforeItInert) {
  frm_.Show();
  FrmWeb dialogo(screen_);
  bool seen = false;
  dialogo.Teclas[0].Click = [&] {
    const Json forms = Forms();
    // A failed ASSERT leaves only this lambda, before seen is set, not the whole test.
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0]["enabled"], false);
    EXPECT_EQ(forms[0]["active"], false);
    EXPECT_EQ(forms[1]["modal"], true);
    EXPECT_EQ(forms[1]["enabled"], true);
    EXPECT_EQ(forms[1]["active"], true);
    seen = true;
    dialogo.Unload();
  };
  // The answer must be registered before ShowModal, which holds the test until the dialog has been
  // unloaded by its own click handler.
  screen_.user().When("frmWeb", [](Form& f) { dynamic_cast<FrmWeb&>(f).Teclas[0].Click(); });
  dialogo.ShowModal();
  EXPECT_TRUE(seen);
  // With the dialog gone, the first form takes input again.
  EXPECT_EQ(Forms()[0]["enabled"], true);
}

TEST_F(WebSnapshotTest, PicturesAreLinkedOnlyInsideTheirFolders) {
  frm_.Show();
  TempFolder t;
  const std::string dentro = t.File("imagenes/platos/sopa de dia.png", "png");
  const std::string fuera = t.File("secreto/clave.png", "png");
  const std::string texto = t.File("imagenes/nota.txt", "txt");
  // Only the imagenes folder is given, so secreto, its sibling in the same temporary folder, lies
  // outside.
  PictureFolders carpetas({t.At("imagenes")}, PathMap(t.At("unidades")));
  auto link = [&](std::string_view p) { return carpetas.Link(p); };
  struct Caso {
    std::string path;
    Json expected;
  };
  // The link is the folder's name plus the relative path, with each space written %20. A file
  // outside, one that is no picture and one that does not exist all give null.
  for (const Caso& c : {Caso{dentro, "/imagenes/platos/sopa%20de%20dia.png"}, Caso{fuera, nullptr},
                        Caso{texto, nullptr}, Caso{t.At("imagenes/falta.png"), nullptr}}) {
    SCOPED_TRACE(c.path);
    frm_.Foto.SetPicture(c.path);
    EXPECT_EQ(Control(Forms(link)[0], "Foto")["picture"], c.expected);
  }
  // The expected path is made canonical too, since the temporary folder may itself be reached
  // through a symbolic link.
  EXPECT_EQ(carpetas.File("platos/sopa de dia.png"), std::filesystem::canonical(dentro).string());
  // The link's own name lies inside the folder and ends in .png, so it can only be refused by
  // looking at where it leads.
  std::filesystem::create_symlink(fuera, t.At("imagenes/enlace.png"));
  for (const char* refused : {"../secreto/clave.png", "enlace.png", "nota.txt", "/etc/passwd",
                              "platos/../../secreto/clave.png", ""}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(carpetas.File(refused), "");
  }
}

TEST_F(WebSnapshotTest, AGridGivesItsCellsSizesAndPlaceAndAPickerItsDay) {
  FrmRejillaWeb rejilla(screen_);
  rejilla.Show();
  FlexGrid& g = rejilla.Lineas;
  g.SetTextMatrix(3, 1, "Sopa");
  g.SetTextMatrix(3, 2, "4,50");
  // The cell setters act on the current cell, so SetRow and SetCol must come first: bold, colour
  // and alignment go to (3,1), underline and back colour to (3,2).
  g.SetRow(3);
  g.SetCol(1);
  g.SetCellFontBold(true);
  g.SetCellForeColor(0x000000FF);
  g.SetCellAlignment(FlexGrid::kAlignCenterCenter);
  g.SetCol(2);
  g.SetCellFontUnderline(true);
  g.SetCellBackColor(0x0000FFFF);
  // Height 0 stays in rowheights as the fifth entry, and the cells of row 4 are still described.
  g.SetRowHeight(4, 0);
  g.SetTopRow(5);
  rejilla.Fecha.SetValue(DateTime::FromCivil(2026, 12, 16, 9, 30, 0));
  const Json forms = Forms();
  ASSERT_EQ(forms.size(), 1u);
  const Json& j = forms[0];
  ASSERT_EQ(j["name"], "frmRejillaWeb");
  const Json grid = Control(j, "Lineas");
  EXPECT_EQ(grid["kind"], "FlexGrid");
  EXPECT_EQ(grid["rows"], 9);
  EXPECT_EQ(grid["cols"], 3);
  EXPECT_EQ(grid["fixedrows"], 1);
  EXPECT_EQ(grid["fixedcols"], 1);
  EXPECT_EQ(grid["row"], 3);
  EXPECT_EQ(grid["col"], 2);
  EXPECT_EQ(grid["toprow"], 5);
  EXPECT_EQ(grid["colwidths"], (Json{0, 960, 1200}));
  EXPECT_EQ(grid["rowheights"], (Json{240, 240, 240, 240, 0, 240, 240, 240, 480}));
  ASSERT_EQ(grid["cells"].size(), 9u);
  for (const Json& row : grid["cells"]) EXPECT_EQ(row.size(), 3u);
  auto cell = [](const char* text, uint32_t back, uint32_t fore, bool bold, bool underline,
                 int align) {
    return Json{{"text", text}, {"backcolor", back},      {"forecolor", fore},
                {"bold", bold}, {"underline", underline}, {"align", align}};
  };
  struct Caso {
    int row;
    int col;
    Json expected;
  };
  for (const Caso& c : {
           // Cells in the fixed row or column are grey. Those without an alignment of their own
           // differ by column: 7 in column 2, 9 in columns 0 and 1.
           Caso{0, 2, cell("Importe", 0x00C0C0C0, 0x80000008u, false, false, 7)},
           Caso{3, 0, cell("", 0x00C0C0C0, 0x80000008u, false, false, 9)},
           Caso{3, 1, cell("Sopa", 0x80000005u, 0x000000FF, true, false, 4)},
           Caso{3, 2, cell("4,50", 0x0000FFFF, 0x80000008u, false, true, 7)},
           Caso{4, 1, cell("", 0x80000005u, 0x80000008u, false, false, 9)},
       }) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_EQ(grid["cells"][c.row][c.col], c.expected);
  }
  const Json fecha = Control(j, "Fecha");
  EXPECT_EQ(fecha["kind"], "DTPicker");
  // The 9:30 given to the picker is dropped: value holds the day alone.
  EXPECT_EQ(fecha["value"], "2026-12-16");
  EXPECT_EQ(fecha["text"], "miércoles 16 diciembre");
}

}  // namespace
}  // namespace platform
