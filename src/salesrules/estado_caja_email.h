#ifndef ZOV_SALESRULES_ESTADO_CAJA_EMAIL_H_
#define ZOV_SALESRULES_ESTADO_CAJA_EMAIL_H_

#include <string>
#include <vector>

#include "data/entorno_datos.h"

class Programa;

// The cash-status report: the open day of every till that sold something
// (sales by payment form, till total, cash in and out, pending cash
// collections), the grand total and what is still pending (open tables,
// parked tickets and orders), as text lines for an e-mail; the two time
// windows that gate the report and the automatic blind Z; and the writer
// of the pending e-mail file EmailPendiente.txt. Every statement runs on
// Connection1 with its values bound.

// The open day's sums of one payment form at one till (parameters: form
// code, till number), over the single or the first and second split
// payments; delivery notes do not count.
inline const ComandoAlmacenado kTotalzeta{
    "Totalzeta",
    "SELECT SUM(Importe) AS Total FROM VentassinZeta WHERE formapago = ? AND Z = 0 AND caja = ? "
    "AND tipo <> 'A'",
    1};
inline const ComandoAlmacenado kTotalZetaForma1{
    "TotalZetaForma1",
    "SELECT SUM(Importe1) AS Total FROM VentassinZeta WHERE formapago1 = ? AND Z = 0 AND caja = ? "
    "AND tipo <> 'A'",
    1};
inline const ComandoAlmacenado kTotalZetaForma2{
    "TotalZetaForma2",
    "SELECT SUM(Importe2) AS Total FROM VentassinZeta WHERE formapago2 = ? AND Z = 0 AND caja = ? "
    "AND tipo <> 'A'",
    1};
// The open day's cash movements of a till with their type's description.
inline const ComandoAlmacenado kTotalMovCaja{
    "TotalMovCaja",
    "SELECT MovCaja.ENTRADA, MovCaja.Fecha, MovCaja.Hora, MovCaja.Importe, MovCaja.TMOVIMI, "
    "MovCaja.Responsable, TiposMovCaja.Descripcion FROM MovCaja, TiposMovCaja WHERE "
    "MovCaja.TMOVIMI = TiposMovCaja.Codigo AND (MovCaja.NCaja = ?) AND (MovCaja.Z = 0)",
    1};
// The sum and count of the collections of a Z number, collection form and
// till.
inline const ComandoAlmacenado kSumaCobrosSegunTipo{
    "SumaCobrosSegunTipo",
    "SELECT SUM(importecobrado) AS ImporteCobrado, COUNT(ndocumento) AS Ndocumentos FROM Cobros "
    "WHERE z = ? AND formacobro = ? AND ncaja=?",
    1};

// The business name of the installation: the setting "NombreNegocio" of
// the installation's own section of the settings store; "" when unset.
std::string NombreNegocio(Programa& p);

// Builds the report into LineasEmail (emptied first, entry 0 kept), sets
// AsuntoEmail to "Estado  <NombreNegocio> <date and time>", and writes the
// lines to the outgoing e-mail folder CarpetaEmail under the subject
// "Estado caja  <NombreNegocio> <date and time>" (EscribeFicheroCarpetaEmail,
// no list heading, no prefix). PorcentajeIvaVenta belongs to the sales screen, so
// its caller hands it in. Every error is trapped: "Error al
// imprimirEmailTodasCajas " and its description go to the daily log; the
// lines built so far and the subject stay, the folder file is not written.
void imprimirEmailTodasCajas(Programa& p, double porcentaje_iva_venta);

// Appends to `lineas` the pending-sales lines: the parked tickets' and the
// parked orders' lines when above zero and, when anything is pending at
// all, the pending total between two rules with the closed total. Open
// tables (MesaAbierta true) count with DameTotalMesaConIva; every amount
// is rounded to cents first and counts only above zero. Errors reach the
// caller.
void AgregaVentasPendientesEmail(Programa& p, std::vector<std::string>& lineas,
                                 double& total_cerrado, double porcentaje_iva_venta);

// The sum of the table's lines in the line store (0 without lines); with
// prices that exclude VAT, the sales VAT percentage is added. Errors reach
// the caller.
double DameTotalMesaConIva(Programa& p, const std::string& mesa, bool iva_incluido,
                           double porcentaje_iva_venta);

// The sum of the parked tickets' lines (0 without any). Errors reach the
// caller.
double DameImporteAparcados(Programa& p);
// The sum of the parked orders' lines; 0 without any, and 0 on any error.
double DameImporteAparcadosPedidos(Programa& p);

// Whether now (to the minute) lies in the window "HH:MM-HH:MM"
// (EstaAhoraEnFranja, so a window may run past midnight). A text without
// "-" (an empty one too) answers false; one whose two sides are not both
// times uses the default window, 07:00-03:00 for the report and
// 20:00-5:00 for the blind Z. Any error answers false.
bool EstaEnHorarioEnvioCajas(Programa& p, const std::string& horario);
bool EstaEnHorarioZetaCiega(Programa& p, const std::string& horario);

// Appends the text as one line (CR LF, ANSI) to EmailPendiente.txt in the
// program folder, creating it when missing, and puts the mouse pointer
// back to the default. Never raises: a line that cannot be written is lost.
void AgregaEmailPendiente(Programa& p, const std::string& texto);

#endif  // ZOV_SALESRULES_ESTADO_CAJA_EMAIL_H_
