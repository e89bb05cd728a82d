#ifndef ZOV_PLATFORM_PAGE_PRINTER_RECORDING_H_
#define ZOV_PLATFORM_PAGE_PRINTER_RECORDING_H_

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/page_printer.h"
#include "platform/page_printer_document.h"

namespace platform {

// The witness shared by the recording printers made over it: the printers
// installed for the recording list, every operation carried out on any of
// them, in order, and every document they took. The printers measure and
// keep positions exactly as the real ones do; only the ended documents go
// nowhere but here.
class PrinterRecording {
 public:
  // Installs a printer for NewRecordingPrinterList, listed in the order
  // added. Adding a name twice changes its paper.
  void AddPrinter(const std::string& device_name, const Paper& paper = Paper{});
  // The list's default printer; the first added when never set.
  void SetDefault(const std::string& device_name) { default_ = device_name; }

  const std::vector<PrinterOperation>& operations() const { return operations_; }
  // Describe() of every operation, in order; of one printer's only.
  std::vector<std::string> Described() const;
  std::vector<std::string> Described(const std::string& printer) const;
  // The documents taken, in the order ended; of one printer's only.
  const std::vector<PrintedDocument>& documents() const { return documents_; }
  std::vector<PrintedDocument> DocumentsOf(const std::string& printer) const;

  // Drops the operations and documents kept so far; the printers, their
  // refusals and the count of documents ended stay.
  void Forget() {
    operations_.clear();
    documents_.clear();
  }

  // From now on every document ended on the printer is refused: EndDoc
  // raises Error(kPrinterError). With refusing false it takes them again.
  void SetRefusing(const std::string& printer, bool refusing = true);
  // The n-th document ended on any printer of this recording, counting from
  // 1 every EndDoc that ended one since the recording was made, is refused.
  void RefuseDocument(int n) { refused_numbers_.insert(n); }

 private:
  friend class RecordingDestination;
  friend class RecordingPrinterList;

  struct Installed {
    std::string name;
    Paper paper;
  };
  std::vector<Installed> printers_;
  std::string default_;
  std::vector<PrinterOperation> operations_;
  std::vector<PrintedDocument> documents_;
  std::set<std::string> refusing_;
  std::set<int> refused_numbers_;
  int ended_ = 0;
};

// A printer of that device name whose operations and documents go to the
// recording (it need not be installed there).
std::unique_ptr<PagePrinter> NewRecordingPagePrinter(std::shared_ptr<PrinterRecording> recording,
                                                     const std::string& device_name,
                                                     const Paper& paper = Paper{});

// The printers installed in the recording, as a printer list: Open raises
// Error(kPrinterError) for a name not installed; OpenDefault gives the
// printer of a computer without printers while none is installed.
std::unique_ptr<PrinterList> NewRecordingPrinterList(std::shared_ptr<PrinterRecording> recording);

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_RECORDING_H_
