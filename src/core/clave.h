#ifndef ZOV_CORE_CLAVE_H_
#define ZOV_CORE_CLAVE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms.h"

class Programa;

// The modal touch keypad that asks for a numeric code. The caller puts the
// prompt in p.Nucleo().TextoMensaje and, to hide the cancel key, "1" in
// ValorIntroducido, shows it modally and then reads Cancelado and, when it
// is false, ValorIntroducido: the accepted code exactly as typed. The load
// reads that input and then empties ValorIntroducido and clears Cancelado,
// so a cancel (the key, Escape) or a close by other means than its keys
// (which counts as a cancel) hands back Cancelado on and an empty code.
// Without its cancel key, the accept key with nothing typed is the way
// back: a cancel. The typed code is published to viewers as dots, unless
// the caller set TecladoMuestraDigitos for a number. While wrong codes
// make it wait (AnotaClaveErronea) it takes no code and says so.
class FrmClave final : public platform::Form {
 public:
  explicit FrmClave(Programa& p);

  // For the card and wristband readers, which put the read code in
  // txtCantidad: accepts it as the accept key would (a code that is not a
  // number is refused the same way).
  void MarcaOperadorTarjetas();

  // The code; only digits, the comma and Backspace can be typed, Enter
  // accepts and Escape cancels.
  platform::TextBox txtCantidad{this, "txtCantidad"};
  platform::Label LblTitulo{this, "LblTitulo"};
  // Key n types the digit n: appended, or replacing the whole text while
  // some text is selected.
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", 10};
  // 0 accepts the code; 1 deletes its last character.
  platform::ControlArray<platform::CommandButton> Aceptarr{this, "Aceptarr", 2};
  platform::CommandButton CmdSalir{this, "CmdSalir"};
  // Flashes the background every 250 ms while the keypad is active.
  platform::TimerControl Timer1{this, "Timer1"};
  platform::Frame FrameCentrado{this, "FrameCentrado"};

  int16_t ContadorParpadeo = 0;

 protected:
  void Form_Load() override;
  void Form_Unload(int16_t& Cancel) override;

 private:
  // A number under the regional number syntax is handed back and the keypad
  // closes; any other text stays, selected, so the next digit replaces it.
  void AceptaClave();
  void CancelaClave();
  void SeleccionaTodo();

  Programa& p_;
  // Whether a key of the keypad closed it this time.
  bool respondido_ = false;
  // The cancel key is hidden this time.
  bool sin_cancelar_ = false;
  // The prompt of this time.
  std::string prompt_;
};

// A code checked against the users was wrong, or right. From the third
// wrong code in a row the keypad takes no code for a while, twice as long
// at each further one (1 s, 2 s, 4 s, ... up to a minute), so that codes
// cannot be tried one after another at a machine's pace; a right code
// ends the wait.
void AnotaClaveErronea(Programa& p);
void AnotaClaveCorrecta(Programa& p);

// The keypad object of one program (p.Parte<DialogoClave>()), so every
// caller and the card readers reach the same form.
struct DialogoClave {
  explicit DialogoClave(Programa& p) : formulario(std::make_unique<FrmClave>(p)) {}
  std::unique_ptr<FrmClave> formulario;
};

#endif  // ZOV_CORE_CLAVE_H_
