/*
 * Checks the texts that LineaCamareroPapeleta puts before and after a waiter's name for each form
 * of the line.
 */
#include "salesrules/camarero_papeleta.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/datetime.h"

namespace {

TEST(CamareroPapeletaTest, EachFormLaysOutTheNameTheHourAndTheDate) {
  struct Caso {
    FormaCamarero forma;
    const char* antes;
    const char* despues;
  };
  // The three dated forms differ only in having one, two or three spaces between hour and date, so
  // the spacing must be kept exactly.
  const Caso casos[] = {
      {FormaCamarero::Responsable, "Responsable ", ""},
      {FormaCamarero::HoraFechaJuntas, "", " 09:05 03/02/24"},
      {FormaCamarero::HoraFechaCambio, "", " 09:05  03/02/24"},
      {FormaCamarero::HoraFechaApartadas, "", " 09:05   03/02/24"},
  };
  const platform::DateTime ahora = platform::DateTime::FromCivil(2024, 2, 3, 9, 5, 40);
  for (const Caso& c : casos) {
    const LineaCamarero l = LineaCamareroPapeleta("José Ñúñez", ahora, c.forma);
    EXPECT_EQ(l.antes, c.antes);
    EXPECT_EQ(l.nombre, "José Ñúñez");
    EXPECT_EQ(l.despues, c.despues);
    EXPECT_EQ(l.Entera(), std::string(c.antes) + "José Ñúñez" + c.despues);
  }
}

}  // namespace
