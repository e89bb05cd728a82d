#ifndef ZOV_STATION_SERVIDOR_SUITE_H_
#define ZOV_STATION_SERVIDOR_SUITE_H_

#include <string>

class Programa;

// The restart of the suite's server program, which runs on this computer
// and which any terminal may ask to restart through a print order.

// The server program's file name, in the server's folder.
inline constexpr char kProgramaServidorSuite[] = "zovservidor";
// The per-computer setting (section ValoresDefecto) naming the server's
// folder; nothing in this program writes it.
inline constexpr char kRutaArranqueServidor[] = "RutaArranqueServidorEstrix";
// The batch file an operator may read to see how the server was started.
inline constexpr char kFicheroArranqueServidor[] = "server.bat";

// Restarts the server program `programa` of the folder `carpeta` (a
// Windows path text; empty: RutaAplicacion + "\servidor"). When the folder
// holds no file of that name nothing happens. Otherwise every running
// process answering to that name (platform::ProcessAnswersTo: the name
// whole, never a prefix) is asked to end, and is given up to 5 seconds on
// the program's clock to go, so the new copy does not meet the old one;
// server.bat in the program folder is replaced by its two lines, "cd " +
// the folder and "start /I /MIN " + kProgramaServidorSuite + " " +
// RutaServidorSql + " " + NombreBase, for an operator to read (it is
// never run); then the program is started directly, its arguments
// {RutaServidorSql, NombreBase}, its working folder the server folder,
// without waiting for it. A failure to delete the old batch file or to
// start the program raises platform::Error to the caller, with what was
// done before left done; a failed line of the batch file is only skipped.
void ArrancaServidor(Programa& p, const std::string& carpeta, const std::string& programa);

// A restart of the server asked by the station `estacion`: logs "Reinicio
// del servidor pedido por " + estacion to the daily log (a restart is
// accepted from any station, so the log says who asked) and, when the
// setting kRutaArranqueServidor is not empty, restarts
// kProgramaServidorSuite of that folder (ArrancaServidor), whose errors
// reach the caller. Called by the print-order executor.
void ReiniciaServidorSuite(Programa& p, const std::string& estacion);

#endif  // ZOV_STATION_SERVIDOR_SUITE_H_
