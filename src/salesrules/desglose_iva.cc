/*
 * Breaks a document's lines down into base, VAT and total per rate. Amounts are added up in cents
 * and turned back into euros when written to the rows. The lines first take the document's
 * discount and are grouped by rate; the groups then go onto the table of known rates, which gains
 * rows for rates it lacks. The equivalence surcharge comes afterwards, either worked out from the
 * bases just written or, for recorded lines, summed from the lines themselves. Entry 0 of the
 * tables and line lists is skipped throughout.
 */
#include "salesrules/desglose_iva.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "core/dinero.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/error.h"

namespace {

// Callers that ignore the result use it as a guard: it raises on a vector without even entry 0,
// where size() - 1 would wrap round to a huge index.
template <class T>
size_t UltimoIndice(const std::vector<T>& filas) {
  if (filas.empty()) platform::Raise(platform::kSubscriptOutOfRange);
  return filas.size() - 1;
}

// The row of the rate: the first one, so a repeated rate's later rows stay
// empty. Null when the rate has no row.
TotalesIva* FilaDelTipo(std::vector<TotalesIva>& filas, double tipo) {
  // Rates are compared as exact doubles, so a row matches the same value and not a merely close
  // one.
  for (size_t i = 1; i < filas.size(); ++i) {
    if (filas[i].CodigoIva == tipo) return &filas[i];
  }
  return nullptr;
}

// Added rows carry no flag. They are recognised by a description rebuilt from their own rate, so
// changing the text of FilaIvaSinRegistro changes the mark as well.
bool EsFilaAnadida(const TotalesIva& fila) {
  return fila.Descripcion == FilaIvaSinRegistro(fila.CodigoIva);
}

void LimpiaTotalesMesa(TotalesIva& TotalesMesa) {
  TotalesMesa.CodigoIva = 0;
  TotalesMesa.Base = 0;
  TotalesMesa.Cuota = 0;
  TotalesMesa.Total = 0;
  TotalesMesa.Descripcion = "0";
}

}  // namespace

std::vector<DesgloseTipo> DesglosaEnCentimos(const std::vector<ImporteIva>& lineas,
                                             bool IvaIncluido) {
  std::vector<DesgloseTipo> tipos;
  for (const ImporteIva& l : lineas) {
    // A linear search keeps the rates in the order in which the lines first bring them.
    size_t i = 0;
    while (i < tipos.size() && tipos[i].tipo != l.tipo) ++i;
    if (i == tipos.size()) tipos.push_back({l.tipo, 0, 0, 0});
    // The summed column; the others follow once the rate is whole.
    (IvaIncluido ? tipos[i].total : tipos[i].base) += l.importe;
  }
  // Base or VAT is worked out once per rate, from its whole sum, and the remaining figure by
  // adding or subtracting, so base plus cuota equals total to the cent. With VAT included, 12100
  // cents at 21 give a base of 10000 and a cuota of 2100.
  for (DesgloseTipo& t : tipos) {
    if (IvaIncluido) {
      t.base = BaseDeTotal(t.total, t.tipo);
      t.cuota = t.total - t.base;
    } else {
      t.cuota = CuotaDeBase(t.base, t.tipo);
      t.total = t.base + t.cuota;
    }
  }
  return tipos;
}

std::string FilaIvaSinRegistro(double tipo) {
  return "IVA " + FormatoImporte(tipo) + "% sin registro";
}

std::vector<double> LlenaFilasIva(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                  const std::vector<DesgloseTipo>& desglose) {
  UltimoIndice(TiposIvaEnMemoria);
  // Rows added by an earlier run stand at the end, so they are popped from there and do not pile
  // up over repeated calls. Entry 0 is never removed.
  while (TiposIvaEnMemoria.size() > 1 && EsFilaAnadida(TiposIvaEnMemoria.back())) {
    TiposIvaEnMemoria.pop_back();
  }
  for (size_t i = 1; i < TiposIvaEnMemoria.size(); ++i) {
    TotalesIva& fila = TiposIvaEnMemoria[i];
    // Rates absent from this document must not keep the figures of the previous one. CodigoRecargo
    // is left alone, because the surcharge is computed from it later.
    fila.Base = fila.Cuota = fila.Total = 0;
    fila.BaseRecargo = fila.CuotaRecargo = fila.TotalConRecargo = 0;
  }
  std::vector<double> sin_registro;
  for (const DesgloseTipo& t : desglose) {
    TotalesIva* fila = FilaDelTipo(TiposIvaEnMemoria, t.tipo);
    if (fila == nullptr) {
      // The rate is reported even when its figures are all zero and it gets no row.
      sin_registro.push_back(t.tipo);
      if (t.base == 0 && t.cuota == 0 && t.total == 0) continue;
      // Charged as the ticket shows it: a row of its own for the rate.
      TotalesIva nueva;
      nueva.CodigoIva = t.tipo;
      nueva.Descripcion = FilaIvaSinRegistro(t.tipo);
      TiposIvaEnMemoria.push_back(nueva);
      // Taken after push_back, which may move the whole vector and leave older pointers dangling.
      fila = &TiposIvaEnMemoria.back();
    }
    fila->Base = AEuros(t.base);
    fila->Cuota = AEuros(t.cuota);
    fila->Total = AEuros(t.total);
  }
  return sin_registro;
}

