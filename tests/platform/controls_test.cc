/*
 * Plays the user on a form of basic controls and checks which events reach the program and what
 * state is left. Keys, clicks and focus go in through the controls' own methods, and in one test
 * through a web event, while handlers assigned by the tests count or log what fires. The text box
 * and the bounded list also run through long series of edits beside a simple model that repeats
 * them on a vector, so a difference shows at the step where it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/forms.h"
#include "platform/web_events.h"

namespace platform {
namespace {

class FrmControles : public Form {
 public:
  explicit FrmControles(Screen& screen) : Form(screen, "FrmControles") {
    for (int16_t i = 0; i < Numeros.Count(); ++i) {
      // i is captured by value: it is gone when the loop ends, and each button must log its own
      // index.
      Numeros[i].Click = [this, i] { log.push_back("Numeros(" + std::to_string(i) + ")"); };
    }
  }

  TextBox txtCantidad{this, "txtCantidad"};
  ListBox List1{this, "List1"};
  CheckBox Check1{this, "Check1"};
  CommandButton Command1{this, "Command1"};
  Label Label1{this, "Label1"};
  ControlArray<CommandButton> Numeros{this, "Numeros", 3};
  std::vector<std::string> log;
};

class ControlsTest : public ::testing::Test {
 protected:
  int32_t ErrorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  }

  VirtualClock clock_{DateTime::FromCivil(2026, 12, 15, 12, 0, 0)};
  EventLoop loop_{clock_};
  Screen screen_{loop_};
  FrmControles form_{screen_};
};

TEST_F(ControlsTest, ClickFiresOnlyWhileTheControlIsEnabledAndVisible) {
  int clicks = 0;
  form_.Command1.Click = [&] { ++clicks; };
  // Calling Click acts as the user and respects Enabled and Visible; Raise runs the handler
  // without that check. Of the three calls here only the first counts, and Raise then adds one
  // while the button is hidden.
  form_.Command1.Click();
  form_.Command1.SetEnabled(false);
  form_.Command1.Click();
  form_.Command1.SetEnabled(true);
  form_.Command1.SetVisible(false);
  form_.Command1.Click();
  EXPECT_EQ(clicks, 1);
  form_.Command1.Click.Raise();
  EXPECT_EQ(clicks, 2) << "the program itself raises it regardless";
}

TEST_F(ControlsTest, TypedKeysGoThroughKeyPressWhichMayChangeOrDropThem) {
  std::vector<std::string> changes;
  form_.txtCantidad.Change = [&] { changes.push_back(form_.txtCantidad.Text()); };
  form_.txtCantidad.KeyPress = [](int16_t& KeyAscii) {
    // The key comes by reference: 0 drops it, another code replaces it. Typing 1.2a therefore
    // gives 1, 12 and 12A, with no Change for the dot, nor for the Enter that follows.
    if (KeyAscii == '.') KeyAscii = 0;
    if (KeyAscii == 'a') KeyAscii = 'A';
  };
  for (char c : std::string("1.2a")) form_.txtCantidad.PressKey(c);
  form_.txtCantidad.PressKey(13);
  EXPECT_EQ(form_.txtCantidad.Text(), "12A");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "12A"}));
  form_.txtCantidad.PressKey(8);
  EXPECT_EQ(form_.txtCantidad.Text(), "12");
  form_.txtCantidad.SetEnabled(false);
  form_.txtCantidad.PressKey('9');
  EXPECT_EQ(form_.txtCantidad.Text(), "12") << "a disabled box takes no keys";
}

TEST_F(ControlsTest, TextBoxReplacesItsSelectionAndHonoursMaxLength) {
  TextBox& t = form_.txtCantidad;
  t.SetText("12345");
  EXPECT_EQ(t.SelStart(), 0);
  t.SetSelLength(99);
  EXPECT_EQ(t.SelLength(), 5);
  t.PressKey('7');
  EXPECT_EQ(t.Text(), "7") << "a key replaces the whole selection";
  t.SetText("ñu");
  t.SetSelStart(9);
  EXPECT_EQ(t.SelStart(), 2) << "positions count characters";
  t.PressKey(8);
  EXPECT_EQ(t.Text(), "ñ");
  t.PressKey(0xE9);  // é in the ANSI code page
  EXPECT_EQ(t.Text(), "ñé");
  t.SetMaxLength(3);
  t.PressKey('x');
  t.PressKey('y');
  EXPECT_EQ(t.Text(), "ñéx");
  t.SetSelStart(0);
  t.PressKey(8);
  EXPECT_EQ(t.Text(), "ñéx") << "nothing before the caret";
  EXPECT_EQ(ErrorOf([&] { t.SetSelStart(-1); }), kInvalidPropertyValue);
}

// The box's edits checked against a plain model of the text (one entry per
// character, every position found by counting from the start), over a long
// mixed run of keys and property sets with one- to three-byte characters.
TEST_F(ControlsTest, TextBoxEditsMatchAPlainModelOverALongRun) {
  TextBox& t = form_.txtCantidad;
  int changes = 0, presses = 0;
  t.Change = [&] { ++changes; };
  t.KeyPress = [&](int16_t&) { ++presses; };
  // The model: modelo holds the characters, inicio and largo the selection, max the length limit
  // with 0 for none, cambios and pulsaciones the number of events expected.
  std::vector<std::string> modelo;
  int32_t inicio = 0, largo = 0, max = 0, cambios = 0, pulsaciones = 0;
  const auto texto = [&](int32_t desde, int32_t hasta) {
    std::string r;
    for (int32_t i = desde; i < hasta; ++i) r += modelo[i];
    return r;
  };
  // Replaces the characters from desde up to but not including hasta, leaves the caret after the
  // new ones and ends the selection. A change is counted only when the text differs: typing a over
  // a selected a expects no Change.
  const auto pon = [&](int32_t desde, int32_t hasta, const std::vector<std::string>& nuevos) {
    const std::string antes = texto(0, static_cast<int32_t>(modelo.size()));
    modelo.erase(modelo.begin() + desde, modelo.begin() + hasta);
    modelo.insert(modelo.begin() + desde, nuevos.begin(), nuevos.end());
    inicio = desde + static_cast<int32_t>(nuevos.size());
    largo = 0;
    if (texto(0, static_cast<int32_t>(modelo.size())) != antes) ++cambios;
  };
  // Plain letters, é, ñ and € (one, two and three bytes).
  const std::vector<int16_t> teclas = {'a', 'b', ' ', 0xE9, 0xF1, 0x80, 8, 8, 13};
  // Pairs by position with the first six keys; 8 deletes and 13 adds nothing, so they need no text
  // here. Backspace is listed twice to come up more often than a single letter.
  const std::vector<std::string> como = {"a", "b", " ", "é", "ñ", "€"};
  // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same steps on each run, so
  // a reported step can be reproduced.
  uint32_t azar = 12345;
  const auto siguiente = [&](uint32_t n) {
    azar = azar * 1103515245U + 12345U;
    return (azar >> 8) % n;
  };
  for (int paso = 0; paso < 4000; ++paso) {
    // Of the 20 values, 14 press a key and one each sets the caret, the selection length, the
    // selected text and the limit. An 18 resets the whole text one time in ten; what remains only
    // reads the selection.
    const uint32_t que = siguiente(20);
    const int32_t n = static_cast<int32_t>(modelo.size());
    if (que < 14) {
      const size_t k = siguiente(static_cast<uint32_t>(teclas.size()));
      t.PressKey(teclas[k]);
      ++pulsaciones;
      if (teclas[k] == 8) {
        if (largo > 0) {
          pon(inicio, inicio + largo, {});
        } else if (inicio > 0) {
          pon(inicio - 1, inicio, {});
        }
      } else if (teclas[k] != 13 && (max == 0 || n - largo + 1 <= max)) {
        // The key replaces the selection, so that is taken off before the limit is checked: 40
        // characters with 3 selected and a limit of 40 come to 38, which fits.
        pon(inicio, inicio + largo, {como[k]});
      }
    } else if (que == 14) {
      const int32_t a = static_cast<int32_t>(siguiente(static_cast<uint32_t>(n + 3)));
      t.SetSelStart(a);
      inicio = std::min(a, n);
      largo = 0;
    } else if (que == 15) {
      const int32_t a = static_cast<int32_t>(siguiente(6));
      t.SetSelLength(a);
      largo = std::min(a, n - inicio);
    } else if (que == 16) {
      const bool vacio = siguiente(2) == 0;
      // The model applies no limit here, and a smaller max set later does not shorten the text
      // already there.
      t.SetSelText(vacio ? "" : "€x");
      pon(inicio, inicio + largo,
          vacio ? std::vector<std::string>{} : std::vector<std::string>{"€", "x"});
    } else if (que == 17) {
      max = static_cast<int32_t>(siguiente(3)) * 40;
      t.SetMaxLength(max);
    } else if (que == 18 && siguiente(10) == 0) {
      t.SetText("ñ1€");
      // The same text again is no change and keeps the selection.
      if (modelo != std::vector<std::string>{"ñ", "1", "€"}) {
        ++cambios;
        modelo = {"ñ", "1", "€"};
        inicio = 0;
        largo = 0;
      }
    } else {
      EXPECT_EQ(t.SelText(), texto(inicio, inicio + largo)) << paso;
    }
    ASSERT_EQ(t.Text(), texto(0, static_cast<int32_t>(modelo.size()))) << paso;
    ASSERT_EQ(t.SelStart(), inicio) << paso;
    ASSERT_EQ(t.SelLength(), largo) << paso;
  }
  EXPECT_EQ(changes, cambios);
  EXPECT_EQ(presses, pulsaciones);
}

// A long typed text: one KeyPress per character, the caret after the last
// one taken, and the keys beyond MaxLength dropped.
TEST_F(ControlsTest, ALongTypedTextEndsWhereItsKeysLeaveIt) {
  TextBox& t = form_.txtCantidad;
  int presses = 0;
  t.KeyPress = [&](int16_t&) { ++presses; };
  t.SetMaxLength(10000);
  std::string esperado;
  for (int i = 0; i < 16000; ++i) {
    // Every third key is é, two bytes in the text but one character towards MaxLength, so the
    // limit is reached after 10000 keys. KeyPress still runs for the 6000 keys dropped after that.
    const int16_t tecla = i % 3 == 0 ? 0xE9 : static_cast<int16_t>('a' + i % 26);
    t.PressKey(tecla);
    if (i < 10000) esperado += tecla == 0xE9 ? "é" : std::string(1, static_cast<char>(tecla));
  }
  EXPECT_EQ(presses, 16000);
  EXPECT_EQ(t.Text(), esperado);
  EXPECT_EQ(t.SelStart(), 10000);
  t.SetSelStart(3);
  t.SetSelLength(2);
  // Position 3 was typed at i = 3, a multiple of three and so é; position 4 at i = 4, four letters
  // after a, which is e.
  EXPECT_EQ(t.SelText(), "ée");
}

// The same text typed as one event of the web door: one KeyPress per
// character, each through the box's own rules, and a handler that hides
// the box ends the typing there.
TEST_F(ControlsTest, ATypedKeysEventTypesEachCharacterInTurn) {
  TextBox& t = form_.txtCantidad;
  form_.Show();
  int presses = 0;
  t.KeyPress = [&](int16_t& k) {
    // At the 9000th character the box is hidden and the last 3000 are not typed. The limit of 5000
    // was full long before, so only the count of presses shows where the typing ended, not the
    // text.
    if (++presses == 9000) t.SetVisible(false);
    if (k == 'z') k = 'Z';
  };
  t.SetMaxLength(5000);
  WebEvent e;
  e.form = "FrmControles";
  e.control = "txtCantidad";
  e.kind = WebEvent::Kind::kKeys;
  std::string esperado;
  for (int i = 0; i < 12000; ++i) {
    // Runs through ñ, w, x, y, z; the handler turns z into Z, which is why the expected text has Z
    // at remainder 4.
    e.text += i % 5 == 0 ? "ñ" : std::string(1, static_cast<char>('v' + i % 5));
    if (i < 5000)
      esperado += i % 5 == 0   ? "ñ"
                  : i % 5 == 4 ? "Z"
                               : std::string(1, static_cast<char>('v' + i % 5));
  }
  EXPECT_TRUE(DispatchWebEvent(screen_, e));
  EXPECT_EQ(presses, 9000);
  EXPECT_EQ(t.Text(), esperado);
  EXPECT_EQ(t.SelStart(), 5000);
}

TEST_F(ControlsTest, BoundedListDropsItsOldestEntries) {
  ListBox& l = form_.List1;
  l.SetMaxItems(3);
  for (const char* s : {"a", "b", "c"}) l.AddItem(s);
  l.SetListIndex(1);
  // The fourth entry pushes out a, so the selected b moves from 1 to 0; e then pushes out b
  // itself.
  l.AddItem("d");
  EXPECT_EQ(l.ListCount(), 3);
  EXPECT_EQ(l.List(0), "b");
  EXPECT_EQ(l.List(2), "d");
  EXPECT_EQ(l.ListIndex(), 0) << "the selected entry stays selected";
  l.AddItem("e");
  EXPECT_EQ(l.ListIndex(), -1) << "the selected entry was dropped";
  l.SetMaxItems(1);
  EXPECT_EQ(l.ListCount(), 1);
  EXPECT_EQ(l.List(0), "e");
  EXPECT_EQ(l.List(1), "");
}

// The entries a list tells the web door, and nothing else of it.
class EntradasDescritas final : public ControlDescription {
 public:
  void Number(std::string_view, double) override {}
  void Numbers(std::string_view, const std::vector<int32_t>&) override {}
  void Flag(std::string_view, bool) override {}
  void Text(std::string_view, std::string_view) override {}
  void Texts(std::string_view name, std::span<const std::string> values) override {
    if (name == "items") entradas.assign(values.begin(), values.end());
  }
  void Cells(std::string_view, const GridCells&) override {}
  void Picture(std::string_view) override {}

  std::vector<std::string> entradas;
};

TEST_F(ControlsTest, FullBoundedListKeepsItsEntriesInOrderThroughEveryEdit) {
  // A full list drops one entry for each it adds; edits in between must
  // see the entries the list holds, in order, however many it dropped.
  ListBox& l = form_.List1;
  l.SetMaxItems(5);
  std::vector<std::string> esperadas;
  const auto anade = [&](const std::string& s, int32_t donde = -1) {
    l.AddItem(s, donde);
    // A position counts before anything is dropped: inserting at 2 in a full list and then losing
    // the first entry leaves the new one at 1.
    esperadas.insert(donde < 0 ? esperadas.end() : esperadas.begin() + donde, s);
    if (esperadas.size() > 5) esperadas.erase(esperadas.begin());
  };
  // Reads the list both entry by entry and as it describes itself to the web door, so that the two
  // views are held to the same order.
  const auto comprueba = [&](int paso) {
    ASSERT_EQ(l.ListCount(), static_cast<int32_t>(esperadas.size())) << "step " << paso;
    for (size_t i = 0; i < esperadas.size(); ++i) {
      EXPECT_EQ(l.List(static_cast<int32_t>(i)), esperadas[i]) << "step " << paso;
    }
    EntradasDescritas descritas;
    l.DescribeKind(descritas);
    EXPECT_EQ(descritas.entradas, esperadas) << "step " << paso;
  };
  for (int i = 0; i < 23; ++i) {
    anade("e" + std::to_string(i));
    comprueba(i);
    if (i % 4 == 1) {
      anade("m" + std::to_string(i), 2);
      comprueba(i);
    }
    if (i % 5 == 2) {
      l.RemoveItem(1);
      esperadas.erase(esperadas.begin() + 1);
      comprueba(i);
    }
    if (i % 6 == 3) {
      l.SetList(0, "s" + std::to_string(i));
      esperadas[0] = "s" + std::to_string(i);
      comprueba(i);
    }
  }
  anade("llena");
  // The loop's last removal left four entries, so llena is the fifth, at 4. Adding ultima pushes
  // one out and moves llena to 3, and the limit of 2 then keeps just these two, with llena at 0.
  l.SetListIndex(4);
  anade("ultima");
  EXPECT_EQ(l.ListIndex(), 3) << "the selected entry stays selected";
  l.SetMaxItems(2);
  esperadas.erase(esperadas.begin(), esperadas.end() - 2);
  comprueba(100);
  EXPECT_EQ(l.ListIndex(), 0);
  l.Clear();
  esperadas.clear();
  comprueba(101);
  anade("otra");
  comprueba(102);
}

TEST_F(ControlsTest, ListBoxEditsKeepTheSelectionOnItsEntry) {
  ListBox& l = form_.List1;
  int clicks = 0;
  l.Click = [&] { ++clicks; };
  for (const char* s : {"a", "b", "c"}) l.AddItem(s);
  l.SetListIndex(2);
  l.SetListIndex(2);
  EXPECT_EQ(clicks, 1) << "Click fires when the selection changes";
  // c is selected at 2: z in front moves it to 3, removing z brings it back, and removing c itself
  // leaves -1.
  l.AddItem("z", 0);
  EXPECT_EQ(l.ListIndex(), 3);
  l.RemoveItem(0);
  EXPECT_EQ(l.ListIndex(), 2);
  l.RemoveItem(2);
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_EQ(ErrorOf([&] { l.RemoveItem(2); }), kInvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { l.AddItem("x", 5); }), kInvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { l.SetListIndex(2); }), kInvalidPropertyValue);
  l.Clear();
  EXPECT_EQ(l.ListCount(), 0);
  EXPECT_EQ(l.ListIndex(), -1);
}

TEST_F(ControlsTest, CheckBoxValueChangeFiresClick) {
  int clicks = 0;
  form_.Check1.Click = [&] { ++clicks; };
  // Going to 1 and then to 2 fires Click each time; setting 1 again does not.
  form_.Check1.SetValue(1);
  form_.Check1.SetValue(1);
  form_.Check1.SetValue(2);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ErrorOf([&] { form_.Check1.SetValue(3); }), kInvalidPropertyValue);
}

TEST_F(ControlsTest, FocusMovesWithLostFocusBeforeGotFocus) {
  std::vector<std::string> seen;
  form_.txtCantidad.GotFocus = [&] { seen.push_back("txt+"); };
  form_.txtCantidad.LostFocus = [&] { seen.push_back("txt-"); };
  form_.Command1.GotFocus = [&] { seen.push_back("cmd+"); };
  EXPECT_EQ(ErrorOf([&] { form_.txtCantidad.SetFocus(); }), kInvalidProcedureCall)
      << "the form is not shown";
  form_.Show();
  form_.txtCantidad.SetFocus();
  form_.txtCantidad.SetFocus();
  form_.Command1.SetFocus();
  EXPECT_EQ(seen, (std::vector<std::string>{"txt+", "txt-", "cmd+"}));
  EXPECT_TRUE(form_.Command1.HasFocus());
  EXPECT_EQ(form_.ActiveControl(), &form_.Command1);
  form_.txtCantidad.SetEnabled(false);
  // A disabled box and a label both refuse the focus; the casts give the list one element type.
  for (Control* c :
       {static_cast<Control*>(&form_.txtCantidad), static_cast<Control*>(&form_.Label1)}) {
    SCOPED_TRACE(c->Name());
    EXPECT_EQ(ErrorOf([&] { c->SetFocus(); }), kInvalidProcedureCall);
  }
  form_.Unload();
  EXPECT_EQ(form_.ActiveControl(), nullptr);
}

TEST_F(ControlsTest, ControlArrayElementsAreFoundByNameAndIndex) {
  form_.Get<CommandButton>("numeros", 2).Click();
  form_.Numeros[0].Click();
  EXPECT_EQ(form_.log, (std::vector<std::string>{"Numeros(2)", "Numeros(0)"}));
  EXPECT_EQ(form_.FindControl("Numeros"), nullptr) << "an element needs its index";
  EXPECT_EQ(ErrorOf([&] { form_.Numeros[3]; }), 340);
}

TEST_F(ControlsTest, AControlArrayMayLeaveIndexesOut) {
  Form form(screen_, "FrmHuecos");
  // UBound is the highest index, not Count - 1, and the brackets take an index, not a position:
  // teclas[2] is the button numbered 2, the second of the three. The gaps 1, 3 and 4 raise 340
  // just as -1 and 6 do.
  ControlArray<CommandButton> teclas{&form, "Teclas", {0, 2, 5}};
  EXPECT_EQ(teclas.Count(), 3);
  EXPECT_EQ(teclas.UBound(), 5);
  EXPECT_EQ(&form.Get<CommandButton>("Teclas", 5), &teclas[5]);
  EXPECT_EQ(teclas[2].Index(), 2);
  for (int16_t falta : {-1, 1, 3, 4, 6}) {
    EXPECT_EQ(ErrorOf([&] { teclas[falta]; }), 340) << falta;
  }
}

}  // namespace
}  // namespace platform
