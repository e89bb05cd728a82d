#ifndef ZOV_DEVICES_CARPETAS_DISPOSITIVOS_H_
#define ZOV_DEVICES_CARPETAS_DISPOSITIVOS_H_

#include <string>
#include <vector>

class Programa;

// The exchange folders of the payment devices. Paths are the program's
// Windows texts, mapped through the installation's drives where the disk is
// touched; names that other programs write are matched ignoring case.

// Creates every missing folder of the path (CreaRutaCarpetas and
// AseguraCarpeta are one here: each exchange path is created when it is
// missing, on every call, so the recycler's folders exist too). An empty
// path does nothing. A failure is logged as "Número de error: " + the
// number + "Descripción del error: " + the description; never raises.
void AseguraCarpeta(Programa& p, const std::string& ruta);
inline void CreaRutaCarpetas(Programa& p, const std::string& ruta) { AseguraCarpeta(p, ruta); }

// The path of a file in a folder: folder, "\" and the name.
std::string RutaEn(const std::string& carpeta, const std::string& nombre);

// The name on disk of the file called nombre in the folder, matched
// ignoring case; "" when there is none.
std::string NombreEnCarpeta(Programa& p, const std::string& carpeta, const std::string& nombre);

// The regular files of the folder, by name as on disk, in byte order of the
// names (the order the sweeps handle them). Raises
// Error(kPathNotFound) when the folder cannot be read.
std::vector<std::string> FicherosCarpeta(Programa& p, const std::string& carpeta);

// Copies the file over any of that name at destino; false on a failure.
bool CopiaFichero(Programa& p, const std::string& origen, const std::string& destino);

// Writes a request file for a device's program whole: the lines (each
// ended by CR LF, in Windows-1252) go under a hidden name of the same
// folder and the finished file is renamed to its own name, so a program
// that reads requests without waiting for a lock never finds one empty or
// holding half of its lines. A request of that name the device has not
// taken yet keeps its lines in front of the new ones: it is first taken out
// of sight (renamed away), so one taken meanwhile is never written again.
// False when it could not be written; a request taken away then goes back
// as it was.
bool EscribePeticionEntera(Programa& p, const std::string& ruta,
                           const std::vector<std::string>& lineas);

#endif  // ZOV_DEVICES_CARPETAS_DISPOSITIVOS_H_
