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
  // The VAT rows of the whole sale, from [1] (TiposIvaEnMemoria).
  std::vector<TotalesIva> TiposIva;
  // The sale's total, taxable base and VAT as its header records them.
  double Total = 0;
  double Base = 0;
  double Iva = 0;
  bool IvaIncluido = false;
  // The table's discount: its percentage and the amount it takes off.
  double PorcentajeDescuento = 0;
  double ImporteDescuento = 0;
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

// The documents of a sale collected in `partes` equal parts (one document
// when fewer than two). Each part's total is the sale's total divided by
// the parts and rounded to cents, the last part taking what is left, so
// the parts add up to the sale. Within each part every VAT rate, and
// within each rate every line, takes its share in cents the same way: the
// largest rate (or line) closes the part and the last part closes the rate
// (or line), so the rates of a part add up to its total and the parts of a
// rate or a line add up to the sale's. A line keeps its unit price and its
// quantity follows its share (rounded to thousandths, the last part taking
// the rest); a line of no amount has its quantity divided by the parts.
// With prices including VAT a part records its total as its base and no
// VAT; without, the lines carry the base and each rate's VAT follows.
// A line whose rate is in no VAT row is shared the same way, apart. With
// the table's discount each part prints its lines' shares of their
// undiscounted amounts, and takes off the share of the discount that the
// lines' sum less the sale's total is, so that on every part the printed
// lines less the discount are its total; that share is the part's
// discount amount.
std::vector<ParteCobro> PartesCobro(const VentaParcial& venta, int16_t partes);

#endif  // ZOV_COBRO_PARTES_COBRO_H_
