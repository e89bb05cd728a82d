/*
 * Covers the reads of a table's lines on both dialects. SQL Server keeps the lines of all tables
 * in one shared table with common numbering, while Access has a line table for each code, numbered
 * from 1, so some expectations differ. Lines are inserted first, then a read function is called
 * and its rows, the last statement kept, or the log are compared. The kitchen check also takes the
 * current table from the sale session, which must be set before the call.
 */
#include "data/lineas_mesa_lectura.h"

#include <gtest/gtest.h>

#include "comun/lineas_prueba.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "platform/database_errors.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// Inserts a line of the table with the flags and the amount.
std::string InsertaLinea(InstalacionLineas& inst, const std::string& mesa, bool cocina,
                         bool impreso, const std::string& precio = "3,6") {
  // Starts from the sample line and replaces only the flags and the amount; a true flag is written
  // as "-1". The return value is the number the new line got.
  ValoresLineaMesa v = InstalacionLineas::LineaEjemplo(mesa);
  v.Cocina = cocina ? "-1" : "0";
  v.Impreso = impreso ? "-1" : "0";
  v.Precio = precio;
  return inst.Inserta(v);
}

// Walks the recordset to its end and keeps the order of the rows, so comparing the result also
// checks the sorting.
std::vector<std::string> Numeros(platform::Recordset rs) {
  std::vector<std::string> numeros;
  for (; !rs.Eof(); rs.MoveNext()) numeros.push_back(rs["nlinea"].AsText());
  return numeros;
}

// Keeps short forms of the insert and of the last statement, both bound to the installation of the
// running dialect.
class LecturaLineasTest : public PruebaDosDialectos {
 protected:
  std::string Linea(const std::string& mesa, bool cocina, bool impreso,
                    const std::string& precio = "3,6") {
    return InsertaLinea(inst_, mesa, cocina, impreso, precio);
  }
  const std::string& UltimaSql() { return p().Parte<UltimaSentencia>().UltimaSql; }
};

TEST_P(LecturaLineasTest, TotalsOfATableWithoutLinesAreNull) {
  platform::Recordset importe = ImporteMesa(p(), "12");
  // The totals are aggregates, so a table without lines gives one row holding null, not an empty
  // recordset.
  ASSERT_EQ(importe.RecordCount(), 1);
  EXPECT_TRUE(importe["Importe"].IsNull());
  platform::Recordset maximo = MaximoNumeroLinea(p(), "12");
  ASSERT_EQ(maximo.RecordCount(), 1);
  EXPECT_TRUE(maximo["codigointerno"].IsNull());
}

TEST_P(LecturaLineasTest, TotalsAddUpTheTablesOwnLines) {
  Linea("12", false, false, "3,6");
  const std::string ultima = Linea("12", false, false, "1,4");
  Linea("15", false, false, "100");
  // 3.6 + 1.4 = 5.0; the 100 of table 15 must not be counted, which matters on SQL Server, where
  // both tables share one store.
  EXPECT_DOUBLE_EQ(ImporteMesa(p(), "12")["Importe"].AsDouble(), 5.0);
  EXPECT_EQ(MaximoNumeroLinea(p(), "12")["codigointerno"].AsText(), ultima);
}

TEST_P(LecturaLineasTest, ReadsKeepTheirStatementInUltimaSqlButTheHighestNumberDoesNot) {
  const std::string n = Linea("12", false, false);
  platform::Recordset rs = LeerLineaMesa(p(), "12", n);
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["DESCRIPCION"], Variant("Caña d'or"));
  const std::string leida = UltimaSql();
  // On SQL Server the table code is a bound value beside the line number; on Access it is the name
  // of the table read, so only the line number is bound.
  EXPECT_EQ(leida, inst_.EsServidor() ? "SELECT * FROM  Mesas WHERE nmesa=? and nlinea =?"
                                      : "SELECT * FROM [12] WHERE nlinea =?");
  // Another read runs in between, and the kept statement must still be that of the single line.
  MaximoNumeroLinea(p(), "12");
  EXPECT_EQ(UltimaSql(), leida);
}

