#ifndef ZOV_CONFIG_PARAMETROS_LOCALES_H_
#define ZOV_CONFIG_PARAMETROS_LOCALES_H_

#include <string>
#include <string_view>

#include "data/entorno_datos.h"

class Programa;

// The per-computer parameter store: ParametrosLocales.mdb in the program
// folder, an Access file reached through Connection2, with the table
// ParametrosLocales (Codigo, Descripcion, Valor), one row per code, and
// the kitchen printers' table IMPRESORASCOCINA. The program never creates
// the file. Every statement here runs on Connection2 and binds its values
// as text.

inline const ComandoAlmacenado kParametroLocal{
    "ParametroLocal", "SELECT Codigo, Descripcion, Valor FROM ParametrosLocales WHERE codigo=?", 2};
inline const ComandoAlmacenado kAñadeParametro{
    "AñadeParametro", "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES (?,?,?)",
    2};
inline const ComandoAlmacenado kCambiaParametro{
    "CambiaParametro", "UPDATE ParametrosLocales SET Valor = ? WHERE (Codigo = ?)", 2};
inline const ComandoAlmacenado kBorraParametro{"BorraParametro",
                                               "DELETE FROM ParametrosLocales WHERE codigo=?", 2};
inline const ComandoAlmacenado kParametrosL{"ParametrosL", "SELECT * FROM ParametrosLocales", 2};

// The registry value that marks the completed upgrade pass ("2").
inline constexpr char kUltimaActualizacion[] = "UltimaActualizacion";

// The connection string of the store: the Jet string of the program folder
// followed by "\ParametrosLocales.mdb", with the password of the local
// Access databases. Never log it but through CadenaSinClave.
std::string CadenaParametrosLocales(Programa& p);

// Inserts one row through the stored command AñadeParametro. Errors reach
// the caller.
void AñadeParametro(Programa& p, const std::string& codigo, const std::string& descripcion,
                    const std::string& valor);

// A row of the default list, split: walking the entry, each "*" moves to
// the next field (code, value, description) and anything after a third
// "*" is dropped; nothing is trimmed. An empty value becomes " " and an
// empty description "Sin Descripcion".
struct FilaPorDefecto {
  std::string Codigo, Valor, Descripcion;
};
FilaPorDefecto PartesEntrada(std::string_view entrada);

// True when the table of the store has a column of that name, letter case
// ignored; false for a table it does not have. The table name must be a
// plain name (letters, digits, "_"): any other gives false without asking.
// Other errors (a closed connection) reach the caller.
bool ExisteColumnaConexion2(Programa& p, const std::string& columna, const std::string& tabla);

// The once-per-installation upgrade. Unless the registry value
// UltimaActualizacion reads "2": inserts each default row whose code has
// no row (existing rows keep their value and description), adds the
// missing columns of IMPRESORASCOCINA (making code and emergency flag its
// key), deletes the obsolete codes and stores "2". Any error ends it
// silently; what was done stays and the marker is not written, so the next
// start runs it again.
void ActualizaParametrosLocales(Programa& p);

// Deletes the rows of every obsolete code; an error on one code is ignored.
void BorraParametrosObsoletos(Programa& p);

// Inserts RUTA_SERVIDOR_SQL ("127.0.0.1") and deletes the three old MySQL
// codes; each statement's error is ignored.
void MeteMysql(Programa& p);

#endif  // ZOV_CONFIG_PARAMETROS_LOCALES_H_
