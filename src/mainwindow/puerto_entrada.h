#ifndef ZOV_MAINWINDOW_PUERTO_ENTRADA_H_
#define ZOV_MAINWINDOW_PUERTO_ENTRADA_H_

#include <string>

#include "core/ranura.h"

class Programa;

// The article entry's services that the main window calls
// (p.Parte<PuertoEntrada>()): the tariff in force and a code handed in
// from outside. Filled by entry/.
struct PuertoEntrada {
  explicit PuertoEntrada(Programa& p);

  // Works out the tariff in force (the window's load). Empty: skipped.
  Ranura<void()> AsignacionDearifa{"AsignacionDearifa", "entry", NadaQueHacer()};
  // Works out the tariff in force and shows it (the housekeeping timer).
  // Empty: skipped.
  Ranura<void()> CalculoTarifa{"CalculoTarifa", "entry", NadaQueHacer()};
  // The number, as text, of the tariff in force for a day type and the
  // place's four tariffs. Empty: the tariff chosen by hand (TarifaElegida),
  // as an installation without timetables.
  Ranura<std::string(const std::string& ALblTarifa, const std::string& ATarifa,
                     const std::string& ATarifaFinsemana, const std::string& ATarifaNocturna,
                     const std::string& ATarifaFestivo)>
      DameLaTarifaToca;
  // Enters an article code as if typed. Empty: skipped.
  Ranura<void(const std::string& Cod)> PasameElcodigoARticulo{"PasameElcodigoARticulo", "entry",
                                                              NadaQueHacer()};

  RanurasPuerto Ranuras() const {
    return {&AsignacionDearifa, &CalculoTarifa, &DameLaTarifaToca, &PasameElcodigoARticulo};
  }
};

#endif  // ZOV_MAINWINDOW_PUERTO_ENTRADA_H_
