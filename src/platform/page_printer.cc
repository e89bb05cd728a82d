#include "platform/page_printer.h"

namespace platform {

std::string PrinterErrorDescription(int32_t number) {
  switch (number) {
    case kInvalidPropertyValue:
      return "Invalid property value";
    case kPrinterError:
      return "Printer error";
    default:
      return StandardDescription(number);
  }
}

void RaisePrinterError(const std::string& detail) {
  throw Error(kPrinterError, PrinterErrorDescription(kPrinterError) + " (" + detail + ")");
}

double MillimetresToTwips(double millimetres) { return millimetres * 1440.0 / 25.4; }

}  // namespace platform
