#ifndef ZOV_DATA_TRANSACCION_H_
#define ZOV_DATA_TRANSACCION_H_

#include <functional>

class Programa;

// Runs `cambios` as one transaction of Connection1 (opening a released
// connection first): committed when it returns; when it raises, a commit
// the database refused included, rolled back, so the store is as it was,
// and the error reaches the caller. Inside a caller's transaction it is one
// more level of it.
void EnTransaccion(Programa& p, const std::function<void()>& cambios);

#endif  // ZOV_DATA_TRANSACCION_H_
