#include "documentos/instalacion.h"

#include <memory>
#include <string>

#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado.h"
#include "documentos/impresion_documento.h"
#include "documentos/pagina_documento.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/rejilla_documento.h"
#include "platform/page_printer.h"
#include "startup/inicio_estado.h"

void InstalaDocumentos(Programa& p) {
  // The customer documents.
  InstalaDocumentosCliente(p);
  // The designed layouts: the five layout sets, loaded in the start form's
  // step "Cabecera Pie Factura".
  p.Registra<FormatosDocumento>();
  ServiciosArranque& arranque = p.Parte<ServiciosArranque>();
  arranque.CargaFormatoFactura = [&p] { CargaFormatoFactura(p); };
  arranque.CargaFormatoMenu = [&p] { CargaFormatoMenu(p); };
  // The drawing primitives' last text height.
  p.Registra<EstadoPrimitivas>();
  // The text-grid document's three grids.
  p.Registra<RejillasDocumento>();
  // The designed documents on the page printers, and the text-grid invoice
  // on the slip printer, behind the customer documents' page door.
  ImpresionPagina& pagina = p.Parte<ImpresionPagina>();
  pagina.ImprimeDocumentoPagina.Llena(
      "documentos", [&p](DocumentoCliente& documento, const std::string& dispositivo,
                         JuegoDiseno juego, bool IvaIncluido, bool Pre) {
        std::unique_ptr<platform::PagePrinter> impresora =
            dispositivo.empty() ? p.Impresoras().OpenDefault() : p.Impresoras().Open(dispositivo);
        DocumentoDisenado d = DocumentoDisenadoDe(p, documento);
        const ConjuntoDisenado conjunto =
            juego == JuegoDiseno::kFacturaTicket ? ConjuntoDisenado::kFacturaTicket
            : juego == JuegoDiseno::kEmail       ? ConjuntoDisenado::kEmail
                                                 : ConjuntoDisenado::kFactura;
        return ImprimeDocumentoDisenado(d, *impresora, conjunto, IvaIncluido, Pre);
      });
  pagina.ImprimirDocumentoMatricial.Llena(
      "documentos", [&p](DocumentoCliente& d, bool IvaIncluido) {
        return ImprimirDocumentoMatricial(p, d.Datos(), IvaIncluido, ImpresorasDelDocumento(d),
                                          d.fallo);
      });
  // The reprint of a recorded document.
  InstalaRepeticionDocumentos(p);
}
