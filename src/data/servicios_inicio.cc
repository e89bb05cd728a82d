#include "data/servicios_inicio.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/base_datos_valida.h"
#include "data/conexion.h"
#include "data/emergencia_access.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/mantenimiento_sql.h"
#include "data/recupera_conexion.h"
#include "platform/database_text.h"
#include "platform/durable_file.h"
#include "platform/file_privacy.h"
#include "platform/regional.h"
#include "platform/variant.h"

namespace {

namespace fs = std::filesystem;

void Puntero(Programa& p, int16_t puntero) { p.Pantalla().SetMousePointer(puntero); }

// The data source of this computer's own SQL Server.
std::string ServidorLocal(Programa& p) { return DameNombreOrdenador(p) + InstanciaSqlServer(p); }

// Writes the text as the whole file, with or without a line end.
void EscribeFecha(Programa& p, const std::string& ruta, const std::string& fecha, bool fin_linea) {
  std::ofstream f(p.Rutas().ToHost(ruta), std::ios::binary | std::ios::trunc);
  f << fecha << (fin_linea ? "\r\n" : "");
  f.close();
  if (!f) platform::Raise(platform::kFileNotFound);
}

// The day of the date file's first line; raises kTypeMismatch when it holds
// no date.
platform::DateTime FechaDeFichero(Programa& p, const std::string& ruta) {
  return platform::Variant(LeeFichero(p, ruta)).AsDateTime().DateOnly();
}

bool Vencida(Programa& p, platform::DateTime fecha) {
  return fecha.AddDays(15) < p.Reloj().Now().DateOnly();
}

std::string Hoy(Programa& p) { return platform::FormatDate(p.Reloj().Now(), "DD/MM/YYYY"); }

}  // namespace

void MuestraEstadoInicio(Programa& p, const std::string& texto) {
  frmInicio& frm = p.Parte<FormularioInicio>().Frm();
  frm.Label1.SetCaption(texto);
  frm.Label1.Refresh();
}

std::string FicheroCopiaEmergencia(Programa& p) {
  return p.Nucleo().EsSqlServer ? "emergencias.Bak" : "emergencias.mdb";
}

bool HoraConsumida(Programa& p, const std::string& carpeta) {
  bool vencida = true;
  IgnoraError([&] {
    const std::string fecha = carpeta + "\\" + kFicheroFechaEmergencia;
    if (!ExisteFichero(p, fecha).empty()) vencida = Vencida(p, FechaDeFichero(p, fecha));
  });
  // The file routines put the default pointer back; this one leaves the
  // hourglass.
  Puntero(p, platform::kPointerHourglass);
  return vencida;
}

void CopiaEmergencia(Programa& p, const std::string& desde, const std::string& hasta) {
  Puntero(p, platform::kPointerHourglass);
  IgnoraError([&] {
    std::error_code ec;
    const std::string destino = p.Rutas().ToHost(hasta);
    if (!fs::is_directory(destino, ec)) {
      fs::create_directories(destino, ec);
      if (ec) platform::Raise(platform::kFileNotFound);
    }
    for (const std::string& nombre :
         {FicheroCopiaEmergencia(p), std::string(kFicheroFechaEmergencia)}) {
      // The target keeps the spelling of a file already there, as Windows would.
      if (!ReemplazaFichero(p, p.Rutas().ToHost(desde + "\\" + nombre),
                            p.Rutas().ToHost(hasta + "\\" + nombre))) {
        platform::Raise(platform::kFileNotFound);
      }
    }
  });
}

void CopiaSeguridadEmergencias(Programa& p, const std::string& carpeta,
                               const std::string& nombre_base) {
  if (!p.Nucleo().EsSqlServer) return;
  if (!EsNombreSeguro(nombre_base)) {
    throw platform::Error(platform::kCommandError, "Invalid database name '" + nombre_base + "'.");
  }
  platform::Connection& c = DE(p).Connection1();
  c.Execute("USE MASTER");
  // It names no database of the installation: the server refuses that one
  // statement and goes on with the backup.
  IgnoraError([&] { c.Execute("ALTER DATABASE BASE SET RECOVERY SIMPLE"); });
  c.Execute("BACKUP DATABASE [" + nombre_base + "] TO DISK = '" +
            platform::DoubleSingleQuotes(carpeta) + "\\Emergencias.Bak' WITH FORMAT;");
}

