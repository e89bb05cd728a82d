#include "platform/page_printer_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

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
  if (name.size() <= suffix.size() || name.size() > suffix.size() + 12) return 0;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  const std::string digits = name.substr(0, name.size() - suffix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  return std::stol(digits);
}

long HighestDocumentNumber(const std::string& folder) {
  long highest = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    highest = std::max(highest, DocumentNumber(entry.path().filename().string()));
  }
  if (ec) RaiseFileError("read", folder, ec.value());
  return highest;
}

std::string DocumentPath(const std::string& folder, long number) {
  char name[32];
  std::snprintf(name, sizeof name, "%06ld.pdf", number);
  return (fs::path(folder) / name).string();
}

// Writes the bytes to a new hidden file in folder; returns its path.
std::string WriteTemporary(const std::string& folder, const std::string& bytes) {
  std::string path = (fs::path(folder) / ".documento-XXXXXX.tmp").string();
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) RaiseFileError("write in", folder, errno);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(path.c_str());
      RaiseFileError("write", path, error);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    RaiseFileError("write", path, error);
  }
  return path;
}

// Gives the file at from the name to, unless to exists; false then.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system without the flag: a hard link is just as exclusive.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return true;
    }
    if (errno == EEXIST) return false;
  }
  const int error = errno;
  ::unlink(from.c_str());
  RaiseFileError("write", to, error);
}

class FileDestination final : public PrintDestination {
 public:
  FileDestination(std::string folder, std::string device_name)
      : folder_(std::move(folder)), device_name_(std::move(device_name)) {}

  void Deliver(const PrintedDocument& document) override {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
      RaisePrinterError(device_name_ + ": the printer's folder " + folder_ + " is missing");
    }
    if (fs::exists(fs::path(folder_) / kRefuseJobsMarker, ec)) {
      RaisePrinterError(device_name_ + ": the printer refuses jobs");
    }
    SaveNumberedPdf(folder_, RenderPdf(document));
  }

 private:
  const std::string folder_;
  const std::string device_name_;
};

}  // namespace

std::vector<std::string> FilePrinterNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code type_ec;
    if (!name.empty() && name[0] != '.' && entry.is_directory(type_ec)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string SaveNumberedPdf(const std::string& folder, const std::string& pdf) {
  long number = HighestDocumentNumber(folder) + 1;
  const std::string temporary = WriteTemporary(folder, pdf);
  for (int attempt = 0; attempt < kNumberAttempts; ++attempt, ++number) {
    const std::string path = DocumentPath(folder, number);
    if (RenameWithoutReplacing(temporary, path)) return path;
  }
  ::unlink(temporary.c_str());
  RaisePrinterError("no free document number in " + folder);
}

std::unique_ptr<PagePrinter> NewFilePagePrinter(const std::string& printer_folder,
                                                const std::string& device_name,
                                                const Paper& paper) {
  return NewPagePrinter(device_name, paper,
                        std::make_unique<FileDestination>(printer_folder, device_name));
}

}  // namespace platform
