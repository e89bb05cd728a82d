/*
 * Runs the separate steps of the shutdown, one at a time and without showing the form: the staff's
 * clock-out, the end of the camera programs, the stop request to the QR generator and the copy of
 * the local database. Each case builds its own InstalacionApagado, so files, rows and settings do
 * not pass from one to the next. Its clock starts at 14/12/2026 22:00, which is where the times of
 * the new clock-outs come from.
 */
#include "startup/servicios_apagado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "startup/apagar_prueba.h"
#include "startup/copias_local.h"

namespace {

namespace fs = std::filesystem;

// Each test runs once per dialect, on an installation made for it alone.
class FichajesTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  FichajesTest() : in_(GetParam()) {}

  void Ficha(const std::string& operador, const std::string& fecha, const char* tipo) {
    // The text goes through a Variant so that a date, not a string, is bound to the marker.
    in_.Sql("INSERT INTO Fichajes (Operador, Fecha, Tipo) VALUES (?, ?, ?)",
            {operador, platform::Variant(fecha).AsDateTime(), tipo});
  }
  // Operator, type and reason of every row, in order.
  std::vector<std::string> Filas() {
    std::vector<std::string> filas;
    // Ordering by Id puts the rows the clock-out adds after those the test wrote.
    platform::Recordset rs =
        in_.Sql("SELECT Operador, Tipo, Motivo, Fecha FROM Fichajes ORDER BY Id");
    for (; !rs.Eof(); rs.MoveNext()) {
      // A Null reason becomes "-", which tells the hand-made rows from the clock-outs, whose
      // reason is filled in.
      filas.push_back(rs["Operador"].AsText() + " " + rs["Tipo"].AsText() + " " +
                      (rs["Motivo"].IsNull() ? "-" : rs["Motivo"].AsText()) + " " +
                      platform::FormatDate(rs["Fecha"].AsDateTime(), "DD/MM hh:mm"));
    }
    return filas;
  }

  InstalacionApagado in_;
};

// The latest row of each operator decides. 7 ends on E and gets an S; 8 already ends on S and gets
// nothing; 9 has an S at 10:00 but an E at 18:00, so the earlier S does not count and a new one is
// added.
TEST_P(FichajesTest, TheStaffStillClockedInIsClockedOutOnceTheDayIsClosed) {
  Ficha("7", "14/12/2026 9:00", "E");
  Ficha("8", "14/12/2026 9:30", "E");
  Ficha("8", "14/12/2026 17:00", "S");
  Ficha("9", "14/12/2026 10:00", "S");
  Ficha("9", "14/12/2026 18:00", "E");
  // Closed by the shadow step: the clock-out opens it again.
  DE(in_.p()).Connection1().Close();

  FicharSalidaCierreCaja(in_.p());

  EXPECT_EQ(Filas(),
            (std::vector<std::string>{"7 E - 14/12 09:00", "8 E - 14/12 09:30", "8 S - 14/12 17:00",
                                      "9 S - 14/12 10:00", "9 E - 14/12 18:00",
                                      "7 S Salida al cerrar caja 14/12 22:00",
                                      "9 S Salida al cerrar caja 14/12 22:00"}));
}

// One row in VentasSinZeta is enough to leave operator 7 clocked in.
TEST_P(FichajesTest, NobodyIsClockedOutWhileASaleWaitsForTheClosing) {
  Ficha("7", "14/12/2026 9:00", "E");
  in_.Sql("INSERT INTO VentasSinZeta (Documento, Caja) VALUES ('TA1', 1)");
  FicharSalidaCierreCaja(in_.p());
  EXPECT_EQ(Filas(), (std::vector<std::string>{"7 E - 14/12 09:00"}));
}

// With the table gone the step fails. An exception leaving it would fail this test, so the log
// line is the only trace expected.
TEST_P(FichajesTest, AFailureIsLoggedAndGoesNoFurther) {
  in_.Sql("DROP TABLE Fichajes");
  FicharSalidaCierreCaja(in_.p());
  EXPECT_TRUE(in_.EnLog("FicharSalidaCierreCaja: "));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, FichajesTest,
                         ::testing::Values(Dialecto::kAccess, Dialecto::kSqlServer),
                         [](const ::testing::TestParamInfo<Dialecto>& caso) {
                           return caso.param == Dialecto::kAccess ? "Access" : "SqlServer";
                         });

