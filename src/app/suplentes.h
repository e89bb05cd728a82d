#ifndef ZOV_APP_SUPLENTES_H_
#define ZOV_APP_SUPLENTES_H_

#include <functional>
#include <string>

#include "platform/forms.h"

class Programa;

// Stand-ins for the article entry's dialogs that belong to other programs
// of the suite (the combination's components, the menu's courses), for a
// demo or a whole-program test driven through the web door. Each is a
// small form under the dialog's own name: it says what the program asked,
// a person types the answer in one line and accepts, and the stand-in
// hands it back the way the dialog would. Cancelling hands back nothing
// and sets Cancelado.

// How one dialog's answer line becomes its hand-over.
struct Suplente {
  // What the form says the program asks, from the exchange record.
  std::function<std::string(Programa&)> pregunta;
  // How the answer is written, shown under the question.
  std::string formato;
  // Writes the answer into the hand-over; raises Error(kTypeMismatch) for a
  // line it cannot read, leaving the hand-over empty.
  std::function<void(Programa&, const std::string&)> entrega;
};

class FrmSuplente final : public platform::Form {
 public:
  FrmSuplente(Programa& p, const std::string& nombre, Suplente suplente);

  platform::Label LblPregunta{this, "LblPregunta"};
  platform::Label LblFormato{this, "LblFormato"};
  platform::TextBox TxtRespuesta{this, "TxtRespuesta"};
  platform::Label LblError{this, "LblError"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};

 protected:
  void Form_Load() override;

 private:
  void Acepta();

  Programa& p_;
  Suplente suplente_;
};

// The components of a combination: the chosen codes, one per unit,
// separated by blanks or commas, into ComponentesCombinado from index 1.
Suplente SuplenteCombinacion();
// The courses of a menu: "course:code" or "course:code:quantity" items
// separated by blanks, into MenuComponentes, each course's dishes from its
// first slot on.
Suplente SuplenteMenu();

// Registers both stand-ins with the dialog host under the dialogs' names.
void InstalaSuplentes(Programa& p);

#endif  // ZOV_APP_SUPLENTES_H_
