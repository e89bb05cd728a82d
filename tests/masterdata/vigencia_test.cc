/*
 * Checks the rules that decide whether something applies now: by weekday letters, by a time
 * window, or by a list of fixed dates. The weekday and date checks take the current moment from
 * the test clock, so each test sets it with Ahora first; the window check is handed its time
 * directly.
 */
#include "masterdata/vigencia.h"

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

using platform::DateTime;

class VigenciaTest : public ::testing::Test {
 protected:
  void Ahora(int anio, int mes, int dia, int hora, int minuto) {
    prueba_.reloj().SetNow(DateTime::FromCivil(anio, mes, dia, hora, minuto));
  }
  Programa& p() { return prueba_.p(); }

  ProgramaPrueba prueba_;
};

TEST_F(VigenciaTest, WeekdayLettersWithWholeDayStartIgnoreTheEnd) {
  Ahora(2026, 12, 19, 10, 0);  // Saturday
  EXPECT_FALSE(EstaEnDiasYHoras(p(), "LMXJV", "NO", "no es hora"));
  EXPECT_TRUE(EstaEnDiasYHoras(p(), "SD", "NO", ""));
  // The letters are case-sensitive: "sd" does not match a Saturday that "SD" does.
  EXPECT_FALSE(EstaEnDiasYHoras(p(), "sd", "NO", ""));
  Ahora(2026, 12, 16, 10, 0);  // Wednesday
  EXPECT_TRUE(EstaEnDiasYHoras(p(), "LMXJV", "NO", ""));
  EXPECT_TRUE(EstaEnDiasYHoras(p(), "X", "09:00", "10:00"));
  EXPECT_FALSE(EstaEnDiasYHoras(p(), "X", "10:01", "12:00"));
  EXPECT_FALSE(EstaEnDiasYHoras(p(), "", "NO", ""));
}

TEST_F(VigenciaTest, TimeWindowIncludesBothLimitsUnlessItWrapsMidnight) {
  struct Caso {
    const char* inicio;
    const char* fin;
    const char* hora;
    bool dentro;
  };
  // When the start is later than the end, the window runs over midnight and its end is left out:
  // 22:00-02:00 holds 01:59 but not 02:00. Otherwise the end belongs to it, as 12:00 does to
  // 10:00-12:00.
  const Caso casos[] = {
      {"22:00", "02:00", "01:59", true},  {"22:00", "02:00", "02:00", false},
      {"22:00", "02:00", "22:00", true},  {"22:00", "02:00", "21:59", false},
      {"10:00", "12:00", "12:00", true},  {"10:00", "12:00", "10:00", true},
      {"10:00", "12:00", "12:01", false}, {"9:00", "10:00", "09:30", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + "-" + c.fin + " " + c.hora);
    EXPECT_EQ(EstaEnFranjaHoraria(c.inicio, c.fin, c.hora), c.dentro);
  }
  // An empty start is an error and does not mean the whole day, which is written "NO".
  EXPECT_THROW(EstaEnFranjaHoraria("", "12:00", "10:00"), platform::Error);
}

TEST_F(VigenciaTest, FixedDatesAreDayAndMonthWithATextHourTest) {
  Ahora(2026, 12, 25, 21, 0);
  EXPECT_TRUE(EstaEnFechasYHoras(p(), "24/12*25/12", "NO", ""));
  EXPECT_TRUE(EstaEnFechasYHoras(p(), "25/12", "20:00", "23:00"));
  EXPECT_TRUE(EstaEnFechasYHoras(p(), "1/1*25/12/2026*6/1", "NO", ""));
  // No midnight wrap in the text comparison.
  EXPECT_FALSE(EstaEnFechasYHoras(p(), "25/12", "20:00", "02:00"));
  // As a date list "NO" matches no day, although as a start time it means all day.
  EXPECT_FALSE(EstaEnFechasYHoras(p(), "NO", "NO", ""));
  Ahora(2026, 12, 26, 21, 0);
  EXPECT_FALSE(EstaEnFechasYHoras(p(), "24/12*25/12", "NO", ""));
  Ahora(2026, 1, 6, 9, 5);
  // The hours are compared as text, so 9:05 has to be written "09:05": "9:05" would sort after
  // "09:10" and fall outside.
  EXPECT_TRUE(EstaEnFechasYHoras(p(), "25/12*6/1", "09:00", "09:10"));
}

}  // namespace
