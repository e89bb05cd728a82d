/*
 * Creates the card sales table with one CREATE TABLE on Connection1, written with Access column
 * types such as autoincrement.
 */
#include "cobro/tarjeta_ventas.h"

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"

void CreaTablaTarjetaVentas(Programa& p) {
  // On SQL Server the test stops before looking for the table; elsewhere an existing table ends
  // the call, since creating it twice would fail.
  if (p.Nucleo().EsSqlServer || ExisteTabla(p, "TARJETA_VENTAS")) return;
  DE(p).Connection1().Execute(
      "CREATE TABLE TARJETA_VENTAS (nlinea autoincrement, doc TEXT(50), Fecha text(10), Hora "
      "text(10), Tipo text(50), NombreComercio text(100), PoblacionComercio text(100), Firma "
      "int, FUC text(100), ARC text(100), HCP text(100), IdAplicacion text(100), "
      "NombreAplicacion text(100), Nautorizacion text(100), NoperacionPAYTEF text(100), importe "
      "double, NTarjeta text(100), TipoTarjeta text(100), numeroCopias int, MasDatos "
      "text(255), MasDatos2 text(255), MasDatos3 text(255), DCC text(255), DCC2 text(255))",
      {});
}
