#ifndef ZOV_COBRO_PARTES_COBRO_H_
#define ZOV_COBRO_PARTES_COBRO_H_

#include <cstdint>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/tipos_iva.h"

// The sale of a partial collection as its VAT split leaves it, before it
// is recorded as one document or as several equal parts.
struct VentaParcial {
  // The chosen lines at [1] onwards (LineasCobroParcial), undiscounted.
  std::vector<LineaPedido> Lineas;
  // The same lines as the sale records them (LineasDescontadas).
  std::vector<LineaPedido> LineasVenta;
  // The VAT rows of the whole sale, from [1] (TiposIvaEnMemoria), as the
  // split of LineasVenta leaves them.
  std::vector<TotalesIva> TiposIva;
  bool IvaIncluido = false;
  // The table's discount in percent.
  double PorcentajeDescuento = 0;
  // The amounts of the two forms of a split payment (0 when not split).
  double Importe1 = 0;
  double Importe2 = 0;
};

// One document of the collection: the whole sale, or one of its parts.
struct ParteCobro {
  double Total = 0;
  double Base = 0;
  double Iva = 0;
  double Importe1 = 0;
  double Importe2 = 0;
  // What the table's discount takes off the document's lines.
  double ImporteDescuento = 0;
  // The lines as they are recorded, at [1] onwards: amount and unit price
  // with the table's discount taken off.
  std::vector<LineaPedido> Lineas;
  // The same lines as the document prints them, before the discount, which
  // prints apart (ImporteDescuento): with no discount, Lineas.
  std::vector<LineaPedido> LineasImpresas;
  // The VAT rows the document prints, from [1].
  std::vector<TotalesIva> TiposIva;
};

// The chosen lines (from [1]) as the sale records them: the lines of a VAT
// row of `tipos` together, and those of none apart, lose the table's
// discount off their sum (ConDescuento), shared over them in cents
// (LineasConDescuento); each unit price loses it rounded to cents. With no
// discount the lines as they stand, amounts in cents.
std::vector<LineaPedido> LineasDescontadas(const std::vector<LineaPedido>& lineas,
                                           const std::vector<TotalesIva>& tipos, double porcentaje);

// The documents of a sale collected in `partes` equal parts (one document
// when fewer than two). The sale's total is its VAT rows' (from [1]); it
// is shared in equal parts (ReparteIgual), and each rate's base and VAT by
// a table whose rows are the rates and whose columns the parts
// (ReparteTabla), so that a part's rates add up to its total and a rate's
// parts to the sale's. A rate's recorded lines carry the rate's total with
// prices including VAT, its base without, shared over the parts the same
// way: a part's lines of a rate add up to its cell, a line's parts to the
// line. A line keeps its unit price; its quantity, in thousandths, follows
// its shares (equal shares for a line of no amount). A line whose rate is
// in no VAT row is shared by the parts' totals, apart. With prices
// including VAT a part records its total as its base and no VAT. The
// discount (the lines' sum less what they record) is shared by the parts'
// lines, and each part prints its lines' shares of their undiscounted
// amounts, so that on every part the printed lines less its discount are
// its recorded lines. A split payment's two amounts are shared likewise,
// each part's adding up to it when they add up to the sale.
std::vector<ParteCobro> PartesCobro(const VentaParcial& venta, int16_t partes);

#endif  // ZOV_COBRO_PARTES_COBRO_H_
