/*
 * Writes cancelled order lines through GrabarAnulacion and reads the Anulaciones table back to see
 * what was stored. Tests go through Graba, which fixes the arguments they don't vary, then check
 * the columns or the row count with Consulta. The suite runs once per engine, and the fixture is
 * built anew for each test, so rows don't carry over between tests.
 */
#include "data/registros_anulacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "registros_prueba.h"

namespace {

using platform::Variant;

class RegistrosAnulacionTest : public RegistrosPrueba {
 protected:
  // The default amount has a thousands dot and a decimal comma, so "1.234,50" must come back as
  // 1234.5. The default description carries an accent and an apostrophe, which would end a quoted
  // SQL string early if pasted in unescaped.
  void Graba(const Variant& impreso, const Variant& impreso_lugar, const Variant& pvp = "1.234,50",
             const Variant& descripcion = "Caña d'or") {
    GrabarAnulacion(p(), "Ana", "1,5", descripcion, kHoy, kAhora, impreso, impreso_lugar, "000",
                    "Mesa 1 de Terraza", pvp, "0", "00", "1");
  }
};

TEST_P(RegistrosAnulacionTest, CancelledLineRoundTripsKeepingItsApostrophe) {
  Graba("-1", "0");
  platform::Recordset rs = Consulta("SELECT * FROM Anulaciones");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Camarero"], Variant("Ana"));
  EXPECT_EQ(rs["Cantidad"].AsDouble(), 1.5);
  EXPECT_EQ(rs["Pvp"].AsDouble(), 1234.5);
  EXPECT_EQ(rs["LugarServicio"], Variant("000"));
  EXPECT_EQ(rs["Z"].AsInt(), 0);
  EXPECT_EQ(rs["Familia"], Variant("00"));
  EXPECT_EQ(rs["Descripcion"], Variant("Caña d'or"));
  EXPECT_EQ(rs["Impreso"], Variant(true));
  EXPECT_EQ(rs["ImpresoLugar"], Variant(false));
  EXPECT_EQ(rs["Fecha"], kHoy);
  EXPECT_EQ(rs["Hora"], kAhora);
  EXPECT_EQ(rs["nMesa"], Variant("Mesa 1 de Terraza"));
  EXPECT_EQ(rs["Caja"], Variant(int64_t{1}));
}

TEST_P(RegistrosAnulacionTest, PrintedFlagsOfEveryFormAreStoredAsTrueOrFalse) {
  struct Caso {
    Variant bandera;
    bool impreso;
  };
  const Caso casos[] = {{"-1", true},     {"0", false}, {"True", true},
                        {"FALSE", false}, {true, true}, {false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(platform::DebugString(c.bandera));
    // Without this the row of the previous case would still be there and the count below would be
    // 2.
    Consulta("DELETE FROM Anulaciones");
    Graba(c.bandera, c.bandera);
    platform::Recordset rs = Consulta("SELECT Impreso, ImpresoLugar FROM Anulaciones");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["Impreso"], Variant(c.impreso));
    EXPECT_EQ(rs["ImpresoLugar"], Variant(c.impreso));
  }
}

TEST_P(RegistrosAnulacionTest, AnAmountThatIsNoNumberIsRefusedOnSqlServerOnly) {
  if (EsSqlServer()) {
    try {
      Graba("-1", "-1", "");
      // Reached only when the call does not throw; without it a silent write would go through the
      // try block unnoticed.
      ADD_FAILURE() << "written";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kTypeMismatch);
    }
    EXPECT_EQ(Consulta("SELECT * FROM Anulaciones").RecordCount(), 0);
  } else {
    // On Access the same empty amount raises no error and the row is written.
    Graba("-1", "-1", "");
    EXPECT_EQ(Consulta("SELECT * FROM Anulaciones").RecordCount(), 1);
  }
}

TEST_P(RegistrosAnulacionTest, ANullValueIsRefusedBeforeAnythingIsWritten) {
  try {
    // The null goes in as the description. The amount "0" has to be spelled out because it comes
    // before the description in the parameter list.
    Graba("-1", "-1", "0", Variant::Null());
    ADD_FAILURE() << "written";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kInvalidUseOfNull);
  }
  EXPECT_EQ(Consulta("SELECT * FROM Anulaciones").RecordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, RegistrosAnulacionTest,
                         ::testing::Values(Motor::SqlServer, Motor::Access), NombreMotor);

}  // namespace
