#ifndef ZOV_TABLES_TRAE_DOCUMENTOS_H_
#define ZOV_TABLES_TRAE_DOCUMENTOS_H_

#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "data/linea_pedido.h"

class Programa;

// Filling the current table from a stored document instead of from the
// keyboard: a customer's quotation, or a ticket of the open day. A
// quotation's lines enter through the entry boxes and the line writer (the
// slot GrabaLineaMesa), stored as typed ones at the document's quantity and
// unit price; a ticket's lines are put back as they were sold. Either way a
// line whose article has left the master is refused.

// The quotation chooser, which belongs to another program of the suite:
// shown by name through the dialog host. It is expected to leave the lines
// to bring in LineasImpresion with Calificador1 = 1, the quotation's VAT in
// IvaDocumento and Cancelado off.
inline constexpr char kSelectorPresupuestos[] = "FrmPresupuestos";
// The date-and-time form of the program (core/fecha_hora.h).
inline constexpr char kCambioFechaHora[] = "FRmCambioFechaHora";

inline constexpr char kProductoNoExiste[] = "Ya No existe ese producto";
inline constexpr char kFalloTraerDatos[] = "Fallo al traer datos ";
// Why an issued ticket is not taken back.
inline constexpr char kTraerFueraDelDia[] =
    "No se puede traer datos, el documento no es del dia abierto";
inline constexpr char kTraerAnulacion[] = "No se puede traer datos, el documento es una anulacion";
// A card payment is not given back by the cancelling document: charged
// again, the customer would pay twice.
inline constexpr char kTraerConTarjeta[] =
    "No se puede traer datos, el documento se cobro con tarjeta";
inline constexpr char kTraerYaAnulado[] = "No se puede traer datos, el documento esta anulado por ";
inline constexpr char kTraerMesaOcupada[] =
    "No se puede traer datos, la mesa sigue teniendo lineas";
// Why a list of quotations is not brought.
inline constexpr char kTraerSinCobroCredito[] =
    "No se pueden traer los presupuestos, el cobro a cuenta no esta disponible";

// The quotation's header and its lines in line order.
inline const ComandoAlmacenado kCabPresupesuto{
    "CabPresupesuto", "SELECT npre, Iva, dnicliente FROM Presupuesto WHERE npre = ?", 1};
inline const ComandoAlmacenado kLineasPresupesto{
    "LineasPresupesto",
    "SELECT npre, linea, Codigo, Producto, Cantidad, DescuentoLinea, Punitario, Precio, "
    "Ivaproducto FROM LineasPresupuesto WHERE npre = ? ORDER BY linea",
    1};
// The header of the table as a numbered delivery note of the customer,
// and as a taken-back ticket.
inline const ComandoAlmacenado kAnadeClienteDocMesa{
    "AñadeClienteDocMesa",
    "UPDATE DefMesas SET Cliente = ?, Impreso = ?, Norden = ? WHERE nMesa = ?", 1};
inline const ComandoAlmacenado kActualizaMesaTraer{
    "ActualizaMesaTraer",
    "UPDATE DefMesas SET Cliente = ?, Comensales = ?, Norden = ?, Operador = ?, MesaAbierta = ?, "
    "Fecha = ?, Hora = ?, Impreso = ? WHERE nMesa = ?",
    1};
// The ticket taken back: its header, and the record of who took it back.
inline const ComandoAlmacenado kVentaParaTraer{
    "VentaParaTraer",
    "SELECT documento, cliente, Hora, Fecha, Operador, NComensales, DocumentoAnula, FormaPago, "
    "FormaPago1, FormaPago2, Descuento, Importe, Base FROM VentasSinZeta "
    "WHERE documento = ?",
    1};
// The ticket's lines as they were recorded, in line order.
inline const ComandoAlmacenado kLineasVendidasParaTraer{
    "LineasVendidasParaTraer",
    "SELECT Linea, codigoarticulo, DESCRIPCION, Cantidad, PUnitario, Numerico, CodigoFamilia, "
    "TipoArticulo, IvaArticulo, Operador FROM LineasVentasSinZeta WHERE Documento = ? "
    "ORDER BY Linea",
    1};
