/*
 * Checks the operations that inspect and extend the database schema, the side connection to the
 * hotel file and the compaction of the emergency copy. The schema tests run on a SQL Server
 * catalog and on an Access file, with a boolean parameter choosing between them, and a second
 * fixture fixes Access for what exists only there. They call the operation and then count or read
 * rows through Connection1. The hotel and compaction tests need no installed schema and create
 * small Access files of their own. They also watch the mouse pointer, the log and which
 * connections remain open.
 */
#include "data/esquema_operaciones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"

namespace {

namespace fs = std::filesystem;

std::string Jet(const std::string& ruta) { return CadenaJetPrueba(ruta, "tavelo5391"); }

// The installation's schema as a SQL Server catalog or, for the Access
// form, the same file copied to an .mdb and connected through Jet.
class EsquemaBase : public ::testing::Test {
 protected:
  // Either branch creates the installation, and the tests then use Connection1 at once without
  // connecting themselves.
  void Prepara(bool sql_server) {
    if (sql_server) {
      CreaInstalacionPrueba(prueba_);
    } else {
      CreaInstalacionAccessPrueba(prueba_, "zup.mdb", "tavelo5391");
    }
  }

  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  // Counts the rows fetched, so a statement passed here should select rows and not an aggregate,
  // which would count as one row.
  int64_t Cuenta(const std::string& sql) { return c1().Execute(sql).RecordCount(); }

  ProgramaPrueba prueba_;
};

// The parameter comes from a separate interface so that EsquemaBase stays a plain fixture; the
// Access-only tests share it through TEST_F, which takes no parameter.
class EsquemaTest : public EsquemaBase, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { Prepara(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Dialectos, EsquemaTest, ::testing::Values(true, false),
                         [](const auto& caso) { return caso.param ? "SqlServer" : "Access"; });

class EsquemaAccessTest : public EsquemaBase {
 protected:
  void SetUp() override { Prepara(false); }
};

TEST_P(EsquemaTest, ExisteColumnaIgnoresLetterCaseAndGivesFalseForMissingTables) {
  struct Caso {
    const char* columna;
    const char* tabla;
    bool esperado;
  };
  // The last rows are names that are not tables at all. "DefMesas]--" would close a bracketed name
  // early, and it must give false like a missing table, as must the empty name.
  const Caso casos[] = {{"Descripcion", "DefMesas", true},  {"DESCRIPCION", "defmesas", true},
                        {"descripcion", "DEFMESAS", true},  {"NoHay", "DefMesas", false},
                        {"Descripcion", "NoExiste", false}, {"Descripcion", "DefMesas]--", false},
                        {"Descripcion", "", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.columna) + " in " + c.tabla);
    EXPECT_EQ(ExisteColumna(p(), c.columna, c.tabla), c.esperado);
  }
}

// Unlike ExisteTabla, which answers false on a closed connection, this function lets the error
// out, so a caller can tell "no such column" from "not connected".
TEST_P(EsquemaTest, ExisteColumnaLeavesAClosedConnectionToTheCaller) {
  CerrarConexion(p());
  try {
    ExisteColumna(p(), "Descripcion", "DefMesas");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kClosedObject);
  }
}

TEST_P(EsquemaTest, ExisteTablaIsFalseOnAnyFailure) {
  EXPECT_TRUE(ExisteTabla(p(), "DefMesas"));
  EXPECT_TRUE(ExisteTabla(p(), "lugaresservicios"));
  EXPECT_FALSE(ExisteTabla(p(), "NoExiste"));
  // The text after the name must not run as a second statement; the check that follows confirms
  // that DefMesas is still there.
  EXPECT_FALSE(ExisteTabla(p(), "DefMesas where 1=1; drop table DefMesas"));
  EXPECT_TRUE(ExisteTabla(p(), "DefMesas"));
  CerrarConexion(p());
  EXPECT_FALSE(ExisteTabla(p(), "DefMesas"));
}

