#ifndef ZOV_TESTS_TICKETPRINTER_SERVICIOS_PRUEBA_H_
#define ZOV_TESTS_TICKETPRINTER_SERVICIOS_PRUEBA_H_

#include <string>
#include <utility>

#include "ticketprinter/documento_ticket.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/servicios_impresion_programa.h"

class Programa;

// The program's document now being printed (DatosDocumentoEnCurso) with
// the program's settings and its answers to the printers' requests, as a
// printing road hands it.
class ImpresionPrograma {
 public:
  explicit ImpresionPrograma(Programa& p);

  const AjustesDocumentoTicket& ajustes() const { return ajustes_; }
  ServiciosImpresion& servicios() { return servicios_; }
  DatosDocumentoTicket datos();
  ImpresionDocumento Documento(bool iva_incluido, bool pre, std::string nombre_impresora,
                               TrabajoSpooler* trabajo) {
    return ImpresionDocumento(ajustes_, servicios_, datos(), iva_incluido, pre,
                              std::move(nombre_impresora), trabajo);
  }

 private:
  Programa& p_;
  AjustesDocumentoTicket ajustes_;
  ServiciosImpresionDelPrograma servicios_;
};

#endif  // ZOV_TESTS_TICKETPRINTER_SERVICIOS_PRUEBA_H_
