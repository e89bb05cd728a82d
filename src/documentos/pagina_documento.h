#ifndef ZOV_DOCUMENTOS_PAGINA_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_PAGINA_DOCUMENTO_H_

#include <string>

#include "core/ranura.h"
#include "documentos/documento_cliente.h"

class Programa;

// The layout set a customer document is drawn with on a page printer.
enum class JuegoDiseno {
  // The invoice set (FacturaCabecera, FacturaCuerpo, FacturaPie).
  kFactura,
  // The ticket-sized set, for the page printers TicketNombreWin2 marks.
  kFacturaTicket,
  // The e-mailed set, on the PDF printer.
  kEmail,
};

// The designed documents' door, p.Parte<ImpresionPagina>(): the customer
// documents hand them a document for a page printer, or for the slip
// printer of ImpresoraFactura, and read back whether it printed. The
// designed documents fill both slots from this folder. Without them
// nothing prints: the answer is false, and the daily log and the message
// list say why ("Fallo al Imprimir ," CR and "No hay documento diseñado
// para " and the printer).
struct ImpresionPagina {
  explicit ImpresionPagina(Programa& p);

  // (document, device name of the page printer: "" for the default one,
  // the set, IvaIncluido, Pre): the document drawn and its page document
  // ended; true when the printer took it.
  Ranura<bool(DocumentoCliente&, const std::string&, JuegoDiseno, bool, bool)>
      ImprimeDocumentoPagina;
  // ImprimirDocumentoMatricial: (document, IvaIncluido) the invoice on the
  // slip printer ImpresoraFactura from the invoice layout's text grids.
  Ranura<bool(DocumentoCliente&, bool)> ImprimirDocumentoMatricial;
};

#endif  // ZOV_DOCUMENTOS_PAGINA_DOCUMENTO_H_
