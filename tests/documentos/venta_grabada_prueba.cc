/*
 * Records one sale as the program's open-day tables hold it: a header row first, then one row per
 * line, joined by the document code.
 */
#include "documentos/venta_grabada_prueba.h"

#include <string>

void Graba(BaseMaestros& b, const VentaGrabada& v) {
  // std::stoi throws when numero does not begin with a number, and then no row is written.
  b.Ejecuta(
      "INSERT INTO VentasSinZeta (Año, Base, Cliente, Documento, Fecha, FormaPago, Hora, Importe, "
      "IVA, Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, CodImpresion, NumImpresion, "
      "Descuento, ImporteDescuento, DocumentoAnula, FormaPago1, FormaPago2, Importe1, Importe2, "
      "Devido) VALUES (2026, ?, ?, ?, '2026-12-15', ?, '10:30:00', ?, ?, '5', 4, ?, 3, 'A', 'T', "
      "0, 1, ?, ?, ?, ?, '0', ?, ?, ?, ?, 0)",
      {v.base, v.cliente, v.documento, v.forma, v.importe, v.iva, std::stoi(v.numero),
       v.cod_impresion, v.num_impresion, v.descuento, v.importe_descuento, v.forma1, v.forma2,
       v.importe1, v.importe2});
  int n = 1;
  for (const VentaGrabada::Linea& l : v.lineas) {
    // Numerico includes the surcharge but PUnitario leaves it out: 4 for half a unit gives 8. A
    // zero quantity stores price 0 instead of dividing.
    b.Ejecuta(
        "INSERT INTO LineasVentasSinZeta (Cantidad, codigoarticulo, CodigoFamilia, DESCRIPCION, "
        "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, "
        "Recargo, RecargoImporte) VALUES (?, ?, '1', ?, ?, ?, ?, 3, ?, ?, ?, 1, 0, ?)",
        {l.cantidad, l.codigo, l.descripcion, v.documento, n++, l.numerico + l.recargo_importe,
         l.cantidad == 0 ? 0.0 : l.numerico / l.cantidad, l.tipo, l.iva, l.recargo_importe});
  }
}
