/*
 * Matches a kitchen printer's name against the installed devices and hands the caller an open
 * printer.
 */
#include "station/comanda_impresora.h"

#include <exception>
#include <vector>

#include "platform/regional.h"

bool SeleccionaImpresoraCocina(platform::PrinterList& lista, const std::string& nombre,
                               std::unique_ptr<platform::PagePrinter>& actual) {
  const std::string buscado = platform::UCase(nombre);
  for (const std::string& instalada : lista.DeviceNames()) {
    if (platform::UCase(instalada) != buscado) continue;
    if (actual && actual->DeviceName() == instalada) return true;
    try {
      // An Open that throws does so before the assignment, so the old printer stays in place.
      actual = lista.Open(instalada);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}
