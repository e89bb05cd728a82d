#include "cobro/partes_cobro.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/formato.h"

namespace {

using Centimos = int64_t;

Centimos ACentimos(double importe) { return std::llround(importe * 100); }
double AEuros(Centimos c) { return static_cast<double>(c) / 100; }

Centimos Suma(const std::vector<Centimos>& v) {
  Centimos s = 0;
  for (Centimos c : v) s += c;
  return s;
}

// The share of `cantidad` that `peso` is of `pesos`, rounded half away
// from zero; the n-th when the weights add up to nothing.
Centimos Cuota(Centimos cantidad, Centimos peso, Centimos pesos, size_t n) {
  if (pesos == 0) return std::llround(static_cast<double>(cantidad) / static_cast<double>(n));
  return std::llround(static_cast<double>(cantidad) * static_cast<double>(peso) /
                      static_cast<double>(pesos));
}

// `total` shared by the weights, each but the last its rounded share and
// the last what is left.
std::vector<Centimos> Reparte(Centimos total, const std::vector<Centimos>& pesos) {
  const size_t n = pesos.size();
  std::vector<Centimos> r(n, 0);
  if (n == 0) return r;
  const Centimos suma = Suma(pesos);
  Centimos usado = 0;
  for (size_t k = 0; k + 1 < n; ++k) {
    r[k] = Cuota(total, pesos[k], suma, n);
    usado += r[k];
  }
  r[n - 1] = total - usado;
  return r;
}

size_t Mayor(const std::vector<Centimos>& v) {
  size_t mayor = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    if (std::llabs(v[i]) > std::llabs(v[mayor])) mayor = i;
  }
  return mayor;
}

// A table of cents whose rows add up to `filas` and whose columns to
// `columnas` (both adding up to the same): each cell is its row's share by
// its column, the largest row closing every column but the last, and the
// last column closing every row.
std::vector<std::vector<Centimos>> ReparteTabla(const std::vector<Centimos>& filas,
                                                const std::vector<Centimos>& columnas) {
  const size_t n = columnas.size();
  std::vector<std::vector<Centimos>> t(filas.size(), std::vector<Centimos>(n, 0));
  if (filas.empty() || n == 0) return t;
  const size_t mayor = Mayor(filas);
  const Centimos suma = Suma(columnas);
  for (size_t k = 0; k + 1 < n; ++k) {
    Centimos usado = 0;
    for (size_t i = 0; i < filas.size(); ++i) {
      if (i == mayor) continue;
      t[i][k] = Cuota(filas[i], columnas[k], suma, n);
      usado += t[i][k];
    }
    t[mayor][k] = columnas[k] - usado;
  }
  for (size_t i = 0; i < filas.size(); ++i) {
    Centimos usado = 0;
    for (size_t k = 0; k + 1 < n; ++k) usado += t[i][k];
    t[i][n - 1] = filas[i] - usado;
  }
  return t;
}

// Adds to the largest of `v` what it lacks to add up to `objetivo`.
void Cierra(std::vector<Centimos>& v, Centimos objetivo) {
  if (v.empty()) return;
  v[Mayor(v)] += objetivo - Suma(v);
}

// The line as the partial document records it: the table's discount taken
// off its amount and unit price, each rounded to cents.
LineaPedido Descontada(const LineaPedido& l, double descuento) {
  LineaPedido r = l;
  if (descuento != 0) {
    r.Precio = RedondeaImporte(l.Precio - l.Precio * descuento / 100);
    r.Punitario = RedondeaImporte(l.Punitario - l.Punitario * descuento / 100);
  }
  return r;
}

// The row of the line's rate in `tipos` (first match, from [1]); 0 for none.
size_t FilaTipo(const std::vector<TotalesIva>& tipos, double iva) {
  for (size_t r = 1; r < tipos.size(); ++r) {
    if (tipos[r].CodigoIva == iva) return r;
  }
  return 0;
}

