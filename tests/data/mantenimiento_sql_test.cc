/*
 * Checks the upkeep of a SQL Server database, above all the move from one line table per table to
 * the single table Mesas. A case builds the catalog ZUPBASE, connects to it and calls
 * ComprobarNormalizacionSql, which writes the script file if there is none, runs it line by line
 * and then moves the remaining line tables into Mesas. The presence of Mesas decides whether
 * anything is done at all, so a conversion that fails before creating it is tried again at the
 * next start. The other cases cover the script file, the FechaHora column of presupuesto, and
 * restoring and shrinking a database.
 */
#include "data/mantenimiento_sql.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "platform/regional.h"

namespace {

namespace fs = std::filesystem;

// A SQL Server database that still has the Access layout: the lines of
// table 0 in the table named 0 and those of table 12 in the table 12; table
// 5 has no line table of its own.
constexpr char kBaseAntigua[] =
    "CREATE TABLE equiposred (Nombre nvarchar(50) NOT NULL PRIMARY KEY, DiaIngreso nvarchar(20));"
    "CREATE TABLE DefMesas (nMesa int NOT NULL PRIMARY KEY, Descripcion nvarchar(50), fecha "
    "datetime, hora datetime);"
    "INSERT INTO DefMesas (nMesa, Descripcion) VALUES (0, 'Barra'), (5, 'Terraza'), (12, 'Mesa "
    "12');"
    "CREATE TABLE presupuesto (npre int, fecha datetime, hora datetime);"
    "CREATE TABLE movcajab (a int);"
    "CREATE TABLE Festivos (FECHA nvarchar(20));";

// The brackets are needed because the table's name is a number such as 12. The inserts of the
// cases leave nlinea out, as it is an identity column.
std::string TablaLineas(const std::string& codigo) {
  return "CREATE TABLE [" + codigo +
         "] (nlinea int IDENTITY(1,1) NOT NULL, NMESA nvarchar(50), CODIGO nvarchar(20), "
         "DESCRIPCION nvarchar(100), Cantidad float, Fecha datetime, hora datetime);";
}

class NormalizacionTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  platform::Connection& c1() { return DE(p()).Connection1(); }
  int64_t Cuenta(const std::string& sql) { return c1().Execute(sql).RecordCount(); }
  std::string Guion() { return prueba_.Fichero(kGuionNormalizacion); }
  std::string Log() { return prueba_.TextoLog(); }

  // Creates the catalog from the given SQL and leaves Connection1 open on it with the SQL Server
  // flag set, the state in which the upkeep functions are called.
  void CreaBase(const std::string& sql) {
    CreaCatalogo(prueba_, "ZUPBASE", sql);
    p().Nucleo().EsSqlServer = true;
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
  }

  // The legacy database with its open lines, table 0 included or not.
  void CreaBaseAntigua(bool con_tabla_0) {
    // The rows hold a quote, a fraction and times of day, values that a careless copy into Mesas
    // would lose or change.
    std::string sql = kBaseAntigua + TablaLineas("12") +
                      "INSERT INTO [12] (NMESA, CODIGO, DESCRIPCION, Cantidad, Fecha, hora) VALUES "
                      "('12', 'A1', 'Caña d''or', 1.5, '2026-12-15', '1899-12-30 13:45:00'),"
                      "('12', 'A2', 'Agua', 2, '2026-12-15', '1899-12-30 13:46:00');";
    // Table 0 is the one the script renames to Mesas, so leaving it out makes the whole move fail.
    if (con_tabla_0) {
      sql += TablaLineas("0") +
             "INSERT INTO [0] (NMESA, CODIGO, DESCRIPCION, Cantidad, Fecha, hora) VALUES "
             "('0', 'B1', 'Cafe', 1, '2026-12-15', '1899-12-30 09:00:00');";
    }
    CreaBase(sql);
  }

  ProgramaPrueba prueba_;
};

