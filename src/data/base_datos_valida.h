#ifndef ZOV_DATA_BASE_DATOS_VALIDA_H_
#define ZOV_DATA_BASE_DATOS_VALIDA_H_

#include <string>

class Programa;

// The Jet connection string of a local Access database file, with the
// installation's password of the local Access databases (see
// credenciales.h; log it only through CadenaSinClave).
std::string CadenaJetLocal(Programa& p, const std::string& ruta);

// Whether the Access database at ruta can be opened. With EsSqlServer on,
// true without looking. Otherwise false when the file does not exist; else
// Connection4 (closed first when open) is opened on the file's Jet string
// and closed again. When that opening fails, "La base de datos <ruta> esta
// dañada y no se puede recuperar" goes to the message list (TipoMensaje 1),
// Connection4 is left closed and the result is false. Raises no error.
bool BaseDatosValida(Programa& p, const std::string& ruta);

#endif  // ZOV_DATA_BASE_DATOS_VALIDA_H_
