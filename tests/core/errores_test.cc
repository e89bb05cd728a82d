#include "core/errores.h"

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"

namespace {

TEST(ErroresTest, IgnoraErrorGoesOnAndTellsWhetherTheStatementRan) {
  int despues = 0;
  EXPECT_FALSE(IgnoraError([] { platform::Raise(platform::kTypeMismatch); }));
  ++despues;
  EXPECT_TRUE(IgnoraError([&] { ++despues; }));
  EXPECT_EQ(despues, 2);
}

TEST(ErroresTest, ConRegistroLogsPrefixAndDescriptionAndEndsTheBody) {
  ProgramaPrueba prueba;
  bool siguio = false;
  EXPECT_FALSE(ConRegistro(prueba.p(), "CargaClaves ", [&] {
    throw platform::Error(platform::kNoSuchTable, "Invalid object name 'claves'.");
    siguio = true;
  }));
  EXPECT_FALSE(siguio);
  EXPECT_EQ(prueba.p().Nucleo().UltimoMensajeLog, "CargaClaves Invalid object name 'claves'.");
}

TEST(ErroresTest, TheProgramsEndIsNeverTrapped) {
  ProgramaPrueba prueba;
  EXPECT_THROW(IgnoraError([&] { prueba.p().Terminar(3, ""); }), FinPrograma);
  EXPECT_THROW(ConRegistro(prueba.p(), "x ", [&] { prueba.p().Terminar(3, ""); }), FinPrograma);
}

TEST(ErroresTest, NumeroErrorKeepsTheProgramsNumbersOnly) {
  EXPECT_EQ(NumeroError(platform::Error(platform::kEFail, "x")), platform::kEFail);
  EXPECT_EQ(NumeroError(std::runtime_error("x")), 1004);
}

}  // namespace
