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
// holding half of its lines; it returns once the request is on the disk
// under its name (platform/durable_file.h), so a power cut after it never
// loses it. A request of that name the device has not taken yet keeps its
// lines in front of the new ones: it is first taken out of sight (renamed
// away), so one taken meanwhile is never written again. False when it
// could not be written; a request taken away then goes back as it was.
bool EscribePeticionEntera(Programa& p, const std::string& ruta,
                           const std::vector<std::string>& lineas);

// A sale's request, in two steps around the sale's commit, so that a sale
// recorded as handed to a device always has its request on the disk and
// a request never reaches the device for a sale that was not recorded.
// Before the commit the request is prepared: its lines on the disk under
// a hidden name of its folder ("." + its name + kSufijoPreparada), which
// no device reads, in place of one prepared before (false when it could
// not be written). After the commit it is handed over: the prepared file
// renamed to its own name (after the lines of a request of that name the
// device has not taken yet, as EscribePeticionEntera), on the disk when it
// returns; false when it could not be, and the prepared file stays for the
// start-up to hand over; true with nothing prepared. A sale that was not
// committed has its prepared request taken back (DescartaPeticionPreparada).
// None of them raises.
inline constexpr char kSufijoPreparada[] = ".preparada";
bool PreparaPeticion(Programa& p, const std::string& ruta, const std::vector<std::string>& lineas);
bool EntregaPeticionPreparada(Programa& p, const std::string& ruta);
void DescartaPeticionPreparada(Programa& p, const std::string& ruta);
// The names of the requests prepared in the folder, in byte order
// ("VTA12.txt"); none when the folder cannot be read.
std::vector<std::string> PeticionesPreparadas(Programa& p, const std::string& carpeta);
// The lines of the request prepared for `ruta`; none when there is none.
std::vector<std::string> LineasPeticionPreparada(Programa& p, const std::string& ruta);

#endif  // ZOV_DEVICES_CARPETAS_DISPOSITIVOS_H_
