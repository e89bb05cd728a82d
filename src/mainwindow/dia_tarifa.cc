#include "mainwindow/dia_tarifa.h"

#include <cmath>
#include <exception>

#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "platform/datetime.h"
#include "platform/regional_dates.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"
#include "salesrules/franjas_horarias.h"
#include "salesrules/tarifas.h"

namespace {

platform::DateTime Hora(const std::string& texto) { return platform::Variant(texto).AsDateTime(); }

}  // namespace

void CalculoTarifa(Programa& p) {
  ConRegistro(p, "calculo tarifa", [&] {
    const platform::DateTime ahora_civil = p.Reloj().Now();
    // Whole minutes: the seconds never decide the day type.
    const platform::DateTime ahora = Hora(platform::FormatDate(ahora_civil, "hh:mm"));
    const platform::DateTime cierre = Hora(p.Parte<AjustesCierreDia>().HorarioCierre);
    bool festivo = false;
    if (cierre < ahora && EsFestivo(p, platform::FormatDate(ahora_civil, "dd/mm/yyyy"))) {
      festivo = true;
    } else if (cierre > ahora &&
               EsFestivo(p, platform::FormatDate(ahora_civil.AddDays(-1), "dd/mm/yyyy"))) {
      // The night after a holiday belongs to it up to the closing hour.
      festivo = true;
    }
    platform::Label& etiqueta = p.Parte<VentanaPrincipal>().Frm().LblTarifa;
    etiqueta.SetCaption(festivo ? "Festivo" : "Normal");
    etiqueta.SetForeColor(festivo ? kColorTarifaFestivo : kColorTarifaNormal);
    etiqueta.SetVisible(festivo);
  });
}

void AsignacionDearifa(Programa& p) { CalculoTarifa(p); }

std::string DameLaTarifaToca(Programa& p, const std::string& ALblTarifa, const std::string& ATarifa,
                             const std::string& ATarifaFinsemana,
                             const std::string& ATarifaNocturna,
                             const std::string& ATarifaFestivo) {
  // Each statement under the procedure's resume-next trap.
  auto Sentencia = [&p](auto&& cuerpo) {
    try {
      cuerpo();
    } catch (const std::exception& e) {
      EscribeLog(p, "damepreciotarifa" + DescripcionError(e));
    }
  };
  // The whole part of a schedule text; 0 for one that is no number.
  auto HorarioDe = [&](const std::string& texto) {
    int16_t horario = 0;
    Sentencia([&] { horario = platform::CInt(std::floor(platform::CDbl(texto))); });
    return horario;
  };
  // The weekend and night day types take their own schedules, as the
  // price lookup does, so that the tariff named and the price charged
  // never disagree.
  const std::string& de_dia = ALblTarifa == "Festivo"      ? ATarifaFestivo
                              : ALblTarifa == "Fin Semana" ? ATarifaFinsemana
                              : ALblTarifa == "Nocturna"   ? ATarifaNocturna
                                                           : ATarifa;
  const int16_t horario = HorarioDe(de_dia);
  std::string tarifa;
  Sentencia([&] {
    tarifa = std::to_string(DameTarifaHorario(p, horario, p.Parte<SesionVenta>().TarifaElegida()));
  });
  return tarifa;
}
