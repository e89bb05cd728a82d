/*
 * Checks that ActualizarImpresorasCocina completes the kitchen printers' table of the local store
 * by adding up to six columns. It tests for a column with a query, and where that fails it adds
 * the column and fills it with a default. The tests read the recorded statements to see what was
 * changed, and the table to see the resulting values. Sentencias empties the record as it returns
 * it, so it is called once before the update to drop the statements of the setup.
 */
#include "masterdata/impresoras_cocina.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "masterdata/maestros_prueba.h"

namespace {

class ImpresorasCocinaTest : public ::testing::Test {
 protected:
  // A store whose kitchen printers' table has the given columns after
  // Codigo and Impresora, and two printers.
  void CreaTabla(const std::string& columnas) {
    base_.CreaAlmacenLocal(
        {"CREATE TABLE ImpresorasCocina (Codigo TEXT(100), Impresora TEXT(100)" + columnas + ")",
         "INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('BARRA', 'COM1')",
         "INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('COCINA', 'LPT1')"});
    base_.Sentencias();
  }
  Filas Impresoras() {
    return base_.ConsultaLocal("select * from ImpresorasCocina order by Codigo");
  }

  BaseMaestros base_;
};

TEST_F(ImpresorasCocinaTest, TableWithoutTheColumnsGetsAllSixInOrderWithTheirDefaults) {
  CreaTabla("");
  ActualizarImpresorasCocina(base_.p());
  std::vector<std::string> cambios;
  for (const std::string& s : base_.Sentencias()) {
    // The column tests are SELECTs; without them only the changes remain, where each ALTER must
    // come directly before the update that fills its column.
    if (!EsConsulta(s)) cambios.push_back(s);
  }
  EXPECT_EQ(cambios, (std::vector<std::string>{
                         "ALTER TABLE IMPRESORASCOCINA ADD  espaciocab integer  ",
                         "update IMPRESORASCOCINA set espaciocab=0",
                         "ALTER TABLE IMPRESORASCOCINA ADD  espaciopie integer  ",
                         "update IMPRESORASCOCINA set espaciopie=0",
                         "ALTER TABLE IMPRESORASCOCINA ADD  ImpresionDirecta bit  ",
                         "update IMPRESORASCOCINA set impresionDirecta=0 ",
                         "ALTER TABLE IMPRESORASCOCINA ADD  OrdenadorRemoto text(50)  ",
                         "update IMPRESORASCOCINA set OrdenadorRemoto='-'",
                         "ALTER TABLE IMPRESORASCOCINA ADD  PuertoVirtual text(5)  ",
                         "update IMPRESORASCOCINA set PuertoVirtual='-'",
                         "ALTER TABLE IMPRESORASCOCINA ADD  Emergencias bit  ",
                         "update IMPRESORASCOCINA set Emergencias=0 ",
                     }));
  EXPECT_EQ(Impresoras(), (Filas{{"BARRA", "COM1", "0", "0", "False", "-", "-", "False"},
                                 {"COCINA", "LPT1", "0", "0", "False", "-", "-", "False"}}));
}

TEST_F(ImpresorasCocinaTest, TableWithEveryColumnInAnyCaseIsOnlyTested) {
  CreaTabla(
      ", ESPACIOCAB integer, EspacioPie integer, impresiondirecta bit, ORDENADORREMOTO text(50), "
      "PuertoVirtual text(5), emergencias bit");
  ActualizarImpresorasCocina(base_.p());
  for (const std::string& s : base_.Sentencias()) {
    EXPECT_TRUE(EsConsulta(s)) << s;
  }
  // The Null values show that defaults are written only along with a new column, not over columns
  // that were already there.
  EXPECT_EQ(Impresoras()[0], (std::vector<std::string>{"BARRA", "COM1", "Null", "Null", "Null",
                                                       "Null", "Null", "Null"}));
}

TEST_F(ImpresorasCocinaTest, OnlyTheMissingColumnsAreAddedAndFilled) {
  struct Caso {
    const char* existentes;
    std::vector<std::string> anadidas;
  };
  const Caso casos[] = {
      {", espaciocab integer, espaciopie integer, ImpresionDirecta bit, OrdenadorRemoto text(50), "
       "Emergencias bit",
       {"PuertoVirtual"}},
      {", espaciocab integer, espaciopie integer, ImpresionDirecta bit, Emergencias bit",
       {"OrdenadorRemoto", "PuertoVirtual"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.existentes);
    // Each case needs a store of its own, because its table is created with different columns.
    BaseMaestros base;
    base.CreaAlmacenLocal(
        {std::string("CREATE TABLE ImpresorasCocina (Codigo TEXT(100)") + caso.existentes + ")",
         "INSERT INTO ImpresorasCocina (Codigo) VALUES ('BARRA')"});
    base.Sentencias();
    ActualizarImpresorasCocina(base.p());
    std::vector<std::string> altas;
    for (const std::string& s : base.Sentencias()) {
      // "ALTER TABLE IMPRESORASCOCINA ADD  " is 34 characters long, with two spaces after ADD, so
      // the column name starts at 34. For PuertoVirtual the next space is at 47, and 47 - 34 gives
      // its 13 characters.
      if (s.rfind("ALTER", 0) == 0) altas.push_back(s.substr(34, s.find(" ", 34) - 34));
    }
    EXPECT_EQ(altas, caso.anadidas);
    for (const std::string& columna : caso.anadidas) {
      EXPECT_EQ(base.ConsultaLocal("select " + columna + " from ImpresorasCocina"), (Filas{{"-"}}));
    }
  }
}

TEST_F(ImpresorasCocinaTest, FailuresAreSwallowedStatementByStatement) {
  CreaTabla("");
  // The first ALTER is refused: its column is left out, the others come.
  base_.FallaSi(
      [](const std::string& s) { return s.find("ADD  espaciocab") != std::string::npos; });
  ActualizarImpresorasCocina(base_.p());
  // Codigo and Impresora plus five of the six columns make 7.
  EXPECT_EQ(Impresoras()[0].size(), 7u);

  // Without a store every test fails and counts as a missing column.
  BaseMaestros sin_almacen;
  sin_almacen.Sentencias();
  // Returning normally is part of the check: an exception here would fail the test, and the log
  // must stay empty as well.
  ActualizarImpresorasCocina(sin_almacen.p());
  EXPECT_TRUE(sin_almacen.Log().empty());
}

}  // namespace
