// The day type in force on LblTarifa under the virtual clock, the holiday
// calendar and the closing hour, and the tariff it leads to.

#include "mainwindow/dia_tarifa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/horarios_tarifa.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/sesion_venta.h"
#include "mainwindow/ventana_ventas.h"
#include "masterdata/horarios.h"
#include "platform/datetime.h"
#include "salesrules/tarifas.h"

namespace {

using platform::DateTime;

// The clock on Tuesday 15/12/2026; the business day closes at 7:00.
class DiaTarifaTest : public ::testing::Test {
 protected:
  DiaTarifaTest() {
    CreaInstalacionPrueba(prueba_);
    p().Parte<AjustesCierreDia>().HorarioCierre = "7:00";
    LiberaConexion(p());
  }

  Programa& p() { return prueba_.p(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  void Festivos(std::vector<std::string> fechas) {
    // The holiday list is read from entry 1.
    fechas.insert(fechas.begin(), "");
    p().Parte<HorariosMemoria>().FechasFestivas = std::move(fechas);
  }
  void Hora(int dia, int hora, int minuto, int segundo = 0) {
    prueba_.reloj().SetNow(DateTime::FromCivil(2026, 12, dia, hora, minuto, segundo));
  }
  // A day type chosen by hand, which the next run replaces.
  void EligeNocturna() {
    platform::Label& l = Ventana().LblTarifa;
    l.SetCaption("Nocturna");
    l.SetForeColor(0x123456);
    l.SetVisible(true);
  }

  ProgramaPrueba prueba_;
};

TEST_F(DiaTarifaTest, TheDayTypeFollowsTheHolidaysAroundTheClosingHour) {
  struct Caso {
    const char* cierre;
    std::vector<std::string> festivos;
    int dia, hora, minuto, segundo;
    bool festivo;
  } casos[] = {
      // Today a holiday, yesterday not: from the minute after the closing.
      {"7:00", {"15/12/2026"}, 15, 6, 59, 0, false},
      {"7:00", {"15/12/2026"}, 15, 7, 0, 0, false},
      {"7:00", {"15/12/2026"}, 15, 7, 0, 59, false},
      {"7:00", {"15/12/2026"}, 15, 7, 1, 0, true},
      {"7:00", {"15/12/2026"}, 15, 23, 59, 59, true},
      // The night after a holiday belongs to it until the closing minute.
      {"7:00", {"14/12/2026"}, 15, 0, 0, 0, true},
      {"7:00", {"14/12/2026"}, 15, 6, 59, 59, true},
      {"7:00", {"14/12/2026"}, 15, 7, 0, 0, false},
      {"7:00", {"14/12/2026"}, 15, 12, 0, 0, false},
      // Both days: the closing minute alone is normal.
      {"7:00", {"14/12/2026", "15/12/2026"}, 15, 6, 0, 0, true},
      {"7:00", {"14/12/2026", "15/12/2026"}, 15, 7, 0, 0, false},
      {"7:00", {"14/12/2026", "15/12/2026"}, 15, 8, 0, 0, true},
      // Across a month's end: yesterday is the last of November.
      {"7:00", {"30/11/2026"}, 1, 3, 0, 0, true},
      {"7:00", {}, 15, 12, 0, 0, false},
      {"7:00", {"15/12/2025"}, 15, 12, 0, 0, false},
      // A closing at midnight: today counts from 00:01, yesterday never.
      {"0:00", {"15/12/2026"}, 15, 0, 0, 0, false},
      {"0:00", {"15/12/2026"}, 15, 0, 1, 0, true},
      {"0:00", {"14/12/2026"}, 15, 0, 0, 0, false},
      // A late closing keeps the holiday's night going past midnight.
      {"3:30", {"14/12/2026"}, 15, 3, 29, 0, true},
      {"3:30", {"14/12/2026"}, 15, 3, 31, 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cierre) + " " + std::to_string(c.dia) + " " +
                 std::to_string(c.hora) + ":" + std::to_string(c.minuto) + ":" +
                 std::to_string(c.segundo));
    p().Parte<AjustesCierreDia>().HorarioCierre = c.cierre;
    Festivos(c.festivos);
    Hora(c.dia, c.hora, c.minuto, c.segundo);
    EligeNocturna();
    CalculoTarifa(p());
    const platform::Label& l = Ventana().LblTarifa;
    EXPECT_EQ(l.Caption(), c.festivo ? "Festivo" : "Normal");
    EXPECT_EQ(l.ForeColor(), c.festivo ? kColorTarifaFestivo : kColorTarifaNormal);
    EXPECT_EQ(l.Visible(), c.festivo);
  }
}

TEST_F(DiaTarifaTest, AClosingHourThatIsNoTimeLeavesTheLabelAndIsLogged) {
  Festivos({"15/12/2026"});
  Hora(15, 12, 0);
  CalculoTarifa(p());
  ASSERT_EQ(Ventana().LblTarifa.Caption(), "Festivo");
  for (const char* cierre : {"siete", ""}) {
    SCOPED_TRACE(cierre);
    p().Parte<AjustesCierreDia>().HorarioCierre = cierre;
    EligeNocturna();
    CalculoTarifa(p());
    EXPECT_EQ(Ventana().LblTarifa.Caption(), "Nocturna");
    EXPECT_EQ(Ventana().LblTarifa.ForeColor(), 0x123456);
    const std::vector<std::string> log = prueba_.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("calculo tarifa", 0), 0u) << log.back();
  }
}

TEST_F(DiaTarifaTest, TheWindowsLoadAndItsTimerWorkTheDayTypeOut) {
  Festivos({"15/12/2026"});
  Hora(15, 12, 0);
  // The load runs AsignacionDearifa.
  EXPECT_EQ(Ventana().LblTarifa.Caption(), "Festivo");
  EXPECT_TRUE(Ventana().LblTarifa.Visible());
  // The housekeeping timer's tick, on the next day, with the window in
  // front and the database there.
  Ventana().Show();
  p().Nucleo().HayConexion = true;
  Hora(16, 7, 1);
  Ventana().TmrTarifa.Timer.Raise();
  EXPECT_EQ(Ventana().LblTarifa.Caption(), "Normal");
  EXPECT_FALSE(Ventana().LblTarifa.Visible());
}

// Schedules 1 to 4 give tariffs 2, 4, 5 and 6 all week, except that
// schedule 1 gives 3 on Tuesdays from 10:00 to 10:30.
class TarifaTocaTest : public DiaTarifaTest {
 protected:
  TarifaTocaTest() {
    HorariosTarifaMemoria& h = p().Parte<HorariosTarifaMemoria>();
    h.ReDim();
    const int16_t tarifas[] = {2, 4, 5, 6};
    for (int horario = 1; horario <= 4; ++horario) {
      for (int dia = 1; dia <= 7; ++dia) {
        for (int franja = 1; franja <= 48; ++franja) {
          FranjaHorario& f = h(horario, dia, franja);
          f.HoraIni = DateTime::FromCivil(1899, 12, 30, (franja - 1) / 2, ((franja - 1) % 2) * 30);
          f.HoraFin = DateTime::FromCivil(1899, 12, 30, (franja % 48) / 2, (franja % 2) * 30);
          f.Tarifa = tarifas[horario - 1];
          if (horario == 1 && dia == 2 && franja == 21) f.Tarifa = 3;
        }
      }
    }
  }
  std::string Toca(const std::string& tipo, const std::string& normal = "1") {
    return DameLaTarifaToca(p(), tipo, normal, "2", "3", "4");
  }
};

TEST_F(TarifaTocaTest, TheTariffFollowsTheDayTypesScheduleTheWeekdayAndTheHalfHour) {
  struct Caso {
    const char* tipo;
    const char* normal;
    int dia, hora, minuto;
    const char* tarifa;
  } casos[] = {
      {"Normal", "1", 15, 10, 15, "3"},
      {"Normal", "1", 15, 10, 0, "3"},
      {"Normal", "1", 15, 9, 59, "2"},
      {"Normal", "1", 15, 10, 30, "2"},
      // Wednesday's same half hour is the schedule's plain tariff.
      {"Normal", "1", 16, 10, 15, "2"},
      {"Festivo", "1", 15, 10, 15, "6"},
      {"Fin Semana", "1", 15, 10, 15, "4"},
      {"Nocturna", "1", 15, 10, 15, "5"},
      {"Otro", "1", 15, 10, 15, "3"},
      // The whole part of a fractional schedule.
      {"Normal", "2,7", 15, 10, 15, "4"},
      {"Normal", "1,99", 15, 10, 15, "3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.normal + " " + std::to_string(c.dia) + " " +
                 std::to_string(c.hora) + ":" + std::to_string(c.minuto));
    Hora(c.dia, c.hora, c.minuto);
    EXPECT_EQ(Toca(c.tipo, c.normal), c.tarifa);
  }
}

TEST_F(TarifaTocaTest, TheTariffNamedIsTheOneThePriceLookupCharges) {
  const PreciosTarifa pvp = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  const HorariosLugar lugar{"1", "2", "3", "4"};
  Hora(15, 10, 15);
  for (const char* tipo : {"Normal", "Fin Semana", "Nocturna", "Festivo"}) {
    SCOPED_TRACE(tipo);
    const std::string precio = damepreciotarifa(p(), 1, tipo, lugar, pvp);
    EXPECT_EQ(Toca(tipo), std::to_string(p().Parte<TarifaVigente>().TarifaActual));
    EXPECT_EQ(Toca(tipo), precio) << "each tariff n costs n here";
  }
}

TEST_F(TarifaTocaTest, AScheduleThatIsNoNumberGivesNoTariffAndALogLine) {
  Hora(15, 10, 15);
  EXPECT_EQ(Toca("Normal", "uno"), "");
  const std::vector<std::string> log = prueba_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("damepreciotarifa", 0), 0u) << log.back();
  // Only the schedule of the day type is read.
  EXPECT_EQ(Toca("Festivo", "uno"), "6");
}

TEST_F(TarifaTocaTest, TheWindowsMethodAnswersTheTariffOfTheDayTypesSchedule) {
  Hora(15, 10, 15);
  VentanaVentas& ventas = *Ventana().Handler<VentanaVentas>();
  p().Parte<SesionVenta>().EligeTarifa(7);
  EXPECT_EQ(ventas.DameLaTarifaToca("Festivo", "1", "2", "3", "4"), "6");
  EXPECT_EQ(ventas.DameLaTarifaToca("Normal", "1", "2", "3", "4"), "3");
}

}  // namespace
