#include "salesrules/tarifas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/horarios_tarifa.h"
#include "core/programa.h"
#include "masterdata/horarios.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

using platform::DateTime;

// The time of day of half-hour slot boundary k (0 is 00:00, 48 is 24:00,
// stored as 00:00 as the timetable stores the last slot's end).
DateTime Limite(int k) { return DateTime::FromCivil(1899, 12, 30, (k % 48) / 2, (k % 2) * 30); }

class TarifasTest : public ::testing::Test {
 protected:
  TarifasTest() {
    HorariosTarifaMemoria& h = p().Parte<HorariosTarifaMemoria>();
    h.ReDim();
    // Schedules 2 and 3 cover every day in half hours. Schedule 2: tariff 2
    // all day, but on Tuesdays 4 from 10:00 to 10:30, 5 from 10:30 to 11:00
    // and 9 from 23:30 to midnight; on Mondays 7 from 10:00 to 10:30.
    // Schedule 3: tariff 3, but 6 on Tuesdays from 10:00 to 10:30.
    for (int horario : {2, 3}) {
      for (int dia = 1; dia <= 7; ++dia) {
        for (int franja = 1; franja <= 48; ++franja) {
          FranjaHorario& f = h(horario, dia, franja);
          f.HoraIni = Limite(franja - 1);
          f.HoraFin = Limite(franja);
          f.Tarifa = static_cast<int16_t>(horario);
          f.Dia = static_cast<int16_t>(dia);
          f.Codigo = static_cast<int16_t>(horario);
        }
      }
    }
    h(2, 2, 21).Tarifa = 4;
    h(2, 2, 22).Tarifa = 5;
    h(2, 2, 48).Tarifa = 9;
    h(2, 1, 21).Tarifa = 7;
    h(3, 2, 21).Tarifa = 6;
    // Schedule 4 only covers 08:00 to 09:00 of every day.
    for (int dia = 1; dia <= 7; ++dia) {
      for (int franja = 17; franja <= 18; ++franja) {
        FranjaHorario& f = h(4, dia, franja);
        f.HoraIni = Limite(franja - 1);
        f.HoraFin = Limite(franja);
        f.Tarifa = 8;
      }
    }
  }
  // A time of December 2026 (the 14th is a Monday).
  void Ahora(int dia, int hora, int minuto, int segundo = 0) {
    prueba_.reloj().SetNow(DateTime::FromCivil(2026, 12, dia, hora, minuto, segundo));
  }
  Programa& p() { return prueba_.p(); }

  ProgramaPrueba prueba_;
};

TEST_F(TarifasTest, TariffFollowsTheWeekdayTheHalfHourAndMultiTariff) {
  struct Caso {
    int dia, hora, minuto, segundo;
    int16_t horario, manual;
    bool multi;
    int16_t tarifa;
  };
  const Caso casos[] = {
      {15, 10, 15, 0, 2, 1, false, 4},   // Tuesday, slot 10:00-10:30
      {15, 10, 0, 0, 2, 1, false, 4},    // its start minute
      {15, 10, 29, 59, 2, 1, false, 4},  // the seconds do not count
      {15, 10, 30, 0, 2, 1, false, 5},   // the end minute is the next slot's
      {15, 23, 45, 0, 2, 1, false, 9},   // the last slot, ending 00:00
      {15, 0, 0, 0, 2, 1, false, 2},     // the first slot
      {14, 10, 15, 0, 2, 1, false, 7},   // Monday
      {20, 10, 15, 0, 2, 1, false, 2},   // Sunday is day 7
      {15, 10, 15, 0, 4, 1, false, 1},   // a day not covered at this hour
      {15, 8, 30, 0, 4, 1, false, 8},
      {15, 10, 15, 0, 5, 1, false, 1},  // a schedule never filled
      {15, 10, 15, 0, 2, 3, true, 6},   // slot of schedule 2, tariff of 3
      {15, 12, 0, 0, 2, 3, true, 3},
      {15, 10, 15, 0, 2, 5, true, 1},  // the manual schedule has no tariff
      {15, 10, 15, 0, 4, 3, true, 1},  // no slot of schedule 4 holds
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.dia) + " " + std::to_string(c.hora) + ":" +
                 std::to_string(c.minuto) + " horario " + std::to_string(c.horario));
    Ahora(c.dia, c.hora, c.minuto, c.segundo);
    p().Parte<AjustesTarifasArticulos>().MultiTarifa = c.multi;
    EXPECT_EQ(DameTarifaHorario(p(), c.horario, c.manual), c.tarifa);
  }
}

