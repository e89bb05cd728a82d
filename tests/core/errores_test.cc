/*
 * Checks how a failure is trapped, logged and put into words for the user. IgnoraError and
 * ConRegistro both run a body and return whether it finished, and ConRegistro also logs why it did
 * not. The exception that ends the program has to pass through both of them. NumeroError and
 * MotivoLlano work on an exception already caught, giving its number or a short reason in Spanish.
 */
#include "core/errores.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "comun/programa_prueba.h"

namespace {

TEST(ErroresTest, IgnoraErrorGoesOnAndTellsWhetherTheStatementRan) {
  int despues = 0;
  EXPECT_FALSE(IgnoraError([] { platform::Raise(platform::kTypeMismatch); }));
  ++despues;
  EXPECT_TRUE(IgnoraError([&] { ++despues; }));
  // One count comes from the line after the trapped error and one from the second body, so 2
  // proves that both were reached.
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
  // Prefix and description are joined with nothing between them, so the caller's prefix brings its
  // own trailing space.
  EXPECT_EQ(prueba.p().Nucleo().UltimoMensajeLog, "CargaClaves Invalid object name 'claves'.");
}

TEST(ErroresTest, TheProgramsEndIsNeverTrapped) {
  ProgramaPrueba prueba;
  EXPECT_THROW(IgnoraError([&] { prueba.p().Terminar(3, ""); }), FinPrograma);
  EXPECT_THROW(ConRegistro(prueba.p(), "x ", [&] { prueba.p().Terminar(3, ""); }), FinPrograma);
}

TEST(ErroresTest, NumeroErrorKeepsTheProgramsNumbersOnly) {
  EXPECT_EQ(NumeroError(platform::Error(platform::kEFail, "x")), platform::kEFail);
  // An exception that is not a platform::Error carries no number and is reported as 1004.
  EXPECT_EQ(NumeroError(std::runtime_error("x")), 1004);
}

TEST(ErroresTest, MotivoLlanoSaysTheKindOfFailureAndNeverTheRuntimesText) {
  using platform::Error;
  struct Caso {
    int32_t numero;
    const char* motivo;
  };
  const Caso casos[] = {
      {platform::kSubscriptOutOfRange, "fallo interno del programa"},
      {platform::kOverflow, "fallo interno del programa"},
      {platform::kTypeMismatch, "fallo interno del programa"},
      {platform::kInvalidUseOfNull, "fallo interno del programa"},
      {platform::kNoCurrentRecord, "el dato ya no está en la base de datos"},
      {platform::kEFail, "error en la base de datos"},
      {platform::kClosedObject, "error en la base de datos"},
      {platform::kErr80040E07, "error en la base de datos"},
      {platform::kPrinterError, "la impresora o el dispositivo no respondió"},
      {platform::kDeviceUnavailable, "la impresora o el dispositivo no respondió"},
      {8002, "la impresora o el dispositivo no respondió"},
      {platform::kFileNotFound, "no se pudo abrir un fichero o un puerto"},
      {platform::kPermissionDenied, "no se pudo abrir un fichero o un puerto"},
  };
  for (const Caso& c : casos) {
    const Error e(c.numero, platform::StandardDescription(c.numero));
    EXPECT_EQ(MotivoLlano(e), c.motivo) << c.numero;
    EXPECT_EQ(MotivoLlano(e).find(e.description()), std::string::npos);
  }
  EXPECT_EQ(MotivoLlano(std::out_of_range("vector::_M_range_check")), "fallo interno del programa");
  // An ErrorLlano keeps its own text, although the same number in a plain Error gives the general
  // printer reason above.
  EXPECT_EQ(MotivoLlano(ErrorLlano(platform::kPrinterError, "Impresora no encontrada")),
            "Impresora no encontrada");
}

}  // namespace
