#ifndef ZOV_TABLES_TIEMPO_MESA_H_
#define ZOV_TABLES_TIEMPO_MESA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/forms.h"

class AnfitrionDialogos;
class FrmVentasTactilSuper;
class Programa;
struct AjustesTarifasArticulos;
struct InterruptoresServicios;
struct RutasYNombreBase;
struct SesionVenta;

// The table time of the sales window: the housekeeping tick Timer1 (the
// clock, the time the current table has been open, the time-up warning, the
// timed lines and the camera feed's upkeep), the re-pricing of the timed
// lines (type "J", charged by the minute) and the time-up check of the open
// tables.

// The time-up warning, a form of another program of the suite, shown by name
// through the dialog host. It is given an empty TextoMensaje and leaves in it
// the code of a table to open, or "" to stay.
inline constexpr char kAvisoTiempoMesas[] = "FrmAvisoTiempoMesas";

// The forms whose being active lets Timer1 act (compared in upper case):
// the sales window, and the operator chooser, on which only the clock runs.
inline constexpr char kNombreVentanaVentas[] = "FRMVENTASTACTILSUPER";
inline constexpr char kNombreVentanaCamarero[] = "FRMCAMARERO";

// Minutes between two times of day, counted as the minute boundaries passed
// and wrapping at midnight: 22:30 to 00:10 is 100, 23:59 to 00:00 is 1, the
// same minute 0. Seconds are not looked at.
int32_t MinutosEntre(const platform::DateTime& desde, const platform::DateTime& hasta);

// Whether a table opened on `fecha` at `hora` (Fecha and Hora of DefMesas)
// and booked until `fin` (a time of day) is up at `ahora`. The booking ends
// on the opening day at `fin`, or on the next day when `fin` is not later
// than `hora` (it runs past midnight): 23:00 to 01:00 is up from 01:00 of the
// next day on, 20:00 to 22:00 from 22:00 of the same day on, and both stay up
// until the table is closed. Only the date part of `fecha` and the time
// parts of `hora` and `fin` count.
bool TiempoCumplido(const platform::DateTime& fecha, const platform::DateTime& hora,
                    const platform::DateTime& fin, const platform::DateTime& ahora);

// The open tables not yet warned (MesaAbierta true, Avisado false in
// DefMesas, read on Connection1 in HoraFin order) whose booked time is up
// now (TiempoCumplido), in that order. A table whose HoraFin is Null or
// "SinHora" has no booking and is never among them. A table with no opening
// date counts as opened on the last day its opening time was passed. An
// error is logged as "ControlMesasTiempo" and its description: a failed read
// gives no tables, a row whose values cannot be read is skipped.
std::vector<std::string> MesasTiempoCumplido(Programa& p);

// -1 when some open table not yet warned is up (MesasTiempoCumplido), else 0.
int16_t ControlMesasTiempo(Programa& p);

// Marks the tables warned (Avisado true in DefMesas), so the time-up check
// does not report them again. An error is logged as "ControlMesasTiempo" and
// its description, and the next table is marked.
void MarcaMesasAvisadas(Programa& p, const std::vector<std::string>& mesas);

// Re-prices the current table's timed lines (TipoArticulo "J": Punitario the
// price of a minute, the start the "hh:mm" after the last "-" of FechaHora):
// minutes := MinutosEntre(start, now) (brought to two decimals, so whole),
// amount := minutes x Punitario, not rounded (0,333 a minute for 7 minutes
// is 2,331). Only a line whose amount grows changes: Cantidad := minutes, Precio
// := amount, in LineasMesa and in the line store (ModificarLineaMesa of
// MesaActual and the line's Nlinea); a line the store no longer holds
// (another till took it) is passed over, its copy in LineasMesa as it
// was. When some line changed, the grid is
// refilled (the slot cargagrid2). An error ends it, logged as "error
// recalcula mesa " and its description: lines already changed stay changed
// and the grid is not refilled.
void RecalculaMesa(Programa& p);

// What the tick of Timer1 on the sales window works on, looked up once at
// its door (Timer1_Timer) and handed down its steps, so the tick shows what
// it reads and writes.
struct TickVentanaVentas {
  Programa& p;
  FrmVentasTactilSuper& frm;
  // ContadorCiclosTimer1, HoraAperturaMesa, MesaCambio.
  SesionVenta& sesion;
  // ControlTiempoMesas, CamarasActivas.
  const InterruptoresServicios& interruptores;
  // ArticulosTemporal.
  const AjustesTarifasArticulos& tarifas;
  // RutaServidor, NombreBase.
  const RutasYNombreBase& rutas;
  // The time-up warning.
  AnfitrionDialogos& dialogos;
};
TickVentanaVentas TickVentanaVentasDe(Programa& p, FrmVentasTactilSuper& frm);

// The tick of Timer1. While the connection flag is down (HayConexion off)
// it only shows the time in lblclock ("HH:MM") with the sales window or the
// operator chooser in front. With the operator chooser active (kNombreVentanaCamarero)
// only lblclock shows the time "HH:MM"; with the sales window active:
// lblclock; ContadorCiclosTimer1 + 1; LblTiempoMesa the time since
// HoraAperturaMesa ("HH:MM", wrapping at midnight); with ArticulosTemporal
// on and tables up (MesasTiempoCumplido): Timer1 stopped, TextoMensaje "",
// the tables marked warned, the warning kAvisoTiempoMesas shown (an absent
// form is logged as "Error Timer1 " and its description, and the tick goes
// on), Timer1 restarted at its interval (IntervaloTimer1), and a table code left in
// TextoMensaje becomes MesaCambio and current (cambiomesa) and TmrTarifa
// enabled; with ControlTiempoMesas on RecalculaMesa;
// past 10 ticks with CamarasActivas on MarcaFallosCamaras; past 100 ticks
// the counter reset (ReiniciaContadorReloj) and, with CamarasActivas on,
// PurgaCamaras; last ComprobarBloqueoServidor when RutaServidor is not
// "LOCAL" and RutaServidor followed by NombreBase is no file. Any other
// form active, or none: nothing. An error ends the tick, logged as "Error
// Timer1 " and its description; Timer1 is running again whatever happened.
void Timer1_Timer(Programa& p);

// The table-time key: the re-identification check (GuardiaOperador) first;
// when it does not fire, Timer1_Timer at once. An error of either step is
// logged as "lbltiempomesa_click" and its description and the click goes
// on (a failed check lets the tick run). Raises nothing.
void LblTiempoMesa_Click(Programa& p);

// Connects Timer1's tick and LblTiempoMesa's click on the sales window.
class TiempoMesa final : public platform::FormHandler {
 public:
  TiempoMesa(Programa& p, FrmVentasTactilSuper& frm);
};

#endif  // ZOV_TABLES_TIEMPO_MESA_H_
