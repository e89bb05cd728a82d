#include "ticketprinter/impresora_disponible.h"

#include <exception>
#include <string>

#include "core/programa.h"
#include "platform/regional_text.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

bool ImpresoraTomaTrabajos(Programa& p, const std::string& nombre) {
  if (nombre.empty() || EsImpresoraSlip(nombre)) return true;
  const RutaImpresora ruta = RutaDe(nombre, OrdenRuta::kPedido);
  if (ruta == RutaImpresora::kOpos || ruta == RutaImpresora::kPuerto) return true;
  try {
    // The raw queue first: the page printers' list is a question to the
    // print server, asked only when the queue does not answer.
    if (ruta == RutaImpresora::kHibrido) {
      MapaImpresoras& mapa = p.Parte<MapaImpresoras>();
      if (!mapa.spooler) return true;
      try {
        mapa.spooler->Open(mapa.ColaTicket(nombre), "TICKET");
        return true;
      } catch (const std::exception&) {
        // Not as a raw queue: perhaps as a page printer.
      }
    }
    const std::string buscado = platform::UCase(nombre);
    for (const std::string& d : p.Impresoras().DeviceNames()) {
      if (platform::UCase(d) == buscado) return true;
    }
    return false;
  } catch (const std::exception&) {
    return false;
  }
}
