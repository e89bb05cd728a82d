/*
 * Checks the kitchen services of a station against a test database: the kitchen text of an
 * article, the list of course types and a table's count of sends. A test puts rows in through
 * base_, calls a service and looks at its answer, the station's state, the log or the statements
 * that ran. Rows and log build up within a test, so the order of its steps matters. The suite runs
 * for false and for true, a value the fixture hands to base_.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/registro.h"
#include "station/envio_cocina.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"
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

// The article's own kitchen text wins over the text of the order line; "NO", Null and an empty
// string count as having none, so A2 to A5 give back the third argument.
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
  // This has to come before the call for NOHAY, as the log builds up: falling back for a known
  // article is no failure, while an unknown code gives the same fallback plus a log line.
  EXPECT_THAT(base_.Log(), Not(Contains(HasSubstr("Devuelvetactil"))));
  EXPECT_EQ(Devuelvetactil(base_.p(), "NOHAY", "Texto"), "Texto");
  EXPECT_THAT(base_.Log(), Contains(HasSubstr("Devuelvetactil ")));
}

// Within a cycle each code is read once, and every call gives what the
// query gives, with its log line; a read that failed is not kept.
TEST_P(ServiciosCocinaTest, KitchenTextIsReadOncePerArticleInACycle) {
  base_.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
  base_.Ejecuta(
      "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
      "TextoImpresoraRemota) VALUES ('A1', 'Ensalada', 'Ensalada', 'ENSALADA MIXTA'), ('A2', "
      "'Plato', 'varios', 'NO'), ('A4', 'Sopa', 'Sopa', Null)");
  // Four different codes in seven calls, with A1, A2 and NOHAY twice. Hence the counts below: 7
  // reads without a cycle, 4 within one, 2 answers "ENSALADA MIXTA" and 2 log lines for NOHAY.
  const std::vector<std::string> codigos = {"A1", "A2", "A4", "NOHAY", "A1", "NOHAY", "A2"};
  // Counts the reads since the last look: taking the statements empties their list, so a bare
  // Sentencias() call starts the count again from zero.
  const auto lecturas = [this] {
    int n = 0;
    for (const std::string& sql : base_.Sentencias()) {
      n += sql.find("from MaestroArticulos") != std::string::npos ? 1 : 0;
    }
    return n;
  };
  const auto respuestas = [&] {
    std::vector<std::string> textos;
    for (const std::string& codigo : codigos) {
      // Apart from each other, so that the log keeps every line a call writes.
      EscribeLog(base_.p(), "Llamada " + codigo);
      textos.push_back(Devuelvetactil(base_.p(), codigo, "Texto " + codigo));
    }
    return textos;
  };
  // The log lines written since the last call.
  size_t leidas = base_.Log().size();
  const auto log_nuevo = [&] {
    const std::vector<std::string> log = base_.Log();
    std::vector<std::string> nuevas(log.begin() + static_cast<std::ptrdiff_t>(leidas), log.end());
    leidas = log.size();
    return nuevas;
  };
  base_.Sentencias();
  const std::vector<std::string> sin_ciclo = respuestas();
  const std::vector<std::string> log_sin_ciclo = log_nuevo();
  EXPECT_EQ(lecturas(), 7);
  // The runs are compared with each other, so the first must be known to hold a real text and a
  // logged miss.
  ASSERT_EQ(std::count(sin_ciclo.begin(), sin_ciclo.end(), "ENSALADA MIXTA"), 2);
  ASSERT_EQ(std::count_if(log_sin_ciclo.begin(), log_sin_ciclo.end(),
                          [](const std::string& l) { return l.rfind("Devuelvetactil ", 0) == 0; }),
            2);
  {
    EstadoEstacion& estado = base_.p().Parte<EstadoEstacion>();
    // The cycle lasts as long as this object, so the end of the block ends it.
    const TextosCocinaDeUnCiclo ciclo(estado.TextosCocina);
    EXPECT_EQ(respuestas(), sin_ciclo);
    EXPECT_EQ(lecturas(), 4);
    // NOHAY is read once but logged twice: the kept answer for a missing article still brings its
    // log line.
    EXPECT_EQ(log_nuevo(), log_sin_ciclo);

    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, TextoImpresoraRemota) "
        "VALUES ('A6', 'Pan', 'PAN')");
    base_.Sentencias();
    base_.FallaSi([](const std::string& sql) {
      return sql.find("from MaestroArticulos") != std::string::npos;
    });
    EXPECT_EQ(Devuelvetactil(base_.p(), "A6", "Texto"), "Texto");
    EXPECT_THAT(base_.Log().back(), HasSubstr("Devuelvetactil "));
    base_.FallaSi(nullptr);
    EXPECT_EQ(Devuelvetactil(base_.p(), "A6", "Texto"), "PAN");
    EXPECT_EQ(Devuelvetactil(base_.p(), "A6", "Texto"), "PAN");
    // One read for the call that failed and one for the call after it; the third call takes the
    // kept "PAN".
    EXPECT_EQ(lecturas(), 2);
  }
  // Out of the cycle every call reads the article again.
  base_.Ejecuta(
      "UPDATE MaestroArticulos SET TextoImpresoraRemota = 'PAN DE AJO' WHERE Codigo = "
      "'A6'");
  base_.Sentencias();
  EXPECT_EQ(Devuelvetactil(base_.p(), "A6", "Texto"), "PAN DE AJO");
  EXPECT_EQ(lecturas(), 1);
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
  // Codes are compared exactly: a trailing blank is enough to find nothing, which gives an empty
  // name.
  EXPECT_EQ(DameNombrePlato(base_.p().Parte<GruposPlatoDatos>(), "1 "), "");
  // A Null description breaks the load, unlike the Null colour above, and the rows of codes 1 and
  // 2 are lost with it: the list falls back to the single placeholder.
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
  // The failure for table 77 ends in the log; no exception reaches the caller.
  IncrementoEnvioCocina(base_.p(), "77");
  EXPECT_THAT(base_.Log(), Contains("error al incremento Envio cocina"));
  EnvioCocinaCero(base_.p(), "12");
  EXPECT_THAT(base_.Consulta("select cantidadenviococina from DefMesas where nMesa = 12"),
              ElementsAre(ElementsAre("0")));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ServiciosCocinaTest, ::testing::Bool(),
                         NombreDialectoSqlServer);

}  // namespace