TEST_P(LecturaLineasTest, OneLineReadsFindOnlyThatLineOfThatTable) {
  const std::string n = Linea("12", false, false);
  const std::string otra = Linea("15", false, false);
  // Both functions share one signature and must behave alike, so the same checks run on each.
  for (auto lee : {LeerLineaMesa, BuscarLineaMesa}) {
    EXPECT_EQ(Numeros(lee(p(), "12", n)), std::vector<std::string>{n});
    // On Access both tables number their lines from 1.
    platform::Recordset rs = lee(p(), "12", otra);
    // On Access, number 1 exists in both tables, so the read finds a row, but it must be the one
    // of table 12.
    EXPECT_EQ(rs.RecordCount(), inst_.EsServidor() ? 0 : 1);
    for (; !rs.Eof(); rs.MoveNext()) EXPECT_EQ(rs["NMESA"], Variant("12"));
    // Text added after the number raises an error instead of widening the condition.
    EXPECT_THROW(lee(p(), "12", n + " or 1=1"), platform::Error);
  }
}

TEST_P(LecturaLineasTest, FlagReadsSelectTheirLinesInLineOrder) {
  // The four lines cover each combination of the two flags, inserted in ascending number order.
  // The line in table 15 has both flags set, so a read that ignored the table would return it too.
  const std::string nada = Linea("12", false, false);
  const std::string cocina = Linea("12", true, false);
  const std::string ambas = Linea("12", true, true);
  const std::string impresa = Linea("12", false, true);
  Linea("15", true, true);
  using V = std::vector<std::string>;
  EXPECT_EQ(Numeros(LeerLineasMesa(p(), "12")), (V{nada, cocina, ambas, impresa}));
  EXPECT_EQ(Numeros(LeerLineasMesaImpresas(p(), "12", true)), (V{ambas, impresa}));
  EXPECT_EQ(Numeros(LeerLineasMesaImpresas(p(), "12", false)), (V{nada, cocina}));
  // The count comes back as a row with the column "suma", so the number of rows says nothing about
  // the number of lines.
  EXPECT_EQ(ContarLineasImpresas(p(), "12", true)["suma"].AsInt(), 2);
  EXPECT_EQ(ContarLineasImpresas(p(), "12", false)["suma"].AsInt(), 2);
  EXPECT_EQ(LeerLineasCocina(p(), "12", true).RecordCount(), 2);
  EXPECT_EQ(LeerLineasCocina(p(), "12", false).RecordCount(), 2);
  struct Caso {
    bool cocina, impreso;
    std::string linea;
  };
  for (const Caso& c : {Caso{false, false, nada}, Caso{true, false, cocina},
                        Caso{true, true, ambas}, Caso{false, true, impresa}}) {
    SCOPED_TRACE(c.linea);
    // With both flags given, each combination must select exactly one of the four lines.
    EXPECT_EQ(Numeros(LeerLineasCocinaImpreso(p(), "12", c.cocina, c.impreso)), V{c.linea});
  }
}

TEST_P(LecturaLineasTest, EstaEnCocinaAsksEveryListedLineOfTheCurrentTable) {
  const std::string enviada = Linea("12", true, false);
  const std::string enviada2 = Linea("12", true, true);
  const std::string pendiente = Linea("12", false, false);
  // The check gets only the list of numbers; the table they belong to comes from the session.
  p().Parte<SesionVenta>().HazMesaActual("12");
  struct Caso {
    std::string lista;
    bool esperado;
  };
  // The list joins line numbers with "#". The answer is true only when every listed line was sent,
  // so one pending line in either position makes it false, and so does an empty list.
  const Caso casos[] = {
      {enviada + "#" + pendiente, false},
      {enviada + "#" + enviada2, true},
      {enviada, true},
      {pendiente + "#" + enviada, false},
      {"", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    EXPECT_EQ(EstaEnCocina(p(), c.lista), c.esperado);
  }
  EXPECT_TRUE(inst_.LineasLog().empty());
}

TEST_P(LecturaLineasTest, EstaEnCocinaDoesNotCountALineItCannotReadAsSent) {
  const std::string enviada = Linea("12", true, false);
  const std::string otra_mesa = Linea("15", true, false);
  p().Parte<SesionVenta>().HazMesaActual("12");
  struct Caso {
    std::string lista;
    int32_t error;
  };
  // A number that is not in the table raises a missing record. A "#" at the end leaves an empty
  // last entry, which is no number and raises a type mismatch, even though the first line was
  // sent.
  std::vector<Caso> casos{
      {enviada + "#9999", platform::kNoCurrentRecord},
      {enviada + "#", platform::kTypeMismatch},
      {"1 or 1=1", platform::kTypeMismatch},
  };
  // A line of another table (on Access both tables number from 1).
  if (inst_.EsServidor()) casos.push_back({enviada + "#" + otra_mesa, platform::kNoCurrentRecord});
  size_t lineas_log = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    try {
      EstaEnCocina(p(), c.lista);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.error);
    }
    std::vector<std::string> log = inst_.LineasLog();
    // Each failure is both raised to the caller and logged, adding exactly one line per case.
    ASSERT_EQ(log.size(), lineas_log + 1);
    EXPECT_NE(log.back().find(" EstaEnCocina"), std::string::npos) << log.back();
    lineas_log = log.size();
    // The daily log does not repeat a text: make the next one differ.
    p().Nucleo().UltimoMensajeLog.clear();
  }
}

