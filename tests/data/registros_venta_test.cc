/*
 * Covers the sales records: lines, ticket headers, the mark on a header and payment rows. Linea
 * and Cabecera supply complete valid records, and a test changes only the field it is about before
 * handing the record to the writer and reading the table back. Where the engines differ,
 * EsSqlServer picks the expected result: SQL Server refuses or rounds values that Access stores as
 * given or accepts.
 */
#include "data/registros_venta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/error.h"
#include "registros_prueba.h"

namespace {

using platform::DateTime;
using platform::Variant;

class RegistrosVentaTest : public RegistrosPrueba {
 protected:
  // Amounts are a mix of comma texts and plain numbers, so both forms pass through the writer in
  // one record. The article code and the description each hold an apostrophe.
  static LineaVenta Linea() {
    LineaVenta l;
    l.Cantidad = "1,5";
    l.codigoarticulo = "A'1";
    l.CodigoFamilia = "01";
    l.DESCRIPCION = "Caña d'or";
    l.Documento = "TA0000000000123";
    l.Linea = 1;
    l.Numerico = "3,75";
    l.Operador = "2";
    l.PUnitario = 2.5;
    l.TipoArticulo = "N";
    l.IvaArticulo = "10";
    l.Caja = "1";
    l.Recargo = 0;
    l.RecargoImporte = "0";
    return l;
  }

  // A cash ticket as the sales screen writes it: dates and times as the
  // texts "dd/mm/yy" and "hh:mm".
  static CabeceraVenta Cabecera(const std::string& documento = "TA0000000000123",
                                const std::string& caja = "1") {
    CabeceraVenta c;
    c.Año = "26";
    c.Base = 9.55;
    c.Cliente = "";
    c.Documento = documento;
    c.Fecha = "15/12/26";
    c.FormaPago = "CON";
    c.Hora = "10:30";
    c.Importe = "10,50";
    c.IVA = 0.95;
    c.Mesa = "12";
    // A fraction of a diner is deliberate: every header written with this default also passes
    // through the whole-number conversion on SQL Server.
    c.nComensales = "2,5";
    c.Numero = "123";
    c.Operador = "3";
    c.Serie = "A";
    c.Tipo = "T";
    c.Z = "0";
    c.Caja = caja;
    c.CodImpresion = "0";
    c.NumImpresion = "1";
    c.Descuento = 0;
    c.ImporteDescuento = 0;
    c.DocumentoAnula = 0;
    c.FormaPago1 = "CON";
    c.FormaPago2 = "CON";
    c.Importe1 = "0";
    c.Importe2 = "0";
    c.HoraInicio = "10:05";
    c.DiaInicio = "15/12/26";
    c.Devido = 0;
    return c;
  }

  int64_t Filas(const std::string& tabla) {
    // A table name can't be bound as a ? parameter, so it is joined into the statement; pass only
    // fixed names, as the callers here do.
    return Consulta("SELECT * FROM " + tabla).RecordCount();
  }
};

TEST_P(RegistrosVentaTest, SaleLineRoundTripsKeepingItsApostrophe) {
  GrabarLineaVenta(p(), Linea());
  platform::Recordset rs = Consulta("SELECT * FROM LineasVentasSinZeta");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["DESCRIPCION"], Variant("Caña d'or"));
  EXPECT_EQ(rs["codigoarticulo"], Variant("A'1"));
  EXPECT_EQ(rs["Documento"], Variant("TA0000000000123"));
  EXPECT_EQ(rs["Operador"], Variant(int64_t{2}));
  EXPECT_EQ(rs["Linea"], Variant(int64_t{1}));
  EXPECT_EQ(rs["Recargo"], Variant(0.0));
}

// The engine takes the amount's text as the database reads numbers: a
// decimal point on SQL Server, the regional decimal comma on Access.
TEST_P(RegistrosVentaTest, AmountsWithADecimalCommaAreStoredAsNumbers) {
  GrabarLineaVenta(p(), Linea());
  platform::Recordset rs = Consulta("SELECT * FROM LineasVentasSinZeta");
  ASSERT_EQ(rs.RecordCount(), 1);
  // 1.5, 3.75 and 2.5 have exact binary forms, so comparing them for equality is sound.
  EXPECT_EQ(rs["Cantidad"], Variant(1.5));
  EXPECT_EQ(rs["Numerico"], Variant(3.75));
  EXPECT_EQ(rs["PUnitario"], Variant(2.5));
}

TEST_P(RegistrosVentaTest, SaleLineWithoutOperatorIsRefusedOnSqlServerOnly) {
  LineaVenta l = Linea();
  // An empty operator is no number: SQL Server raises a type mismatch and keeps no row, while
  // Access writes the line.
  l.Operador = "";
  if (EsSqlServer()) {
    try {
      GrabarLineaVenta(p(), l);
      ADD_FAILURE() << "written";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kTypeMismatch);
    }
    EXPECT_EQ(Filas("LineasVentasSinZeta"), 0);
  } else {
    GrabarLineaVenta(p(), l);
    EXPECT_EQ(Filas("LineasVentasSinZeta"), 1);
  }
}

