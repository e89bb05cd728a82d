/*
 * Checks how discount and reuse hours, quick-product windows and holidays are loaded into
 * HorariosMemoria, with each test run once on an Access installation and once on a SQL Server one.
 * The loads differ in how they meet a missing table: CargaHorariosDescuento turns its flags off
 * and leaves a message, CargaHorarioRapidos throws, and CargaFestivos leaves empty texts without a
 * trace. Lists are read from index 1, and a later load replaces what an earlier one left.
 */
#include "masterdata/horarios.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

using platform::DateTime;
using platform::Variant;

std::string Hhmm(const DateTime& t) { return platform::FormatDate(t, "hh:mm"); }

class HorariosTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the dialect: false builds the Access installation and true the SQL Server
  // one.
  HorariosTest() : base_(GetParam()) {}
  HorariosMemoria& H() { return base_.p().Parte<HorariosMemoria>(); }

  BaseMaestros base_;
};

TEST_P(HorariosTest, DiscountAndReuseTimetablesComeInTheirOrder) {
  // 1899-12-30 is day zero of the Automation date type, so these values are plain times of day.
  // The rows go in out of order: the day sorts first, then the start hour.
  base_.Ejecuta(
      "INSERT INTO HorarioDes VALUES (2, '1899-12-30 13:00:00', '1899-12-30 16:00:00', 300)");
  base_.Ejecuta(
      "INSERT INTO HorarioDes VALUES (1, '1899-12-30 20:00:00', '1899-12-30 23:00:00', 150.5)");
  base_.Ejecuta(
      "INSERT INTO HorarioDes VALUES (1, '1899-12-30 08:00:00', '1899-12-30 12:00:00', 100)");
  base_.Ejecuta(
      "INSERT INTO HorarioReutiliza VALUES ('002', '1899-12-30 08:00:00', '1899-12-30 09:00:00')");
  base_.Ejecuta(
      "INSERT INTO HorarioReutiliza VALUES ('001', '1899-12-30 10:00:00', '1899-12-30 11:00:00')");
  CargaHorariosDescuento(base_.p());

  EXPECT_TRUE(H().HayHorarioDescuentos);
  ASSERT_EQ(H().HorarioDescuentos.size(), 4u);
  std::vector<std::string> des;
  for (size_t i = 1; i < 4; ++i) {
    const FranjaDescuento& f = H().HorarioDescuentos[i];
    des.push_back(std::to_string(f.Dia) + " " + Hhmm(f.HoraIni) + "-" + Hhmm(f.HoraFin) + " " +
                  Variant(f.importe).AsText());
  }
  EXPECT_EQ(des, (std::vector<std::string>{"1 08:00-12:00 100", "1 20:00-23:00 150.5",
                                           "2 13:00-16:00 300"}));
  EXPECT_TRUE(H().HayHorarioReutiliza);
  ASSERT_EQ(H().HorarioReutilizaCaja.size(), 3u);
  EXPECT_EQ(H().HorarioReutilizaCaja[1].Caja, "001");
  // Till 002 starts earlier than 001 but comes second, so the till code decides the order and not
  // the hour.
  EXPECT_EQ(Hhmm(H().HorarioReutilizaCaja[2].HoraIni), "08:00");
  EXPECT_TRUE(base_.Mensajes().empty());
}

TEST_P(HorariosTest, EmptyTablesTurnTheFlagsOff) {
  // Set beforehand, so that false can only come from the load.
  H().HayHorarioDescuentos = true;
  H().HayHorarioReutiliza = true;
  CargaHorariosDescuento(base_.p());
  EXPECT_FALSE(H().HayHorarioDescuentos);
  EXPECT_FALSE(H().HayHorarioReutiliza);
  EXPECT_TRUE(base_.Mensajes().empty());
}

TEST_P(HorariosTest, MissingReuseTableTurnsBothFlagsOffWithTheUpdateMessage) {
  // The discount table is present and has a row, yet its flag goes off too: one failure covers
  // both tables.
  base_.Ejecuta(
      "INSERT INTO HorarioDes VALUES (1, '1899-12-30 08:00:00', '1899-12-30 12:00:00', 100)");
  base_.Ejecuta("DROP TABLE HorarioReutiliza");
  CargaHorariosDescuento(base_.p());
  EXPECT_FALSE(H().HayHorarioDescuentos);
  EXPECT_FALSE(H().HayHorarioReutiliza);
  EXPECT_EQ(base_.Mensajes(),
            (std::vector<std::string>{"La base de datos necesita ser actualizada desde el "
                                      "backoffice\rHORARIO DES\rsi el error persiste avise a su "
                                      "distribuidor"}));
}

TEST_P(HorariosTest, QuickProductWindowsDefaultTheirMissingLimits) {
  CargaHorarioRapidos(base_.p());
  // With no rows the load supplies one entry that spans the day, under code T.
  ASSERT_EQ(H().HorariosRapidos.size(), 2u);
  EXPECT_EQ(H().HorariosRapidos[1].Codigo, "T");
  EXPECT_EQ(Hhmm(H().HorariosRapidos[1].HoraIni), "00:00");
  EXPECT_EQ(Hhmm(H().HorariosRapidos[1].HoraFin), "23:59");

  base_.Ejecuta("INSERT INTO rapidoshorario VALUES ('1', '08:30:00', NULL)");
  base_.Ejecuta("INSERT INTO rapidoshorario VALUES (NULL, '09:00:00', '10:00:00')");
  base_.Ejecuta("INSERT INTO rapidoshorario VALUES ('2', NULL, '21:15:00')");
  CargaHorarioRapidos(base_.p());
  std::vector<std::string> ventanas;
  for (size_t i = 1; i < H().HorariosRapidos.size(); ++i) {
    const FranjaRapidos& f = H().HorariosRapidos[i];
    ventanas.push_back(f.Codigo + " " + Hhmm(f.HoraIni) + "-" + Hhmm(f.HoraFin));
  }
  // A Null end becomes 23:59 and a Null start 00:00. The row with a Null code keeps its place but
  // stays blank: its 09:00-10:00 is not loaded.
  EXPECT_EQ(ventanas, (std::vector<std::string>{"1 08:30-23:59", " 00:00-00:00", "2 00:00-21:15"}));

  base_.Ejecuta("DROP TABLE rapidoshorario");
  EXPECT_THROW(CargaHorarioRapidos(base_.p()), platform::Error);
}

TEST_P(HorariosTest, HolidaysAreShortDateTextsWithTheirPlaceholders) {
  CargaFestivos(base_.p());
  // An empty table leaves a fixed date as placeholder, not a list with entry 0 alone.
  EXPECT_EQ(H().FechasFestivas, (std::vector<std::string>{"", "1/1/1973"}));

  base_.Ejecuta("INSERT INTO Festivos (FECHA, DESCRIPCION) VALUES ('2026-12-25', 'NAVIDAD')");
  base_.Ejecuta("INSERT INTO Festivos (FECHA, DESCRIPCION) VALUES ('2027-01-06', 'REYES')");
  CargaFestivos(base_.p());
  EXPECT_EQ(H().FechasFestivas, (std::vector<std::string>{"", "25/12/2026", "06/01/2027"}));

  base_.Ejecuta("DROP TABLE Festivos");
  CargaFestivos(base_.p());
  EXPECT_EQ(H().FechasFestivas, (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(base_.Mensajes().empty());
  EXPECT_TRUE(base_.Log().empty());
}

INSTANTIATE_TEST_SUITE_P(Dialectos, HorariosTest, ::testing::Bool(), NombreDialectoSqlServer);

}  // namespace
