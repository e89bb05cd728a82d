#ifndef ZOV_TESTS_DIALOGOS_TECLAS_PRUEBA_H_
#define ZOV_TESTS_DIALOGOS_TECLAS_PRUEBA_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls_array.h"
#include "platform/form.h"

// The captions of the visible keys among the first `n` of `teclas`, in
// order, added to `rotulos`.
template <class Tecla>
void AnadeRotulosVisibles(platform::ControlArray<Tecla>& teclas, int16_t n,
                          std::vector<std::string>& rotulos) {
  for (int16_t k = 0; k < n; ++k) {
    if (teclas[k].Visible()) rotulos.push_back(teclas[k].Caption());
  }
}

// A scripted dialog must close itself: one still open is a failure, and is
// closed so that the road goes on.
inline void FallaSiSigueAbierto(platform::Form& f) {
  if (!f.HasWindow()) return;
  ADD_FAILURE() << "left open";
  f.Unload();
}

#endif  // ZOV_TESTS_DIALOGOS_TECLAS_PRUEBA_H_
