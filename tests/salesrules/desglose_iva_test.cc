/*
 * Checks the VAT breakdown on hand-made rows and lines, and on rows loaded from the TiposIva
 * table. A run of CalculaDesgloseIva spreads the discount over the lines, adds them up per rate in
 * the rows and clears the table's own totals, so callers take the grand total from SumaTotalesIva
 * afterwards. The rows are shared state: a breakdown overwrites their amounts and may append a row
 * for an unknown rate. AjustaCuotaDocumento comes after a breakdown, since it moves cents between
 * quotas already worked out. Rows and lines both start at index 1, and a vector without entry 0 is
 * an error.
 */
#include "salesrules/desglose_iva.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "comun/errores_prueba.h"
#include "core/dinero.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "masterdata/maestros_prueba.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"
#include "platform/variant.h"

namespace {

// The VAT rows as the cache holds them: entry 0 unused, then {rate,
// surcharge rate}, named after the rate.
std::vector<TotalesIva> Tipos(const std::vector<std::pair<double, double>>& tipos) {
  // Starting with one element makes row i of the argument land at index i + 1, which is why the
  // tests below read filas[i + 1].
  std::vector<TotalesIva> filas(1);
  for (const auto& [iva, recargo] : tipos) {
    TotalesIva fila;
    fila.CodigoIva = iva;
    fila.CodigoRecargo = recargo;
    // The cast drops decimals, so 21.0 is named "IVA 21"; two rates that differ only in decimals
    // would share a name.
    fila.Descripcion = "IVA " + std::to_string(static_cast<int>(iva));
    filas.push_back(fila);
  }
  return filas;
}

// A table's lines: entry 0 unused, then {Precio, IvaArticulo}.
std::vector<LineaPedido> LineasPrecioIva(const std::vector<std::pair<double, double>>& lineas) {
  // No lines still gives a vector of one entry, which the breakdown accepts as an empty table.
  std::vector<LineaPedido> r(1);
  for (const auto& [precio, iva] : lineas) {
    r.emplace_back();
    r.back().Precio = precio;
    r.back().IvaArticulo = iva;
  }
  return r;
}

// Expected amounts of one row or of a sum, in euros: total is base plus quota, and plus the
// surcharge where the document carries it.
struct Importes {
  double base, cuota, total;
};

// Cents are what is checked; 1e-9 only absorbs the binary noise of the
// unrounded columns, so a half-cent slip of a rounded one shows.
void EsperaImportes(const TotalesIva& t, const Importes& e) {
  EXPECT_NEAR(t.Base, e.base, 1e-9);
  EXPECT_NEAR(t.Cuota, e.cuota, 1e-9);
  EXPECT_NEAR(t.Total, e.total, 1e-9);
}

// With VAT included the lines add up to Total and the base is worked back from it: 3.02 / 1.10 =
// 2.745, so 2.75, and the quota is the remaining 0.27. Without VAT the lines add up to Base and
// the quota is computed: 10.05 at 21 % is 2.1105, so 2.11, and Total is 12.16.
TEST(DesgloseIvaTest, EachRateSumsItsOwnLinesAndRoundsOnlyTheDerivedColumn) {
  struct Caso {
    const char* nombre;
    bool iva_incluido;
    // A percentage off the whole document, not an amount.
    double descuento;
    std::vector<std::pair<double, double>> lineas;
    // The rows of the rates 4, 10 and 21, and their sum.
    Importes filas[3];
    // Given apart from filas because it also holds rows the breakdown appends: in the three-rate
    // case the 2.85 at 8 % adds 2.64 + 0.21, which takes the bases 0.29 + 15.26 to 18.19.
    Importes suma;
  };
  const Caso casos[] = {
      {"with VAT, two lines of 5.50 at 10",
       true,
       0,
       {{5.50, 10}, {5.50, 10}},
       {{0, 0, 0}, {10.00, 1.00, 11.00}, {0, 0, 0}},
       {10.00, 1.00, 11.00}},
      // 3.35 less 10 % is 3.015: the line is charged 3.02.
      {"with VAT, 10 % off one line of 3.35 at 10",
       true,
       10,
       {{3.35, 10}},
       {{0, 0, 0}, {2.75, 0.27, 3.02}, {0, 0, 0}},
       {2.75, 0.27, 3.02}},
      {"without VAT, 10.00 and 0.05 at 21",
       false,
       0,
       {{10.00, 21}, {0.05, 21}},
       {{0, 0, 0}, {0, 0, 0}, {10.05, 2.11, 12.16}},
       {10.05, 2.11, 12.16}},
      // 22.78 less 5 % is 21.64, shared over the lines by the largest
      // remainder: 0.11, 0.21, 6.98, 11.49 and 2.85 (at 8 %, a row of its
      // own).
      {"with VAT, three rates, 5 % off",
       true,
       5,
       {{0.11, 10}, {0.22, 10}, {7.35, 21}, {12.10, 21}, {3.00, 8}},
       {{0, 0, 0}, {0.29, 0.03, 0.32}, {15.26, 3.21, 18.47}},
       {18.19, 3.45, 21.64}},
      // 21 % of 0.50 is 0.105 and 10 % of 1.25 is 0.125; each rate rounds
      // its own sum (line by line 21 % would give 0.05 + 0.05).
      {"without VAT, two rates, half-cent quotas",
       false,
       0,
       {{0.25, 21}, {1.25, 10}, {0.25, 21}, {3.00, 8}},
       {{0, 0, 0}, {1.25, 0.13, 1.38}, {0.50, 0.11, 0.61}},
       {4.75, 0.48, 5.23}},
      {"a refund line lowers its rate",
       true,
       0,
       {{2.00, 10}, {-0.90, 10}},
       {{0, 0, 0}, {1.00, 0.10, 1.10}, {0, 0, 0}},
       {1.00, 0.10, 1.10}},
      {"a rate without a row is charged at a row of its own",
       false,
       0,
       {{5.00, 8}},
       {},
       {5.00, 0.40, 5.40}},
      {"no lines", true, 0, {}, {}, {0, 0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Built anew per case because a breakdown can append rows. The surcharge rates are not zero,
    // so the zero surcharges checked below come from the flag and not from the rates.
    std::vector<TotalesIva> filas = Tipos({{4, 0.5}, {10, 1.4}, {21, 5.2}});
    TotalesIva mesa;
    // The two flags are both bool and swap without a compile error: first whether the document
    // carries the surcharge, then whether the prices include VAT.
    CalculaDesgloseIva(filas, mesa, LineasPrecioIva(c.lineas), c.descuento, false, c.iva_incluido);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(filas[i + 1].Descripcion);
      EsperaImportes(filas[i + 1], c.filas[i]);
      EXPECT_EQ(filas[i + 1].BaseRecargo, 0);
      EXPECT_EQ(filas[i + 1].CuotaRecargo, 0);
    }
    // Adds up the appended rows too, so an amount at 8 % is not lost from the document.
    const TotalesIva suma = SumaTotalesIva(filas, false);
    EsperaImportes(suma, c.suma);
    EXPECT_EQ(suma.Descripcion, "");
  }
}

// Two rows share the rate 10 and old amounts are planted in rows, table and entry 0, to tell apart
// what a breakdown resets, what it fills and what it leaves alone.
TEST(DesgloseIvaTest, ABreakdownStartsFromZeroAndTheFirstRowOfARateTakesItsLines) {
  std::vector<TotalesIva> filas = Tipos({{10, 0}, {10, 0}, {21, 0}});
  filas[3].Base = 99;
  filas[3].CuotaRecargo = 7;
  filas[0].Base = 5;  // entry 0 is not a row
  TotalesIva mesa;
  // Nonzero values in each field, so that a cleared field and a kept one can be told apart
  // afterwards.
  mesa.CodigoIva = 21;
  mesa.Base = mesa.Cuota = mesa.Total = 8;
  mesa.Descripcion = "IVA 21";
  mesa.BaseRecargo = 4;
  mesa.CuotaRecargo = 0.5;
  mesa.TotalConRecargo = 4.5;

  CalculaDesgloseIva(filas, mesa, LineasPrecioIva({{11.00, 10}, {2.20, 10}}), 0, false, true);
  // 11.00 + 2.20 = 13.20 with VAT, and 13.20 / 1.10 = 12.00. The second row at 10 stays at zero;
  // filling both would count the lines twice in the sum.
  EsperaImportes(filas[1], {12.00, 1.20, 13.20});
  EsperaImportes(filas[2], {0, 0, 0});
  EsperaImportes(filas[3], {0, 0, 0});
  EXPECT_EQ(filas[3].CuotaRecargo, 0);
  EXPECT_EQ(filas[3].Descripcion, "IVA 21");
  EXPECT_EQ(filas[0].Base, 5);
  // The table's totals are cleared, its surcharge is not.
  EXPECT_EQ(mesa.CodigoIva, 0);
  EsperaImportes(mesa, {0, 0, 0});
  // A cleared table is named with the text "0", while the sum returned by SumaTotalesIva has an
  // empty name.
  EXPECT_EQ(mesa.Descripcion, "0");
  EXPECT_EQ(mesa.BaseRecargo, 4);
  EXPECT_EQ(mesa.CuotaRecargo, 0.5);
  EXPECT_EQ(mesa.TotalConRecargo, 4.5);

  // No entry 0 at all, unlike the result of Tipos({}): the missing entry raises the subscript
  // error instead of giving a zero sum.
  const std::vector<TotalesIva> sin_filas;
  EXPECT_EQ(ErrorDe([&] { SumaTotalesIva(sin_filas, false); }), platform::kSubscriptOutOfRange);
  std::vector<TotalesIva> vacias;
  // The lines do have their entry 0 here, so the error is due to the rows; the next check turns
  // this round, with good rows and a line vector without entry 0.
  EXPECT_EQ(ErrorDe([&] { CalculaDesgloseIva(vacias, mesa, LineasPrecioIva({}), 0, false, true); }),
            platform::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorDe([&] { CalculaDesgloseIva(filas, mesa, {}, 0, false, true); }),
            platform::kSubscriptOutOfRange);
}

// One rate is stored as -1.4 to show how the sign is treated: a breakdown without surcharge leaves
// it alone, one with surcharge turns it into 1.4 in the row itself.
TEST(DesgloseIvaTest, TheSurchargeIsAddedToTheGrandTotalOnlyWhenTheDocumentCarriesIt) {
  std::vector<TotalesIva> filas = Tipos({{10, -1.4}, {21, 5.2}});
  TotalesIva mesa;
  const std::vector<LineaPedido> lineas = LineasPrecioIva({{10.00, 10}, {10.00, 21}});

  CalculaDesgloseIva(filas, mesa, lineas, 0, false, false);
  EXPECT_EQ(filas[1].CodigoRecargo, -1.4);
  EXPECT_EQ(filas[1].BaseRecargo, 0);
  EXPECT_EQ(mesa.BaseRecargo, 0);

  // Runs again on the same rows with only the surcharge flag changed.
  CalculaDesgloseIva(filas, mesa, lineas, 0, true, false);
  struct Recargo {
    double codigo, base, cuota, total;
  };
  // The surcharge is taken on the base alone, 10.00 at 5.2 % being 0.52, and its total is base
  // plus surcharge without the VAT.
  const Recargo recargos[] = {{1.4, 10.00, 0.14, 10.14}, {5.2, 10.00, 0.52, 10.52}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(filas[i + 1].Descripcion);
    EXPECT_EQ(filas[i + 1].CodigoRecargo, recargos[i].codigo);
    EXPECT_NEAR(filas[i + 1].BaseRecargo, recargos[i].base, 1e-9);
    EXPECT_NEAR(filas[i + 1].CuotaRecargo, recargos[i].cuota, 1e-9);
    EXPECT_NEAR(filas[i + 1].TotalConRecargo, recargos[i].total, 1e-9);
  }
  // The surcharge totals are written to the table by the breakdown itself, unlike Base, Cuota and
  // Total, which it only clears.
  EXPECT_NEAR(mesa.BaseRecargo, 20.00, 1e-9);
  EXPECT_NEAR(mesa.CuotaRecargo, 0.66, 1e-9);
  EXPECT_NEAR(mesa.TotalConRecargo, 20.66, 1e-9);

  const TotalesIva con = SumaTotalesIva(filas, true);
  // 20.00 + 3.10 + 0.66 = 23.76: the surcharge goes into Total, and TotalConRecargo stays zero in
  // the sum.
  EsperaImportes(con, {20.00, 3.10, 23.76});
  EXPECT_NEAR(con.BaseRecargo, 20.00, 1e-9);
  EXPECT_NEAR(con.CuotaRecargo, 0.66, 1e-9);
  EXPECT_EQ(con.TotalConRecargo, 0);
  // The rows still hold their surcharge from the run above; the flag alone keeps it out, giving
  // 20.00 + 3.10 = 23.10.
  const TotalesIva sin = SumaTotalesIva(filas, false);
  EsperaImportes(sin, {20.00, 3.10, 23.10});
  EXPECT_EQ(sin.BaseRecargo, 0);
  EXPECT_EQ(sin.CuotaRecargo, 0);
}

// Every amount of a breakdown is whole cents: the double of the cents.
void EsperaCentimos(const TotalesIva& t, const Importes& e) {
  // Passing the expected value through cents gives the exact double a rounded amount must have, so
  // equality holds without a tolerance and an unrounded amount fails.
  EXPECT_EQ(t.Base, AEuros(ACentimos(e.base)));
  EXPECT_EQ(t.Cuota, AEuros(ACentimos(e.cuota)));
  EXPECT_EQ(t.Total, AEuros(ACentimos(e.total)));
}

// The rates 0, 4, 10 and 21 have a row in TiposIva, 5 has none.
TEST(DesgloseIvaTest, EveryRateIsWholeCentsAndARateWithoutARowIsChargedAtARowOfItsOwn) {
  struct Fila {
    double tipo;
    Importes importes;
  };
  struct Caso {
    const char* nombre;
    bool iva_incluido;
    double descuento;
    std::vector<std::pair<double, double>> lineas;
    std::vector<Fila> filas;  // the rows that carry amounts, in the rows' order
    Importes suma;
  };
  const Caso casos[] = {
      {"a salad at 10 and a line at 5 without a row",
       true,
       0,
       {{8.50, 10}, {3.00, 5}},
       {{10, {7.73, 0.77, 8.50}}, {5, {2.86, 0.14, 3.00}}},
       {10.59, 0.91, 11.50}},
      {"with VAT at 0, 4 and 21",
       true,
       0,
       {{2.00, 0}, {1.04, 4}, {12.10, 21}},
       {{0, {2.00, 0, 2.00}}, {4, {1.00, 0.04, 1.04}}, {21, {10.00, 2.10, 12.10}}},
       {13.00, 2.14, 15.14}},
      // 13.40 less 10 % is 12.06: 3.02, 0.04 and 9.00 by the largest
      // remainder (3.015 and 0.045 tie; the larger line takes the cent).
      {"without VAT, 10 % off",
       false,
       10,
       {{3.35, 10}, {0.05, 21}, {10.00, 21}},
       {{10, {3.02, 0.30, 3.32}}, {21, {9.04, 1.90, 10.94}}},
       {12.06, 2.20, 14.26}},
      {"refunds, one at the rate without a row",
       true,
       0,
       {{2.00, 10}, {-0.90, 10}, {-3.00, 5}},
       {{10, {1.00, 0.10, 1.10}}, {5, {-2.86, -0.14, -3.00}}},
       {-1.86, -0.04, -1.90}},
      {"without VAT at 5 and 4, 20 % off",
       false,
       20,
       {{1.25, 5}, {0.50, 4}},
       {{4, {0.40, 0.02, 0.42}}, {5, {1.00, 0.05, 1.05}}},
       {1.40, 0.07, 1.47}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<TotalesIva> filas = Tipos({{0, 0}, {4, 0.5}, {10, 1.4}, {21, 5.2}});
    TotalesIva mesa;
    CalculaDesgloseIva(filas, mesa, LineasPrecioIva(c.lineas), c.descuento, false, c.iva_incluido);
    size_t con_importes = 0;
    for (size_t i = 1; i < filas.size(); ++i) {
      // Rows without amounts are passed over, so a case lists just the rows it fills.
      if (filas[i].Total == 0 && filas[i].Base == 0) continue;
      // Stops the test before c.filas is read past its end when more rows are filled than
      // expected; the count after the loop catches the opposite, a row that is missing.
      ASSERT_LT(con_importes, c.filas.size()) << filas[i].CodigoIva;
      const Fila& e = c.filas[con_importes++];
      SCOPED_TRACE(e.tipo);
      EXPECT_EQ(filas[i].CodigoIva, e.tipo);
      EsperaCentimos(filas[i], e.importes);
    }
    EXPECT_EQ(con_importes, c.filas.size());
    EsperaCentimos(SumaTotalesIva(filas, false), c.suma);
  }
}

// Uses the overload that takes the Programa, which writes the missing rate to the log.
TEST(DesgloseIvaTest, TheRowOfARateWithoutARowLastsOneBreakdownAndIsLogged) {
  BaseMaestros base;
  base.Ejecuta("INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (?, ?, ?)",
               {10.0, "REDUCIDO", 0.0});
  Programa& p = base.p();
  CargaTiposIva(p);
  // References to the program's own vector and total, not copies. The breakdown grows and shrinks
  // this vector, so a reference to a single row should not be kept across calls.
  std::vector<TotalesIva>& filas = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  TotalesIva& mesa = p.Parte<TotalesMesaMemoria>().TotalesMesa;

  CalculaDesgloseIva(p, filas, mesa, LineasPrecioIva({{8.50, 10}, {3.00, 5}}), 0, false, true);
  mesa = SumaTotalesIva(filas, false);
  // Entry 0, the loaded row at 10 and the appended one at 5.
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[2].CodigoIva, 5);
  EXPECT_EQ(filas[2].Descripcion, "IVA 5,00% sin registro");
  EsperaCentimos(filas[2], {2.86, 0.14, 3.00});
  EsperaCentimos(mesa, {10.59, 0.91, 11.50});
  const std::vector<std::string> log = base.Log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.find("Tipo de IVA sin registro en TiposIva 5,00") !=
                                   std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(log);

  // The next document has no such line: the row is gone with it.
  CalculaDesgloseIva(p, filas, mesa, LineasPrecioIva({{8.50, 10}}), 0, false, true);
  ASSERT_EQ(filas.size(), 2u);
  EsperaCentimos(filas[1], {7.73, 0.77, 8.50});
}

// The rate 21 is inserted first but expected second, so the loaded rows do not follow the order of
// insertion. A null surcharge rate must load without an error.
TEST(DesgloseIvaTest, TheTableIsBrokenDownOverTheRatesLoadedFromTheDatabase) {
  BaseMaestros base;
  base.Ejecuta("INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (?, ?, ?)",
               {21.0, "GENERAL", 5.2});
  base.Ejecuta("INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (?, ?, ?)",
               {10.0, "REDUCIDO", platform::Variant::Null()});
  Programa& p = base.p();
  CargaTiposIva(p);
  std::vector<TotalesIva>& filas = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  TotalesIva& mesa = p.Parte<TotalesMesaMemoria>().TotalesMesa;
  // The session's own line container, not a plain vector: the breakdown takes it directly once
  // Carga has filled it.
  auto& lineas = p.Parte<SesionVenta>().LineasMesa;
  lineas.Carga(LineasPrecioIva({{3.30, 10}, {2.42, 21}, {1.10, 10}}));

  CalculaDesgloseIva(filas, mesa, lineas, 0, false, true);
  mesa = SumaTotalesIva(filas, false);
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[1].Descripcion, "REDUCIDO");
  // Lines one and three share the rate: 3.30 + 1.10 = 4.40, and 4.40 / 1.10 = 4.00.
  EsperaImportes(filas[1], {4.00, 0.40, 4.40});
  EXPECT_EQ(filas[2].Descripcion, "GENERAL");
  EsperaImportes(filas[2], {2.00, 0.42, 2.42});
  EsperaImportes(mesa, {6.00, 0.82, 6.82});
}

}  // namespace

