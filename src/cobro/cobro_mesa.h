#ifndef ZOV_COBRO_COBRO_MESA_H_
#define ZOV_COBRO_COBRO_MESA_H_

#include <functional>
#include <string>

class Programa;
struct DatosCobro;
struct MesaEnCurso;
struct OrdenCierre;

// The roads that collect the whole current table in one go, without the
// payment form. Each takes its document's type, series and number from the
// table's header: the document code its bill already took (a printed
// table's, kept unless another sale already holds it), or a new number of
// the place's F12 type in the till's series (or series X, chosen when the
// number is taken). Then, in one transaction: the number, the header, the
// lines, the fiscal close, the payment rows, exactly the lines the screen
// showed taken off the store (TomaLineasMostradas, lineas_cobradas.h) and
// the table's reset (header without document, closed); a table that keeps
// lines another terminal added meanwhile stays open with them, without its
// bill's code, and on the screen. After the commit the devices' hand-overs,
// the fiscal declaration and the print. A shown line another terminal took
// or changed, or a table whose lines all left the store meanwhile, records
// nothing: the table is loaded again and the waiter is told in the message
// dialog (AvisaMesaCambiada). A table whose lines add up to nothing
// records nothing; a failure (a refusal of the fiscal document, an amount
// beyond the bound, a database error) rolls everything back, leaves the
// table with its lines, logs its description and shows it in the message
// dialog over the table loaded again (AvisaFalloCobro). Under certified
// invoicing a document the regulation refuses (RechazaDocumentoFiscal:
// below 0, a ticket above the ceiling, a customer its document cannot
// name) takes no number and records nothing; the table is read again as it
// stands and the waiter is told why.

// The cash collection with the payment form `CodigoFormaPago` ("" is
// "CON"): a table whose code is a delivery note while AlbaranPagoContado is
// on is settled by CmdF12_Click instead. Prints by the type's printer while
// ImprimeContado; otherwise marks the new sale. Ends on the default table.
// True when the table's sale was recorded and the table closed.
bool CobraMesaContado(Programa& p, const std::string& CodigoFormaPago);
// The same, printing when `ImprimeContado` (the choice the road was handed)
// in place of the setting; with `DocumentoDePedido` (a parked customer
// order of a list) the document goes to no payment device.
bool CobraMesaContado(Programa& p, const std::string& CodigoFormaPago, bool ImprimeContado,
                      bool DocumentoDePedido);

// The charge on account of the table ("CRE" for every form), dated `fecha`
// ("DD/MM/YYYY") and `hora` ("HH:MM"); prints unless the recycler prints at
// its confirmation; marks a newly numbered sale. Ends on the same table,
// now empty. A table paid through the payment app (PagadaPorApp) is handed
// to CmdF12_Click instead, before anything else.
void CobraMesaCredito(Programa& p, const std::string& fecha, const std::string& hora);

