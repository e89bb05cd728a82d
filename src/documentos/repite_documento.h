#ifndef ZOV_DOCUMENTOS_REPITE_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_REPITE_DOCUMENTO_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/impresoras_documento.h"
#include "data/sesion_venta.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/documento_impresion.h"

class Programa;
struct DocumentoCliente;

// A recorded document of the open day printed again. It is read from
// VentasSinZeta and LineasVentasSinZeta alone into a copy of its own; the
// table open on the sales screen is neither read nor changed.

// The stored document as the reprint prints it: the header and the print
// copy, the table values the layouts read (the document's own table,
// customer, place, discount and total), its VAT breakdown and grand
// totals.
struct CopiaDocumento {
  explicit CopiaDocumento(Programa& p) : doc(p) {}

  DocumentoImpresion doc;
  // MesaActual, ClienteMesa, ClienteDocumento, ComensalesMesa,
  // OperadorMesa, LugarServicioMesa, PorcentajeDescuento,
  // ImporteDescuentoMesa, TotalMesa, CuotaIvaTexto of the document.
  CabeceraMesa mesa;
  // The rates of TiposIvaEnMemoria (entry 0 unused) with the document's
  // amounts; a rate a line has and memory lacks is a row of its own.
  std::vector<TotalesIva> tipos_iva;
  TotalesIva totales;
  // The print groups the merge summed (GruposImpresion).
  std::vector<LineaPedido> grupos;
  // The lines as recorded (entry 0 unused): Precio the amount after the
  // document's discount less the surcharge, IvaArticulo, Recargo and
  // RecargoImporte. The breakdown is theirs, so the copy carries the
  // original's VAT rows to the cent whatever the print copy merges or
  // works back. Empty for a document not loaded from the record.
  std::vector<LineaPedido> lineas_registradas;
  // The document's prices include VAT: its stored VAT amount is 0.
  bool IvaIncluido = true;
  // The header's CodImpresion and NumImpresion: a document recorded as
  // one summary line ("0": none).
  std::string CodigoImpresionDocumento = "0";
  double NumeroImpresionDocumento = 0;
};

// CargaDocumentoSinZeta: the document of type, series (one character, or
// none on a till without a series, or a rectifying series) and number (with or without its zeros)
// of the open day into `c`, its code in CodigoDocumento and in
// CodigoDocumentoOriginal (which names the copy's QR and receipt files). The lines in
// Linea order, each with its amount before the document discount (a
// discount of 100 % or more keeps the recorded unit price × quantity) less
// its surcharge, unit price, points (TarjetaPuntos: the article's points
// for each unit), VAT and surcharge;
// one summary line instead when the header has a CodImpresion. A split
// payment ("XXX") keeps both forms and amounts. With the automatic cash
// drawer of a model from 2 on, the amounts tendered and given back are
// the recycler's manual-payment row of the document (LeeCobroManualDocumento),
// else empty. False when the open day
// holds no such document; a failed read raises.
bool CargaDocumentoSinZeta(Programa& p, const std::string& tipo, const std::string& serie,
                           const std::string& numero, CopiaDocumento& c);

// CalculaIvaRepeticion: the breakdown by rate into c.tipos_iva (from
// TiposIvaEnMemoria, amounts cleared) by the one VAT breakdown
// (DesglosaLineasRegistradas) of the recorded lines (lineas_registradas);
// a copy not loaded from the record breaks down its print copy, each
// line's share of the document less its discount (LineasConDescuento).
// Whole cents, each rate rounded once; the surcharge amounts are added to
// their rate. A line whose rate memory lacks gets its own row, logged.
// Without IvaIncluido (the header's VAT is not 0) a loaded document's rows
// are then adjusted to that recorded VAT (AjustaCuotaDocumento), so a
// share of a split table prints the VAT and total it recorded.
// c.totales then holds the sums (SumaTotalesIva), its Total the recorded
// ImporteDocumento: a breakdown more than a cent away from it is logged.
void CalculaIvaRepeticion(Programa& p, CopiaDocumento& c, bool IvaIncluido);

// Runs `imprime` on the loaded document (c as CalculaIvaRepeticion left
// it): a customer document whose print data, table values, VAT breakdown
// and print groups are a copy of c's own, so neither c nor the program's
// print data, current table, VAT types, totals or print groups change; a
// failure's report goes on the message list, not into the message record,
// and the print's result is dropped. Answers what `imprime` answers. The layouts of a loaded
// document (the copies, the cancellation tickets) print through it.
bool ImprimeDocumentoCargado(Programa& p, const CopiaDocumento& c,
                             const std::function<bool(DocumentoCliente&)>& imprime);

// REpiteUltimoDoc: prints again the recorded document of the open day
// whose code is `codigo` (a document key or code as PartesClaveDocumento
// takes it apart: "TA0000000000123", "TA123", and without a series
// "T0000000000123" or "T123"), on the printer of
// its type or ImpresoraSiguienteDocumento when set: a port name ("COM" or
// "LPT") the ticket on the port (narrow with TicketCorto), "SLIP" the
// matrix document, any other the OPOS job, the raw spooler or the page
// printer with the PDF copy, as the live documents print. The copy is
// sorted by family (OrdenaFamilias) and merged as the live ticket's. Under
// certified invoicing it carries its fiscal identifier and address from
// the signing program's record (FCertificadaDocumento), read now, so a
// document signed after its closing printed it without them prints with
// them; a document without that record prints without. It prints from
// its own copy (ImprimeDocumentoCargado): the table open on the sales
// screen and the program's print data are neither read nor written; then
// the document is marked. Answers true when it printed: a page copy a
// step of which failed (its drawing, or the printer's refusal) is dropped
// unsent and answers false, so an owed print stays owed. Never raises
// and shows no box: a code the open day lacks puts "No existe el
// documento " and the code on the message list, a route that failed its
// failure in plain words, and both go to the daily log ("Repetir doc" and
// the reason, a failure by its own text). `motivo`, when given, gets why
// it did not print: that text, the failure in plain words, or "" when the
// route gave none.
bool REpiteUltimoDoc(Programa& p, const std::string& codigo, std::string* motivo = nullptr);

// REpiteUltimoDoc for a document its sale's own transaction marked: it
// prints the same and is not marked again. With `impresoras` (a close
// order's, from its table's profile) each type goes to the printer handed
// instead of its setting.
bool REpiteDocumentoMarcado(Programa& p, const std::string& codigo,
                            const std::optional<ImpresorasDocumento>& impresoras = std::nullopt);

// The code of the document this till (CajaDefecto) recorded last in the
// open day, in recording order, whatever the date, time, type or number
// it carries; "" when none. A failed read raises.
std::string UltimoDocumentoCaja(Programa& p);

#endif  // ZOV_DOCUMENTOS_REPITE_DOCUMENTO_H_
