// Tables and indexes defined and changed with the statements the program
// writes in each dialect.

#include <gtest/gtest.h>

#include "database_test_support.h"

namespace platform {
namespace {

class DdlTest : public ::testing::Test {
 protected:
  std::vector<std::vector<std::string>> Rows(Connection& db, const std::string& sql) {
    Recordset rs = db.Execute(sql);
    return AllRows(rs);
  }

  DatabaseFixture fx_;
};

// Runs several spellings of CREATE TABLE and ALTER TABLE ADD and checks their effect through later
// queries: numbering from 1, text compared without case but with accents, and defaults.
TEST_F(DdlTest, SqlServerTablesGetIdentityCollationAndDefaults) {
  auto db = fx_.Open(fx_.NewCatalog());
  db->Execute(
      "CREATE TABLE Festivos ( IDFESTIVOS int IDENTITY(1,1) PRIMARY KEY,FECHA datetime NOT "
      "NULL,DESCRIPCION nvarchar(20) NULL)");
  db->Execute("INSERT INTO Festivos (FECHA,DESCRIPCION) VALUES ('2017-05-05','DIA DE LA MADRE')");
  db->Execute("INSERT INTO Festivos (FECHA,DESCRIPCION) VALUES ('2017-05-08','MI DIA')");
  EXPECT_EQ(Rows(*db, "select IDFESTIVOS, FECHA from festivos where descripcion = 'mi día'"),
            (std::vector<std::vector<std::string>>{}));  // accents count
  // Only the second row matches, and its key of 2 shows that the identity counted both inserts.
  EXPECT_EQ(Rows(*db, "select IDFESTIVOS, FECHA from festivos where descripcion = 'mi dia'"),
            (std::vector<std::vector<std::string>>{{"2", "2017-05-08 00:00:00"}}));

  // The brackets, schema prefix, filegroup and index options are all part of the text; the table
  // must still number its rows and compare its nvarchar(max) column without case.
  db->Execute(
      "CREATE TABLE [dbo].[FCertificadaConcatena]( [Id] [int] IDENTITY(1, 1) NOT NULL, [Caja] "
      "[nvarchar](2) NULL, [QuienBloquea] nvarchar(max), CONSTRAINT [PK_F] PRIMARY KEY CLUSTERED "
      "([Id] ASC) WITH (PAD_INDEX = OFF) ON [PRIMARY]) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]");
  db->Execute(
      "CREATE TABLE OrdenesImpresion( nlinea INT NOT NULL IDENTITY ,Nmesa  integer ,Impreso bit)");
  db->Execute("insert into OrdenesImpresion (Nmesa, Impreso) values (12, 0)");
  // The row already in the table must take the defaults of the columns added here and below, so
  // the query further down finds url as 'x' when it asks for 'X'.
  db->Execute(
      "Alter table OrdenesImpresion add huella nvarchar(max) defaulT '',Url nvarchar(max) default "
      "'x'");
  db->Execute("ALTER TABLE OrdenesImpresion ADD  EspacioCab float default 0");
  EXPECT_EQ(
      Rows(*db, "select nlinea, huella, Url, EspacioCab from OrdenesImpresion where url = 'X'"),
      (std::vector<std::vector<std::string>>{{"1", "", "x", "0"}}));
  db->Execute("insert into FCertificadaConcatena (Caja, QuienBloquea) values ('01', 'yo')");
  EXPECT_EQ(Rows(*db, "select Id from FCertificadaConcatena where QuienBloquea = 'YO'"),
            (std::vector<std::vector<std::string>>{{"1"}}));
}

// Changing a column's type has to carry the rows, identity, defaults and indexes over. When one
// value does not convert, the statement fails and the table stays as it was.
TEST_F(DdlTest, AlterColumnConvertsTheRowsOrChangesNothing) {
  auto db = fx_.Open(fx_.NewCatalog());
  db->Execute(
      "CREATE TABLE Mesas (Nlinea int IDENTITY(1,1), fecha nvarchar(10), hora nvarchar(8), Lugar "
      "nvarchar(50) DEFAULT 'x')");
  // The index has the same name as its column, and that column is the one changed next.
  db->Execute("CREATE INDEX fecha ON Mesas (fecha)");
  // Both values go in as text, day first with a two-digit year, so the ALTER statements below have
  // real conversions to do: '15/12/26' must become 15 December 2026.
  db->Execute("INSERT INTO Mesas (fecha, hora, Lugar) VALUES ('15/12/26', '9:05:00', 'Barra')");
  db->Execute("ALTER TABLE Mesas ALTER COLUMN fecha datetime");
  db->Execute("ALTER TABLE Mesas ALTER COLUMN hora time(0)");
  db->Execute("ALTER TABLE MESAS alter column Lugar nvarchar(200)");
  Recordset rs = db->Execute("SELECT * FROM Mesas WHERE lugar = 'BARRA' AND fecha = '15/12/2026'");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["fecha"], Variant(DateTime::FromCivil(2026, 12, 15)));
  // A time without a date is held on 30 December 1899, the day zero of OLE dates.
  EXPECT_EQ(rs["hora"], Variant(DateTime::FromCivil(1899, 12, 30, 9, 5, 0)));
  // Leaves out Nlinea and Lugar, so the next query can show that numbering goes on at 2 and that
  // the default 'x' still applies after three changes of column.
  db->Execute("INSERT INTO Mesas (fecha) VALUES ('16/12/2026')");
  EXPECT_EQ(Rows(*db, "SELECT Nlinea, Lugar FROM Mesas WHERE fecha > '15/12/2026'"),
            (std::vector<std::vector<std::string>>{{"2", "x"}}));  // identity and default kept
  db->Execute("DROP INDEX fecha ON Mesas");  // the index came through the rebuild

