#ifndef ZOV_DIALOGOS_TECLADO_IMPORTE_H_
#define ZOV_DIALOGOS_TECLADO_IMPORTE_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;

// The number keypad of the sales screen's amount and number prompts (the
// opening cash among them). The caller puts the prompt in
// p.Nucleo().TextoMensaje, the mode in ParametroDialogo and the start value
// in ValorIntroducido. The load shows the prompt and the start value,
// selected, so the first key replaces it, and sets Cancelado on, so a close
// by any other means than its keys hands back nothing. A mode that begins
// "NONEGATIVOS" takes no negative number (no sign key); one that holds
// "NOCANCELAR" offers no "Salir". "OK" (or Enter) with a number hands it
// back in ValorIntroducido as typed, with Cancelado off, and closes; a text
// that is no number stays, selected, with kNoEsNumero on LblAviso. "Salir"
// (or Escape) closes with Cancelado on and ValorIntroducido as given.
class FrmTecladoNumerico final : public platform::Form {
 public:
  static constexpr char kNoEsNumero[] = "No es un número";

  explicit FrmTecladoNumerico(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblTitulo{this, "LblTitulo"};
  // The number; digits, the comma, the sign where allowed and Backspace
  // can be typed.
  platform::TextBox txtValor{this, "txtValor"};
  platform::Label LblAviso{this, "LblAviso"};
  // Key n types the digit n: appended, or replacing a selected text.
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  platform::CommandButton CmdComa{this, "CmdComa"};
  // Changes the number's sign; hidden for the modes without negatives.
  platform::CommandButton CmdSigno{this, "CmdSigno"};
  // 0 accepts the number; 1 deletes its last character.
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 2};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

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
  bool cancelable_ = true;
};

#endif  // ZOV_DIALOGOS_TECLADO_IMPORTE_H_
