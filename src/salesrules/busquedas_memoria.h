#ifndef ZOV_SALESRULES_BUSQUEDAS_MEMORIA_H_
#define ZOV_SALESRULES_BUSQUEDAS_MEMORIA_H_

#include <string>

class Programa;
struct FormasPagoMemoria;

// Lookups of the payment forms in memory (TablaFormasPago): a plain walk
// from entry 1 that stops at the first form whose Codigo equals the code
// exactly (letter case and blanks count). A code without a form gives the
// fallback named below; a table never loaded raises kSubscriptOutOfRange
// (9). The families' and articles' twins, BuscaNombreFamilia and
// DameRegistroArticulo, are in masterdata/articulos_memoria.h.

// The form's Descripcion; the code itself when no form has it.
std::string DameDescripcionFormaPago(Programa& p, const std::string& codigo);
std::string DameDescripcionFormaPago(const FormasPagoMemoria& formas, const std::string& codigo);

// The form's TipoImpresion; "F" when no form has the code.
std::string DameTipoImpresionFormaPago(Programa& p, const std::string& codigo);
std::string DameTipoImpresionFormaPago(const FormasPagoMemoria& formas, const std::string& codigo);

// The form's TipoImpresion is "N" (left out of the till reports' totals);
// false when no form has the code.
bool EsFormaPagoTipoN(Programa& p, const std::string& codigo);
bool EsFormaPagoTipoN(const FormasPagoMemoria& formas, const std::string& codigo);

// The code a sale paid with the payment form `codigo` is recorded under:
// kFormaPagoContado for cash, which is an empty code, kFormaPagoContado
// itself, and a form of the table whose description says cash
// (EsPagoEfectivo) under a code of its own; any other code is itself.
// Never raises (a table never loaded has no forms).
std::string CodigoFormaCobro(Programa& p, const std::string& codigo);

#endif  // ZOV_SALESRULES_BUSQUEDAS_MEMORIA_H_