TEST(ServiciosApagadoTest, CierraCamarasEndsTheProgramsOfTheCameraMode) {
  struct Caso {
    int16_t modo;
    std::vector<std::string> terminados;
    bool cierra_conexion;
  };
  // The mode decides two things separately. Modes 0, 1 and 5 end one program and close the
  // connection, mode 3 ends two programs but leaves the connection open, and 2 and 4 touch
  // neither.
  const Caso casos[] = {{0, {"Vantrel.exe"}, true},
                        {1, {"Vantrel.exe"}, true},
                        {2, {}, false},
                        {3, {"Vantrel.exe", "VantrelFunciones.exe"}, false},
                        {4, {}, false},
                        {5, {"Vantrel.exe"}, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    InstalacionApagado in(Dialecto::kAccess);
    in.p().Parte<AjustesDispositivosGlobales>().CamaraSegurTipo = c.modo;
    int cierres = 0;
    // The state reads 1 until the first close and 0 afterwards, so the second call below finds the
    // connection closed and must not count another close.
    in.p().Parte<InterruptoresServicios>().ConexionCamaras = {[&] { return cierres == 0 ? 1 : 0; },
                                                              [&] { ++cierres; }};
    CierraCamaras(in.p());
    EXPECT_EQ(in.procesos().end_requests(), c.terminados);
    EXPECT_EQ(cierres, c.cierra_conexion ? 1 : 0);
    // A closed connection is not closed again.
    if (c.cierra_conexion) {
      CierraCamaras(in.p());
      EXPECT_EQ(cierres, 1);
    }
  }
}

// The folder's existence is the condition: without it the call neither throws nor creates it. With
// it, both files hold a space and a line end.
TEST(ServiciosApagadoTest, PararGeneradorQrWritesBothRequestsInAnExistingFolder) {
  InstalacionApagado in(Dialecto::kAccess);
  EXPECT_NO_THROW(PararGeneradorQr(in.p()));
  EXPECT_FALSE(fs::exists(in.prueba().Fichero("QR")));
  fs::create_directories(in.prueba().Fichero("QR"));
  PararGeneradorQr(in.p());
  EXPECT_EQ(LeerTodo(in.prueba().Fichero("QR/muere.qr")), " \r\n");
  EXPECT_EQ(LeerTodo(in.prueba().Fichero("QR/muere.te")), " \r\n");
}

TEST(CopiaSeguridadLocalTest, TheLocalDatabaseIsCopiedBesideItAfterItsOldCopies) {
  InstalacionApagado in(Dialecto::kAccess);
  const std::string f = in.prueba().carpeta();
  // The old copies differ from the new name in case only, so they must be found by a match that
  // ignores case; on a case-sensitive disk they would otherwise remain beside the new copy.
  EscribirTodo(f + "/SEG_BASE2003.MDB", "vieja");
  EscribirTodo(f + "/seg_base2003.mdb.ZIP", "vieja");
  // Closed first so that Connection1 does not hold the file while it is copied.
  DE(in.p()).Connection1().Close();

  EXPECT_TRUE(CopiaSeguridadLocal(in.p()));

  EXPECT_EQ(LeerTodo(f + "/seg_BASE2003.MDB"), LeerTodo(f + "/BASE2003.MDB"));
  EXPECT_FALSE(fs::exists(f + "/SEG_BASE2003.MDB"));
  EXPECT_FALSE(fs::exists(f + "/seg_base2003.mdb.ZIP"));
}

// A true result does not mean that a copy exists: a server folder elsewhere and a missing database
// both return true. Only the copy that fails returns false.
TEST(CopiaSeguridadLocalTest, NothingIsCopiedOffTheLocalFolderAndAFailureIsLogged) {
  {
    InstalacionApagado in(Dialecto::kAccess);
    in.p().Parte<RutasYNombreBase>().RutaServidor = "\\\\SERVIDOR\\DATOS\\";
    EXPECT_TRUE(CopiaSeguridadLocal(in.p()));
    EXPECT_FALSE(fs::exists(in.prueba().Fichero("seg_BASE2003.MDB")));
  }
  {
    InstalacionApagado in(Dialecto::kAccess);
    in.p().Parte<RutasYNombreBase>().NombreBase = "NOHAY.MDB";
    EXPECT_TRUE(CopiaSeguridadLocal(in.p()));
    EXPECT_EQ(in.Log().back(), "No existe BASE DATOS");
  }
  {
    InstalacionApagado in(Dialecto::kAccess);
    // The copy's name is taken by a folder that cannot be replaced.
    fs::create_directories(in.prueba().Fichero("seg_BASE2003.MDB/dentro"));
    EXPECT_FALSE(CopiaSeguridadLocal(in.p()));
    EXPECT_TRUE(in.EnLog("Error a la hora de copiar el fich seg. Ya esta Abierto"));
  }
}

}  // namespace