TEST_P(RegistrosVentaTest, HeaderRoundTrips) {
  GrabarCabeceraVenta(p(), Cabecera());

  platform::Recordset rs = Consulta("SELECT * FROM VentasSinZeta");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Documento"], Variant("TA0000000000123"));
  EXPECT_EQ(rs["Fecha"], Variant(DateTime::FromCivil(2026, 12, 15)));
  // A time without a date sits on 30 December 1899, day zero of the OLE Automation date type, so
  // "10:30" reads back as 10:30 of that day.
  EXPECT_EQ(rs["Hora"], Variant(DateTime::FromCivil(1899, 12, 30, 10, 30)));
  EXPECT_EQ(rs["DiaInicio"], Variant(DateTime::FromCivil(2026, 12, 15)));
  EXPECT_EQ(rs["Numero"], Variant(int64_t{123}));
  EXPECT_EQ(rs["FormaPago1"], Variant("CON"));
  EXPECT_EQ(rs["Base"].AsDouble(), 9.55);
  EXPECT_EQ(rs["Importe"].AsDouble(), 10.5);
  EXPECT_EQ(rs["IVA"].AsDouble(), 0.95);
  EXPECT_EQ(rs["Operador"].AsInt(), 3);
  // A new header has no mark at all, which is distinct from false; MarcarDocumentoVenta is what
  // sets it.
  EXPECT_TRUE(rs["Marcado"].IsNull());
}

TEST_P(RegistrosVentaTest, DinersAreAWholeNumberOnSqlServerRoundedHalfToEven) {
  struct Caso {
    Variant comensales;
    double sql_server;
    double access;
  };
  // Halves go to the even neighbour on SQL Server: 2,5 gives 2 and 3,5 gives 4, whereas rounding
  // halves up would give 3 and 4. The text "-0,5" gives 0, and the number 2.5 behaves like the
  // text "2,5". Access keeps the fraction.
  const Caso casos[] = {{"2,5", 2, 2.5}, {"3,5", 4, 3.5}, {2.5, 2, 2.5},
                        {"4", 4, 4},     {0, 0, 0},       {"-0,5", 0, -0.5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(platform::DebugString(c.comensales));
    // The header keeps the same document and till in every case, so the earlier row is removed
    // first to leave exactly one to read.
    Consulta("DELETE FROM VentasSinZeta");
    CabeceraVenta cabecera = Cabecera();
    cabecera.nComensales = c.comensales;
    GrabarCabeceraVenta(p(), cabecera);
    platform::Recordset rs = Consulta("SELECT nComensales FROM VentasSinZeta");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["nComensales"].AsDouble(), EsSqlServer() ? c.sql_server : c.access);
  }
}

TEST_P(RegistrosVentaTest, DinersBeyondAWholeNumberOverflowOnSqlServer) {
  CabeceraVenta cabecera = Cabecera();
  // 40000 would fit a 32-bit integer, so the overflow shows that the count passes through a
  // narrower type on SQL Server. Access takes the value.
  cabecera.nComensales = "40000";
  if (EsSqlServer()) {
    try {
      GrabarCabeceraVenta(p(), cabecera);
      ADD_FAILURE() << "written";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), platform::kOverflow);
    }
    EXPECT_EQ(Filas("VentasSinZeta"), 0);
  } else {
    GrabarCabeceraVenta(p(), cabecera);
    EXPECT_EQ(Filas("VentasSinZeta"), 1);
  }
}

TEST_P(RegistrosVentaTest, MarcarDocumentoVentaMarksTheDocumentOfThatTillOnly) {
  // The second header shares only the document and the third only the till, so a mark that matched
  // on just one of the two would spill onto another row.
  GrabarCabeceraVenta(p(), Cabecera("TA0000000000123", "1"));
  GrabarCabeceraVenta(p(), Cabecera("TA0000000000123", "2"));
  GrabarCabeceraVenta(p(), Cabecera("TA0000000000124", "1"));
  MarcarDocumentoVenta(p(), "-1", "TA0000000000123", "1");
  // The order makes the rows predictable: document 123 at till 1, the same document at till 2,
  // then document 124. Only the first may be marked; the others must still be null.
  platform::Recordset rs =
      Consulta("SELECT Documento, Caja, Marcado FROM VentasSinZeta ORDER BY Documento, Caja");
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs["Marcado"], Variant(true));
  rs.MoveNext();
  EXPECT_TRUE(rs["Marcado"].IsNull());
  rs.MoveNext();
  EXPECT_TRUE(rs["Marcado"].IsNull());

  // Passing "0" stores false and does not bring back the null of a header that was never marked.
  MarcarDocumentoVenta(p(), "0", "TA0000000000123", "1");
  rs = Consulta("SELECT Marcado FROM VentasSinZeta WHERE Documento = ? AND Caja = 1",
                {"TA0000000000123"});
  EXPECT_EQ(rs["Marcado"], Variant(false));
}

TEST_P(RegistrosVentaTest, PaymentRowRoundTrips) {
  // The observations contain two spaces in a row, which must survive. The collected amount "12,30"
  // and the owed amount 0 go to separate columns, ImporteCobrado and ImporteDebido.
  GrabarCobroDebido(p(), "26", "CON", "12,30", 0, "AA0000000000007", "1", "Pago ALBARAN  AA7", "A",
                    "0");
  platform::Recordset rs =
      Consulta("SELECT * FROM Cobros WHERE NDocumento = ?", {"AA0000000000007"});
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Observaciones"], Variant("Pago ALBARAN  AA7"));
  EXPECT_EQ(rs["Ncaja"], Variant(int64_t{1}));
  EXPECT_EQ(rs["ImporteDebido"], Variant(0.0));
  EXPECT_EQ(rs["FormaCobro"], Variant("CON"));
  EXPECT_EQ(rs["ImporteCobrado"].AsDouble(), 12.3);
  EXPECT_EQ(rs["Serie"], Variant("A"));
}

// Both engines are needed here, since several tests take a different branch or expect a different
// value on each.
INSTANTIATE_TEST_SUITE_P(Motores, RegistrosVentaTest,
                         ::testing::Values(Motor::SqlServer, Motor::Access), NombreMotor);

}  // namespace
