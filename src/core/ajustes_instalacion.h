#ifndef ZOV_CORE_AJUSTES_INSTALACION_H_
#define ZOV_CORE_AJUSTES_INSTALACION_H_

#include <string>

class Programa;

// Where the program keeps its values in the settings store (in place of
// the registry): application "ZupRestaurantes"; section "Instalacion" for
// the installation's own values (secrets, start code, support contact...),
// section "ValoresDefecto" for the values other programs of the suite read.
inline constexpr char kAplicacionAjustes[] = "ZupRestaurantes";
inline constexpr char kSeccionInstalacion[] = "Instalacion";
inline constexpr char kSeccionValoresDefecto[] = "ValoresDefecto";

// The setting of section "Instalacion"; the default when it is not set.
std::string AjusteInstalacion(Programa& p, const std::string& clave, const std::string& defecto);

// The group that shares the installation's private files, the database and
// its copies (setting GrupoFicheros: the suite's other programs, run by
// other users of that group); "" when only their owner may read them.
std::string GrupoFicheros(Programa& p);

#endif  // ZOV_CORE_AJUSTES_INSTALACION_H_
