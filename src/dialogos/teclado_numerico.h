#ifndef ZOV_DIALOGOS_TECLADO_NUMERICO_H_
#define ZOV_DIALOGOS_TECLADO_NUMERICO_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;

// The number keypad of the sales screen's number and amount prompts (the
// diners key, the opening cash, the entry's quantity and price). The load
// reads its input from p.Nucleo(): TextoMensaje as the prompt on
// LblTitulo, ValorIntroducido as the number to start from in txtNumero,
// selected, so the first key replaces it, and ParametroDialogo as the mode:
// one holding "NONEGATIVOS" hides the sign key and refuses a negative
// number; one holding "NOCANCELAR" hides "Salir"; the diners' mode
// (TeclasMesa::kModoComensales) asks a count, so it hides the decimal key
// and refuses a fraction. Then it sets Cancelado on, so a close by other
// means than its keys hands nothing back, whatever an earlier dialog left.
// "OK" (or Enter) with a number the mode allows hands it back in
// ValorIntroducido as typed, with Cancelado off, and closes; any other text
// stays, selected, with "Número no válido" on LblAviso. "Salir" (or
// Escape, where cancelling is allowed) closes with Cancelado on and
// ValorIntroducido as it was given.
class FrmTecladoNumerico final : public platform::Form {
 public:
  explicit FrmTecladoNumerico(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblTitulo{this, "LblTitulo"};
  // Only digits, the comma, the minus sign and Backspace can be typed.
  platform::TextBox txtNumero{this, "txtNumero"};
  platform::Label LblAviso{this, "LblAviso"};
  // Key n types the digit n: appended, or replacing a selected text.
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  // 0 accepts the number; 1 deletes its last character.
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 2};
  platform::CommandButton CmdSalir{this, "CmdSalir"};
  // The decimal comma, and the sign key, which turns the number negative
  // or back.
  platform::CommandButton CmdComa{this, "CmdComa"};
  platform::CommandButton CmdSigno{this, "CmdSigno"};

 protected:
  void Form_Load() override;

 private:
  void Teclea(const std::string& texto);
  void CambiaSigno();
  void Acepta();
  void Cancela();
  void Selecciona();

  Programa& p_;
  bool negativos_ = true;
  bool cancelar_ = true;
  bool decimales_ = true;
};

#endif  // ZOV_DIALOGOS_TECLADO_NUMERICO_H_
