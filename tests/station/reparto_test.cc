/*
 * Checks how one notice row, read back from avisococina, is spread over the printers' batches or
 * given up. A test sets the printers, inserts a row and hands it to EntregaAImpresoras, then looks
 * at the batches, the log and the row itself. Nothing is printed here, so a row that reaches a
 * batch stays unmarked, while one that no printer takes is marked printed on the spot. Printers
 * must be set before the row is handed over, since that is when it is matched against them.
 */
#include "station/reparto.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/entorno_datos.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"

namespace {

class RepartoTest : public ::testing::Test {
 protected:
  // Reads the row as the intake hands it over, and distributes it.
  void Reparte(int32_t id) {
    // The row is selected anew on each call, so a second call for the same id sees whatever mark
    // the first one left.
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "select * from avisococina where id = ?", {platform::Variant(id)});
    EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
  }

  EstacionPrueba base_;
};

TEST_F(RepartoTest, PlacesMeetPrintersOfTheProfileInForce) {
  using Impresoras = std::vector<std::pair<std::string, int16_t>>;
  struct Caso {
    const char* nombre;
    platform::Variant lugares;
    // Place and profile number; the cases expect only profile 1 to match, so {COCINA, 2} beside
    // {COCINA, 1} gives line counts {0, 1}.
    Impresoras impresoras;
    // Lines stored in each printer's batch.
    std::vector<size_t> lineas;
    // The row given up (marked printed) at once.
    bool abandonada;
  } casos[] = {
      {"one place, its printer", "COCINA", {{"COCINA", 1}}, {1}, false},
      {"a place no printer takes beside one taken", "COCINA#BARRA", {{"COCINA", 1}}, {1}, false},
      {"both places taken", "COCINA#BARRA", {{"COCINA", 1}, {"BARRA", 1}}, {1, 1}, false},
      {"place in another letter case", "cocina", {{"COCINA", 1}}, {0}, true},
      {"printer of another profile", "COCINA", {{"COCINA", 2}}, {0}, true},
      {"two printers of one place", "COCINA", {{"COCINA", 1}, {"COCINA", 1}}, {1, 1}, false},
      {"a place named twice", "COCINA#COCINA", {{"COCINA", 1}}, {1}, false},
      {"only the printer of the other profile",
       "COCINA",
       {{"COCINA", 2}, {"COCINA", 1}},
       {0, 1},
       false},
      {"Null place", platform::Variant::Null(), {{"COCINA", 1}}, {0}, true},
      {"no kitchen printer", "COCINA", {}, {0}, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The cases share one station, and the counts below hold only if each case starts with empty
    // batches.
    base_.Impresoras(caso.impresoras);
    AvisoPrueba aviso;
    aviso.LugarPreparacion = caso.lugares;
    const int32_t id = base_.InsertaAviso(aviso);
    Reparte(id);
    for (size_t i = 0; i < caso.lineas.size(); ++i) {
      EXPECT_EQ(base_.IdsEnLote(i).size(), caso.lineas[i]) << "printer " << i;
    }
    // The state reads as impreso/estado: "1/0" is a row given up, "0/0" one still waiting in a
    // batch for its slip.
    EXPECT_EQ(base_.EstadoFila(id), caso.abandonada ? "1/0" : "0/0");
  }
}

TEST_F(RepartoTest, CancelledInformationLineGoesNowhereAndIsGivenUp) {
  base_.Impresoras({{"COCINA", 1}});
  AvisoPrueba aviso;
  // Lower case here and upper case in the log test below: both must count as an information line.
  aviso.TipoArticulo = "i";
  aviso.Estado = 2;
  const int32_t id = base_.InsertaAviso(aviso);
  Reparte(id);
  EXPECT_TRUE(base_.IdsEnLote(0).empty());
  EXPECT_EQ(base_.EstadoFila(id), "1/2");
}

TEST_F(RepartoTest, ARowGivenUpLeavesOneLogLineWithItsOrderTablePlaceAndReason) {
  struct Caso {
    const char* nombre;
    platform::Variant NMesa;
    platform::Variant lugares;
    platform::Variant TipoArticulo;
    int16_t estado;
    const char* linea;
  } casos[] = {
      {"no printer for its place", 12, "BARRA", "N", 0,
       "(pedido 340, mesa 12, lugar BARRA): ninguna impresora para sus lugares"},
      {"Null table", platform::Variant::Null(), "COCINA", "N", 0,
       "(pedido 340, mesa , lugar COCINA): sin perfil de impresoras para la mesa"},
      {"cancelled information line", 12, "COCINA", "I", 2,
       "(pedido 340, mesa 12, lugar COCINA): informacion anulada"},
  };
  base_.Impresoras({{"COCINA", 1}});
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    AvisoPrueba aviso;
    aviso.NMesa = caso.NMesa;
    aviso.LugarPreparacion = caso.lugares;
    aviso.TipoArticulo = caso.TipoArticulo;
    aviso.Estado = caso.estado;
    const int32_t id = base_.InsertaAviso(aviso);
    // The log grows across the cases, so each one measures its own single line from here.
    const size_t antes = base_.Log().size();
    Reparte(id);
    // Read again after the mark, it is printed and says nothing more.
    Reparte(id);
    const std::vector<std::string> log = base_.Log();
    ASSERT_EQ(log.size(), antes + 1);
    EXPECT_EQ(log.back(), "Aviso de cocina " + std::to_string(id) + " descartado " + caso.linea);
  }
}

// The row is still unprinted at the second read, so its mark cannot keep it out; the batch itself
// has to recognise the id.
TEST_F(RepartoTest, RowReadAgainIsNotStoredTwice) {
  base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
  const int32_t id = base_.InsertaAviso();
  Reparte(id);
  Reparte(id);
  EXPECT_EQ(base_.IdsEnLote(0), std::vector<int32_t>{id});
  EXPECT_TRUE(base_.IdsEnLote(1).empty());
}

TEST_F(RepartoTest, GivingUpLeavesARowTheLineEditorChangedMeanwhile) {
  base_.Impresoras({{"BARRA", 1}});
  const int32_t id = base_.InsertaAviso();
  platform::Recordset rs = DE(base_.p()).Connection1().Execute(
      "select * from avisococina where id = ?", {platform::Variant(id)});
  // This copy is taken before the update and still holds estado 0. With only BARRA set up the row
  // would be given up, but the mark must not land on a row that has changed since it was read:
  // "0/2" leaves the change to be seen by a later read.
  const FilaAvisoCocina leida = LeeFila(base_.p(), rs);
  base_.Ejecuta("update avisococina set estado = 2 where id = ?", {id});
  EntregaAImpresoras(base_.p(), leida);
  EXPECT_EQ(base_.EstadoFila(id), "0/2");
}

TEST_F(RepartoTest, RowReadAlreadyPrintedGoesToNoBatch) {
  // The printer matches the row's place, so only the printed mark can keep it out of the batch.
  base_.Impresoras({{"COCINA", 1}});
  AvisoPrueba aviso;
  aviso.Impreso = true;
  Reparte(base_.InsertaAviso(aviso));
  EXPECT_TRUE(base_.IdsEnLote(0).empty());
}

}  // namespace
