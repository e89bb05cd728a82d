/*
 * Stores each document delivered to a file printer as a numbered PDF in that printer's folder.
 * Deliver checks the folder, renders the document and passes the bytes to SaveNumberedPdf, which
 * publishes them under the first number it finds free. Each destination remembers its next number
 * to avoid reading the folder every time; 0 means unknown and forces a scan. The folder is also
 * the source of the printer list and of the paper size.
 */
#include "platform/page_printer_file.h"

#include <string.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <system_error>

#include "platform/durable_file.h"
#include "platform/page_printer_document.h"
#include "platform/page_printer_pdf.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Tries past a name taken meanwhile before giving up.
constexpr int kNumberAttempts = 1000;

[[noreturn]] void RaiseFileError(const std::string& what, const std::string& path, int error) {
  RaisePrinterError("cannot " + what + " " + path + ": " + ::strerror(error));
}

// The number of a document file "<digits>.pdf"; 0 for any other name.
long DocumentNumber(const std::string& name) {
  const std::string suffix = ".pdf";
  // Between 1 and 12 characters must precede the suffix, so stol below gets neither an empty
  // string nor a number too big for a 64-bit long.
  if (name.size() <= suffix.size() || name.size() > suffix.size() + 12) return 0;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  const std::string digits = name.substr(0, name.size() - suffix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  // Leading zeros do not matter: "000123.pdf" gives 123.
  return std::stol(digits);
}

// One pass over folder: the highest document number there (0 for none),
// and, with remove_stale, the stale temporary files removed.
long ScanFolder(const std::string& folder, bool remove_stale) {
  long highest = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    highest = std::max(highest, DocumentNumber(name));
    if (remove_stale && IsTemporaryName(name)) RemoveIfStale(entry.path().string());
  }
  // A folder that cannot be opened gives an end iterator, so the loop is skipped and the failure
  // is raised here.
  if (ec) RaiseFileError("read", folder, ec.value());
  return highest;
}

std::string DocumentPath(const std::string& folder, long number) {
  char name[32];
  // Six digits is a minimum: 7 gives "000007.pdf", 1234567 gives "1234567.pdf".
  std::snprintf(name, sizeof name, "%06ld.pdf", number);
  return (fs::path(folder) / name).string();
}

class FileDestination final : public PrintDestination {
 public:
  FileDestination(std::string folder, std::string device_name)
      : folder_(std::move(folder)), device_name_(std::move(device_name)) {
    // A folder missing or unreadable now is reported by the first document,
    // which reads it again.
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) return;
    try {
      // With 000041.pdf as the highest, the first number to try is 42; an empty folder gives 1.
      next_number_ = ScanFolder(folder_, true) + 1;
    } catch (const Error&) {
      next_number_ = 0;
    }
  }

  void Deliver(PrintedDocument&& document) override {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
      RaisePrinterError(device_name_ + ": the printer's folder " + folder_ + " is missing");
    }
    // Looked up for each document, so adding or removing the marker takes effect without reopening
    // the printer. Both checks precede rendering, so a refused job writes nothing.
    if (fs::exists(fs::path(folder_) / kRefuseJobsMarker, ec)) {
      RaisePrinterError(device_name_ + ": the printer refuses jobs");
    }
    // Passes next_number_ by reference; it advances only when the document was stored.
    SaveNumberedPdf(folder_, RenderPdf(document), next_number_);
  }

 private:
  const std::string folder_;
  const std::string device_name_;
  long next_number_ = 0;
};

}  // namespace

std::vector<std::string> FilePrinterNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code type_ec;
    // An entry whose type cannot be read counts as no folder and is left out, without ending the
    // listing.
    if (!name.empty() && name[0] != '.' && entry.is_directory(type_ec)) names.push_back(name);
  }
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

Paper FilePrinterPaper(const std::string& printer_folder, const Paper& fallback) {
  std::ifstream file(fs::path(printer_folder) / kPaperFile);
  // The file's numbers have a decimal point whatever the program's locale.
  file.imbue(std::locale::classic());
  double width = 0;
  double length = 0;
  std::string rest;
  // Reading a third word must fail, so "210 297 x" gives the fallback, as do a missing file and a
  // width of 0. "80 0" is accepted as a roll.
  if (!(file >> width >> length) || (file >> rest) || width <= 0 || length < 0) return fallback;
  Paper paper;
  paper.width_mm = width;
  paper.length_mm = length;
  return paper;
}

std::string SaveNumberedPdf(const std::string& folder, const std::string& pdf) {
  long next_number = 0;
  return SaveNumberedPdf(folder, pdf, next_number);
}

std::string SaveNumberedPdf(const std::string& folder, const std::string& pdf, long& next_number) {
  long number = next_number > 0 ? next_number : ScanFolder(folder, false) + 1;
  // The contents are handed over once, before the loop; each attempt only tries another name for
  // the same pending file.
  PendingFile pending(folder, pdf);
  // If 5 was to be tried but is taken and the folder's highest is 9, the next try is max(6, 10) =
  // 10; if the highest is 5, it is 6.
  for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
    const std::string path = DocumentPath(folder, number);
    if (pending.PublishAs(path)) {
      next_number = number + 1;
      return path;
    }
    // Someone else wrote into the folder: past everything there now, and
    // past this printer's own last document, so the order stays.
    number = std::max(number + 1, ScanFolder(folder, false) + 1);
  }
  // Reached after kNumberAttempts taken names; next_number is unchanged, so a later call starts
  // from the same value.
  RaisePrinterError("no free document number in " + folder);
}

std::unique_ptr<PagePrinter> NewFilePagePrinter(const std::string& printer_folder,
                                                const std::string& device_name,
                                                const Paper& paper) {
  return NewPagePrinter(device_name, paper,
                        std::make_unique<FileDestination>(printer_folder, device_name));
}

}  // namespace platform
