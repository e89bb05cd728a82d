#ifndef ZOV_STATION_SIGUIENTES_PLATOS_H_
#define ZOV_STATION_SIGUIENTES_PLATOS_H_

#include <string>

#include "ticketprinter/texto_ticket.h"

class Programa;
struct MesaEnCurso;
struct ParaLlevarEnvio;

// The next-course request slip of the sales screen's kitchen send, asked
// for when every line of the current table is in the kitchen already: the
// title "SIGUIENTES PLATOS" under the table and its service place, the
// waiter (the current operator), the time and date, the diners (unless
// "1") and, when PedidosActivos, the table's order number; on the customer
// orders table with ActivarParaLlevar, the take-away or eat-in banner. No
// order line is printed.
//
// Every route prints nothing at all (no page, no port, no spooler job)
// unless HayLineasLugarNoListado holds for LineasMesa. None traps an
// error: a lookup, a page printer or a port that fails ends the slip and
// reaches the caller, whose kitchen send reports it.

// The order number's line of the office's port and raw slips: ESC ! 32,
// "Nº pedido " and the number (the "º" in the printer's code page),
// ESC ! 0.
TextoTicket LineaNumeroPedido(const std::string& numero);

// Impresora true: drawn on the page printer Nombre, made the current one
// (ImpresoraPagina) when it is not yet; a name that is not installed
// raises Error(kPrinterError) and prints nothing, never on the default
// printer. False: written to the port
// Nombre as ESC/POS text, the table, the place and the waiter's name with
// the printer's accented letters; the slip goes out when the port is
// closed, or, after a failure, what was written up to it.
void ImprimirSiguientesPlatosImpresora(Programa& p, bool Impresora, const std::string& Nombre);
// The same with the take-away the send hands (the one above takes
// ParaLlevarDe: the setting and the window's answer as they stand).
void ImprimirSiguientesPlatosImpresora(Programa& p, bool Impresora, const std::string& Nombre,
                                       const ParaLlevarEnvio& llevar);
// The same for the table at work `m` (the screen's own is SesionVenta).
void ImprimirSiguientesPlatosImpresora(Programa& p, const MesaEnCurso& m, bool Impresora,
                                       const std::string& Nombre, const ParaLlevarEnvio& llevar);

// As a raw spooler job "TICKET" to the printer Nombre, fed at the end by
// the invoice layout's footer height (PieAltoFactura); the first argument
// is not used. A job the spooler could not open, take or close raises
// Error(kPrinterError) once the slip is written.
void ImprimirSiguientesPlatosHibrido(Programa& p, bool NoUsado, const std::string& Nombre);
// The same with the take-away the send hands (the one above takes
// ParaLlevarDe: the setting and the window's answer as they stand).
void ImprimirSiguientesPlatosHibrido(Programa& p, bool NoUsado, const std::string& Nombre,
                                     const ParaLlevarEnvio& llevar);
// The same for the table at work `m`.
void ImprimirSiguientesPlatosHibrido(Programa& p, const MesaEnCurso& m, bool NoUsado,
                                     const std::string& Nombre, const ParaLlevarEnvio& llevar);

#endif  // ZOV_STATION_SIGUIENTES_PLATOS_H_
