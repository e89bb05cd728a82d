#ifndef ZOV_DOCUMENTOS_QR_CERTIFICADO_H_
#define ZOV_DOCUMENTOS_QR_CERTIFICADO_H_

#include <string>

#include "platform/page_printer.h"
#include "ticketprinter/qr_ticket_certificado.h"

class Programa;
class TrabajoSpooler;
struct CampoFormato;
struct DocumentoImpresion;

// The QR of a signed document's fiscal identifier on paper, under
// certified invoicing (fiscal/qr_ticketbai.h makes the picture).

// The QR picture's path under the program folder, \qr\tbai\qr\qr.bmp.
std::string RutaQrCertificado(Programa& p);

// The fiscal end of a ticket written on the raw spooler, with certified
// invoicing on: the identifier's rows and the QR as the printer's raster
// picture of `doc` (PreparaFinCertificado at AnchoUtilTicket) written into
// the job, so the QR prints on the ticket's own paper. True when an
// identifier was written; false when certified invoicing is off or the
// document has no identifier. Either way the job stays open: the caller
// feeds, cuts and closes as for any ticket.
bool FinTicketCertificado(Programa& p, const DocumentoImpresion& doc, TrabajoSpooler& trabajo);

// A designed footer's "QR" element under certified invoicing, at row `fila`
// (cm) of the element's column: the identifier and QR of the document
// `codigo` are prepared (PreparaHuellaDocumento with `doc`, the document
// being printed); the identifier prints
// in the element's font, bold, colour and number flag at size 9, uncut,
// whole at `fila` when it fits the page's width from the element's
// column, else cut after its second "-" (DivideHuellaPorAncho) with the
// rest half a centimetre below; the QR picture, when there, half a
// centimetre below the last line, as tall as the element's Tamaño and as
// wide as its Alto. The row below what printed: `fila` when nothing did
// (no code, no identifier), the row under the identifier, or under the
// picture.
double ImprimeHuellaPie(Programa& p, const DocumentoImpresion& doc,
                        platform::PagePrinter& impresora, const CampoFormato& campo, double fila,
                        const std::string& codigo);

// The "QR" element a designed footer without one prints the fiscal
// identifier with, under certified invoicing: at `columna` (cm), in Arial,
// its picture 3 cm square. So a layout an installation designed without a
// place for it still carries the identifier and its QR.
CampoFormato CampoHuellaSinElemento(double columna);
// How far below its row (cm) ImprimeHuellaPie prints at most with that
// element: the identifier on two lines and the picture under them.
inline constexpr double kAltoHuellaSinElemento = 4.0;
// Where a designed footer's element placed at row `fila` (cm), printing
// `filas` rows `paso` apart, ends below: a text by its font size, a
// picture or box by its height.
double FondoCampoPie(const CampoFormato& campo, double fila, int filas, double paso);

#endif  // ZOV_DOCUMENTOS_QR_CERTIFICADO_H_
