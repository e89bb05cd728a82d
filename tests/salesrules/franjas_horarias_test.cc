/*
 * Checks the time rules that depend on the clock or on settings: weekday letters, holidays, the
 * closing hour and time windows. Each test first sets the clock, a setting or the holiday rows,
 * then asks the rule for a yes or no. The clock belongs to the fixture's program, so a rule sees
 * the set time only when it is given that same program. Most cases sit right on a limit, where
 * inclusive and exclusive comparisons differ.
 */
#include "salesrules/franjas_horarias.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "masterdata/horarios.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

using platform::DateTime;

class FranjasTest : public ::testing::Test {
 protected:
  // The year is fixed at 2026, and the weekday table further down relies on it.
  void Ahora(int mes, int dia, int hora, int minuto, int segundo = 0) {
    prueba_.reloj().SetNow(DateTime::FromCivil(2026, mes, dia, hora, minuto, segundo));
  }
  // The minute "HH:MM" of 15 December 2026.
  void AlMinuto(const std::string& hhmm) {
    // The text is cut at fixed positions, so the hour needs two digits: "09:15" gives 9 and 15,
    // but "9:15" would give minute 5.
    Ahora(12, 15, std::stoi(hhmm.substr(0, 2)), std::stoi(hhmm.substr(3, 2)));
  }
  Programa& p() { return prueba_.p(); }

  ProgramaPrueba prueba_;
};

TEST_F(FranjasTest, TodaysWeekdayLetterIsFoundInTheText) {
  struct Caso {
    int dia;  // of December 2026, Monday the 14th to Sunday the 20th
    const char* letra;
  };
  const Caso semana[] = {{14, "L"}, {15, "M"}, {16, "X"}, {17, "J"},
                         {18, "V"}, {19, "S"}, {20, "D"}};
  for (const Caso& c : semana) {
    SCOPED_TRACE(c.letra);
    Ahora(12, c.dia, 10, 0);
    EXPECT_TRUE(EsHoyDiaSemana(p(), "LMXJVSD"));
    EXPECT_TRUE(EsHoyDiaSemana(p(), c.letra));
    EXPECT_TRUE(EsHoyDiaSemana(p(), std::string("--") + c.letra + "--"));
    EXPECT_FALSE(EsHoyDiaSemana(p(), ""));
    // The full week without today's letter: on Monday the 14th this is "MXJVSD", which must not
    // match.
    const std::string otras = std::string("LMXJVSD").erase(std::string("LMXJVSD").find(c.letra), 1);
    EXPECT_FALSE(EsHoyDiaSemana(p(), otras));
  }
  Ahora(12, 19, 10, 0);  // Saturday: lower case is another letter
  EXPECT_FALSE(EsHoyDiaSemana(p(), "sd"));
}

TEST_F(FranjasTest, HolidayIsATextEqualToALoadedHolidayDate) {
  BaseMaestros base;
  base.Ejecuta("INSERT INTO Festivos (FECHA, DESCRIPCION) VALUES ('2026-12-25', 'NAVIDAD')");
  base.Ejecuta("INSERT INTO Festivos (FECHA, DESCRIPCION) VALUES ('2027-01-06', 'REYES')");
  // Holidays are answered from what this call loads into the program, so it has to run after the
  // inserts and before the questions.
  CargaFestivos(base.p());
  EXPECT_TRUE(EsFestivo(base.p(), "25/12/2026"));
  EXPECT_TRUE(EsFestivo(base.p(), "06/01/2027"));
  // The same day as "06/01/2027", but the comparison is between texts, so the day and month need
  // their leading zeros.
  EXPECT_FALSE(EsFestivo(base.p(), "6/1/2027"));
  EXPECT_FALSE(EsFestivo(base.p(), "24/12/2026"));
  EXPECT_FALSE(EsFestivo(base.p(), ""));
  // The fixture's own program is a different one from base.p(), and its holiday list is still
  // empty, so the answer is no rather than an error.
  EXPECT_FALSE(EsFestivo(p(), "25/12/2026"));  // never loaded
}

