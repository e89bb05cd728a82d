#include "station/comanda_impresora.h"

#include <exception>
#include <vector>

#include "core/registro.h"
#include "platform/regional.h"

void SeleccionaImpresoraCocina(Programa& p, platform::PrinterList& lista, const std::string& nombre,
                               std::unique_ptr<platform::PagePrinter>& actual) {
  const std::string buscado = platform::UCase(nombre);
  for (const std::string& instalada : lista.DeviceNames()) {
    if (platform::UCase(instalada) != buscado) continue;
    if (actual && actual->DeviceName() == instalada) return;
    try {
      actual = lista.Open(instalada);
      return;
    } catch (const std::exception&) {
      break;
    }
  }
  EscribeLog(p, "Impresora " + nombre + " no encontrada");
}
