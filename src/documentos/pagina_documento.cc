/*
 * Sends a customer document to paper through the designed layouts, either drawn on a page printer
 * or as text grids on the slip printer. Both routes first check that the layout set they need was
 * loaded, and otherwise report the failure and answer false before a printer is opened.
 */
#include "documentos/pagina_documento.h"

#include <memory>
#include <string>

#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "documentos/impresion_documento.h"
#include "documentos/rejilla_documento.h"
#include "platform/page_printer.h"

namespace {

// A set the loaders never read has no section at all.
bool SinDiseno(const ConjuntoFormato& conjunto) {
  // One loaded section is enough to count as a design, so a layout with just a body still prints.
  return !conjunto.CamposCabecera.Cargada() && !conjunto.CamposCuerpo.Cargada() &&
         !conjunto.CamposPie.Cargada();
}

// Nothing is drawn without a designed document; the road learns it and the
// person at the till is told.
bool NoHayDiseno(DocumentoCliente& d, const std::string& impresora) {
  d.fallo = "Fallo al Imprimir ,\rNo hay documento diseñado para " +
            (impresora.empty() ? std::string("la impresora por defecto") : impresora);
  d.servicios->Avisa(d.fallo);
  d.servicios->Registra("imprimir factura" + d.fallo);
  return false;
}

}  // namespace

bool ImprimeDocumentoPagina(Programa& p, DocumentoCliente& d, const std::string& dispositivo,
                            ConjuntoDisenado conjunto, bool IvaIncluido, bool Pre) {
  const FormatosDocumento& formatos = p.Parte<FormatosDocumento>();
  // Used here only for the check; the drawing receives conjunto and the page printer.
  const ConjuntoFormato& formato =
      conjunto == ConjuntoDisenado::kFacturaTicket ? formatos.FormatoFacturaTicket
      : conjunto == ConjuntoDisenado::kEmail       ? formatos.FormatoFacturaEmail
                                                   : formatos.FormatoFactura;
  if (SinDiseno(formato)) return NoHayDiseno(d, dispositivo);
  std::unique_ptr<platform::PagePrinter> impresora =
      dispositivo.empty() ? p.Impresoras().OpenDefault() : p.Impresoras().Open(dispositivo);
  DocumentoDisenado disenado = DocumentoDisenadoDe(p, d);
  return ImprimeDocumentoDisenado(disenado, *impresora, conjunto, IvaIncluido, Pre);
}

bool ImprimirDocumentoMatricial(Programa& p, DocumentoCliente& d, bool IvaIncluido) {
  // The grids follow the invoice layout, so that set is checked whatever the document's type.
  if (SinDiseno(p.Parte<FormatosDocumento>().FormatoFactura)) {
    return NoHayDiseno(d, ImpresoraDelTipo(d, "F"));
  }
  return ImprimirDocumentoMatricial(p, d.Datos(), IvaIncluido, ImpresorasDelDocumento(d), d.fallo);
}
