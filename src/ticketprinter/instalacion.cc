#include "ticketprinter/instalacion.h"

#include "core/programa.h"
// The device layer: the name-to-sink map and the raw-spooler state.
#include "ticketprinter/salidas_impresora.h"
// The drawer opening owed to the ticket printer's next job.
#include "ticketprinter/cajon_impresora.h"

void InstalaImpresoraTicket(Programa& p) {
  // The device layer.
  p.Registra<MapaImpresoras>();
  p.Registra<EstadoSpooler>();
  p.Registra<PuertosAbiertos>();
  p.Registra<CajonDebido>();
}
