/*
 * Answers questions about a payment form from the table held in memory. The overloads that take
 * Programa fetch its FormasPagoMemoria part and pass it to the overload that does the work; that
 * one searches through a shared helper and picks its own fallback when the helper returns null.
 * CodigoFormaCobro walks the table itself, because it accepts a table never loaded, where the
 * helper raises.
 */
#include "salesrules/busquedas_memoria.h"

#include <vector>

#include "core/programa.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/formas_pago.h"
#include "platform/error.h"

namespace {

// The first payment form with the code, nullptr for none.
const RegistroFormaPago* BuscaFormaPago(const FormasPagoMemoria& formas,
                                        const std::string& codigo) {
  const std::vector<RegistroFormaPago>& tabla = formas.TablaFormasPago;
  // The runtime's walk up to the bound of an array never dimensioned fails.
  if (tabla.empty()) platform::Raise(platform::kSubscriptOutOfRange);
  // Entry 0 is skipped, so a table of size 1 is loaded but has no forms, and gives null instead of
  // an error.
  for (size_t i = 1; i < tabla.size(); ++i) {
    // The pointer aims into the table's own vector and holds until that vector changes; the
    // callers here copy the text out at once.
    if (tabla[i].Codigo == codigo) return &tabla[i];
  }
  return nullptr;
}

}  // namespace

std::string DameDescripcionFormaPago(Programa& p, const std::string& codigo) {
  return DameDescripcionFormaPago(p.Parte<FormasPagoMemoria>(), codigo);
}

std::string DameDescripcionFormaPago(const FormasPagoMemoria& formas, const std::string& codigo) {
  const RegistroFormaPago* forma = BuscaFormaPago(formas, codigo);
  return forma ? forma->Descripcion : codigo;
}

std::string DameTipoImpresionFormaPago(Programa& p, const std::string& codigo) {
  return DameTipoImpresionFormaPago(p.Parte<FormasPagoMemoria>(), codigo);
}

std::string DameTipoImpresionFormaPago(const FormasPagoMemoria& formas, const std::string& codigo) {
  const RegistroFormaPago* forma = BuscaFormaPago(formas, codigo);
  return forma ? forma->TipoImpresion : "F";
}

bool EsFormaPagoTipoN(Programa& p, const std::string& codigo) {
  return EsFormaPagoTipoN(p.Parte<FormasPagoMemoria>(), codigo);
}

bool EsFormaPagoTipoN(const FormasPagoMemoria& formas, const std::string& codigo) {
  const RegistroFormaPago* forma = BuscaFormaPago(formas, codigo);
  return forma && forma->TipoImpresion == "N";
}

std::string CodigoFormaCobro(Programa& p, const std::string& codigo) {
  if (codigo.empty() || EsPagoContado(codigo)) return kFormaPagoContado;
  const std::vector<RegistroFormaPago>& tabla = p.Parte<FormasPagoMemoria>().TablaFormasPago;
  for (size_t i = 1; i < tabla.size(); ++i) {
    if (tabla[i].Codigo != codigo) continue;
    // The first form with the code decides. A code "07" whose description EsPagoEfectivo accepts
    // becomes kFormaPagoContado; otherwise it stays "07".
    return EsPagoEfectivo(tabla[i].Descripcion) ? kFormaPagoContado : codigo;
  }
  return codigo;
}