// The parts' printed lines before the discount and their discount
// amounts: the undiscounted amounts of the lines of a VAT row shared so
// that each part's add up to what its recorded lines do (`netos`: its
// total, or its base without VAT included) and its share of the discount.
void ImprimeSinDescuento(const VentaParcial& venta, const std::vector<Centimos>& netos,
                         std::vector<ParteCobro>& partes) {
  std::vector<size_t> indices;
  std::vector<Centimos> importes;
  for (size_t i = 1; i < venta.Lineas.size(); ++i) {
    if (FilaTipo(venta.TiposIva, venta.Lineas[i].IvaArticulo) == 0) continue;
    indices.push_back(i);
    importes.push_back(ACentimos(venta.Lineas[i].Precio));
  }
  const std::vector<Centimos> descuentos = Reparte(Suma(importes) - Suma(netos), netos);
  std::vector<Centimos> brutos(netos.size());
  for (size_t k = 0; k < netos.size(); ++k) {
    brutos[k] = netos[k] + descuentos[k];
    partes[k].ImporteDescuento = AEuros(descuentos[k]);
  }
  const std::vector<std::vector<Centimos>> linea_parte = ReparteTabla(importes, brutos);
  for (size_t j = 0; j < indices.size(); ++j) {
    for (size_t k = 0; k < partes.size(); ++k) {
      LineaPedido& l = partes[k].LineasImpresas[indices[j]];
      l.Precio = AEuros(linea_parte[j][k]);
      l.Punitario = venta.Lineas[indices[j]].Punitario;
    }
  }
}

}  // namespace

