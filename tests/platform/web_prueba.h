#ifndef ZOV_TESTS_PLATFORM_WEB_PRUEBA_H_
#define ZOV_TESTS_PLATFORM_WEB_PRUEBA_H_

#include <string>
#include <vector>

#include "platform/forms.h"

namespace platform {

// A small form of every kind the web door shows: a frame holding a list, a
// control array of keys, a text box, a check box, a label, a picture, a
// progress bar and a timer. Its handlers note what ran in `log`.
class FrmWeb final : public Form {
 public:
  explicit FrmWeb(Screen& screen, std::string name = "frmWeb") : Form(screen, std::move(name)) {
    SetCaption("Prueba");
    Move(150, 300, 9000, 6000);
    SetBackColor(0x00FF8000);
    Marco.Move(100, 100, 4000, 3000);
    Lista.SetContainer(&Marco);
    Lista.AddItem("uno");
    Lista.AddItem("dos");
    Teclas[0].SetCaption("A");
    Teclas[1].SetCaption("B");
    Apagada.SetEnabled(false);
    Reloj.SetInterval(0);
    Teclas[0].Click = [this] { log.push_back("Teclas(0)"); };
    Teclas[1].Click = [this] {
      log.push_back("Teclas(1)");
      Etiqueta.SetCaption("pulsada");
    };
    Lista.Click = [this] { log.push_back("Lista " + std::to_string(Lista.ListIndex())); };
    Casilla.Click = [this] { log.push_back("Casilla " + std::to_string(Casilla.Value())); };
    Caja.KeyPress = [this](int16_t& key) { log.push_back("KeyPress " + std::to_string(key)); };
    Caja.KeyDown = [this](int16_t& code, int16_t) {
      log.push_back("KeyDown " + std::to_string(code));
    };
    Caja.KeyUp = [this](int16_t& code, int16_t) { log.push_back("KeyUp " + std::to_string(code)); };
    Caja.GotFocus = [this] { log.push_back("GotFocus Caja"); };
    Etiqueta.MouseDown = [this](int16_t button, int16_t, float x, float y) {
      log.push_back("MouseDown " + std::to_string(button) + " " + std::to_string(int(x)) + " " +
                    std::to_string(int(y)));
    };
    Etiqueta.MouseUp = [this](int16_t button, int16_t, float, float) {
      log.push_back("MouseUp " + std::to_string(button));
    };
  }

  Frame Marco{this, "Marco"};
  ListBox Lista{this, "Lista"};
  ControlArray<CommandButton> Teclas{this, "Teclas", 2};
  TextBox Caja{this, "Caja"};
  CheckBox Casilla{this, "Casilla"};
  Label Etiqueta{this, "Etiqueta"};
  CommandButton Apagada{this, "Apagada"};
  Image Foto{this, "Foto"};
  ProgressBar Barra{this, "Barra"};
  TimerControl Reloj{this, "Reloj"};

  std::vector<std::string> log;
};

// A form with a grid of ticket lines (a heading row, a hidden column, a
// bold red cell) and a date picker, 9 rows for a body of 4 visible ones.
class FrmRejillaWeb final : public Form {
 public:
  explicit FrmRejillaWeb(Screen& screen) : Form(screen, "frmRejillaWeb") {
    SetCaption("Lineas");
    Move(600, 600, 6000, 4000);
    Lineas.Move(120, 120, 4500, 1200);
    Lineas.SetRows(9);
    Lineas.SetCols(3);
    Lineas.SetColWidth(0, 0);
    Lineas.SetColWidth(2, 1200);
    Lineas.SetRowHeight(8, 480);
    Lineas.SetTextMatrix(0, 1, "Plato");
    Lineas.SetTextMatrix(0, 2, "Importe");
    Lineas.SetColAlignment(2, FlexGrid::kAlignRightCenter);
    Lineas.SetBackColorFixed(0x00C0C0C0);
    Fecha.Move(120, 1500, 3000, 330);
    Fecha.SetFormat(DTPicker::kCustom);
    Fecha.SetCustomFormat("dddd dd MMMM");
    Lineas.Click = [this] {
      log.push_back("Click " + std::to_string(Lineas.MouseRow()) + "," +
                    std::to_string(Lineas.MouseCol()));
    };
    Fecha.Change = [this] { log.push_back("Change " + Fecha.ShownText()); };
  }

  FlexGrid Lineas{this, "Lineas"};
  DTPicker Fecha{this, "Fecha"};
  std::vector<std::string> log;
};

}  // namespace platform

#endif  // ZOV_TESTS_PLATFORM_WEB_PRUEBA_H_
