#include "platform/page_printer_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The hidden temporary name a document is written under until it is renamed.
constexpr char kTemporaryPrefix[] = ".documento-";
constexpr char kTemporarySuffix[] = ".tmp";

bool IsTemporaryName(const std::string& name) {
  const std::string prefix = kTemporaryPrefix;
  const std::string suffix = kTemporarySuffix;
  return name.size() > prefix.size() + suffix.size() &&
         name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary file at path if no writer holds it: a writer keeps
// its temporary file locked from creation to rename, and the lock goes with
// the writer when it is killed.
void RemoveIfStale(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  // The name is checked again once locked: the file may have been renamed
  // into a document meanwhile, and its name given to another writer.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named)) {
    ::unlink(path.c_str());
  }
  ::close(fd);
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
  if (ec) RaiseFileError("read", folder, ec.value());
  return highest;
}

std::string DocumentPath(const std::string& folder, long number) {
  char name[32];
  std::snprintf(name, sizeof name, "%06ld.pdf", number);
  return (fs::path(folder) / name).string();
}

// A document's bytes under a hidden temporary name, locked by this writer
// (see RemoveIfStale) until it is closed.
struct Temporary {
  std::string path;
  int fd = -1;
};

// Writes the bytes to a new hidden file in folder and syncs them.
Temporary WriteTemporary(const std::string& folder, const std::string& bytes) {
  Temporary temporary;
  for (;;) {
    temporary.path =
        (fs::path(folder) / (std::string(kTemporaryPrefix) + "XXXXXX" + kTemporarySuffix)).string();
    temporary.fd = ::mkstemps(temporary.path.data(), static_cast<int>(sizeof kTemporarySuffix - 1));
    if (temporary.fd < 0) RaiseFileError("write in", folder, errno);
    // A cleaner may have taken the file for stale between its creation and
    // the lock: then its name is gone or another file's, and a new one is made.
    struct stat opened {};
    struct stat named {};
    if (::flock(temporary.fd, LOCK_EX) == 0 && ::fstat(temporary.fd, &opened) == 0 &&
        ::lstat(temporary.path.c_str(), &named) == 0 && SameFile(opened, named)) {
      break;
    }
    ::close(temporary.fd);
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(temporary.fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      ::unlink(temporary.path.c_str());
      ::close(temporary.fd);
      RaiseFileError("write", temporary.path, error);
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(temporary.fd) != 0) {
    const int error = errno;
    ::unlink(temporary.path.c_str());
    ::close(temporary.fd);
    RaiseFileError("write", temporary.path, error);
  }
  return temporary;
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
      : folder_(std::move(folder)), device_name_(std::move(device_name)) {
    // A folder missing or unreadable now is reported by the first document,
    // which reads it again.
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) return;
    try {
      next_number_ = ScanFolder(folder_, true) + 1;
    } catch (const Error&) {
      next_number_ = 0;
    }
  }

  void Deliver(const PrintedDocument& document) override {
    std::error_code ec;
    if (!fs::is_directory(folder_, ec)) {
      RaisePrinterError(device_name_ + ": the printer's folder " + folder_ + " is missing");
    }
    if (fs::exists(fs::path(folder_) / kRefuseJobsMarker, ec)) {
      RaisePrinterError(device_name_ + ": the printer refuses jobs");
    }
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
    if (!name.empty() && name[0] != '.' && entry.is_directory(type_ec)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string SaveNumberedPdf(const std::string& folder, const std::string& pdf) {
  long next_number = 0;
  return SaveNumberedPdf(folder, pdf, next_number);
}

std::string SaveNumberedPdf(const std::string& folder, const std::string& pdf, long& next_number) {
  long number = next_number > 0 ? next_number : ScanFolder(folder, false) + 1;
  // Closed, and removed unless renamed, however this call ends.
  struct Release {
    const Temporary temporary;
    bool renamed = false;
    ~Release() {
      if (!renamed) ::unlink(temporary.path.c_str());
      ::close(temporary.fd);
    }
  } release{WriteTemporary(folder, pdf)};
  for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
    const std::string path = DocumentPath(folder, number);
    if (RenameWithoutReplacing(release.temporary.path, path)) {
      release.renamed = true;
      next_number = number + 1;
      return path;
    }
    // Someone else wrote into the folder: past everything there now, and
    // past this printer's own last document, so the order stays.
    number = std::max(number + 1, ScanFolder(folder, false) + 1);
  }
  RaisePrinterError("no free document number in " + folder);
}

std::unique_ptr<PagePrinter> NewFilePagePrinter(const std::string& printer_folder,
                                                const std::string& device_name,
                                                const Paper& paper) {
  return NewPagePrinter(device_name, paper,
                        std::make_unique<FileDestination>(printer_folder, device_name));
}

}  // namespace platform
