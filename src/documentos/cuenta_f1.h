#ifndef ZOV_DOCUMENTOS_CUENTA_F1_H_
#define ZOV_DOCUMENTOS_CUENTA_F1_H_

#include "config/impresoras_documento.h"

class Programa;
struct MesaEnCurso;

// The F1 bill of the current table: the key CmdF1, the print station's
// pre-bill and kiosk orders, the article entry, the kitchen send of the
// customer orders and the parked orders print it.

// CmdF1_Click: DocumentoAnulado "0", the idle count reset, "imprimiendo
// de  " and MesaActual in the daily log, then ImprimirPreticket(false).
void CmdF1_Click(Programa& p);

// ImprimirPreticket: the bill, always a pre-bill. A table the line store
// holds nothing of, or one without lines, prints nothing. Otherwise, in
// order: the automatic kitchen send unless SinEnvioCocina; the printed
// flag; the total key hidden and TmrTarifa stopped; the kitchen
// instructions deleted; the header read (numbered when Impreso and a
// Norden other than "0"; prices with VAT = the place's IvaIncluido xor
// the table's DesactivaIva); the offers (with UsarOfertas); the discount
// amount, the lines' amounts times PorcentajeDescuento / 100 rounded to
// cents (0 without a discount); the VAT breakdown and TotalMesa.
//
// The number: a numbered table keeps its document (NumerarAlCobrar off);
// else, in one transaction that is committed before anything prints:
// series X when it applies and kFormSerieX accepts (the bill then prints
// with its number, NumerarAlCobrar or not), "TA0" with
// NumerarAlCobrar (the number "0"), or the next number of the F1 type's
// counter in Serie under the shared lock, stored at once; the table's row
// (CambioImpreso) and every line marked printed. A failure there rolls the
// transaction back, frees this till's holding of the lock, and leaves the
// counter, the lock and the table as they were.
//
// Then the document being printed, the print copy ordered and merged, the
// camera feed, and NFacturasEmitirF1 copies by the printer of the F1 type
// (ImprimeDocumentoCliente; the printed type is that of the document), on
// the printers handed (without them, each type's own setting). A
// copy that fails is on the message list and in the daily log; the next
// copy is still tried. A bill that prints ends with TmrTarifa running,
// the lines before the offers back and NumerarAlCobrar set to
// ModoDocumentoCertificado. Any error ends the bill where it is (a commit
// the database refuses, before anything prints), logged "Err Preimp " and
// its description, with TmrTarifa running, the lines before the offers
// back and NumerarAlCobrar as it was before the bill.
// Raises nothing.
void ImprimirPreticket(Programa& p, bool SinEnvioCocina, const ImpresorasDocumento& impresoras);
void ImprimirPreticket(Programa& p, bool SinEnvioCocina);

// The F1 bill of the table at work `m` of no screen (a print-station
// pre-bill or kiosk order's): "imprimiendo de  " and its table in the
// daily log, then ImprimirPreticket (with its kitchen send) on `m`, on a
// document, VAT rows and totals of its own, on the printers handed.
// Nothing of the screen is read or changed: not its table or lines, its
// document or totals, its total key, TmrTarifa, grid or idle count; the
// total the bill takes before its discount is the one the screen's grid
// would show for `m` (TotalDeMesa).
void CuentaDeMesa(Programa& p, MesaEnCurso& m, const ImpresorasDocumento& impresoras);

#endif  // ZOV_DOCUMENTOS_CUENTA_F1_H_
