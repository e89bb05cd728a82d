#ifndef ZOV_TABLES_CONTADOR_TICKET_H_
#define ZOV_TABLES_CONTADOR_TICKET_H_

#include <string>

class Programa;

// The sales window's ticket counter.

// The greatest document key (Ventas.Documento, compared as text) of the
// closed days' sales of that type letter (stored command UltimoNumero);
// "0" when it is an empty text. Traps nothing: a failed command, or a type
// without any document (a Null maximum, Error(kInvalidUseOfNull)), reaches
// the caller.
// Only tests call it: documents take their numbers from the counters of the
// sales rules.
std::string DameUltimoNumero(Programa& p, const std::string& tipo);

// The counter's reset for a series; it changes nothing.
void inicializacontadorticket(Programa& p, const std::string& serie);

#endif  // ZOV_TABLES_CONTADOR_TICKET_H_
