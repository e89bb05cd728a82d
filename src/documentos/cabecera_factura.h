#ifndef ZOV_DOCUMENTOS_CABECERA_FACTURA_H_
#define ZOV_DOCUMENTOS_CABECERA_FACTURA_H_

#include <string>

#include "platform/page_printer.h"

struct CamposFormato;
struct DocumentoDisenado;

// The headers of the invoice layout sets on the page printer: every text,
// picture and shape of the header section comes from one of its elements,
// at the element's own place; the header neither starts nor ends a page.
//
// Keywords (TipoDato, compared exactly; T is the element's Texto, joined to
// its value by one blank; "4" the fixed colour 4 rather than the element's):
//   TEXTO T; CODIGOPOSTAL, DIRECCION, DNI, NOMBRE, TELEFONO the customer's
//   field; POBLACION the town and " (province)" unless the province is
//   blank or "-"; OBSERVACIONES the remarks, when there are any ("Sin
//   Observaciones" in any case is none); COMENSALES the diners; OPERADOR
//   the operator's name; FECHA the date and, with ImprimeHora, the time,
//   and on the line under it the table's opening (LineaApertura) when the
//   document has one;
//   NMESA the table and its place (no T); DESCUENTO "T 10%  -1.234,50 €"
//   when the document has a discount; NDOCUMENTO the formatted number, or
//   TextoPreticket alone on a pre-bill numbered at collection;
//   TIPODOCUMENTO the type's name alone; DOCANULA "Anulación Doc.123" for
//   the cancelled document (consumed: DocumentoAnulado becomes "0"), or
//   "VALE" with the voucher's expiry on a delivery note holding a "D" or
//   "J" line; LOGO a picture, all of them before any other element;
//   CUADRADO an outline box, CUADRADORELLENO a filled one, LINEA a line.
//   Colour "4" for OBSERVACIONES, DIRECCION, DNI, FECHA, NDOCUMENTO, NMESA,
//   NOMBRE, POBLACION and TELEFONO.
//
// The customer: the headers copy ClienteMesa into ClienteDocumento; with
// no customer ("0" or empty) ClienteMesa becomes empty and the customer's
// fields are empty; with one, PorcentajeDescuento becomes the customer's
// Descuento (0 when Null). A customer the table Clientes does not hold, or
// a Null column, reads as empty fields: the header is printed whole. A
// database failure, a section never loaded or a shape whose colour is no
// number ends the header and reaches the caller.

// The invoice set's header (FormatoFactura), also the header of every page
// after the first of every set.
void ImprimirCabeceraFactura(DocumentoDisenado& d, platform::PagePrinter& impresora, bool Pre);

// The header of the invoice sent by e-mail (FormatoFacturaEmail): as the
// invoice set's, but TIPODOCUMENTO prints the emergency notice first
// ("Por problemas informaticos este documento" a centimetre above,
// "carece de Valor como Factura" half a centimetre above, bold, a point
// smaller) while ModoEmergencia is on, and NDOCUMENTO "T A123" (series and
// number joined); both print nothing on a pre-bill numbered at collection.
void ImprimirCabeceraFacturaEmail(DocumentoDisenado& d, platform::PagePrinter& impresora, bool Pre);

// The header of a stored document printed again, on the invoice set: the
// customer is the document's own (ClienteDocumento, unchanged; ClienteMesa
// becomes it); pictures print in their element order among the others;
// TIPODOCUMENTO prints the emergency notice alone, and only in emergency
// mode; DESCUENTO always prints PorcentajeDescuento; NDOCUMENTO "T Factura
// A 123" (a minus sign before a negative number), in colour 4; DOCANULA in
// colour 4; CUADRADO is filled when its Texto is empty; CUADRADORELLENO is
// a filled box as in the other headers. No pre-bill case. It marks the
// document a copy (PaginasDeCopia), so that its later pages repeat this
// header and number the document as its first page does.
void ImprimirCabeceraCopiaFactura(DocumentoDisenado& d, platform::PagePrinter& impresora);

// The header of the ticket set (FormatoFacturaTicket), stacked from the
// top: its pictures (LOGO) at column 0 and their own row; then the
// elements CABECERA1 to CABECERA6 whose ticket header line (the first six
// LineasCabeceraTicket) has a text, each its own Texto centred on the
// ticket paper, one below the other from the last picture's height; then
// every other element as a block that keeps its designed distances and
// starts half a centimetre below the last header line. The block's
// keywords are the invoice set's, but: TIPODOCUMENTO prints TextoPreticket
// on a pre-bill numbered at collection, else the emergency notice in
// emergency mode, else nothing; FECHA's time is "hh:mm"; DOCANULA prints
// "Anulación Doc.123" only when there is a cancelled document, and leaves
// it for the footer's copy. The body then starts half a centimetre below
// the block's lowest element (CabeceraAltoDocumento).
void ImprimirCabeceraFacturaTicket(DocumentoDisenado& d, platform::PagePrinter& impresora,
                                   bool Pre);

// The customer's texts a header prints, empty when there is none.
struct ClienteCabecera {
  std::string Nombre, CodigoPostal, Direccion, poblacion, Telefono, provincia, Observaciones, Dni;
};

// The customer's row as the document's customers hold it, and
// PorcentajeDescuento set from its Descuento (0 when Null). A customer
// without a row, or a Null column, leaves that text empty; a failed reading
// of the row raises.
ClienteCabecera BuscaClienteCabecera(DocumentoDisenado& d, const std::string& cliente);

// The type's printed name: "T" TextoDocT, "F" TextoDocF, "A" TextoDocA,
// any other "".
std::string NombreTipoDocumento(const DocumentoDisenado& d);

#endif  // ZOV_DOCUMENTOS_CABECERA_FACTURA_H_
