#include "ticketprinter/impresora_disponible.h"

#include <exception>
#include <string>

#include "core/programa.h"
#include "platform/regional_text.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

bool ImpresoraTomaTrabajos(Programa& p, const std::string& nombre) {
  if (nombre.empty() || nombre == "SLIP" || EsImpresoraOpos(nombre)) return true;
  if (RutaRecibo(nombre) == RutaImpresora::kPuerto) return true;
  try {
    const std::string buscado = platform::UCase(nombre);
    for (const std::string& d : p.Impresoras().DeviceNames()) {
      if (platform::UCase(d) == buscado) return true;
    }
    if (!EsImpresoraTicket(nombre)) return false;
    MapaImpresoras& mapa = p.Parte<MapaImpresoras>();
    if (!mapa.spooler) return true;
    mapa.spooler->Open(mapa.ColaTicket(nombre), "TICKET");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
