/*
 * Probes Connection4 with a select that can match no row, so the result depends only on the query
 * running.
 */
#include "data/existe_tabla_emergencias.h"

#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"

bool ExisteTablaEmergencias(Programa& p, const std::string& tabla) {
  if (!EsNombreSeguro(tabla)) return false;
  return IgnoraError(
      [&] { DE(p).Connection4().Execute("Select * from [" + tabla + "] where 1=0"); });
}
