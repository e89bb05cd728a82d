/*
 * Hands finished documents to a CUPS server as PDF jobs and reads from it the queues and their
 * paper. The page printer built here is given a destination whose Deliver renders the whole
 * document, then creates a job, sends the bytes and finishes it, in that order. A failure after
 * the job exists cancels it before the error is thrown. The calls share CUPS's default connection.
 */
#include "platform/page_printer_cups.h"

#include <cups/cups.h>

#include <cstdio>

#include "platform/page_printer_document.h"
#include "platform/page_printer_pdf.h"

namespace platform {
namespace {

constexpr char kJobTitle[] = "zovedadoz";
constexpr double kLongestSheetMm = 500;

// Reads the reason CUPS keeps for its latest failure, so it must run before another CUPS call
// replaces it.
Error LastCupsError(const std::string& queue) {
  const char* reason = cupsLastErrorString();
  return CupsJobError(queue, cupsLastError(), reason != nullptr ? reason : "");
}

class CupsDestination final : public PrintDestination {
 public:
  explicit CupsDestination(std::string queue) : queue_(std::move(queue)) {}

  void Deliver(PrintedDocument&& document) override {
    // Rendered first, so that a failure to render leaves no job in the queue.
    const std::string pdf = RenderPdf(document);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue_.c_str(), kJobTitle, 0, nullptr);
    if (job == 0) throw LastCupsError(queue_);
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue_.c_str(), job, kJobTitle,
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    sent = sent &&
           cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    if (!sent) {
      const Error error = LastCupsError(queue_);
      cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str());
      cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job, 0);
      throw error;
    }
    // Statuses up to this one are the successful kinds; the server may still refuse the job here,
    // after taking all the bytes.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
      const Error error = LastCupsError(queue_);
      cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job, 0);
      throw error;
    }
  }

 private:
  const std::string queue_;
};

}  // namespace

CupsQueues ListCupsQueues() {
  CupsQueues queues;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance != nullptr) continue;
    queues.names.push_back(dests[i].name);
    if (dests[i].is_default) queues.default_name = dests[i].name;
  }
  cupsFreeDests(count, dests);
  return queues;
}

Paper CupsQueuePaper(const std::string& queue, const Paper& fallback) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
  if (dest == nullptr) return fallback;
  // Starts from the fallback, so a queue without a usable default media returns it unchanged.
  Paper paper = fallback;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  cups_size_t size;
  if (info != nullptr && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) &&
      size.width > 0) {
    // CUPS gives hundredths of a millimetre.
    paper.width_mm = size.width / 100.0;
    // A length of 29700 gives 297 mm; 327600 would be 3276 mm, above the limit, and gives 0, roll
    // paper.
    paper.length_mm = size.length / 100.0 > kLongestSheetMm ? 0 : size.length / 100.0;
    paper.left_mm = size.left / 100.0;
    paper.right_mm = size.right / 100.0;
    paper.top_mm = size.top / 100.0;
    paper.bottom_mm = size.bottom / 100.0;
  }
  if (info != nullptr) cupsFreeDestInfo(info);
  cupsFreeDests(1, dest);
  return paper;
}

Error CupsJobError(const std::string& queue, int status, const std::string& reason) {
  char code[16];
  // At least four hex digits, the form in which IPP statuses are usually listed: 1030 becomes
  // 0x0406.
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(status));
  return Error(kPrinterError, StandardDescription(kPrinterError) + " (" + queue +
                                  ": the print queue refused the job: " +
                                  (reason.empty() ? "no reason given" : reason) + ", status " +
                                  code + ")");
}

std::unique_ptr<PagePrinter> NewCupsPagePrinter(const std::string& queue, const Paper& paper) {
  return NewPagePrinter(queue, paper, std::make_unique<CupsDestination>(queue));
}

}  // namespace platform
