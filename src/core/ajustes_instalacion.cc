/*
 * Reads the installation's own settings through one lookup, AjusteInstalacion; GrupoFicheros uses
 * it with an empty default.
 */
#include "core/ajustes_instalacion.h"

#include "core/programa.h"

std::string AjusteInstalacion(Programa& p, const std::string& clave, const std::string& defecto) {
  return p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionInstalacion, clave, defecto);
}

std::string GrupoFicheros(Programa& p) { return AjusteInstalacion(p, "GrupoFicheros", ""); }
