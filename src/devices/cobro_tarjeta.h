#ifndef ZOV_DEVICES_COBRO_TARJETA_H_
#define ZOV_DEVICES_COBRO_TARJETA_H_

#include <string>
#include <vector>

#include "devices/registro_tarjeta.h"

class Programa;

// The card charges: handed to the pinpad program through its request
// folder, or carried out over TCP with the terminal.

// A sale's card charges, handed to the pinpad program in two steps around
// the sale's commit (carpetas_dispositivos.h), so that after a power cut or
// a kill at any moment the restart finds the request of every sale
// recorded as paid by card, and of no other, with its answer awaited.
// Each amount (its card part, or the whole sale) is one line of the
// request TarjetaRuta\V<documento>.txt, its cents (12,5 gives 1250); an
// amount of 0 has none.
//
// Before the commit, inside the sale's transaction: with card payments on
// and a line to ask, the request is prepared on the disk (the folder
// created when missing). One that cannot be written is logged
// ("PreparaCobroPinpad " and the path) and raises Error(kPathFileAccessError)
// "No se puede preparar el cobro con tarjeta del Doc <documento>": the sale
// is then not recorded. An amount that one of `elegidas` is for (held
// approvals the waiter chose for this collection, EligeAprobacionesRetenidas)
// is paid by it instead, when its row is still held (TomaAprobacionRetenida,
// registro_tarjeta.h), with the sale's manual-payment row
// (GrabaCobroManualDocumento, -1 for the card column), and no request line
// asks it again; one another till took meanwhile is logged and asked of
// the terminal as any other.
void PreparaCobroPinpad(Programa& p, const std::vector<std::string>& importes,
                        const std::string& documento,
                        std::vector<AprobacionRetenida> elegidas = {});
// Before a collection's transaction, on the screen's roads alone: for each
// card amount of `importes`, the approvals held for table `mesa` of that
// amount (a card the terminal approved after the waiter had cancelled the
// table's payment) are put to the waiter one by one, "¿Cobrar con el pago
// ya aprobado del Doc <cancelled> (<amount>)?" with "No si lo devolvió en
// el terminal" under it: yes chooses it for that amount, no marks it
// refunded (DevuelveAprobacionRetenida), logged, and the next one held is
// asked. Answers the approvals chosen, for PreparaCobroPinpad; none with
// card payments off or nobody at the screen, nothing asked nor released.
// Database errors reach the caller.
std::vector<AprobacionRetenida> EligeAprobacionesRetenidas(
    Programa& p, const std::string& mesa, const std::vector<std::string>& importes);
// The chosen approvals one document's card `importes` are paid by, one for
// each amount at most, taken out of `elegidas` (a collection of equal parts
// shares them among its documents).
std::vector<AprobacionRetenida> ApartaAprobaciones(std::vector<AprobacionRetenida>& elegidas,
                                                   const std::vector<std::string>& importes);
// After the commit: with card payments on, puts "Enviando datos al
// pinpad..." and each amount on the message list and in the log (a
// negative amount then logs "Pasamos importe negativo a la tarjeta. Raro
// raro" and the document); an amount a held approval paid puts "Cobro con
// tarjeta del Doc <documento> con el pago aprobado del Doc <cancelled>:
// <amount>" there instead and is asked no more, and a sale so paid whole
// awaits no answer. The document joins the day's list (on the disk,
// documentos_tratados.h), the cents are remembered as requested for it,
// and then the prepared request is handed over. True when done or when
// card payments are off; false, logged, when the request could not be
// handed (it stays prepared, for the start-up).
bool EntregaCobroPinpad(Programa& p, const std::vector<std::string>& importes,
                        const std::string& documento);
// A sale that was not committed: its prepared request taken back.
void DescartaCobroPinpad(Programa& p, const std::string& documento);
// At start-up, after the day's list is loaded: each request still prepared
// in TarjetaRuta is a sale's whose hand-over a kill or a power cut
// stopped. When every line is a card part of that document's recorded
// sale (PartesVentaVigente), it is handed over as above (the document
// listed when it is not, its cents remembered) and logged "Cobro con
// tarjeta del Doc <documento> enviado al arrancar"; otherwise its sale was
// never recorded, or was undone since, and the request is taken back,
// logged "Cobro con tarjeta del Doc <documento> sin venta grabada: no se
// envia". Nothing with card payments off. Raises nothing.
void EntregaCobrosPinpadPreparados(Programa& p);

// Both steps at once for one amount, with no commit between: prepared and
// handed over, as above. False, logged as "EnviaCobroPinpad " and the
// reason, when it could not be prepared.
// Only tests call it: the sale's road prepares before its commit.
bool EnviaCobroPinpad(Programa& p, const std::string& importe, const std::string& documento);

// A card sale / refund over TCP: the settings file's terminal (its address
// and port only from there), the operation "V" / "D", the cents (the amount
// without "," and ".") and the reference; then the exchange. Accepted
// ("000" with the operation and amount asked for): the TARJETA_VENTAS row
// (doc = documento), the movement row ("VENTA PAY" with ClienteMesa and
// NombreTitularTarjeta, "0" and " " when empty; "DEVOLUCION PAY", "0" and
// "" for a refund; the amount as a number), the receipt and "OK". Anything
// else: the failure receipt, TextoMensaje the failure text (message mode
// 1; the sale also puts it on the message list) and "FALLO". Database
// errors of the movement row reach the caller.
// Only tests call these two: no road of this program charges or refunds a card
// over TCP; card sales go to the pinpad program (EnviaCobroPinpad).
std::string VentaTarjetaTcp(Programa& p, const std::string& importe, const std::string& referencia,
                            const std::string& documento);
std::string DevolucionTarjetaTcp(Programa& p, const std::string& importe,
                                 const std::string& referencia, const std::string& documento);

#endif  // ZOV_DEVICES_COBRO_TARJETA_H_
