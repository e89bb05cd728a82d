/*
 * Reconnects the main connection to a given catalog, then sees that this computer has its own
 * emergency backup. The connection string is built from the arguments and kept in EstadoConexion,
 * the same text the reconnection uses. The value of carpeta_servidor splits the work: "LOCAL"
 * takes the path that refreshes the backup, another value the path that only fetches one. Both
 * copy into the folder derived from the program folder's drive.
 */
#include "data/emergencia_sql.h"

#include <cctype>

#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/credenciales.h"
#include "data/servicios_inicio.h"
#include "platform/regional.h"

namespace {

// Exactly as the local parameters give it, in capitals.
bool EsLocal(const std::string& carpeta_servidor) { return carpeta_servidor == "LOCAL"; }

void Reconecta(Programa& p, const std::string& servidor, const std::string& carpeta_servidor,
               const std::string& nombre_base) {
  std::string& cadena = p.Parte<EstadoConexion>().CadenaConexion;
  cadena = CadenaConexionEmergencias(p, servidor, carpeta_servidor, nombre_base);
  ConectarBaseDatos(p, cadena);
}

}  // namespace

std::string RaizUnidadLocal(Programa& p) {
  const std::string carpeta = RutaAplicacion(p);
  // The cast is needed because std::isalpha is undefined for negative char values, which an
  // accented first letter can have.
  const bool con_letra = carpeta.size() >= 2 &&
                         std::isalpha(static_cast<unsigned char>(carpeta[0])) && carpeta[1] == ':';
  const bool de_red = carpeta.rfind("\\\\", 0) == 0;
  // "D:\Tpv" gives "D:\", while "\\srv\tpv" gives "\\s".
  if (con_letra || de_red) return carpeta.substr(0, 3);
  return "C:\\";
}

std::string CarpetaEmergenciaLocal(Programa& p) { return RaizUnidadLocal(p) + "emergencias"; }

std::string CopiaEmergenciaLocal(Programa& p) {
  return RaizUnidadLocal(p) + "emergencias\\emergencias.Bak";
}

std::string CadenaConexionEmergencias(Programa& p, const std::string& servidor,
                                      const std::string& carpeta_servidor,
                                      const std::string& nombre_base) {
  const std::string origen =
      EsLocal(carpeta_servidor) ? DameNombreOrdenador(p) + InstanciaSqlServer(p) : servidor;
  return "Provider=SQLOLEDB.1;Password=" + ClaveSql(p) +
         ";Persist Security Info=True;User ID=" + UsuarioSql(p) +
         ";Initial Catalog= " + nombre_base + " ;Data Source= " + origen;
}

void CrearBaseEmergenciasSql(Programa& p, const std::string& servidor,
                             const std::string& carpeta_servidor, const std::string& nombre_base) {
  if (p.Parte<EstadoEmergencia>().ModoEmergencia) return;
  Reconecta(p, servidor, carpeta_servidor, nombre_base);
  if (!EsLocal(carpeta_servidor)) {
    // The age of the local backup is not looked at, so this path leaves an existing one as it is.
    if (!ExisteFichero(p, CopiaEmergenciaLocal(p)).empty()) return;
    MuestraEstadoInicio(p, "Creando la base de datos de emergencia...");
    // No separator is added, so carpeta_servidor must already end in one: "S:\tpv\" gives
    // "S:\tpv\emergencias_servidor".
    const std::string del_servidor = carpeta_servidor + "emergencias_servidor";
    if (!ExisteFichero(p, del_servidor + "\\Emergencias.Bak").empty()) {
      CopiaEmergencia(p, del_servidor, CarpetaEmergenciaLocal(p));
    }
    return;
  }
  if (!HoraConsumida(p, CarpetaEmergenciaLocal(p))) return;
  const std::string propia = RutaAplicacion(p) + "\\emergencias_servidor";
  // The refresh comes first because its folder is the source of the copy below.
  ActualizaEmergencia(p, RutaAplicacion(p) + "\\Emergencias.Bak", propia);
  CopiaEmergencia(p, propia, CarpetaEmergenciaLocal(p));
  Reconecta(p, servidor, carpeta_servidor, nombre_base);
}
