#include "data/transaccion.h"

#include "core/errores.h"
#include "data/entorno_datos.h"

void EnTransaccion(Programa& p, const std::function<void()>& cambios) {
  platform::Connection& c = DE(p).Connection1();
  c.BeginTrans();
  try {
    cambios();
    c.CommitTrans();
  } catch (...) {
    // A commit the database refused leaves the transaction open too.
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
}
