#ifndef ZOV_CORE_DINERO_H_
#define ZOV_CORE_DINERO_H_

#include <cstdint>
#include <vector>

#include "core/limite_importe.h"

// Money in whole cents, and the one rule every road shares cents by.
// Stored columns and printed masks stay in euros as doubles; a road turns
// them into cents where it reads them (ACentimos), works in cents, and
// turns the result back (AEuros) only where it stores or prints it.

using Centimos = int64_t;

// The amount rounded to cents half away from zero as its mask shows it
// (RedondeaImporte): 2.675 is 268, -0.005 is -1. An amount beyond the
// bound, or not a number, raises kOverflow (6): it is never turned into
// another amount.
Centimos ACentimos(double euros);
// The cents as the double nearest to them.
double AEuros(Centimos centimos);

// The quantity in thousandths of a unit, rounded as RedondeaCantidad;
// raises as ACentimos beyond the bound.
int64_t AMilesimas(double cantidad);
double DeMilesimas(int64_t milesimas);

Centimos Suma(const std::vector<Centimos>& importes);

// `total` shared by the weights by the largest remainder: each share is
// the whole part of its exact share (total × weight / sum of the weights,
// rounded towards minus infinity), and the units left over go one each to
// the largest fractional parts (ties to the larger weight, then to the
// earlier). The shares add up to `total` exactly and none is more than one
// unit from its exact share. Weights of any sign; when they add up to
// nothing, every weight counts as one (an equal split). No weights: an
// empty result.
std::vector<int64_t> Reparte(int64_t total, const std::vector<int64_t>& pesos);

// `total` in `partes` equal shares by the same rule (the earlier shares
// take the units left over): 100 in 3 is 34, 33, 33.
std::vector<int64_t> ReparteIgual(int64_t total, int partes);

// A table whose row r adds up to filas[r] and whose column k adds up to
// columnas[k]; the two must add up to the same (std::invalid_argument
// otherwise). Column by column, each but the last shares its total over
// the rows by what each row has left (Reparte), and the last column takes
// what every row has left. With rows and columns of one sign no cell
// passes what its row had left, so no cell changes sign. Used wherever a
// document's lines (rows) are shared among several documents (columns).
std::vector<std::vector<int64_t>> ReparteTabla(const std::vector<int64_t>& filas,
                                               const std::vector<int64_t>& columnas);

// The amount less `porcentaje` percent of it, rounded to cents half away
// from zero as its mask shows it: 2755 less 10 % is 2480.
Centimos ConDescuento(Centimos importe, double porcentaje);

// The VAT of a base at `tipo` percent (prices without VAT), and the base
// inside a total (prices with VAT), rounded to cents half away from zero
// from the exact product or quotient: 19,65 at 10 % is 1,97 of VAT
// (1,965), whatever the double of 19,65 × 0,1 is. A rate has at most two
// decimals.
Centimos CuotaDeBase(Centimos base, double tipo);
Centimos BaseDeTotal(Centimos total, double tipo);

// A document's lines with its discount: the document's amount is the
// lines' sum less the discount (ConDescuento), and that amount is shared
// over the lines by their amounts (Reparte), so the discounted lines add
// up to the document exactly.
std::vector<Centimos> LineasConDescuento(const std::vector<Centimos>& lineas, double porcentaje);

#endif  // ZOV_CORE_DINERO_H_
