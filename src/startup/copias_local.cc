/*
 * Keeps a single copy of the local database beside the original. CopiaSeguridadLocal decides
 * whether there is anything to copy, clears the earlier copies and then replaces the file; Copia
 * builds the name that both the deletion and the copying use.
 */
#include "startup/copias_local.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;

std::string Copia(Programa& p) {
  return RutaAplicacion(p) + "\\seg_" + p.Parte<RutasYNombreBase>().NombreBase;
}

}  // namespace

void BorraSiExiste(Programa& p, const std::string& ruta, int32_t numero_error) {
  if (ExisteFichero(p, ruta).empty()) return;
  std::error_code ec;
  // A file that vanished after the check makes remove return false without an error code, and that
  // raises too.
  if (!fs::remove(p.Rutas().ToHost(ruta), ec) || ec) {
    platform::Raise(numero_error);
  }
}

void BorraCopiasAnteriores(Programa& p) {
  ConRegistro(p, "fallo Borrado temporales", [&] {
    // If this deletion raises, the .zip is not tried; the trap ends the failure here and the copy
    // still goes ahead.
    BorraSiExiste(p, Copia(p), platform::kPermissionDenied);
    BorraSiExiste(p, Copia(p) + ".zip", platform::kPermissionDenied);
  });
}

bool CopiaSeguridadLocal(Programa& p) {
  const RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
  if (rutas.RutaServidor != "LOCAL") return true;
  const std::string base = RutaAplicacion(p) + "\\" + rutas.NombreBase;
  if (ExisteFichero(p, base).empty()) {
    EscribeLog(p, "No existe BASE DATOS");
    return true;
  }
  BorraCopiasAnteriores(p);
  return ConRegistro(p, "Error a la hora de copiar el fich seg. Ya esta Abierto", [&] {
    if (!ReemplazaFichero(p, p.Rutas().ToHost(base), p.Rutas().ToHost(Copia(p)))) {
      platform::Raise(platform::kPermissionDenied);
    }
  });
}
