/*
 * Adds parameter rows, and the PinCode table, to the main database. The row adders all go through
 * AñadeParametroGlobal; they differ in whether a refused insert reaches the caller or is swallowed
 * by IgnoraError, and in whether a setting in memory follows the new row.
 */
#include "config/parametros_globales_anadidos.h"

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"

void AñadeParametroGlobal(Programa& p, const std::string& codigo, const std::string& descripcion,
                          const std::string& valor) {
  // The command takes four values and the code is bound twice, first and last, so their order must
  // match its placeholders.
  DE(p).Ejecuta(kAñadeParametroGlobal, {codigo, descripcion, valor, codigo});
}

void AnadeCombiVerPvp(Programa& p) {
  AñadeParametroGlobal(p, "COMBI_VER_PVP", "Activar para solo ver combi con pvp", "N");
  p.Parte<AjustesTarifasArticulos>().CombiVerPvp = "N";
}

void CreaParametroClaveConexion(Programa& p) {
  auto& claves = p.Parte<AjustesClavesGlobales>();
  // Insert and assignment share one block, so a refused insert also skips the assignment and
  // memory never takes a code that was not stored.
  IgnoraError([&] {
    AñadeParametroGlobal(p, "CLAVE_CONEXION", "Codigo Inicial para acceso internet",
                         claves.ClaveConexionDefecto);
    claves.ClaveConexion = claves.ClaveConexionDefecto;
  });
}

void CreaParametroPincodeActualiza(Programa& p) {
  IgnoraError([&] {
    AñadeParametroGlobal(p, "PINCODE_ACTUALIZA", "tiempo en minutos para solicitar mas ", "5");
  });
}

// Does not test whether the table exists: a second call fails in the database and the caller gets
// the error. The two texts differ because SQL Server numbers rows with IDENTITY and Access with
// autoincrement, and their type names differ too.
void CreaTablaPinCode(Programa& p) {
  DE(p).Connection1().Execute(
      p.Nucleo().EsSqlServer
          ? "CREATE TABLE PinCode(Id int IDENTITY(1,1) NOT NULL PRIMARY KEY,Codigo nvarchar(50), "
            "HoraIngreso nvarchar(5),DiaIngreso datetime)"
          : "CREATE TABLE PinCode(Id autoincrement,Codigo text(50), HoraIngreso text(5),"
            "DiaIngreso date)");
}
