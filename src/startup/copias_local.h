#ifndef ZOV_STARTUP_COPIAS_LOCAL_H_
#define ZOV_STARTUP_COPIAS_LOCAL_H_

#include <cstdint>
#include <string>

class Programa;

// The local security copy of an Access main database kept in the program
// folder (RutaServidor "LOCAL"): RutaAplicacion\seg_<NombreBase>, replaced
// at every shutdown.

// Only when RutaServidor is "LOCAL": logs "No existe BASE DATOS" when the
// program folder holds no NombreBase; otherwise deletes the older copies
// (BorraCopiasAnteriores) and copies the database over seg_<NombreBase>,
// logging "Error a la hora de copiar el fich seg. Ya esta Abierto" and the
// description on a failure. False only when a copy was tried and failed.
// Never raises.
bool CopiaSeguridadLocal(Programa& p);

// Deletes seg_<NombreBase> and seg_<NombreBase>.zip from the program
// folder when present (names in any letter case); a failure is logged as
// "fallo Borrado temporales" and its description. Never raises.
void BorraCopiasAnteriores(Programa& p);

// Deletes the file at the program path when it is there (its name in any
// letter case); nothing when it is not. A deletion the system refuses
// raises Error(numero_error) with the old runtime's description of it, the
// caller's choice of number.
void BorraSiExiste(Programa& p, const std::string& ruta, int32_t numero_error);

#endif  // ZOV_STARTUP_COPIAS_LOCAL_H_
