/*
 * Pins down LIFOStack, a bounded stack of texts, numbers and nulls. State follows the count: 0
 * when empty, 2 when full and 1 in between. Refusals are read through ErrorDe, which gives the
 * error number to compare, and several tests then check that the refused call left the stack as it
 * was.
 */
#include "core/pila.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/errores_prueba.h"
#include "platform/error.h"

namespace {

TEST(LIFOStackTest, NewStackHoldsUpToOneHundredAndPopsNullWhenEmpty) {
  LIFOStack pila;
  EXPECT_EQ(pila.Size(), 100);
  EXPECT_EQ(pila.Count(), 0);
  EXPECT_EQ(pila.State(), 0);
  EXPECT_EQ(pila.Pop(), ValorPila{});  // Null
  // Popping an empty stack must not take the count below zero.
  EXPECT_EQ(pila.Count(), 0);
  // These pushes fill the default size exactly, so the next one overflows.
  for (int i = 0; i < 100; ++i) pila.Push(static_cast<double>(i));
  EXPECT_EQ(pila.State(), 2);
  EXPECT_EQ(ErrorDe([&] { pila.Push(1.0); }), platform::kOverflow);
}

TEST(LIFOStackTest, ValuesComeOffLastInFirstOutKeepingTheirKind) {
  LIFOStack pila;
  pila.Push(std::string("XX"));
  pila.Push(10.0);
  pila.Push(ValorPila{});
  EXPECT_EQ(pila.Count(), 3);
  EXPECT_EQ(pila.State(), 1);
  EXPECT_EQ(pila.Pop(), ValorPila{});  // Null
  EXPECT_EQ(pila.Pop(), ValorPila(10.0));
  EXPECT_EQ(pila.Pop(), ValorPila(std::string("XX")));
  EXPECT_EQ(pila.State(), 0);
}

TEST(LIFOStackTest, ItemReadsFromTheBottomWithoutTakingAndRefusesOutsideTheCount) {
  LIFOStack pila;
  EXPECT_EQ(ErrorDe([&] { pila.Item(1); }), platform::kSubscriptOutOfRange);
  pila.Push(std::string("abajo"));
  pila.Push(std::string("arriba"));
  EXPECT_EQ(pila.Item(1), ValorPila(std::string("abajo")));
  EXPECT_EQ(pila.Item(2), ValorPila(std::string("arriba")));
  EXPECT_EQ(pila.Count(), 2);
  // With two entries the valid positions are 1 and 2, so 3 is the first one past the top.
  for (int32_t fuera : {0, -1, 3}) {
    SCOPED_TRACE(fuera);
    EXPECT_EQ(ErrorDe([&] { pila.Item(fuera); }), platform::kSubscriptOutOfRange);
  }
}

TEST(LIFOStackTest, FullStackRefusesAPushAndKeepsItsTop) {
  LIFOStack pila;
  pila.SetSize(2);
  pila.Push(std::string("a"));
  pila.Push(std::string("b"));
  EXPECT_EQ(pila.State(), 2);
  EXPECT_EQ(ErrorDe([&] { pila.Push(std::string("c")); }), platform::kOverflow);
  EXPECT_EQ(pila.Count(), 2);
  EXPECT_EQ(pila.Pop(), ValorPila(std::string("b")));
  EXPECT_EQ(pila.State(), 1);
}

TEST(LIFOStackTest, SettingTheSizeEmptiesTheStackAndBelowOneIsRefused) {
  LIFOStack pila;
  pila.Push(std::string("a"));
  // A refused size must change nothing: the old size of 100 and the one entry are still there
  // after both attempts.
  for (int32_t mala : {0, -5}) {
    SCOPED_TRACE(mala);
    EXPECT_EQ(ErrorDe([&] { pila.SetSize(mala); }), platform::kInvalidProcedureCall);
    EXPECT_EQ(pila.Size(), 100);
    EXPECT_EQ(pila.Count(), 1);
  }
  pila.SetSize(1);
  EXPECT_EQ(pila.Size(), 1);
  EXPECT_EQ(pila.Count(), 0);
  pila.Push(std::string("uno"));
  // With room for one, a single push goes straight from empty to full and State 1 is never seen.
  EXPECT_EQ(pila.State(), 2);
}

}  // namespace
