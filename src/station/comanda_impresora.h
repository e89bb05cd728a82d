#ifndef ZOV_STATION_COMANDA_IMPRESORA_H_
#define ZOV_STATION_COMANDA_IMPRESORA_H_

#include <memory>
#include <string>

#include "platform/page_printer.h"

class Programa;

// Makes the installed printer of a kitchen printer's name the current page
// printer `actual`, before its slip: the first device name of `lista`, in
// the order listed, that upper-cased equals `nombre` upper-cased (whole
// names: no trimming, no partial match) is opened into `actual`, unless
// `actual` is that printer already. When no name matches, or the printer
// listed cannot be opened, "Impresora <nombre> no encontrada" is written
// to the daily log and `actual` is left as it is, so the slip prints on the
// printer in force (the default printer until a first selection). Raises
// nothing.
void SeleccionaImpresoraCocina(Programa& p, platform::PrinterList& lista, const std::string& nombre,
                               std::unique_ptr<platform::PagePrinter>& actual);

#endif  // ZOV_STATION_COMANDA_IMPRESORA_H_
