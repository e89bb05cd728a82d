#ifndef ZOV_DATA_ESQUEMA_OPERACIONES_H_
#define ZOV_DATA_ESQUEMA_OPERACIONES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "data/entorno_datos.h"
#include "platform/forms.h"

class Programa;

// Small database operations that several start-up and upkeep steps share:
// schema tests, the Access line table of one restaurant table with its
// table row and the shop's service place, the hotel database, and the
// compaction of the emergency copy. All run on the data environment's
// connections (DE(p)).

// The program-wide values of these operations.
struct EstadoEsquema {
  explicit EstadoEsquema(Programa&) {}
  // The first path ever given to ConectaBaseHotel in the run; the hotel
  // room charge reopens the hotel database on it.
  std::string RutaBaseHotel;
  // The alternative branch of receipts and notices: cleared at start-up and
  // never set, so always off (a 16-bit Boolean, -1 for true).
  int16_t ModoAlternativoDocumentos = 0;
};

// The stored commands that write the shop's service place and a table row.
inline const ComandoAlmacenado kComandoAnadeLugar{
    "aÑADElUGAR",
    "INSERT INTO LugaresServicios (Caja, Codigo, ColorFondo, F1, F12, F8, FotoFondo, IvaIncluido, "
    "Nombre, PedirComensales, PedirOperador, Responsable, Serie, Tarifa, TarifaFestivo, "
    "TarifaFinSemana, TarifaNocturna) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    1};
inline const ComandoAlmacenado kComandoAnadeMesa{
    "aÑADEmESA",
    "INSERT INTO Defmesas (Comensales, Descripcion, Fecha, Foto, Impreso, Lugar, MesaAbierta, "
    "nMesa, Norden, Operador, PosX, PosY, Ancho, Largo, Visible, Prepago, Codigo) VALUES (?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    1};

// True for a name that can stand as a bracketed identifier in both
// dialects: 1 to 128 ASCII letters, digits and underscores. Names built
// from data are checked with it before they reach SQL text.
bool EsNombreSeguro(std::string_view nombre);
// True for a restaurant table code usable as the name of its Access line
// table: 1 to 9 decimal digits.
bool EsCodigoMesa(std::string_view codigo);

// True when the table has a column of that name on Connection1, letter case
// ignored. A table that does not exist (or whose name is no safe name)
// gives false; any other failure (a closed or lost connection) raises to
// the caller. Note the order: the column first.
bool ExisteColumna(Programa& p, const std::string& columna, const std::string& tabla);

// True when a query of the table runs on Connection1; false on any error (a
// missing table, a closed or lost connection) and for a name that is no
// safe name. Never raises.
bool ExisteTabla(Programa& p, const std::string& tabla);

// Access only: creates the Access line table of the restaurant table
// codigo, the table named by the code. True when created; false, without
// an error, on SQL Server, for a code that is not EsCodigoMesa, or when the
// engine refuses (the table exists already).
bool CreaTablaLineasMesa(Programa& p, const std::string& codigo);

// Access only: CreaTablaLineasMesa and, when it created the table,
// CreaMesaTienda. Never raises.
void CreaTablaMesa(Programa& p, const std::string& codigo);

// CreaLugarTienda, then adds the shop's DefMesas row (description
// "TIENDA", place "X001") for the code when DefMesas has none for it. A
// code that is not EsCodigoMesa, and any error, end it silently.
void CreaMesaTienda(Programa& p, const std::string& codigo);

// Adds the service place "X001" ("TIENDA") when LugaresServicios has none.
// Any error ends it silently.
void CreaLugarTienda(Programa& p);

// Opens Connection3 on the hotel program's Access file, closing it first
// when open; the first path of the run is kept in RutaBaseHotel. Shows the
// hourglass while it works. A file that cannot be opened raises to the
// caller, with the hourglass left on.
void ConectaBaseHotel(Programa& p, const std::string& ruta);

// Closes Connection3 when it is open. Errors reach the caller.
void DesconectaBaseHotel(Programa& p);

// The emergency copy that CompactaEmergencia compacts, and the temporary
// file it compacts into (the program folder's text followed directly by
// the name, so it sits beside the program folder).
std::string RutaCopiaEmergenciaServidor(Programa& p);
std::string RutaTemporalCompactacion(Programa& p);

// Compacts the emergency copy in place: deletes a temporary file left by
// the last run, releases the data environment (closing all connections),
// rewrites the copy into the temporary file and puts the result in the
// copy's place so that the copy is always either the old or the new
// complete file. The temporary file stays until the next run. A failure is
// only written to the daily log ("Error al compactar la base de datos:",
// CR LF, number and text), and then Connection1's string points at the
// copy. Never raises.
void CompactaEmergencia(Programa& p);

// The load of the start form, the keypad and the main window call it; it
// has no effect.
void RecorreIndicesForm(const platform::Form& formulario);

// Clears ModoAlternativoDocumentos; the start form's load calls it once.
void ApagaMarcaPedido(Programa& p);

#endif  // ZOV_DATA_ESQUEMA_OPERACIONES_H_
