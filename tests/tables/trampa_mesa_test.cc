#include "tables/trampa_mesa.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/database_errors.h"
#include "platform/error.h"

namespace {

// Which errors the table procedures recover from and run again: a lost
// connection only. A transaction aborted on a lock is no lost connection:
// its statement runs once, and the procedure's own handler gets it.
TEST(TrampaPasosTest, OnlyALostConnectionRunsTheStatementAgain) {
  struct Caso {
    const char* nombre;
    int32_t numero;
    bool perdida;
  };
  const Caso casos[] = {
      {"E_FAIL: gone, or a lock outside a transaction", platform::kEFail, true},
      {"no such table", platform::kNoSuchTable, true},
      {"closed object", platform::kClosedObject, true},
      {"transaction aborted on a lock", platform::kTransactionAborted, false},
      {"error in the command", platform::kCommandError, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    int recuperaciones = 0;
    int otros = 0;
    TrampaPasos paso([&](const std::exception&) { ++recuperaciones; },
                     [&](const std::exception&) { ++otros; });
    int ejecuciones = 0;
    const bool hecho = paso([&] {
      if (++ejecuciones == 1) throw platform::Error(caso.numero, "fallo");
    });
    EXPECT_EQ(EsConexionPerdida(platform::Error(caso.numero, "fallo")), caso.perdida);
    EXPECT_EQ(hecho, caso.perdida);
    EXPECT_EQ(ejecuciones, caso.perdida ? 2 : 1);
    EXPECT_EQ(recuperaciones, caso.perdida ? 1 : 0);
    EXPECT_EQ(otros, caso.perdida ? 0 : 1);
  }
}

}  // namespace