std::vector<int64_t> ImportesConDescuento(const std::vector<LineaPedido>& lineas,
                                          double porcentaje) {
  std::vector<Centimos> importes;
  for (size_t i = 1; i < lineas.size(); ++i) importes.push_back(ACentimos(lineas[i].Precio));
  return LineasConDescuento(importes, porcentaje);
}

namespace {

std::vector<double> DesglosaConDescuento(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                         TotalesIva& TotalesMesa,
                                         const std::vector<LineaPedido>& lineas,
                                         double PorcentajeDescuento, bool HayRecargoEquivalencia,
                                         bool IvaIncluido) {
  // Cleared before the two checks, so these totals are already zero when an empty vector raises,
  // while the rate rows are still untouched.
  LimpiaTotalesMesa(TotalesMesa);
  UltimoIndice(TiposIvaEnMemoria);
  UltimoIndice(lineas);
  const std::vector<Centimos> importes = ImportesConDescuento(lineas, PorcentajeDescuento);
  std::vector<ImporteIva> por_tipo;
  for (size_t i = 1; i < lineas.size(); ++i) {
    por_tipo.push_back({lineas[i].IvaArticulo, importes[i - 1]});
  }
  std::vector<double> sin_registro =
      LlenaFilasIva(TiposIvaEnMemoria, DesglosaEnCentimos(por_tipo, IvaIncluido));
  if (HayRecargoEquivalencia) CalculaRecargoEquivalencia(TiposIvaEnMemoria, TotalesMesa);
  return sin_registro;
}

}  // namespace

void CalculaDesgloseIva(std::vector<TotalesIva>& TiposIvaEnMemoria, TotalesIva& TotalesMesa,
                        const std::vector<LineaPedido>& lineas, double PorcentajeDescuento,
                        bool HayRecargoEquivalencia, bool IvaIncluido) {
  DesglosaConDescuento(TiposIvaEnMemoria, TotalesMesa, lineas, PorcentajeDescuento,
                       HayRecargoEquivalencia, IvaIncluido);
}

void CalculaDesgloseIva(Programa& p, std::vector<TotalesIva>& TiposIvaEnMemoria,
                        TotalesIva& TotalesMesa, const std::vector<LineaPedido>& lineas,
                        double PorcentajeDescuento, bool HayRecargoEquivalencia, bool IvaIncluido) {
  // The log is written once the rows are filled, so an error in logging finds the breakdown
  // complete.
  AnotaTiposSinRegistro(
      p, DesglosaConDescuento(TiposIvaEnMemoria, TotalesMesa, lineas, PorcentajeDescuento,
                              HayRecargoEquivalencia, IvaIncluido));
}

std::vector<double> DesglosaLineasRegistradas(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                              TotalesIva& TotalesMesa,
                                              const std::vector<LineaPedido>& lineas,
                                              bool IvaIncluido,
                                              std::optional<double> CuotaRegistrada) {
  // With discount 0 the prices count as they stand, and the surcharge is switched off here because
  // the loop below takes it from each line's RecargoImporte.
  std::vector<double> sin_registro =
      DesglosaConDescuento(TiposIvaEnMemoria, TotalesMesa, lineas, 0, false, IvaIncluido);
  for (size_t l = 1; l < lineas.size(); ++l) {
    const LineaPedido& linea = lineas[l];
    TotalesIva* fila = FilaDelTipo(TiposIvaEnMemoria, linea.IvaArticulo);
    // Null for a rate outside the table whose figures were all zero, as LlenaFilasIva adds no row
    // for it.
    if (fila == nullptr) continue;
    // Added in cents, so that repeated sums of doubles gather no error.
    fila->CuotaRecargo = AEuros(ACentimos(fila->CuotaRecargo) + ACentimos(linea.RecargoImporte));
    fila->TotalConRecargo = fila->CuotaRecargo;
    // When lines of one rate differ in Recargo, the last one stays.
    fila->CodigoRecargo = linea.Recargo;
  }
  if (!IvaIncluido && CuotaRegistrada) AjustaCuotaDocumento(TiposIvaEnMemoria, *CuotaRegistrada);
  return sin_registro;
}

