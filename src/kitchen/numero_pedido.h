#ifndef ZOV_KITCHEN_NUMERO_PEDIDO_H_
#define ZOV_KITCHEN_NUMERO_PEDIDO_H_

#include <cstdint>
#include <string>

#include "fiscal/numeracion_documentos.h"

class Programa;

// How many equal readings of another till's lock make it stale: the first
// only notes the holder, the next seven each wait, the ninth forces it free.
inline constexpr int16_t kLecturasBloqueoCaducado = 9;

// The pause after an equal reading. The same lock guards the document
// counters, whose holder keeps it while it writes its document: the ninth
// reading comes no sooner than kBloqueoCaducadoMs after the first, the time
// after which the document numbering too takes a holder for abandoned, so
// an order number never overrules a till still writing a numbered document.
inline constexpr int64_t kPausaBloqueoIgualMs =
    (kBloqueoCaducadoMs - kPausaBloqueoMs + kLecturasBloqueoCaducado - 3) /
    (kLecturasBloqueoCaducado - 2);

// The next kitchen order number: the counter "PD" of ContadorDocumentos
// plus one, as digits, with the installation-wide counter lock "BL" held by
// a token of this till (TomaBloqueo) on return. The caller stores the
// number with GrabaSiguienteCodigo(numero, "PD"), which stores it only
// while the holding still has the lock and "PD" still holds the value read
// here, raises when it cannot, and frees the lock.
//
// The lock is taken only by a compare-and-set on the value just read, so
// two tills never both hold it. While another till holds it, each equal
// reading after the first appends "Espere por favor ..." to the message
// list, and the ninth equal reading frees it by a compare-and-set on that
// stale token (a new token, that is a new holding, even of the same till,
// starts the count again). Between the readings it waits on the program's
// clock: kPausaBloqueoMs after a reading that noted a new holding or forced
// one out, kPausaBloqueoIgualMs after the other equal readings. A missing
// lock row is created free; Null counts as free.
//
// Any error (a missing "PD" row, a number that is not a whole number of 32
// bits, a failed statement) frees the lock only when this call took it,
// sets the mouse pointer to the default, TipoMensaje 1, appends "Error al
// asignar nº de pedido ", CR and the description to the message list, logs
// that text followed by the description, and returns "". Blocks; no event
// runs meanwhile.
std::string AsignarNumeroPedido(Programa& p);

#endif  // ZOV_KITCHEN_NUMERO_PEDIDO_H_