TEST_F(TarifasTest, ScheduleOutsideTheTimetableRaises) {
  for (int16_t horario : {0, 11}) {
    try {
      DameTarifaHorario(p(), horario, 1);
      ADD_FAILURE() << horario;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kSubscriptOutOfRange);
    }
  }
}

TEST_F(TarifasTest, PriceTextOfTheTariffInForceByDayType) {
  const PreciosTarifa pvp = {"1,10", "2,20", "3,30", "4,40", "5,50",
                             "6,60", "7,70", "8,80", "9,90", "10,10"};
  struct Caso {
    const char* tipo_dia;
    const char* normal;
    const char* festivo;
    const char* precio;
    int16_t tarifa;
    int32_t error;  // logged; 0 for none
  };
  // Tuesday 10:15: schedule 2 gives tariff 4, schedule 3 tariff 6. The
  // weekend schedule is 3 and the night one 4 throughout.
  const Caso casos[] = {
      {"Normal", "2", "3", "4,40", 4, 0},
      {"Festivo", "2", "3", "6,60", 6, 0},
      {"Fin Semana", "2", "2", "6,60", 6, 0},
      {"Nocturna", "2", "2", "1,10", 1, 0},  // no slot of schedule 4 holds
      {"Normal", "2,9", "3", "4,40", 4, 0},  // the whole part of the number
      {"Normal", "4", "3", "1,10", 1, 0},    // no slot holds
      {"normal", "2", "3", "0", 0, 0},       // no such day type
      {"", "abc", "abc", "0", 0, 0},         // schedules not read then
      {"Normal", "abc", "3", "0", 0, platform::kTypeMismatch},
      {"Festivo", "2", "11", "0", 0, platform::kSubscriptOutOfRange},
  };
  Ahora(15, 10, 15);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo_dia) + " " + c.normal + " " + c.festivo);
    p().Parte<TarifaVigente>().PrecioTarifaActual = "antes";
    p().Parte<TarifaVigente>().TarifaActual = -1;
    p().Parte<TarifaVigente>().ErrorPrecio = "antes";
    const size_t antes = prueba_.Log().size();
    const HorariosLugar horarios{c.normal, "3", "4", c.festivo};
    EXPECT_EQ(damepreciotarifa(p(), 1, c.tipo_dia, horarios, pvp), c.precio);
    EXPECT_EQ(p().Parte<TarifaVigente>().PrecioTarifaActual, c.precio);
    EXPECT_EQ(p().Parte<TarifaVigente>().TarifaActual, c.tarifa);
    // Only a price the schedules could not give carries its reason.
    EXPECT_EQ(p().Parte<TarifaVigente>().ErrorPrecio,
              c.error != 0 ? platform::StandardDescription(c.error) : "");
    const std::vector<std::string> log = prueba_.Log();
    ASSERT_EQ(log.size(), antes + (c.error != 0 ? 1 : 0));
    if (c.error != 0) {
      EXPECT_EQ(log.back(), "damepreciotarifa" + platform::StandardDescription(c.error));
    }
  }
}

TEST_F(TarifasTest, ManualTariffChoosesTheScheduleUnderMultiTariff) {
  const PreciosTarifa pvp = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  Ahora(15, 10, 15);
  p().Parte<AjustesTarifasArticulos>().MultiTarifa = true;
  const HorariosLugar horarios{"2", "2", "2", "2"};
  EXPECT_EQ(damepreciotarifa(p(), 3, "Normal", horarios, pvp), "6");
  EXPECT_EQ(damepreciotarifa(p(), 2, "Normal", horarios, pvp), "4");
}

