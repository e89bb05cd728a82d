/*
 * Works out which tariff the timetable puts in force and the prices that follow from it.
 * damepreciotarifa turns a day type into a schedule number, asks DameTarifaHorario for the tariff
 * of the current slot, picks the text from the prices it was given and leaves the outcome in
 * TarifaVigente. DamePrecioArticuloTarifa reads the database instead, for a tariff already known.
 * Only damepreciotarifa traps errors; the other functions let them through.
 */
#include "salesrules/tarifas.h"

#include <cmath>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/horarios_tarifa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "masterdata/horarios.h"
#include "masterdata/vigencia.h"
#include "platform/database_text.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/variant.h"

namespace {

constexpr int64_t kMsDia = 86'400'000;

// The time of day of a date, in milliseconds from midnight.
int64_t HoraDelDia(const platform::DateTime& t) {
  // The remainder takes the sign of the dividend, so a day is added and reduced again: -3,600,000
  // gives 82,800,000, which is 23:00.
  return ((t.milliseconds() % kMsDia) + kMsDia) % kMsDia;
}

// Monday 1 ... Sunday 7, from the runtime's Sunday-first weekday.
int DiaSemanaLunes(const platform::DateTime& t) {
  const int dia = t.Weekday() - 1;
  return dia == 0 ? 7 : dia;
}

bool EsTarifa(int tarifa) { return tarifa >= 1 && tarifa <= 10; }

// The whole part of a schedule text read as a number.
int16_t HorarioDeTexto(const std::string& texto) {
  // The floor comes first because CInt rounds: 2.7 has to give schedule 2, not 3.
  return platform::CInt(std::floor(platform::CDbl(texto)));
}

}  // namespace

int16_t DameTarifaHorario(Programa& p, int16_t horario, int16_t tarifa_manual) {
  const HorariosTarifaMemoria& horarios = p.Parte<HorariosTarifaMemoria>();
  const platform::DateTime ahora = p.Reloj().Now();
  const int dia = DiaSemanaLunes(ahora);
  // The current time as "HH:MM": the seconds do not count.
  const int64_t minuto = (ahora.Hour() * 60 + ahora.Minute()) * int64_t{60'000};
  const std::string hhmm = platform::FormatDate(ahora, "hh:mm");
  for (int franja = 1; franja <= kFranjasDia; ++franja) {
    const FranjaHorario& f = horarios(horario, dia, franja);
    // A record the timetable never filled (tariff 0, 00:00 to 00:00) would
    // otherwise hold all day and price every article at nothing.
    if (!EsTarifa(f.Tarifa)) continue;
    if (HoraDelDia(f.HoraIni) > minuto) continue;
    // Compares texts of unequal length. A slot ending 14:30 becomes "14:29:59", which is greater
    // than "14:29" but not than "14:30", so it holds through 14:29. An end of 00:00 becomes
    // "23:59:59".
    if (platform::FormatDate(f.HoraFin.AddSeconds(-1), "hh:mm:ss") <= hhmm) continue;
    if (!p.Parte<AjustesTarifasArticulos>().MultiTarifa) return f.Tarifa;
    // `tarifa_manual` serves as a schedule number here, so a value outside 1 to 10 raises, but
    // only with MultiTarifa on and a slot found.
    const int16_t manual = horarios(tarifa_manual, dia, franja).Tarifa;
    return EsTarifa(manual) ? manual : int16_t{1};
  }
  return 1;
}

std::string damepreciotarifa(Programa& p, uint8_t tarifa_elegida, const std::string& tipo_dia,
                             const HorariosLugar& horarios, const PreciosTarifa& pvp) {
  std::string precio = "0";
  int16_t tarifa = 0;
  std::string error;
  // Each statement under the procedure's resume-next trap.
  auto Sentencia = [&](auto&& cuerpo) {
    try {
      cuerpo();
    } catch (const std::exception& e) {
      EscribeLog(p, "damepreciotarifa" + DescripcionError(e));
      // Each error is logged, but the first is kept, as it is the one that explains the missing
      // price.
      if (error.empty()) error = DescripcionError(e);
    }
  };
  // The night and weekend day types price by the place's own schedules;
  // they never leave every article at 0.
  const std::string* de_dia = tipo_dia == "Normal"       ? &horarios.normal
                              : tipo_dia == "Fin Semana" ? &horarios.finsemana
                              : tipo_dia == "Nocturna"   ? &horarios.nocturna
                              : tipo_dia == "Festivo"    ? &horarios.festivo
                                                         : nullptr;
  if (de_dia != nullptr) {
    int16_t horario = 0;
    bool leido = false;
    Sentencia([&] {
      horario = HorarioDeTexto(*de_dia);
      leido = true;
    });
    // Skipped when the schedule could not be read; otherwise schedule 0 would raise a second error
    // and log a second line for the same cause.
    if (leido) Sentencia([&] { tarifa = DameTarifaHorario(p, horario, tarifa_elegida); });
    if (EsTarifa(tarifa)) {
      precio = pvp[static_cast<size_t>(tarifa - 1)];
    } else {
      tarifa = 0;
    }
  }
  // Written on failure too, so the price of an earlier call does not stay behind for the next
  // line.
  TarifaVigente& vigente = p.Parte<TarifaVigente>();
  vigente.TarifaActual = tarifa;
  vigente.PrecioTarifaActual = precio;
  vigente.ErrorPrecio = error;
  return precio;
}

double DamePrecioArticuloTarifa(Programa& p, const std::string& codigo, int tarifa) {
  if (tarifa < 1 || tarifa > 10) return 0;
  // The column comes from the checked number, never from outside text.
  const std::string columna = "PVP" + std::to_string(tarifa);
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT " + columna + " FROM MaestroArticulos WHERE Codigo = ?", {platform::Variant(codigo)});
  if (rs.RecordCount() == 0) return 0;
  const platform::Variant& valor = rs[columna];
  const double precio = valor.IsNull() ? 0 : valor.AsDouble();
  rs.Close();
  return precio;
}

FiltroSql DameFiltroRapidosHora(Programa& p, const std::string& lugar_servicio_mesa) {
  const std::vector<FranjaRapidos>& ventanas = p.Parte<HorariosMemoria>().HorariosRapidos;
  const std::string ahora = platform::FormatDate(p.Reloj().Now(), "hh:mm");
  FiltroSql filtro;
  for (size_t i = 1; i < ventanas.size(); ++i) {
    const FranjaRapidos& v = ventanas[i];
    if (!EstaEnFranjaHoraria(platform::FormatDate(v.HoraIni, "hh:mm:ss"),
                             platform::FormatDate(v.HoraFin, "hh:mm:ss"), ahora)) {
      continue;
    }
    // An empty value list marks the first window, so this test must come before the values are
    // added. AND binds tighter than OR, so each window keeps its own place test, but a caller that
    // adds further conditions must put the whole text in parentheses.
    filtro.condicion +=
        filtro.valores.empty() ? " mostrarcontarifa =? " : " or mostrarcontarifa =?";
    filtro.condicion += " and ( mostrarlugar =? or mostrarlugar ='T' ) ";
    // Code first, then place, to match the order of the markers; two windows give four values.
    filtro.valores.push_back(v.Codigo);
    filtro.valores.push_back(lugar_servicio_mesa);
  }
  return filtro;
}

double DamePrecioSinDescuento(double descuento, double precio) {
  // Stops the zero divisor before it is used. A price of 80 after 20 percent gives 80 * 100 / 80 =
  // 100.
  if (descuento == 100) platform::Raise(platform::kDivisionByZero);
  return RedondeaImporte(precio * 100 / (100 - descuento));
}
