/*
 * Tests going back one page in the touch families and finding a family's name in memory. The first
 * tests fill the program's family stack, call FamiliaAnterior and check both the code returned and
 * what is left, since the call takes entries off. The later ones fill FamiliasTactil directly and
 * ask NombreFamiliaMemoria for codes that are present, repeated or absent.
 */
#include "core/navegacion_familias.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/familias.h"

namespace {

// The stack's entries from the bottom, texts as they are and numbers as "#n".
std::vector<std::string> Entradas(LIFOStack& pila) {
  std::vector<std::string> entradas;
  // Item counts from 1 at the bottom, so the loop includes Count itself. A null entry matches
  // neither kind and leaves no trace in the result.
  for (int32_t i = 1; i <= pila.Count(); ++i) {
    ValorPila v = pila.Item(i);
    if (auto* t = std::get_if<std::string>(&v)) entradas.push_back(*t);
    if (auto* n = std::get_if<double>(&v)) entradas.push_back("#" + std::to_string(*n));
  }
  return entradas;
}

// From XX, 10, 12 the 12 is dropped, 10 is taken off and returned, and XX stays. An empty text
// gives XX, while an empty stack or a null entry gives an empty text.
TEST(FamiliaAnteriorTest, DropsThePageShownAndTakesTheOneBelow) {
  struct Caso {
    const char* nombre;
    std::vector<ValorPila> pila;
    std::string resultado;
    std::vector<std::string> queda;
  } casos[] = {
      {"top level then 10", {std::string("XX"), std::string("10")}, "XX", {}},
      {"two levels down", {std::string("XX"), std::string("10"), std::string("12")}, "10", {"XX"}},
      {"only the top level", {std::string("XX")}, "XX", {}},
      {"empty stack", {}, "", {}},
      {"empty text below", {std::string(""), std::string("10")}, "XX", {}},
      {"single empty text", {std::string("")}, "XX", {}},
      {"a number entry", {std::string("XX"), 7.0, std::string("12")}, "7", {"XX"}},
      {"a null entry", {std::string("XX"), ValorPila{}, std::string("12")}, "", {"XX"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ProgramaPrueba prueba;
    LIFOStack& pila = prueba.p().Parte<PilaFamiliasParte>().PilaFamilias;
    for (const ValorPila& v : caso.pila) pila.Push(v);
    EXPECT_EQ(FamiliaAnterior(prueba.p()), caso.resultado);
    EXPECT_EQ(Entradas(pila), caso.queda);
  }
}

TEST(FamiliaAnteriorTest, TheStackIsMadeWithRoomForTwentyPages) {
  ProgramaPrueba prueba;
  EXPECT_EQ(prueba.p().Parte<PilaFamiliasParte>().PilaFamilias.Size(), 20);
}

DatosFamilia Familia(const char* codigo, const char* dtactil, int16_t caja) {
  DatosFamilia f;
  f.Codigo = codigo;
  f.DTactil = dtactil;
  f.ncaja = caja;
  f.Padre = "XX";
  return f;
}

TEST(NombreFamiliaMemoriaTest, GivesTheTouchNameOfTheFirstEntryWithThatCode) {
  ProgramaPrueba prueba;
  auto& familias = prueba.p().Parte<FamiliasMemoria>().FamiliasTactil;
  // Code 10 is there twice to show the search order: the entry with ncaja 1 comes first and gives
  // the name. The lower-case a1 shows that case counts, as A1 finds nothing.
  familias = {DatosFamilia{}, Familia("10", "BEBIDAS", 1), Familia("12", "POSTRES", 1),
              Familia("10", "BEBIDAS CAJA 2", 2), Familia("a1", "MINUSCULA", 2)};
  struct Caso {
    const char* codigo;
    const char* nombre;
  } casos[] = {
      {"10", "BEBIDAS"}, {"12", "POSTRES"}, {"a1", "MINUSCULA"},
      {"A1", ""},        {"99", ""},        {"", ""},  // Entry 0 is never looked at.
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    EXPECT_EQ(NombreFamiliaMemoria(prueba.p(), caso.codigo), caso.nombre);
  }
}

TEST(NombreFamiliaMemoriaTest, FamiliesNotLoadedOrFailedToLoadGiveEmpty) {
  ProgramaPrueba prueba;
  EXPECT_EQ(NombreFamiliaMemoria(prueba.p(), "10"), "");
  // With entry 0 alone the search has nothing to look at, just as before the list is filled.
  prueba.p().Parte<FamiliasMemoria>().FamiliasTactil = {DatosFamilia{}};
  EXPECT_EQ(NombreFamiliaMemoria(prueba.p(), ""), "");
}

}  // namespace
