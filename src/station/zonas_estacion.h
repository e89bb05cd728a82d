#ifndef ZOV_STATION_ZONAS_ESTACION_H_
#define ZOV_STATION_ZONAS_ESTACION_H_

#include <cstdint>
#include <string>

class Programa;
struct EstadoEstacion;

// The zones the station serves and the places without next-course
// notices: the panel boxes Text1 and Text2 of EstadoEstacion, their lists,
// and the station file Brevindo.dat of the program folder, one line
// Text1 + "#" + Text2.

// The station file's path: RutaAplicacion + "\Brevindo.dat".
std::string RutaFicheroEstacion(Programa& p);

// The main window's load: Text1 and Text2 from the station file's first
// line (before the first "#" and between the first and second "#"; a line
// without "#" is all Text1, Text2 empty; a missing file leaves both
// empty), then CargaListasZonas.
void LeeFicheroEstacion(Programa& p);

// Logs, with what the station file held (`linea`), that Text1 names zones
// but none of the zones of the tables cache: the station would serve no
// table. Nothing when Text1 is empty (every zone served), when a listed
// zone is known, or before the cache is loaded.
void AvisaZonasDesconocidas(Programa& p, const EstadoEstacion& estado, const std::string& linea);

// ZonasServidas and LugaresSinSiguientes become Text1 and Text2 split at
// every "," (pieces kept exactly as typed); an empty box gives one empty
// entry.
void CargaListasZonas(EstadoEstacion& estado);

// True when the station serves the table: Text1 (the box itself, not the
// list) is empty, or the table's zone in the tables cache is listed, or
// anything fails (a number outside the cache included). The table is
// looked up in the tables cache of `p`.
bool MesaEnZonasServidas(Programa& p, const EstadoEstacion& estado, int16_t mesa);

// True when the zone, upper-cased, equals an entry of ZonasServidas,
// upper-cased; no blanks are removed.
bool ZonaEnLista(const EstadoEstacion& estado, const std::string& zona);

// Writes Text1 + "#" + Text2 as the station file's only line, whatever the
// write's result, then CargaListasZonas. What the focus leaving a box runs
// after resuming the station.
void GuardaListasZonas(Programa& p);

#endif  // ZOV_STATION_ZONAS_ESTACION_H_
