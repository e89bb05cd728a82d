/*
 * Covers the cash records: movements in MovCaja, tips in Bote and the session state of a till in
 * EstadoSesion. Most movement tests are about repeats: Movimiento seeds rows with plain SQL, then
 * GrabarMovimientoCaja or EsMovimientoRepetido is called with the same opening cash and must
 * recognise it or not. The other tests write one record and compare its columns, on both engines.
 */
#include "data/registros_caja.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/error.h"
#include "registros_prueba.h"

namespace {

using platform::DateTime;
using platform::Variant;

class RegistrosCajaTest : public RegistrosPrueba {
 protected:
  // A movement already in MovCaja, as this or another station left it.
  void Movimiento(int z, int caja, const std::string& responsable, const Variant& concepto,
                  double importe, const std::string& hora) {
    // TMOVIMI is the same in every seeded row and Concepto is what varies, so the cases that
    // differ by type show that the repeat check answers to Concepto. The date is fixed too, which
    // leaves the hour to tell older rows from newer ones.
    Consulta(
        "INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable, "
        "Concepto) VALUES (?, 'INICIACAJA', ?, ?, ?, '15/12/2026', ?, ?, ?)",
        {z, caja, importe, true, hora, responsable, concepto});
  }

  // The opening cash of a session, as the cash session records it.
  void GrabaInicioCaja(const Variant& importe = "50,00") {
    // The trailing space in "Inicio Caja " matters: the seeded rows and the expected log text
    // carry it as well.
    GrabarMovimientoCaja(p(), "0", "INICIACAJA", "1", importe, "-1", kHoy, kAhora, "Inicio Caja ");
  }