TEST_F(NormalizacionTest, ALegacyDatabaseIsConvertedOnceWithNoOpenLineLost) {
  CreaBaseAntigua(true);

  ComprobarNormalizacionSql(p());

  EXPECT_FALSE(ExisteTabla(p(), "0"));
  EXPECT_FALSE(ExisteTabla(p(), "12"));
  EXPECT_FALSE(ExisteTabla(p(), "movcajab"));
  // NMESA is text, so 0 sorts before 12. The first row comes from the renamed table, the other
  // two, A1 and A2, from the copy of table 12.
  platform::Recordset lineas = c1().Execute("select * from Mesas order by NMESA, CODIGO");
  ASSERT_EQ(lineas.RecordCount(), 3);
  EXPECT_EQ(lineas["NMESA"].AsText(), "0");
  EXPECT_EQ(lineas["CODIGO"].AsText(), "B1");
  EXPECT_EQ(lineas["hora"].AsDateTime(), platform::DateTime::FromCivil(1899, 12, 30, 9, 0, 0));
  lineas.MoveNext();
  EXPECT_EQ(lineas["NMESA"].AsText(), "12");
  EXPECT_EQ(lineas["DESCRIPCION"].AsText(), "Caña d'or");
  EXPECT_EQ(lineas["Cantidad"].AsDouble(), 1.5);
  EXPECT_EQ(lineas["Fecha"].AsDateTime(), platform::DateTime::FromCivil(2026, 12, 15));
  EXPECT_EQ(lineas["hora"].AsDateTime(), platform::DateTime::FromCivil(1899, 12, 30, 13, 45, 0));
  lineas.MoveNext();
  EXPECT_EQ(lineas["CODIGO"].AsText(), "A2");
  // The other upkeep of the script and of presupuesto.
  EXPECT_EQ(Cuenta("select * from Festivos"), 2);
  EXPECT_TRUE(ExisteColumna(p(), "IDFESTIVOS", "Festivos"));
  EXPECT_TRUE(ExisteColumna(p(), "FechaHora", "presupuesto"));
  EXPECT_EQ(Cuenta("select * from DefMesas"), 3);
  // The script also alters tables that this small database lacks, such as
  // CONTROLTICKETSCAJONCOBROSMANUALES. Those failures add nothing to the log, which therefore
  // stays empty.
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(fs::exists(Guion()));

  // A second start finds Mesas and changes nothing: a new line table stays,
  // and the script, removed meanwhile, is not written again.
  fs::remove(Guion());
  // Table 13 and its DefMesas row look just like what a conversion would move and drop, so their
  // survival shows that no second one ran.
  c1().Execute(TablaLineas("13") + "INSERT INTO [13] (NMESA, CODIGO) VALUES ('13', 'C1')");
  c1().Execute("INSERT INTO DefMesas (nMesa, Descripcion) VALUES (13, 'Nueva')");
  ComprobarNormalizacionSql(p());
  EXPECT_TRUE(ExisteTabla(p(), "13"));
  EXPECT_EQ(Cuenta("select * from Mesas"), 3);
  EXPECT_FALSE(fs::exists(Guion()));
}

TEST_F(NormalizacionTest, WithoutTable0TheCopyFailsKeepsTheLineTableAndRunsAgainNextTime) {
  CreaBaseAntigua(false);

  ComprobarNormalizacionSql(p());

  // The rename failed, so there is no Mesas to copy into.
  EXPECT_FALSE(ExisteTabla(p(), "Mesas"));
  // A line table may be dropped only once its lines are in Mesas; here the copy failed, so both
  // lines must still be in table 12.
  EXPECT_EQ(Cuenta("select * from [12]"), 2);
  EXPECT_NE(Log().find("no se pasan las lineas de la tabla 12 a Mesas"), std::string::npos)
      << Log();
  // Every other statement of the script still ran.
  EXPECT_EQ(Cuenta("select * from Festivos"), 2);
  EXPECT_FALSE(ExisteTabla(p(), "movcajab"));

  // The next start converts again, with the script it wrote.
  c1().Execute(TablaLineas("0"));
  // Table 0 now exists, the rename succeeds, and the two lines of table 12 that were kept can move
  // into Mesas.
  ComprobarNormalizacionSql(p());
  EXPECT_FALSE(ExisteTabla(p(), "12"));
  EXPECT_EQ(Cuenta("select * from Mesas where NMESA = '12'"), 2);
}

TEST_F(NormalizacionTest, ADatabaseWithMesasIsLeftUntouchedAndNoScriptIsWritten) {
  CreaInstalacionPrueba(prueba_);
  // The installation already has Mesas. That alone must stop the conversion, although table 12 and
  // its DefMesas row have the legacy form.
  c1().Execute(TablaLineas("12"));
  c1().Execute("INSERT INTO DefMesas (nMesa, Descripcion) VALUES (12, 'Mesa 12')");
  ComprobarNormalizacionSql(p());
  EXPECT_TRUE(ExisteTabla(p(), "12"));
  EXPECT_FALSE(fs::exists(Guion()));
}

