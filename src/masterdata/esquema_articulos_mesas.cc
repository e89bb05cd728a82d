/*
 * Adds text columns to two tables of the main database when they are missing and gives the
 * existing rows a starting value. One error wrapper spans both groups, so a failure in the first
 * also skips the second.
 */
#include "masterdata/esquema_articulos_mesas.h"

#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"

void ActualizarEsquemaArticulosMesas(Programa& p) {
  const bool sql = p.Nucleo().EsSqlServer;
  IgnoraError([&] {
    platform::Connection& c = DE(p).Connection1();
    if (!ExisteColumna(p, "TextoImpresoraRemota", "MaestroArticulos")) {
      c.Execute(sql ? "ALTER TABLE MaestroArticulos ADD  TextoImpresoraRemota nvarchar(100)"
                    : "ALTER TABLE MaestroArticulos ADD  TextoImpresoraRemota text(100)");
      c.Execute("update maestroarticulos set TextoImpresoraRemota=descripciontactil");
      // Must follow the copy above, since it fills only the rows which that copy left with an
      // empty text.
      c.Execute(
          "update maestroarticulos set TextoImpresoraRemota=descripcion where "
          "textoimpresoraremota=''");
    }
    if (!ExisteColumna(p, "Reserva", "defmesas")) {
      c.Execute(sql ? "ALTER TABLE defmesas ADD Reserva nvarchar(50)  default ''"
                    : "ALTER TABLE defmesas ADD Reserva text(50)  default ''");
      c.Execute(sql ? "ALTER TABLE defmesas ADD ObservaParking nvarchar(50)  default ''"
                    : "ALTER TABLE defmesas ADD ObservaParking text(50)  default ''");
      // The default serves rows inserted later; rows already there need this update.
      c.Execute("update  defmesas set Reserva ='' , ObservaParking = '' ");
    }
  });
}
