#ifndef ZOV_STATION_COMANDA_PUERTO_H_
#define ZOV_STATION_COMANDA_PUERTO_H_

#include <cstdint>
#include <string>

class Programa;
struct MesaEnCurso;
struct ParaLlevarEnvio;

// The sales screen's kitchen send with one slip per item (CocinaMultDoc):
// the current table's unsent items of one preparation place, each on a slip
// of its own written as ESC/POS bytes to the kitchen printer's port.
//
// Nothing happens (no port opened, nothing logged) unless some line of
// LineasMesa of place Codigo is not sent in the line store (EstaEnCocina;
// a line it cannot read counts as not sent). Otherwise one slip for each
// unsent line of the place whose TipoArticulo is neither "W" nor "M",
// numbered "x de y" when PedidosActivos: the course items first, course by
// course in GruposPlato order and in line order within a course, under
// their course heading; then the items without a course (a Grupo that is
// no course of GruposPlato and is zero or no number) below the separator.
// An item of type "F" carries the "W" lines that follow it. A slip whose
// turn finds no item to take (a Grupo that is another number) carries the
// head and the foot only.
//
// Each slip is one port job on the virtual port when PuertoVirtual begins
// "LPT" in any case, otherwise on Impresora: a slip is printed whole or not
// at all, and only once the port took it are its item and components set
// Cocina in LineasMesa. A port that cannot be opened or written raises its
// error (platform::Error) at once, for the send to report like any route
// that missed its slip: the slips still due are not tried and their items
// stay unsent in memory. A failing lookup (waiter, order number,
// modifier) drops only the line it belongs to, logged as
// "ImprimirCocinaPuertoPartes" and the error's description. With
// TicketCorto each slip waits one second on the program's clock before its
// item and ends with the full cut; otherwise the partial cut.
// The body's print mode (ESC ! n) and the separator under the course
// items of the ESC/POS kitchen and office slips, by their size setting: 0
// to 2 take modes 14, 17 and 20 and the long separator, 3 takes 33, and any
// other value 32, both with the short one.
struct TamanoComanda {
  int modo;
  const char* separador;
};
TamanoComanda TamanoDe(int tamano);

void ImprimirCocinaPuertoPartes(Programa& p, const std::string& Codigo,
                                const std::string& Impresora, const std::string& PuertoVirtual,
                                int16_t EspacioCab, int16_t EspacioPie);
// The same with the take-away the send hands (the one above takes
// ParaLlevarDe: the setting and the window's answer as they stand).
void ImprimirCocinaPuertoPartes(Programa& p, const std::string& Codigo,
                                const std::string& Impresora, const std::string& PuertoVirtual,
                                int16_t EspacioCab, int16_t EspacioPie,
                                const ParaLlevarEnvio& llevar);
// The same for the table at work `m` (the screen's own is SesionVenta),
// whose lines' Cocina flags the slips mark in memory.
void ImprimirCocinaPuertoPartes(Programa& p, MesaEnCurso& m, const std::string& Codigo,
                                const std::string& Impresora, const std::string& PuertoVirtual,
                                int16_t EspacioCab, int16_t EspacioPie,
                                const ParaLlevarEnvio& llevar);

#endif  // ZOV_STATION_COMANDA_PUERTO_H_
