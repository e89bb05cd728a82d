/*
 * Tests a local Access file by opening it on the shared Connection4 with the Jet string built
 * here.
 */
#include "data/base_datos_valida.h"

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/credenciales.h"
#include "data/entorno_datos.h"

std::string CadenaJetLocal(Programa& p, const std::string& ruta) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + ruta + ";" +
         " Jet OLEDB:DataBase Password=" + ClaveAccess(p);
}

bool BaseDatosValida(Programa& p, const std::string& ruta) {
  if (p.Nucleo().EsSqlServer) return true;
  if (ExisteFichero(p, ruta).empty()) return false;
  // True only when every step ran, the final Close included.
  bool valida = IgnoraError([&] {
    platform::Connection& c4 = DE(p).Connection4();
    if (c4.State() != 0) c4.Close();
    c4.SetConnectionString(CadenaJetLocal(p, ruta));
    c4.Open();
    c4.Close();
  });
  if (valida) return true;
  // Guarded apart, so a failure to list the message neither skips the close below nor reaches the
  // caller.
  IgnoraError([&] {
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje = "La base de datos " + ruta + " esta dañada y no se puede recuperar";
    AgregaMensajeLista(p);
  });
  // The state is read again, since the failed step may have left the connection open.
  IgnoraError([&] {
    platform::Connection& c4 = DE(p).Connection4();
    if (c4.State() != 0) c4.Close();
  });
  return false;
}
