#ifndef ZOV_STATION_MARCADO_H_
#define ZOV_STATION_MARCADO_H_

#include <cstddef>
#include <vector>

#include "station/filas_retenidas.h"
#include "station/impresoras_lotes.h"
#include "station/lotes.h"

class Programa;

namespace platform {
class Connection;
}  // namespace platform

// Marking kitchen lines printed, in the batch and in the queue table
// avisococina. A row is marked in the queue only after every printer that
// holds it has had a slip with it accepted, and only while it is still in
// the state the station read: pending, with the same Estado. A
// cancellation the line editor sets meanwhile is therefore left pending
// and prints in a later cycle.
//
// The printing step, for each pending order of printer i:
//   auto tomadas = FilasPendientes(pedido);   // before the slip is built
//   ... print the slip of the order on the printer ...
//   if (the printer accepted the document)
//     MarcarLineasImpresas(p, impresoras.Retenidas, i, pedido, tomadas);
// and, after the last printer, DescartaPedidosImpresos(impresoras). A
// slip that fails calls nothing: its lines stay pending in the batch and
// print in a later cycle, once.

// The rows a slip of the order takes up: every line not printed yet, with
// the Estado it was read with, in line order (a row held twice by one
// order is listed once).
std::vector<FilaAviso> FilasPendientes(const PedidoLote& pedido);

// After printer `impresora` (its position in ImpresorasLotes::Lista)
// accepted the slip of `pedido` that took up `tomadas` (FilasPendientes of
// the order when the slip was built): every line of the order whose row is
// in `tomadas` gets Impreso and ImpresoPedido true; the printer stops
// waiting for those rows in `retenidas`; then, on the main connection of
// `p`, in one transaction, the kitchen send counter of the order's table
// (NMesa) grows by 1 (SumaEnvioCocina) and every row of this slip that no
// printer holds waiting any more is marked with MarcaFilaAviso (the send
// is counted even when other printers still wait for all of them); then
// the rows whose marking failed before are marked, all in another
// transaction. A failing statement rolls its transaction back, is logged
// as "MarcarLineasImpresas " followed by the error text, and leaves every
// row of that transaction due for the next call; when it was the slip's
// transaction, its send is not counted and "error al incremento Envio
// cocina" follows in the log. The retry of those rows (by a later call or
// MarcaFilasTerminadas) counts no send: a slip's send is counted once, with
// its rows, or logged as lost. A table without a DefMesas row counts
// nothing and logs "error al incremento Envio cocina"; its rows are marked
// all the same. Needs the main connection open; raises nothing.
void MarcarLineasImpresas(Programa& p, FilasRetenidas& retenidas, size_t impresora,
                          PedidoLote& pedido, const std::vector<FilaAviso>& tomadas);

// Marks the rows of `retenidas` that every holder has printed and whose
// marking failed before, all in one transaction, counting no send; the
// same rules and log line as above. Raises nothing.
void MarcaFilasTerminadas(Programa& p, FilasRetenidas& retenidas);

// Sets impreso to 1 on the queue row when it is still pending with the
// Estado as stored when read (a Null estado and 0 count as one), the
// values bound. A row that has changed meanwhile is left as it is. Errors
// of the statement reach the caller.
void MarcaFilaAviso(platform::Connection& principal, const FilaAviso& fila);

// Drops from every printer's batch the orders whose lines are all
// printed: no later notice needs them, since a later notice of the same
// order number starts the order again with its own header. Run after the
// printing step's last printer, never while it walks an order list.
void DescartaPedidosImpresos(ImpresorasLotes& impresoras);

#endif  // ZOV_STATION_MARCADO_H_
