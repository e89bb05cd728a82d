/*
 * Checks how PasoInicio runs a start-up step statement by statement and carries on past errors.
 * Statements go in as lambdas; the error of a failing one reaches the handler, whose answer,
 * kSigue or kTermina, decides whether later ones run. The fixture records the error numbers
 * handled and the statements done, and the tests compare them with what is expected.
 */
#include "core/paso_inicio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "platform/error.h"

namespace {

class PasoInicioTest : public ::testing::Test {
 protected:
  // The handler writes to the fixture through this, so the step must not outlive the test.
  PasoInicio Paso(PasoInicio::Respuesta respuesta = PasoInicio::kSigue) {
    return PasoInicio([this, respuesta](const std::exception& e) {
      manejados_.push_back(NumeroError(e));
      return respuesta;
    });
  }
  [[noreturn]] static void Falla(int32_t numero) { throw platform::Error(numero, "x"); }

  std::vector<int32_t> manejados_;
  std::vector<std::string> hechos_;
};

TEST_F(PasoInicioTest, StepGoesOnWithTheStatementAfterTheFailingOne) {
  PasoInicio paso = Paso();
  paso([&] {
    hechos_.push_back("a1");
    Falla(platform::kTypeMismatch);
    hechos_.push_back("a2");  // the rest of a failing statement does not run
  });
  paso([&] { hechos_.push_back("b"); });
  EXPECT_EQ(hechos_, (std::vector<std::string>{"a1", "b"}));
  EXPECT_EQ(manejados_, (std::vector<int32_t>{platform::kTypeMismatch}));
}

// With kSigue a condition that throws counts as true, so its body runs although the condition was
// never decided.
TEST_F(PasoInicioTest, FailingTestOfAConditionalRunsItsBody) {
  PasoInicio paso = Paso();
  struct Caso {
    const char* nombre;
    std::function<bool()> prueba;
    bool cuerpo;
  };
  const Caso casos[] = {
      {"true", [] { return true; }, true},
      {"false", [] { return false; }, false},
      {"fails", []() -> bool { Falla(platform::kTypeMismatch); }, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(paso.Si(c.prueba), c.cuerpo);
  }
}

TEST_F(PasoInicioTest, HandlerThatEndsTheStepSkipsEverythingAfter) {
  PasoInicio paso = Paso(PasoInicio::kTermina);
  paso([] { Falla(platform::kEFail); });
  paso([&] { hechos_.push_back("despues"); });
  // Once the step has ended, a condition answers false even when it would hold, so its body is
  // skipped too.
  EXPECT_FALSE(paso.Si([] { return true; }));
  EXPECT_TRUE(paso.Terminado());
  EXPECT_TRUE(hechos_.empty());
}

// A throw from the handler is not handled again; it reaches whoever runs the step.
TEST_F(PasoInicioTest, ErrorInsideTheHandlerLeavesTheStep) {
  PasoInicio paso([](const std::exception&) -> PasoInicio::Respuesta {
    throw platform::Error(platform::kEFail, "ruta secundaria");
  });
  EXPECT_THROW(paso([] { Falla(platform::kErr80040200); }), platform::Error);
}

TEST_F(PasoInicioTest, IgnoredStretchLogsNothingAndTheProgramsEndPasses) {
  PasoInicio paso = Paso();
  paso.SinManejador([] { Falla(platform::kBadFileNameOrNumber); });
  EXPECT_TRUE(manejados_.empty());
  // FinPrograma has to get through even with a handler that answers kSigue, or the program could
  // not be ended from inside a step.
  EXPECT_THROW(paso([] { throw FinPrograma{0, ""}; }), FinPrograma);
}

}  // namespace
