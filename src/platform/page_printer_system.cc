/*
 * Joins file printers, which are folders on disk, and CUPS queues into one printer list. It keeps
 * nothing but the options and asks both sources again when needed, so a printer added or removed
 * shows at the next call. File printers come first in the listing, in Open and in OpenDefault.
 */
#include "platform/page_printer_system.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/page_printer_cups.h"
#include "platform/page_printer_document.h"
#include "platform/page_printer_file.h"

namespace platform {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class SystemPrinterList final : public PrinterList {
 public:
  explicit SystemPrinterList(const SystemPrinterOptions& options) : options_(options) {}

  std::vector<std::string> DeviceNames() override {
    // A name found in both sources is listed twice, though Open reaches just the file printer.
    std::vector<std::string> names = FileNames();
    const CupsQueues queues = Queues();
    names.insert(names.end(), queues.names.begin(), queues.names.end());
    return names;
  }

  std::unique_ptr<PagePrinter> Open(const std::string& device_name) override {
    // The name has to be one of the listed folders before it is joined to the path.
    if (Contains(FileNames(), device_name)) {
      const std::string folder =
          (std::filesystem::path(options_.file_printer_folder) / device_name).string();
      return NewFilePagePrinter(folder, device_name, FilePrinterPaper(folder, options_.file_paper));
    }
    if (Contains(Queues().names, device_name)) {
      return NewCupsPagePrinter(device_name, CupsQueuePaper(device_name, options_.cups_paper));
    }
    RaisePrinterError(device_name + ": no such printer is installed");
  }

  std::unique_ptr<PagePrinter> OpenDefault() override {
    const std::vector<std::string> files = FileNames();
    // Open looks the name up afresh, so a printer that has gone in the meantime can still raise
    // here.
    if (!files.empty()) return Open(files.front());
    const CupsQueues queues = Queues();
    if (!queues.default_name.empty()) return Open(queues.default_name);
    if (!queues.names.empty()) return Open(queues.names.front());
    return NewMissingPagePrinter();
  }

 private:
  std::vector<std::string> FileNames() const {
    if (options_.file_printer_folder.empty()) return {};
    return FilePrinterNames(options_.file_printer_folder);
  }
  // With cups off the server is not asked, and the empty result lets OpenDefault fall through to
  // the missing printer.
  CupsQueues Queues() const { return options_.cups ? ListCupsQueues() : CupsQueues{}; }

  const SystemPrinterOptions options_;
};

}  // namespace

std::unique_ptr<PrinterList> NewSystemPrinterList(const SystemPrinterOptions& options) {
  return std::make_unique<SystemPrinterList>(options);
}

}  // namespace platform
