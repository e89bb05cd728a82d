#ifndef ZOV_STARTUP_SALIR_H_
#define ZOV_STARTUP_SALIR_H_

#include "platform/forms.h"

class Programa;

// The exit dialog that every exit key opens: "Apagar" tidies up what
// belongs to this computer and closes with Cancelado off (the caller goes
// on leaving); "Bloquear" locks the computer until an administrator's or
// advanced user's code is typed and closes with Cancelado on; "Cancelar"
// closes with Cancelado on.
class FrmSalir final : public platform::Form {
 public:
  explicit FrmSalir(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label Label1{this, "Label1"};
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton Command2{this, "Command2"};
  platform::CommandButton Command3{this, "Command3"};

 protected:
  void Form_Load() override;

 private:
  void Apagar();
  void Bloquear();
  void Centra();
  // Closes every open table without order lines, each in one statement
  // that frees it only while the store holds none of its lines (a line rung
  // elsewhere after the read keeps it open); each failing statement is
  // skipped.
  void CierraMesasVacias();
  // Unloads the background-music window; each failing statement is skipped.
  void CierraVentanasSalida();

  Programa& p_;
};

// Shows the exit dialog modally and returns Cancelado as it left it: false
// when the user chose to leave.
bool MuestraSalir(Programa& p);

#endif  // ZOV_STARTUP_SALIR_H_
