/*
 * Checks how CargaCombinados turns article rows into the array CategoriasCombinados. Three codes
 * have fixed places, 0003 at 0, 0001 at 1 and 0006 at 2, whatever the order of the rows, and
 * placing 0006 also writes a free entry with code X at 3. The expected arrays have one entry more
 * than the rows selected, so with few rows a place may not exist, and the loading then stops
 * without a message.
 */
#include "masterdata/combinados.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "masterdata/maestros_prueba.h"

namespace {

class CombinadosTest : public ::testing::Test {
 protected:
  // Numbers the articles from 1 in the order given, which sets orden. Type X is the one loaded;
  // the test below stores an article of type N to see it left out.
  void Articulos(const std::vector<std::string>& codigos, const std::string& tipo = "X") {
    int orden = 0;
    for (const std::string& c : codigos) {
      base_.Ejecuta(
          "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, Foto, "
          "TipoArticulo, orden) VALUES (?, ?, 'T', 'F', ?, ?)",
          {c, "RON " + c, tipo, ++orden});
    }
  }
  // The codes of entries 0 to n.
  std::vector<std::string> Codigos() {
    std::vector<std::string> r;
    for (const DatosCombinado& d : base_.p().Parte<CombinadosMemoria>().CategoriasCombinados) {
      r.push_back(d.Codigo);
    }
    return r;
  }

  BaseMaestros base_;
};

TEST_F(CombinadosTest, FixedCodesTakeTheirPlacesAndTheFreeEntryFollowsTheThird) {
  Articulos({"0006", "0001", "0099", "0003"});
  Articulos({"0002"}, "N");
  CargaCombinados(base_.p());
  // Four rows of type X give entries 0 to 4. 0099 has no fixed place: it adds to the size but is
  // not stored, which leaves the last entry empty.
  EXPECT_EQ(Codigos(), (std::vector<std::string>{"0003", "0001", "0006", "X", ""}));
  const DatosCombinado& libre = base_.p().Parte<CombinadosMemoria>().CategoriasCombinados[3];
  EXPECT_EQ(libre.Descripcion + libre.DescripcionTactil + libre.Foto, "");
  // The article was stored with the description "RON 0003", but the entry takes only its code.
  EXPECT_EQ(base_.p().Parte<CombinadosMemoria>().CategoriasCombinados[0].Descripcion, "");
}

TEST_F(CombinadosTest, EntryBeyondTheArrayEndsTheStepSilently) {
  struct Caso {
    std::vector<std::string> articulos;
    std::vector<std::string> categorias;
  };
  // With 0006 and 0003 the array ends at 2: 0006 fits there, its free entry at 3 does not, and
  // 0003 is never reached. With 0003 and 0001 nothing overflows and entry 2 stays empty.
  const Caso casos[] = {
      {{"0003", "0006"}, {"0003", "", "0006"}},
      // The rows after the one that does not fit are not read.
      {{"0006", "0003"}, {"", "", "0006"}},
      {{"0001"}, {"", "0001"}},
      {{"0003", "0001"}, {"0003", "0001", ""}},
      {{}, {""}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.articulos.size());
    BaseMaestros base;
    int orden = 0;
    for (const std::string& c : caso.articulos) {
      base.Ejecuta("INSERT INTO MaestroArticulos (Codigo, TipoArticulo, orden) VALUES (?, 'X', ?)",
                   {c, ++orden});
    }
    CargaCombinados(base.p());
    std::vector<std::string> codigos;
    for (const DatosCombinado& d : base.p().Parte<CombinadosMemoria>().CategoriasCombinados) {
      codigos.push_back(d.Codigo);
    }
    EXPECT_EQ(codigos, caso.categorias);
    EXPECT_TRUE(base.Log().empty());
    EXPECT_TRUE(base.Mensajes().empty());
  }
}

TEST_F(CombinadosTest, FailedQueryLeavesTheArrayAsItWas) {
  Articulos({"0001"});
  CargaCombinados(base_.p());
  base_.Ejecuta("DROP TABLE MaestroArticulos");
  CargaCombinados(base_.p());
  // The second call fails at its query, before the array is resized, so the result of the first
  // call is still there.
  EXPECT_EQ(Codigos(), (std::vector<std::string>{"", "0001"}));
}

}  // namespace
