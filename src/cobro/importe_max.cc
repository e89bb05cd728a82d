/*
 * Answers whether the sales of the present discount slot have passed its amount, by matching the
 * clock against the slots held in memory and then summing that slot's sales in the database. The
 * first slot that matches decides alone, and an error is logged and read as not exceeded.
 */
#include "cobro/importe_max.h"

#include <cstdint>
#include <exception>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "masterdata/horarios.h"
#include "platform/datetime.h"
#include "platform/regional.h"

namespace {

constexpr int64_t kMsDelDia = 86'400'000;

inline const ComandoAlmacenado kTotalVentasNow{
    "TotalVentasNow",
    "SELECT SUM(Importe) AS Total FROM VentasSinZeta WHERE serie <> 'X' AND tipo <> 'A' "
    "AND hora >= ? AND hora <= ?",
    1};

int64_t MinutoDelDia(const platform::DateTime& t) {
  // The second remainder brings a negative count back into the day: -60,000 ms becomes 86,340,000,
  // which is minute 1439. Seconds are dropped.
  return (((t.milliseconds() % kMsDelDia) + kMsDelDia) % kMsDelDia) / 60'000;
}

}  // namespace

bool ImporteMax(Programa& p) {
  try {
    const platform::DateTime ahora = p.Reloj().Now();
    const int64_t minuto = ahora.Hour() * 60 + ahora.Minute();
    // Monday is 1, as the slots count the weekdays.
    const int dia = (ahora.Weekday() + 5) % 7 + 1;
    const auto& franjas = p.Parte<HorariosMemoria>().HorarioDescuentos;
    for (size_t i = 1; i < franjas.size(); ++i) {
      const FranjaDescuento& f = franjas[i];
      if (f.Dia != dia || minuto < MinutoDelDia(f.HoraIni) || minuto > MinutoDelDia(f.HoraFin)) {
        continue;
      }
      DataEnvironment1& de = DE(p);
      de.Ejecuta(kTotalVentasNow, {platform::Variant(platform::FormatDate(f.HoraIni, "hh:mm:ss")),
                                   platform::Variant(platform::FormatDate(f.HoraFin, "hh:mm:ss"))});
      platform::Recordset& rs = de.Rs(kTotalVentasNow.Nombre);
      // SUM over no rows still gives one row, holding NULL, so Eof alone would not catch a slot
      // without sales.
      const bool excede =
          !rs.Eof() && !rs.Field("Total").IsNull() && rs.Field("Total").AsDouble() > f.importe;
      rs.Close();
      return excede;
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "ImporteMax" + DescripcionError(e));
  }
  return false;
}
