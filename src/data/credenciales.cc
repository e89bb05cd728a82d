/*
 * Reads the database login and passwords from the installation's settings, and blanks the
 * passwords in a connection string so that it can be logged.
 */
#include "data/credenciales.h"

#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "platform/regional.h"

namespace {

std::string Ajuste(Programa& p, const char* clave, const char* defecto) {
  return AjusteInstalacion(p, clave, defecto);
}

}  // namespace

std::string UsuarioSql(Programa& p) { return Ajuste(p, "UsuarioSql", "sa"); }
std::string ClaveSql(Programa& p) { return Ajuste(p, "ClaveSql", "kavup"); }
std::string ClaveAccess(Programa& p) { return Ajuste(p, "ClaveAccess", "tavelo5391"); }

std::string CadenaSinClave(const std::string& cadena) {
  std::string resultado;
  size_t inicio = 0;
  // The bound is inclusive so that the last item is handled as well; an empty string makes one
  // pass and stays empty.
  while (inicio <= cadena.size()) {
    size_t fin = cadena.find(';', inicio);
    if (fin == std::string::npos) fin = cadena.size();
    std::string item = cadena.substr(inicio, fin - inicio);
    size_t igual = item.find('=');
    if (igual != std::string::npos) {
      // "Password", "Jet OLEDB:Database Password", "PWD": any item whose
      // name ends in one of them.
      std::string nombre = platform::UCase(platform::Trim(item.substr(0, igual)));
      bool es_clave = nombre.size() >= 8 && nombre.compare(nombre.size() - 8, 8, "PASSWORD") == 0;
      if (nombre == "PWD") es_clave = true;
      // Cutting just after the "=" drops the value alone: "PWD=x;Server=a" becomes
      // "PWD=;Server=a".
      if (es_clave) item = item.substr(0, igual + 1);
    }
    resultado += item;
    // A separator is added only where the input had one, so a trailing ";" is neither lost nor
    // invented.
    if (fin < cadena.size()) resultado += ';';
    inicio = fin + 1;
  }
  return resultado;
}
