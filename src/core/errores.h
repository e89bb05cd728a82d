#ifndef ZOV_CORE_ERRORES_H_
#define ZOV_CORE_ERRORES_H_

#include <exception>
#include <string>
#include <utility>

#include "core/registro.h"
#include "platform/error.h"

class Programa;

// The ways the program's procedures treat their errors, so that each
// procedure's failure rule reads plainly where it is used. FinPrograma is
// never trapped by any of them: the program's end always gets through.

// The text a trapped error is logged with: the description of a program
// error, or what() of any other exception.
inline std::string DescripcionError(const std::exception& e) { return e.what(); }

// Runs one statement and goes on whatever it raised ("resume next" for that
// statement). True when it ran without an error.
template <class F>
bool IgnoraError(F&& sentencia) {
  try {
    std::forward<F>(sentencia)();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Runs a procedure's body under its own handler: an error ends the body,
// is written to the daily log as prefijo followed by its description, and
// the procedure returns normally. True when the body finished.
template <class F>
bool ConRegistro(Programa& p, const std::string& prefijo, F&& cuerpo) {
  try {
    std::forward<F>(cuerpo)();
    return true;
  } catch (const std::exception& e) {
    EscribeLog(p, prefijo + DescripcionError(e));
    return false;
  }
}

// The error number a handler dispatches on: the program error's own
// number, and for any other exception the runtime's "Application-defined"
// error, so no handler mistakes it for a lost connection.
inline int32_t NumeroError(const std::exception& e) {
  if (auto* error = dynamic_cast<const platform::Error*>(&e)) return error->number();
  return platform::kApplicationDefined;
}

// E_FAIL, 0x80040E37 and 3704: the numbers the table, the entry and the
// parked orders' procedures take for a lost connection.
inline bool EsConexionPerdida(const std::exception& e) {
  const int32_t numero = NumeroError(e);
  return numero == platform::kEFail || numero == platform::kNoSuchTable ||
         numero == platform::kClosedObject;
}

#endif  // ZOV_CORE_ERRORES_H_
