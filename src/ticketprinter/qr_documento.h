#ifndef ZOV_TICKETPRINTER_QR_DOCUMENTO_H_
#define ZOV_TICKETPRINTER_QR_DOCUMENTO_H_

#include <memory>
#include <string>

#include "platform/page_printer.h"
#include "platform/path_map.h"

class Programa;

// The QR code of customer documents. The program does not draw QR codes:
// it hands the document's data to the QR generator, a separate program,
// through the folder RutaAplicacion\qr (the generator's; never created
// here) and prints the bitmap the generator answers with:
//   \doc.qr      the request while it is written
//   \qr\doc.qr   the request, moved there whole
//   \qr\qr.bmp   the generator's answer
//   \qr\muere.qr, \qr\muere.te   the stop requests at shutdown
// Every step of the request goes to the daily log.

// How long the request waits for the picture, and how often it looks.
inline constexpr int64_t kEsperaQrMs = 8000;
inline constexpr int64_t kPasoEsperaQrMs = 50;

// The request's one line, six fields joined by "#", none escaped:
// CodigoQrLocal, the document code, the total in hundredths (the total
// read and written back in the system's locale: "12,50" gives "1250"),
// the table code, "-" and DameTextoMesaEnLugar of it, the operator, and
// CodigoQrDimension. Raises the conversion's error for a total that is
// no number.
std::string LineaDatosQr(Programa& p, const std::string& codigo_documento, const std::string& total,
                         const std::string& mesa, const std::string& operador);

// Asks the generator for the QR of a document and waits for it: deletes a
// leftover \qr\qr.bmp, writes the line to \doc.qr, replaces a request not
// taken yet by moving \doc.qr to \qr\doc.qr, then looks for \qr\qr.bmp
// every kPasoEsperaQrMs on the program's clock (which the wait moves on)
// until it appears ("Salimos y generamos el QR") or kEsperaQrMs have
// passed (nothing more logged: no picture). A failed step logs "Generar
// datos Fichero" and the error's description and skips the wait. Blocks
// the thread; no events run. Never raises.
void generaDAtosFicheroQr(Programa& p, const std::string& codigo_documento,
                          const std::string& total, const std::string& /*no_usado*/,
                          const std::string& mesa, const std::string& operador);

// Writes RutaAplicacion\doc.qr anew, holding the line and CR LF in
// Windows-1252. Raises Error(kPathFileAccessError) when it cannot.
void EscribirFicheroDocQr(Programa& p, const std::string& /*no_usado*/, const std::string& linea);

// Where a picture goes on the page, in centimetres.
struct PosicionGrafico {
  double columna = 0;
  double fila = 0;
  double ancho = 0;
  double alto = 0;
};

// The installation's settings "PosicionQr" and "PosicionLogoQr" (section
// Instalacion): four numbers, column;row;width;height in centimetres, with
// "." as decimal point. Unset, they place a 4 cm QR in the middle of an
// 80 mm ticket under a 5 cm by 1.4 cm logo. A value that is not four
// numbers raises Error(kInvalidPropertyValue).
PosicionGrafico PosicionQr(Programa& p);
PosicionGrafico PosicionLogoQr(Programa& p);

// Prints the generator's picture on the page printer of that name: the
// installed printer whose name upper-cased equals impresora upper-cased
// becomes `actual` (opened unless it is that one already); when none
// matches, `actual` stays, or becomes the default printer while it is
// empty. Draws RutaAplicacion\LogoZazare.bmp when present and \qr\qr.bmp
// at their positions (ImprimirGrafico, which logs a picture it cannot
// draw), ends the document and deletes \qr\qr.bmp. Any other error logs
// " *** fallo imprimeQR" and ends there: the document stays open and the
// picture stays. Never raises.
void ImprimirQr(Programa& p, std::unique_ptr<platform::PagePrinter>& actual,
                const std::string& impresora);

// Whether the customer document prints its pre-ticket texts at the foot
// before the QR: HayLineasPreticket alone for a pre-bill numbered at
// collection when the caller's flag is off; otherwise HayLineasPreticket
// and EsTienda together.
bool TextosPieAntesQr(bool numerar_al_cobrar, bool es_preticket, bool marca_llamante,
                      bool hay_lineas_preticket, bool es_tienda);

#endif  // ZOV_TICKETPRINTER_QR_DOCUMENTO_H_