// The second call must find both the place and the row of the first one and add nothing, so the
// counts stay at 1. The code given as text "12" fills both nMesa and Codigo as a number.
TEST_P(EsquemaTest, CreaMesaTiendaTwiceAddsOnePlaceAndOneTableRow) {
  CreaMesaTienda(p(), "12");
  CreaMesaTienda(p(), "12");
  ASSERT_EQ(Cuenta("select * from LugaresServicios"), 1);
  platform::Recordset lugar = c1().Execute("select * from LugaresServicios");
  EXPECT_EQ(lugar["Codigo"].AsText(), "X001");
  EXPECT_EQ(lugar["Nombre"].AsText(), "TIENDA");
  EXPECT_EQ(lugar["Responsable"].AsText(), "NO");
  EXPECT_TRUE(lugar["IvaIncluido"].AsBool());
  ASSERT_EQ(Cuenta("select * from DefMesas"), 1);
  platform::Recordset mesa = c1().Execute("select * from DefMesas");
  EXPECT_EQ(mesa["nMesa"].AsInt(), 12);
  EXPECT_EQ(mesa["Codigo"].AsInt(), 12);
  EXPECT_EQ(mesa["Descripcion"].AsText(), "TIENDA");
  EXPECT_EQ(mesa["Lugar"].AsText(), "X001");
  EXPECT_EQ(mesa["Foto"].AsText(), "SINFOTO");
  EXPECT_EQ(mesa["Fecha"].AsDateTime(), platform::DateTime::FromCivil(2001, 1, 1));
  EXPECT_EQ(mesa["Ancho"].AsInt(), 900);
  EXPECT_TRUE(mesa["Visible"].AsBool());
  EXPECT_FALSE(mesa["MesaAbierta"].AsBool());
}

// The place does not depend on the code and is added first; the code is checked only before the
// table row. "12 or 1=1" therefore leaves one row in LugaresServicios and none in DefMesas.
TEST_P(EsquemaTest, CreaMesaTiendaRefusesACodeThatIsNoNumberButStillAddsThePlace) {
  CreaMesaTienda(p(), "12 or 1=1");
  EXPECT_EQ(Cuenta("select * from LugaresServicios"), 1);
  EXPECT_EQ(Cuenta("select * from DefMesas"), 0);
}

TEST_P(EsquemaTest, CreaTablaMesaMakesTheLineTableOnlyOnAccess) {
  CreaTablaMesa(p(), "12");
  // On SQL Server the call does nothing at all, so not even the place or the row in DefMesas may
  // appear.
  if (GetParam()) {
    EXPECT_FALSE(ExisteTabla(p(), "12"));
    EXPECT_EQ(Cuenta("select * from DefMesas"), 0);
    EXPECT_EQ(Cuenta("select * from LugaresServicios"), 0);
    return;
  }
  EXPECT_TRUE(ExisteColumna(p(), "nlinea", "12"));
  EXPECT_TRUE(ExisteColumna(p(), "TipoArticulo", "12"));
  EXPECT_TRUE(ExisteColumna(p(), "Ivaarticulo", "12"));
  EXPECT_EQ(Cuenta("select * from DefMesas where nmesa=12"), 1);
  // The lines go in with the counter's numbers.
  c1().Execute(
      "insert into 12 (NMESA, CODIGO, Cantidad, Fecha) values ('12', 'A1', 1.5, #12/15/2026#)");
  // Neither insert names nlinea, so the column counts by itself and the first line gets 1. The
  // date literal of the first one is read month first, #12/15/2026# being 15 December.
  c1().Execute("insert into 12 (NMESA, CODIGO, Cantidad) values ('12', 'A2', 2)");
  platform::Recordset lineas = c1().Execute("select nlinea, Fecha from 12 order by nlinea");
  ASSERT_EQ(lineas.RecordCount(), 2);
  EXPECT_EQ(lineas["nlinea"].AsInt(), 1);
  EXPECT_EQ(lineas["Fecha"].AsDateTime(), platform::DateTime::FromCivil(2026, 12, 15));
}