  db->Execute("UPDATE Mesas SET Lugar = 'no es fecha' WHERE Nlinea = 2");
  // Neither 'Barra' nor 'no es fecha' is a date, so the conversion cannot succeed, and the query
  // after it must find both texts untouched.
  EXPECT_ERROR(db->Execute("ALTER TABLE Mesas ALTER COLUMN Lugar datetime NOT NULL"),
               kConversionFailed);
  EXPECT_EQ(Rows(*db, "SELECT Lugar FROM Mesas ORDER BY Nlinea"),
            (std::vector<std::vector<std::string>>{{"Barra"}, {"no es fecha"}}));
  EXPECT_ERROR(db->Execute("ALTER TABLE Mesas ALTER COLUMN nada int"), kCommandError);
  EXPECT_ERROR(db->Execute("ALTER TABLE NoHay ALTER COLUMN nada int"), kNoSuchTable);
}

// Covers both forms of sp_rename, index names that repeat across tables, a key added to an
// existing table, and maintenance statements that must be accepted.
TEST_F(DdlTest, RenamesIndexesAndKeysOfSqlServer) {
  auto db = fx_.Open(fx_.NewCatalog());
  db->Execute("CREATE TABLE [0] (nlinea int IDENTITY(1,1), nmesa nvarchar(50))");
  db->Execute("INSERT INTO [0] (nmesa) VALUES ('12')");
  // The named-argument form takes the table name without brackets, although statements have to
  // write it as [0].
  db->Execute("EXEC sys.sp_rename @objname = '0', @newname = 'Mesas'");
  EXPECT_EQ(Rows(*db, "select nmesa from mesas"), (std::vector<std::vector<std::string>>{{"12"}}));
  EXPECT_ERROR(db->Execute("select * from [0]"), kNoSuchTable);
  // For a column the first argument is table and column joined by a dot, while the new name stands
  // alone.
  db->Execute("exec sp_rename 'Mesas.nmesa', 'NMESA2', 'COLUMN'");
  EXPECT_EQ(Rows(*db, "select nmesa2 from mesas"), (std::vector<std::vector<std::string>>{{"12"}}));

  db->Execute("CREATE TABLE bote (fecha datetime, hora time(0))");
  // Index names are local to their table in SQL Server, whereas SQLite keeps one set of names per
  // database, so two indexes called fecha must not collide.
  db->Execute("CREATE INDEX fecha ON Mesas (nmesa2); CREATE INDEX fecha ON bote(fecha)");
  db->Execute("drop index fecha on Mesas, fecha on bote");
  // A second drop fails, which shows that the statement above removed both indexes and not just
  // the first.
  EXPECT_ERROR(db->Execute("drop index fecha on bote"), kCommandError);

  db->Execute("CREATE TABLE presupuesto (npre nvarchar(10))");
  db->Execute("ALTER TABLE presupuesto alter column npre int  ");
  db->Execute("ALTER TABLE presupuesto add primary key (npre)  ");
  db->Execute("INSERT INTO presupuesto VALUES (1)");
  EXPECT_ERROR(db->Execute("INSERT INTO presupuesto VALUES (1)"), kIntegrityViolation);
  // There is no result to compare; the test fails if either statement raises an error.
  db->Execute("USE  Zov;DBCC SHRINKDATABASE(N'Zov');");
}

// The table is called 12 and is written both bare and in backquotes, so a number after FROM,
// UPDATE or ALTER TABLE has to be taken as a name.
TEST_F(DdlTest, JetPerTableLayoutRunsAsWritten) {
  auto db = fx_.Open(fx_.NewJetDatabase());
  db->Execute(
      "create table 12 (nlinea autoincrement ,NMESA TEXT(50),CAJA TEXT(3),CODIGO "
      "TEXT(20),DESCRIPCION TEXT(100),Cantidad double,Punitario double,Precio double,GRupo "
      "text(2),Lugarpreparacion text(200),codigofamilia text(4), Operador text(10),Fecha date, "
      "hora date,norden text(15), impreso bit , cocina bit ,Calificador1 integer,puntos "
      "integer,Aceleraborrado bit ,Casa bit , Loca bit ,TipoArticulo text(1),Ivaarticulo double)");
  // Jet reads the quantity text by the regional settings: "1,5" is 1.5.
  for (const char* impreso : {"0", "-1"}) {
    // Every value is bound as text, whatever the column's type. The two rows differ only in
    // impreso, which the DELETE below depends on.
    db->Execute(
        "INSERT INTO `12` (AceleraBorrado, Caja, Cantidad, Descripcion, Fecha, Hora, Impreso, "
        "NMESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {"0", "001", "1,5", "Caña d'or", "15/12/26", "10:30:00", impreso, "12"});
  }
  EXPECT_EQ(Rows(*db, "SELECT MAX(Nlinea) AS codigointerno FROM 12"),
            (std::vector<std::vector<std::string>>{{"2"}}));
  // A date between # signs is read month first, while the bound '15/12/26' was read day first;
  // both must mean the same day.
  EXPECT_EQ(
      Rows(*db, "SELECT descripcion, cantidad, fecha, hora FROM 12 WHERE fecha = #12/15/2026#"),
      (std::vector<std::vector<std::string>>{
          {"Caña d'or", "1.5", "2026-12-15 00:00:00", "10:30:00"},
          {"Caña d'or", "1.5", "2026-12-15 00:00:00", "10:30:00"}}));
  // NOT binds tighter than AND, and AND tighter than OR. With AceleraBorrado 0 in both rows, only
  // the row with impreso 0 qualifies, so row 2 stays for the checks below.
  EXPECT_EQ(
      db->Execute("DELETE FROM 12 where AceleraBorrado or not aceleraborrado and (not impreso )")
          .RecordsAffected(),
      1);
  db->Execute("ALTER TABLE 12 alter column Lugarpreparacion TEXT(250)");
  db->Execute("UPDATE 12 SET Lugarpreparacion = 'Barra'");
  // The changed column must still compare without case.
  EXPECT_EQ(Rows(*db, "SELECT nlinea FROM 12 WHERE lugarpreparacion = 'BARRA'"),
            (std::vector<std::vector<std::string>>{{"2"}}));

  db->Execute("Create table ImpresorasCocina (Id autoincrement,Codigo text(100),Emergencias bit)");
  db->Execute(
      "alter table IMPRESORASCOCINA add CONSTRAINT pkemergencias PRIMARY KEY (codigo,emergencias)");
  db->Execute("ALTER TABLE IMPRESORASCOCINA ADD  PuertoVirtual text(5)  ");
  db->Execute(
      "insert into ImpresorasCocina (Codigo, Emergencias, PuertoVirtual) values ('a', 0, '-')");
  // 'A' equals 'a' in the key, and Emergencias is 0 in both rows, so the pair is a duplicate.
  EXPECT_ERROR(db->Execute("insert into ImpresorasCocina (Codigo, Emergencias) values ('A', 0)"),
               kIntegrityViolation);
  // The key's index goes by the name given in the constraint, so the name PrimaryKey finds nothing
  // here.
  EXPECT_ERROR(db->Execute("DROP INDEX PrimaryKey ON IMPRESORASCOCINA"), kCommandError);
  db->Execute("DROP INDEX pkemergencias ON IMPRESORASCOCINA");
  db->Execute("DELETE * FROM ImpresorasCocina");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(JetNumberTextTest, TextForANumberColumnIsReadByTheRegionalSettings) {
  DatabaseFixture fx;
  auto db = fx.Open(fx.NewJetDatabase());
  db->Execute("create table t (n double, c text(20))");
  struct Caso {
    const char* texto;
    const char* numero;  // as read back
  };
  // The comma marks decimals and the point groups thousands, so "1.234,5" is 1234.5.
  const Caso casos[] = {{"1,5", "1.5"}, {"1.234,5", "1234.5"}, {"-2", "-2"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    db->Execute("delete from t");
    db->Execute("insert into t (n, c) values (?, ?)", {c.texto, c.texto});
    // The same text is now compared with the number column, so it must be read by the same rule as
    // on insert or the row is not found.
    Recordset rs = db->Execute("select n, c from t where n = ?", {c.texto});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["n"].AsText(), c.numero);
    EXPECT_EQ(rs["c"].AsText(), c.texto);  // a text column keeps the text
  }
}

}  // namespace
}  // namespace platform
