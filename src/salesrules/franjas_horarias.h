#ifndef ZOV_SALESRULES_FRANJAS_HORARIAS_H_
#define ZOV_SALESRULES_FRANJAS_HORARIAS_H_

#include <string>

#include "masterdata/vigencia.h"
#include "platform/datetime.h"

class Programa;

// The validity predicates that the offers, printer profiles, tariffs,
// quick products, the automatic blind Z and the cash-status report share,
// beside EstaEnDiasYHoras, EstaEnFranjaHoraria and EstaEnFechasYHoras
// (masterdata/vigencia.h, included here). "Now" is the program's clock.
// None keeps state and none traps errors: a limit that cannot be read as a
// time raises kTypeMismatch (13) to the caller.

// Today's weekday letter (L M X J V S D) occurs in the text, compared
// case-sensitively; an empty text gives false.
// Only tests call it: the time windows test the weekday through
// EstaEnDiasYHoras.
bool EsHoyDiaSemana(Programa& p, const std::string& letras);

// The text equals one of FechasFestivas (entries 1 on) exactly; the caller
// writes the date the way the holiday table holds it ("25/12/2026"). False
// while the holidays were never loaded.
bool EsFestivo(Programa& p, const std::string& fecha);

// 00:00 <= hora < HorarioCierre read as a time: a document made at that
// time of day belongs to the previous business day. `hora` is a time of day
// (a date on the runtime's day zero); a value with a later date part is
// never before the change. A HorarioCierre that is no time (empty until the
// global parameters are read) raises kTypeMismatch.
bool EsAntesCambioDia(Programa& p, const platform::DateTime& hora);

// The current "HH:MM" lies strictly inside the window. When the end is
// after the start, start < now < end; otherwise (past midnight, or start
// equal to end) start < now < 23:59 or 00:00:01 < now < end, so the minutes
// 23:59 and 00:00 are outside every such window.
bool EstaAhoraEnFranja(Programa& p, const std::string& inicio, const std::string& fin);

#endif  // ZOV_SALESRULES_FRANJAS_HORARIAS_H_
