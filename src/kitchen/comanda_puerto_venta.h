#ifndef ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_
#define ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_

#include <cstdint>
#include <string>

#include "data/linea_pedido.h"
#include "kitchen/comanda_cocina.h"

// The kitchen slip `comanda` (the current table: MesaActual, LineasMesa
// from index 1) for one kitchen printer, written as ESC/POS
// bytes to its port as one document. The lines it takes are those whose
// places name Lugar (LugarEnLista) and that the line store does not mark
// sent (EstaEnCocina; a line it cannot read counts as unsent), the course
// sections in GruposPlato order, then the lines without a course
// (ReparteSecciones). It writes nothing to the database and marks no line.
//
// When the place has nothing unsent: nothing is written while another line
// of the table is unsent; when every line is sent, the next-courses slip
// ("SIGUIENTES PLATOS", with HoraPreparacion) when the printer
// NombreSiguientes takes next-course requests, else nothing.
//
// The port is PuertoVirtual when it begins "LPT" in any case, otherwise
// Impresora. The slip is built whole before the port is written, so a
// look-up that fails (order number, waiter, modifier) or a port that
// cannot be opened or written prints nothing: one line "ImprimirCocinaPuerto"
// and the error's description goes to the daily log, and "No se pudo
// imprimir en <port> la mesa <table>: <description>" to the message list,
// and the slip's lines are left undelivered (LugarNoEntregado); nothing is
// retried. With TicketCorto the slip waits one second on the
// program's clock before its lines and ends with the full cut, otherwise
// the partial cut. True when order lines were written. Raises nothing.
// The place (Lugar) is the slip's, its take-away and re-send ("REENVIO
// para " and the place) too; everything it asks of the house goes through
// `servicios`.
bool ImprimirCocinaPuerto(const ComandaCocina& comanda, ServiciosComanda& servicios,
                          const std::string& Impresora, const std::string& NombreSiguientes,
                          const std::string& PuertoVirtual, int16_t EspacioCab, int16_t EspacioPie);

// The plainer order slip on the port of an installed printer: Impresora
// taken through the printer map (MapaImpresoras: a port name, or a network
// printer's path mapped to its device) as the port route takes it.
// Always the order slip, even with nothing to send (no next-courses
// slip); it walks LineasMesa itself; no top or bottom space, buzzer, logo,
// size commands or diners; the title is always written; always the
// partial cut. Failures are reported as by
// ImprimirCocinaPuerto, logged as "ImprimirCocinaPuertoDirecto". True when
// order lines were written. Raises nothing.
bool ImprimirCocinaPuertoDirecto(const ComandaCocina& comanda, ServiciosComanda& servicios,
                                 const std::string& Impresora, const std::string& NombreSiguientes);

// What the port and raw kitchen slips share.

// Cantidad as the slips print it: general number form, the regional
// decimal separator (0,5).
std::string CantidadComanda(double cantidad);

// The line is marked sent in the line store; a line that cannot be read
// (logged there) counts as unsent, so it is printed rather than lost.
bool EnviadaCocina(ServiciosComanda& servicios, const LineaPedido& linea);

#endif  // ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_