inline const ComandoAlmacenado kAnadeDocumentoRecuperado{
    "AñadeDocumentoRecuperado",
    "INSERT INTO DocumentosRecuperados (Documento, Caja, Mesa, Operador, Fecha, Hora) "
    "VALUES (?, ?, ?, ?, ?, ?)",
    1};

// Makes room on the current table: when TavaciaMesa finds lines, parks
// them (the slot AparcaPedidoOperador) and reads the table again (AbrirMesa,
// CargarMesa, the slots Cargagrid and Colocacursor, the cursor on
// SiguienteLinea - 1). True when the table is empty afterwards, false when
// its lines stayed (no parking in this installation, or it failed). Errors
// of the steps reach the caller.
bool VaciaMesaParaTraer(Programa& p);

// Loads quotation npre into LineasImpresion, every line marked to be
// brought (Calificador1 1), type "N", family from the articles in memory
// ("00" when none), a discount written before the product as "Dto 10% ..."
// (cut to 50 characters); IvaDocumento, ClienteMesa and ClienteDocumento
// from its header; then numbers the table as the customer's delivery note
// (NumeraAlbaranMesa). A quotation without header, or any other error,
// ends it, logged as "TraePresupuesto" and its description, and gives
// false; a number taken before the failure stays taken.
bool TraePresupuesto(Programa& p, const std::string& npre);

// Takes the next delivery-note number of this till's series under the
// counter lock that all tills share (SiguienteNumeroDocumento, then
// GrabaSiguienteCodigo, which frees it), and writes the table's header:
// the customer, printed, the document code "A" + series + 13 digits in
// Norden. Traps nothing.
void NumeraAlbaranMesa(Programa& p, const std::string& cliente);

// Enters the line standing in the entry boxes when TxtCodigo still names an
// article (BuscarArticuloCodigo, as code and as barcode): its type, VAT,
// preparation place ("0" when none) and family become the line's, and the
// line writer records it at the boxes' quantity and price. No article:
// kProductoNoExiste on the message list (TipoMensaje 1), the code box's
// text selected, no line. A failed look-up is logged as
// "VerificaCodgotraeDatos" and its description and enters nothing.
void VerificaCodgotraeDatos(Programa& p);

// Puts one brought line into the entry boxes (code, description, quantity
// and unit price as text) and its touch description into the entry, then
// VerificaCodgotraeDatos.
void EntraLineaTraida(Programa& p, const LineaPedido& linea);

// EntraLineaTraida for each line of LineasImpresion (from 1) marked with
// Calificador1 1, in order.
void TraeLineasMarcadas(Programa& p);

// The options menu's "TRAERPRESUPUESTO". A list in ValorIntroducido
// ("x#12#15": the part before the first "#" is no quotation) is refused
// with kTraerSinCobroCredito (TipoMensaje 1), nothing numbered nor
// touched, while the charge on account (PuertoCobro::CobraMesaCredito) is
// not there. Otherwise the date and time of the documents are asked first
// (kCambioFechaHora, its answer "DD/MM/YYYY#HH:MM"); without an answer
// nothing is done. Then the table
// is emptied (VaciaMesaParaTraer; lines that stay stop the road) and, for
// each quotation in order, it is loaded and numbered (TraePresupuesto), its
// lines entered (TraeLineasMarcadas), the table's VAT switch set
// (DesactivaIva on when IvaDocumento is above 0), the total shown on
// LblTotal, and the table charged on account at that date and time (the
// slot CobraMesaCredito). A quotation that could not be loaded is passed
// over. Without a list the quotation chooser is shown (Cancelado set
// before, so an absent chooser changes nothing); accepted, its marked
// lines are entered, the VAT switch set and the total shown, and nothing
// is charged. Errors of the steps reach the caller.
void TraePresupuestos(Programa& p);

