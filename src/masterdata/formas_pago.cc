/*
 * Makes sure the order payment form exists, then caches the payment forms from index 1. The check
 * runs first so that a row it inserts is already part of the query that fills the cache. Its
 * errors are swallowed, while those of the load reach the caller.
 */
#include "masterdata/formas_pago.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/entorno_datos.h"

void CompruebaFormaPagoPedido(Programa& p) {
  platform::Connection& c = DE(p).Connection1();
  bool hay_fila = false;
  IgnoraError([&] {
    platform::Recordset rs = c.Execute(
        "SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago WHERE CODIGO='PED'");
    hay_fila = rs.RecordCount() != 0;
  });
  if (hay_fila) return;
  // Also reached when the query above failed, so the row may exist after all; the NOT EXISTS then
  // keeps it from being doubled.
  IgnoraError([&] {
    c.Execute(
        "insert into formaspago (Codigo, Descripcion, TipoImpresion, orden) SELECT 'PED', "
        "'PEDIDO', 'N', 100 WHERE NOT EXISTS (SELECT Codigo FROM FormasPago WHERE Codigo = "
        "'PED')");
  });
}

void CargaFormasPago(Programa& p) {
  CompruebaFormaPagoPedido(p);
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY "
      "orden,descripcion");
  std::vector<RegistroFormaPago>& tabla = p.Parte<FormasPagoMemoria>().TablaFormasPago;
  tabla.assign(static_cast<size_t>(rs.RecordCount()) + 1, RegistroFormaPago{});
  for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
    RegistroFormaPago& forma = tabla[i];
    forma.Codigo = rs["Codigo"].AsText();
    // Tested first: in this branch TipoImpresion is not read, so a Null there does not raise.
    if (rs["descripcion"].IsNull()) {
      p.Nucleo().TipoMensaje = 1;
      p.Nucleo().TextoMensaje =
          "Acceda al backoffice y borre o complete las forma de pago codigo " + forma.Codigo;
      AgregaMensajeLista(p);
      forma.Descripcion = "Sin definir";
      forma.TipoImpresion = "N";
    } else {
      forma.Descripcion = rs["descripcion"].AsText();
      forma.TipoImpresion = rs["TipoImpresion"].AsText();
    }
  }
  rs.Close();
}
