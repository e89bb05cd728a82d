#ifndef ZOV_DIALOGOS_AVISO_TIEMPO_H_
#define ZOV_DIALOGOS_AVISO_TIEMPO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;

// The open tables with their booking, in end-time order, as the time-up
// warning reads them on Connection1.
inline const ComandoAlmacenado kMesasAvisoTiempo{
    "MesasAvisoTiempo",
    "SELECT nMesa, Descripcion, Hora, HoraFin, Fecha FROM DefMesas WHERE MesaAbierta <> 0 "
    "ORDER BY HoraFin, nMesa",
    1};

// The time-up warning of the table-time tick (tables/tiempo_mesa.h,
// kAvisoTiempoMesas), flashing while it is the active window: one touch key
// per open table whose booked time is up now (TiempoCumplido; a table
// without a booking, HoraFin Null or "SinHora", is never listed), warned
// already or not, since the tick marks them warned before it shows the
// warning; each key shows the table's name and its end time. Its exchange is
// the tick's: the load empties p.Nucleo().TextoMensaje, so a close by other
// means than a table's key opens nothing; a table's key leaves its nMesa in
// TextoMensaje and closes; "Seguir" closes leaving "". A failed read is
// written to the daily log as "FrmAvisoTiempoMesas " and the error's
// description and leaves only "Seguir", with "No se pueden leer las mesas"
// on LblAviso.
class FrmAvisoTiempoMesas final : public platform::Form {
 public:
  static constexpr int16_t kMesasPorPagina = 8;

  explicit FrmAvisoTiempoMesas(Programa& p);

  // One table listed: its number, its name and its end time "HH:MM".
  struct MesaAvisada {
    std::string NMesa;
    std::string Descripcion;
    std::string Fin;
  };
  const std::vector<MesaAvisada>& Mesas() const { return mesas_; }

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::ControlArray<platform::CommandButton> BtMesa{this, "BtMesa", kMesasPorPagina};
  // Previous and next page of the tables.
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdSeguir{this, "CmdSeguir"};
  // Flashes the background every 250 ms while the warning is active.
  platform::TimerControl Timer1{this, "Timer1"};

  int16_t ContadorParpadeo = 0;

 protected:
  void Form_Load() override;

 private:
  void LeeMesas();
  void MuestraPagina(int16_t pagina);
  void PulsaMesa(int16_t k);

  Programa& p_;
  std::vector<MesaAvisada> mesas_;
  int16_t pagina_ = 0;
};

#endif  // ZOV_DIALOGOS_AVISO_TIEMPO_H_
