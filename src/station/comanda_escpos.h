#ifndef ZOV_STATION_COMANDA_ESCPOS_H_
#define ZOV_STATION_COMANDA_ESCPOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "station/comanda.h"
#include "station/impresoras_lotes.h"
#include "station/lotes.h"
#include "ticketprinter/texto_ticket.h"

class Programa;

// The kitchen slip of one batch order as ESC/POS bytes, for a kitchen
// printer on a port or on a raw spooler queue: the head of the sales
// screen's port slip (logo, place, take-away mark, operator with time and
// date, table and place, diners, order number) and then the order's lines
// as the page slip sections them (comanda.h): the new lines under their
// course headings, the separator, the change blocks (BloqueCambioDe), the
// lines without a known course; the foot, the blank lines and the cut.

struct ComandaEscpos {
  // Every byte of the slip, the cut included.
  TextoTicket texto;
  // As ResultadoComanda: at least one line printed, and the rows the slip
  // took up that no section printed, in line order.
  bool HayLineasImpresas = false;
  std::vector<int64_t> SinImprimir;
};

// The slip of the order's unprinted lines for the printer `lote` (its
// Codigo is the place, EspacioCab and EspacioPie its blank lines at the
// head and the foot). Reads `datos` and the settings parts of `p` (the
// port slip's TicketCorto, ImprimirComensales, LineasFinTicket,
// ActivarParaLlevar, the printer model); the time printed is that of the
// clock of `p`. Changes nothing; raises nothing of its own.
ComandaEscpos ComponerComandaEscpos(Programa& p, const DatosComanda& datos,
                                    const LoteImpresora& lote, const PedidoLote& pedido);

// Where the bytes of a port or raw kitchen printer go.
enum class RutaCocina { kPuerto, kSpooler };

// Writes `texto` whole as one job: on the port (the printer's virtual port
// when it is an LPT port, else its name: TrabajoPuerto), or as one raw job
// on the spooler queue of the printer's name (TrabajoSpooler). Returns
// only once the port or the queue took every byte; raises the job's error
// otherwise (a name that is no port, a missing device or queue, a stopped
// queue, a failed write), and then nothing is to count as printed.
void EscribeComandaEscpos(Programa& p, RutaCocina ruta, const LoteImpresora& lote,
                          const TextoTicket& texto);

#endif  // ZOV_STATION_COMANDA_ESCPOS_H_
