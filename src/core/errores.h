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

// An error the program raises with a text written for the person at the
// screen; handlers still dispatch on its number.
class ErrorLlano : public platform::Error {
 public:
  using platform::Error::Error;
};

// A trapped error as a person at the screen is told it, in place of its
// description, which the daily log keeps: the runtime's and the drivers'
// own texts ("Subscript out of range", "Type mismatch", a driver's English
// message) mean nothing to a waiter. An ErrorLlano says its own text; any
// other by the kind its number tells: a row that is not there (3021, as
// when another terminal deleted it), the database (the data layer's
// negative numbers and the 3000s), a printer or device (482, 57, 68, the serial port's 8000s),
// a file or port (52, 53, 55, 70, 75, 76), and anything else, an exception
// of no number included, the program's own fault.
inline std::string MotivoLlano(const std::exception& e) {
  if (dynamic_cast<const ErrorLlano*>(&e) != nullptr) return e.what();
  const int32_t numero = NumeroError(e);
  if (numero == platform::kNoCurrentRecord) return "el dato ya no está en la base de datos";
  if (numero < 0 || (numero >= 3000 && numero < 4000)) return "error en la base de datos";
  if (numero == platform::kPrinterError || numero == platform::kDeviceIoError ||
      numero == platform::kDeviceUnavailable || (numero >= 8000 && numero < 8100)) {
    return "la impresora o el dispositivo no respondió";
  }
  switch (numero) {
    case platform::kBadFileNameOrNumber:
    case platform::kFileNotFound:
    case platform::kFileAlreadyOpen:
    case platform::kPermissionDenied:
    case platform::kPathFileAccessError:
    case platform::kPathNotFound:
      return "no se pudo abrir un fichero o un puerto";
    default:
      return "fallo interno del programa";
  }
}

#endif  // ZOV_CORE_ERRORES_H_
