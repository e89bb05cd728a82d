#ifndef ZOV_DOCUMENTOS_PRIMITIVAS_PAGINA_H_
#define ZOV_DOCUMENTOS_PRIMITIVAS_PAGINA_H_

#include <cstdint>
#include <string>

#include "platform/page_printer.h"
#include "ticketprinter/qr_documento_grafico.h"

class Programa;
struct CampoFormato;

// What every designed document draws with on the page printer: a text at a
// place in centimetres (ImprimirTextoPosicion), a line or a box
// (ImprimirFigura) and a picture file (ImprimirGrafico, in
// ticketprinter/qr_documento_grafico.h, which the QR footer shares). Places
// and sizes arrive in centimetres and go to the printer as twips, 567 to
// the centimetre. The primitives never start or end a page or a document:
// their callers do. They change the printer's position, font and fore
// colour and leave them so; each call sets everything it relies on.

// The primitives' one lasting value, p.Parte<EstadoPrimitivas>().
struct EstadoPrimitivas {
  explicit EstadoPrimitivas(Programa&) {}

  // The height, in twips (not centimetres), of the text the text primitive
  // printed last; the ticket-set header and footer place their next line
  // below it (DivideEntre412 turns it into centimetres).
  double AltoUltimoCampo = 0;
};

// The arguments of ImprimirTextoPosicion, in the system's order.
struct TextoPosicion {
  // In shop mode a formatted number is a quantity: always three decimals.
  bool EsCantidad = false;
  // The text's left edge (the number field's, for aligned numbers) and its
  // top, in centimetres.
  double Columna = 0;
  double Fila = 0;
  bool Negrita = false;
  // The text is a number aligned on its decimal comma.
  bool EsNumero = false;
  // The fore colour's number as text; empty is black.
  std::string Color = "";
  std::string Texto = "";
  std::string Fuente = "";
  // Width in characters: a number's field, a text's most characters; 0 no
  // alignment and no cut.
  double Ancho = 0;
  // Points; 0 stands for 9.
  double Tamano = 0;
  // A number printed with two or three decimals rather than as given.
  bool FormatoDecimal = false;
  // Centred on the ticket set's paper (AnchoPapel of FormatoFacturaTicket);
  // Columna is then not used.
  bool Centrar = false;
};

// A layout element's text at its own place: its Columna, Fila, Negrita,
// EsNumero, Color, Texto, Fuente, FormatoDecimal, its Tamaño as the size
// and its Alto as the width; not centred, not a quantity.
TextoPosicion TextoDeCampo(const CampoFormato& campo);

// Prints one text and leaves its height in AltoUltimoCampo. In order: the
// unit of a number ("12,5 kg": what follows its first blank), centring,
// the position, the font (size 0 is 9), the fore colour, then:
// - a number (EsNumero and a regional number) with Ancho 0: the text, or
//   its two-decimal form (TextoImporte) with FormatoDecimal, cut to 50
//   characters, at the column, without its unit;
// - a number with a width: moved right so that its decimal comma falls
//   where that of every number of the same field does (the field's width
//   of w "X" less the number's, measured as "XX...,XX", ",XXX" in shop
//   mode); with FormatoDecimal printed with two decimals (in shop mode
//   three for a quantity, and three for a price whose third decimal is not
//   0), followed by its unit; without it printed as given;
// - any other text: cut to its first w characters when Ancho is not 0.
// Never raises: a step that fails (an unknown font size, a colour that is
// no number, a measurement) is skipped and the others run.
void ImprimirTextoPosicion(Programa& p, platform::PagePrinter& impresora, const TextoPosicion& t);

// Draws a line or a box in the colour Color (a number's text), which
// becomes the printer's fore colour. A line (EsLinea) runs across at Fila
// from Columna to Ancho, the column where it ends (not Columna + Ancho);
// Alto and Relleno are not used. A box has the corners (Columna, Fila) and
// (Columna + Ancho, Fila + Alto): filled when Relleno is empty, only its
// outline when Relleno holds any text (callers pass "SinRelleno"). Traps
// nothing: a colour that is no number raises Error(kTypeMismatch) and a
// printer's failure reaches the caller; nothing is drawn then.
void ImprimirFigura(platform::PagePrinter& impresora, bool EsLinea, double Columna, double Fila,
                    double Alto, double Ancho, const std::string& Color,
                    const std::string& Relleno);

// n letters "X"; "" when n is 0 or less.
std::string GeneraCadenaX(int16_t n);

// Sets the font on the printer (size 0 is 9) and gives the column, in
// centimetres, that centres the text on paper of AnchoPapel centimetres:
// half the paper less half the text's width. 1 when the font cannot be
// set or the text measured.
double CalculaColumnaCentrada(platform::PagePrinter& impresora, const std::string& texto,
                              double AnchoPapel, const std::string& Fuente, double Tamano,
                              bool Negrita);

#endif  // ZOV_DOCUMENTOS_PRIMITIVAS_PAGINA_H_
