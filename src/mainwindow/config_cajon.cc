/*
 * Appends the cash recycler driver's settings, one "key@value" text per line, to a file in the
 * program folder. EscribeConfigCashGuard deletes the old file and passes each line to
 * EscribeConfigCajon, which remembers the last text written.
 */
#include "mainwindow/config_cajon.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/error.h"

std::string RutaConfigCajon(Programa& p) {
  const bool cash_guard = p.Parte<AjustesDispositivosGlobales>().CajonTipo == "3";
  return RutaAplicacion(p) + (cash_guard ? "\\ConfigCashGuard.dat" : "\\ConfigCajon.dat");
}

void EscribeConfigCajon(Programa& p, const std::string& texto) {
  std::optional<std::string>& ultimo = p.Parte<UltimaConfigCajon>().texto;
  // Only the immediately preceding text counts: A, A, B, A writes A, B, A. An unset value equals
  // no text, so the first one is written.
  if (ultimo == texto) return;
  if (!AnadeLineaFichero(p, texto, RutaConfigCajon(p))) {
    platform::Raise(platform::kBadFileNameOrNumber);
  }
  // Set only after a successful write, so a failed line can be tried again.
  ultimo = texto;
}

void EscribeConfigCashGuard(Programa& p) {
  try {
    const std::string fichero = RutaAplicacion(p) + "\\ConfigCashGuard.dat";
    if (!ExisteFichero(p, fichero).empty()) {
      std::error_code ec;
      // This overload reports through ec instead of throwing; either failure ends the rewrite
      // before its first line.
      if (!std::filesystem::remove(p.Rutas().ToHost(fichero), ec) || ec) {
        platform::Raise(platform::kFileNotFound);
      }
    }
    const AjustesDispositivos& d = p.Parte<AjustesDispositivos>();
    EscribeConfigCajon(p, "ENVIO@" + d.CajonRuta);
    EscribeConfigCajon(p, "recepcion@" + d.CajonRutaResult);
    EscribeConfigCajon(p, d.CajonBackground == "0" ? "BACKGROUND@N" : "BACKGROUND@S");
    EscribeConfigCajon(p, "SegundaPantalla@" + d.Pantalla2Cajon);
    EscribeConfigCajon(
        p, "DimensionesPantalla@" + d.Pantalla2CajonX + "," + d.Pantalla2CajonY + ",800,600");
    EscribeConfigCajon(p, "EnvioEstado@" + d.CajonEnvioEstado);
    EscribeConfigCajon(p, "RutaBack@" + p.Parte<AjustesSistema>().RutaBackoffice);
  } catch (const std::exception&) {
    EscribeLog(p, "Error al escribir log cg");
  }
}
