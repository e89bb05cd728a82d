#ifndef ZOV_TABLES_OFERTAS_MESA_H_
#define ZOV_TABLES_OFERTAS_MESA_H_

#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "platform/database.h"

class Programa;
struct DocumentoImpresion;
struct MesaEnCurso;
struct TotalesIva;

// The offers passes of the bill: just before a bill road prints or records
// a document, the offers in force rewrite the current table's lines
// (SesionVenta::LineasMesa) in memory, and the main window's labels show
// the result: Label1 the total after the offers and the table discount,
// LblTotal (its caption the total before) and Label3. Nothing here writes
// to the database; undoing the pass is the caller's, from
// LineasMesaAntesOfertas. The offers engine (salesrules/ofertas_venta.h,
// ofertas_vigentes.h) does the line work.

// The offers of a customer: the Ofertas rows of up to 31 offer numbers, one
// per marker; a number "0" matches no row.
inline const ComandoAlmacenado kDameOferta{
    "DameOferta",
    "SELECT Articulo, Descripcion, Dias, DiasFijos, DtoFamilia, Dto, Familia, HoraFin, "
    "HoraInicio, SinLimiteHora, Tipo, SoloClientes FROM Ofertas WHERE Norden IN (?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    1};
inline constexpr int kNumerosDameOferta = 31;

// The entrance customer, whose tariff offer re-prices only the entrance.
inline constexpr char kClienteEntradas[] = "9999-999";

// The offers of the table: nothing when UsarOfertas is off. Otherwise
// keeps LineasMesa in LineasMesaAntesOfertas, clears OfertaAplicada (so a
// pass that finds no offer in force never shows an earlier table's), and
// runs the generic pass (ofertasclientesvarios) when BonoCliente is empty
// or "0", else the customer pass (pasabonocliente). `IvaIncluidoMesa`: the
// table's prices include VAT, as the bill road determines it. Raises
// nothing.
void PasaOfertasMesa(Programa& p, bool IvaIncluidoMesa);
// The same for the table at work `m` of no screen, with its own print data
// `doc`, VAT rows `tipos` and totals `totales`: the pass starts from the
// total the screen's grid would show for it (TotalDeMesa) and shows what it
// works out nowhere; the screen's window, labels and pole display are left
// alone. Answers the total the screen's total label would show after it
// (the grid's total, or the customer pass's total after its offers).
std::string PasaOfertasMesa(Programa& p, MesaEnCurso& m, DocumentoImpresion& doc,
                            std::vector<TotalesIva>& tipos, TotalesIva& totales,
                            bool IvaIncluidoMesa);

// The generic customer's pass, in this order: Label1 = LblTotal's caption;
// with no offer in force (DameOfertasVigentes, any number of them) it ends
// there. Else OfertasCliente = the offers in force (FiltraOfertasCliente),
// LineasMesaAntesOfertas = LineasMesa, OfertaAplicada off, the lines split
// into units; then either the first tariff offer ("N PVP") re-prices up to
// 99 priced lines ("Promo." before their descriptions) and sets
// OfertaAplicada, or each priced line not in an offer takes the first offer
// that concerns it (OfertaAplicada set when one is found, even one that
// changes nothing). With an offer applied the totals step runs once
// (TotalesOfertas); without, the lines are put back. Then the discount
// steps (DescuentoOfertasMesa). Any error is logged as "Error en
// ofertasclientesvarios " and its text and ends the pass where it is.
void ofertasclientesvarios(Programa& p, bool IvaIncluidoMesa);

// The customer pass, for the table's customer (ClienteMesa): Label1 =
// LblTotal's caption; with UsarOfertas on, the customer's offer numbers
// (column noferta of BuscaCliente's row; none when Null, "0", "NO" or when
// the customer has no row) are loaded (DameOferta, CargaTodasOfertasCliente)
// and applied as the generic pass applies its own, except that a tariff
// offer puts no text before the descriptions, and for the entrance
// customer with ImprimeEntradas on re-prices only the first priced line,
// with "Dto.Entrada ." before it; its totals step is TotalesOfertasCliente.
// Then the discount steps (DescuentoOfertasMesa; the global discount is
// looked for among the offers now in OfertasEnMemoria) and, with the pole
// display on, "Total " and Label1's amount right-aligned in the display's
// 40 characters (a longer text unpadded). `bono` is not read. More than 31
// offer numbers, or any other error, are logged as "error pasabonocliente "
// and the error text and end the pass where it is.
void pasabonocliente(Programa& p, std::string& bono);

// The customer's offers from DameOferta's record set, on its first row:
// OfertasEnMemoria = one offer per row, in the record set's order, numbered
// by its position ("1", "2" ...; SoloClientes off); OfertasCliente = those
// valid now (OfertaVigenteAhora), in that order. A failing statement (a
// Null column, a closed record set) writes "CargaTodasOfertasCliente" and
// the error text to the daily log and the load goes on with the next: a
// Null column leaves its field empty, an offer whose validity cannot be
// read is left out of OfertasCliente. The record set stays open.
void CargaTodasOfertasCliente(Programa& p, platform::Recordset& rs);

// The line branch of both passes: for each line from 1 to the last after
// the split, taken once, a line with Precio above 0 not yet EnOferta takes
// the first offer of OfertasCliente that concerns it (BuscaOfertaArticulo),
// applied by family or by article. True when an offer was found for at
// least one line. Without `tarifas`, a line whose first offer is a price
// level ("N PVP") keeps its price, the offer still counting as found,
// instead of the engine re-pricing the whole table. Raises as the engine
// does.
bool AplicaOfertasLineaALinea(Programa& p, std::vector<LineaPedido>& lineas, bool tarifas = true);

// The generic pass's totals step over LineasMesa: the sum of the Precio of
// every line, plus its VAT (IvaArticulo percent) when the prices exclude
// VAT; CuotaIvaTexto = the text of the lines' VAT ("0" while prices include
// VAT), cleared first so a second run never adds it again; Label1 and
// TotalTexto = the sum as FormatoImporte writes it. LineasImpresion = a
// print copy of the lines (Descripcion, Cantidad, Puntos, Codigo,
// CodigoFamilia, Precio, Punitario, TipoArticulo, DescripcionTactil; the
// rest empty) and PuntosDocumento = the sum of Puntos x Precio over the
// priced lines, rounded half to even after each line.
void TotalesOfertas(Programa& p, bool IvaIncluidoMesa);

// The customer pass's totals step: the VAT mode from LblTotal's underline
// (underlined: prices exclude VAT); the sum as in TotalesOfertas also into
// LblTotal's caption; the print copy and points; then the VAT breakdown of
// the lines (CalculaDesgloseIva with the table's discount, TotalesMesa):
// TotalTexto = the text of its rounded total, CuotaIvaTexto that of its
// rounded VAT, or "0" with prices including VAT.
void TotalesOfertasCliente(Programa& p);

// The discount steps after a pass: PorcentajeDescuento is raised to the
// global-discount offer in force (DameDescuentoGlobalOferta: 0 with
// UsarOfertas off or none in force, which leaves the table's discount or
// surcharge as it is), never lowered. Then, with no table discount,
// DescuentoDocumento and ImporteDescuentoDocumento become 0; with one, A
// being Label1's amount, ImporteDescuentoMesa = A x PorcentajeDescuento /
// 100, Label1 = the text of the rounded A - ImporteDescuentoMesa, Label3
// "0", and the document takes the percentage and the amount.
void DescuentoOfertasMesa(Programa& p);

#endif  // ZOV_TABLES_OFERTAS_MESA_H_
