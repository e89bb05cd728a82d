/*
 * Checks the start-up step that makes sure ContadorDocumentos has a row for each of the thirteen
 * standard document counters. ComprobarContadorDocumento takes the codes one after another,
 * inserts those that are missing with number 0 and never changes a number already stored. An error
 * ends the loop, keeps the rows made so far and gives one message on screen. The tests follow it
 * through what BaseMaestros records: statements, messages and log lines.
 */
#include "masterdata/contadores_documento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "masterdata/maestros_prueba.h"

namespace {

class ContadoresDocumentoTest : public ::testing::Test {
 protected:
  BaseMaestros base_;
};

TEST_F(ContadoresDocumentoTest, EmptyTableGetsTheThirteenCountersAtZero) {
  ComprobarContadorDocumento(base_.p());
  EXPECT_EQ(base_.Consulta("select Codigo, Numero from ContadorDocumentos order by Codigo"),
            (Filas{{"FC", "0"},
                   {"FX", "0"},
                   {"TB", "0"},
                   {"TC", "0"},
                   {"TX", "0"},
                   {"X1", "0"},
                   {"X2", "0"},
                   {"X3", "0"},
                   {"X4", "0"},
                   {"Z1", "0"},
                   {"Z2", "0"},
                   {"Z3", "0"},
                   {"Z4", "0"}}));
  EXPECT_TRUE(base_.Mensajes().empty());
}

TEST_F(ContadoresDocumentoTest, OnlyMissingCountersAreAddedAndNumbersAreKept) {
  for (const char* codigo : kContadoresEstandar) {
    const std::string c = codigo;
    // Z3 and X4 are left out so that the check has two rows to create. TX gets a number of its own
    // to show that a used counter is not reset.
    if (c == "Z3" || c == "X4") continue;
    base_.Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES (?, ?)",
                  {c, c == "TX" ? "1532" : "7"});
  }
  ComprobarContadorDocumento(base_.p());
  // Leaving out the rows with 7 shows just TX and the two new rows; the count below confirms that
  // the others are still there.
  EXPECT_EQ(base_.Consulta("select Codigo, Numero from ContadorDocumentos where Numero <> '7' "
                           "order by Codigo"),
            (Filas{{"TX", "1532"}, {"X4", "0"}, {"Z3", "0"}}));
  EXPECT_EQ(base_.Consulta("select count(*) from ContadorDocumentos"), (Filas{{"13"}}));

  // All thirteen there: the check only reads.
  const Filas antes = base_.Tabla("ContadorDocumentos", "Codigo");
  // Reading the statements also empties the record, so the loop below sees only what the second
  // check ran.
  base_.Sentencias();
  ComprobarContadorDocumento(base_.p());
  for (const std::string& s : base_.Sentencias()) {
    EXPECT_TRUE(EsConsulta(s)) << "the second check ran " << s;
  }
  EXPECT_EQ(base_.Tabla("ContadorDocumentos", "Codigo"), antes);
}

// Another till starting at the same moment makes the first row between this
// check's query and its insert: the number it gave stays, nothing is said,
// and the check goes on with the other codes.
TEST(ContadoresDocumentoCarrera, ARowAnotherTillMadeMeanwhileIsNoError) {
  for (const bool sql_server : {true, false}) {
    SCOPED_TRACE(sql_server ? "servidor" : "access");
    BaseMaestros base(sql_server);
    BaseMaestros* b = &base;
    // The condition is used as a hook that runs just before a statement: it returns false each
    // time, so no statement is refused. hecho is set before the nested insert, because that insert
    // has the same prefix and would otherwise enter this branch again.
    b->FallaSi([b, hecho = false](const std::string& s) mutable {
      if (hecho || s.find("INSERT INTO ContadorDocumentos") != 0) return false;
      hecho = true;
      b->Ejecuta("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TX', '5')");
      return false;
    });
    ComprobarContadorDocumento(base.p());
    EXPECT_TRUE(base.Mensajes().empty()) << ::testing::PrintToString(base.Mensajes());
    EXPECT_EQ(base.Consulta("select count(*) from ContadorDocumentos"), (Filas{{"13"}}));
    // TX is the first code checked, so its row is the one made in between. It must keep 5, and the
    // count of 13 shows that no second TX row was added.
    EXPECT_EQ(base.Consulta("select Codigo from ContadorDocumentos where Numero = '5' order by "
                            "Codigo"),
              (Filas{{"TX"}}));
  }
}

TEST_F(ContadoresDocumentoTest, UnreadableTableGivesOneMessageAndCreatesNothing) {
  base_.Ejecuta("DROP TABLE ContadorDocumentos");
  // Any value other than 0 would do; it lets the test see that the failure path puts the pointer
  // back to 0.
  base_.p().Pantalla().SetMousePointer(11);
  ComprobarContadorDocumento(base_.p());
  const std::vector<std::string> mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  // In plain words on the list; the error's own text in the log.
  EXPECT_EQ(mensajes[0],
            "Error al realizar comprobacion de contadores \rerror en la base de datos");
  EXPECT_EQ(base_.p().Pantalla().MousePointer(), 0);
  EXPECT_EQ(base_.p().Nucleo().TipoMensaje, 1);
  const std::vector<std::string> log = base_.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("Error al realizar comprobacion de contadores ", 0), 0u);
  // The prefix is 45 characters long, so a longer line means that the text of the error follows
  // it.
  EXPECT_GT(log[0].size(), 45u);
}

TEST_F(ContadoresDocumentoTest, FailureSkipsTheCodesAfterTheFailingOne) {
  base_.FallaSi([n = 0](const std::string& s) mutable {
    // The prefix is tested first, so n counts only the inserts into this table and the third one
    // is refused.
    return s.find("INSERT INTO ContadorDocumentos") == 0 && ++n == 3;
  });
  ComprobarContadorDocumento(base_.p());
  // TX and FX were inserted before the refusal and stay; the ten codes after the third are not
  // tried.
  EXPECT_EQ(base_.Consulta("select Codigo from ContadorDocumentos order by Codigo"),
            (Filas{{"FX"}, {"TX"}}));
  EXPECT_EQ(base_.Mensajes().size(), 1u);
}

}  // namespace
