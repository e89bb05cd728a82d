/*
 * Tells whether the program's clock lies in a validity window given by weekday letters or by fixed
 * dates. Both tests read the clock once, so day and hour belong to the same instant, and they look
 * at the hours only after the day has matched. The weekday test compares hours as times through
 * EstaEnFranjaHoraria, the fixed-date test as plain texts.
 */
#include "masterdata/vigencia.h"

#include "core/programa.h"
#include "platform/regional.h"
#include "platform/sql_dialect_dates.h"
#include "platform/variant.h"

std::string LetraDia(const platform::DateTime& dia) {
  const std::string nombre = platform::UCase(platform::FormatDate(dia, "dddd"));
  struct Dia {
    const char* nombre;
    const char* letra;
  };
  static constexpr Dia kDias[] = {{"LUNES", "L"},  {"MARTES", "M"},  {"MIÉRCOLES", "X"},
                                  {"JUEVES", "J"}, {"VIERNES", "V"}, {"SÁBADO", "S"},
                                  {"DOMINGO", "D"}};
  for (const Dia& d : kDias) {
    if (nombre == d.nombre) return d.letra;
  }
  return nombre;
}

namespace {

platform::DateTime Hora(const std::string& texto) { return platform::Variant(texto).AsDateTime(); }

// An item that does not parse alone is tried again with the year: "24/12" in 2023 becomes
// "24/12/2023" and comes back as "24/12", ready to compare with today.
std::string DiaMes(const std::string& item, int anio) {
  auto fecha = platform::ParseDateText(item);
  if (!fecha) fecha = platform::ParseDateText(platform::Trim(item) + "/" + std::to_string(anio));
  return fecha ? platform::FormatDate(*fecha, "dd/mm") : item;
}

}  // namespace

bool EstaEnDiasYHoras(Programa& p, const std::string& letras, const std::string& inicio,
                      const std::string& fin) {
  const platform::DateTime ahora = p.Reloj().Now();
  const std::string hora = platform::FormatDate(ahora, "hh:mm");
  const std::string letra = LetraDia(ahora);
  bool hoy = false;
  for (size_t i = 0; i < letras.size() && !hoy; ++i) hoy = letras.substr(i, 1) == letra;
  if (!hoy) return false;
  if (inicio == "NO") return true;
  return EstaEnFranjaHoraria(inicio, fin, hora);
}

bool EstaEnFranjaHoraria(const std::string& inicio, const std::string& fin,
                         const std::string& hora) {
  const platform::DateTime desde = Hora(inicio);
  const platform::DateTime hasta = Hora(fin);
  const platform::DateTime t = Hora(hora);
  // A window from 09:00 to 14:00 includes 14:00 itself. One from 22:00 to 02:00 wraps, so 23:30
  // and 01:59 are inside and 02:00 is out.
  if (desde <= hasta) return desde <= t && t <= hasta;
  return t >= desde || t < hasta;
}

bool EstaEnFechasYHoras(Programa& p, const std::string& fechas, const std::string& inicio,
                        const std::string& fin) {
  const platform::DateTime ahora = p.Reloj().Now();
  const std::string hora = platform::FormatDate(ahora, "hh:mm");
  const std::string hoy = platform::FormatDate(ahora, "dd/mm");
  bool es_hoy = false;
  size_t desde = 0;
  while (!es_hoy) {
    const size_t asterisco = fechas.find('*', desde);
    const std::string item = fechas.substr(
        desde, asterisco == std::string::npos ? std::string::npos : asterisco - desde);
    es_hoy = DiaMes(item, ahora.Year()) == hoy;
    if (asterisco == std::string::npos) break;
    desde = asterisco + 1;
  }
  if (!es_hoy) return false;
  if (inicio == "NO") return true;
  // Text order follows time order only with two-digit hours: "09:30" <= "10:15" holds, "9:30" <=
  // "10:15" does not.
  return inicio <= hora && hora <= fin;
}
