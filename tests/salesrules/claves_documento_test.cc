/*
 * Checks the document keys, made of type, series and number, and what hangs on them: splitting and
 * building them, the barcode, the status found in the sales tables, the counters for each series
 * and the renumbering of an open document. Keys are normally 15 characters long, and
 * ClaveDocumento and PartesClaveDocumento must undo each other at that length. The plain functions
 * are tested on text alone; the rest run on the fixture's database, where the state left in the
 * tables is compared before and after. Renumbering has a fixture of its own with one open
 * document.
 */
#include "salesrules/claves_documento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"

namespace {

class ClavesDocumentoTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  void Cabecera(const std::string& tabla, const std::string& clave) {
    base_.Ejecuta("INSERT INTO " + tabla + " (Documento) VALUES (?)", {clave});
  }
  void Cobro(const std::string& clave) {
    base_.Ejecuta(
        "INSERT INTO Cobros (NDocumento, ImporteCobrado, FormaCobro) VALUES (?, 5, 'CON')",
        {clave});
  }
  // The series is a Variant so that a place can be stored with NULL as well as with an empty text.
  void Lugar(const std::string& codigo, const platform::Variant& serie) {
    base_.Ejecuta("INSERT INTO LugaresServicios (Codigo, Nombre, Serie) VALUES (?, ?, ?)",
                  {codigo, "Lugar " + codigo, serie});
  }
  Filas Contadores() {
    return base_.Consulta("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY Codigo");
  }
  BaseMaestros base_;
};

TEST(PartesClaveDocumento, SplitsKeysAndCodesWithAndWithoutASeries) {
  struct Caso {
    std::string clave, tipo, serie, numero;
    bool valido;
  };
  // The length settles a digit in second place: F10000000000007 has 15 characters, so 1 is the
  // series, while the 14 of T0000000000123 leave no room for one. An R after the series counts as
  // part of it only when a number follows: TAR1 has series AR, but TAR has series A and the bad
  // number R.
  const std::vector<Caso> casos = {
      {"TA0000000000123", "T", "A", "0000000000123", true},
      {"T0000000000123", "T", "", "0000000000123", true},
      {"F10000000000007", "F", "1", "0000000000007", true},
      {"TA123", "T", "A", "123", true},
      {"T123", "T", "", "123", true},
      {"XT0000000000004", "X", "T", "0000000000004", true},
      // A rectifying series: the till's and "R", the key still 15 long.
      {"TAR000000000001", "T", "AR", "000000000001", true},
      {"F1R000000000002", "F", "1R", "000000000002", true},
      {"TAR1", "T", "AR", "1", true},
      // An ordinary series R, and numbers that begin like one.
      {"TR0000000000005", "T", "R", "0000000000005", true},
      {"TR5", "T", "R", "5", true},
      {"TR55", "T", "R", "55", true},
      {"TAR", "T", "A", "R", false},
      {"TA", "T", "A", "", false},
      {"T", "T", "", "", false},
      {"TA12a", "T", "A", "12a", false},
      {"", "", "", "", false},
  };
  for (const Caso& c : casos) {
    const PartesDocumento partes = PartesClaveDocumento(c.clave);
    EXPECT_EQ(partes.tipo, c.tipo) << c.clave;
    EXPECT_EQ(partes.serie, c.serie) << c.clave;
    EXPECT_EQ(partes.numero, c.numero) << c.clave;
    EXPECT_EQ(partes.valido, c.valido) << c.clave;
    // Only full keys can be rebuilt letter by letter: TA123 would come back padded as
    // TA0000000000123.
    if (c.valido && c.clave.size() == 15) {
      EXPECT_EQ(ClaveDocumento(partes.tipo, partes.serie, partes.numero), c.clave);
    }
  }
}

TEST_F(ClavesDocumentoTest, KeyPadsTheNumberToThirteenAndKeepsTheLastThirteen) {
  EXPECT_EQ(ClaveDocumento("T", "A", "123"), "TA0000000000123");
  EXPECT_EQ(ClaveDocumento("F", "B", "0000000000007"), "FB0000000000007");
  // Fourteen digits do not fit, so the leading 9 is lost. The second letter of the series in the
  // next case takes a place from the number, which is padded to twelve.
  EXPECT_EQ(ClaveDocumento("A", "A", "98765432109876"), "AA8765432109876");
  // A rectifying series' key is as long as every other.
  EXPECT_EQ(ClaveDocumento("T", SerieRectificativa("A"), "12"), "TAR000000000012");
  EXPECT_EQ(ClaveDocumento("T", SerieRectificativa(""), "12"), "TR0000000000012");
  EXPECT_EQ(CodigoCortoDocumento("TAR000000000012"), "TAR12");
}

