#ifndef ZOV_COBRO_COBRO_PARCIAL_H_
#define ZOV_COBRO_COBRO_PARCIAL_H_

class Programa;
struct DatosCobro;

// The partial-collection key CmdParcial: some lines of the current table
// (all of them by default), or the whole table, collected as a sale of
// their own through the line choice FrmSeleccionLineasCobro and the
// payment form FrmCobro, the rest of the table left open.
//
// Refused with a message in the message dialog while the table is the
// customer orders' table; nothing happens for a table whose lines add up
// to nothing or that has no line, or when either form is cancelled (the
// table's lines are read again, as they stand in the store). A table the
// screen shows lines of that the store no longer holds (another terminal
// took them) is loaded again and the waiter told (AvisaMesaCambiada).
// With LlaveDallas and the operator sequence read (GuardiaOperador), after
// the automatic kitchen send, only the operator key runs, its chooser
// starting from cleared answers; the key is pressed again afterwards.
// While the forms are open the print station's cycle runs (notices,
// pre-bills, other tables' orders; an order for this table waits while the
// screen holds its lines); the collection keeps its table and sets again
// the chosen lines and their totals after the payment form. Then, in one
// transaction: one document for each of
// the equal parts the form chose (EstadoCobro::PartesElegidas), numbered
// by the type the payment form chose (a room charge is
// one delivery note), with its own share of the sale (partes_cobro.h), its
// header (GrabaCabeceraVentaParcial) and lines (GrabaLineasVentaParcial),
// its fiscal close, the room charge, and exactly the chosen lines taken
// off the table's store (TomaLineasMostradas, lineas_cobradas.h); a table
// left without lines is reset and closed, otherwise (lines not chosen, or
// added meanwhile by another terminal) it only loses its customer. A
// chosen line another terminal took or changed meanwhile records nothing:
// the table is loaded again and the waiter is told in the message dialog
// (AvisaMesaCambiada). Under certified invoicing a document the regulation
// refuses (RechazaDocumentoFiscal, each equal part on its own) is said
// before any number is taken, and nothing is recorded: the table is read
// again as it stands.
// After the commit: the devices' hand-overs (the card terminal asked for
// each document's card amount, the recycler once for the cash handed), the
// fiscal declarations, each document's print with its own lines and total
// (unless the form's print key was turned off), the room charge sent to the hotel, the
// last-sale caption and the pole display with the change; the table is
// loaded again, and the default table made current when none of it is
// left. A failure rolls everything back: nothing is recorded, printed or
// handed over, the table keeps its lines, "Error pago contado " and the
// description go to the log, and the description, once the table is
// loaded again, to the message list and the message dialog
// (AvisaFalloCobro).
// The setting ImprimeTicket is never written.
void CmdParcial_Click(Programa& p);
void CobroParcial(Programa& p, const DatosCobro& d);

#endif  // ZOV_COBRO_COBRO_PARCIAL_H_
