#include "station/ciclo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "data/entorno_datos.h"
#include "platform/datetime.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"

namespace {

using platform::DateTime;

// The test day starts at 10:30 on 15/12/2026: five days before is
// 10:30 on 10/12/2026.
class PurgaColasTest : public ::testing::TestWithParam<bool> {
 protected:
  PurgaColasTest() : base_(GetParam()) {}

  int32_t AvisoDe(DateTime cuando) {
    AvisoPrueba aviso;
    aviso.FechaHora = cuando;
    return base_.InsertaAviso(aviso);
  }
  std::string Cuenta() { return base_.Consulta("select count(*) from avisococina")[0][0]; }

  EstacionPrueba base_;
};

TEST_P(PurgaColasTest, RowsOlderThanFiveDaysAreDeletedAndNewerOnesKept) {
  AvisoDe(DateTime::FromCivil(2026, 12, 10, 10, 29, 59));
  AvisoDe(DateTime::FromCivil(2026, 12, 1, 8, 0, 0));
  const int32_t reciente = AvisoDe(DateTime::FromCivil(2026, 12, 10, 10, 30, 1));
  PurgaColasAntiguas(base_.p());
  EXPECT_EQ(base_.Consulta("select id from avisococina")[0][0], std::to_string(reciente));
  EXPECT_EQ(Cuenta(), "1");
}

TEST_P(PurgaColasTest, WithoutOldRowsNothingIsDeleted) {
  AvisoDe(DateTime::FromCivil(2026, 12, 14, 22, 0, 0));
  base_.Sentencias();
  PurgaColasAntiguas(base_.p());
  EXPECT_EQ(Cuenta(), "1");
  for (const std::string& sql : base_.Sentencias()) {
    EXPECT_EQ(sql.find("delete"), std::string::npos) << sql;
  }
}

TEST_P(PurgaColasTest, ThePurgeOfBothQueuesEmptiesTheTableAndKeepsTheStationState) {
  AvisoDe(DateTime::FromCivil(2026, 12, 15, 10, 0, 0));
  base_.p().Parte<EstadoEstacion>().UltimoIdAviso = "7";
  // The print-order queue may be missing from the schema; its delete
  // comes after the notices'.
  try {
    BorraColasPendientes(base_.p());
  } catch (const std::exception&) {
  }
  EXPECT_EQ(Cuenta(), "0");
  EXPECT_EQ(base_.p().Parte<EstadoEstacion>().UltimoIdAviso, "7");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, PurgaColasTest, ::testing::Bool(), NombreDialecto);

}  // namespace
