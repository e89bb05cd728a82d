#ifndef ZOV_FISCAL_RECARGO_EQUIVALENCIA_H_
#define ZOV_FISCAL_RECARGO_EQUIVALENCIA_H_

class Programa;

// The equivalence surcharge's schema upkeep, which brings a database to
// it. A sale line's surcharge is GrabaLineasVenta's (cobro/registro_venta.h);
// that of the VAT breakdown is CalculaRecargoEquivalencia
// (salesrules/desglose_iva.h).

// The upkeep, on Connection1, every statement's error ignored: the marker
// parameter RECARGO_EQUIVALENCIA ("S"); the columns RecargoImporte and
// Recargo of LineasVentas, LineasVentasr and LineasVentasSinZeta,
// RecargoEquivalencia of clientes and maestroarticulos, CodigoRecargo of
// TiposIva (float on SQL Server, double on Access); the preparation
// places widened to 200 characters (maestroarticulos, aparcados,
// aparcadospedidos, and the line store: MESAS on SQL Server, each table's
// own on Access, anulaciones' Lugarservicio too). Starting values (0 on
// the lines; 5.2, 1.4 and 0.5 for VAT 21, 10 and 4 on articles and VAT
// types, 0 on the other types) are written only into a column this run
// added, so a run over a database that holds surcharge data never resets
// it.
void ActualizaEsquemaRecargo(Programa& p);

#endif  // ZOV_FISCAL_RECARGO_EQUIVALENCIA_H_
