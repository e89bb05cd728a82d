#include "data/registros_venta.h"

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/registros_valores.h"

namespace {

using enum ConversionSql;

ComandoAlmacenado CabeceraVentasSin() {
  return {"CabeceraVentasSin",
          "INSERT INTO VentasSinZeta (Año, Base, Cliente, Documento, Fecha, FormaPago, Hora, "
          "Importe, IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, CodImpresion, "
          "NumImpresion, Descuento, ImporteDescuento, DocumentoAnula, FormaPago1, FormaPago2, "
          "Importe1, Importe2, HoraInicio, DiaInicio, Devido) VALUES "
          "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
          1};
}

ComandoAlmacenado LineasVentasSin() {
  return {"LineasVentasSin",
          "INSERT INTO LineasVentasSinZeta (Cantidad, codigoarticulo, CodigoFamilia, DESCRIPCION, "
          "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, "
          "Recargo, RecargoImporte) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
          1};
}

ComandoAlmacenado MarcarDocumento() {
  return {"MarcarDocumento", "UPDATE VentasSinZeta SET Marcado = ? WHERE documento=? AND caja=?",
          1};
}

ComandoAlmacenado AñadeCobroDebido() {
  return {"AñadeCobroDebido",
          "INSERT INTO Cobros (Año, FormaCobro, ImporteCobrado, ImporteDebido, NDocumento, Ncaja, "
          "Observaciones, Serie, Z) VALUES (?,?,?,?,?,?,?,?,?)",
          1};
}

}  // namespace

void GrabarCabeceraVenta(Programa& p, const CabeceraVenta& c) {
  DE(p).Ejecuta(CabeceraVentasSin(), ParametrosRegistro(p, {{c.Año},
                                                            {c.Base, Numero},
                                                            {c.Cliente},
                                                            {c.Documento},
                                                            {c.Fecha},
                                                            {c.FormaPago},
                                                            {c.Hora},
                                                            {c.Importe, Numero},
                                                            {c.IVA, Numero},
                                                            {c.Mesa},
                                                            {c.nComensales, Entero16},
                                                            {c.Numero},
                                                            {c.Operador},
                                                            {c.Serie},
                                                            {c.Tipo},
                                                            {c.Z},
                                                            {c.Caja},
                                                            {c.CodImpresion},
                                                            {c.NumImpresion},
                                                            {c.Descuento},
                                                            {c.ImporteDescuento, Numero},
                                                            {c.DocumentoAnula},
                                                            {c.FormaPago1},
                                                            {c.FormaPago2},
                                                            {c.Importe1, Numero},
                                                            {c.Importe2, Numero},
                                                            {c.HoraInicio},
                                                            {c.DiaInicio},
                                                            {c.Devido, Numero}}));
}

void GrabarLineaVenta(Programa& p, const LineaVenta& l) {
  DE(p).Ejecuta(LineasVentasSin(), ParametrosRegistro(p, {{l.Cantidad, Numero},
                                                          {l.codigoarticulo},
                                                          {l.CodigoFamilia},
                                                          {l.DESCRIPCION},
                                                          {l.Documento},
                                                          {l.Linea, Numero},
                                                          {l.Numerico, Numero},
                                                          {l.Operador, Numero},
                                                          {l.PUnitario, Numero},
                                                          {l.TipoArticulo},
                                                          {l.IvaArticulo},
                                                          {l.Caja},
                                                          {l.Recargo, Numero},
                                                          {l.RecargoImporte, Numero}}));
}

void MarcarDocumentoVenta(Programa& p, const platform::Variant& marcado,
                          const platform::Variant& documento, const platform::Variant& caja) {
  DE(p).Ejecuta(MarcarDocumento(),
                ParametrosRegistro(p, {{marcado, Booleano}, {documento}, {caja}}));
}

void GrabarCobroDebido(Programa& p, const platform::Variant& año,
                       const platform::Variant& forma_cobro,
                       const platform::Variant& importe_cobrado,
                       const platform::Variant& importe_debido, const platform::Variant& ndocumento,
                       const platform::Variant& ncaja, const platform::Variant& observaciones,
                       const platform::Variant& serie, const platform::Variant& z) {
  DE(p).Ejecuta(AñadeCobroDebido(), ParametrosRegistro(p, {{año},
                                                           {forma_cobro},
                                                           {importe_cobrado, Numero},
                                                           {importe_debido, Numero},
                                                           {ndocumento},
                                                           {ncaja},
                                                           {observaciones},
                                                           {serie},
                                                           {z}}));
}
