/*
 * Adds single rows to the local parameter store, each adder trapping its own errors so that the
 * start can go on without the row. LeePuertoSql instead fills a setting from a file and lets
 * errors out.
 */
#include "config/parametros_locales_anadidos.h"

#include "config/ajustes_locales.h"
#include "config/parametros_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "platform/regional.h"

void AñadeParametroCarpetaEmail(Programa& p) {
  IgnoraError([&] {
    AñadeParametro(p, "CARPETA_EMAIL", "CARPETA COMUNICA EMAIL", RutaAplicacion(p) + "\\envio");
  });
}

void CreaParametroRutaBackoffice(Programa& p) {
  IgnoraError([&] {
    AñadeParametro(p, "RUTA_BACKOFFICE", "Direccion ejecutable CG",
                   "C:\\Program Files\\CashGuard\\BackOffice\\BackOffice.exe\"");
  });
}

void CreaParametroPincodeDireccion(Programa& p) {
  IgnoraError([&] {
    DE(p).Connection2().Execute("ALTER TABLE parametroslocales alter column Valor TEXT(200)");
    AñadeParametro(p, "PINCODE_DIRECCION", "url para el pincode", "");
  });
}

void LeePuertoSql(Programa& p) {
  const std::string ruta = RutaAplicacion(p) + "\\SQL_PUERTO.DAT";
  std::string& puerto = p.Parte<AjustesSistema>().PuertoSql;
  // ExisteFichero gives an empty text when there is no file. The default is passed again for a
  // file without a first line.
  puerto =
      ExisteFichero(p, ruta).empty() ? "1433" : platform::UCase(LeerPrimeraLinea(p, ruta, "1433"));
}
