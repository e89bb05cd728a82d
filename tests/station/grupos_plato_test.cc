// The course types' load at the edges the sales window meets: the order
// the database gives and a database without the table.

#include "station/grupos_plato.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/estacion_prueba.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The parameter picks the embedded server or the Jet file, so both meet the same expectations.
class GruposPlatoTest : public ::testing::TestWithParam<bool> {
 protected:
  GruposPlatoTest() : base_(GetParam()) {}
  // Runs the real load each time and joins each entry's three fields with spaces, so one
  // comparison covers values and order.
  std::vector<std::string> Cargados() {
    cargagrupoplatos(base_.p());
    std::vector<std::string> textos;
    for (const GrupoPlato& g : base_.p().Parte<GruposPlatoDatos>().GruposPlato) {
      textos.push_back(g.Codigo + " " + g.Descripcion + " " + g.Color);
    }
    return textos;
  }
  EstacionPrueba base_;
};

// The codes go in as 3, 1, 2 and come out the same way: the load does not sort them. A Null colour
// becomes 16777215.
TEST_P(GruposPlatoTest, ThreeCourseTypesInTheOrderTheDatabaseGivesThem) {
  base_.Ejecuta(
      "INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('3', 'POSTRES', '65280'), "
      "('1', 'PRIMEROS', '255'), ('2', 'SEGUNDOS', Null)");
  EXPECT_THAT(Cargados(), ElementsAre("3 POSTRES 65280", "1 PRIMEROS 255", "2 SEGUNDOS 16777215"));
}

TEST_P(GruposPlatoTest, AMissingTableLeavesOnlyThePlaceholder) {
  base_.Ejecuta("INSERT INTO TiposPlatos (Codigo, Descripcion) VALUES ('1', 'PRIMEROS')");
  // This load must succeed first; otherwise the placeholder below would not prove that loaded
  // entries are replaced.
  ASSERT_THAT(Cargados(), ElementsAre("1 PRIMEROS 16777215"));
  base_.Ejecuta("DROP TABLE TiposPlatos");
  EXPECT_THAT(Cargados(), ElementsAre("000 --- 16777215")) << "what was loaded is dropped";
  // The failed read is logged under the routine's name and does not reach the caller.
  EXPECT_THAT(base_.Log(), Contains(HasSubstr("cargagrupoplatos")));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, GruposPlatoTest, ::testing::Bool(), NombreDialectoSqlServer);

}  // namespace