TEST_F(EsquemaAccessTest, CreaTablaMesaOfAnExistingLineTableStopsBeforeTheTableRow) {
  // The line table is made beforehand so that its creation fails inside the call. The function
  // then stops, and the missing row in DefMesas and place in LugaresServicios show that these
  // steps come after it.
  c1().Execute("create table [7] (nlinea autoincrement, NMESA TEXT(50))");
  CreaTablaMesa(p(), "7");
  EXPECT_EQ(Cuenta("select * from DefMesas"), 0);
  EXPECT_EQ(Cuenta("select * from LugaresServicios"), 0);
  // A code that cannot name a table is refused the same way.
  CreaTablaMesa(p(), "7]; drop table [DefMesas");
  EXPECT_TRUE(ExisteTabla(p(), "DefMesas"));
  EXPECT_EQ(Cuenta("select * from DefMesas"), 0);
}

// Starts from a bare program without an installed schema; the tests create the files they need and
// reach them through Connection3 or Connection4.
class EsquemaAuxiliarTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  platform::Connection& c3() { return DE(p()).Connection3(); }
  int16_t Puntero() { return p().Pantalla().MousePointer(); }

  // An Access file at the host path.
  void CreaAccess(const std::string& ruta, const std::string& sql = "CREATE TABLE t (a int)") {
    CreaFicheroAccess(prueba_, ruta, sql);
  }

  std::string Log() { return prueba_.TextoLog(); }

  ProgramaPrueba prueba_;
};

TEST_F(EsquemaAuxiliarTest, ConectaBaseHotelKeepsTheFirstPathAndOpensTheNewOne) {
  const std::string uno = prueba_.Fichero("hotel1.mdb"), dos = prueba_.Fichero("hotel2.mdb");
  CreaAccess(uno);
  CreaAccess(dos);
  ConectaBaseHotel(p(), uno);
  EXPECT_EQ(c3().State(), 1);
  ConectaBaseHotel(p(), dos);
  EXPECT_EQ(c3().State(), 1);
  EXPECT_EQ(c3().ConnectionString(), Jet(dos));
  // The remembered path and the open file differ from here on: the connection has moved to the
  // second file, while RutaBaseHotel still names the first.
  EXPECT_EQ(p().Parte<EstadoEsquema>().RutaBaseHotel, uno);
  EXPECT_EQ(Puntero(), 0);
  DesconectaBaseHotel(p());
  EXPECT_EQ(c3().State(), 0);
  DesconectaBaseHotel(p());  // closed: nothing to do
  EXPECT_EQ(c3().State(), 0);
}

TEST_F(EsquemaAuxiliarTest, ConectaBaseHotelOnAMissingFileRaisesWithTheHourglassLeft) {
  // The path is stored and the pointer set to 11, the hourglass, before the file is opened, and
  // the pointer goes back to 0 only after success. A caller that handles this error has to reset
  // the pointer itself.
  EXPECT_THROW(ConectaBaseHotel(p(), prueba_.Fichero("no_hay.mdb")), platform::Error);
  EXPECT_EQ(c3().State(), 0);
  EXPECT_EQ(Puntero(), 11);
  EXPECT_EQ(p().Parte<EstadoEsquema>().RutaBaseHotel, prueba_.Fichero("no_hay.mdb"));
}

TEST_F(EsquemaAuxiliarTest, ApagaMarcaPedidoClearsTheAlternativeMode) {
  p().Parte<EstadoEsquema>().ModoAlternativoDocumentos = -1;
  ApagaMarcaPedido(p());
  EXPECT_EQ(p().Parte<EstadoEsquema>().ModoAlternativoDocumentos, 0);
}

class CompactaEmergenciaTest : public EsquemaAuxiliarTest {
 protected:
  std::string Copia() { return prueba_.Fichero("emergencias_servidor/emergencias.mdb"); }
  // Folder and name are joined without a separator, so the file lies beside the test folder and
  // not inside it. That is why TearDown removes it by name.
  std::string Temporal() { return prueba_.carpeta() + "Compacta_emergencias_Borrame.mdb"; }
  void TearDown() override { fs::remove(Temporal()); }

