/*
 * Checks ClsTimer, a timer run by the program's event loop, in virtual time: RunFor moves the
 * clock on and the ticks due call the Timer handler. A running timer also has a link in
 * EnlacesTemporizador under its identifier, so the tests compare the number of links with the
 * loop's own timer_count. The handlers note name and time in vistos_.
 */
#include "core/temporizador.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "platform/error.h"

namespace {

class TemporizadorTest : public ::testing::Test {
 protected:
  // A timer that notes "name@ms" at each tick.
  std::unique_ptr<ClsTimer> Nuevo(const std::string& nombre) {
    auto t = std::make_unique<ClsTimer>(p_);
    t->Timer = [this, nombre] { vistos_.push_back(nombre + "@" + std::to_string(Ahora())); };
    return t;
  }
  int64_t Ahora() { return p_.Reloj().MonotonicMs(); }
  EnlacesTemporizador& Enlaces() { return p_.Parte<EnlacesTemporizador>(); }

  ProgramaPrueba prueba_;
  Programa& p_ = prueba_.p();
  std::vector<std::string> vistos_;
};

TEST_F(TemporizadorTest, TimersFireInDueOrderAtTheirIntervals) {
  auto a = Nuevo("a");
  auto b = Nuevo("b");
  a->Interval(300);
  b->Interval(200);
  a->Enabled(true);
  b->Enabled(true);
  // Both are due at 600, and a, started first, is seen first.
  p_.Bucle().RunFor(700);
  EXPECT_EQ(vistos_, (std::vector<std::string>{"b@200", "a@300", "b@400", "a@600", "b@600"}));
}

TEST_F(TemporizadorTest, CreatedStoppedWithTheServicesShortestInterval) {
  auto t = Nuevo("t");
  EXPECT_EQ(t->Interval(), 1);
  EXPECT_FALSE(t->Enabled());
  p_.Bucle().RunFor(100);
  EXPECT_TRUE(vistos_.empty());
  t->Enabled(true);
  // The interval reads 1, but ticks come 10 ms apart, counted from the start at 100.
  p_.Bucle().RunFor(30);
  EXPECT_EQ(vistos_, (std::vector<std::string>{"t@110", "t@120", "t@130"}));
}

TEST_F(TemporizadorTest, EnablingTwiceStartsOneTimerUnderItsIdentifier) {
  auto t = Nuevo("t");
  t->Interval(100);
  t->Enabled(true);
  t->Enabled(true);
  EXPECT_TRUE(t->Enabled());
  EXPECT_EQ(p_.Bucle().timer_count(), 1u);
  EXPECT_EQ(Enlaces().Cuenta(), 1u);
  EXPECT_NE(Enlaces().Busca(std::to_string(t->Identificador())), nullptr);
  p_.Bucle().RunFor(250);
  EXPECT_EQ(vistos_.size(), 2u);
}

TEST_F(TemporizadorTest, IntervalWhileStoppedOnlyStoresAndWhileRunningCountsAgain) {
  auto t = Nuevo("t");
  t->Interval(500);
  EXPECT_EQ(p_.Bucle().timer_count(), 0u);
  t->Enabled(true);  // t = 0
  p_.Bucle().RunFor(700);
  t->Interval(300);  // t = 700
  t->Interval(300);  // the same value: the count goes on
  // Counting afresh from 700 gives 1000 and 1300. The old interval would have given 1000 and 1500,
  // so the last tick tells them apart.
  p_.Bucle().RunFor(650);
  EXPECT_EQ(vistos_, (std::vector<std::string>{"t@500", "t@1000", "t@1300"}));
}

TEST_F(TemporizadorTest, StoppingRemovesTheLinkAndALateTickIsIgnored) {
  auto t = Nuevo("t");
  t->Interval(100);
  t->Enabled(true);
  const int32_t id = t->Identificador();
  t->Enabled(false);
  EXPECT_FALSE(t->Enabled());
  EXPECT_EQ(Enlaces().Cuenta(), 0u);
  EXPECT_EQ(p_.Bucle().timer_count(), 0u);
  // Neither the stopped timer's identifier nor an unrelated number has a link, so both calls must
  // return without reaching a handler.
  RetornoTemporizador(p_, 0, 0x113, id, 0);
  RetornoTemporizador(p_, 0, 0x113, 12345, 0);
  EXPECT_TRUE(vistos_.empty());
}

TEST_F(TemporizadorTest, EnabledReadsWhetherItRunsNotTheValueLastSet) {
  auto t = Nuevo("t");
  t->Interval(100);
  t->Enabled(true);
  // The service lost the timer: stopping it is not confirmed.
  p_.Bucle().KillTimer(t->Identificador());
  t->Enabled(false);
  EXPECT_TRUE(t->Enabled());
  EXPECT_EQ(Enlaces().Cuenta(), 1u);
}

TEST_F(TemporizadorTest, DestroyingARunningTimerStopsItAndDropsItsLink) {
  auto t = Nuevo("t");
  t->Interval(100);
  t->Enabled(true);
  t.reset();
  EXPECT_EQ(Enlaces().Cuenta(), 0u);
  EXPECT_EQ(p_.Bucle().timer_count(), 0u);
  p_.Bucle().RunFor(500);
  EXPECT_TRUE(vistos_.empty());
}

TEST_F(TemporizadorTest, HandlerMayDestroyItsTimerAndItsErrorsAreIgnored) {
  auto a = Nuevo("a");
  a->Interval(100);
  // Destroys the timer while its own handler runs, so the tick code must not use the object once
  // the handler returns.
  a->Timer = [&] { a.reset(); };
  a->Enabled(true);
  auto b = Nuevo("b");
  b->Interval(150);
  int fallos = 0;
  b->Timer = [&] {
    ++fallos;
    throw platform::Error(platform::kEFail, "falla");
  };
  b->Enabled(true);
  // The handler of b throws at 150 and again at 300: an error neither leaves the loop nor stops
  // the timer.
  EXPECT_NO_THROW(p_.Bucle().RunFor(300));
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(fallos, 2);
  EXPECT_EQ(Enlaces().Cuenta(), 1u);
}

}  // namespace
