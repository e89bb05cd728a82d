#ifndef ZOV_MAINWINDOW_TEMPORIZADORES_VENTANA_H_
#define ZOV_MAINWINDOW_TEMPORIZADORES_VENTANA_H_

#include <cstdint>
#include <string>

#include "platform/form.h"
#include "platform/screen.h"

class Programa;
class FrmVentasTactilSuper;

// The counters and flags of the window's timers that live for the run,
// p.Parte<EstadoTemporizadores>().
struct EstadoTemporizadores {
  explicit EstadoTemporizadores(Programa&) {}

  // Housekeeping ticks since the guest internet codes were last refilled.
  int16_t ContadorCodigosInternet = 0;
  // Housekeeping ticks seen with new data waiting for a restart.
  int16_t MinutosNuevosDatos = 0;
  // Housekeeping ticks since the cash recycler's reply folder was swept.
  int32_t ContadorArchivoCajon = 0;
  // Idle ticks of the sales screen, also read by the table-plan key.
  int16_t ContadorInactividad = 0;
  // A key of the article keyboard has been held down long enough; the
  // article and family keys read and clear it.
  bool PulsacionLarga = false;
  // The drawer was seen open, so its next closing writes an audit row.
  bool PendienteCierreCajon = false;
};

// The main window's housekeeping, idle, camera, drawer and long-press
// timers. On attaching it connects TmrTarifa, tmrSalvapantallas,
// TmrCamara, TmrEstadoCajon and TmrPulsacionLarga, and gives the timers no
// step of the program starts their work: the idle timer runs each second
// when Salvapantallas is above 0, the camera timer fires once 5 s after
// the load when the camera feed is on, the drawer timer looks at the drawer
// each second when CajonControl is on. Every timer runs on the program's
// clock.
class TemporizadoresVentana final : public platform::FormHandler {
 public:
  TemporizadoresVentana(Programa& p, FrmVentasTactilSuper& frm);

  // The housekeeping tick: the cash-status report (only on the computer
  // that holds the database, RutaServidor "LOCAL", with EmailActivo, the
  // window in front and a numeric EnvioTiempoCajas); then, with the
  // database up, the guest internet codes every PincodeActualiza + 1 ticks;
  // then, with the window in front, the restart question on the 11th tick
  // that sees NUEVOSDATOS "SI" (yes: NUEVOSDATOS "TURBOAUTO", the close-all
  // step, the restart launcher when both its files are there, the end of
  // the program), the tariff, the sweep of the cash recycler's replies on
  // every 62nd tick on the computer that drives it, and the quick-products
  // page when it is shown. Any error ends the tick, written to the daily
  // log as "tmrtarifa_timer" and its description; the counters keep their
  // values. Only the program's end leaves it.
  void TmrTarifa_Timer();
  // Sends the cash-status report when EnvioTiempoCajas hours (3 when it is
  // not above 0) have passed since ULTIMO_ENVIO_CAJAS (at once when it is
  // missing or no date) and now lies in EnvioHorarioCajas: builds it
  // (imprimirEmailTodasCajas), shows the e-mail window and writes now to
  // ULTIMO_ENVIO_CAJAS. Errors reach the caller.
  void CompruebaEnvioCajas();

  // The idle tick: while the main window is in front and the pointer stays
  // where it was, counts TicksInactivo up; at 60 and at Salvapantallas the
  // quantity box goes back to "1", and at Salvapantallas the waiter must
  // identify again (CmdOperador): in shop mode with TiendaOperMesa the
  // waiter's own table "100" + waiter opens; elsewhere a new waiter sends
  // the screen to the table plan (CobrarPlaning) or parks the other
  // waiter's order on the default table (ParkingAuto). Any error is
  // written as "Error Salvapantallas" and ends the tick.
  void tmrSalvapantallas_Timer();
  // The camera one-shot: once the window is in front with the feed and the
  // database up, it stops, blanks the recorder's overlay when
  // CamaraBorraLinea (camera modes 0 and 2) and starts the camera-control
  // program when missing. Each step's error is written as
  // "tmrcamara_timer" and its description, and the next step runs.
  void TmrCamara_Timer();
  // With CajonControl, shows the OPOS drawer's state: "?" unknown, "C"
  // closed, "A" open with the close key FpCerrarCajon shown; the first
  // closed state after an open one writes the drawer-closed audit row.
  // Another state changes nothing. An error of the drawer window is
  // written as "TmrEstadoCajon " and its description.
  void TmrEstadoCajon_Timer();
  // A key held down until this tick is a long press: PulsacionLarga stays
  // set only when ArticuloEdicion is on; the timer stops.
  void TmrPulsacionLarga_Timer();

  // The user acted on the sales screen: the idle count starts again.
  void ReiniciaInactividad() { TicksInactivo = 0; }

  // The idle state of the window: the ticks, and the pointer's position
  // when idling began ((0, 0) for none) and at the last tick.
  int16_t TicksInactivo = 0;
  platform::Screen::Point PosicionRatonGuardada;
  platform::Screen::Point PosicionRatonActual;

 private:
  bool VentanaDelante() const;
  // The idle action at the threshold.
  void AccionInactividad(const std::string& operador_inicio);
  // The table opened and loaded again, the grid's cursor on its last line.
  void AbreYCargaMesa(const std::string& mesa);
  // Parks the order on screen when it is not the waiter's, and reloads.
  void AparcaSiNoEsDelOperador(const std::string& mesa);
  // The restart after new data, when the user says yes. Never returns.
  [[noreturn]] void ReiniciaPorDatosNuevos();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_MAINWINDOW_TEMPORIZADORES_VENTANA_H_
