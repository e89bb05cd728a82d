// The shadow copy of the shutdown form: one copy of the database per
// weekday on the program folder's drive, each replacing the one made seven
// days before.

#include <filesystem>
#include <string>
#include <system_error>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "platform/database_text.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "startup/apagar.h"
#include "startup/copias.h"
#include "startup/copias_local.h"

namespace {

namespace fs = std::filesystem;

// What "XCOPY <file> <folder>\ /y /q" does: copies the file, under its own
// name, into the folder (created when missing), replacing a file there.
// Done here and finished before the shutdown goes on. Raises
// Error(kFileNotFound) for a missing file and Error(kPathFileAccessError) for a failed copy.
void CopiaComoXcopy(Programa& p, const std::string& fichero, const std::string& carpeta) {
  const fs::path origen = p.Rutas().ToHost(fichero);
  std::error_code ec;
  if (!fs::is_regular_file(origen, ec)) {
    throw platform::Error(platform::kFileNotFound, "File not found - " + fichero);
  }
  fs::create_directories(p.Rutas().ToHost(carpeta), ec);
  const std::string destino = p.Rutas().ToHost(carpeta + "\\" + origen.filename().string());
  if (!ReemplazaFichero(p, origen.string(), destino)) {
    platform::Raise(platform::kPathFileAccessError);
  }
}

std::string TextoErrorShadow(const std::string& descripcion) {
  return "Error al crear Shadow \r" + descripcion;
}

}  // namespace

void FrmApagar::RealizaShadowSql() {
  try {
    p_.Pantalla().SetMousePointer(platform::kPointerHourglass);
    Label2.SetCaption("Realizando Shadow");
    const std::string& base = p_.Parte<RutasYNombreBase>().NombreBase;
    const std::string prefijo = PrefijoDia(p_);
    CreaCarpeta(RaizShadow(p_));
    BorraSiExiste(p_, RaizShadow(p_) + "\\" + prefijo + "_" + base, platform::kPathFileAccessError);
    CreaCarpeta(CarpetaShadowDia(p_));
    const std::string error = CopiaShadowSql(CarpetaShadowDia(p_), base, prefijo + "_" + base);
    p_.Pantalla().SetMousePointer(platform::kPointerDefault);
    // A backup that failed is not reported as made.
    Label2.SetCaption(error.empty() ? "Realizando Shadow Correcta" : TextoErrorShadow(error));
  } catch (const std::exception& e) {
    p_.Pantalla().SetMousePointer(platform::kPointerDefault);
    Label2.SetCaption(TextoErrorShadow(DescripcionError(e)));
    Refresh();
  }
}

std::string FrmApagar::CopiaShadowSql(const std::string& carpeta, const std::string& base,
                                      const std::string& fichero) {
  const std::string servidor = p_.Parte<AjustesSistema>().RutaServidorSql;
  // A server on another computer writes its files there, not here.
  if (platform::UCase(servidor) !=
      platform::UCase(DameNombreOrdenador(p_) + InstanciaSqlServer(p_))) {
    return "";
  }
  try {
    // The name goes into the statement as an identifier: checked and quoted.
    if (!EsNombreSeguro(base)) {
      throw platform::Error(platform::kCommandError, "Invalid database name '" + base + "'.");
    }
    DE(p_).Connection1().Execute(" BACKUP DATABASE [" + base + "] TO DISK = '" +
                                 platform::DoubleSingleQuotes(carpeta + "\\" + fichero + ".Bak") +
                                 "' WITH FORMAT;");
    return "";
  } catch (const std::exception& e) {
    EscribeLog(p_, "No se puede shadow " + DescripcionError(e));
    return DescripcionError(e);
  }
}

void FrmApagar::RealizaShadowAccess() {
  try {
    p_.Pantalla().SetMousePointer(platform::kPointerHourglass);
    std::string fallo;
    if (p_.Parte<AjustesCierreDia>().GrabaShadow) {
      Label2.SetCaption("Realizando Shadow");
      CreaCarpeta(RaizShadow(p_));
      // Their files are copied next: they must not be in use.
      for (int numero : {1, 2}) {
        platform::Connection& c = DE(p_).Conexion(numero);
        if (c.State() == 1) c.Close();
      }
      CreaCarpeta(CarpetaShadowDia(p_));
      const RutasYNombreBase& rutas = p_.Parte<RutasYNombreBase>();
      const std::string base = rutas.RutaServidor == "LOCAL"
                                   ? RutaAplicacion(p_) + "\\" + rutas.NombreBase
                                   : rutas.RutaServidor + rutas.NombreBase;
      const std::string parametros = RutaAplicacion(p_) + "\\parametroslocales.mdb";
      // Both copies are tried; the first failure is reported once the
      // step's other work is done.
      for (const auto& [fichero, carpeta] :
           {std::pair{base, CarpetaShadowDia(p_)}, std::pair{parametros, RaizShadow(p_)}}) {
        try {
          CopiaComoXcopy(p_, fichero, carpeta);
        } catch (const std::exception& e) {
          if (fallo.empty()) fallo = DescripcionError(e);
        }
      }
      BorraSiExiste(p_, RaizShadow(p_) + "\\" + PrefijoDia(p_) + "_" + rutas.NombreBase,
                    platform::kPathFileAccessError);
    }
    if (!CopiaSeguridadLocal(p_) && fallo.empty()) {
      fallo = "Error a la hora de copiar el fich seg. Ya esta Abierto";
    }
    if (!fallo.empty()) throw platform::Error(platform::kPathFileAccessError, fallo);
    p_.Pantalla().SetMousePointer(platform::kPointerDefault);
    Label2.SetCaption("Realizando Shadow Correcta");
  } catch (const std::exception& e) {
    p_.Pantalla().SetMousePointer(platform::kPointerDefault);
    EscribeLog(p_, "Error al crear Shadow." + DescripcionError(e));
    Label2.SetCaption(TextoErrorShadow(DescripcionError(e)));
    Refresh();
  }
}
