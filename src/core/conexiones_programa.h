#ifndef ZOV_CORE_CONEXIONES_PROGRAMA_H_
#define ZOV_CORE_CONEXIONES_PROGRAMA_H_

#include <array>
#include <cstdint>
#include <functional>

class Programa;

// One of the data environment's connections, as the session end sees it:
// its State (0 closed, 1 open) and Close. The database layer registers its
// connections here when it creates them; an empty entry counts as closed.
struct ConexionRegistrada {
  std::function<int32_t()> State;
  std::function<void()> Close;
};

// Connection1 to Connection6 by number (entry 0 unused).
struct ConexionesPrograma {
  explicit ConexionesPrograma(Programa&) {}
  std::array<ConexionRegistrada, 7> Conexion;
};

#endif  // ZOV_CORE_CONEXIONES_PROGRAMA_H_
