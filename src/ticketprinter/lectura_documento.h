#ifndef ZOV_TICKETPRINTER_LECTURA_DOCUMENTO_H_
#define ZOV_TICKETPRINTER_LECTURA_DOCUMENTO_H_

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/database_errors.h"
#include "platform/error.h"

// A value of the database the print data carries for one key (a
// customer, a table), read where the data is made, so that a printer asks
// no database: the value, or the error its reading raised, raised where a
// printer asks for it as the reading itself raised there before.
template <class T>
class Leida {
 public:
  // Nothing read.
  Leida() = default;
  // `lee` run now for `clave`.
  Leida(std::string clave, const std::function<T()>& lee) : clave_(std::move(clave)) {
    try {
      valor_ = lee();
    } catch (...) {
      fallo_ = std::current_exception();
    }
  }

  // The value read for `clave`. Raises the reading's error; a key that was
  // not read raises kItemNotFound, for a road that made the print data
  // without it.
  const T& De(const std::string& clave) const {
    if (!fallo_ && !valor_) Falta(clave);
    if (clave != clave_) Falta(clave);
    if (fallo_) std::rethrow_exception(fallo_);
    return *valor_;
  }

 private:
  [[noreturn]] static void Falta(const std::string& clave) {
    throw platform::Error(platform::kItemNotFound, "Dato no leído: " + clave);
  }

  std::string clave_;
  std::optional<T> valor_;
  std::exception_ptr fallo_;
};

#endif  // ZOV_TICKETPRINTER_LECTURA_DOCUMENTO_H_
