/*
 * Runs the functions that park order lines, and the sums over the parked lines, on both database
 * dialects. The tests start from one valid sample line, spoil or alter a field where needed, call
 * the function and read the stored rows back with plain SQL. The installation object also records
 * the statements sent and can make them fail, which is how the tests tell a refusal before writing
 * from a failed write, and one attempt from two.
 */
#include "data/lineas_aparcadas.h"

#include <gtest/gtest.h>

#include "comun/lineas_prueba.h"
#include "core/programa.h"
#include "data/lineas_mesa_sql.h"
#include "platform/database_errors.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// Each test gets its own installation in the dialect of the test parameter, so the row counts
// below start from empty parking tables.
class LineasAparcadasTest : public PruebaDosDialectos {
 protected:
  // A line of table 12 parked under number 3 by till 1.
  static LineaAparcada Aparcada() {
    // The values are texts, as the caller passes them, with decimal commas. The amounts agree: 1,5
    // units at 2,4 make 3,6.
    LineaAparcada l;
    l.Aparcado = "3";
    l.Caja = "1";
    l.Calificador = {"5", "0", "0", "0", "0"};
    l.Cantidad = "1,5";
    l.Cocina = "-1";
    l.Codigo = "101";
    l.CodigoFamilia = "01";
    // The apostrophe would end a quoted SQL text early if the description were pasted into the
    // statement unescaped.
    l.Descripcion = "Caña d'or";
    l.Fecha = "15/12/26";
    l.Grupo = "1";
    l.Hora = "10:30:00";
    l.Impreso = "0";
    l.IvaArticulo = "10";
    l.LugarPreparacion = "1";
    l.NMESA = "12";
    l.Norden = "T-77";
    l.Operador = "4";
    l.Precio = "3,6";
    l.Punitario = "2,4";
    l.TipoArticulo = "N";
    l.Puntos = "2";
    l.Npedido = "55";
    l.Clientes = "9";
    return l;
  }

  // Reads the whole table without a filter, so a stray extra row shows up in the record count.
  platform::Recordset Aparcados() { return inst_.Sql("select * from Aparcados"); }
};

TEST_P(LineasAparcadasTest, AparcarLineaStoresEveryValue) {
  AparcarLinea(p(), Aparcada());
  platform::Recordset rs = Aparcados();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Aparcado"].AsInt(), 3);
  EXPECT_EQ(rs["Descripcion"], Variant("Caña d'or"));
  EXPECT_EQ(rs["Cantidad"], Variant(1.5));
  EXPECT_EQ(rs["Precio"], Variant(3.6));
  EXPECT_EQ(rs["Punitario"], Variant(2.4));
  EXPECT_EQ(rs["IvaArticulo"], Variant(10.0));
  EXPECT_EQ(rs["Calificador1"].AsInt(), 5);
  EXPECT_EQ(rs["Puntos"].AsInt(), 2);
  // The text "-1" is stored as true and "0" as false.
  EXPECT_EQ(rs["Cocina"], Variant(true));
  EXPECT_EQ(rs["Impreso"], Variant(false));
  EXPECT_EQ(rs["Fecha"].AsDateTime(), platform::DateTime::FromCivil(2026, 12, 15));
  // A time without a date is stored on 30 December 1899, day zero of the date type, so the
  // comparison needs that date too.
  EXPECT_EQ(rs["Hora"].AsDateTime(), platform::DateTime::FromCivil(1899, 12, 30, 10, 30, 0));
  EXPECT_EQ(rs["NMESA"], Variant("12"));
  EXPECT_EQ(rs["Norden"], Variant("T-77"));
  EXPECT_EQ(rs["Clientes"], Variant("9"));
  // The sample line carries order number 55, but this function leaves the column null; only the
  // order variant below stores it.
  EXPECT_TRUE(rs["Npedido"].IsNull());
}

