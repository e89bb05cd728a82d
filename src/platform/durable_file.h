#ifndef ZOV_PLATFORM_DURABLE_FILE_H_
#define ZOV_PLATFORM_DURABLE_FILE_H_

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Documents handed to a folder (the file printers, the folder print
// queues) as a reader and a power loss must find them: under their final
// name whole or not at all, and on the disk under it once the call that
// wrote them returns. So whoever records elsewhere that a document is done
// (the station marking a slip's rows printed) records it only after the
// document is safe, and a record can never outlive its document.
//
// Each document costs two disk syncs, the fewest that keep both: its bytes
// under a hidden temporary name before the rename (else a power loss could
// leave the final name on a short or empty file), then the folder after
// the rename (else the name itself could be lost).

// The steps that reach the disk, in the order they are done, for tests
// that check that order.
enum class FileStep {
  kSyncFile,    // a temporary file's bytes synced; the temporary path
  kRename,      // a temporary file renamed into place; the final path
  kSyncFolder,  // a folder synced; the folder's path
};
using FileStepWatcher = std::function<void(FileStep step, const std::string& path)>;

// From now on `watcher` is told of every step just after it is done (an
// empty one: nobody is). Returns the watcher it replaces. Not for use
// while another thread writes documents. Only tests watch.
FileStepWatcher WatchFileSteps(FileStepWatcher watcher);

// A document on its way into `folder`: its bytes written and synced under
// a hidden temporary name (kTemporaryPrefix, six random characters,
// kTemporarySuffix), which this writer keeps locked until the object is
// destroyed, so RemoveIfStale never takes it. Destroyed before it
// is published, the temporary file is removed. Errors raise
// Error(kPrinterError) naming the path and the system's reason, and leave
// no file.
class PendingFile {
 public:
  PendingFile(const std::string& folder, std::string_view bytes);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Gives the document the final name `path`, in the same folder, unless
  // a file of that name exists (false: nothing changes, try another).
  // Then syncs the folder, and returns true only once the document is on
  // the disk under that name. Raises as above; a failed rename removes the
  // temporary file, a failed folder sync leaves the document in place.
  bool PublishAs(const std::string& path);
  // The same over a file of that name, which it replaces.
  void ReplaceAs(const std::string& path);

 private:
  const std::string folder_;
  std::string temporary_;
  int fd_ = -1;
  bool published_ = false;
};

// The same promise for the small files other programs and a restart read
// (a device's request, the list of answers awaited): each call returns
// only once what it did is on the disk, bytes and names. They raise as
// above.

// Syncs the folder's entries: the names made, renamed or removed in it.
void SyncFolder(const std::string& folder);

// Renames `from` to `to`, in the same folder, unless a file of that name
// exists (false: nothing changes); true once the new name is on the disk.
bool RenameDurably(const std::string& from, const std::string& to);

// Puts a file written elsewhere (a copy, a database's backup) under its
// final name `to` in the same folder, replacing a file of that name: its
// bytes synced, renamed, the folder synced; returns once the file is on
// the disk under that name. Raises as above: a failure before the rename
// leaves the file at `from`, a failed folder sync leaves it under `to`.
void PublishDurably(const std::string& from, const std::string& to);

// Writes the bytes as the file at `path` (made, or emptied first) and
// returns once they are on the disk, the file closed; its name reaches the
// disk with a later sync of its folder (RenameDurably of it, SyncFolder).
void WriteSynced(const std::string& path, std::string_view bytes);

// Appends the bytes to the file at `path`, made when missing; returns once
// they are on the disk, and a new file's name too.
void AppendDurably(const std::string& path, std::string_view bytes);

// Replaces the file at `path` (made when missing) by one holding the
// bytes, whole: a reader and a power loss find the old bytes or the new
// ones, never part of them.
void ReplaceDurably(const std::string& path, std::string_view bytes);

inline constexpr char kTemporaryPrefix[] = ".documento-";
inline constexpr char kTemporarySuffix[] = ".tmp";

// Whether the name is one a PendingFile is written under.
bool IsTemporaryName(const std::string& name);

// Removes the temporary file at `path` when no writer holds it any more
// (its writer was killed before the rename).
void RemoveIfStale(const std::string& path);
// The same for every temporary file in `folder`; nothing when the folder
// cannot be read.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace platform

#endif  // ZOV_PLATFORM_DURABLE_FILE_H_