std::vector<ParteCobro> PartesCobro(const VentaParcial& venta, int16_t partes) {
  std::vector<LineaPedido> lineas(1);
  for (size_t i = 1; i < venta.Lineas.size(); ++i) {
    lineas.push_back(Descontada(venta.Lineas[i], venta.PorcentajeDescuento));
  }
  if (partes < 2) {
    ParteCobro unica;
    unica.Total = venta.Total;
    unica.Base = venta.Base;
    unica.Iva = venta.Iva;
    unica.Importe1 = venta.Importe1;
    unica.Importe2 = venta.Importe2;
    unica.ImporteDescuento = venta.ImporteDescuento;
    unica.Lineas = lineas;
    unica.LineasImpresas = venta.Lineas;
    unica.TiposIva = venta.TiposIva;
    return {unica};
  }
  const size_t n = static_cast<size_t>(partes);
  const bool incluido = venta.IvaIncluido;

  // The parts' totals: an equal share each, the last taking the rest.
  const Centimos total = ACentimos(venta.Total);
  std::vector<Centimos> totales(n, std::llround(static_cast<double>(total) / n));
  totales[n - 1] = total - static_cast<Centimos>(n - 1) * totales[0];

  // Each rate's total, base and VAT in cents, closed on the sale's total
  // and VAT where their own roundings leave a cent apart.
  const size_t filas = venta.TiposIva.empty() ? 0 : venta.TiposIva.size() - 1;
  std::vector<Centimos> total_tipo(filas), cuota_tipo(filas), base_tipo(filas);
  for (size_t r = 0; r < filas; ++r) {
    const TotalesIva& t = venta.TiposIva[r + 1];
    total_tipo[r] = ACentimos(t.Total);
    cuota_tipo[r] = incluido ? total_tipo[r] - ACentimos(t.Base) : ACentimos(t.Cuota);
  }
  Cierra(total_tipo, total);
  if (!incluido) Cierra(cuota_tipo, ACentimos(venta.Iva));
  for (size_t r = 0; r < filas; ++r) base_tipo[r] = total_tipo[r] - cuota_tipo[r];

  // Rate by part: the totals close on the parts'; the bases follow.
  const std::vector<std::vector<Centimos>> total_parte = ReparteTabla(total_tipo, totales);
  std::vector<std::vector<Centimos>> base_parte(filas);
  for (size_t r = 0; r < filas; ++r) base_parte[r] = Reparte(base_tipo[r], totales);

  std::vector<ParteCobro> r(n);
  for (size_t k = 0; k < n; ++k) {
    ParteCobro& parte = r[k];
    parte.Total = AEuros(totales[k]);
    parte.TiposIva = venta.TiposIva;
    Centimos cuota = 0;
    for (size_t f = 0; f < filas; ++f) {
      TotalesIva& t = parte.TiposIva[f + 1];
      t.Total = AEuros(total_parte[f][k]);
      t.Base = AEuros(base_parte[f][k]);
      t.Cuota = AEuros(total_parte[f][k] - base_parte[f][k]);
      t.BaseRecargo = t.CuotaRecargo = t.TotalConRecargo = 0;
      cuota += total_parte[f][k] - base_parte[f][k];
    }
    parte.Iva = incluido ? 0 : AEuros(cuota);
    parte.Base = parte.Total - parte.Iva;
    parte.Lineas = lineas;
  }

  // The split payment's two forms and the discount, by the parts.
  const Centimos pago1 = ACentimos(venta.Importe1);
  const Centimos pago2 = ACentimos(venta.Importe2);
  std::vector<std::vector<Centimos>> pagos;
  if (pago1 + pago2 == total) {
    pagos = ReparteTabla({pago1, pago2}, totales);
  } else {
    pagos = {Reparte(pago1, totales), Reparte(pago2, totales)};
  }
  for (size_t k = 0; k < n; ++k) {
    r[k].Importe1 = AEuros(pagos[0][k]);
    r[k].Importe2 = AEuros(pagos[1][k]);
  }

  // The lines of each rate (and those of no rate, apart) by the parts: they
  // carry the rate's total with prices including VAT, its base without.
  for (size_t grupo = 0; grupo <= filas; ++grupo) {
    std::vector<size_t> indices;
    std::vector<Centimos> importes;
    for (size_t i = 1; i < lineas.size(); ++i) {
      if (FilaTipo(venta.TiposIva, lineas[i].IvaArticulo) != grupo) continue;
      indices.push_back(i);
      importes.push_back(ACentimos(lineas[i].Precio));
    }
    if (indices.empty()) continue;
    std::vector<Centimos> objetivo;
    if (grupo == 0) {
      objetivo = Reparte(Suma(importes), totales);
    } else {
      Cierra(importes, incluido ? total_tipo[grupo - 1] : base_tipo[grupo - 1]);
      objetivo = incluido ? total_parte[grupo - 1] : base_parte[grupo - 1];
    }
    const std::vector<std::vector<Centimos>> linea_parte = ReparteTabla(importes, objetivo);
    for (size_t j = 0; j < indices.size(); ++j) {
      const LineaPedido& l = lineas[indices[j]];
      double repartida = 0;
      for (size_t k = 0; k < n; ++k) {
        LineaPedido& destino = r[k].Lineas[indices[j]];
        destino.Precio = AEuros(linea_parte[j][k]);
        if (k + 1 == n) {
          destino.Cantidad = RedondeaCantidad(l.Cantidad - repartida);
        } else {
          const double fraccion = importes[j] != 0
                                      ? static_cast<double>(linea_parte[j][k]) / importes[j]
                                      : 1.0 / static_cast<double>(n);
          destino.Cantidad = RedondeaCantidad(l.Cantidad * fraccion);
          repartida += destino.Cantidad;
        }
      }
    }
  }
  for (ParteCobro& parte : r) parte.LineasImpresas = parte.Lineas;
  if (venta.PorcentajeDescuento != 0) {
    std::vector<Centimos> netos(n);
    for (size_t k = 0; k < n; ++k) netos[k] = ACentimos(r[k].Base);
    ImprimeSinDescuento(venta, netos, r);
  }
  return r;
}
