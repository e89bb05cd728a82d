#ifndef ZOV_DOCUMENTOS_REJILLA_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_REJILLA_DOCUMENTO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "config/impresoras_documento.h"
#include "ticketprinter/documento_ticket.h"
#include "ticketprinter/texto_ticket.h"

class Programa;

// The text-grid document: the invoice layout set FormatoFactura laid out on
// grids of characters and sent as text lines to a slip printer on a port
// (the pre-printed forms of the local setting FACTURASSLIP). Its numbers
// count characters and lines: AnchoPapel is the line width, the heights the
// lines of each band, an element's Columna its 0-based column, Fila its row
// in the band and Alto its width. Every such number becomes a grid index
// rounded to the nearest whole number, a half to the even one (2.5 gives 2,
// 3.5 gives 4).

// One cell; every cell starts empty.
struct CeldaRejilla {
  bool Negrita = false;
  // Empty: nothing here.
  std::string Texto = "";
  // A number: right-aligned in Ancho columns, never converted nor cut.
  bool EsNumero = false;
  // The field's width in characters; 0 or less, none.
  int16_t Ancho = 0;
};

// A grid of cells indexed (row, column) from 0, dimensioned afresh for
// every copy.
class Rejilla {
 public:
  // Rows 0 to ultima_fila, columns 0 to ultima_columna, every cell empty;
  // a negative bound raises Error(kSubscriptOutOfRange).
  void Dimensiona(int ultima_fila, int ultima_columna);
  int UltimaFila() const { return filas_ - 1; }
  int UltimaColumna() const { return columnas_ - 1; }
  // Raises Error(kSubscriptOutOfRange) outside the grid.
  CeldaRejilla& Celda(int fila, int columna);
  const CeldaRejilla& Celda(int fila, int columna) const;

 private:
  int filas_ = 0;
  int columnas_ = 0;
  std::vector<CeldaRejilla> celdas_;
};

// The three grids of the document being printed, p.Parte<RejillasDocumento>():
// header rows 0 to CabeceraAlto, line rows 0 to the print copy's last line
// (row i is line i), footer rows 0 to PieAlto, all of columns 0 to
// AnchoPapel (rounded).
struct RejillasDocumento {
  explicit RejillasDocumento(Programa&) {}

  Rejilla RejillaCabecera;
  Rejilla RejillaCuerpo;
  Rejilla RejillaPie;
};

// One grid row as printed: the text runs (a text cell's printer accents,
// numbers and blanks as they are) and whether a non-empty bold cell is in
// it.
struct FilaRejilla {
  TextoTicket Texto;
  bool Negrita = false;
};

// Composes row fila of the grid across the paper: an empty cell is one
// blank; a value covers as many columns as its piece has characters (a
// number right-aligned in its Ancho, a text cut to its Ancho when above 0),
// so the cells under it are never looked at and of two overlapping values
// the left one wins; it stops once past AnchoPapelFactura (unrounded),
// never cutting the last piece. Raises as Rejilla::Celda does.
FilaRejilla ComponerFilaRejilla(const Rejilla& rejilla, int16_t fila, double AnchoPapelFactura);

// Fills the three grids, dimensioned afresh, from the invoice set and the
// document being printed (DocumentoImpresion, its VAT breakdown
// TiposIvaEnMemoria, the current table's customer and discount), skipping
// each statement that fails: a missing value leaves its cell empty; an
// element outside its grid leaves no trace. The header's customer look-up
// (BuscaCliente) replaces PorcentajeDescuento with the customer's
// Descuento; BaseImponibleDocumento and IvaDocumento become the sums of
// the breakdown, rounded to cents (BaseIvaDelDesglose, pie_factura.h).
// The footer's BASE and IVA elements write one row per rate in use, from
// the row they print at down: the rate's base, and its VAT as
// "  0,20 al 10%", the cell widened so that no row is cut; the footer rows
// below move down by the rows they add (ColocaFilasPie, filas_pie.h), and
// when they run past the footer's rows the footer grid grows so that all
// of them print, and the daily log says so (kPieSinSitio). ENTREGADO and
// DEVOLUCION print a number with two decimals. DESCUENTO prints the
// discount the document takes off its lines (DescuentoDocumento,
// ImporteDescuentoDocumento) as the designed footer does, without the
// currency sign ("Dto 10%  -1,10"; with the VAT flag a negative one is a
// supplement), and nothing for a document without one, so the lines, the
// discount and the total on the paper add up; a footer without the
// element prints it on the total's row, which with the rows below it
// moves a row down (DescuentoSinElementoDe, pie_factura.h). Nothing is
// printed. The VAT
// flag changes nothing else: the breakdown already says what the VAT is.
void CargaRejillasDocumento(Programa& p, bool IvaIncluido);
// The same for the document `datos` (a stored one printed again).
void CargaRejillasDocumento(Programa& p, const DatosDocumentoTicket& datos, bool IvaIncluido);

// Prints the document being printed as a text-grid document on the invoice
// printer's port (ImpresoraFactura, through the ticket-printer layer's port
// route): ESC c 0 4 and ESC ! with a line end to start; the header rows 1
// on; the line rows, changing page once a page holds CabeceraAlto +
// CuerpoAlto lines (ESC c 0 2 ends it, and the continuation, with the start
// sequence and the header again, goes to PuertoTicket); blank lines to the
// body's end; the footer rows 0 to the last but one; ESC c 0 2. A bold row
// goes between ESC ! 17 and ESC ! 1. When the invoice printer's port is
// open already in the program, the whole document goes to PuertoTicket.
// Any other failure (a port that cannot be opened or written, a print
// copy never dimensioned) ends the document, the part already written
// going out, and puts "Fallo al Imprimir ," with the error in plain words
// (MotivoLlano) on the next line on the main window's message list, and
// the same with the error's description in the daily log, and the answer is
// false; true when the whole document went out. Never raises. The
// printers are those handed (their "F" and "T"), or the settings'.
bool ImprimirDocumentoMatricial(Programa& p, bool IvaIncluido,
                                const ImpresorasDocumento& impresoras);
bool ImprimirDocumentoMatricial(Programa& p, bool IvaIncluido);
// The same for the document `datos` (a customer document's own copy):
// the failure's text goes on the list and into `fallo`, the message record
// untouched.
bool ImprimirDocumentoMatricial(Programa& p, const DatosDocumentoTicket& datos, bool IvaIncluido,
                                const ImpresorasDocumento& impresoras, std::string& fallo);

#endif  // ZOV_DOCUMENTOS_REJILLA_DOCUMENTO_H_
