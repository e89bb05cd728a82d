/*
 * Keeps the work of printers in memory instead of sending it out. A printer made here is an
 * ordinary page printer over a RecordingDestination, which appends its operations and ended
 * documents to a PrinterRecording. The printer list opens its printers from the entries of that
 * same recording. All of them hold it by shared pointer, so it lives as long as any printer or
 * list made over it, and settings changed on it reach printers already open.
 */
#include "platform/page_printer_recording.h"

#include <utility>

namespace platform {

class RecordingDestination final : public PrintDestination {
 public:
  RecordingDestination(std::shared_ptr<PrinterRecording> recording, std::string device_name)
      : recording_(std::move(recording)), device_name_(std::move(device_name)) {}

  void Deliver(PrintedDocument&& document) override {
    // Counted before the refusal tests, so a refused document uses up its number: when document 2
    // is refused, the next one ended is 3.
    const int number = ++recording_->ended_;
    // Either rule is enough to refuse. The raise comes before the document is stored, so a refused
    // one does not appear among the documents.
    if (recording_->refusing_.count(device_name_) != 0 ||
        recording_->refused_numbers_.count(number) != 0) {
      RaisePrinterError(device_name_ + ": the printer refuses jobs");
    }
    recording_->documents_.push_back(std::move(document));
  }
  void Observe(PrinterOperation&& operation) override {
    recording_->operations_.push_back(std::move(operation));
  }
  bool Observes() const override { return true; }

 private:
  const std::shared_ptr<PrinterRecording> recording_;
  const std::string device_name_;
};

// Reads the recording at each call, so a printer added after the list was made is listed and can
// be opened.
class RecordingPrinterList final : public PrinterList {
 public:
  explicit RecordingPrinterList(std::shared_ptr<PrinterRecording> recording)
      : recording_(std::move(recording)) {}

  std::vector<std::string> DeviceNames() override {
    std::vector<std::string> names;
    for (const auto& printer : recording_->printers_) names.push_back(printer.name);
    return names;
  }
  std::unique_ptr<PagePrinter> Open(const std::string& device_name) override {
    for (const auto& printer : recording_->printers_) {
      // The name has to match exactly, case included.
      if (printer.name == device_name) {
        return NewRecordingPagePrinter(recording_, printer.name, printer.paper);
      }
    }
    RaisePrinterError(device_name + ": no such printer is installed");
  }
  std::unique_ptr<PagePrinter> OpenDefault() override {
    // Tested first, even when a default is set, because front() on an empty vector is undefined.
    if (recording_->printers_.empty()) return NewMissingPagePrinter();
    // A default name that was not added as a printer goes to Open like any other and raises there.
    return Open(recording_->default_.empty() ? recording_->printers_.front().name
                                             : recording_->default_);
  }

 private:
  const std::shared_ptr<PrinterRecording> recording_;
};

void PrinterRecording::AddPrinter(const std::string& device_name, const Paper& paper) {
  // Keeps names unique, and a printer whose paper changes keeps its place in the listing.
  for (auto& printer : printers_) {
    if (printer.name == device_name) {
      printer.paper = paper;
      return;
    }
  }
  printers_.push_back({device_name, paper});
}

std::vector<std::string> PrinterRecording::Described() const {
  std::vector<std::string> lines;
  for (const auto& operation : operations_) lines.push_back(operation.Describe());
  return lines;
}

std::vector<std::string> PrinterRecording::Described(const std::string& printer) const {
  std::vector<std::string> lines;
  for (const auto& operation : operations_) {
    if (operation.printer == printer) lines.push_back(operation.Describe());
  }
  return lines;
}

// Returns copies, so the result stays usable after Forget.
std::vector<PrintedDocument> PrinterRecording::DocumentsOf(const std::string& printer) const {
  std::vector<PrintedDocument> documents;
  for (const auto& document : documents_) {
    if (document.printer == printer) documents.push_back(document);
  }
  return documents;
}

void PrinterRecording::SetRefusing(const std::string& printer, bool refusing) {
  if (refusing) {
    // A set holds the name once, so one call with false ends the refusal however often it was
    // asked for.
    refusing_.insert(printer);
  } else {
    refusing_.erase(printer);
  }
}

std::unique_ptr<PagePrinter> NewRecordingPagePrinter(std::shared_ptr<PrinterRecording> recording,
                                                     const std::string& device_name,
                                                     const Paper& paper) {
  return NewPagePrinter(device_name, paper,
                        std::make_unique<RecordingDestination>(std::move(recording), device_name));
}

std::unique_ptr<PrinterList> NewRecordingPrinterList(std::shared_ptr<PrinterRecording> recording) {
  return std::make_unique<RecordingPrinterList>(std::move(recording));
}

}  // namespace platform
