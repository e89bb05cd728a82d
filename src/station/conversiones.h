#ifndef ZOV_STATION_CONVERSIONES_H_
#define ZOV_STATION_CONVERSIONES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/variant.h"

// The old runtime's conversions of a field value, as the station's queue
// code applies them. Each raises Error(kInvalidUseOfNull) (94) for Null
// and the Variant's own errors for a value of the wrong kind.

// CStr: texts as they are, numbers in the Spanish form ("1,5"), dates in
// the general date form, flags "Verdadero" / "Falso".
std::string TextoDe(const platform::Variant& valor);
double DobleDe(const platform::Variant& valor);
// Rounded half to even; out of range raises kOverflow.
int16_t Entero16De(const platform::Variant& valor);
bool BanderaDe(const platform::Variant& valor);

// A kind of order line (TIPOORDEN) as a number: none for a text that is
// no number (IsNumeric), else its CDbl. The kinds are single digits
// nearly always, read without the general number rules.
std::optional<double> NumeroDeTipo(const std::string& tipo);

// The text cut at every occurrence of the separator; "" gives one empty
// piece.
std::vector<std::string> Parte(const std::string& texto, char separador);

#endif  // ZOV_STATION_CONVERSIONES_H_
