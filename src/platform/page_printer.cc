/*
 * Raises printer errors in one wording and converts millimetres to twips: 25.4 gives 1440.
 */
#include "platform/page_printer.h"

namespace platform {

void RaisePrinterError(const std::string& detail) {
  throw Error(kPrinterError, StandardDescription(kPrinterError) + " (" + detail + ")");
}

double MillimetresToTwips(double millimetres) { return millimetres * 1440.0 / 25.4; }

}  // namespace platform
