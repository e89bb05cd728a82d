#ifndef ZOV_DEVICES_COBRO_TARJETA_H_
#define ZOV_DEVICES_COBRO_TARJETA_H_

#include <string>

class Programa;

// The card charges: handed to the pinpad program through its request
// folder, or carried out over TCP with the terminal.

// Hands one card charge to the pinpad program: with card payments on, puts
// "Enviando datos al pinpad..." and the amount on the message list and in
// the log and, for a non-zero amount, appends the cents (12,5 gives 1250)
// as one line to TarjetaRuta\V<documento>.txt (the folder created when
// missing; a negative amount first logs "Pasamos importe negativo a la
// tarjeta. Raro raro" and the document); then the document joins the day's
// list and the cents are remembered as requested for it. True when done or
// when card payments are off; false, nothing listed, when the request could
// not be written.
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
