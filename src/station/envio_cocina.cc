/*
 * Keeps the per-table count of kitchen sends with single update statements. SumaEnvioCocina lets
 * errors through, for use inside a caller's transaction, while the other two turn them into a log
 * line.
 */
#include "station/envio_cocina.h"

#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "platform/error.h"

bool SumaEnvioCocina(platform::Connection& principal, const std::string& mesa) {
  // One statement, so two stations printing for the same table at once
  // cannot lose a count.
  platform::Recordset rs = principal.Execute(
      "update DefMesas set cantidadenviococina = coalesce(cantidadenviococina, 0) + 1 where "
      "nmesa = ?",
      {platform::Variant(mesa)});
  // Zero rows touched means that no table has this code.
  return rs.RecordsAffected() != 0;
}

void IncrementoEnvioCocina(Programa& p, const std::string& mesa) {
  try {
    // Raising here sends a missing row down the same path as a failed statement, so both give the
    // one log line.
    if (!SumaEnvioCocina(DE(p).Connection1(), mesa)) platform::Raise(platform::kNoCurrentRecord);
  } catch (const std::exception&) {
    EscribeLog(p, kErrorIncrementoEnvio);
  }
}

void EnvioCocinaCero(Programa& p, const std::string& mesa) {
  try {
    DE(p).Connection1().Execute("update DefMesas set cantidadenviococina = 0 where nmesa = ?",
                                {platform::Variant(mesa)});
  } catch (const std::exception&) {
    EscribeLog(p, "error al EnvioCocinaCero Envio cocina");
  }
}
