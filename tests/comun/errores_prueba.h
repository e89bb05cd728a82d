#ifndef ZOV_TESTS_COMUN_ERRORES_PRUEBA_H_
#define ZOV_TESTS_COMUN_ERRORES_PRUEBA_H_

#include <cstdint>

#include "platform/error.h"

// The number of the error the call raises; 0 when it raises none.
template <class F>
int32_t ErrorDe(F&& llamada) {
  try {
    llamada();
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

#endif  // ZOV_TESTS_COMUN_ERRORES_PRUEBA_H_
