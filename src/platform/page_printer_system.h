#ifndef ZOV_PLATFORM_PAGE_PRINTER_SYSTEM_H_
#define ZOV_PLATFORM_PAGE_PRINTER_SYSTEM_H_

#include <memory>
#include <string>

#include "platform/page_printer.h"

namespace platform {

struct SystemPrinterOptions {
  // The installation's printer folder: each folder in it is a file printer
  // of that name (page_printer_file.h). Empty: none.
  std::string file_printer_folder;
  // The paper of a file printer whose folder does not say its own
  // (kPaperFile): by default an 80 mm roll.
  Paper file_paper;
  // Whether the CUPS server's queues are installed printers.
  bool cups = true;
  // The paper of a queue whose printer does not report its own.
  Paper cups_paper;
};

// The computer's printers: first the installation's file printers, in
// byte order of their names, then the CUPS queues in the server's order.
// The default printer is the first file printer when there is one (an
// installation that has file printers keeps its output to itself), else
// the CUPS default queue, else the first queue. A name both a file printer
// and a queue opens the file printer.
std::unique_ptr<PrinterList> NewSystemPrinterList(const SystemPrinterOptions& options);

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_SYSTEM_H_
