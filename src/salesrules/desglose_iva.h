#ifndef ZOV_SALESRULES_DESGLOSE_IVA_H_
#define ZOV_SALESRULES_DESGLOSE_IVA_H_

#include <cstdint>
#include <optional>
#include <string>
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

// One line as the breakdown takes it: its VAT rate in percent and its
// amount in cents (core/dinero.h's Centimos) after every discount. The
// header spells the cents int64_t so that it brings no money names into
// the files that include it.
struct ImporteIva {
  double tipo = 0;
  int64_t importe = 0;
};

// One rate of a breakdown, in cents.
struct DesgloseTipo {
  double tipo = 0;
  int64_t base = 0;
  int64_t cuota = 0;
  int64_t total = 0;
};

// The one VAT breakdown every road shares: one entry per rate, in the
// order the rates first appear (exact equality of the rates), each with
// its lines' amounts summed. With IvaIncluido Total is the sum, Base
// BaseDeTotal (core/dinero.h) and Cuota Total − Base; without, Base is the
// sum, Cuota CuotaDeBase and Total Base + Cuota. Only the derived column is
// rounded, once per rate, from the exact quotient or product.
std::vector<DesgloseTipo> DesglosaEnCentimos(const std::vector<ImporteIva>& lineas,
                                             bool IvaIncluido);

// Writes a breakdown into the VAT rows (entries 1 on): first the rows a
// former breakdown added are dropped and every row's accumulating fields
// become 0 (rate, description and CodigoRecargo stay); then each rate's
// amounts go to the first row of its CodigoIva. A rate without a row,
// unless its amounts are all 0, gets a row of its own at the end
// (CodigoIva the rate, Descripcion as FilaIvaSinRegistro names it), so
// what it charges is printed and summed; its rate is in the result, in
// the breakdown's order. No rows at all (no entry 0) raise
// kSubscriptOutOfRange (9).
std::vector<double> LlenaFilasIva(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                  const std::vector<DesgloseTipo>& desglose);

// The description of the row a rate without a TiposIva row is given:
// "IVA 5,00% sin registro"; a row so named is taken for one a breakdown
// added.
std::string FilaIvaSinRegistro(double tipo);

// The amounts, in cents, a document records for `lineas` (entries 1 on,
// each Precio before the discount): with a `porcentaje`, taken once off
// their sum and the rest shared over them by their amounts
// (LineasConDescuento), so they add up to the document's amount. One
// amount for each line from entry 1 on.
std::vector<int64_t> ImportesConDescuento(const std::vector<LineaPedido>& lineas,
                                          double porcentaje);

// Breaks the lines (entries 1 on) down by rate. TotalesMesa's CodigoIva,
// Base, Cuota and Total become 0 and its Descripcion "0" (its surcharge
// fields stay). The lines' amounts are their Precio in cents; with a
// PorcentajeDescuento they are shared out of the discounted whole
// (LineasConDescuento), so the rates add up to the document. Then
// DesglosaEnCentimos and LlenaFilasIva: a line whose rate has no row is
// charged at a row of its own. With HayRecargoEquivalencia the surcharge
// follows (CalculaRecargoEquivalencia). Every amount left is whole cents.
// Rows or lines never dimensioned (no entry at all) raise
// kSubscriptOutOfRange (9).
void CalculaDesgloseIva(std::vector<TotalesIva>& TiposIvaEnMemoria, TotalesIva& TotalesMesa,
                        const std::vector<LineaPedido>& lineas, double PorcentajeDescuento,
                        bool HayRecargoEquivalencia, bool IvaIncluido);

// The same, and every rate without a TiposIva row is named in the log
// ("Tipo de IVA sin registro en TiposIva " and the rate, "5,00").
void CalculaDesgloseIva(Programa& p, std::vector<TotalesIva>& TiposIvaEnMemoria,
                        TotalesIva& TotalesMesa, const std::vector<LineaPedido>& lineas,
                        double PorcentajeDescuento, bool HayRecargoEquivalencia, bool IvaIncluido);

// The breakdown of lines already recorded (entries 1 on; Precio the
// amount after the document's discount, without surcharge): as
// CalculaDesgloseIva without a discount, then each line's RecargoImporte
// added to its rate's CuotaRecargo and TotalConRecargo, and its Recargo
// taken as the row's CodigoRecargo. Without IvaIncluido and with the
// document's recorded VAT `CuotaRegistrada`, the rows are then adjusted to
// it (AjustaCuotaDocumento): a share of a table split without VAT says the
// VAT it recorded. The answer is the rates without a TiposIva row. The
// fiscal document and the reprint break down through it.
std::vector<double> DesglosaLineasRegistradas(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                              TotalesIva& TotalesMesa,
                                              const std::vector<LineaPedido>& lineas,
                                              bool IvaIncluido,
                                              std::optional<double> CuotaRegistrada = std::nullopt);

// The log line of a rate without a TiposIva row.
void AnotaTiposSinRegistro(Programa& p, const std::vector<double>& tipos);

// The equivalence surcharge of every row: BaseRecargo = Base, CodigoRecargo
// made non-negative, CuotaRecargo = CodigoRecargo / 100 × BaseRecargo
// rounded to cents (ACentimos), TotalConRecargo their sum; TotalesMesa's three surcharge
// fields become the sums of those columns.
void CalculaRecargoEquivalencia(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                TotalesIva& TotalesMesa);

// A document whose VAT is recorded apart from its lines' rule: its share
// of a table split without VAT included, where the documents' VAT adds up
// to the table's and so can differ from each document's own rows by a
// cent or so. The difference between `cuota` and the rows' VAT (entries 1
// on) goes over the rows with a base by the largest remainder (Reparte),
// weighted by their VAT (by their base when none has VAT), and each such
// row's Total becomes Base + Cuota. Rows that add up already, or no row
// with a base, are left as they are. The printed document, the reprint and
// the fiscal document adjust through it, so all three say what was
// recorded.
void AjustaCuotaDocumento(std::vector<TotalesIva>& TiposIvaEnMemoria, double cuota);

// A VAT row prints when its base is not 0 in cents, below zero included
// (a voucher line alone at its rate, a cancelling document), so the rows
// a document prints add up to its total. Every printer of VAT rows asks
// it.
bool FilaIvaImprimible(const TotalesIva& fila);

// A new record (Descripcion empty) holding the sums of the rows' Base,
// Cuota and Total, each row's amount taken in cents (ACentimos); with HayRecargoEquivalencia also
// of their BaseRecargo and CuotaRecargo, and Total then includes the surcharge. Roads that reprint
// a stored document call it on the rows they filled.
TotalesIva SumaTotalesIva(const std::vector<TotalesIva>& TiposIvaEnMemoria,
                          bool HayRecargoEquivalencia);

#endif  // ZOV_SALESRULES_DESGLOSE_IVA_H_
