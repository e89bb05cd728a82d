#ifndef ZOV_SALESRULES_OFERTAS_VIGENTES_H_
#define ZOV_SALESRULES_OFERTAS_VIGENTES_H_

#include <string>
#include <vector>

#include "masterdata/ofertas.h"

class Programa;

// Which offers apply now: the offers open to everybody, and the list of a
// table's customer (OfertasMemoria::OfertasCliente, from index 1), rebuilt
// from a list of offer numbers ("3*7*12", as a customer's record or
// DameOfertasVigentes gives it). None traps errors: a limit of hours that is
// no time raises kTypeMismatch.

// The offer is valid now: by its fixed dates and hours
// (EstaEnFechasYHoras) or else by its weekday letters and hours
// (EstaEnDiasYHoras); by the letters alone when DiasFijos is "NO".
// SoloClientes and SinLimiteHora are not looked at.
bool OfertaVigenteAhora(Programa& p, const Oferta& oferta);

// The slots of a list of offer numbers: `numeros` becomes slots 1 to 31
// (element 0 unused and empty), each "0" until filled. Each "*" ends an
// item, even an empty one, which goes into the next slot; the text after
// the last "*" goes in only when it is not empty. More than 31 items raise
// kSubscriptOutOfRange, leaving the slots filled so far.
void PartirListaAsteriscos(const std::string& lista, std::vector<std::string>& numeros);

// The Norden of every offer of OfertasCopia, in order, that is not only for
// customers and is valid now, joined by "*"; empty when none is.
std::string DameOfertasVigentes(Programa& p);

// Restores OfertasEnMemoria from OfertasCopia and rebuilds OfertasCliente
// afresh (emptied first, so a previous table's offers never stay): every
// offer of OfertasEnMemoria, in that order, whose Norden equals one of the
// slots of `numeros` before the first "0" and that is valid now. Validity is
// only read for a listed offer.
void FiltraOfertasCliente(Programa& p, const std::vector<std::string>& numeros);

#endif  // ZOV_SALESRULES_OFERTAS_VIGENTES_H_
