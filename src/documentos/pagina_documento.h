#ifndef ZOV_DOCUMENTOS_PAGINA_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_PAGINA_DOCUMENTO_H_

#include <string>

#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado.h"

class Programa;

// The designed customer document `d` on a page printer (its device name
// `dispositivo`; "" for the default one) with the layout set `conjunto`,
// drawn and its page document ended (documento_disenado.h); true when the
// printer took it. IvaIncluido, Pre as the designed documents take them.
// A set never loaded is no designed document: nothing prints, the answer
// is false, and the message list and the daily log ("imprimir factura")
// get "Fallo al Imprimir ," CR "No hay documento diseñado para " and the
// printer ("la impresora por defecto" for "").
bool ImprimeDocumentoPagina(Programa& p, DocumentoCliente& d, const std::string& dispositivo,
                            ConjuntoDisenado conjunto, bool IvaIncluido, bool Pre);

// The customer document `d` as the invoice layout's text grids on the slip
// printer of its "F" printer (rejilla_documento.h), with d's printers;
// true when the whole document went out, a failure's report in d.fallo.
// Without the invoice set loaded nothing prints and the answer is false,
// said as above with the "F" printer's name.
bool ImprimirDocumentoMatricial(Programa& p, DocumentoCliente& d, bool IvaIncluido);

#endif  // ZOV_DOCUMENTOS_PAGINA_DOCUMENTO_H_
