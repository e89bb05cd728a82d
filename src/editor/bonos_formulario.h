#ifndef ZOV_EDITOR_BONOS_FORMULARIO_H_
#define ZOV_EDITOR_BONOS_FORMULARIO_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;
struct DatosBuscaCodigoBono;
struct TarjetaBono;
enum class FalloBono;

// The voucher window (kBuscaCodigoBono), shown modally over the line of
// DatosBuscaCodigoBono. A code typed or read into Text1 is looked up 300 ms
// after its last change (Timer1): the card's uses left, observations,
// expiry and scope are shown, and "Aplicar Bono" is offered exactly when
// the card covers the line. With "Aplicar a todo el documento" ticked the
// look-up and the use run over every line of the current table whose
// description holds no ".BONO.". "Aplicar Bono" uses the card
// (AplicaBonoLinea) and closes; "Cerrar" closes with Cancelado set;
// "Consulta" opens the list of every card (kListaBonos). Each refusal is
// TipoMensaje 1 on the message list; a failing statement is logged as
// "BuscaBono " and its description and listed too, and the window goes on.
class FrmBuscaCodigoBono final : public platform::Form {
 public:
  explicit FrmBuscaCodigoBono(Programa& p);

  platform::Frame Frame1{this, "Frame1"};
  platform::Label Label1{this, "Label1"};
  platform::TextBox Text1{this, "Text1"};
  platform::CommandButton Boton1{this, "Boton1"};
  platform::CheckBox Check1{this, "Check1"};
  platform::Label Label2{this, "Label2"};
  platform::Label LblSaldo{this, "LblSaldo"};
  platform::Label Label3{this, "Label3"};
  platform::Label LblObservaciones{this, "LblObservaciones"};
  platform::Label Label4{this, "Label4"};
  platform::Label LblCaducidad{this, "LblCaducidad"};
  platform::Label LblAmbito{this, "LblAmbito"};
  platform::Label LblArticuloBono{this, "LblArticuloBono"};
  platform::CommandButton Command1{this, "Command1"};
  platform::CommandButton Command2{this, "Command2"};
  platform::CommandButton SonicClickUltra1{this, "SonicClickUltra1"};
  platform::TimerControl Timer1{this, "Timer1"};
  platform::TimerControl Timer2{this, "Timer2"};

  // The colour pulse's step, 0 at load.
  int16_t NumeroColor = 0;

  // The look-up of a card for the line of the public variables: the value
  // fields filled, then the card checked (and, with `aplicar`, used).
  // Cancelado is set at the end of every call.
  void BuscaBono(const std::string& codigo, bool aplicar);

 protected:
  void Form_Load() override;

 private:
  void MuestraTarjeta(const TarjetaBono& t);
  void Rechaza(FalloBono fallo, const std::string& codigo, const TarjetaBono& t, bool aplicando);
  void AnotaRechazo(const std::string& texto);
  bool EnDocumento() const { return Check1.Value() == 1; }
  // Runs `busca` for the line of the public variables, or for every line
  // of the current table without ".BONO." copied into them in turn.
  template <class F>
  void PorLineas(F busca);
  void BuscaTrasEscribir();
  void AplicaBono();
  void Consulta();

  Programa& p_;
  DatosBuscaCodigoBono& d_;
};

#endif  // ZOV_EDITOR_BONOS_FORMULARIO_H_
