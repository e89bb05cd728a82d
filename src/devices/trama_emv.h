#ifndef ZOV_DEVICES_TRAMA_EMV_H_
#define ZOV_DEVICES_TRAMA_EMV_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devices/ajustes_tarjeta.h"

class Programa;

// The card terminal's TCP exchange (Frm_TarjetasVuviz, "Tarjetillas"): one
// 256-character request, TramaEmv, and a reply of fixed positions,
// RespuestaEmv, read into RespuestaTarjeta.

// The length of a reply with every field: its last field ends at 239. A
// terminal may send less, its trailing fields left out.
inline constexpr size_t kLargoRespuestaEmv = 239;

// Once a reply has begun to arrive, a pause this long with nothing more
// ends it.
inline constexpr int64_t kFinRespuestaEmvMs = 500;

// The request of CamposTarjeta: "#EMV01#", the operation letter (field 2
// upper-cased: "D" refund, anything else "V" sale), the reader code (field
// 3) left-aligned in 10, 134 blanks, the cents (field 4) right-aligned in 10
// filled with "0", the reference (field 5) left-aligned in 84 and the
// terminal code (field 6) right-aligned in 10. None when a field is longer
// than its slot or missing.
std::optional<std::string> TramaEmv(const std::vector<std::string>& campos);

// The 22 reply fields of a reply text: 1 to 21 at their positions
// (untrimmed; empty beyond the text's end); 0 the result text (field 13),
// after "000 " for the result letter "A", "001 " for "D", "003 " for "F".
std::vector<std::string> RespuestaEmv(const std::string& respuesta);

// The reply the operator's cancel leaves: 22 fields, field 0 "003
// Cancelador por usuario", the others empty.
std::vector<std::string> RespuestaCancelada();

// Sends the request of CamposTarjeta to the address and port of fields 0
// and 1 and reads the reply, joining the pieces it comes in, until it has
// every field (kLargoRespuestaEmv characters), the terminal closes, or
// kFinRespuestaEmvMs pass with nothing more: a shorter reply leaves its
// trailing fields empty. Waits at most the given times on the program's
// clock (a reply time of 0: until the reply or `parada`), letting events
// run between looks (the print station's poll waits meanwhile). Leaves the
// reply in RespuestaTarjeta; no connection, a lost one, no reply at all or
// a request that cannot be built leave the two fields "003 " and the
// reason, and "". `parada`, asked after the events of each look, ends the
// wait when it answers true, leaving RespuestaCancelada. Never raises. The
// request and the reply are logged without the card number.
void IntercambioTarjetaTcp(Programa& p, const EsperasTarjeta& esperas,
                           const std::function<bool()>& parada);

#endif  // ZOV_DEVICES_TRAMA_EMV_H_
