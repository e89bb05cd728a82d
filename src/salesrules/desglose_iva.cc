#include "salesrules/desglose_iva.h"

#include <cmath>
#include <cstddef>

#include "core/formato.h"
#include "platform/error.h"

namespace {

template <class T>
size_t UltimoIndice(const std::vector<T>& filas) {
  if (filas.empty()) platform::Raise(platform::kSubscriptOutOfRange);
  return filas.size() - 1;
}

// The row of the rate: the first one, so a repeated rate's later rows stay
// empty. Null when the rate has no row.
TotalesIva* FilaDelTipo(std::vector<TotalesIva>& filas, size_t ultima, double tipo) {
  for (size_t i = 1; i <= ultima; ++i) {
    if (filas[i].CodigoIva == tipo) return &filas[i];
  }
  return nullptr;
}

}  // namespace

void CalculaDesgloseIva(std::vector<TotalesIva>& TiposIvaEnMemoria, TotalesIva& TotalesMesa,
                        const std::vector<LineaPedido>& lineas, double PorcentajeDescuento,
                        bool HayRecargoEquivalencia, bool IvaIncluido) {
  TotalesMesa.CodigoIva = 0;
  TotalesMesa.Base = 0;
  TotalesMesa.Cuota = 0;
  TotalesMesa.Total = 0;
  TotalesMesa.Descripcion = "0";
  const size_t ultima_fila = UltimoIndice(TiposIvaEnMemoria);
  for (size_t i = 1; i <= ultima_fila; ++i) {
    TotalesIva& fila = TiposIvaEnMemoria[i];
    fila.Base = fila.Cuota = fila.Total = 0;
    fila.BaseRecargo = fila.CuotaRecargo = fila.TotalConRecargo = 0;
  }
  const size_t ultima_linea = UltimoIndice(lineas);
  for (size_t i = 1; i <= ultima_linea; ++i) {
    TotalesIva* fila = FilaDelTipo(TiposIvaEnMemoria, ultima_fila, lineas[i].IvaArticulo);
    if (fila == nullptr) continue;
    const double precio = lineas[i].Precio;
    const double importe =
        PorcentajeDescuento == 0 ? precio : precio - (PorcentajeDescuento / 100) * precio;
    // The derived column is worked out again from the running sum after
    // every line, so it ends as the rounding of the rate's whole sum.
    if (IvaIncluido) {
      fila->Total += importe;
      fila->Base = RedondeaImporte(fila->Total / (fila->CodigoIva / 100 + 1));
      fila->Cuota = fila->Total - fila->Base;
    } else {
      fila->Base += importe;
      fila->Cuota = RedondeaImporte(fila->CodigoIva / 100 * fila->Base);
      fila->Total = fila->Cuota + fila->Base;
    }
  }
  if (HayRecargoEquivalencia) CalculaRecargoEquivalencia(TiposIvaEnMemoria, TotalesMesa);
}

void CalculaRecargoEquivalencia(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                TotalesIva& TotalesMesa) {
  double base = 0;
  double cuota = 0;
  double total = 0;
  const size_t ultima = UltimoIndice(TiposIvaEnMemoria);
  for (size_t i = 1; i <= ultima; ++i) {
    TotalesIva& fila = TiposIvaEnMemoria[i];
    fila.BaseRecargo = fila.Base;
    fila.CodigoRecargo = std::fabs(fila.CodigoRecargo);
    fila.CuotaRecargo = fila.CodigoRecargo / 100 * fila.BaseRecargo;
    fila.TotalConRecargo = fila.BaseRecargo + fila.CuotaRecargo;
    base += fila.BaseRecargo;
    cuota += fila.CuotaRecargo;
    total += fila.TotalConRecargo;
  }
  TotalesMesa.BaseRecargo = base;
  TotalesMesa.CuotaRecargo = cuota;
  TotalesMesa.TotalConRecargo = total;
}

TotalesIva SumaTotalesIva(const std::vector<TotalesIva>& TiposIvaEnMemoria,
                          bool HayRecargoEquivalencia) {
  TotalesIva suma;
  const size_t ultima = UltimoIndice(TiposIvaEnMemoria);
  for (size_t i = 1; i <= ultima; ++i) {
    suma.Base += TiposIvaEnMemoria[i].Base;
    suma.Cuota += TiposIvaEnMemoria[i].Cuota;
    suma.Total += TiposIvaEnMemoria[i].Total;
  }
  if (HayRecargoEquivalencia) {
    for (size_t i = 1; i <= ultima; ++i) {
      suma.BaseRecargo += TiposIvaEnMemoria[i].BaseRecargo;
      suma.CuotaRecargo += TiposIvaEnMemoria[i].CuotaRecargo;
    }
    suma.Total += suma.CuotaRecargo;
  }
  return suma;
}
