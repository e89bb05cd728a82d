/*
 * Tests what the program answers about a table's order: whether something is new for the kitchen,
 * whether all is printed, how many lines are priced, and who gets next-course requests. Each test
 * builds lines or settings through EnvioPrueba and asks through its Programa. Lines exist both in
 * memory and in the mesas table, and some tests change one side alone to show which one an answer
 * reads.
 */
#include "kitchen/estado_comanda.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "kitchen/envio_prueba.h"
#include "station/impresoras_lotes.h"

namespace {

class EstadoComandaTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  EnvioPrueba prueba_;
};

TEST_F(EstadoComandaTest, ATableWithoutLinesHasNothingNewAndIsAllPrinted) {
  EXPECT_TRUE(EstaTodoImpreso(p()));
  EXPECT_FALSE(HayAlgoNuevoEnLaComanda(p()));
  EXPECT_EQ(CuentaLineasConPrecio(p()), 0);
}

// Place "0" stands for no place, so neither line counts as new, yet both are still unsent and keep
// the table from being all printed.
TEST_F(EstadoComandaTest, UnsentLinesWithoutAPlaceAreNotNewButNotPrintedEither) {
  prueba_.Linea("1", "0");
  prueba_.Linea("2", "0");
  EXPECT_FALSE(HayAlgoNuevoEnLaComanda(p()));
  EXPECT_FALSE(EstaTodoImpreso(p()));
}

TEST_F(EstadoComandaTest, NewMeansUnsentInMemoryWhilePrintedAsksTheLineStore) {
  prueba_.Linea("1", "COCINA", "N", "", true);
  const size_t nueva = prueba_.Linea("2", "COCINA");
  EXPECT_TRUE(HayAlgoNuevoEnLaComanda(p()));
  EXPECT_FALSE(EstaTodoImpreso(p()));
  // Sent in memory only: the store still has the line outside the kitchen.
  prueba_.s().LineasMesa.Cambia(nueva, [](LineaPedido& l) { l.Cocina = true; });
  EXPECT_FALSE(HayAlgoNuevoEnLaComanda(p()));
  EXPECT_FALSE(EstaTodoImpreso(p()));
  prueba_.Ejecuta("UPDATE mesas SET cocina = 1");
  EXPECT_TRUE(EstaTodoImpreso(p()));
}

TEST_F(EstadoComandaTest, ALineTheStoreCannotReadIsNotTakenForPrinted) {
  prueba_.Linea("1", "COCINA", "N", "", true);
  // A line number the store does not hold, in memory only.
  prueba_.s().LineasMesa.Cambia(1, [](LineaPedido& l) { l.Nlinea = "999999"; });
  EXPECT_FALSE(EstaTodoImpreso(p()));
  bool registrado = false;
  // The failed read must also leave a trace: a log entry that begins with the function's name.
  for (const std::string& l : prueba_.Log()) registrado |= l.rfind("EstaTodoImpreso", 0) == 0;
  EXPECT_TRUE(registrado);
}

TEST_F(EstadoComandaTest, PricedLinesCountNegativeAmountsButNotZero) {
  for (double precio : {2.5, 0.0, -1.0, 0.0}) {
    prueba_.Ejecuta("INSERT INTO mesas (NMESA, CODIGO, Cantidad, Precio) VALUES ('12', 'A', 1, ?)",
                    {precio});
  }
  // The rows went straight into the store, so the table is opened to load them; 2.5 and -1.0
  // count, the two zeros do not.
  prueba_.Abre("12");
  EXPECT_EQ(CuentaLineasConPrecio(p()), 2);
}

TEST_F(EstadoComandaTest, NextCourseRequestsGoByPrinterNameOrByWholePlaceCode) {
  p().Parte<AjustesImpresion>().SiguientesPlatos = {"COCINA", " BARRA"};
  // The place comes first, then the printer name. COCINA2 is accepted through its place barra,
  // which equals the entry " BARRA" once case and the leading blank are ignored.
  prueba_.Impresora("barra", "COCINA2");
  prueba_.Impresora("1", "PLANCHA");
  prueba_.Impresora("2", "HORNO");
  struct Caso {
    const char* impresora;
    bool recibe;
  } casos[] = {
      {"COCINA", true},                      // named in the list
      {"barra", true},                       // case does not matter
      {"COCIN", false},                      // a name inside an entry is not that entry
      {"COCINA2", true},                     // not by its name, but its place BARRA is listed
      {"PLANCHA", false},                    // place "1" is no entry
      {"HORNO", false},   {"SALON", false},  // no kitchen printer of that name
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.impresora);
    EXPECT_EQ(NombreImpresoraEstaEnSiguientesPlatos(p(), c.impresora), c.recibe);
  }
}

TEST_F(EstadoComandaTest, APlaceCodeInsideAnEntryIsNotThatEntry) {
  // The entry contains both "1" and "COCINA", so a substring search would accept them; only the
  // whole code matches, in either case.
  p().Parte<AjustesImpresion>().SiguientesPlatos = {"COCINA1"};
  struct Caso {
    const char* lugar;
    bool recibe;
  } casos[] = {{"1", false}, {"COCINA", false}, {"cocina1", true}, {"", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugar);
    LoteImpresora lote;
    lote.Codigo = c.lugar;
    EXPECT_EQ(LugarEstaEnSiguientesPlatos(p(), lote), c.recibe);
  }
}

}  // namespace