void AnotaTiposSinRegistro(Programa& p, const std::vector<double>& tipos) {
  for (double tipo : tipos) {
    EscribeLog(p, "Tipo de IVA sin registro en TiposIva " + FormatoImporte(tipo));
  }
}

void CalculaRecargoEquivalencia(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                TotalesIva& TotalesMesa) {
  Centimos base = 0;
  Centimos cuota = 0;
  const size_t ultima = UltimoIndice(TiposIvaEnMemoria);
  for (size_t i = 1; i <= ultima; ++i) {
    TotalesIva& fila = TiposIvaEnMemoria[i];
    const Centimos base_fila = ACentimos(fila.Base);
    fila.CodigoRecargo = std::fabs(fila.CodigoRecargo);
    // A base of 100.00 with a CodigoRecargo of 5.2 gives a surcharge of 5.20 and a TotalConRecargo
    // of 105.20. A negative percentage was made positive just above, and is stored so.
    const Centimos cuota_fila = ACentimos(fila.CodigoRecargo / 100 * AEuros(base_fila));
    fila.BaseRecargo = AEuros(base_fila);
    fila.CuotaRecargo = AEuros(cuota_fila);
    fila.TotalConRecargo = AEuros(base_fila + cuota_fila);
    base += base_fila;
    cuota += cuota_fila;
  }
  TotalesMesa.BaseRecargo = AEuros(base);
  TotalesMesa.CuotaRecargo = AEuros(cuota);
  TotalesMesa.TotalConRecargo = AEuros(base + cuota);
}

void AjustaCuotaDocumento(std::vector<TotalesIva>& TiposIvaEnMemoria, double cuota) {
  std::vector<size_t> filas;
  std::vector<Centimos> cuotas;
  std::vector<Centimos> bases;
  Centimos suma = 0;
  for (size_t i = 1; i < TiposIvaEnMemoria.size(); ++i) {
    const TotalesIva& fila = TiposIvaEnMemoria[i];
    // Every row counts towards the sum, but rows without a base are left out of the sharing.
    suma += ACentimos(fila.Cuota);
    if (ACentimos(fila.Base) == 0) continue;
    filas.push_back(i);
    cuotas.push_back(ACentimos(fila.Cuota));
    bases.push_back(ACentimos(fila.Base));
  }
  // Rows of 2.10 and 1.00 against a recorded cuota of 3.11 leave a difference of 1 cent to share
  // out.
  const Centimos diferencia = ACentimos(cuota) - suma;
  if (diferencia == 0 || filas.empty()) return;
  // Cuotas that add up to 0, such as 2.10 and -2.10, cannot serve as weights, so the bases take
  // their place.
  const std::vector<Centimos> ajustes = Reparte(diferencia, ::Suma(cuotas) != 0 ? cuotas : bases);
  for (size_t k = 0; k < filas.size(); ++k) {
    TotalesIva& fila = TiposIvaEnMemoria[filas[k]];
    fila.Cuota = AEuros(cuotas[k] + ajustes[k]);
    // The base is not touched; the total is rebuilt so that base plus cuota still equals it.
    fila.Total = AEuros(bases[k] + cuotas[k] + ajustes[k]);
  }
}

// Judged in cents: a negative base prints, one that rounds to zero cents does not.
bool FilaIvaImprimible(const TotalesIva& fila) { return ACentimos(fila.Base) != 0; }

TotalesIva SumaTotalesIva(const std::vector<TotalesIva>& TiposIvaEnMemoria,
                          bool HayRecargoEquivalencia) {
  Centimos base = 0;
  Centimos cuota = 0;
  Centimos total = 0;
  Centimos base_recargo = 0;
  Centimos cuota_recargo = 0;
  const size_t ultima = UltimoIndice(TiposIvaEnMemoria);
  for (size_t i = 1; i <= ultima; ++i) {
    const TotalesIva& fila = TiposIvaEnMemoria[i];
    base += ACentimos(fila.Base);
    cuota += ACentimos(fila.Cuota);
    total += ACentimos(fila.Total);
    if (HayRecargoEquivalencia) {
      base_recargo += ACentimos(fila.BaseRecargo);
      cuota_recargo += ACentimos(fila.CuotaRecargo);
    }
  }
  TotalesIva suma;
  suma.Base = AEuros(base);
  suma.Cuota = AEuros(cuota);
  // The surcharge goes on top of the VAT total: 100.00 plus 21.00 plus 5.20 gives 126.20. Without
  // HayRecargoEquivalencia it is still 0 here.
  suma.Total = AEuros(total + cuota_recargo);
  suma.BaseRecargo = AEuros(base_recargo);
  suma.CuotaRecargo = AEuros(cuota_recargo);
  return suma;
}
