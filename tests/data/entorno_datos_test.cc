/*
 * Runs stored commands through the data environment on three engines and expects the same rows,
 * nulls and error numbers from each. SetUp prepares the engine named by the test parameter, builds
 * its connection string and leaves Connection1 open on an empty Articulos table. The tests then
 * work only through the data environment, so they need no branch per engine. A last test, without
 * any database, covers the collection of commands itself.
 */
#include "data/entorno_datos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "platform/error.h"

namespace {

enum class MotorEntorno { kServidorEmbebido, kAccess, kOdbc };

// One statement has to be accepted by all three engines, so it keeps to column types they share.
constexpr char kEsquema[] =
    "create table Articulos (Codigo varchar(20), Descripcion varchar(100), Precio float)";

// The same stored command on every engine the installation may give
// Connection1.
class EntornoDatosTest : public ::testing::TestWithParam<MotorEntorno> {
 protected:
  // Each branch must leave the table created and cadena_ filled, because the common end of the
  // method connects with it. An ASSERT that fails here stops SetUp, and the test body is then
  // skipped.
  void SetUp() override {
    switch (GetParam()) {
      case MotorEntorno::kServidorEmbebido:
        CreaCatalogo(prueba_, "ZUPBASE", kEsquema);
        cadena_ = CadenaServidorPrueba("ZUPBASE");
        break;
      case MotorEntorno::kAccess: {
        const std::string mdb = prueba_.Fichero("Base2003.mdb");
        CreaFicheroAccess(prueba_, mdb, kEsquema);
        cadena_ = CadenaJetPrueba(mdb, "tavelo5391");
        break;
      }
      case MotorEntorno::kOdbc: {
        // A data source the installation maps to a real server; here the
        // real ODBC driver of SQLite stands in for the server's.
        std::string fichero = prueba_.Fichero("remoto.db");
        auto& ajustes = prueba_.p().Ajustes();
        // The list of servers names REMOTO, and a second entry under that same name holds its ODBC
        // string. The Data Source in the connection string below has to match this name for the
        // mapping to apply.
        ajustes.Save("ZupRestaurantes", "ServidoresSql", "Servidores", "REMOTO");
        ajustes.Save("ZupRestaurantes", "ServidoresSql", "REMOTO",
                     "Driver=SQLite3;Database=" + fichero);
        cadena_ =
            "Provider=SQLOLEDB.1;Password=kavup;Persist Security Info=True;User ID=sa;Initial "
            "Catalog='ZUPBASE';Data Source=REMOTO";
        // Here the table can only be created through the connection itself, so it is opened once
        // early. The common code at the end connects again, and the table is still there because
        // it lives in a file.
        ConectarBaseDatos(prueba_.p(), cadena_);
        ASSERT_EQ(DE(prueba_.p()).Connection1().State(), 1);
        DE(prueba_.p()).Connection1().Execute(kEsquema);
        break;
      }
    }
    ConectarBaseDatos(prueba_.p(), cadena_);
    ASSERT_EQ(DE(prueba_.p()).Connection1().State(), 1);
  }

  ProgramaPrueba prueba_;
  std::string cadena_;
};

// The parameters are bound by position, so the values passed to Ejecuta must follow the column
// order Codigo, Descripcion, Precio.
const ComandoAlmacenado kAltaArticulo{
    "AltaArticulo", "INSERT INTO Articulos (Codigo, Descripcion, Precio) VALUES (?, ?, ?)", 1};
const ComandoAlmacenado kBuscaArticulo{
    "BuscaArticulo", "SELECT Codigo, Descripcion, Precio FROM Articulos WHERE Codigo >= ?", 1};

TEST_P(EntornoDatosTest, StoredCommandReturnsItsRowsWithCountAndNulls) {
  DataEnvironment1& de = DE(prueba_.p());
  // The three rows cover an accent with an apostrophe, nulls and an empty text. Bound parameters
  // carry the apostrophe without any quoting.
  de.Ejecuta(kAltaArticulo, {"10", "Caña d'or", 1.5});
  de.Ejecuta(kAltaArticulo, {"11", platform::Variant::Null(), platform::Variant::Null()});
  de.Ejecuta(kAltaArticulo, {"12", "", 0.0});
  // Codigo is a text, so ">=" compares as text; of "10", "11" and "12" the last two qualify, hence
  // the count of 2.
  de.Ejecuta(kBuscaArticulo, {"11"});
  platform::Recordset& rs = de.Rs("BuscaArticulo");
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs["codigo"].AsText(), "11");
  EXPECT_TRUE(rs["Descripcion"].IsNull());
  rs.MoveNext();
  // Null and the empty text must stay distinct on every engine: row 11 is null, row 12 is "" and
  // not null.
  EXPECT_FALSE(rs["Descripcion"].IsNull());
  EXPECT_EQ(rs["Descripcion"].AsText(), "");
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  try {
    // Moving from the last row to the end is allowed and sets Eof; only a further step raises.
    rs.MoveNext();
    FAIL() << "MoveNext past the end";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kNoCurrentRecord);
  }
  // Running the command again replaces its record set.
  de.Ejecuta(kBuscaArticulo, {"10"});
  // The record set is fetched from the environment again, since the second run has replaced the
  // one rs was taken from.
  ASSERT_EQ(de.Rs("BuscaArticulo").RecordCount(), 3);
  EXPECT_EQ(de.Rs("BuscaArticulo")["Descripcion"].AsText(), "Caña d'or");
  EXPECT_DOUBLE_EQ(de.Rs("BuscaArticulo")["Precio"].AsDouble(), 1.5);
}

// Each engine reports a missing table in its own way, and all of them must arrive as the same
// number, because callers compare against it.
TEST_P(EntornoDatosTest, MissingTableRaisesTheNumberTheHandlersTest) {
  try {
    DE(prueba_.p()).Connection1().Execute("select * from NoExiste");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kNoSuchTable);
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, EntornoDatosTest,
                         ::testing::Values(MotorEntorno::kServidorEmbebido, MotorEntorno::kAccess,
                                           MotorEntorno::kOdbc),
                         [](const ::testing::TestParamInfo<MotorEntorno>& prueba_info) {
                           // Google Test accepts only letters, digits and underscores in these
                           // suffixes and requires them to be unique; the default branch covers
                           // kOdbc.
                           switch (prueba_info.param) {
                             case MotorEntorno::kServidorEmbebido:
                               return "ServidorEmbebido";
                             case MotorEntorno::kAccess:
                               return "Access";
                             default:
                               return "Odbc";
                           }
                         });

TEST(ComandosTest, CommandTextMayBeChangedInTheCollection) {
  ProgramaPrueba prueba;
  DataEnvironment1& de = DE(prueba.p());
  // Looking up an unregistered name raises instead of creating an entry. Registering returns a
  // reference to the stored command, so a change of CommandText through it shows in the later
  // lookup, which also ignores letter case.
  EXPECT_THROW(de.Comando("PruebasDeInsercion"), platform::Error);
  ComandoAlmacenado& c = de.Comando(ComandoAlmacenado{"PruebasDeInsercion", "INSERT INTO [0]", 1});
  c.CommandText = "INSERT INTO [12]";
  EXPECT_EQ(de.Comando("pruebasdeinsercion").CommandText, "INSERT INTO [12]");
}

}  // namespace
