#include "ticketprinter/documento_ticket.h"

#include <string>

#include "core/programa.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/salidas_impresora.h"

void ImprimirDocumentoHibrido(Programa& p, TrabajoSpooler& trabajo, bool IvaIncluido, bool Pre,
                              const std::string& NombreImpresora) {
  ImpresionDocumento d(p, IvaIncluido, Pre, NombreImpresora, &trabajo);
  ImprimeInicioDocumento(d);
  ImprimeFinDocumento(d);
}

void ImprimirDocumentoOpos(Programa& p, bool IvaIncluido, bool Pre,
                           const std::string& NombreImpresora) {
  // The set-up names the job file.
  ImpresionDocumento d(p, IvaIncluido, Pre, NombreImpresora, nullptr);
  ImprimeInicioDocumento(d);
  ImprimeFinDocumento(d);
}
