#ifndef ZOV_STATION_IMPRESION_LOTES_H_
#define ZOV_STATION_IMPRESION_LOTES_H_

#include <memory>
#include <vector>

#include "platform/page_printer.h"
#include "station/lotes.h"

class Programa;

// The printing of the pending batches: the second step of every station
// cycle, between the intake of new notices and the print orders.

// The program's current page printer: the installed printer chosen last
// anywhere in the program; the system's default printer until the first
// choice. What a step selects stays selected after it.
struct ImpresoraPagina {
  explicit ImpresoraPagina(Programa&) {}

  // Empty until first needed.
  std::unique_ptr<platform::PagePrinter> Actual;
};

// The current page printer, the default printer of p.Impresoras() when
// none was chosen yet.
platform::PagePrinter& ImpresoraActual(Programa& p);

// True when any line of the order is not printed yet; false for an order
// without lines. Stops at the first unprinted line.
bool HayLineasPendientes(const std::vector<LineaLote>& lineas);

// For every kitchen printer of ImpresorasLotes in list order and every
// order of its batch with an unprinted line, in batch order: the table's
// kitchen send counter grows by 1 (IncrementoEnvioCocina), the printer's
// installed printer becomes the current page printer
// (SeleccionaImpresoraCocina, which logs a name it cannot find and leaves
// the current one), "Imprimiendo  pedido <number>" goes to List1, and the
// slip of the order's unprinted lines is printed. Only when the printer
// accepted the slip are its lines marked printed, in the batch and in the
// queue (MarcarLineasImpresas); a refused slip leaves them pending for a
// later cycle. Then the rows whose marking failed before are tried again
// (MarcaFilasTerminadas) and the fully printed orders are dropped from the
// batches (DescartaPedidosImpresos). Needs the main connection open. Errors of the
// slip and the counter are trapped there; an error of the log list or the
// marking ends the step and reaches the caller, the batches left as they
// are (whatever was not marked prints again, whole, in a later cycle).
void ImprimeLotesCocina(Programa& p);

#endif  // ZOV_STATION_IMPRESION_LOTES_H_
