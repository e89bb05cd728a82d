#ifndef ZOV_SALESRULES_DESGLOSE_IVA_H_
#define ZOV_SALESRULES_DESGLOSE_IVA_H_

#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/tipos_iva.h"

class Programa;

// The VAT breakdown of a document. Its buckets are the VAT rows themselves
// (TiposIvaEnMemoria, entries 1 on): each keeps its master fields
// (CodigoIva, Descripcion, CodigoRecargo) and receives the base, VAT and
// surcharge of the document in hand, which the printers then walk. A
// breakdown and the printing it feeds run within one event. Nothing here
// traps errors; rows or lines never dimensioned (no entry at all) raise
// kSubscriptOutOfRange (9).

// The current table's grand totals, read by every road that shows or
// records them: Base, Cuota and Total are the table's base, VAT and total.
struct TotalesMesaMemoria {
  explicit TotalesMesaMemoria(Programa&) {}

  TotalesIva TotalesMesa;
};

// Breaks the lines down by rate. TotalesMesa's CodigoIva, Base, Cuota and
// Total become 0 and its Descripcion "0" (its surcharge fields stay); every
// row's accumulating fields become 0. Each line goes to the first row whose
// CodigoIva equals its IvaArticulo exactly (none: to no row), with its
// Precio less PorcentajeDescuento percent of it, unrounded. Each rate sums
// its own lines: with IvaIncluido, Total is the sum, Base the rounding
// (RedondeaImporte) of Total / (1 + rate / 100) and Cuota the difference;
// without, Base is the sum, Cuota the rounding of rate / 100 × Base and
// Total their sum. Only the derived column is rounded, from the rate's whole
// sum, never line by line. With HayRecargoEquivalencia the surcharge
// follows (CalculaRecargoEquivalencia).
void CalculaDesgloseIva(std::vector<TotalesIva>& TiposIvaEnMemoria, TotalesIva& TotalesMesa,
                        const std::vector<LineaPedido>& lineas, double PorcentajeDescuento,
                        bool HayRecargoEquivalencia, bool IvaIncluido);

// The equivalence surcharge of every row: BaseRecargo = Base, CodigoRecargo
// made non-negative, CuotaRecargo = CodigoRecargo / 100 × BaseRecargo
// (unrounded), TotalConRecargo their sum; TotalesMesa's three surcharge
// fields become the sums of those columns.
void CalculaRecargoEquivalencia(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                TotalesIva& TotalesMesa);

// A new record (Descripcion empty) holding the sums of the rows' Base,
// Cuota and Total, unrounded; with HayRecargoEquivalencia also of their
// BaseRecargo and CuotaRecargo, and Total then includes the surcharge.
// Roads that reprint a stored document call it on the rows they filled.
TotalesIva SumaTotalesIva(const std::vector<TotalesIva>& TiposIvaEnMemoria,
                          bool HayRecargoEquivalencia);

#endif  // ZOV_SALESRULES_DESGLOSE_IVA_H_
