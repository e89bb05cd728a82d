#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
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

// The number of a job file named "<title>-<n>.prn" (four digits at least),
// 0 for any other name.
int32_t JobNumber(const std::string& name, const std::string& title) {
  constexpr std::string_view kExtension = ".prn";
  if (name.size() < title.size() + 1 + 4 + kExtension.size() ||
      name.compare(0, title.size(), title) != 0 || name[title.size()] != '-' ||
      name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
    return 0;
  }
  int64_t n = 0;
  for (size_t i = title.size() + 1; i < name.size() - kExtension.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
    if (n > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(n);
}

// The file of job `n` of `title` in the folder.
fs::path JobPath(const fs::path& folder, const std::string& title, int32_t n) {
  char number[16];
  std::snprintf(number, sizeof number, "%04d", n);
  return folder / (title + "-" + number + ".prn");
}

// The highest job number of `title` in the folder (0 with none).
int32_t HighestJob(const fs::path& folder, const std::string& title) {
  int32_t highest = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    highest = std::max(highest, JobNumber(it->path().filename().string(), title));
  }
  return highest;
}

// The folder as a writer saw it: which directory it is and when its
// entries last changed.
struct FolderLook {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec changed = {};

  bool operator==(const FolderLook& o) const {
    return device == o.device && inode == o.inode && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<FolderLook> LookAt(const fs::path& folder) {
  struct stat st = {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderLook{st.st_dev, st.st_ino, st.st_mtim};
}

// The clock the file system stamps a folder's changes with.
struct timespec ClockOfChanges() {
  struct timespec now = {};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

bool EarlierStamp(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A folder's look and the clock of changes when it was taken. A change
// within the clock's tick of the sighting could leave the folder's stamp
// as it was (a fast file system empties a folder within one), so the same
// look vouches that nothing changed since only when its stamp is older
// than the sighting.
struct FolderSighting {
  FolderLook look;
  struct timespec seen = {};

  bool StampVouches() const { return EarlierStamp(look.changed, seen); }
};

// The folder seen now; none when it is no folder.
std::optional<FolderSighting> SightOf(const fs::path& folder) {
  const struct timespec seen = ClockOfChanges();
  const std::optional<FolderLook> look = LookAt(folder);
  if (!look) return std::nullopt;
  return FolderSighting{*look, seen};
}

// The last number each title took in each folder, and the folder as it was
// right after: while nobody else changed the folder the next number is
// known without reading it, so a job costs the same with a day's tickets
// in the folder. Another writer's files change the folder, and the next
// job reads it again.
class JobNumbers {
 public:
  // The number to try first for a job of `title` in `folder`, seen as
  // `look` before this job touched it.
  int32_t Next(const fs::path& folder, const std::string& title, const FolderLook& look) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = last_.find({folder.string(), title});
    // The folder looks as this writer left it. Unless its stamp vouches
    // for that, the last job's file must still be there: a folder emptied
    // meanwhile lacks it. A name another writer took meanwhile is caught
    // on publishing.
    if (it != last_.end() && it->second.sighting.look == look) {
      if (it->second.sighting.StampVouches() ||
          ::access(JobPath(folder, title, it->second.number).c_str(), F_OK) == 0) {
        return it->second.number + 1;
      }
    }
    return HighestJob(folder, title) + 1;
  }
  // A name taken meanwhile by another writer: the number after the highest
  // now there (at least after `tried`).
  static int32_t After(const fs::path& folder, const std::string& title, int32_t tried) {
    return std::max(tried, HighestJob(folder, title)) + 1;
  }
  // `number` published; the folder is read again unless it is seen as now.
  void Took(const fs::path& folder, const std::string& title, int32_t number) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const std::optional<FolderSighting> sighting = SightOf(folder)) {
      last_[{folder.string(), title}] = {number, *sighting};
    } else {
      last_.erase({folder.string(), title});
    }
  }

 private:
  struct Last {
    int32_t number = 0;
    // The folder right after it was published.
    FolderSighting sighting;
  };
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Last> last_;
};

class FolderRawJob final : public BufferedRawJob {
 public:
  FolderRawJob(std::string queue, fs::path folder, std::string title,
               std::shared_ptr<JobNumbers> numbers)
      : queue_(std::move(queue)),
        folder_(std::move(folder)),
        title_(std::move(title)),
        numbers_(std::move(numbers)) {}
  ~FolderRawJob() override = default;

  int32_t Send(const std::string& bytes) override {
    // Seen before the job's temporary file changes it.
    const std::optional<FolderLook> look = LookAt(folder_);
    if (!look) throw FolderError(queue_, "the printer has gone");
    try {
      PendingFile pending(folder_.string(), bytes);
      for (int32_t n = numbers_->Next(folder_, title_, *look);;
           n = JobNumbers::After(folder_, title_, n)) {
        const fs::path final_path = JobPath(folder_, title_, n);
        // Taken meanwhile by another writer: the next free number.
        if (pending.PublishAs(final_path.string())) {
          numbers_->Took(folder_, title_, n);
          return n;
        }
      }
    } catch (const Error&) {
      throw FolderError(queue_, "the job could not be written");
    }
  }

 private:
  const std::string queue_;
  const fs::path folder_;
  const std::string title_;
  const std::shared_ptr<JobNumbers> numbers_;
};

class FolderRawSpooler final : public RawSpooler {
 public:
  explicit FolderRawSpooler(std::string folder) : folder_(std::move(folder)) {}

  std::unique_ptr<RawJob> Open(const std::string& queue, const std::string& title) override {
    const fs::path found = QueueFolder(queue);
    if (cleaned_.insert(found.string()).second) RemoveStaleTemporaries(found.string());
    return std::make_unique<FolderRawJob>(queue, found, title, numbers_);
  }

 private:
  // The folder of `queue`. Queue names match whatever their case, as
  // printer names do, so finding one reads the whole folder of queues; a
  // till asks for the same few queues on every ticket, so the answer is
  // kept while the folder of queues looks as it did when it was read (a
  // queue added, removed or renamed changes it) and the queue's folder is
  // still one.
  fs::path QueueFolder(const std::string& queue) {
    // Seen before the reading, so that a change during it is told too.
    const std::optional<FolderSighting> now = SightOf(folder_);
    if (now) {
      auto kept = found_.find(queue);
      if (kept != found_.end() && kept->second.sighting.look == now->look &&
          kept->second.sighting.StampVouches() && LookAt(kept->second.path)) {
        return kept->second.path;
      }
    }
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (!name.empty() && name[0] != '.' && SameFileName(name, queue) && it->is_directory(error)) {
        if (now) {
          if (found_.size() >= kKeptQueues) found_.clear();
          found_[queue] = {it->path(), *now};
        }
        return it->path();
      }
    }
    found_.erase(queue);
    throw FolderError(queue, "the printer or class does not exist");
  }

  struct Found {
    fs::path path;
    // The folder of queues just before it was read.
    FolderSighting sighting;
  };
  static constexpr size_t kKeptQueues = 64;

  const fs::path folder_;
  // The queue folders whose stale temporary files are gone.
  std::set<std::string> cleaned_;
  std::map<std::string, Found> found_;
  const std::shared_ptr<JobNumbers> numbers_ = std::make_shared<JobNumbers>();
};

}  // namespace

std::unique_ptr<RawSpooler> NewFolderRawSpooler(const std::string& folder) {
  return std::make_unique<FolderRawSpooler>(folder);
}

}  // namespace platform
