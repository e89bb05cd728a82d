/*
 * Runs the small lookups of the sales rules against a test database and checks what each gives for
 * a row found, a row missing, a NULL column and a failing statement. These outcomes differ from
 * one lookup to the next: some fall back on a fixed text or 0, others let the error out, and the
 * tables of cases fix which does what. The first group runs once per SQL dialect and also counts
 * the statements sent. The second covers payment forms, which are looked up in a list that
 * CargaFormasPago must have loaded before.
 */
#include "salesrules/busquedas_codigo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "core/programa.h"
#include "masterdata/formas_pago.h"
#include "masterdata/maestros_prueba.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "salesrules/busquedas_memoria.h"

namespace {

using platform::Variant;

// The lookups on the installation's main database, in the dialect of the
// test's parameter (true: the embedded SQL Server, false: a Jet file).
class BusquedasTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter reaches the database before any test body runs, so each TEST_P below is written
  // once for both dialects.
  BusquedasTest() : base_(GetParam()) {}

  Programa& p() { return base_.p(); }
  // The statements run since the last call.
  size_t Consultas() { return base_.Sentencias().size(); }

  BaseMaestros base_;
};

TEST_P(BusquedasTest, CustomerNameAndTaxId) {
  base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('7', 'Bar Pepe', 'B123')");
  base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('8', 'Sin Dni', NULL)");
  // Throws away the two INSERTs, so that the first case counts only its own statements.
  Consultas();
  struct Caso {
    const char* codigo;
    const char* dni;
    const char* nombre;
    size_t consultas;
  };
  // Code 0 is answered without asking the database. The code with quotes costs one query and finds
  // nobody: it is compared as a plain value and does not widen the condition to customer 7.
  const Caso casos[] = {
      {"0", "0", "Clientes Varios", 0},
      {"7", "B123", "Bar Pepe", 1},
      {"99", "0", "Cliente Borrado", 1},
      {"7' OR '1'='1", "0", "Cliente Borrado", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const RegistroNombre r = DameNombreCliente(p(), c.codigo);
    EXPECT_EQ(r.Detalle, c.dni);
    EXPECT_EQ(r.Nombre, c.nombre);
    EXPECT_EQ(Consultas(), c.consultas);
  }
  // Customer 8 exists but has a NULL tax id, which raises an error, unlike a missing customer, who
  // gets the fallback name.
  EXPECT_EQ(ErrorDe([&] { DameNombreCliente(p(), "8"); }), platform::kInvalidUseOfNull);
}

TEST_P(BusquedasTest, FamilyTextsFallBackOnAnyFailure) {
  base_.Ejecuta(
      "INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES ('01', 'BEBIDAS', "
      "'Bebidas')");
  // A row whose texts are NULL must read the same as a family that does not exist.
  base_.Ejecuta(
      "INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES ('02', NULL, "
      "NULL)");
  struct Caso {
    const char* codigo;
    const char* nombre;
    const char* tactil;
  };
  const Caso casos[] = {
      {"01", "BEBIDAS", "Bebidas"},
      {"02", "Familia No Codificada", "Familia No Codificada"},
      {"99", "Familia No Codificada", "Familia No Codificada"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(DameNombreFamilia(p(), c.codigo), c.nombre);
    EXPECT_EQ(DameDTactilFamilia(p(), c.codigo), c.tactil);
  }
  // From here on every statement that names the table fails, so even family 01, found a moment
  // ago, gives the fallback text.
  base_.FallaSi([](const std::string& sql) { return sql.find("MaestroFamilia") != sql.npos; });
  EXPECT_EQ(DameNombreFamilia(p(), "01"), "Familia No Codificada");
  EXPECT_EQ(DameDTactilFamilia(p(), "01"), "Familia No Codificada");
}

TEST_P(BusquedasTest, ModifierDescriptionIsNotLookedUpForCodeZero) {
  base_.Ejecuta("INSERT INTO Calificadores (codigo, Descripcion) VALUES (3, 'SIN SAL')");
  base_.Ejecuta("INSERT INTO Calificadores (codigo, Descripcion) VALUES (5, NULL)");
  Consultas();
  EXPECT_EQ(DameDescripcionCalificador(p(), 0), "");
  EXPECT_EQ(Consultas(), 0u);
  EXPECT_EQ(DameDescripcionCalificador(p(), 3), "SIN SAL");
  EXPECT_EQ(DameDescripcionCalificador(p(), 4), " ...");
  // One query for code 3 and one for code 4; a missing row costs as much as a found one.
  EXPECT_EQ(Consultas(), 2u);
  EXPECT_EQ(ErrorDe([&] { DameDescripcionCalificador(p(), 5); }), platform::kInvalidUseOfNull);
}

TEST_P(BusquedasTest, ArticleTouchDescriptionAndPoints) {
  base_.Ejecuta(
      "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, Puntos) VALUES "
      "('100', 'CAFE SOLO', 'Cafe', 5)");
  base_.Ejecuta(
      "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, Puntos) VALUES "
      "('200', 'AGUA', NULL, NULL)");
  EXPECT_EQ(DameDescripcionTactil(p(), "100"), "Cafe");
  // A missing article gives a single space, not an empty text, while a NULL description raises an
  // error.
  EXPECT_EQ(DameDescripcionTactil(p(), "999"), " ");
  EXPECT_EQ(ErrorDe([&] { DameDescripcionTactil(p(), "200"); }), platform::kInvalidUseOfNull);

  EXPECT_EQ(LeePuntosArticulo(p(), "100"), Variant(5.0));
  EXPECT_EQ(LeePuntosArticulo(p(), "200"), Variant(0.0));
  // A missing article gives an Empty value, which reads as 0 or as "" like an article without
  // points. Only IsEmpty tells it from the 0.0 that a NULL in the row gives.
  const Variant sin_fila = LeePuntosArticulo(p(), "999");
  EXPECT_TRUE(sin_fila.IsEmpty());
  EXPECT_EQ(sin_fila.AsDouble(), 0);
  EXPECT_EQ(sin_fila.AsText(), "");
}

TEST_P(BusquedasTest, TillNameAndCardBalance) {
  base_.Ejecuta("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (1, 'BARRA')");
  base_.Ejecuta("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (3, NULL)");
  base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre, SaldoActual) VALUES ('7', 'A', 12.5)");
  base_.Ejecuta("INSERT INTO Clientes (CodInterno, Nombre, SaldoActual) VALUES ('8', 'B', NULL)");
  EXPECT_EQ(DameNombreCaja(p(), "1"), "BARRA");
  EXPECT_EQ(DameNombreCaja(p(), "2"), "Sin Nombre");
  // For the till's name a NULL is an error and a missing row is not; for the balance below both
  // give 0.
  EXPECT_EQ(ErrorDe([&] { DameNombreCaja(p(), "3"); }), platform::kInvalidUseOfNull);
  EXPECT_EQ(DameSaldoTarjeta(p(), "7"), 12.5);
  EXPECT_EQ(DameSaldoTarjeta(p(), "8"), 0);
  EXPECT_EQ(DameSaldoTarjeta(p(), "9"), 0);
}

TEST_P(BusquedasTest, AppPaymentSumsTheUntreatedRowsOfTheOrder) {
  const char* insercion =
      "INSERT INTO zazare (MerchantOrderId, paidamount, tratado) VALUES (?, ?, ?)";
  // For A1 the sum is 3 + 4.5 = 7.5: the row of 100 is marked as treated and the 9 belongs to
  // another order.
  base_.Ejecuta(insercion, {"A1", 3.0, 0});
  base_.Ejecuta(insercion, {"A1", 4.5, 0});
  base_.Ejecuta(insercion, {"A1", 100.0, 1});
  base_.Ejecuta(insercion, {"B2", 9.0, 0});
  base_.Ejecuta(insercion, {"C3", 2.0, 0});
  base_.Ejecuta(insercion, {"C3", Variant::Null(), 0});
  EXPECT_EQ(DameImportePagadoApp(p(), "A1"), 7.5);
  EXPECT_EQ(DameImportePagadoApp(p(), "ZZ"), 0);
  // One NULL amount turns the whole total into 0. A plain SQL SUM would skip it and give 2, so
  // moving the sum into the query would change this result.
  EXPECT_EQ(DameImportePagadoApp(p(), "C3"), 0);
  EXPECT_EQ(DameImportePagadoApp(p(), "A1' OR '1'='1"), 0);
  // Must stay last, as the table is gone afterwards. It shows that a database error is taken as
  // nothing paid.
  base_.Ejecuta("DROP TABLE zazare");
  EXPECT_EQ(DameImportePagadoApp(p(), "A1"), 0);
}

TEST_P(BusquedasTest, TableOrderNumberAndPrintedDocument) {
  // Impreso is bound as a parameter because the two dialects do not write a true value alike.
  base_.Ejecuta(
      "INSERT INTO DefMesas (nMesa, Descripcion, Lugar, NPedido, Impreso, Norden) VALUES (1, "
      "'Mesa 1', 'T', '17', ?, 'T0000000000042')",
      {true});
  base_.Ejecuta(
      "INSERT INTO DefMesas (nMesa, Descripcion, Lugar, NPedido, Impreso, Norden) VALUES (2, "
      "'Mesa 2', 'T', NULL, NULL, 'T0000000000043')");
  EXPECT_EQ(DameNumeroPedidoMesa(p(), "1"), "17");
  EXPECT_EQ(DameNumeroPedidoMesa(p(), "2"), "0");
  // The two table lookups part ways on a missing table: this one raises an error,
  // DameOrdenMesaImpresa answers "0".
  EXPECT_EQ(ErrorDe([&] { DameNumeroPedidoMesa(p(), "3"); }), platform::kNoCurrentRecord);

  EXPECT_EQ(DameOrdenMesaImpresa(p(), "1"), "T0000000000042");
  // Table 2 has a document number, but its NULL Impreso counts as not printed, so the number is
  // held back.
  EXPECT_EQ(DameOrdenMesaImpresa(p(), "2"), "0");
  EXPECT_EQ(DameOrdenMesaImpresa(p(), "3"), "0");
  base_.Ejecuta("UPDATE DefMesas SET Impreso = ? WHERE nMesa = 1", {false});
  EXPECT_EQ(DameOrdenMesaImpresa(p(), "1"), "0");
  // A printed table without its document number is a fault of the row.
  base_.Ejecuta("UPDATE DefMesas SET Impreso = ?, Norden = NULL WHERE nMesa = 2", {true});
  EXPECT_EQ(ErrorDe([&] { DameOrdenMesaImpresa(p(), "2"); }), platform::kInvalidUseOfNull);
}

TEST_P(BusquedasTest, FailedStatementReachesTheCallerUnlessTheLookupTrapsIt) {
  // Makes every statement fail, whatever its text, so no rows need to be inserted for this test.
  base_.FallaSi([](const std::string&) { return true; });
  struct Caso {
    const char* nombre;
    std::function<void()> llamada;
  };
  // The calls are kept as functions because they must run inside ErrorDe, which gives back the
  // number of the error raised.
  const Caso casos[] = {
      {"DameNombreCliente", [&] { DameNombreCliente(p(), "7"); }},
      {"DameDescripcionCalificador", [&] { DameDescripcionCalificador(p(), 3); }},
      {"DameDescripcionTactil", [&] { DameDescripcionTactil(p(), "100"); }},
      {"LeePuntosArticulo", [&] { LeePuntosArticulo(p(), "100"); }},
      {"DameNombreCaja", [&] { DameNombreCaja(p(), "1"); }},
      {"DameSaldoTarjeta", [&] { DameSaldoTarjeta(p(), "7"); }},
      {"DameNumeroPedidoMesa", [&] { DameNumeroPedidoMesa(p(), "1"); }},
      {"DameOrdenMesaImpresa", [&] { DameOrdenMesaImpresa(p(), "1"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(ErrorDe(c.llamada), platform::kEFail);
  }
  // These never ask the database or trap what it does.
  EXPECT_EQ(DameNombreCliente(p(), "0").Nombre, "Clientes Varios");
  EXPECT_EQ(DameDescripcionCalificador(p(), 0), "");
  EXPECT_EQ(DameNombreFamilia(p(), "01"), "Familia No Codificada");
  EXPECT_EQ(DameDTactilFamilia(p(), "01"), "Familia No Codificada");
  EXPECT_EQ(DameImportePagadoApp(p(), "A1"), 0);
}

// Bool() yields false and true, so each test runs on both dialects; the last argument names the
// two runs.
INSTANTIATE_TEST_SUITE_P(Dialectos, BusquedasTest, ::testing::Bool(), NombreDialectoSqlServer);

// Rows go into FormasPago before each test, but the payment form lookups read the loaded list. A
// test that needs them must call CargaFormasPago itself, after its own inserts.
class FormasPagoBusquedaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_.Ejecuta(
        "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('CON', "
        "'CONTADO', 'T', 1)");
    base_.Ejecuta(
        "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('INV', "
        "'INVITACION', 'N', 2)");
  }
  Programa& p() { return base_.p(); }

  BaseMaestros base_;
};

TEST_F(FormasPagoBusquedaTest, FirstFormWithTheExactCodeOrTheFallbacks) {
  CargaFormasPago(p());  // adds the order form PED
  struct Caso {
    const char* codigo;
    const char* descripcion;
    const char* tipo;
    bool tipo_n;
  };
  // The match is exact: "inv" in small letters and "CON " with a trailing space are unknown codes.
  // An unknown code is its own description, prints as "F" and is not of type N.
  const Caso casos[] = {
      {"CON", "CONTADO", "T", false}, {"INV", "INVITACION", "N", true},
      {"inv", "inv", "F", false},     {"PED", "PEDIDO", "N", true},
      {"VIS", "VIS", "F", false},     {"CON ", "CON ", "F", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(DameDescripcionFormaPago(p(), c.codigo), c.descripcion);
    EXPECT_EQ(DameTipoImpresionFormaPago(p(), c.codigo), c.tipo);
    EXPECT_EQ(EsFormaPagoTipoN(p(), c.codigo), c.tipo_n);
  }
}

// Cash is recorded under one code, whatever code the installation gave
// its cash form.
TEST_F(FormasPagoBusquedaTest, CashIsRecordedUnderOneCode) {
  EXPECT_EQ(CodigoFormaCobro(p(), "01"), "01");  // forms never loaded: no cash form known
  // The form named ' Efectivo ' is taken as cash in spite of its spaces and small letters, while
  // 'EFECTIVO EUR' is not: the whole trimmed name has to match.
  base_.Ejecuta(
      "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('01', "
      "' Efectivo ', 'T', 3), ('02', 'TARJETA', 'T', 4), ('03', 'EFECTIVO EUR', 'T', 5)");
  CargaFormasPago(p());
  struct Caso {
    const char* codigo;
    const char* registrado;
  };
  // An empty code is recorded as CON, and so is 01, the code of the cash form. Codes that were not
  // loaded, such as TAR, pass unchanged, and "con" stays in small letters.
  const Caso casos[] = {
      {"", "CON"},    {"CON", "CON"}, {"01", "CON"},  {"02", "02"},   {"03", "03"},
      {"INV", "INV"}, {"TAR", "TAR"}, {"CRE", "CRE"}, {"con", "con"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(CodigoFormaCobro(p(), c.codigo), c.registrado);
  }
}

// The rows from SetUp are in the table, yet these lookups fail until the list is loaded.
// CodigoFormaCobro, in the same state, just returns the code it was given.
TEST_F(FormasPagoBusquedaTest, FormsNeverLoadedFailTheLookup) {
  EXPECT_EQ(ErrorDe([&] { DameDescripcionFormaPago(p(), "CON"); }), platform::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorDe([&] { DameTipoImpresionFormaPago(p(), "CON"); }),
            platform::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorDe([&] { EsFormaPagoTipoN(p(), "CON"); }), platform::kSubscriptOutOfRange);
}

}  // namespace
