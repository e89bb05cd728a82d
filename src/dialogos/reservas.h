#ifndef ZOV_DIALOGOS_RESERVAS_H_
#define ZOV_DIALOGOS_RESERVAS_H_

#include "platform/forms.h"

class Programa;

// The reservations window of the sales screen (the slot
// PuertoDialogos::MuestraReservas), shown modally by the reservations
// notice's labels, which refresh the notice once it closes. Each load
// lists today's reservations not yet notified (ReservasDeHoy), by time,
// one line each: "HH:MM  Reserva <NRESERVA>". It hands nothing back.
// "Cerrar" closes it. A failed read is written to the daily log as
// "FrmReservas " and the error's description, with "No se pueden leer las
// reservas" on LblAviso.
inline constexpr char kVentanaReservas[] = "FrmReservas";

class FrmReservas final : public platform::Form {
 public:
  explicit FrmReservas(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::ListBox LstReservas{this, "LstReservas"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdCerrar{this, "CmdCerrar"};

 protected:
  void Form_Load() override;

 private:
  void LeeReservas();

  Programa& p_;
};

#endif  // ZOV_DIALOGOS_RESERVAS_H_