// The rectifying series of a till, and the till's a series belongs to.
TEST(SerieRectificativa, IsTheTillsSeriesWithAnRAndBelongsToIt) {
  struct Caso {
    std::string serie, rectificativa, caja_de_la_rectificativa;
    bool es;
  };
  const std::vector<Caso> casos = {
      {"A", "AR", "A", true},
      {"1", "1R", "1", true},
      // Without a series, "R": an ordinary series of that name.
      {"", "R", "R", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("[" + c.serie + "]");
    EXPECT_EQ(SerieRectificativa(c.serie), c.rectificativa);
    // The R needs a till's series before it. "R" alone is therefore its own till series, and
    // SerieDeCaja returns it unchanged.
    EXPECT_EQ(EsSerieRectificativa(c.rectificativa), c.es);
    EXPECT_EQ(SerieDeCaja(c.rectificativa), c.caja_de_la_rectificativa);
    EXPECT_FALSE(EsSerieRectificativa(c.serie));
    EXPECT_EQ(SerieDeCaja(c.serie), c.serie);
  }
}

TEST_F(ClavesDocumentoTest, BarcodeIsTypeSeriesCodeNumberAndCheckDigit) {
  struct Caso {
    const char* tipo;
    const char* serie;
    const char* numero;
    const char* codigo;
    const char* numero_despues;
  };
  // The first code reads 0 for type T, 65 for the letter A, 000000123 and the check digit. With
  // weights 1 and 3 in turn the twelve digits add up to 37, and 3 more reach the next ten. Spaces
  // round the series are dropped, and a number that is not numeric counts as 0.
  const Caso casos[] = {
      {"T", "A", "123", "0650000001233", "123"},
      {"A", "A", "999999999", "2659999999994", "999999999"},
      {"F", " B ", "007", "1660000000074", "7"},
      {"A", "Z", "no es numero", "2900000000001", "0"},
      // The letter d has a three-digit code: one digit more.
      {"T", "d", "0000000000042", "01000000000425", "42"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + c.serie + c.numero);
    // The number is passed by reference and comes back rewritten without leading zeros, so each
    // case needs its own copy.
    std::string numero = c.numero;
    EXPECT_EQ(GeneraCodigoBarrasDocumento(p(), c.tipo, c.serie, numero), c.codigo);
    EXPECT_EQ(numero, c.numero_despues);
  }
  EXPECT_TRUE(base_.Mensajes().empty());
}

TEST_F(ClavesDocumentoTest, TenDigitNumberIsReportedAndTheCodeGrows) {
  // One digit more than the nine the code has room for: a message is shown, but a code is still
  // returned, now 14 long.
  std::string numero = "1234567890";
  // The check digit covers only the first 12 of the 13 digits before it.
  EXPECT_EQ(GeneraCodigoBarrasDocumento(p(), "T", "A", numero), "06512345678902");
  EXPECT_EQ(base_.Mensajes(), std::vector<std::string>{"No se pueden generar los codigo de "
                                                       "barras\rponer contadores de Ticket a 0"});
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
}

TEST_F(ClavesDocumentoTest, EmptySeriesOrUnknownTypeReachTheCaller) {
  struct Caso {
    const char* tipo;
    const char* serie;
    int32_t error;
  };
  // A series of blanks is empty once trimmed and has no character to take a code from. Both errors
  // leave the function without a message box of its own.
  const Caso casos[] = {
      {"T", "  ", platform::kInvalidProcedureCall},
      {"X", "A", platform::kTypeMismatch},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + "|" + c.serie);
    std::string numero = "5";
    try {
      GeneraCodigoBarrasDocumento(p(), c.tipo, c.serie, numero);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.error);
    }
  }
}

