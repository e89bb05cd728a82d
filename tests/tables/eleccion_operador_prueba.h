#ifndef ZOV_TESTS_TABLES_ELECCION_OPERADOR_PRUEBA_H_
#define ZOV_TESTS_TABLES_ELECCION_OPERADOR_PRUEBA_H_

#include <functional>
#include <utility>

#include "comun/dialogo_prueba.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "tables/operador.h"

// The operator key's two choosers scripted: each time either is shown,
// `visto` runs and the person gives the choice up, so the key asks for the
// operator and changes nothing more.
inline void AnotaEleccionOperador(Programa& p, std::function<void()> visto) {
  for (const char* nombre : {kElegirCamareroGrafico, kTecladoCamarero}) {
    GuionDialogo(p, nombre, [&p, visto] {
      visto();
      p.Nucleo().Cancelado = true;
    });
  }
}

#endif  // ZOV_TESTS_TABLES_ELECCION_OPERADOR_PRUEBA_H_
