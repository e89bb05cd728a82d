#ifndef ZOV_SALESRULES_TARIFAS_H_
#define ZOV_SALESRULES_TARIFAS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Programa;

// The tariff in force: which of an article's ten prices (Pvp1 to Pvp10)
// applies now, by the timetable of the table's service place
// (HorariosTarifa, config/horarios_tarifa.h), the weekday and the half hour
// of the program's clock.

// The tariff last picked for the tariff in force and its price text,
// p.Parte<TarifaVigente>(). damepreciotarifa writes all three; the line
// that is written next takes PrecioTarifaActual.
struct TarifaVigente {
  explicit TarifaVigente(Programa&) {}

  // The tariff number damepreciotarifa found (1 to 10); 0 before the first
  // call and after a call that found none.
  int16_t TarifaActual = 0;
  // The price text of that tariff; "0" when none was found.
  std::string PrecioTarifaActual;
  // Why the last call could not work the price out (the description of the
  // error it trapped: a schedule that is no number or outside 1 to 10, a
  // timetable never loaded); empty when it could, "0" for a day type
  // without a schedule included. The line writer refuses a line priced so
  // (keyboard/linea_entrada.h).
  std::string ErrorPrecio;
};

// The tariff number in force now in schedule `horario` (1 to 10): the
// Tarifa of the first half-hour slot (1 to 48) of today (1 Monday to 7
// Sunday) whose HoraIni is at or before the current minute and whose HoraFin
// less one second, written "HH:MM:SS", is greater as text than the current
// "HH:MM" (a slot ends at its end minute; one ending 00:00 runs to
// midnight). A record without a tariff 1 to 10 (one the timetable never
// filled) never holds. With MultiTarifa on, the tariff is that of the same
// day and slot in schedule `tarifa_manual` instead, 1 when that record has
// none. 1 when no slot holds. Traps
// nothing: a schedule outside 1 to 10 (or a timetable never loaded) raises
// kSubscriptOutOfRange.
int16_t DameTarifaHorario(Programa& p, int16_t horario, int16_t tarifa_manual);

// The price texts of an article as the tariff lookup takes them: Pvp[0] is
// Pvp1 ... Pvp[9] is Pvp10.
using PreciosTarifa = std::array<std::string, 10>;

// The four schedules of a service place, each a schedule number as text:
// for normal days, weekends, nights and holidays.
struct HorariosLugar {
  std::string normal;
  std::string finsemana;
  std::string nocturna;
  std::string festivo;
};

// The price text of the tariff in force: the schedule is the whole part,
// read as a number, of the place's schedule for the day type `tipo_dia`
// ("Normal", "Fin Semana", "Nocturna" or "Festivo"); the tariff is
// DameTarifaHorario of that schedule and `tarifa_elegida` (the tariff chosen
// by hand), and the result the tariff's entry of `pvp`. Any other day type,
// or a tariff outside 1 to 10, gives "0". The result and the tariff (0 for
// none) are also left in TarifaVigente. Traps every error: writes "damepreciotarifa"
// followed by its description to the daily log and goes on, so an
// unreadable schedule text, or one outside 1 to 10, gives "0" and a log
// line; TarifaVigente::ErrorPrecio then holds the description (the first
// one), and is empty after a call that raised nothing.
std::string damepreciotarifa(Programa& p, uint8_t tarifa_elegida, const std::string& tipo_dia,
                             const HorariosLugar& horarios, const PreciosTarifa& pvp);

// The article's price at tariff 1 to 10: column PVPn of its MaestroArticulos
// row (the code bound as a parameter, on Connection1); a Null price is 0.
// No row, or a tariff outside 1 to 10 (then no query runs), gives 0. A
// database error raises to the caller.
double DamePrecioArticuloTarifa(Programa& p, const std::string& codigo, int tarifa);

// A condition of a query with "?" markers, and the values it binds to
// them, in order.
struct FiltroSql {
  std::string condicion;
  std::vector<std::string> valores;

  bool operator==(const FiltroSql&) const = default;
};

// The condition over quick-product rows for the windows of HorariosRapidos
// in which the current "hh:mm" lies (EstaEnFranjaHoraria, so a window may
// run past midnight), in their order: for the first, " mostrarcontarifa
// =? ", for each later one " or mostrarcontarifa =?", each followed by
// " and ( mostrarlugar =? or mostrarlugar ='T' ) "; the values are each
// window's Codigo and the place, so no code or place can change the
// query. Empty when no window holds. A window that is no time raises
// kTypeMismatch.
FiltroSql DameFiltroRapidosHora(Programa& p, const std::string& lugar_servicio_mesa);

// The price before a discount of `descuento` percent:
// RedondeaImporte(precio * 100 / (100 - descuento)). A discount of 100
// raises kDivisionByZero.
double DamePrecioSinDescuento(double descuento, double precio);

#endif  // ZOV_SALESRULES_TARIFAS_H_
