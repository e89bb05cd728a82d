#ifndef ZOV_PLATFORM_RAW_SPOOLER_H_
#define ZOV_PLATFORM_RAW_SPOOLER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace platform {

// One raw job: its bytes reach the printer unchanged, no filter in between.
// Failures raise Error(kPrinterError) naming the queue and the reason.
class RawJob {
 public:
  virtual ~RawJob() = default;

  // Adds bytes to the job. Raises when they cannot be kept; the job is then
  // still open and Close still ends it.
  virtual void Write(std::string_view bytes) = 0;
  // Hands the whole job to the printer and returns its job number. Raises
  // when the queue refuses it, has gone or is stopped (the job would wait
  // instead of printing); the job is then cancelled. Call it once: a second
  // call raises std::logic_error. A job destroyed without Close is
  // cancelled and nothing of it prints.
  virtual int32_t Close() = 0;
};

// A job kept in memory and sent whole when it is closed, as both back ends
// do: Send gets every byte written, once.
class BufferedRawJob : public RawJob {
 public:
  void Write(std::string_view bytes) final;
  int32_t Close() final;

 protected:
  virtual int32_t Send(const std::string& bytes) = 0;

 private:
  std::string bytes_;
  bool closed_ = false;
};

// The printers that take raw jobs, by queue name.
class RawSpooler {
 public:
  virtual ~RawSpooler() = default;

  // Opens a job titled title on queue. Raises when there is no such queue,
  // or it is stopped or refuses jobs. Does not block on the printer.
  virtual std::unique_ptr<RawJob> Open(const std::string& queue, const std::string& title) = 0;
};

// The queues of a CUPS server: server is a host name, "host:port" or the
// path of the server's local socket, "" for the computer's own server (the
// client configuration's). Each job goes to the server whole when it is
// closed, as application/vnd.cups-raw. Asking a queue is a new connection
// to the server: a queue found ready at an Open is taken as ready, without
// asking, at the Opens of the next keep_ready_ms, unless a job to it failed
// meanwhile (0: asked at every Open). Close asks the queue all the same.
inline constexpr int kCupsKeepReadyMs = 1000;
std::unique_ptr<RawSpooler> NewCupsRawSpooler(const std::string& server,
                                              int keep_ready_ms = kCupsKeepReadyMs);

// The folder printers under folder: each sub-folder is a queue, its name
// matched whatever its case (a missing one raises as a missing queue does), and each closed job is
// one file in it named "<title>-<n>.prn", n one more than the highest number of that title in the
// folder (1 in a folder without one; four digits at least), so the newest job sorts last, holding
// exactly the job's bytes. A name another writer took meanwhile is stepped over; the folder is
// read only when someone else changed it since this spooler's last job there. The job is published
// when it is closed as durable_file.h publishes (written and synced under a hidden temporary name,
// renamed, the folder synced), so a reader never sees half a job, and Close returns only once the
// job is on the disk under its name. The first job of a queue removes the temporary files that
// writers killed midway left there.
std::unique_ptr<RawSpooler> NewFolderRawSpooler(const std::string& folder);

// The error of a job a CUPS queue did not take: Error(kPrinterError) naming
// the queue, the reason and the IPP status (an ipp_status_t).
Error CupsRawJobError(const std::string& queue, int status, const std::string& reason);

}  // namespace platform

#endif  // ZOV_PLATFORM_RAW_SPOOLER_H_
