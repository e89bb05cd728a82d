#ifndef ZOV_TESTS_COMUN_LUGAR_MESA_PRUEBA_H_
#define ZOV_TESTS_COMUN_LUGAR_MESA_PRUEBA_H_

#include <utility>

#include "data/lugar_mesa_actual.h"

// Gives a header the service place a table's load would: `cambia` edits a
// copy of the place it has now, which the load's operation then takes.
template <typename F>
void CargaLugarCon(LugarMesaActual& mesa, F&& cambia) {
  LugarMesa lugar = mesa.Lugar();
  cambia(lugar);
  mesa.CargaLugar(std::move(lugar));
}

#endif  // ZOV_TESTS_COMUN_LUGAR_MESA_PRUEBA_H_
