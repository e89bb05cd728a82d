/*
 * Turns a text into the bytes a customer display expects and sends them to its port. EscribeVisor
 * converts the text, frames it by model and then writes it to a mapped device or to a host path.
 * The caller's AjustesVisor carries the state between calls: once a write fails, VisorActivo stays
 * off and later calls return at once until something turns it on again.
 */
#include "mainwindow/visor_cliente.h"

#include <exception>
#include <string>

#include "core/visor.h"
#include "platform/cp1252.h"
#include "platform/port_file.h"
#include "platform/port_map.h"
#include "platform/regional.h"
#include "ticketprinter/bytes_control.h"

namespace {

constexpr size_t kCaracteresLinea = 20;
// Character set 7 (Spain), clear, and the cursor to each line's start.
constexpr char kJuegoCaracteres[] = "\x1BR\x07";
constexpr char kBorraVisor[] = "\x1B[2J";
constexpr char kLinea1[] = "\x1B[1;1H";
constexpr char kLinea2[] = "\x1B[2;1H";

}  // namespace

std::string RepiteTextoVisor(const std::string& texto, int16_t veces) {
  std::string repetido;
  for (int16_t i = 0; i < veces; ++i) repetido += texto;
  return repetido;
}

void EscribeVisor(AjustesVisor& visor, platform::SettingsStore& ajustes,
                  const platform::PathMap& rutas, const std::string& texto) {
  if (!visor.VisorActivo) return;
  if (visor.Visor.empty()) {
    visor.VisorActivo = false;
    return;
  }
  // Before the trap: a model that is not a number reaches the caller.
  const double tipo = platform::CDbl(visor.VisorTipo);
  // The display's bytes: its code page's accented letters, or for type 2
  // the text's own Windows-1252 bytes.
  std::string bytes;
  // Compared as a number, so "2.0" also counts as type 2, while "0" and "1" are matched as exact
  // text.
  if (tipo == 2) {
    bytes = platform::ToCp1252(texto);
  } else {
    bytes = ConvertirAcentosVisor(visor.VisorTipo == "0" ? texto : platform::Trim(texto));
  }
  try {
    if (bytes.empty()) return;
    const std::string asteriscos(kCaracteresVisorCliente, '*');
    // Swapped after the trimming above; blanks put in earlier would be trimmed to nothing and the
    // old text would stay on the display.
    if (bytes == asteriscos) bytes = std::string(kCaracteresVisorCliente, ' ');
    std::string salida;
    if (visor.VisorTipo == "1") {
      salida = kJuegoCaracteres;
      if (bytes.size() <= kCaracteresLinea) {
        salida += std::string(kBorraVisor) + kLinea1 + bytes;
      } else {
        // No clear is sent here, so a 25-character text overwrites only the first 5 positions of
        // the lower line.
        salida += kLinea1 + bytes.substr(0, kCaracteresLinea) + kLinea2 +
                  bytes.substr(kCaracteresLinea, kCaracteresVisorCliente);
      }
    } else {
      salida = bytes + "\r\n";
    }
    auto dispositivo = platform::PortMap(ajustes).DeviceOf(visor.Visor);
    if (dispositivo) {
      platform::WritePortFile(*dispositivo, salida, true);
    } else {
      platform::WritePortFile(rutas.ToHost(visor.Visor), salida, false);
    }
  } catch (const std::exception&) {
    visor.VisorActivo = false;
  }
}
