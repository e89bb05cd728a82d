#ifndef ZOV_CORE_REGISTRO_H_
#define ZOV_CORE_REGISTRO_H_

#include <string>
#include <vector>

class Programa;

// The daily log and the small text files every subsystem uses.
//
// Paths are the program's own texts ("C:\cash\x.txt", RutaAplicacion(p) +
// "\name"), mapped to the host at the moment of the I/O. Every call opens
// and closes its file (but the daily log, kept open between its lines),
// never raises, and reports only through its result.
// Files hold Windows-1252 text with lines ended by CR LF. The five writers
// and readers (EscribeLog, EscribeFichero, AnadeTextoFichero,
// AnadeLineaFichero, LeeFichero) set the screen's mouse pointer back to the
// default when they return, on every path.

// Appends "date time text" (the general date of the clock's now, a blank,
// the text) to log_impresoras_DDMMYY.dat in the program folder, the date
// taken at the write, unless text equals UltimoMensajeLog exactly. The text
// becomes UltimoMensajeLog before the write is tried, so a failed text is
// not retried. True when the line was written.
bool EscribeLog(Programa& p, const std::string& texto);

// EscribeLog of each text in order, as so many calls would leave the log
// and UltimoMensajeLog, the lines of one day's file written together, all
// of them in the file when it returns. The number of lines written.
int EscribeLogLineas(Programa& p, const std::vector<std::string>& textos);

// Replaces the file at ruta by one holding texto as its only line and sets
// UltimoMensajeLog to texto. True on success; on a failure the old file may
// be gone.
bool EscribeFichero(Programa& p, const std::string& ruta, const std::string& texto);

// Appends texto as one line to the file at ruta, creating it when missing,
// and sets UltimoMensajeLog to texto (also when the write fails). True on
// success.
bool AnadeTextoFichero(Programa& p, const std::string& ruta, const std::string& texto);

// The same as AnadeTextoFichero without touching UltimoMensajeLog. Note the
// order of the arguments: the text comes first.
bool AnadeLineaFichero(Programa& p, const std::string& texto, const std::string& ruta);

// The first line of the file at ruta without its line end (CR LF, LF or
// CR); "" when the file is missing, empty, not a regular file or
// unreadable.
std::string LeeFichero(Programa& p, const std::string& ruta);

// Deletes the file at ruta (a program path) when it is there; never
// raises.
void BorraFichero(Programa& p, const std::string& ruta);

// Every line of the ANSI text file at ruta, without its line end (CR LF or
// LF), as UTF-8. Raises Error(kFileNotFound) when it cannot be opened.
std::vector<std::string> LeeLineasFichero(Programa& p, const std::string& ruta);

// The name, as it is on disk and without its folder, of the first regular,
// non-hidden file (its name does not start with ".") that matches the last
// component of ruta, which may hold the wildcards "*" and "?" and is
// matched ignoring case; "" when none matches, when ruta names a folder, and
// on any error. When several match, the first in byte order of the names.
std::string ExisteFichero(Programa& p, const std::string& ruta);

// The program folder without a trailing separator: a drive's root "C:\"
// comes back as "C:", "/" stays "/".
std::string RutaAplicacion(Programa& p);

// The computer's name, read once and kept in NombreEquipo (an empty name is
// not kept, so the next call asks again). When the system cannot be asked:
// "FalloNombre", the log line "Fallo al devolver nombre equipo", and
// NombreEquipo as it was.
std::string DameNombreOrdenador(Programa& p);

#endif  // ZOV_CORE_REGISTRO_H_
