#ifndef ZOV_MASTERDATA_VIGENCIA_H_
#define ZOV_MASTERDATA_VIGENCIA_H_

#include <string>

#include "platform/datetime.h"

class Programa;

// The weekday letter of the day (L M X J V S D, from its upper-cased
// Spanish name); any other name stays whole, so it never equals a single
// letter.
std::string LetraDia(const platform::DateTime& dia);

// Whether now (the program's clock) falls in a validity window written as
// the master data stores it: weekday letters (L M X J V S D, from the
// Spanish day name, compared case-sensitively), fixed dates "dd/mm" joined
// by "*", and hour limits "HH:MM" or, for the start, "NO" for the whole
// day. The offers cache needs them at start-up; the sales rules use the
// same ones. None traps errors: a limit that cannot be read as a time
// raises kTypeMismatch (13) to the caller.

// Today's weekday letter is among the letters and, unless the start is
// "NO" (the end is then not read), EstaEnFranjaHoraria(start, end, the
// current "hh:mm") holds.
bool EstaEnDiasYHoras(Programa& p, const std::string& letras, const std::string& inicio,
                      const std::string& fin);

// The time lies in the window, the three texts read as times: start <=
// time <= end when start <= end; time >= start or time < end when the
// window runs over midnight.
bool EstaEnFranjaHoraria(const std::string& inicio, const std::string& fin,
                         const std::string& hora);

// Today, as "dd/mm", is one of the listed dates (each item read as a day
// and month of the current year and written "dd/mm"; an item that is no
// date is compared as it is) and the start is "NO" or start <= the current
// "hh:mm" <= end compared as texts, without a midnight wrap.
bool EstaEnFechasYHoras(Programa& p, const std::string& fechas, const std::string& inicio,
                        const std::string& fin);

#endif  // ZOV_MASTERDATA_VIGENCIA_H_