TEST_P(LineasAparcadasTest, AparcarLineaRefusesANonNumericModifierBeforeWriting) {
  LineaAparcada l = Aparcada();
  l.Calificador[2] = "x";
  try {
    AparcarLinea(p(), l);
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    // The dialects convert the text in different places, so the same bad modifier gives a
    // different error number in each.
    EXPECT_EQ(e.number(),
              inst_.EsServidor() ? platform::kTypeMismatch : platform::kConversionFailed);
  }
  // An empty statement list shows that the refusal came before anything was sent, not from a
  // failed insert.
  EXPECT_TRUE(inst_.Sentencias().empty());
  EXPECT_EQ(Aparcados().RecordCount(), 0);
}

TEST_P(LineasAparcadasTest, AparcarLineaPedidoWritesTheDecimalQuantityAndTheOrderNumber) {
  AparcarLineaPedido(p(), Aparcada());
  platform::Recordset rs = Aparcados();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Cantidad"], Variant(1.5));
  EXPECT_EQ(rs["Precio"], Variant(3.6));
  EXPECT_EQ(rs["Npedido"], Variant("55"));
  EXPECT_EQ(rs["Descripcion"], Variant("Caña d'or"));
  EXPECT_EQ(rs["Cocina"], Variant(true));
}

TEST_P(LineasAparcadasTest, AparcarLineaPedidoPassesTheSecondRunsErrorToTheCaller) {
  LineaAparcada l = Aparcada();
  // A quantity that is no number fails on the second run as well, so the caller has to see that
  // error and no row may remain.
  l.Cantidad = "mucho";
  try {
    AparcarLineaPedido(p(), l);
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    // The retry reads the quantity with NumeroSql on SQL Server.
    EXPECT_EQ(e.number(),
              inst_.EsServidor() ? platform::kTypeMismatch : platform::kConversionFailed);
  }
  EXPECT_EQ(Aparcados().RecordCount(), 0);
}

TEST_P(LineasAparcadasTest, AparcarLineaPedidoDoesNotRetryOtherErrors) {
  // With every statement failing for a reason other than a conversion, a single recorded statement
  // proves that no second run was tried.
  inst_.FallaSi([](const std::string&) { return true; });
  try {
    AparcarLineaPedido(p(), Aparcada());
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kEFail);
  }
  EXPECT_EQ(inst_.Sentencias().size(), 1u);
}

TEST_P(LineasAparcadasTest, ParkedSumsAreNullWithoutLinesAndCountEveryTill) {
  // A SUM over no rows still returns one row, with a null in it, so a caller must test for null
  // and not for an empty recordset.
  platform::Recordset vacio = ImporteAparcados(p());
  ASSERT_EQ(vacio.RecordCount(), 1);
  EXPECT_TRUE(vacio["Importe"].IsNull());
  EXPECT_TRUE(ImporteAparcadosPedidos(p())["Importe"].IsNull());
  EXPECT_EQ(p().Parte<UltimaSentencia>().UltimaSql,
            "SELECT SUM(Precio) AS Importe FROM AparcadospEDIDOS ");

  LineaAparcada otra_caja = Aparcada();
  otra_caja.Caja = "2";
  otra_caja.Precio = "10";
  AparcarLinea(p(), Aparcada());
  AparcarLinea(p(), otra_caja);
  inst_.Sql("insert into AparcadosPedidos (Aparcado, Precio) values (1, 4.5)");
  // Both tills count: 3.6 + 10 = 13.6. The 4.5 in the order table stays out of this sum and makes
  // up the other one alone.
  EXPECT_DOUBLE_EQ(ImporteAparcados(p())["Importe"].AsDouble(), 13.6);
  EXPECT_DOUBLE_EQ(ImporteAparcadosPedidos(p())["Importe"].AsDouble(), 4.5);
}

// Runs every test of the fixture twice, once for each dialect.
INSTANTIATE_TEST_SUITE_P(Dialectos, LineasAparcadasTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