TEST(TarifasBaseTest, ArticlePriceOfATariffFromTheArticleMaster) {
  BaseMaestros base;
  base.Ejecuta(
      "INSERT INTO MaestroArticulos (Codigo, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, "
      "PVP9, PVP10) VALUES ('A1', 1.05, 2.15, 3.25, 4.35, 5.45, 6.55, 7.65, 8.75, 9.85, 10.95)");
  base.Ejecuta("INSERT INTO MaestroArticulos (Codigo, PVP1) VALUES ('O''B', 2.5)");
  struct Caso {
    const char* codigo;
    int tarifa;
    double precio;
  };
  const Caso casos[] = {
      {"A1", 1, 1.05},       {"A1", 2, 2.15}, {"A1", 10, 10.95}, {"A1", 0, 0},
      {"A1", 11, 0},         {"NADA", 1, 0},  {"O'B", 1, 2.5},   {"O'B", 2, 0},  // Null price
      {"' OR 1=1 --", 1, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.tarifa));
    EXPECT_EQ(DamePrecioArticuloTarifa(base.p(), c.codigo, c.tarifa), c.precio);
  }
}

TEST(TarifasBaseTest, QuickProductFilterOfTheWindowsInForce) {
  ProgramaPrueba prueba;
  auto Ventana = [](int desde, int hasta, const char* codigo) {
    return FranjaRapidos{DateTime::FromCivil(1899, 12, 30, desde / 60, desde % 60),
                         DateTime::FromCivil(1899, 12, 30, hasta / 60, hasta % 60), codigo};
  };
  const std::string lugar = " and ( mostrarlugar =? or mostrarlugar ='T' ) ";
  const std::string una = " mostrarcontarifa =? " + lugar;
  struct Caso {
    std::vector<FranjaRapidos> ventanas;
    int hora, minuto;
    FiltroSql filtro;
  };
  const Caso casos[] = {
      {{{}, Ventana(0, 1439, "T")}, 0, 0, {una, {"T", "1"}}},
      {{{}, Ventana(0, 1439, "T")}, 23, 59, {una, {"T", "1"}}},
      {{{}, Ventana(600, 720, "2")}, 9, 59, {}},
      {{{}, Ventana(600, 720, "2")}, 12, 0, {una, {"2", "1"}}},
      {{{}, Ventana(1320, 120, "N"), Ventana(0, 1439, "T")},
       1,
       0,
       {una + " or mostrarcontarifa =?" + lugar, {"N", "1", "T", "1"}}},
      {{{}, Ventana(1320, 120, "N"), Ventana(0, 1439, "T")}, 2, 0, {una, {"T", "1"}}},
      {{}, 10, 0, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.hora) + ":" + std::to_string(c.minuto));
    prueba.reloj().SetNow(DateTime::FromCivil(2026, 12, 15, c.hora, c.minuto, 30));
    prueba.p().Parte<HorariosMemoria>().HorariosRapidos = c.ventanas;
    EXPECT_EQ(DameFiltroRapidosHora(prueba.p(), "1"), c.filtro);
  }
  // Codes and places with quotes stay values: the condition has markers only.
  prueba.p().Parte<HorariosMemoria>().HorariosRapidos = {{}, Ventana(0, 1439, "O'B")};
  const FiltroSql filtro = DameFiltroRapidosHora(prueba.p(), "X' or '1'='1");
  EXPECT_EQ(filtro.condicion, una);
  EXPECT_EQ(filtro.valores, (std::vector<std::string>{"O'B", "X' or '1'='1"}));
}

TEST(TarifasBaseTest, PriceBeforeDiscountIsRoundedToTheCent) {
  struct Caso {
    double descuento, precio, antes;
  };
  const Caso casos[] = {
      {10, 9, 10.00},   {0, 9, 9.00},        {20, 0.9, 1.13},  // 1.125
      {60, 1.01, 2.53},                                        // 2.525, below in binary
      {-10, 11, 10.00}, {50, -1.005, -2.01}, {25, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.descuento) + " " + std::to_string(c.precio));
    EXPECT_EQ(DamePrecioSinDescuento(c.descuento, c.precio), c.antes);
  }
  try {
    DamePrecioSinDescuento(100, 9);
    ADD_FAILURE();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kDivisionByZero);
  }
}

}  // namespace