TEST_F(FranjasTest, BeforeTheDayChangeMeansFromMidnightToTheClosingHour) {
  struct Caso {
    const char* cierre;
    const char* hora;
    bool antes;
  };
  // The closing hour itself already counts as after the change: with "5:30", 05:29:59 is before
  // and 05:30 is not. With "0:00" not even midnight is before it.
  const Caso casos[] = {
      {"7:00", "06:59", true},  {"7:00", "07:00", false}, {"7:00", "00:00", true},
      {"7:00", "23:59", false}, {"7:00", "12:00", false}, {"5:30", "05:29:59", true},
      {"5:30", "05:30", false}, {"0:00", "00:00", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cierre) + " " + c.hora);
    p().Parte<AjustesCierreDia>().HorarioCierre = c.cierre;
    // Converting a text such as "06:59" gives a time with no date part, the form in which the rule
    // compares it with the closing hour.
    EXPECT_EQ(EsAntesCambioDia(p(), platform::Variant(c.hora).AsDateTime()), c.antes);
  }
  // A time with a date part is later than every time of day.
  p().Parte<AjustesCierreDia>().HorarioCierre = "7:00";
  EXPECT_FALSE(EsAntesCambioDia(p(), DateTime::FromCivil(2026, 12, 15, 3, 0)));
  p().Parte<AjustesCierreDia>().HorarioCierre = "";
  // An empty closing hour cannot be read as a time, and the error reaches the caller instead of a
  // default being used.
  EXPECT_THROW(EsAntesCambioDia(p(), DateTime()), platform::Error);
}

TEST_F(FranjasTest, NowInWindowExcludesItsLimitsAndTheMinutesAroundMidnight) {
  struct Caso {
    const char* inicio;
    const char* fin;
    const char* ahora;
    bool dentro;
  };
  // When the start is later than the end the window runs over midnight: for 20:00 to 05:00, 20:01
  // and 04:59 are inside and 12:00 is outside. Both limits are excluded, and 23:59 and 00:00 are
  // outside even though they lie in the middle of that window. A limit may be written without its
  // leading zero, as in "8:00".
  const Caso casos[] = {
      {"20:00", "05:00", "20:00", false},
      {"20:00", "05:00", "20:01", true},
      {"20:00", "05:00", "23:58", true},
      {"20:00", "05:00", "23:59", false},
      {"20:00", "05:00", "00:00", false},
      {"20:00", "05:00", "00:01", true},
      {"20:00", "05:00", "04:59", true},
      {"20:00", "05:00", "05:00", false},
      {"20:00", "05:00", "12:00", false},
      {"08:00", "20:00", "08:00", false},
      {"08:00", "20:00", "08:01", true},
      {"08:00", "20:00", "19:59", true},
      {"08:00", "20:00", "20:00", false},
      {"8:00", "20:00", "09:00", true},
      // Start equal to end: every minute but the start, 23:59 and 00:00.
      {"10:00", "10:00", "10:00", false},
      {"10:00", "10:00", "10:01", true},
      {"10:00", "10:00", "09:59", true},
      {"10:00", "10:00", "23:59", false},
      {"10:00", "10:00", "00:00", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + "-" + c.fin + " " + c.ahora);
    AlMinuto(c.ahora);
    EXPECT_EQ(EstaAhoraEnFranja(p(), c.inicio, c.fin), c.dentro);
  }
}

TEST_F(FranjasTest, NowInWindowDropsTheSecondsAndRaisesForALimitThatIsNoTime) {
  // If the seconds counted, 08:00:59 would be past the start and inside the window.
  Ahora(12, 15, 8, 0, 59);  // still the minute 08:00
  EXPECT_FALSE(EstaAhoraEnFranja(p(), "08:00", "20:00"));
  try {
    EstaAhoraEnFranja(p(), "NO", "20:00");
    // Reached only when no error was raised, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "a limit that is no time must raise";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kTypeMismatch);
  }
}

}  // namespace