bool PreparaEmergencia(Programa& p, const std::string& ruta, const std::string& ruta_servidor) {
  if (!p.Nucleo().EsSqlServer) return PreparaEmergenciaAccess(p, ruta);
  ConectarBaseDatos(p, CadenaMaster(p, ServidorLocal(p)));
  if (ruta_servidor == "LOCAL") return true;
  if (!RestaurarBaseDatos(p, ruta, "emergencias")) {
    throw platform::Error(platform::kEFail, "The emergency backup could not be restored.");
  }
  CerrarConexion(p);
  ConectarBaseDatos(p, CadenaCatalogo(p, ServidorLocal(p), "Emergencias"));
  platform::Connection& c = DE(p).Connection1();
  c.BeginTrans();
  try {
    LimpiaCopiaEmergencia(p, c, true);
    c.CommitTrans();
  } catch (...) {
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  ReducirBaseDatos(p, "Emergencias");
  return true;
}

bool ActualizaEmergencia(Programa& p, const std::string& origen, const std::string& carpeta) {
  const bool sql_server = p.Nucleo().EsSqlServer;
  const RutasYNombreBase& estado = p.Parte<RutasYNombreBase>();
  const std::string fecha = carpeta + "\\" + kFicheroFechaEmergencia;
  const std::string copia = carpeta + (sql_server ? "\\EMERGENCIAS.Bak" : "\\EMERGENCIAS.mdb");
  // On Access the copy starts as a plain copy of the main database file.
  const auto copia_origen = [&] {
    if (!ReemplazaFichero(p, p.Rutas().ToHost(origen), p.Rutas().ToHost(copia))) {
      platform::Raise(platform::kFileNotFound);
    }
  };
  const auto borra_copia = [&] {
    Puntero(p, platform::kPointerDefault);
    std::error_code ec;
    fs::remove(p.Rutas().ToHost(copia), ec);
  };
  Puntero(p, platform::kPointerHourglass);
  try {
    std::error_code ec;
    const std::string carpeta_host = p.Rutas().ToHost(carpeta);
    if (fs::is_directory(carpeta_host, ec)) {
      if (ExisteFichero(p, fecha).empty()) {
        EscribeFecha(p, fecha, platform::FormatDate(p.Reloj().Now().AddDays(-16), "DD/MM/YYYY"),
                     false);
      }
      if (!Vencida(p, FechaDeFichero(p, fecha))) {
        Puntero(p, platform::kPointerDefault);
        return false;
      }
      CopiaSeguridadEmergencias(p, carpeta, estado.NombreBase);
      if (!BaseDatosValida(p, origen)) {
        EscribeLog(p, "Base Datos defectuosa, copio emergencias");
        return true;
      }
      if (!sql_server) copia_origen();
      if (!PreparaEmergencia(p, copia, estado.RutaServidor)) {
        // The old date stays, so the next start tries again.
        borra_copia();
        return true;
      }
      EscribeFecha(p, fecha, Hoy(p), true);
      return true;
    }
    fs::create_directories(carpeta_host, ec);
    if (ec) platform::Raise(platform::kFileNotFound);
    CopiaSeguridadEmergencias(p, carpeta, estado.NombreBase);
    if (BaseDatosValida(p, origen)) {
      if (sql_server) {
        // No preparation here: the backup stays as made until the next
        // refresh or until a station restores it.
        EscribeFecha(p, fecha, Hoy(p), true);
      } else {
        copia_origen();
        // Dated only once prepared: a folder left without a date file is
        // due at the next start.
        if (PreparaEmergencia(p, copia, estado.RutaServidor)) {
          EscribeFecha(p, fecha, Hoy(p), true);
        } else {
          borra_copia();
        }
      }
    } else {
      EscribeLog(p, "Base Datos defectuosa, no copio emergencias");
    }
    Puntero(p, platform::kPointerDefault);
    return false;
  } catch (const std::exception&) {
    Puntero(p, platform::kPointerDefault);
    return false;
  }
}

bool ReemplazaFichero(Programa& p, const std::string& origen, const std::string& destino) {
  const std::string temporal = destino + ".zov_copia";
  std::FILE* entrada = std::fopen(origen.c_str(), "rb");
  if (entrada == nullptr) return false;
  // Made afresh, never reused: a temporary file a killed copy left would
  // keep its own mode.
  ::unlink(temporal.c_str());
  const int salida = platform::CreatePrivateFile(temporal);
  bool bien = salida >= 0;
  std::vector<char> bloque(1 << 16);
  while (bien) {
    size_t leidos = std::fread(bloque.data(), 1, bloque.size(), entrada);
    if (leidos == 0) {
      bien = !std::ferror(entrada);
      break;
    }
    for (size_t hecho = 0; bien && hecho < leidos;) {
      ssize_t n = ::write(salida, bloque.data() + hecho, leidos - hecho);
      bien = n > 0;
      if (bien) hecho += static_cast<size_t>(n);
    }
  }
  std::fclose(entrada);
  if (salida >= 0) bien = ::close(salida) == 0 && bien;
  if (bien) {
    // A group the system does not know leaves the copy its owner's only.
    platform::KeepCopyPrivate(temporal, GrupoFicheros(p));
    bien = IgnoraError([&] { platform::PublishDurably(temporal, destino); });
  }
  if (!bien) ::unlink(temporal.c_str());
  return bien;
}
