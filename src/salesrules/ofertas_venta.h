#ifndef ZOV_SALESRULES_OFERTAS_VENTA_H_
#define ZOV_SALESRULES_OFERTAS_VENTA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/ofertas.h"

class Programa;

// The offers engine: it turns lines of a table into promotions (take n pay
// m, a percentage off the n-th unit, the family's "DTO GLOBAL", a price
// level for the whole table) by the offers that apply now,
// OfertasMemoria::OfertasCliente (masterdata/ofertas.h, from index 1). The
// lines are the array the caller gives, LineasMesa's form: lines at 1 to
// size - 1, element 0 unused. The engine changes them in memory only
// (descriptions, prices, EnOferta, MarcaProceso); undoing the offers is the
// caller's, from its own copy. EnOferta keeps a line out of a second offer,
// MarcaProceso "PROCESADO" keeps it from being re-priced twice. Descriptions
// never pass 50 characters.

// The first offer that concerns an article, and where it is.
struct ResultadoOferta {
  bool PorFamilia = false;
  // The offer's number as a whole number without leading zeros; "0" for none.
  std::string Norden = "0";
  bool SinOferta = true;
  // The offer's position in OfertasCliente, as text; "0" for none.
  std::string Indice = "0";
};

// Scans OfertasCliente from 1 and stops at the first row that is a price
// level ("N PVP") or every-article ("XXX") row, the article's own row
// (DtoFamilia off), or its family's row (DtoFamilia on). The row's
// Descripcion is not looked at, so a row "NO" also stops the scan.
ResultadoOferta BuscaOfertaArticulo(Programa& p, const std::string& codigo,
                                    const std::string& familia);

// Apply the offer at position `indice` of OfertasCliente from line `linea`
// on. Lines join the offer's group in table order when their Precio is above
// 0, EnOferta is off and they match it (the family offer: CodigoFamilia
// equals Familia; the article offer: Codigo equals Articulo, or Articulo is
// "XXX"); the group always starts with `linea`.
// - Tipo "nXm": with n members (`linea` and the next lines that join) the
//   last n - m get Precio 0 and "<offer> <line>" as description; fewer
//   lines change nothing.
// - Any other Tipo, the percentage mode: the n-th joining line counted from
//   `linea` itself gets Precio less DTo percent (not rounded) and a new
//   description; the family's "DTO GLOBAL" closes at the first joining line.
//   An offer whose n is no digit 1 to 9, or whose DTo is not above 0 and at
//   most 100, is malformed: it changes nothing and writes
//   "<procedure>: oferta <Norden> mal formada (Tipo <Tipo>, DTo <DTo>)" to
//   the daily log.
// Every member of a closed group gets EnOferta. Do nothing for an offer
// whose Descripcion is "NO"; the family offer also not for Articulo "XXX",
// the article offer not for Tipo "DTO GLOBAL". An article offer of Tipo
// "N PVP" re-prices the table instead (AplicaTarifaOfertaLineas, DTo as the
// tariff, no text, 99 lines) when its DTo is above 0. A position outside
// OfertasCliente raises kSubscriptOutOfRange; an "nXm" whose n or m is no
// digit raises kTypeMismatch.
void AplicaOfertaFamilia(Programa& p, std::vector<LineaPedido>& lineas, int linea,
                         const std::string& indice);
void AplicaOfertaArticulo(Programa& p, std::vector<LineaPedido>& lineas, int linea,
                          const std::string& indice);

// Splits every line of a whole quantity above 1: the line keeps Cantidad 1
// and Precio = Punitario (0 when its Precio was 0), and as many copies of it
// as the other units (every field, the new quantity and price included) are
// appended, after all the lines there were, in the order of the lines they
// come from. Fractional, zero, negative and single quantities stay.
void DesglosaLineasUnidades(std::vector<LineaPedido>& lineas);

// The quantity differs from its rounding to the nearest whole number.
bool TieneDecimales(double cantidad);

// The DTo, rounded half to even, of the first "N PVP" row of OfertasCliente;
// 0 when there is none.
int16_t DameTarifaOfertaNPvp(Programa& p);

// Re-prices at `tarifa` the lines with a Precio above 0 not yet
// "PROCESADO", from the first, at most `cuantas` of them (all when
// `cuantas` is 0): Descripcion becomes the first 50 characters of the text
// and the old description, Punitario DamePrecioArticuloTarifa (Codigo,
// tarifa), Precio Punitario x Cantidad, MarcaProceso "PROCESADO". A text
// that is not empty first gets "." appended, also for the caller. A
// database error raises to the caller.
void AplicaTarifaOfertaLineas(Programa& p, std::vector<LineaPedido>& lineas, int tarifa,
                              std::string& texto, int cuantas);

// The global discount in force: the DTo of the last row of OfertasEnMemoria
// with Tipo "DTO GLOBAL" and Articulo "XXXX" that is valid now
// (OfertaVigenteAhora); 0 when there is none, when UsarOfertas is off, and
// on any error.
double DameDescuentoGlobalOferta(Programa& p);

#endif  // ZOV_SALESRULES_OFERTAS_VENTA_H_
