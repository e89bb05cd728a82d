#include "cobro/partes_cobro.h"

#include <cstdint>
#include <vector>

#include "core/dinero.h"
#include "salesrules/desglose_iva.h"

namespace {

// The row of the line's rate in `tipos` (first match, from [1]); 0 for none.
size_t FilaTipoParte(const std::vector<TotalesIva>& tipos, double iva) {
  for (size_t r = 1; r < tipos.size(); ++r) {
    if (tipos[r].CodigoIva == iva) return r;
  }
  return 0;
}

// The lines of one VAT row (`grupo`; 0: of none), by their index in the
// chosen lines.
std::vector<size_t> LineasDelGrupo(const std::vector<LineaPedido>& lineas,
                                   const std::vector<TotalesIva>& tipos, size_t grupo) {
  std::vector<size_t> indices;
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (FilaTipoParte(tipos, lineas[i].IvaArticulo) == grupo) indices.push_back(i);
  }
  return indices;
}

std::vector<Centimos> ImportesDe(const std::vector<LineaPedido>& lineas,
                                 const std::vector<size_t>& indices) {
  std::vector<Centimos> importes;
  for (size_t i : indices) importes.push_back(ACentimos(lineas[i].Precio));
  return importes;
}

// The lines of `indices` shared over the parts: `filas` their amounts,
// `columnas` what each part's take of them.
void ReparteLineas(const std::vector<LineaPedido>& origen, const std::vector<size_t>& indices,
                   const std::vector<Centimos>& filas, const std::vector<Centimos>& columnas,
                   std::vector<ParteCobro>& partes, bool impresas) {
  const std::vector<std::vector<Centimos>> celdas = ReparteTabla(filas, columnas);
  for (size_t j = 0; j < indices.size(); ++j) {
    const LineaPedido& l = origen[indices[j]];
    const std::vector<int64_t> cantidades = Reparte(AMilesimas(l.Cantidad), celdas[j]);
    for (size_t k = 0; k < partes.size(); ++k) {
      LineaPedido& destino =
          impresas ? partes[k].LineasImpresas[indices[j]] : partes[k].Lineas[indices[j]];
      destino = l;
      destino.Precio = AEuros(celdas[j][k]);
      // A printed line shows the quantity its recorded line takes.
      destino.Cantidad =
          impresas ? partes[k].Lineas[indices[j]].Cantidad : DeMilesimas(cantidades[k]);
    }
  }
}

}  // namespace

std::vector<LineaPedido> LineasDescontadas(const std::vector<LineaPedido>& lineas,
                                           double porcentaje) {
  std::vector<LineaPedido> r = lineas;
  if (r.empty()) r.resize(1);
  const std::vector<Centimos> netos = ImportesConDescuento(r, porcentaje);
  for (size_t i = 1; i < r.size(); ++i) {
    r[i].Precio = AEuros(netos[i - 1]);
    if (porcentaje != 0)
      r[i].Punitario = AEuros(ConDescuento(ACentimos(r[i].Punitario), porcentaje));
  }
  return r;
}

std::vector<ParteCobro> PartesCobro(const VentaParcial& venta, int16_t partes) {
  const size_t n = partes < 2 ? 1 : static_cast<size_t>(partes);
  const bool incluido = venta.IvaIncluido;
  const std::vector<TotalesIva>& tipos = venta.TiposIva;
  const size_t filas = tipos.empty() ? 0 : tipos.size() - 1;

  // Each rate's lines' amount in cents (its total with prices including
  // VAT, its base without), the sale's total and its VAT.
  std::vector<Centimos> importe_tipo(filas);
  Centimos total = 0;
  Centimos cuota = 0;
  for (size_t r = 0; r < filas; ++r) {
    const TotalesIva& t = tipos[r + 1];
    const Centimos total_r = ACentimos(t.Total);
    const Centimos cuota_r = incluido ? 0 : ACentimos(t.Cuota);
    importe_tipo[r] = total_r - cuota_r;
    total += total_r;
    cuota += cuota_r;
  }
  const std::vector<Centimos> totales = ReparteIgual(total, static_cast<int>(n));
  // Without VAT in the prices a part's VAT is its share of the sale's by
  // the amounts asked, so that the parts add up to the sale; its lines
  // hold the rest.
  const std::vector<Centimos> cuotas =
      incluido ? std::vector<Centimos>(n, 0) : Reparte(cuota, totales);
  std::vector<Centimos> lineas_parte(n);
  for (size_t k = 0; k < n; ++k) lineas_parte[k] = totales[k] - cuotas[k];
  const std::vector<std::vector<Centimos>> celdas = ReparteTabla(importe_tipo, lineas_parte);

  std::vector<ParteCobro> r(n);
  for (size_t k = 0; k < n; ++k) {
    ParteCobro& parte = r[k];
    parte.Total = AEuros(totales[k]);
    parte.Iva = AEuros(cuotas[k]);
    parte.Base = AEuros(lineas_parte[k]);
    parte.TiposIva = tipos;
    parte.Lineas = venta.LineasVenta;
    parte.LineasImpresas = venta.Lineas;
    // The whole sale keeps its breakdown; a part's rows are the VAT rule
    // on its own lines of each rate, adjusted to its recorded VAT.
    if (n == 1) continue;
    for (size_t f = 0; f < filas; ++f) {
      TotalesIva& t = parte.TiposIva[f + 1];
      const Centimos celda = celdas[f][k];
      const Centimos base = incluido ? BaseDeTotal(celda, t.CodigoIva) : celda;
      const Centimos cuota_f = incluido ? celda - base : CuotaDeBase(celda, t.CodigoIva);
      t.Base = AEuros(base);
      t.Cuota = AEuros(cuota_f);
      t.Total = AEuros(base + cuota_f);
      t.BaseRecargo = t.CuotaRecargo = t.TotalConRecargo = 0;
    }
    if (!incluido) AjustaCuotaDocumento(parte.TiposIva, parte.Iva);
  }

  // The split payment's two forms, by the parts.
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

  // The recorded lines of each rate by its cells: its total with prices
  // including VAT, its base without; those of no rate by the parts' totals.
  std::vector<Centimos> descuento_parte(n, 0);
  for (size_t grupo = 0; grupo <= filas; ++grupo) {
    const std::vector<size_t> indices = LineasDelGrupo(venta.LineasVenta, tipos, grupo);
    if (indices.empty()) continue;
    const std::vector<Centimos> netos = ImportesDe(venta.LineasVenta, indices);
    std::vector<Centimos> columnas;
    if (grupo == 0) {
      columnas = Reparte(Suma(netos), totales);
    } else {
      columnas = celdas[grupo - 1];
    }
    ReparteLineas(venta.LineasVenta, indices, netos, columnas, r, false);
    // The undiscounted lines print by what each part's take of them plus
    // its share of the discount.
    const std::vector<Centimos> brutos = ImportesDe(venta.Lineas, indices);
    const std::vector<Centimos> descuentos = Reparte(Suma(brutos) - Suma(netos), columnas);
    std::vector<Centimos> impresas(n);
    for (size_t k = 0; k < n; ++k) {
      impresas[k] = columnas[k] + descuentos[k];
      descuento_parte[k] += descuentos[k];
    }
    ReparteLineas(venta.Lineas, indices, brutos, impresas, r, true);
  }
  for (size_t k = 0; k < n; ++k) {
    r[k].ImporteDescuento = venta.PorcentajeDescuento != 0 ? AEuros(descuento_parte[k]) : 0;
  }
  return r;
}