TEST_F(NormalizacionTest, AConnectionThatDoesNotAnswerChangesNothing) {
  CreaBaseAntigua(true);
  CerrarConexion(p());
  ComprobarNormalizacionSql(p());
  EXPECT_FALSE(fs::exists(Guion()));
  // Connected again only to look: the line tables are where they were, and the step for
  // presupuesto was left out too.
  ConectarBaseDatos(p(), "");
  EXPECT_TRUE(ExisteTabla(p(), "0"));
  EXPECT_TRUE(ExisteTabla(p(), "12"));
  EXPECT_FALSE(ExisteColumna(p(), "FechaHora", "presupuesto"));
}

TEST_F(NormalizacionTest, AnExistingScriptIsRunAsItIsAndItsEmptyLinesAreSkipped) {
  CreaBase(std::string(kBaseAntigua) + "CREATE TABLE marca (n int)");
  // Five lines, each ended by CR LF: an empty one, an insert, another empty one, a line that is
  // not SQL, and a second insert. A count of 2 in marca shows that the run went on past the line
  // that failed.
  const std::string propio =
      "\r\ninsert into marca values (1)\r\n\r\nesto no es sql\r\ninsert into marca values (2)\r\n";
  EscribirTodo(Guion(), propio);

  ComprobarNormalizacionSql(p());

  EXPECT_EQ(Cuenta("select * from marca"), 2);
  // The file is only read: running it must not replace it by the standard script or tidy its empty
  // lines.
  EXPECT_EQ(LeerTodo(Guion()), propio);
  EXPECT_EQ(Cuenta("select * from Festivos"), 0);  // not in this script
}

TEST_F(NormalizacionTest, TheScriptFileHoldsAnEmptyLineAndThe91Statements) {
  CreaBase("");
  EscribirGuionNormalizacion(p());
  const std::string texto = LeerTodo(Guion());
  std::vector<std::string> lineas;
  // Each round takes the text up to the next CR LF and moves inicio two characters past it, so the
  // break that ends the file does not add an empty piece.
  for (size_t inicio = 0; inicio < texto.size();) {
    size_t fin = texto.find("\r\n", inicio);
    ASSERT_NE(fin, std::string::npos) << "every line ends with CR LF";
    lineas.push_back(texto.substr(inicio, fin - inicio));
    inicio = fin + 2;
  }
  // One empty line and 91 statements make 92, which puts the first statement at index 1 and the
  // last at index 91.
  ASSERT_EQ(lineas.size(), 92u);
  EXPECT_EQ(lineas[0], "");
  EXPECT_EQ(lineas[1], "EXEC sys.sp_rename @objname = '0', @newname = 'Mesas'");
  EXPECT_EQ(lineas[2], "ALTER TABLE Mesas ALTER COLUMN fecha datetime");
  EXPECT_EQ(lineas[3], "ALTER TABLE Mesas ALTER COLUMN hora time(0)");
  EXPECT_EQ(lineas[91],
            "ALTER TABLE CONTROLTICKETSCAJONCOBROSMANUALES ALTER COLUMN FECHA DATETIME NOT NULL");
  EXPECT_EQ(SentenciasNormalizacion().size(), 91u);
  // Written once: an edited file is kept.
  EscribirTodo(Guion(), "\r\nselect 1\r\n");
  EscribirGuionNormalizacion(p());
  EXPECT_EQ(LeerTodo(Guion()), "\r\nselect 1\r\n");
}

