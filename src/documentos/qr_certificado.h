#ifndef ZOV_DOCUMENTOS_QR_CERTIFICADO_H_
#define ZOV_DOCUMENTOS_QR_CERTIFICADO_H_

#include <string>

#include "platform/page_printer.h"

class Programa;
class TrabajoSpooler;
struct CampoFormato;
struct DocumentoImpresion;

// The QR of a signed document's fiscal identifier on paper, under
// certified invoicing (fiscal/qr_ticketbai.h makes the picture).

// The QR picture's path under the program folder, \qr\tbai\qr\qr.bmp.
std::string RutaQrCertificado(Programa& p);

// ImprimeQrCertificado: the picture at ruta printed as one page document
// on the installed printer whose name equals `impresora` in any case,
// sized and aligned by DimensionQrCertificado: a size below 3 or above 4
// cm becomes 3 (kept in the setting), placed at the top, at the left
// ("0"), centred ("1") or at the right ("2") of the printer's page. The
// document is ended and the picture deleted. "Imprime qr en <impresora>
// ruta <ruta>" is logged first. A printer not installed prints nothing
// anywhere (never on whatever printer was used last), and it and a printer
// that refuses the document are logged with their description and " ***
// fallo imprimeQR certificado"; the picture then stays. Never raises.
void ImprimeQrCertificado(Programa& p, const std::string& impresora, const std::string& ruta);

// The identifier and QR picture of the document `codigo` made ready
// (HuellaTicketBai, the picture): from the values `doc` carries when it is
// that document and carries an identifier (PreparaQrTicketBai), otherwise
// read for the code (generaDAtosFicheroQrTbai).
void PreparaHuellaDocumento(Programa& p, const DocumentoImpresion& doc, const std::string& codigo);

// The fiscal end of a ticket written on the raw spooler, with certified
// invoicing on: the identifier and QR of `doc` are prepared
// (PreparaHuellaDocumento of its CodigoDocumento); an identifier is written
// as one row, or as two rows when it does not fit AnchoUtilTicket
// (DivideHuellaPorLongitud); when the QR picture is there, the job is
// closed (its close raising what the spooler lost) and the picture printed
// by ImprimeQrCertificado on the page printer of `impresora`. True when the
// job was closed so, and the ticket ends there without feed or cut; false
// when certified invoicing is off, the document has no identifier or no
// picture came: the caller feeds, cuts and closes as for any ticket.
bool FinTicketCertificado(Programa& p, const DocumentoImpresion& doc, TrabajoSpooler& trabajo,
                          const std::string& impresora);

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

#endif  // ZOV_DOCUMENTOS_QR_CERTIFICADO_H_
