#ifndef ZOV_STARTUP_SERVICIOS_APAGADO_H_
#define ZOV_STARTUP_SERVICIOS_APAGADO_H_

#include <functional>

#include "core/conexiones_programa.h"

class Programa;

// The services of later subsystems that the end of the day calls: the QR
// generator's stop request (ticket printing), the time clock's clock-out
// and the end of the camera programs (communications).

// The switches of those subsystems, off until their start-up turns them on.
struct InterruptoresServicios {
  explicit InterruptoresServicios(Programa&) {}

  // Documents carry QR codes made by the QR generator programs.
  bool GeneradorQrActivo = false;
  // The text feed to the CCTV recorders is on.
  bool CamarasActivas = false;
  // The time clock is in use.
  bool ControlPresenciaActivo = false;
  // The current table's timed lines are re-priced by the minute, and the
  // operators identify with wristbands.
  bool ControlTiempoMesas = false;
  bool PulserasActivas = false;
  // The camera database's connection, registered by the camera feed when
  // it opens one; an empty entry counts as closed.
  ConexionRegistrada ConexionCamaras;
};

// The jobs of later subsystems that the shutdown form's tick runs, each
// filled by its own subsystem; one left empty is skipped.
struct ServiciosApagado {
  explicit ServiciosApagado(Programa&) {}

  // Schedules the data-transfer program for the minute after this
  // shutdown (the main window's day-end jobs); it traps its own errors.
  std::function<void()> ProgramaEnvioDatos;
};

// Asks the QR generator programs to stop: writes the request files
// RutaAplicacion\qr\muere.qr and \qr\muere.te, each holding one line with
// one blank, unless it exists already: a stop request is never
// overwritten. Stops silently at the first that cannot be created (the qr
// folder is the generator's and is not created here).
void PararGeneradorQr(Programa& p);

// When no sale waits for the day's closing (VentasSinZeta is empty),
// writes to Fichajes a clock-out ("S", now, reason "Salida al cerrar caja")
// for every operator whose last row there is a clock-in ("E"). Opens
// Connection1 on its last string when it is closed. Errors are logged as
// "FicharSalidaCierreCaja: " and the description; never raises.
void FicharSalidaCierreCaja(Programa& p);

// Ends the camera helper programs of the camera mode CamaraSegurTipo:
// modes 2 and 4 nothing; mode 3 "Vantrel.exe" and "VantrelFunciones.exe";
// any other "Vantrel.exe", and closes the camera database's connection
// when it is open. Errors reach the caller.
void CierraCamaras(Programa& p);

#endif  // ZOV_STARTUP_SERVICIOS_APAGADO_H_
