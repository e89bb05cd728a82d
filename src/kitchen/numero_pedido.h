#ifndef ZOV_KITCHEN_NUMERO_PEDIDO_H_
#define ZOV_KITCHEN_NUMERO_PEDIDO_H_

#include <cstdint>
#include <string>

class Programa;

// How many equal readings of another till's lock make it stale: the first
// only notes the holder, the next seven each wait, the ninth forces it free.
inline constexpr int16_t kLecturasBloqueoCaducado = 9;

// The next kitchen order number: the counter "PD" of ContadorDocumentos
// plus one, as digits, with the installation-wide counter lock "BL" held by
// this till (CajaDefecto) on return. The caller stores the number with
// GrabaSiguienteCodigo(numero, "PD"), which frees the lock.
//
// The lock is taken only by a compare-and-set on the value just read, so
// two tills never both hold it. While another till holds it, each reading
// waits kPausaBloqueoMs on the program's clock; each equal reading after
// the first appends "Espere por favor ..." to the message list, and the
// ninth equal reading frees it by a compare-and-set on that stale holder
// (a change of holder starts the count again). A missing lock row is
// created free; Null counts as free.
//
// Any error (a missing "PD" row, a number that is not a whole number of 32
// bits, a failed statement) frees the lock only when this call took it,
// sets the mouse pointer to the default, TipoMensaje 1, appends "Error al
// asignar nº de pedido ", CR and the description to the message list, logs
// that text followed by the description, and returns "". Blocks; no event
// runs meanwhile.
std::string AsignarNumeroPedido(Programa& p);

#endif  // ZOV_KITCHEN_NUMERO_PEDIDO_H_