// The close order another till sent (`orden`) for the current table, as
// the print station made it current with the lines the order names, and
// runs it (once, whatever happens): the order's payment forms and
// document type; its Clientes one customer code for one document of the
// whole table, or a list of customer entries, one document each (see
// LeeOrdenCierre for the payment forms taken, the split "XXX" with the
// amount of each form, and courtesy among them), whose lines are the
// table's shared in cents over the entries' amounts (ReparteLineasEntrada,
// registro_venta.h), each document recording its entry's amount, its
// share of the table's VAT and discount and its lines adding up to it; on
// a table with a discount each entry is an equal part of it. The sale is recorded on the order's
// till (its header, lines and payments), this station's till number untouched. An order of the
// whole table takes off it exactly the lines it loaded (TomaLineasMostradas): when a till sold one
// of them meanwhile, it is refused as below ("la mesa ha cambiado en otro puesto") and nothing is
// recorded; a line added since stays on the table, which stays open. With UsarOfertas on
// the offers re-price the lines first. The order is read whole before anything is recorded: a
// malformed one, one that names a line the table does not hold (as loaded), one whose amounts do
// not add up to the table's total to the cent, or whose document would be of a type no close order
// records (TipoDocumentoOrdenCierre), or, under certified invoicing, a document the regulation
// refuses (DocumentoNoAdmitido: below 0, a ticket above the ceiling, a customer its document
// cannot name), is refused before any number is taken, with a message and a log line naming the
// order by its number, its table and what it asked for ("Orden de cierre N de la mesa M rechazada:
// ..."), and leaves the table as it was. Every document of the order and the table's reset are one
// transaction; only the first document may keep the code the table's bill took. An order of some of
// the table's lines takes off the table only what it sold (a line sold in part keeps the rest): the
// table stays open with the others, without its bill's code; once no line is left it is closed. A
// document paid through the recycler or the card terminal is numbered, declared and printed as any
// other, and handed to its device after the commit, as the till's own roads hand theirs: the
// device's result only settles its payment (a card refused is undone by its cancelling document,
// devices/deshace_cobro.h). After the commit the declarations, then each document printed as
// recorded (REpiteUltimoDoc, documentos/repite_documento.h; a delivery note
// is not printed while certified invoicing is on). `reclama`
// (the order marked done from pending) runs first inside that
// transaction, so the order is closed once even when the program dies
// around the commit; when it answers false (another station took the
// order) the transaction is rolled back and nothing is recorded or
// printed. Ends on the same table, read whole. A table paid through the
// payment app (PagadaPorApp) is handed to CmdF12_Click instead, before
// anything else. True when `reclama` answered true and its transaction
// committed: the order is marked done by the sale itself.
bool CobraMesaRemota(Programa& p, const OrdenCierre& orden,
                     const std::function<bool()>& reclama = {});
// The same for the table at work `m` of no screen (a print-station order
// loaded it, CargaMesaEnCurso), on a collection state, document and totals
// of its own: nothing of the screen is read or changed, and it ends on `m`
// read whole; its kitchen's automatic send is the send of that table
// (Autococina, kitchen/envio_cocina.h).
bool CobraMesaRemota(Programa& p, MesaEnCurso& m, const OrdenCierre& orden,
                     const std::function<bool()>& reclama = {});

// The closing of the table as a delivery note charged to a hotel room
// (HabitacionCargo): an unprinted table takes a new delivery-note number,
// the sale is recorded with its room charge, printed and the table closed.
// It takes exactly the lines it charged (TomaLineasMostradas): a line
// another terminal put on the table meanwhile keeps it open, without the
// document, and one gone or changed records nothing and loads the table
// again (RecargaMesaCambiada).
// The document prints on the printer of its type with that type's layout
// (a delivery note on ImpresoraAlbaranes), or as the collection ticket on
// the ticket port when ImpresoraAlbaranes names a port; it is owed until
// the printer takes it (por_imprimir.h).
// Without a room the totals and the print copy are prepared and nothing is
// numbered, recorded or printed.
void CmdF12_Click(Programa& p);

// A room charge order of another till: CmdF12_Click charging the room, the
// hotel's department, the guest's position (0 first, 1 second) and name
// handed, for this collection alone. `reclama` (the order marked done from
// pending) runs first inside the transaction that records the charge; when
// it answers false nothing is recorded, charged or printed.
void CobraMesaHabitacion(Programa& p, const std::string& habitacion,
                         const std::string& departamento, const std::string& posicion,
                         const std::string& huesped, const std::function<bool()>& reclama = {});
// The same for the table at work `m` of no screen, as CobraMesaRemota's.
void CobraMesaHabitacion(Programa& p, MesaEnCurso& m, const std::string& habitacion,
                         const std::string& departamento, const std::string& posicion,
                         const std::string& huesped, const std::function<bool()>& reclama = {});

#endif  // ZOV_COBRO_COBRO_MESA_H_
