#ifndef ZOV_COBRO_PASOS_COBRO_H_
#define ZOV_COBRO_PASOS_COBRO_H_

#include <cstdint>
#include <exception>
#include <string>

class Programa;
class TransaccionCobro;
struct DatosCobro;
struct DocumentoCliente;

// The steps the collection roads share. A step that calls what takes the
// whole program (the numbering, the printers, the caches' look-ups, the
// log) is handed it by its road as `p`; the others read only the bundle.

// The table's header as the collection reads it (stored command Impreso):
// its document code ("0" when none), whether its bill was printed, its
// place's F12 type, and whether its prices include VAT (the place's
// IvaIncluido, reversed by the table's DesactivaIva).
struct CabeceraCobro {
  std::string Norden = "0";
  bool Impreso = false;
  std::string F12;
  bool IvaIncluido = false;
};

// Reads it for MesaActual; errors reach the caller.
CabeceraCobro LeeCabeceraCobro(const DatosCobro& d);

// While documents carry the payment app's QR (GeneradorQrActivo): the
// table's document code has been paid, in part or whole, through the app
// (DameImportePagadoApp above 0). Such a table is settled by CmdF12_Click
// instead of the road that asks. False for a table without a document
// code; errors of the header's read reach the caller.
bool PagadaPorApp(const DatosCobro& d);

// The document code of type `tipo` and series `serie` with its next
// number, taken under the counter lock and stored at once (inside the
// road's transaction, so a rollback gives the number back): the number in
// 13 digits goes to `numero13`. A type other than "T", "F", "A" and "X"
// takes no number: 13 zeros. Raises when no number can be taken.
std::string NumeraDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                            std::string& numero13);

// The series of a new number: SerieDeLaMesa, or "X" when the till's time
// bands or the time slot's sales maximum say so (cash tickets not printed).
std::string SerieCobro(Programa& p, const DatosCobro& d);
// The series of the road's table (LugarMesaActual::SerieDocumentos).
std::string SerieDeLaMesa(const DatosCobro& d);

// The print copy of LineasMesa (DocumentoImpresion::LineasImpresion) and
// the points it earns, then sorted by family (OrdenaFamilias) and merged.
void PreparaCopiaImpresion(Programa& p, const DatosCobro& d);

// Queues the print of the document as it stands now, a customer document
// of its own (its print data, table, VAT breakdown and print groups taken
// now), so a later document of the same collection does not change it;
// what each print left is applied to the program's parts as it prints; by
// its type's printer: a port prints the
// ticket once (the narrow one with TicketCorto; an invoice with
// FacturasSlip goes to the slip printer), a page printer the layout of the
// type, NFacturasEmitir copies (at least one), after the drawer is asked
// to open when `cajon_pagina`. A road that made the document itself (one
// part of a split sale) hands it as `documento`. The document is owed from
// `t`'s transaction, certified or not (ImprimeDocumentoTrasCobro): a kill
// after the commit and before its paper is out (under certified invoicing
// its declaration's wait for the signature comes first) leaves it to the
// owed prints, which print it once after the restart.
void ImprimeTrasCobro(Programa& p, const DatosCobro& d, TransaccionCobro& t,
                      const std::string& tipo, bool iva_incluido, bool cajon_pagina = false,
                      const DocumentoCliente* documento = nullptr);

// Queues the drawer's kick after the commit, among the other effects in
// the order queued: the drawer on the ticket printer is owed its pulse
// (ticketprinter/cajon_impresora.h), which the ticket printing after it
// carries or the collection's end sends alone, and the plain drawer is
// kicked (devices/cajon_opos.h).
void AbreCajonTrasCobro(Programa& p, TransaccionCobro& t);

// While the camera feed is on (CamarasActivas), queues the document as it
// stands now for the recorders, after the commit: a collected document,
// not a pre-bill.
void EnviaCamarasTrasCobro(const DatosCobro& d, TransaccionCobro& t);

// The total key of the sales screen: hidden while a collection works,
// shown with the sale's total once it is recorded (its timer then clears
// the customer display). A table of no screen leaves it alone.
void MuestraTeclaTotal(const DatosCobro& d, bool mostrar);

// The sale's last-sale caption and the total key (shown) and pole display
// after a collection, with the change when there is one.
void MuestraVentaCobrada(Programa& p, const DatosCobro& d, const std::string& cambio);

// The document being printed, as a recorded document of the collection:
// its type, number (13 digits) and code, the table, diners, operator (and
// its name), payment form (its description), split (with the descriptions
// of its two forms, which its payment lines print), room charge, and the
// `partes` equal parts of the collection it is one of (1 for a whole sale).
// A name the caches cannot give is left empty, a payment form's
// description its code.
void PonDocumentoCobrado(const DatosCobro& d, const std::string& tipo, const std::string& numero13,
                         const std::string& codigo, int16_t partes);

// A collection the road does not record, said: `linea_log` in the daily
// log, then `dicho` where the waiter looks: on the screen a waiter
// collects at (d.pantalla) in the message dialog (MuestraAviso), "Cobro no
// grabado" under it, until the waiter accepts it; on a road of no screen
// only on the message list (TipoMensaje 1, AnotaMensaje).
void DiceCobroNoGrabado(Programa& p, const DatosCobro& d, const std::string& linea_log,
                        const std::string& dicho);

// Under certified invoicing, before the road takes a number: whether the
// regulation refuses its document of type `tipo` and amount `importe` to
// the table's customer (DocumentoNoAdmitido). Refused (true): "Cobro de la
// mesa <table> rechazado: " + the reason in the daily log, and the reason
// shown in the message dialog on the screen's roads (only listed on
// others); the road records nothing and keeps the table.
// False when it may be issued, and always without certified invoicing.
// Errors of the customer's reading reach the caller.
bool RechazaDocumentoFiscal(Programa& p, const DatosCobro& d, const std::string& tipo,
                            double importe);

// The payment forms the collection takes (FormaPagoVenta, and a split's
// two, an empty one as cash) as the document's own, by which a ticket on a
// port opens the drawer (PideCajon) for the cash the sale takes, as the
// other routes open it.
void PonFormasCobradas(const DatosCobro& d);

// A table that holds a line no till holds (its quantity, unit price or
// amount beyond the till's bound, core/limite_importe.h) or whose total is
// beyond it is not collected: "No se puede cobrar la mesa " the table ": "
// and why, naming the line ("linea 7: Precio fuera de limites (1e+17)"),
// in the daily log, then in the message dialog on the screen's roads (only
// listed on others) as DiceCobroNoGrabado says it, before any form is
// shown. True when it was refused; nothing is recorded then.
bool RechazaMesaFueraDeLimites(Programa& p, const DatosCobro& d);

// A collection that failed: the window's timer stopped as the station's
// procedures do, the description on the message list and `linea_log` and
// the description in the daily log.
void AvisaFalloCobro(Programa& p, const std::exception& e, const std::string& linea_log);
// The same for the road `d`; on the screen a waiter collects at
// (d.pantalla), the reason is also shown there in the message dialog
// (MuestraAviso), "Cobro no grabado" under it, until the waiter accepts it:
// the program's own refusal (an application-defined error) by its text, any
// other error in plain words (MotivoLlano).
// A road of no screen (another till's order) only lists and logs it.
void AvisaFalloCobro(Programa& p, const DatosCobro& d, const std::exception& e,
                     const std::string& linea_log);

// Whether a setting names a port printer ("COM..." or "LPT...").
bool EsPuerto(const std::string& impresora);

#endif  // ZOV_COBRO_PASOS_COBRO_H_
