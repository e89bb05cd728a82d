/*
 * Lays out and wires a keypad for typing digits into a text box. The layout functions place the
 * caller's controls in one frame, sharing the column and row tables so digits and commands line
 * up. Wiring is a separate step that ties the command keys and the box's own key presses to the
 * same two callbacks. Digit keys get no Click handler here; TecleaDigito puts a digit in the box.
 */
#include "core/teclado.h"

#include <string>

#include "core/disposicion_tactil.h"
#include "platform/regional_text.h"

void ColocaMandosTeclado(platform::Frame& marco, platform::CommandButton& aceptar,
                         platform::CommandButton& borrar, platform::CommandButton& salir) {
  // The accept key is 735 + 4440 - 3600 = 1575 tall, so from 3600 it ends at 5175, level with the
  // 0 key.
  const struct {
    platform::CommandButton& tecla;
    const char* texto;
    int32_t fila;
    int32_t alto;
  } mandos[] = {{aceptar, "OK", 2, kLadoTecla + kFilasTeclado[3] - kFilasTeclado[2]},
                {borrar, "<", 0, kLadoTecla},
                {salir, "Salir", 1, kLadoTecla}};
  for (const auto& m : mandos) {
    m.tecla.SetContainer(&marco);
    m.tecla.SetCaption(m.texto);
    m.tecla.Move(kColumnasTeclado[3], kFilasTeclado[m.fila], kLadoTecla, m.alto);
  }
}

void ColocaDigitosTeclado(platform::Frame& marco,
                          platform::ControlArray<platform::CommandButton>& numeros) {
  for (const PosicionTecla& t : kDigitosTeclado) {
    // Indexed by digit, not by table position: digit 5 goes to left 1440, top 2760.
    platform::CommandButton& tecla = numeros[t.digito];
    tecla.SetCaption(std::to_string(t.digito));
    tecla.SetContainer(&marco);
    tecla.Move(kColumnasTeclado[t.columna], kFilasTeclado[t.fila], kLadoTecla, kLadoTecla);
  }
}

void ColocaCabeceraTeclado(platform::Frame& marco, platform::Label& titulo, platform::TextBox& caja,
                           platform::Label& aviso) {
  marco.Move(240, 240, 4560, 5400);
  titulo.SetContainer(&marco);
  titulo.Move(120, 120, 4320, 495);
  teclas_tactiles::Letra(titulo, 14);
  caja.SetContainer(&marco);
  // The width reaches the command column's right edge: 3120 + 735 - 600 = 3255.
  caja.Move(kColumnasTeclado[0], 675, kColumnasTeclado[3] + kLadoTecla - kColumnasTeclado[0], 495);
  caja.SetFontName("Arial");
  caja.SetFontSize(16);
  aviso.SetContainer(&marco);
  aviso.Move(120, 1260, 4320, 495);
  teclas_tactiles::Letra(aviso, 12);
}

void ConectaMandosDigitos(platform::TextBox& caja, platform::CommandButton& aceptar,
                          platform::CommandButton& borrar, platform::CommandButton& salir,
                          std::function<void()> acepta, std::function<void()> cancela) {
  aceptar.Click = acepta;
  // Holds the box by reference, so the box must outlive this handler.
  borrar.Click = [&caja] {
    const std::string texto = caja.Text();
    if (!texto.empty()) caja.SetText(texto.substr(0, texto.size() - 1));
  };
  salir.Click = cancela;
  caja.KeyPress = [acepta, cancela](int16_t& KeyAscii) {
    if (KeyAscii == kTeclaIntro) {
      KeyAscii = 0;
      acepta();
    } else if (KeyAscii == kTeclaEscape) {
      KeyAscii = 0;
      cancela();
    } else if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == kTeclaBorrar)) {
      KeyAscii = 0;
    }
  };
}

void TecleaDigito(platform::TextBox& caja, int16_t digito) {
  const std::string texto = std::to_string(digito);
  // Without a selection "12" and 5 give "125", wherever the caret is; with one, only "5" remains.
  caja.SetText(caja.SelLength() == 0 ? caja.Text() + texto : texto);
  caja.SetSelStart(platform::Len(caja.Text()));
  caja.SetSelLength(0);
}
