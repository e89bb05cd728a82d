#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "platform/durable_file.h"
#include "platform/file_names.h"
#include "platform/raw_spooler.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

Error FolderError(const std::string& queue, const std::string& reason) {
  return Error(kPrinterError, "Printer error (" + queue + ": " + reason + ")");
}

class FolderRawJob final : public BufferedRawJob {
 public:
  FolderRawJob(std::string queue, fs::path folder, std::string title)
      : queue_(std::move(queue)), folder_(std::move(folder)), title_(std::move(title)) {}
  ~FolderRawJob() override = default;

  int32_t Send(const std::string& bytes) override {
    std::error_code error;
    if (!fs::is_directory(folder_, error)) throw FolderError(queue_, "the printer has gone");
    try {
      PendingFile pending(folder_.string(), bytes);
      for (int32_t n = 1;; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", n);
        const fs::path final_path = folder_ / (title_ + "-" + number + ".prn");
        if (fs::exists(final_path, error)) continue;
        // Taken meanwhile by another writer: the next free number.
        if (pending.PublishAs(final_path.string())) return n;
      }
    } catch (const Error&) {
      throw FolderError(queue_, "the job could not be written");
    }
  }

 private:
  const std::string queue_;
  const fs::path folder_;
  const std::string title_;
};

class FolderRawSpooler final : public RawSpooler {
 public:
  explicit FolderRawSpooler(std::string folder) : folder_(std::move(folder)) {}

  std::unique_ptr<RawJob> Open(const std::string& queue, const std::string& title) override {
    // Queue names match whatever their case, as printer names do.
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (!name.empty() && name[0] != '.' && SameFileName(name, queue) && it->is_directory(error)) {
        if (cleaned_.insert(it->path().string()).second)
          RemoveStaleTemporaries(it->path().string());
        return std::make_unique<FolderRawJob>(queue, it->path(), title);
      }
    }
    throw FolderError(queue, "the printer or class does not exist");
  }

 private:
  const fs::path folder_;
  // The queue folders whose stale temporary files are gone.
  std::set<std::string> cleaned_;
};

}  // namespace

std::unique_ptr<RawSpooler> NewFolderRawSpooler(const std::string& folder) {
  return std::make_unique<FolderRawSpooler>(folder);
}

}  // namespace platform
