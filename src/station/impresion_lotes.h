#ifndef ZOV_STATION_IMPRESION_LOTES_H_
#define ZOV_STATION_IMPRESION_LOTES_H_

#include <memory>
#include <vector>

#include "platform/page_printer.h"
#include "station/comanda.h"
#include "station/lotes.h"

class Programa;
struct ImpresorasLotes;

namespace platform {
class ListBox;
}  // namespace platform

// The printing of the pending batches: the second step of every station
// cycle, between the intake of new notices and the print orders.

// The program's current page printer: the installed printer chosen last
// anywhere in the program; the system's default printer until the first
// choice. What a step selects stays selected after it.
struct ImpresoraPagina {
  explicit ImpresoraPagina(Programa&) {}

  // The kitchen printer chosen last; empty until the first slip.
  std::unique_ptr<platform::PagePrinter> Actual;
};

// True when any line of the order is not printed yet; false for an order
// without lines. Stops at the first unprinted line.
bool HayLineasPendientes(const std::vector<LineaLote>& lineas);

// What the printing of the batches works on, looked up once by the cycle.
struct ImpresionLotes {
  // The kitchen printers with their batches and held rows.
  ImpresorasLotes& impresoras;
  // The current page printer, left on the last kitchen printer used.
  ImpresoraPagina& pagina;
  // What each slip reads and writes.
  DatosComanda comanda;
  // The panel's log (List1).
  platform::ListBox& panel;
};

// For every kitchen printer of `impresoras` in list order and every
// order of its batch with an unprinted line, in batch order, the slip of
// the order's unprinted lines goes out on the printer's route:
// - a port (RutaDe of its name, remote computer and virtual
//   port), or, while CocinaWindows is off, the raw spooler queue of an
//   installed printer's name: one ESC/POS slip (comanda_escpos.h) written
//   whole as one job;
// - else the page printer: the printer's installed printer becomes the
//   current page printer (SeleccionaImpresoraCocina) for the page slip.
// "Imprimiendo  pedido <number>" goes to the panel's log before each slip
// (while its printer is not known to refuse).
// Only when the printer accepted the slip are its lines marked printed, in
// the batch and in the queue, and the table's kitchen send counted, in the
// one transaction of the slip (MarcarLineasImpresas); a refused slip
// counts no send and leaves its lines pending for a later cycle, and a
// refused port or raw slip also stops that printer's turn for the cycle.
// A printer of any route that starts refusing adds "Impresora <name> no
// disponible: <error>" to the panel's log, once; while it keeps refusing
// its retries add nothing to the panel nor to the daily log; the first
// slip it accepts again adds "Impresora <name> disponible" before its own
// line (`impresoras.NoDisponibles` holds the names meanwhile). A page or
// raw printer that is not installed
// refuses every order of its batch in that cycle, before its panel line:
// nothing prints anywhere, nothing is marked. The first cycle that finds
// it missing adds "Impresora <name> no encontrada" to the panel's log, and
// the first that finds it again "Impresora <name> disponible" (the
// station's cycle writes these lines to the daily log with the rest of
// the panel's lines); the printer's name (upper-cased) is held in
// `impresoras.NoEncontradas` meanwhile. Then the rows that every holder
// printed before a restart are marked (MarcaFilasTerminadas), the fully
// printed orders are dropped from the batches (DescartaPedidosImpresos).
// A slip's rows are marked only once the slip is safe (a file printer's
// or folder queue's document on the disk under its name), and the next
// slip goes out only once that marking is on the disk.
// A slip whose marking transaction fails ends the step: no further slip
// prints in this cycle, and the next call first tries that marking again
// (MarcaComandaSinMarcar), printing nothing while it keeps failing; so
// the database's busy wait is met at most once per call. False when a
// marking failed. Needs the main connection of `p` open; the installed
// printers, the ports, the raw spooler and the daily log are those of
// `p`. Errors of the slips are trapped there; an error of the log list
// ends the step and reaches the caller, the batches left as they are
// (whatever was not marked prints again, whole, in a later cycle).
bool ImprimeLotesCocina(Programa& p, const ImpresionLotes& impresion);

#endif  // ZOV_STATION_IMPRESION_LOTES_H_
