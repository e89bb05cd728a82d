#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "station/envio_cocina.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/texto_cocina.h"

namespace {

using platform::Variant;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ServiciosCocinaTest : public ::testing::TestWithParam<bool> {
 protected:
  ServiciosCocinaTest() : base_(GetParam()) {}
  EstacionPrueba base_;
};

TEST_P(ServiciosCocinaTest, KitchenTextOfAnArticle) {
  base_.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
  struct Caso {
    const char* codigo;
    Variant descripcion, tactil, remota;
    const char* texto;
  } casos[] = {{"A1", "Ensalada", "Ensalada", "ENSALADA MIXTA", "ENSALADA MIXTA"},
               {"A2", "Plato", "varios", "NO", "Texto de la linea"},
               {"A3", "Varios", "X", "NO", "Texto de la linea"},
               {"A4", "Sopa", "Sopa", Variant::Null(), "Texto de la linea"},
               {"A5", "Sopa", "Sopa", "", "Texto de la linea"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
        "TextoImpresoraRemota) VALUES (?, ?, ?, ?)",
        {caso.codigo, caso.descripcion, caso.tactil, caso.remota});
    EXPECT_EQ(Devuelvetactil(base_.p(), caso.codigo, "Texto de la linea"), caso.texto);
  }
  EXPECT_THAT(base_.Log(), Not(Contains(HasSubstr("Devuelvetactil"))));
  EXPECT_EQ(Devuelvetactil(base_.p(), "NOHAY", "Texto"), "Texto");
  EXPECT_THAT(base_.Log(), Contains(HasSubstr("Devuelvetactil ")));
}

TEST_P(ServiciosCocinaTest, CourseTypesInQueryOrderOrThePlaceholder) {
  cargagrupoplatos(base_.p());
  auto& grupos = base_.p().Parte<GruposPlatoDatos>().GruposPlato;
  ASSERT_EQ(grupos.size(), 1u);
  EXPECT_EQ(grupos[0].Codigo, "000");
  EXPECT_EQ(grupos[0].Descripcion, "---");
  EXPECT_EQ(grupos[0].Color, "16777215");
  base_.Ejecuta(
      "INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'PRIMEROS', "
      "'255'), ('2', 'SEGUNDOS', Null)");
  cargagrupoplatos(base_.p());
  ASSERT_EQ(grupos.size(), 2u);
  EXPECT_EQ(grupos[1].Descripcion, "SEGUNDOS");
  EXPECT_EQ(grupos[1].Color, "16777215");
  EXPECT_EQ(DameNombrePlato(base_.p().Parte<GruposPlatoDatos>(), "1"), "PRIMEROS");
  EXPECT_EQ(DameNombrePlato(base_.p().Parte<GruposPlatoDatos>(), "1 "), "");
  base_.Ejecuta("INSERT INTO TiposPlatos (Codigo, Descripcion) VALUES ('3', Null)");
  cargagrupoplatos(base_.p());
  ASSERT_EQ(grupos.size(), 1u);
  EXPECT_EQ(grupos[0].Codigo, "000");
  EXPECT_THAT(base_.Log(), Contains(HasSubstr("cargagrupoplatos")));
}

TEST_P(ServiciosCocinaTest, KitchenSendCounterOfATable) {
  IncrementoEnvioCocina(base_.p(), "12");
  IncrementoEnvioCocina(base_.p(), "12");
  EXPECT_THAT(base_.Consulta("select cantidadenviococina from DefMesas where nMesa = 12"),
              ElementsAre(ElementsAre("2")));
  IncrementoEnvioCocina(base_.p(), "77");
  EXPECT_THAT(base_.Log(), Contains("error al incremento Envio cocina"));
  EnvioCocinaCero(base_.p(), "12");
  EXPECT_THAT(base_.Consulta("select cantidadenviococina from DefMesas where nMesa = 12"),
              ElementsAre(ElementsAre("0")));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ServiciosCocinaTest, ::testing::Bool(), NombreDialecto);

}  // namespace
