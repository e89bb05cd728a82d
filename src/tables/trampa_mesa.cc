/*
 * Backs up the table procedures with a lost-connection routine, column readers that raise on a
 * closed record set, and a check of a table code on Access.
 */
#include "tables/trampa_mesa.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"
#include "platform/error.h"

void AvisaYRecupera(Programa& p, const std::string& linea_log) {
  // AnotaMensaje is handed no text, so the shared field must be filled before the call.
  p.Nucleo().TextoMensaje = kAvisoSinConexion;
  AnotaMensaje(p);
  p.Reloj().Sleep(1000);
  if (!linea_log.empty()) EscribeLog(p, linea_log);
  RecuperaConexion(p);
}

const platform::Variant& Columna(const platform::Recordset& rs, const std::string& nombre) {
  if (rs.State() != 1) platform::Raise(platform::kNoCurrentRecord);
  return rs[nombre];
}

std::string TextoColumna(const platform::Recordset& rs, const std::string& nombre) {
  return Columna(rs, nombre).AsText();
}

platform::Recordset TomaFilas(Programa& p, const std::string& comando) {
  platform::Recordset& propio = DE(p).Rs(comando);
  platform::Recordset filas = std::move(propio);
  // A moved-from object promises no particular state, and `propio` refers to the data
  // environment's own record set, so a fresh one is put there.
  propio = platform::Recordset();
  return filas;
}

void CompruebaMesaAccess(Programa& p, const std::string& mesa) {
  if (p.Nucleo().EsSqlServer) return;
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT nMesa FROM DefMesas WHERE nMesa = ?", {mesa});
  if (rs.RecordCount() == 0) {
    throw ErrorLlano(platform::kInvalidProcedureCall,
                     "La mesa '" + mesa + "' no existe en DefMesas");
  }
}
