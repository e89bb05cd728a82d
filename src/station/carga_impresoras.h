#ifndef ZOV_STATION_CARGA_IMPRESORAS_H_
#define ZOV_STATION_CARGA_IMPRESORAS_H_

class Programa;

// The load of the kitchen printers of this computer into ImpresorasLotes
// (impresoras_lotes.h), and the upgrade of their tables.

// Gives ImpresorasLotes its single empty element and forgets every held
// row: the start-up loader's form before the main window loads the list.
void IniciaImpresorasLotes(Programa& p);

// Rebuilds ImpresorasLotes from ImpresorasCocina (Connection2): the
// upgrade of the tables, the profiles (CargarPerfilesImpresoras), then the
// rows of the emergency set when `emergencia` and some emergency row
// exists, else of the normal set, in the order the query returns them,
// each with an empty batch; remote printers with direct printing are
// mapped to their local port with NET USE (started minimised, not waited
// for). Every step is guarded: a failing step is skipped, nothing is
// reported, and the list holds at least its one empty element.
void CargarImpresorasCocina(Programa& p, bool emergencia);

// When ImpresorasCocina has no column Grupo: adds it, sets it to 1 and
// rebuilds the table; when the main database has no
// ImpresorasRemotasPerfiles: creates it in the dialect in force, with the
// ticketpda and facturapda columns the profile choice reads, and its
// "Defecto" row. Stops at its first failure and logs "Error en
// ModificaEstrucuta de impresoras remotas". Then, apart, the station's
// progress table (PreparaTablaProgreso); a failure there logs "Error en la
// tabla AvisoCocinaImpresoras: " and its text. Last the claim tables of the
// notices and of the kitchen send's lines (PreparaReclamoAvisos,
// PreparaReclamoLineas). Raises nothing.
void ModificaEstructuraImpresorasRemotas(Programa& p);

// True when ImpresorasCocina holds a row whose Emergencias is true. Errors
// reach the caller.
bool HayImpresorasEmergencia(Programa& p);

#endif  // ZOV_STATION_CARGA_IMPRESORAS_H_
