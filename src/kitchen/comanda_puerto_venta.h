#ifndef ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_
#define ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_

#include <cstdint>
#include <string>

#include "data/linea_pedido.h"

class Programa;
struct MesaEnCurso;
struct ParaLlevarEnvio;

// The kitchen slip of the current table (SesionVenta: MesaActual,
// LineasMesa from index 1) for one kitchen printer, written as ESC/POS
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
bool ImprimirCocinaPuerto(Programa& p, const std::string& Lugar, const std::string& Impresora,
                          const std::string& NombreSiguientes, const std::string& PuertoVirtual,
                          int16_t EspacioCab, int16_t EspacioPie);
// The same with the take-away the send hands and whether its slips are a
// re-send, titled "REENVIO para " and the place (the one above takes
// ParaLlevarDe, the setting and the window's answer as they stand, and is
// no re-send).
bool ImprimirCocinaPuerto(Programa& p, const std::string& Lugar, const std::string& Impresora,
                          const std::string& NombreSiguientes, const std::string& PuertoVirtual,
                          int16_t EspacioCab, int16_t EspacioPie, const ParaLlevarEnvio& llevar,
                          bool ReenvioCocina);
// The same for the table at work `m` (the screen's own is SesionVenta).
bool ImprimirCocinaPuerto(Programa& p, MesaEnCurso& m, const std::string& Lugar,
                          const std::string& Impresora, const std::string& NombreSiguientes,
                          const std::string& PuertoVirtual, int16_t EspacioCab, int16_t EspacioPie,
                          const ParaLlevarEnvio& llevar, bool ReenvioCocina);

// The plainer order slip on the port of an installed printer: Impresora
// taken through the printer map (MapaImpresoras: a port name, or a network
// printer's path mapped to its device) as the port route takes it.
// Always the order slip, even with nothing to send (no next-courses
// slip); it walks LineasMesa itself; no top or bottom space, buzzer, logo,
// size commands or diners; the title is always written; always the
// partial cut. Failures are reported as by
// ImprimirCocinaPuerto, logged as "ImprimirCocinaPuertoDirecto". True when
// order lines were written. Raises nothing.
bool ImprimirCocinaPuertoDirecto(Programa& p, const std::string& Lugar,
                                 const std::string& Impresora, const std::string& NombreSiguientes);

// What the port and raw kitchen slips share.

// Cantidad as the slips print it: general number form, the regional
// decimal separator (0,5).
std::string CantidadComanda(double cantidad);

// The line is marked sent in the line store; a line that cannot be read
// (logged there) counts as unsent, so it is printed rather than lost.
bool EnviadaCocina(Programa& p, const LineaPedido& linea);
// The same for a line of the table `mesa`.
bool EnviadaCocina(Programa& p, const std::string& mesa, const LineaPedido& linea);

#endif  // ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_
