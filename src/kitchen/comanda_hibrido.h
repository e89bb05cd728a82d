#ifndef ZOV_KITCHEN_COMANDA_HIBRIDO_H_
#define ZOV_KITCHEN_COMANDA_HIBRIDO_H_

#include <cstdint>
#include <string>

#include "kitchen/comanda_cocina.h"

// The kitchen slip `comanda` (the current table: MesaActual, LineasMesa
// from index 1) for one kitchen printer, sent as ESC/POS bytes
// in one raw spooler job "TICKET" to the printer NombreImpresora. It takes
// the lines whose places name Lugar (LugarEnLista) and that the line store
// does not mark sent (EstaEnCocina; a line it cannot read counts as
// unsent): the course sections in GruposPlato order, then the lines without
// a course (ReparteSecciones), each text of more than 29 (courses) or 38
// characters wrapped once onto a second line. With CocinaCodBarras the slip
// ends with the EAN-13 barcode of the order number (DameNumeroPedidoMesa
// when PedidosActivos, else 0) and the order is registered in pedidos.csv
// (ExportaPedidoCsv), once the slip is built, whatever the spooler did.
//
// Nothing is sent while the in-memory flags show an unsent line of another
// place and none of this one. When the line store shows nothing unsent for
// the place: the next-courses slip when nothing in the order is new
// (HayAlgoNuevoEnLaComanda) and the printer takes next-course requests, else
// nothing at all. Writes nothing to the database and marks no line.
//
// The slip is built before the job opens, each look-up on its own: one
// that fails (the waiter's name, a modifier's text, the order number) loses
// only its line (an unknown order number its barcode and the orders export
// too) and the slip goes on; the first such failure of a slip is reported
// as "No se pudo imprimir en <printer> la mesa <table>: <description>" on
// the message list, and each is logged as "imprimirCocina hibrido" and the
// description. A job the spooler could not open, take or close is logged
// and reported the same way and leaves the slip's order lines undelivered
// (LineaNoEntregada); nothing is retried. True when the order slip held
// order lines, even when its job then failed. Raises nothing.
// The place is the slip's, its take-away and re-send ("REENVIO para " and
// the place) too; everything it asks of the house goes through
// `servicios`.
bool ImprimirCocinaHibrido(const ComandaCocina& comanda, ServiciosComanda& servicios,
                           const std::string& NombreImpresora, int16_t EspacioCab,
                           int16_t EspacioPie);

#endif  // ZOV_KITCHEN_COMANDA_HIBRIDO_H_