  int64_t Movimientos() { return Consulta("SELECT * FROM MovCaja").RecordCount(); }
};

TEST_P(RegistrosCajaTest, OpeningCashIsNotWrittenTwice) {
  // The seeded row is from 09:00 and the new one from 10:30, so a different time does not stop a
  // movement from counting as repeated. The number 50 and the text "50,00" count as the same
  // amount.
  Movimiento(0, 1, "Inicio Caja ", "INICIACAJA", 50, "09:00:00");
  GrabaInicioCaja();
  EXPECT_EQ(Movimientos(), 1);
  // A refused repeat leaves two log lines: a fixed heading, then the eight values joined by single
  // spaces in argument order, with the amount and the flag as the texts passed in.
  EXPECT_EQ(LineasLog(),
            (std::vector<std::string>{"Movimiento repetido ",
                                      "0 INICIACAJA 1 50,00 -1 15/12/2026 10:30:00 Inicio Caja "}));
}

TEST_P(RegistrosCajaTest, OpeningCashIsWrittenWhenTheNewestConceptoIsNull) {
  // A null Concepto matches no type, so the opening cash is added as a second row and nothing is
  // logged, although till, person and amount agree.
  Movimiento(0, 1, "Inicio Caja ", Variant::Null(), 50, "09:00:00");
  GrabaInicioCaja();
  EXPECT_EQ(Movimientos(), 2);
  EXPECT_TRUE(LineasLog().empty());
}

TEST_P(RegistrosCajaTest, OnlyTheNewestMovementOfThatTillAndPersonInTheOpenDayCounts) {
  struct Fila {
    int z;
    int caja;
    const char* responsable;
    const char* concepto;
    double importe;
    const char* hora;
  };
  struct Caso {
    const char* nombre;
    std::vector<Fila> filas;
    bool repetido;
  };
  // Each case changes one thing against the "same" row: 50.01 instead of 50, a type one letter
  // short, lower case, Z 1 instead of the open day's 0, another till or another person. In "an
  // older one matches" the 09:30 PROPINA hides the 09:00 match. In "the newest matches" the 10:00
  // row belongs to till 2, so 09:45 is the newest for till 1 and the answer is true.
  const Caso casos[] = {
      {"no movement", {}, false},
      {"same", {{0, 1, "Inicio Caja ", "INICIACAJA", 50, "09:00:00"}}, true},
      {"other amount", {{0, 1, "Inicio Caja ", "INICIACAJA", 50.01, "09:00:00"}}, false},
      {"other type", {{0, 1, "Inicio Caja ", "INICIACAJ", 50, "09:00:00"}}, false},
      {"type in another case", {{0, 1, "Inicio Caja ", "iniciacaja", 50, "09:00:00"}}, false},
      {"closed day", {{1, 1, "Inicio Caja ", "INICIACAJA", 50, "09:00:00"}}, false},
      {"other till", {{0, 2, "Inicio Caja ", "INICIACAJA", 50, "09:00:00"}}, false},
      {"other person", {{0, 1, "Ana", "INICIACAJA", 50, "09:00:00"}}, false},
      {"an older one matches",
       {{0, 1, "Inicio Caja ", "INICIACAJA", 50, "09:00:00"},
        {0, 1, "Inicio Caja ", "PROPINA", 50, "09:30:00"}},
       false},
      {"the newest matches",
       {{0, 1, "Inicio Caja ", "PROPINA", 50, "09:30:00"},
        {0, 1, "Inicio Caja ", "INICIACAJA", 50, "09:45:00"},
        {0, 2, "Inicio Caja ", "PROPINA", 50, "10:00:00"}},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Rows left from an earlier case could be the newest ones and decide the answer of this one.
    Consulta("DELETE FROM MovCaja");
    for (const Fila& f : c.filas) {
      Movimiento(f.z, f.caja, f.responsable, f.concepto, f.importe, f.hora);
    }
    EXPECT_EQ(EsMovimientoRepetido(p(), "0", "INICIACAJA", "1", "50,00", "-1", kHoy, kAhora,
                                   "Inicio Caja "),
              c.repetido);
  }
}

TEST_P(RegistrosCajaTest, MovementRoundTripsWithTheMoneyInFlag) {
  GrabaInicioCaja("50,5");
  platform::Recordset rs = Consulta("SELECT * FROM MovCaja");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Z"].AsInt(), 0);
  EXPECT_EQ(rs["TMOVIMI"], Variant("INICIACAJA"));
  EXPECT_EQ(rs["NCaja"].AsInt(), 1);
  EXPECT_EQ(rs["Importe"].AsDouble(), 50.5);
  EXPECT_EQ(rs["ENTRADA"], Variant(true));
  EXPECT_EQ(rs["Fecha"], kHoy);
  EXPECT_EQ(rs["Hora"], kAhora);
  EXPECT_EQ(rs["Responsable"], Variant("Inicio Caja "));
  // The writer puts the movement type in TMOVIMI and leaves Concepto null.
  EXPECT_TRUE(rs["Concepto"].IsNull());
}

TEST_P(RegistrosCajaTest, TipRoundTrips) {
  GrabarBote(p(), kHoy, "TAR", kAhora, "1,20", "1", "Ana d'Alba", "0");
  platform::Recordset rs = Consulta("SELECT * FROM Bote");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["FormaPago"], Variant("TAR"));
  EXPECT_EQ(rs["Hora"], kAhora);
  EXPECT_EQ(rs["Importe"].AsDouble(), 1.2);
  EXPECT_EQ(rs["Z"].AsInt(), 0);
  EXPECT_EQ(rs["Responsable"], Variant("Ana d'Alba"));
  EXPECT_EQ(rs["Fecha"], kHoy);
  EXPECT_EQ(rs["NCaja"], Variant(int64_t{1}));
}

TEST_P(RegistrosCajaTest, SessionStateIsCreatedOncePerTill) {
  // The flag "-1" is stored as true, and "01/01/03" is read as a date with the two-digit year 03
  // meaning 2003. The start is compared as the very text passed in.
  CrearEstadoSesion(p(), "-1", "01/01/03", "15/12/2026 10:30:00", "1", "0000");
  platform::Recordset rs = Consulta("SELECT * FROM EstadoSesion");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Ncaja"].AsInt(), 1);
  EXPECT_EQ(rs["FechaInicio"], Variant("15/12/2026 10:30:00"));
  EXPECT_EQ(rs["Estado"], Variant(true));
  EXPECT_EQ(rs["FechaCierre"], Variant(DateTime::FromCivil(2003, 1, 1)));
  EXPECT_EQ(rs["UltimaApertura"], Variant("0000"));
  // Till 1 already has its row, so a second call throws even with another state and an empty
  // start, and the count stays at 1.
  EXPECT_THROW(CrearEstadoSesion(p(), "0", "01/01/03", "", "1", "0000"), platform::Error);
  EXPECT_EQ(Consulta("SELECT * FROM EstadoSesion").RecordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, RegistrosCajaTest,
                         ::testing::Values(Motor::SqlServer, Motor::Access), NombreMotor);

}  // namespace