TEST_F(NormalizacionTest, EveryScriptStatementRunsOnTheEmbeddedServer) {
  // A database with every table and column the script converts, in their
  // old types, so each statement must be one the server accepts as written.
  std::map<std::string, std::string> tablas;  // upper-case name -> column list
  // Names are gathered in upper case, so a table spelled in different ways gets all its columns in
  // one CREATE TABLE. For example, the statement that alters Mesas.fecha adds "fecha datetime" to
  // the list of table 0.
  auto columna = [&](std::string tabla, const std::string& nombre) {
    if (platform::UCase(tabla) == "MESAS") tabla = "0";  // Mesas is table 0 renamed
    std::string& lista = tablas[platform::UCase(tabla)];
    lista += (lista.empty() ? "" : ", ") + nombre + " datetime";
  };
  for (const std::string& s : SentenciasNormalizacion()) {
    std::istringstream palabras(s);
    std::string alter, table, tabla, alter2, column, nombre;
    palabras >> alter >> table >> tabla >> alter2 >> column >> nombre;
    // Words 1, 2, 4 and 5 must read ALTER TABLE ALTER COLUMN, with the table as word 3 and the
    // column as word 6. Other statements, such as the sp_rename, add no column.
    if (platform::UCase(alter + table + alter2 + column) == "ALTERTABLEALTERCOLUMN") {
      columna(tabla, nombre);
    }
  }
  // These two columns are added by hand because the loop collects only those named in ALTER COLUMN
  // statements.
  columna("clientes", "recargoequivalencia");
  columna("FESTIVOS", "FECHA");
  std::string sql;
  for (const auto& [tabla, columnas] : tablas)
    sql += "CREATE TABLE [" + tabla + "] (" + columnas + ");";
  for (const char* tabla : {"anulaciones", "bote", "MovCaja"}) {
    sql += std::string("CREATE INDEX fecha ON ") + tabla + " (fecha); CREATE INDEX hora ON " +
           tabla + " (hora);";
  }
  CreaBase(sql);
  // The order of the script matters: its first statement turns table 0 into Mesas, which the
  // following ones alter.
  for (const std::string& s : SentenciasNormalizacion()) {
    SCOPED_TRACE(s);
    EXPECT_NO_THROW(c1().Execute(s));
  }
  EXPECT_TRUE(ExisteTabla(p(), "Mesas"));
  EXPECT_EQ(Cuenta("select * from Festivos"), 2);
}

TEST_F(NormalizacionTest, PresupuestoWithoutNpreGetsFechaHoraAndStops) {
  CreaBase("CREATE TABLE presupuesto (fecha datetime)");
  // FechaHora is added before the step that needs npre, so the call raises with the new column
  // already in place. The second call below finds that column and returns before reaching the
  // failing step.
  EXPECT_THROW(ActualizarTablaPresupuesto(p()), platform::Error);
  EXPECT_TRUE(ExisteColumna(p(), "FechaHora", "presupuesto"));
  EXPECT_FALSE(ExisteColumna(p(), "npre", "presupuesto"));
  // With FechaHora there, nothing more is done.
  EXPECT_NO_THROW(ActualizarTablaPresupuesto(p()));
}

// Adds nothing to the fixture; it only gives the restore and shrink case a suite name of its own.
class MantenimientoServidorTest : public NormalizacionTest {};

TEST_F(MantenimientoServidorTest, RestaurarBaseDatosFromABackupFileOrFalse) {
  CreaCatalogo(prueba_, "ORIGEN", "CREATE TABLE Ventas (n int); INSERT INTO Ventas VALUES (7)");
  // A catalog of the embedded server is an SQLite file, so a plain copy of that file serves as the
  // backup.
  const std::string copia = prueba_.Fichero("copia.Bak");
  fs::copy_file(prueba_.carpeta() + "/servidor/ORIGEN.sqlite", copia);
  p().Nucleo().EsSqlServer = true;
  ConectarBaseDatos(p(), CadenaServidorPrueba("master"));

  EXPECT_FALSE(RestaurarBaseDatos(p(), prueba_.Fichero("no_hay.Bak"), "emergencias"));
  // A missing file and a name that is not a plain database name both give false without raising.
  // ORIGEN is not touched by the text after the bracket.
  EXPECT_FALSE(RestaurarBaseDatos(p(), copia, "emergencias]; drop database ORIGEN"));
  EXPECT_TRUE(RestaurarBaseDatos(p(), copia, "emergencias"));
  EXPECT_EQ(EjecutaEnCatalogo(prueba_, "emergencias", "select * from Ventas").RecordCount(), 1);

  // The shrink leaves the connection on the database it shrank.
  ReducirBaseDatos(p(), "emergencias");
  EXPECT_EQ(Cuenta("select * from Ventas"), 1);
  // The shrink reports a name it refuses by raising, whereas the restore returns false.
  EXPECT_THROW(ReducirBaseDatos(p(), "no'valida"), platform::Error);
}

}  // namespace