TEST_P(LecturaLineasTest, EstaEnCocinaPassesAFailedStatementToTheCaller) {
  const std::string enviada = Linea("12", true, false);
  p().Parte<SesionVenta>().HazMesaActual("12");
  // The failure is switched on only after the insert, which would otherwise fail as well.
  inst_.FallaSi([](const std::string&) { return true; });
  EXPECT_THROW(EstaEnCocina(p(), enviada), platform::Error);
  std::vector<std::string> log = inst_.LineasLog();
  ASSERT_EQ(log.size(), 1u);
  // The error text follows the function name with no space between them.
  EXPECT_NE(log[0].find(" EstaEnCocinaFallo simulado"), std::string::npos) << log[0];
}

TEST_P(LecturaLineasTest, LeerLineasPorNumerosReadsTheCloseOrdersLinesOnSqlServerOnly) {
  const std::string a = Linea("12", false, false);
  Linea("12", false, false);
  const std::string b = Linea("15", false, false);
  // Forgets the statements of the inserts, so that the empty list expected on Access speaks of the
  // read alone.
  inst_.Olvida();
  // The line number is the part after "#". The entries are given as b, a but come back as a, b,
  // because the statement sorts by line number.
  platform::Recordset rs = LeerLineasPorNumeros(p(), {"2#" + b, "1#" + a});
  if (!inst_.EsServidor()) {
    // On Access the result is a closed recordset and no statement is sent, so a caller must look
    // at the state before reading rows.
    EXPECT_EQ(rs.State(), 0);
    EXPECT_TRUE(inst_.Sentencias().empty());
    return;
  }
  EXPECT_EQ(Numeros(std::move(rs)), (std::vector<std::string>{a, b}));
  EXPECT_EQ(UltimaSql(), "select * from mesas where nlinea = ? or nlinea= ? order by nlinea");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, LecturaLineasTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

TEST(LecturaLineasAccessTest, ReadsRefuseATableCodeThatIsNoNumber) {
  InstalacionLineas inst(Dialecto::kAccess);
  // On Access the table code becomes part of the statement as a table name, which cannot be bound
  // as a value, so anything but a number is refused before a statement is sent.
  for (const char* mesa : {"", "12 where 1=1", "[12]", "1a"}) {
    SCOPED_TRACE(mesa);
    try {
      LeerLineasMesa(inst.p(), mesa);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kInvalidProcedureCall);
    }
  }
  EXPECT_TRUE(inst.Sentencias().empty());
}

TEST(LecturaLineasSqlServerTest, LeerLineasPorNumerosRefusesAndLogsEntriesWithoutAWholeNumber) {
  InstalacionLineas inst(Dialecto::kSqlServer);
  const std::string a = InsertaLinea(inst, "12", false, false);
  // A second line in the table would come back too if the " or 1=1" of the first entry had any
  // effect.
  InsertaLinea(inst, "12", false, false);
  EXPECT_EQ(Numeros(LeerLineasPorNumeros(inst.p(),
                                         {"1#" + a + " or 1=1", "2#" + a, "sin numero", "3#x"})),
            std::vector<std::string>{a});
  std::vector<std::string> log = inst.LineasLog();
  // Three of the four entries are refused, each with its own log line in the order given, while
  // the good one is still read.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find(" LeerLineasPorNumeros linea rechazada: 1#" + a + " or 1=1"),
            std::string::npos)
      << log[0];
  EXPECT_NE(log[1].find("rechazada: sin numero"), std::string::npos);
  EXPECT_NE(log[2].find("rechazada: 3#x"), std::string::npos);
  platform::Recordset ninguna = LeerLineasPorNumeros(inst.p(), {"3#x"});
  // With every entry refused the result is open but empty, unlike the closed one on Access.
  EXPECT_EQ(ninguna.State(), 1);
  EXPECT_EQ(ninguna.RecordCount(), 0);
}

}  // namespace