TEST_F(ClavesDocumentoTest, StatusOfAKeyFollowsTheTablesItStandsIn) {
  // Key 1 stands in both sales tables, and the open day's table wins: its status is SINZETA.
  Cabecera("VentasSinZeta", "TA0000000000001");
  Cabecera("Ventas", "TA0000000000001");
  Cabecera("Ventas", "TA0000000000002");
  Cobro("TA0000000000001");
  Cobro("FA0000000000009");
  struct Caso {
    const char* tipo;
    const char* numero;
    const char* zeta;
    const char* cobro;
  };
  // Document 2 has no row in Cobros, yet its collection status is ZETA because it is in Ventas. A
  // row in Cobros is enough for HAYCOBRO even when no sale is found, as for F 9.
  const Caso casos[] = {
      {"T", "1", "SINZETA", "HAYCOBRO"},
      {"T", "0000000000002", "ZETA", "ZETA"},
      {"T", "3", "NO", "NO"},
      // Collected, though in neither sales table.
      {"F", "9", "NO", "HAYCOBRO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + c.numero);
    EXPECT_EQ(DameEstadoZetaDocumento(p(), c.tipo, "A", c.numero), c.zeta);
    EXPECT_EQ(DameEstadoCobroDocumento(p(), c.tipo, "A", c.numero), c.cobro);
  }
  // State 0 is a closed recordset: the lookups must not leave their shared recordsets open for the
  // next user.
  EXPECT_EQ(DE(p()).Rs(kDevuelveCabecera.Nombre).State(), 0);
  EXPECT_EQ(DE(p()).Rs(kDevuelveCabeceraZeta.Nombre).State(), 0);
}

TEST_F(ClavesDocumentoTest, CountersOfEverySeriesAreCreatedOnceAndKeepTheirNumbers) {
  p().Parte<AjustesVenta>().Serie = "A";
  base_.Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '41')");
  // Two places share series B and get one set of counters. The NULL and the empty series both
  // stand for none and give the bare A, F and T. TA exists beforehand and must keep its 41.
  Lugar("001", "B");
  Lugar("002", "B");
  Lugar("003", platform::Variant::Null());
  Lugar("004", "");
  CreaContadoresSeries(p());
  const Filas esperados{{"A", "0"},  {"AA", "0"}, {"AB", "0"},  {"F", "0"}, {"FA", "0"},
                        {"FB", "0"}, {"T", "0"},  {"TA", "41"}, {"TB", "0"}};
  EXPECT_EQ(Contadores(), esperados);

  // Everything there: the second run only reads, or inserts on condition.
  base_.Sentencias();
  CreaContadoresSeries(p());
  for (const std::string& s : base_.Sentencias()) {
    EXPECT_TRUE(EsConsulta(s) || s == kCreaContadorSiFalta.CommandText)
        << "the second run ran " << s;
  }
  EXPECT_EQ(Contadores(), esperados);
}

// Two tills starting on a new database: the other till creates the
// series' rows while this one is creating them too.
TEST_F(ClavesDocumentoTest, TillsCreatingTheSameCountersAtOnceNeverCollide) {
  bool hecho = false;
  // The hook sees each statement before it runs, which lets the other till's rows slip in just
  // ahead of the first insert. It returns false, so nothing is made to fail, and hecho limits the
  // intrusion to one.
  base_.FallaSi([&](const std::string& sql) {
    if (!hecho && sql.rfind("INSERT INTO ContadorDocumentos", 0) == 0) {
      hecho = true;
      EjecutaEnCatalogo(base_.prueba(), "ZUPBASE",
                        "INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TB', '0'), "
                        "('FB', '0'), ('AB', '0')");
    }
    return false;
  });
  EXPECT_NO_THROW(CreaContadoresSerie(p(), "B"));
  // Without this the test could pass with no collision having taken place.
  EXPECT_TRUE(hecho);
  EXPECT_EQ(Contadores(), (Filas{{"AB", "0"}, {"FB", "0"}, {"TB", "0"}}));
}

TEST_F(ClavesDocumentoTest, ReadingTheGlobalParametersCreatesTheCounters) {
  p().Parte<AjustesVenta>().Serie = "A";
  Lugar("001", "C");
  LeerparametrosGlobales(p());
  // Three types for the till's series A and three for the place's series C. No bare counters
  // appear, since neither series is empty.
  const Filas esperados{{"AA", "0"}, {"AC", "0"}, {"FA", "0"},
                        {"FC", "0"}, {"TA", "0"}, {"TC", "0"}};
  EXPECT_EQ(Contadores(), esperados);
  LeerparametrosGlobales(p());
  EXPECT_EQ(Contadores(), esperados);
}

