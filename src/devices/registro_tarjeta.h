#ifndef ZOV_DEVICES_REGISTRO_TARJETA_H_
#define ZOV_DEVICES_REGISTRO_TARJETA_H_

#include <string>
#include <vector>

#include "platform/variant.h"

class Programa;

// The records of the card operations the terminal accepted: one
// TARJETA_VENTAS row and one movimiento row each, on the main connection,
// every value bound. Card numbers are kept and logged masked to their last
// four characters (MascaraTarjeta), so no full card number is stored,
// logged or printed.

// The text split at every "#" (an empty text gives one empty field).
std::vector<std::string> PartesAlmohadilla(const std::string& texto);
// The card number with all but its last four characters as "*".
std::string MascaraTarjeta(const std::string& numero);
// The first three characters of reply field 0 ("000": accepted); "" without
// a reply.
std::string CodigoResultadoTarjeta(Programa& p);
// The failure text of the reply in hand: for "001" to "003" "Codigo
// resultado " + code + " " + field 0 from its third character on, else "
// Error en lectura " + field 0 trimmed.
std::string TextoFalloTarjeta(Programa& p);
// The document key of a document code, taken apart by
// PartesClaveDocumento: TA123 gives TA0000000000123, and T123 (a till
// without a series) T0000000000123.
std::string ClaveDocumentoTarjeta(const std::string& documento);

// Codes reply field 17 ("P" 0, "F" 1, "" or "*" 2, after trimming; others
// unchanged), inserts the TARJETA_VENTAS row of the operation with doc =
// documento and logs "Pago Tarjeta " + referencia + its values. A failed
// insert logs "Error al añadir mo tarjeta" and the values and returns. A
// reply of fewer than 22 fields or a request of fewer than 9 logs the same
// and raises Error(kSubscriptOutOfRange).
// `mas_datos` is the row's MasDatos (" " for a payment of its document).
void GrabaVentaTarjeta(Programa& p, const std::string& referencia, const std::string& documento,
                       const std::string& mas_datos = " ");
// Inserts one movimiento row (the date "DD/MM/YY" and time "HH:MM" of now).
// Database errors reach the caller.
void GrabaMovimientoTarjeta(Programa& p, const std::string& cliente, const std::string& descripcion,
                            double importe, const std::string& nombre,
                            const std::string& documento);

// Records a card sale read from a result file: the request line (split at
// "#") becomes CamposTarjeta and the reply line RespuestaTarjeta. Result
// "000": the row (doc the key of request field 5), the movement ("0",
// "VENTA PAY", request field 4 as a number, " ", ""), the receipt, "OK".
// Any other: the failure receipt, "FALLO". Missing fields raise.
std::string RegistraResultadoTarjeta(Programa& p, const std::string& linea1,
                                     const std::string& linea2);
// The operation of a result file is already recorded: a TARJETA_VENTAS row
// of its document key with the reply's date, time, authorisation,
// operation number and amount. False for lines short of those fields.
// Database errors reach the caller.
bool ResultadoTarjetaRegistrado(Programa& p, const std::string& linea1, const std::string& linea2);

// An approval that came for a sale no longer standing (its card payment
// cancelled by the waiter, or the sale answered by a cancelling document
// otherwise): the card has been charged and pays nothing yet. Its
// TARJETA_VENTAS row (doc the cancelled sale's key) holds
// kAprobacionRetenida in MasDatos until a card collection on the screen of
// the cancelled sale's table for that very amount takes it, the waiter
// asked first (TomaAprobacionRetenida); the row then holds
// kAprobacionTomada + the key of the sale it pays, or kAprobacionDevuelta
// when the waiter said it was refunded at the terminal.
inline constexpr char kAprobacionRetenida[] = "Aprobado tras anular";
inline constexpr char kAprobacionTomada[] = "Cobra ";
// The held approval the waiter said was refunded at the terminal.
inline constexpr char kAprobacionDevuelta[] = "Devuelto en el terminal";

// Records a result file's approval as held: its card row (the card masked,
// as GrabaVentaTarjeta) marked kAprobacionRetenida in the one insert, its
// movement row ("0", "VENTA PAY", request field 4 as a number, " ", "")
// and its receipt. False, with nothing recorded, when the card row could
// not be written (GrabaVentaTarjeta logged why). Missing fields raise;
// database errors of the movement row reach the caller.
bool RetieneResultadoTarjeta(Programa& p, const std::string& linea1, const std::string& linea2);

// A held approval: its TARJETA_VENTAS row (nlinea), the code of the
// cancelled sale it came for (TA1) and its cents.
struct AprobacionRetenida {
  platform::Variant linea;
  std::string documento;
  std::string centimos;
};

// The approvals of `centimos` cents held for cancelled sales of table
// `mesa`, the oldest first; none for no table. Database errors reach the
// caller.
std::vector<AprobacionRetenida> AprobacionesRetenidas(Programa& p, const std::string& mesa,
                                                      const std::string& centimos);
// In the transaction of the sale `documento`: takes the held approval `a`
// for it (MasDatos kAprobacionTomada + the sale's key) by a change that
// must touch its one row; false when the row is no longer held (another
// till's sale took it, or it was given back meanwhile). Database errors
// reach the caller.
bool TomaAprobacionRetenida(Programa& p, const std::string& documento, const AprobacionRetenida& a);
// The held approval `a` refunded at the terminal: its row marked
// kAprobacionDevuelta, never taken again; false when it was no longer
// held. Database errors reach the caller.
bool DevuelveAprobacionRetenida(Programa& p, const AprobacionRetenida& a);

// The card that paid a stored document: NTarjeta and NombreAplicacion of
// its row, trimmed, joined by a blank; " Tarjeta mal registrada" without
// one. Database errors reach the caller.
// Only tests call it: no road of this program refunds a card payment.
std::string DameTarjetaDocumento(Programa& p, const std::string& documento);

#endif  // ZOV_DEVICES_REGISTRO_TARJETA_H_
