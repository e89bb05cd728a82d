/*
 * Replaces the running copy of the suite's server with a fresh one. ReiniciaServidorSuite logs who
 * asked and reads the folder setting; ArrancaServidor then builds the path, ends the old copy,
 * rewrites the batch file and starts the program. The order matters: the program file is looked
 * for first, so a wrong folder leaves the running server alone.
 */
#include "station/servidor_suite.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/recupera_conexion.h"
#include "platform/error.h"
#include "platform/process.h"

namespace {

// How long an old copy is given to end after it was asked to, and how often
// it is looked for meanwhile.
constexpr int64_t kEsperaFinServidorMs = 5000;
constexpr int64_t kPasoEsperaMs = 50;

void EsperaFinServidor(Programa& p, const std::string& programa) {
  const int64_t limite = p.Reloj().MonotonicMs() + kEsperaFinServidorMs;
  // The wait ends at the limit even when the process is still there, and the caller then starts
  // the new copy anyway.
  while (p.Procesos().IsRunning(programa) && p.Reloj().MonotonicMs() < limite) {
    p.Reloj().Sleep(kPasoEsperaMs);
  }
}

// Deletes the file when it is there; raises when it stays.
void BorraFicheroOFalla(Programa& p, const std::string& ruta) {
  std::error_code ec;
  std::filesystem::remove(p.Rutas().ToHost(ruta), ec);
  if (ec) throw platform::Error(platform::kPermissionDenied, ruta + ": " + ec.message());
}

}  // namespace

void ArrancaServidor(Programa& p, const std::string& carpeta, const std::string& programa) {
  const std::string servidor = carpeta.empty() ? RutaAplicacion(p) + "\\servidor" : carpeta;
  // The default folder is never empty, so back() has a character to read. Both "C:\srv" and
  // "C:\srv\" give "C:\srv\zovservidor".
  const bool con_barra = servidor.back() == '\\' || servidor.back() == '/';
  const std::string ruta = servidor + (con_barra ? "" : "\\") + programa;
  if (ExisteFichero(p, ruta).empty()) return;

  if (p.Procesos().EndByName(programa) > 0) EsperaFinServidor(p, programa);

  const std::string bat = RutaAplicacion(p) + "\\" + kFicheroArranqueServidor;
  // The two lines below are appended, so an old file left here would keep its lines above the new
  // ones.
  BorraFicheroOFalla(p, bat);
  const std::string& sql = p.Parte<AjustesSistema>().RutaServidorSql;
  const std::string& base = p.Parte<RutasYNombreBase>().NombreBase;
  AnadeTextoFichero(p, bat, "cd " + servidor);
  AnadeTextoFichero(
      p, bat, std::string("start /I /MIN ") + kProgramaServidorSuite + " " + sql + " " + base);

  p.Procesos().Start({p.Rutas().ToHost(ruta), sql, base}, p.Rutas().ToHost(servidor));
}

void ReiniciaServidorSuite(Programa& p, const std::string& estacion) {
  const std::string carpeta =
      p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, kRutaArranqueServidor, "");
  EscribeLog(p, "Reinicio del servidor pedido por " + estacion);
  if (!carpeta.empty()) ArrancaServidor(p, carpeta, kProgramaServidorSuite);
}
