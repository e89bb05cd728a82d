#ifndef ZOV_MAINWINDOW_CONFIG_CAJON_H_
#define ZOV_MAINWINDOW_CONFIG_CAJON_H_

#include <optional>
#include <string>

class Programa;

// The last text written to the driver's settings file in this run.
struct UltimaConfigCajon {
  explicit UltimaConfigCajon(Programa&) {}
  std::optional<std::string> texto;
};

// The settings file of the cash recycler's driver program, in the program
// folder: "ConfigCashGuard.dat" for the recycler model (CajonTipo) "3",
// "ConfigCajon.dat" for any other.
std::string RutaConfigCajon(Programa& p);

// Appends texto as one line (CR LF) to RutaConfigCajon, creating the file
// when it is missing, unless texto equals the last text this program
// wrote there, which is not written again. Raises
// Error(kBadFileNameOrNumber) when the line cannot be written; the last
// text is then left as it was.
void EscribeConfigCajon(Programa& p, const std::string& texto);

// Rewrites the driver's settings: deletes "ConfigCashGuard.dat" in the
// program folder when it exists, then writes through EscribeConfigCajon,
// in order, "ENVIO@" CajonRuta, "recepcion@" CajonRutaResult,
// "BACKGROUND@N" (CajonBackground "0") or "BACKGROUND@S",
// "SegundaPantalla@" Pantalla2Cajon, "DimensionesPantalla@" Pantalla2CajonX
// "," Pantalla2CajonY ",800,600", "EnvioEstado@" CajonEnvioEstado and
// "RutaBack@" RutaBackoffice. Any error ends it and writes "Error al
// escribir log cg" to the daily log; raises nothing.
void EscribeConfigCashGuard(Programa& p);

#endif  // ZOV_MAINWINDOW_CONFIG_CAJON_H_