  // A copy with 100 rows of which all but the last 10 were deleted, so it
  // has free pages to give back.
  void CreaCopiaConHuecos() {
    std::string sql = "CREATE TABLE Ventas (n int, texto nvarchar(200));";
    // Rows 1 to 100 go in and those up to 90 are deleted, so 91 to 100 remain. The tests expect
    // these 10 rows after compaction.
    for (int i = 1; i <= 100; ++i) {
      sql +=
          "INSERT INTO Ventas VALUES (" + std::to_string(i) + ", '" + std::string(400, 'x') + "');";
    }
    sql += "DELETE FROM Ventas WHERE n <= 90";
    CreaAccess(Copia(), sql);
  }

  // Reads the copy through Connection4, so Connection1 stays as the compaction left it for later
  // checks. It is closed again because the next compaction has to replace this same file.
  int64_t FilasDeLaCopia() {
    platform::Connection& c4 = DE(p()).Connection4();
    c4.SetConnectionString(Jet(Copia()));
    c4.Open();
    int64_t n = c4.Execute("select * from Ventas").RecordCount();
    c4.Close();
    return n;
  }
};

TEST_F(CompactaEmergenciaTest, RewritesTheCopySmallerAndLeavesTheTemporaryFile) {
  CreaCopiaConHuecos();
  const auto antes = fs::file_size(Copia());
  // Connection1 is opened on the very file to be compacted, so the run must release it before
  // replacing the file; the check for a closed connection below depends on this.
  ConectarBaseDatos(p(), Jet(Copia()));
  ASSERT_EQ(DE(p()).Connection1().State(), 1);

  CompactaEmergencia(p());

  EXPECT_EQ(Log(), "");
  // The size was taken before the call, with the deleted rows' pages still in the file. A smaller
  // file with 10 rows shows that space was given back without losing data.
  EXPECT_LT(fs::file_size(Copia()), antes);
  EXPECT_TRUE(fs::exists(Temporal()));
  EXPECT_EQ(FilasDeLaCopia(), 10);
  // The data environment was released: its connections start closed.
  EXPECT_EQ(DE(p()).Connection1().State(), 0);
  EXPECT_EQ(p().Pantalla().MousePointer(), 0);

  // The next run deletes the file left behind and compacts again.
  CompactaEmergencia(p());
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(FilasDeLaCopia(), 10);
}

// The error is written to the log and does not reach the caller, so the log text is the only sign
// of failure. The pointer must be back at 0 even so, unlike in ConectaBaseHotel.
TEST_F(CompactaEmergenciaTest, AMissingCopyIsLoggedAndConnection1PointsAtIt) {
  CompactaEmergencia(p());
  const std::string log = Log();
  EXPECT_NE(log.find(" Error al compactar la base de datos:\r\n" +
                     std::to_string(platform::kEFail) + " "),
            std::string::npos)
      << log;
  // The connection string checked next contains the password, so the log entry must be free of it
  // even when it describes the failed connection.
  EXPECT_EQ(log.find("tavelo5391"), std::string::npos);
  EXPECT_EQ(DE(p()).Connection1().ConnectionString(),
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + prueba_.carpeta() +
                "\\emergencias_servidor\\emergencias.mdb;Jet OLEDB:DataBase Password=tavelo5391");
  EXPECT_EQ(p().Pantalla().MousePointer(), 0);
}

TEST_F(CompactaEmergenciaTest, AReplacementThatCannotBeWrittenLeavesTheCopyWhole) {
  CreaCopiaConHuecos();
  const std::string contenido = LeerTodo(Copia());
  // Something in the way of the replacement's temporary name.
  fs::create_directories(Copia() + ".zov_copia");

  CompactaEmergencia(p());

  EXPECT_NE(Log().find("Error al compactar la base de datos:"), std::string::npos);
  // The content is compared byte for byte, which is stricter than the row count after it: a failed
  // run must not leave the copy even partly rewritten.
  EXPECT_EQ(LeerTodo(Copia()), contenido);
  EXPECT_EQ(FilasDeLaCopia(), 10);
}

}  // namespace
