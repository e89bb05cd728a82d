#include "station/envio_cocina.h"

#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "platform/error.h"

void IncrementoEnvioCocina(Programa& p, const std::string& mesa) {
  try {
    // One statement, so two stations printing for the same table at once
    // cannot lose a count.
    platform::Recordset rs = DE(p).Connection1().Execute(
        "update DefMesas set cantidadenviococina = coalesce(cantidadenviococina, 0) + 1 where "
        "nmesa = ?",
        {platform::Variant(mesa)});
    if (rs.RecordsAffected() == 0) platform::Raise(platform::kNoCurrentRecord);
  } catch (const std::exception&) {
    EscribeLog(p, "error al incremento Envio cocina");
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