// Holds an open document of two lines and, under the same key, a sale already closed by a Z.
// Renumbering must move the first and leave the second alone.
class RenumeracionTest : public ClavesDocumentoTest {
 protected:
  RenumeracionTest() {
    base_.Ejecuta(
        "INSERT INTO VentasSinZeta (Documento, Serie, Numero, Tipo) "
        "VALUES ('TA0000000000005', 'A', 5, 'T')");
    for (int linea : {1, 2}) {
      base_.Ejecuta("INSERT INTO LineasVentasSinZeta (Documento, Linea) VALUES (?, ?)",
                    {"TA0000000000005", linea});
    }
    // A recorded sale of an earlier day under the same key.
    base_.Ejecuta("INSERT INTO Ventas (Z, Documento) VALUES (3, 'TA0000000000005')");
    base_.Ejecuta(
        "INSERT INTO LineasVentas (Z, Documento, Nlinea) VALUES (3, 'TA0000000000005', 1)");
  }
  bool Renumera() {
    return RenumeraDocumentoAbierto(p(), "TA0000000000005", "TB0000000000012", "B", "12");
  }
  // Header and lines come back in one list: the second column is the series or the line number,
  // and lines get an empty third column so that both halves of the union match.
  Filas Abierto() {
    return base_.Consulta(
        "SELECT Documento, Serie, Numero FROM VentasSinZeta UNION ALL "
        "SELECT Documento, Linea, '' FROM LineasVentasSinZeta ORDER BY 1, 2");
  }
  Filas Grabado() {
    return base_.Consulta(
        "SELECT Documento FROM Ventas UNION ALL SELECT Documento FROM LineasVentas");
  }
};

TEST_F(RenumeracionTest, LinesAndHeaderOfTheOpenDayTakeTheNewKey) {
  EXPECT_TRUE(Renumera());
  EXPECT_EQ(Abierto(), (Filas{{"TB0000000000012", "1", ""},
                              {"TB0000000000012", "2", ""},
                              {"TB0000000000012", "B", "12"}}));
  EXPECT_EQ(Grabado(), (Filas{{"TA0000000000005"}, {"TA0000000000005"}}));
}

TEST_F(RenumeracionTest, AFailedHeaderUpdateLeavesTheLinesUnderTheOldKey) {
  // The lines' update runs; the header's fails in the database.
  base_.Ejecuta("DROP TABLE VentasSinZeta");
  EXPECT_FALSE(Renumera());
  // The lines had already been changed when the header failed, so finding the old key here means
  // that the whole transaction was undone.
  EXPECT_EQ(base_.Consulta("SELECT Documento, Linea FROM LineasVentasSinZeta ORDER BY Linea"),
            (Filas{{"TA0000000000005", "1"}, {"TA0000000000005", "2"}}));
  EXPECT_TRUE(base_.Mensajes().empty());
  EXPECT_TRUE(base_.Log().empty());
  // Nothing was left pending: the next transaction is the outer one.
  EXPECT_EQ(DE(p()).Connection1().BeginTrans(), 1);
  DE(p()).Connection1().RollbackTrans();
}

// Before, the document was moved onto the key and two documents shared it.
TEST_F(RenumeracionTest, AKeyInUseIsRefusedAndNothingMoves) {
  struct Caso {
    const char* como;
    const char* sql;
  };
  // Each case puts the new key in a different table, so one hit in any of the three is enough to
  // refuse it.
  const Caso casos[] = {
      {"a header of the open day",
       "INSERT INTO VentasSinZeta (Documento, Serie, Numero, Tipo) "
       "VALUES ('TB0000000000012', 'B', 12, 'T')"},
      {"a line of the open day",
       "INSERT INTO LineasVentasSinZeta (Documento, Linea) VALUES ('TB0000000000012', 1)"},
      {"a header closed by a Z", "INSERT INTO Ventas (Z, Documento) VALUES (2, 'TB0000000000012')"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    base_.Ejecuta(c.sql);
    const Filas abierto = Abierto();
    const Filas grabado = Grabado();
    EXPECT_FALSE(Renumera());
    EXPECT_EQ(Abierto(), abierto);
    EXPECT_EQ(Grabado(), grabado);
    EXPECT_EQ(base_.Log(),
              std::vector<std::string>{"RenumeraDocumentoAbierto TB0000000000012 en uso"});
    // Frees the key again; otherwise the next case would be refused because of this row and would
    // prove nothing about its own table.
    for (const char* tabla : {"VentasSinZeta", "LineasVentasSinZeta", "Ventas"}) {
      base_.Ejecuta(std::string("DELETE FROM ") + tabla + " WHERE Documento = 'TB0000000000012'");
    }
  }
  // Nothing was left pending.
  EXPECT_EQ(DE(p()).Connection1().BeginTrans(), 1);
  DE(p()).Connection1().RollbackTrans();
}

}  // namespace
