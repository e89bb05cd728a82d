#ifndef ZOV_FISCAL_QR_TICKETBAI_H_
#define ZOV_FISCAL_QR_TICKETBAI_H_

#include <array>
#include <string>

#include "core/programa.h"

namespace platform {
class PagePrinter;
}  // namespace platform

// The TicketBAI identifier and the QR code of a signed document's
// verification address, read from what the signing program wrote into
// FCertificadaDocumento, for the printed document.

struct EstadoQrTicketBai {
  explicit EstadoQrTicketBai(Programa&) {}
  // The identifier and verification address of the document being
  // printed; emptied at every preparation.
  std::string HuellaTicketBai;
  std::string UrlTicketBai;
  // The QR's alignment ("0" left, "1" centre, "2" right) and its size in
  // centimetres.
  std::array<std::string, 2> DimensionQrCertificado{"0", "3"};
};

// The identifier and address of the document being printed, as the
// printing roads read them.
inline const std::string& HuellaTicketBai(Programa& p);
inline const std::string& UrlTicketBai(Programa& p);

// The QR generator's folder, program and files under the program folder.
inline constexpr char kCarpetaQrTbai[] = "\\qr\\tbai";
inline constexpr char kGeneradorQrTbai[] = "Zelqo.exe";

// Url + "#" + Huella of the document's FCertificadaDocumento row, the first
// whose signature is Null or readable (FirmaLegible) (each part only when
// not Null or empty); "" without a row ("El doc " + id + " no
// esta en concatenado" logged) or on any error.
std::string DameHuellaUrlDocumento(Programa& p, const std::string& id);

// Fills HuellaTicketBai and UrlTicketBai for the document and has the QR
// picture \qr\tbai\qr\qr.bmp made of the address: the generator is started
// (its folder as its argument and working directory) unless it already
// runs; a picture left from an earlier document is removed first, so a
// document never carries the previous one's QR; the request "12345#" +
// address is written beside the generator's folder and then moved in; the
// picture is awaited up to 8 s on the program's clock, looked for every
// 20 ms. No identifier: "No encuentro la huella para  sacara el qr" and
// nothing else. Any error logs "Generar datos Fichero" + its description.
void generaDAtosFicheroQrTbai(Programa& p, const std::string& id);

// generaDAtosFicheroQrTbai for an identifier and address the caller read
// already (a document's own values): the same state, picture and log lines;
// an empty identifier leaves both empty ("No encuentro la huella para
// sacara el qr") and asks for no picture.
void PreparaQrTicketBai(Programa& p, const std::string& huella, const std::string& url);

// The identifier and address of the document's FCertificadaDocumento row
// (DameHuellaUrlDocumento split at its "#"); both "" without a row or with
// no identifier part.
void DameHuellaYUrlDocumento(Programa& p, const std::string& id, std::string& huella,
                             std::string& url);

// Writes the text as the only line of a new file; a failure logs "Fallo
// al genera fichero QR" and its description.
void EscribeFicheroQr(Programa& p, const std::string& ruta, const std::string& texto);

// DimensionQrCertificado from FCertificada.DimensionQr ("alignment#size"):
// "0" and "3" by default, and for an entry that is not a number. A
// missing column is added (nvarchar(10)) and the defaults kept.
void LeeDimensionesQr(Programa& p);

// The identifier split for a printed width in twips from the printer's
// current position, in the font given: whole on the first line (1), or cut
// after its second "-" (2). Surrounding blanks are removed from `texto`.
// On an error the whole text, 1.
int DivideHuellaPorAncho(platform::PagePrinter& impresora, std::string& primera,
                         std::string& segunda, std::string& texto, double ancho,
                         const std::string& fuente, double tamano, bool negrita);

// The identifier split at its "-" into pieces taken while the first line
// plus "-" and the next piece stays shorter than `maximo`: 1 when all fit,
// 2 with the rest on the second line (each piece after a "-"), 0 for an
// empty text.
int DivideHuellaPorLongitud(std::string& primera, std::string& segunda, const std::string& texto,
                            int maximo);

// The QR generator's program exists.
bool ExisteGeneradorQr(Programa& p);

inline const std::string& HuellaTicketBai(Programa& p) {
  return p.Parte<EstadoQrTicketBai>().HuellaTicketBai;
}
inline const std::string& UrlTicketBai(Programa& p) {
  return p.Parte<EstadoQrTicketBai>().UrlTicketBai;
}

#endif  // ZOV_FISCAL_QR_TICKETBAI_H_
