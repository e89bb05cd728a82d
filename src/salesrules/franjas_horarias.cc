#include "salesrules/franjas_horarias.h"

#include <vector>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "masterdata/horarios.h"
#include "platform/regional.h"
#include "platform/variant.h"

namespace {

platform::DateTime Hora(const std::string& texto) { return platform::Variant(texto).AsDateTime(); }

}  // namespace

bool EsHoyDiaSemana(Programa& p, const std::string& letras) {
  // Today's letter is one ASCII character (the regional settings are always
  // Spanish), so finding it in the text is the day test of
  // EstaEnDiasYHoras for the whole day.
  return EstaEnDiasYHoras(p, letras, "NO", "");
}

bool EsFestivo(Programa& p, const std::string& fecha) {
  const std::vector<std::string>& festivos = p.Parte<HorariosMemoria>().FechasFestivas;
  for (size_t i = 1; i < festivos.size(); ++i) {
    if (festivos[i] == fecha) return true;
  }
  return false;
}

bool EsAntesCambioDia(Programa& p, const platform::DateTime& hora) {
  const platform::DateTime cambio = Hora(p.Parte<AjustesCierreDia>().HorarioCierre);
  return hora >= Hora("00:00") && hora < cambio;
}

bool EstaAhoraEnFranja(Programa& p, const std::string& inicio, const std::string& fin) {
  const platform::DateTime ahora = Hora(platform::FormatDate(p.Reloj().Now(), "hh:mm"));
  const platform::DateTime desde = Hora(inicio);
  const platform::DateTime hasta = Hora(fin);
  if (hasta > desde) return desde < ahora && ahora < hasta;
  return (desde < ahora && ahora < Hora("23:59")) || (Hora("00:00:01") < ahora && ahora < hasta);
}
