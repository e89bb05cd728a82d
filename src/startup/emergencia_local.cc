/*
 * Locates and connects to the local emergency database and asks it whether it holds sales.
 * EsSqlServer is read on each call and picks both the form of the connection string and the
 * connection it goes to: Connection1 on SQL Server, Connection4 on Access. The two choices must
 * stay in step, or a Jet string would reach the SQL Server connection.
 */
#include "startup/emergencia_local.h"

#include "config/emergencia_inicio.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/base_datos_valida.h"
#include "data/conexion.h"
#include "data/emergencia_sql.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"

namespace {

// True when the query returns a row.
bool TieneFilas(platform::Connection& c, const std::string& consulta) {
  return c.Execute(consulta).RecordCount() > 0;
}

}  // namespace

std::string CarpetaBaseEmergencias(Programa& p) { return CarpetaEmergenciaLocal(p) + "\\"; }

std::string CadenaBaseEmergencias(Programa& p) {
  if (p.Nucleo().EsSqlServer) {
    return CadenaCatalogo(p, DameNombreOrdenador(p) + InstanciaSqlServer(p), "emergencias");
  }
  return CadenaJetLocal(p, BaseEmergenciasLocal(p));
}

void ApuntaRutasEmergencias(Programa& p) {
  RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
  rutas.RutaServidor = CarpetaBaseEmergencias(p);
  rutas.RutaSecundaria = rutas.RutaServidor;
  rutas.NombreBase = "emergencias.mdb";
}

bool EstaEnBlancoEmergencias(Programa& p, const std::string& ruta_servidor) {
  const bool sql_server = p.Nucleo().EsSqlServer;
  if (sql_server && ruta_servidor == "LOCAL") return true;
  platform::Connection& c = sql_server ? DE(p).Connection1() : DE(p).Connection4();
  if (sql_server) {
    // A reference to the shared field: the new string stays there even when connecting fails.
    std::string& cadena = p.Parte<EstadoConexion>().CadenaConexion;
    cadena = CadenaBaseEmergencias(p);
    ConectarBaseDatos(p, cadena);
  } else {
    // A connection's string cannot be changed while it is open, hence the close first.
    if (c.State() != 0) c.Close();
    c.SetConnectionString(CadenaBaseEmergencias(p));
    c.Open();
  }
  if (TieneFilas(c, "Select Z from Zetas")) return false;
  if (TieneFilas(c, "Select Z from VentasSinZeta")) return false;
  if (!sql_server) c.Close();
  return true;
}
