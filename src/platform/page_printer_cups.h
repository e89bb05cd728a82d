#ifndef ZOV_PLATFORM_PAGE_PRINTER_CUPS_H_
#define ZOV_PLATFORM_PAGE_PRINTER_CUPS_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/page_printer.h"

namespace platform {

// The print queues of the computer's CUPS server.
struct CupsQueues {
  // In the server's order (by name); instances of a queue left out.
  std::vector<std::string> names;
  // The default queue; "" when there is none.
  std::string default_name;
};
// Asks the server; no queues when no server answers. Never raises.
CupsQueues ListCupsQueues();

// The paper of a queue: the size and margins of its default media, as its
// printer reports them; a media longer than 500 mm is a roll's greatest
// length, taken as roll paper. fallback when the queue or the server cannot
// tell. Never raises.
Paper CupsQueuePaper(const std::string& queue, const Paper& fallback);

// The error of a job the queue did not take: Error(kPrinterError) naming
// the queue, CUPS's reason and its status (an ipp_status_t).
Error CupsJobError(const std::string& queue, int status, const std::string& reason);

// The printer whose documents go, as PDF, to the CUPS queue of that name.
// EndDoc blocks until the server has taken the whole job; it raises
// CupsJobError, cancelling what was sent, when the queue does not exist,
// does not accept jobs, or no server answers.
std::unique_ptr<PagePrinter> NewCupsPagePrinter(const std::string& queue, const Paper& paper);

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_CUPS_H_
