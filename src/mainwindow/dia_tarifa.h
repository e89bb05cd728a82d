#ifndef ZOV_MAINWINDOW_DIA_TARIFA_H_
#define ZOV_MAINWINDOW_DIA_TARIFA_H_

#include <cstdint>
#include <string>

class Programa;

// The day type in force, shown on the sales screen's LblTarifa, and the
// tariff it leads to. The program's clock is "now".

// LblTarifa's text colours for the day types CalculoTarifa sets.
inline constexpr int32_t kColorTarifaNormal = 255;
inline constexpr int32_t kColorTarifaFestivo = 0xFFFF00;

// Works out whether the business day is a holiday: today ("dd/mm/yyyy",
// EsFestivo) once the current minute is past HorarioCierre, yesterday
// while it is before it; in the closing minute itself it is never one.
// A holiday shows "Festivo" on LblTarifa in kColorTarifaFestivo; any other
// day hides the label with "Normal" in kColorTarifaNormal, replacing a day
// type chosen by hand. A HorarioCierre that is no time writes
// "calculo tarifa" and the error text to the daily log and leaves the
// label as it was. Raises nothing.
void CalculoTarifa(Programa& p);

// The start-up's call: CalculoTarifa.
void AsignacionDearifa(Programa& p);

// The number, as text, of the tariff in force for the day type
// `ALblTarifa` and the place's four schedules: the schedule is the whole
// part of the one for that day type ("Festivo", "Fin Semana", "Nocturna";
// the normal one, ATarifa, for any other), read as a number, and the
// tariff DameTarifaHorario gives for it and TarifaElegida, as the price
// lookup damepreciotarifa chooses it. Each failing step writes
// "damepreciotarifa" and the error text to the daily log and the next one
// runs: a schedule text that is no number reads as schedule 0, whose
// lookup fails, so the answer is then "". Raises nothing.
std::string DameLaTarifaToca(Programa& p, const std::string& ALblTarifa, const std::string& ATarifa,
                             const std::string& ATarifaFinsemana,
                             const std::string& ATarifaNocturna, const std::string& ATarifaFestivo);

#endif  // ZOV_MAINWINDOW_DIA_TARIFA_H_