namespace {

// A document may have been recorded with a VAT that differs by cents from the sum of its rows.
// Computed quotas are 1.97 and 5.15, together 7.12; a recorded 7.11 takes the cent from the
// larger, giving 5.14. For 3.12 against 1.00 + 2.10 the two cents go one to each row. The row at 4
// % has no base and receives nothing.
TEST(DesgloseIvaTest, ADocumentsRecordedVatIsSharedOverItsRowsWithABase) {
  const struct {
    const char* caso;
    std::vector<std::pair<double, double>> lineas;
    double cuota;
    std::vector<double> cuotas;  // rows 10, 21 and 4 %
  } casos[] = {
      {"adds up already", {{19.65, 10}, {24.51, 21}}, 7.12, {1.97, 5.15, 0}},
      {"a cent less, from the larger VAT", {{19.65, 10}, {24.51, 21}}, 7.11, {1.97, 5.14, 0}},
      {"a cent more on one rate", {{14.12, 10}}, 1.42, {1.42, 0, 0}},
      {"two cents more over two rates", {{10, 10}, {10, 21}}, 3.12, {1.01, 2.11, 0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::vector<TotalesIva> filas = Tipos({{10, 0}, {21, 0}, {4, 0}});
    TotalesIva totales;
    CalculaDesgloseIva(filas, totales, LineasPrecioIva(c.lineas), 0, false, false);
    AjustaCuotaDocumento(filas, c.cuota);
    for (size_t i = 0; i < c.cuotas.size(); ++i) {
      EXPECT_DOUBLE_EQ(filas[i + 1].Cuota, c.cuotas[i]) << i;
      // Total has to move with the quota. Compared in cents, since adding two doubles can miss the
      // third by binary noise.
      EXPECT_EQ(ACentimos(filas[i + 1].Total),
                ACentimos(filas[i + 1].Base) + ACentimos(filas[i + 1].Cuota));
    }
    EXPECT_EQ(ACentimos(SumaTotalesIva(filas, false).Cuota), ACentimos(c.cuota));
  }
}

}  // namespace
