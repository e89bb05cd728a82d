/*
 * Sends one text to the customer display, through the installed writer or else as bytes to its
 * port or file.
 */
#include "core/visor.h"

#include <exception>

#include "core/programa.h"
#include "platform/cp1252.h"
#include "platform/port_file.h"
#include "platform/port_map.h"

namespace {

constexpr size_t kCaracteresVisor = 40;

}  // namespace

void EscribeVisor(Programa& p, const std::string& texto) {
  AjustesVisor& visor = p.Parte<AjustesVisor>();
  if (!visor.VisorActivo) return;
  // Outside the try, so an exception from Escritor leaves VisorActivo on.
  if (visor.Escritor) {
    visor.Escritor(texto);
    return;
  }
  try {
    // Windows-1252 holds one character per byte, so the size below counts display positions: 25
    // characters gain 15 blanks.
    std::string bytes = platform::ToCp1252(texto);
    if (bytes == std::string(kCaracteresVisor, '*')) bytes = std::string(kCaracteresVisor, ' ');
    if (visor.VisorTipo == "1") {
      bytes.resize(kCaracteresVisor, ' ');
      bytes = kCodigosVisorTipo1 + bytes;
    }
    auto dispositivo = platform::PortMap(p.Ajustes()).DeviceOf(visor.Visor);
    if (dispositivo) {
      platform::WritePortFile(*dispositivo, bytes, true);
    } else {
      platform::WritePortFile(p.Rutas().ToHost(visor.Visor), bytes, false);
    }
  } catch (const std::exception&) {
    visor.VisorActivo = false;
  }
}
