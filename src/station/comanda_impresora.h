#ifndef ZOV_STATION_COMANDA_IMPRESORA_H_
#define ZOV_STATION_COMANDA_IMPRESORA_H_

#include <memory>
#include <string>

#include "platform/page_printer.h"

// Makes the installed printer of a kitchen printer's name the current page
// printer `actual`, before its slip: the first device name of `lista`, in
// the order listed (read afresh on every call), that upper-cased equals
// `nombre` upper-cased (whole names: no trimming, no partial match) is
// opened into `actual`, unless `actual` is that printer already; then true.
// When no name matches, or the printer listed cannot be opened, false, and
// `actual` is left as it is: the slip must not print anywhere else. Logs
// nothing; raises nothing.
bool SeleccionaImpresoraCocina(platform::PrinterList& lista, const std::string& nombre,
                               std::unique_ptr<platform::PagePrinter>& actual);

#endif  // ZOV_STATION_COMANDA_IMPRESORA_H_
