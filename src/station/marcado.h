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
// and prints in a later cycle. Until its last printer prints it, the
// printers that did are recorded in the station's progress table
// (progreso_impresoras.h), in the transaction of their slip, so that no
// restart prints it again on them.
//
// The printing step, for each pending order of printer i:
//   auto tomadas = FilasPendientes(pedido);   // before the slip is built
//   ... print the slip of the order on the printer ...
//   if (the printer accepted the document &&
//       !MarcarLineasImpresas(p, impresoras, i, pedido, tomadas))
//     stop printing for this cycle;
// and, after the last printer, DescartaPedidosImpresos(impresoras). A
// slip that fails calls nothing: its lines stay pending in the batch and
// print in a later cycle, once.

// The rows a slip of the order takes up: every line not printed yet, with
// the Estado it was read with, in line order (a row held twice by one
// order is listed once).
std::vector<FilaAviso> FilasPendientes(const PedidoLote& pedido);

// After printer `impresora` (its position in impresoras.Lista) accepted
// the slip of `pedido` that took up `tomadas` (FilasPendientes of the
// order when the slip was built): every line of the order whose row is in
// `tomadas` gets Impreso and ImpresoPedido true and the printer stops
// waiting for those rows; then, on the main connection of `p`, in one
// transaction, of the slip's rows only those still claimed by this
// station count (all of them without claims, reclamo_avisos.h): when
// there is one, the kitchen send counter of the order's table (NMesa)
// grows by 1 (SumaEnvioCocina), every such row that no printer holds
// waiting any more is marked (MarcaFilasAviso) and loses its progress and
// its claim, and every other such row of the slip is recorded as printed
// by this printer (AnotaImpresa); the rows another station took over are
// left to it and forgotten here. A few statements for the slip's claims,
// marks and send, however many its rows, and one for each row another
// printer still waits for. True when that transaction committed, which
// returns only once it is on the disk: the next slip goes out after it,
// so a power loss repeats at most the slip last out, as a kill does. A
// failing statement rolls it back, is logged as "MarcarLineasImpresas "
// followed by the error text, and leaves the slip's marking held in
// impresoras.Retenidas.SinMarcar (false): no other slip should print
// before MarcaComandaSinMarcar has marked it. A table without a DefMesas
// row counts nothing and logs "error al incremento Envio cocina"; its
// rows are marked all the same. Needs the main connection open; raises
// nothing.
bool MarcarLineasImpresas(Programa& p, ImpresorasLotes& impresoras, size_t impresora,
                          PedidoLote& pedido, const std::vector<FilaAviso>& tomadas);

// Tries again the marking of the held slip (SinMarcar), whole, as above:
// its send is counted once, when it commits. True when no slip is held
// any more; false, logged as above, when it failed again. Raises nothing.
bool MarcaComandaSinMarcar(Programa& p, FilasRetenidas& retenidas);

// Marks the held slip first (MarcaComandaSinMarcar), and, once it is
// marked, the rows of `retenidas` that every holder has printed outside a
// slip (their printers printed them before a restart), all in one
// transaction with their progress, counting no send; logged as above when
// it fails, and tried again by the next call. False when either failed.
// Raises nothing.
bool MarcaFilasTerminadas(Programa& p, FilasRetenidas& retenidas);

// Sets impreso to 1 on the queue row when it is still pending with the
// Estado as stored when read (a Null estado and 0 count as one), the
// values bound. A row that has changed meanwhile is left as it is. Errors
// of the statement reach the caller.
void MarcaFilaAviso(platform::Connection& principal, const FilaAviso& fila);

// MarcaFilaAviso for each of `filas`, in a few statements however many
// the rows: one list of Ids for the rows without an Estado (Null or 0),
// one for each other Estado. Errors reach the caller, the statements
// before stay done.
void MarcaFilasAviso(platform::Connection& principal, const std::vector<FilaAviso>& filas);

// Drops from every printer's batch the orders whose lines are all
// printed: no later notice needs them, since a later notice of the same
// order number starts the order again with its own header. Run after the
// printing step's last printer, never while it walks an order list.
void DescartaPedidosImpresos(ImpresorasLotes& impresoras);

#endif  // ZOV_STATION_MARCADO_H_
