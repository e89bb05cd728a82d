#ifndef ZOV_TESTS_MAINWINDOW_MANEJADOR_PRUEBA_H_
#define ZOV_TESTS_MAINWINDOW_MANEJADOR_PRUEBA_H_

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/programa.h"
#include "core/ventana_principal.h"

// The handler of that kind on the program's main window, which is made and
// loaded when it does not exist yet. Raises std::logic_error when the
// window has none, so the test fails there.
template <class H>
H& Manejador(Programa& p) {
  H* manejador = p.Parte<VentanaPrincipal>().Frm().Handler<H>();
  if (manejador == nullptr) {
    throw std::logic_error(std::string("the main window has no ") + typeid(H).name());
  }
  return *manejador;
}

#endif  // ZOV_TESTS_MAINWINDOW_MANEJADOR_PRUEBA_H_