// A taken-back ticket's recorded lines (`lineas`, from [0]; each Precio
// its amount as recorded) priced so that the table's collection asks its
// amount `importe` to the cent; true when the table is to exclude VAT.
// Lines that add up to the ticket's base rather than its amount were sold
// without VAT (a ticket whose base is its amount comes to the same either
// way). With VAT included, where the lines, each rounded on its own, miss
// the amount by their rounding alone (a cent at most a line), the amount
// is shared over the lines with an amount by the largest remainder.
// Without VAT the rule puts each rate's VAT on the sum of its lines
// (CuotaDeBase), while a share of a table split in parts records its share
// of the table's VAT, a cent or so away: the bases of one rate or two then
// move by the fewest cents (four at most each) that give the amount with
// the rule's VAT, each rate's shared over its lines by their amounts; where
// none do, each rate's total as the ticket recorded it (the rule's VAT,
// the recorded VAT's difference shared by the rates' VAT) is shared over
// its lines and the table is to include VAT. Lines of no amount stay at
// none.
bool PreciaLineasTraidas(std::vector<LineaPedido>& lineas, double importe, double base);

// The options menu's "TRAERDATOS": the open day's ticket whose key the
// pop-up left in ParametroDialogo, with its lines in LineasImpresion, is
// taken back into the current table. A recorded sale is never deleted nor
// numbered again: taking it back records its cancelling document. Refused,
// with the reason on the message list, in the daily log and in a message
// box, and nothing changed: a document the open day lacks
// (kTraerFueraDelDia), a cancelling document (kTraerAnulacion), one
// another document cancels already (kTraerYaAnulado and that code), one
// paid wholly or partly by card ("TAR", kTraerConTarjeta), and a table whose lines cannot be parked
// (kTraerMesaOcupada). Otherwise, in one transaction on Connection1: the cancelling document of the
// sale, in its series and till (GrabaDocumentoAnulacion; under certified invoicing a rectifying
// invoice in its series' own, chained), the
// record of the taking-back in DocumentosRecuperados (document, till, table, OperadorActual, date,
// time), each recorded line of the ticket (kLineasVendidasParaTraer) put back on the table as it
// was sold, not entered again from the article master: its type, quantity, unit price, amount,
// description, family, VAT and operator as recorded (a voucher's line keeps its mark and its
// amount of 0, and with it the use the card gave; the card's counter is not touched), the
// article's preparation place ("0" when none); a line whose article left the master is said as
// VerificaCodgotraeDatos says it and left out. The recorded amounts carry the ticket's discount
// and an equal part's share already, so the table takes no discount (Descuento 0); they are priced
// by PreciaLineasTraidas, so the collection asks the ticket's total to the cent, and the table's
// VAT switch (DesactivaIva, which turns the place's IvaIncluido) is set so that the table excludes
// VAT or includes it as PreciaLineasTraidas says, whatever it said before. Then the table's header
// with the ticket's customer, diners, operator, date and time, open, not billed and without a
// document number (Norden "0"), so its collection records one new sale, and every line
// of the table marked sent to the kitchen, and the cancelling document's paper owed
// (AnotaImpresionPendiente). After the commit the cancelling document is declared
// (DeclaraCierreFiscal) and its owed paper printed (PuertoCobro::ImprimeDocumentoPendiente: on the
// printer of its type, as provisional when its signature has not come, and then owed on until its
// paper with the identifier prints); where its owed row could not be written, printed from its
// record (PuertoDocumentos::REpiteUltimoDoc; one that did not print is logged,
// "MeterDatosEnPedido " + its code + " sin imprimir"); then the header read again (AbrirMesa) and
// the lines too (CargarMesa, the slots Cargagrid and Colocacursor, the cursor after the last).
// The first failing step, a line that failed to look up or that the line writer did not store among
// them, rolls the transaction back (no cancelling document, none of the ticket's lines on the
// table, the counter lock freed) and ends the road: kFalloTraerDatos and the error in plain words
// (MotivoLlano; a line not stored is named, "no se ha grabado la linea " its code and description)
// on the message list (TipoMensaje 1), and "MeterDatosEnPedido" and the description in the daily
// log (for a line not stored, the writer's own description logged first).
// Raises nothing.
void MeterDatosEnPedido(Programa& p);

#endif  // ZOV_TABLES_TRAE_DOCUMENTOS_H_
