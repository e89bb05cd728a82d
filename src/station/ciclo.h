#ifndef ZOV_STATION_CICLO_H_
#define ZOV_STATION_CICLO_H_

#include <functional>

#include "platform/controls_text.h"
#include "station/avisos_cocina.h"
#include "station/comanda.h"
#include "station/impresion_lotes.h"
#include "station/perfiles.h"

class Programa;

// The work of one print-station cycle, and the purges of the queues. The
// panel that counts the seconds down and starts a cycle (Timer7, Label10,
// Command9) belongs to the main window.

// The steps of a cycle that later subsystems supply.
struct PasosCicloEstacion {
  explicit PasosCicloEstacion(Programa&) {}

  // The pending rows of OrdenesImpresion; skipped while empty.
  std::function<void()> EjecutaOrdenesImpresion;
};

// One cycle: ReconectarConservando (returns only once the main database
// answers; the panel shows "Reconectando ..." every 5 seconds meanwhile),
// the intake of new notices (LeeAvisosCocina), the printing of the
// pending batches (ImprimeLotesCocina), the print orders, the signer's
// answers that came after their closing's wait (AtiendeRespuestasFirmador,
// which also runs when the cycle failed), LiberaConexion, and the
// refusals on the screen (MuestraRechazosFirma, posted to run after the
// cycle returns). A printed
// slip whose marking failed is marked first (MarcaComandaSinMarcar); while
// that fails, and after the printing step's own marking failed, the rest
// of the cycle is skipped, so one cycle waits for a locked database at
// most once. The lines the
// cycle added to the panel's log are written to the daily log as well
// (RegistraLineasPanel), also when the cycle failed. An error that
// reaches the cycle never stops the station: it is written to the daily
// log as "Timer7_Timer " followed by its text, the rest of the cycle is
// skipped and the connection is released all the same. Raises nothing but
// the program's end. The station's state is looked up here, once per
// cycle, and handed to the steps; the kitchen text of each article is read
// at most once per cycle (TextosCocinaDeUnCiclo).
void CicloEstacion(Programa& p);

// The state each step of the cycle works on, looked up from the program;
// `panel` is the station's log on the main window (ListaPanel).
EleccionPerfil EleccionPerfilDe(Programa& p);
IngresoAvisos IngresoAvisosDe(Programa& p, platform::ListBox& panel);
DatosComanda DatosComandaDe(Programa& p);
ImpresionLotes ImpresionLotesDe(Programa& p, platform::ListBox& panel);

// The start-up purge of the queues: when avisococina holds a row older than
// five days (its FechaHora read by the row reader's date rule, before now
// minus 5 days), those rows, by id, and the printed rows of
// ordenesimpresion are deleted; when it holds none, or cannot be read,
// nothing is deleted. A row whose FechaHora is no date is logged and kept.
// Each delete is tried even when an earlier one failed; raises nothing.
void PurgaColasAntiguas(Programa& p);

// The purge of both queues that the panel runs once the operator confirmed
// it: Reconectar, "delete from avisococina", "delete from
// ordenesimpresion". The connection is left open; the batches in memory
// and UltimoIdAviso are left as they are. A failing delete stops there and
// reaches the caller.
void BorraColasPendientes(Programa& p);

#endif  // ZOV_STATION_CICLO_H_
