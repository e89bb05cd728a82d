#ifndef ZOV_TICKETPRINTER_QR_TICKET_CERTIFICADO_H_
#define ZOV_TICKETPRINTER_QR_TICKET_CERTIFICADO_H_

#include <string>
#include <vector>

#include "ticketprinter/qr_documento_grafico.h"

class Programa;
struct DocumentoImpresion;

// The fiscal end of a ticket under certified invoicing, one for every
// ticket printer: the raw queue and the port get the QR as the printer's
// own raster picture inside the ticket's job, so it prints under the
// identifier on the ticket's paper whatever page printers the computer
// has; an OPOS job names a picture file of its own.

// Printer dots to the centimetre of a ticket printer (203 dots an inch).
inline constexpr int kPuntosPorCentimetro = 80;

// The picture as ESC/POS raster bytes: ESC a with the alignment ("1"
// centre, "2" right, any other left), "GS v 0" of the picture scaled to
// `puntos` dots square (nearest pixel; dark pixels print), a line feed,
// and ESC a back to the left.
std::string BytesQrRaster(const MapaBits& mapa, int puntos, const std::string& alineacion);

// The series the document `codigo` (key or code) is declared under with
// certified invoicing on, as ServiciosImpresion::SerieDeclarada says it.
std::string SerieDeclaradaDocumento(Programa& p, const std::string& codigo);

// The row a declared ticket or invoice prints in place of its fiscal
// identifier while it has none (its signature came after the closing's
// wait, or not yet): the paper is provisional, and the one with its
// identifier follows once the signature comes.
inline constexpr char kTextoProvisional[] = "PROVISIONAL: sin identificador fiscal";

// Whether the document `codigo`, whose identifier is `huella`, prints as
// provisional: it is declared (SerieDeclaradaDocumento) and has no
// identifier.
bool DocumentoProvisional(Programa& p, const std::string& codigo, const std::string& huella);

// What a ticket under certified invoicing ends with.
struct FinCertificado {
  // The identifier's rows: one, or two when it does not fit `ancho`
  // characters (DivideHuellaPorLongitud) and its first part does; one
  // whole row for an `ancho` of 0 (no width: an OPOS element); none without
  // an identifier.
  std::vector<std::string> filas;
  // The QR picture's raster bytes (BytesQrRaster at the size and alignment
  // of DimensionQrCertificado, a size outside 3 to 4 cm being 3) and the
  // picture's file bytes; both "" when no picture came.
  std::string raster;
  std::string imagen;
  // No identifier yet: `filas` holds kTextoProvisional alone.
  bool provisional = false;
};

// The identifier and QR of a recorded document for its ticket: the
// identifier `doc` carries when it is that document's (the reprint reads
// it), otherwise the signer's row of doc.CodigoDocumento
// (generaDAtosFicheroQrTbai); the generator's picture is read and deleted.
// Nothing with certified invoicing off or for a pre-bill (`pre`); a
// declared document without an identifier (not signed yet: its wait said
// so, and its paper with the identifier is owed) gets the provisional row. Never raises: a picture
// that cannot be read is logged "QR certificado" and its description, and the rows stay.
FinCertificado PreparaFinCertificado(Programa& p, const DocumentoImpresion& doc, int ancho,
                                     bool pre);

// The identifier and QR picture of the document `codigo` made ready
// (HuellaTicketBai, the picture): from the values `doc` carries when it is
// that document and carries an identifier (PreparaQrTicketBai), otherwise
// read for the code (generaDAtosFicheroQrTbai).
void PreparaHuellaDocumento(Programa& p, const DocumentoImpresion& doc, const std::string& codigo);

#endif  // ZOV_TICKETPRINTER_QR_TICKET_CERTIFICADO_H_
