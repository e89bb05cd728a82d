#ifndef ZOV_DIALOGOS_PLANO_NUMERO_H_
#define ZOV_DIALOGOS_PLANO_NUMERO_H_

#include <cstdint>

#include "platform/forms.h"

class Programa;

// The table plan by number: a touch keypad on which the waiter types the
// number of the next table. Its exchange is the table plans' own
// (tables/plano_mesas.h): the load takes the current table's code from
// p.Nucleo().ValorIntroducido and shows it in txtMesa, selected, so the
// first digit replaces it, and sets Cancelado on, so a close by any other
// means than its keys chooses nothing, whatever an earlier dialog left.
// "OK" (or Enter) with the number of a table of the tables cache
// (MesasMemoria) hands back that table's nMesa in ValorIntroducido with
// Cancelado off and closes; a number of no table, or a text that is no
// whole number, stays selected with "No existe la mesa <text>" on
// LblAviso. "Salir" (or Escape) closes with Cancelado on and
// ValorIntroducido as it was given.
class FrmPlaningNumero final : public platform::Form {
 public:
  explicit FrmPlaningNumero(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label LblTitulo{this, "LblTitulo"};
  // The number; only digits and Backspace can be typed.
  platform::TextBox txtMesa{this, "txtMesa"};
  platform::Label LblAviso{this, "LblAviso"};
  // Key n types the digit n: appended, or replacing a selected text.
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  // 0 accepts the number; 1 deletes its last digit.
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 2};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  void Acepta();
  void Cancela();
  void Selecciona();

  Programa& p_;
};

#endif  // ZOV_DIALOGOS_PLANO_NUMERO_H_
