#ifndef ZOV_TESTS_COMUN_PUERTOS_PRUEBA_H_
#define ZOV_TESTS_COMUN_PUERTOS_PRUEBA_H_

#include <string>
#include <vector>

#include "core/ranura.h"

// What keeps a port from being one that waits whole for `carpeta`: each
// slot filled ("name: filled by x") or pending another folder ("name:
// waits for y"), or "no slots" for a port without any. Empty when every
// slot is still empty and names that folder.
inline std::vector<std::string> NoEsperanA(const RanurasPuerto& ranuras,
                                           const std::string& carpeta) {
  std::vector<std::string> fuera;
  if (ranuras.empty()) fuera.push_back("no slots");
  for (const RanuraBase* ranura : ranuras) {
    if (ranura->Llenada()) {
      fuera.push_back(std::string(ranura->Nombre()) + ": filled by " + ranura->LlenadaPor());
    }
    if (ranura->Pendiente() != carpeta) {
      fuera.push_back(std::string(ranura->Nombre()) + ": waits for " + ranura->Pendiente());
    }
  }
  return fuera;
}

#endif  // ZOV_TESTS_COMUN_PUERTOS_PRUEBA_H_
