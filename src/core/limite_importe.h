#ifndef ZOV_CORE_LIMITE_IMPORTE_H_
#define ZOV_CORE_LIMITE_IMPORTE_H_

#include <string>

// The largest amount, price or quantity (in euros or units, either sign) a
// till holds: far above any restaurant's sale, and so far inside 64-bit
// cents that sums of a day's lines and the products of a price by a
// quantity in 128 bits never overflow. Every road that takes an amount in
// (an entry, a line of another terminal, a close order, a voucher, a
// device's reply) refuses one beyond it, or one that is not a number.
inline constexpr double kLimiteImporte = 1e10;

// Whether the value is a number inside the bound (NaN and infinities are
// not).
bool ImporteAdmisible(double valor);
// "" for a value inside the bound; otherwise why not, naming the field:
// "Precio fuera de limites (1e+17)", "Precio no es un numero (NaN)".
std::string MotivoImporte(const std::string& campo, double valor);
// The same of a stored or typed value that may be text or Null (Null is
// nothing and admitted): "Precio no es un numero (abc)".
std::string MotivoImporteTexto(const std::string& campo, const std::string& texto);

// Why a line of `cantidad` units at `punitario` each, costing `precio`,
// holds what no till takes, naming the first field refused in the order
// Cantidad, Punitario, Precio: "Cantidad fuera de limites (1e+20)"; "" when
// the three are admitted.
std::string MotivoLinea(double cantidad, double punitario, double precio);

#endif  // ZOV_CORE_LIMITE_IMPORTE_H_
