/*
 * Prints raw jobs through a CUPS server. Open makes sure the queue is ready, asking the server
 * unless a recent answer still holds, and returns a job that buffers its bytes. Closing the job
 * opens a new connection, checks the queue, creates the job, sends its single document and checks
 * the queue once more. The spooler and its jobs share the record of ready queues, and a failure at
 * either stage removes the queue from it, so the next Open asks again.
 */
#include <cups/cups.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/raw_spooler.h"

namespace platform {
namespace {

// ipp_pstate_t's stopped.
constexpr int kStopped = 5;

// One connection to the server for one call; closed on every path.
class Connection {
 public:
  // A failed connection leaves http_ null; CheckQueue turns that into an error, so it must run
  // before any other use of the handle.
  explicit Connection(const std::string& server) {
    if (server.empty()) {
      http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                           nullptr);
    } else {
      std::string host = server;
      int port = ippPort();
      const size_t colon = server.rfind(':');
      // A leading "/" marks a socket path, which is kept whole even with a colon in it. Otherwise
      // "till:8631" becomes host "till" and port 8631, and a bare host keeps the default port.
      if (server[0] != '/' && colon != std::string::npos) {
        host = server.substr(0, colon);
        port = std::atoi(server.c_str() + colon + 1);
      }
      http_ = httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                           30000, nullptr);
    }
  }
  ~Connection() {
    if (http_ != nullptr) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* get() const { return http_; }

 private:
  http_t* http_ = nullptr;
};

// Reads the CUPS library's last error, which the next request overwrites, so call it before any
// clean-up that talks to the server.
Error LastError(const std::string& queue) {
  const char* reason = cupsLastErrorString();
  return CupsRawJobError(queue, cupsLastError(), reason != nullptr ? reason : "");
}

// Raises unless the queue exists, accepts jobs and is not stopped: a
// stopped queue would keep the ticket waiting instead of printing it.
void CheckQueue(http_t* http, const std::string& queue) {
  if (http == nullptr) {
    throw CupsRawJobError(queue, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "no print server answers");
  }
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAttributes[] = {"printer-state", "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                kAttributes);
  // cupsDoRequest frees the request, so only the response is left to delete here.
  ipp_t* response = cupsDoRequest(http, request, "/");
  if (response == nullptr || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
    const Error error = LastError(queue);
    ippDelete(response);
    throw error;
  }
  ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* accepting =
      ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  // An attribute missing from the answer does not block the queue: only an explicit stopped state
  // or an explicit refusal raises.
  const bool stopped = state != nullptr && ippGetInteger(state, 0) == kStopped;
  const bool refuses = accepting != nullptr && !ippGetBoolean(accepting, 0);
  ippDelete(response);
  if (stopped) {
    throw CupsRawJobError(queue, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "the printer is stopped");
  }
  if (refuses) {
    throw CupsRawJobError(queue, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
                          "the printer is not accepting jobs");
  }
}

// The queues last found ready, with when: shared by the spooler and its
// jobs, since a job that fails drops its queue.
struct ReadyQueues {
  using Clock = std::chrono::steady_clock;
  explicit ReadyQueues(int keep_ms) : keep(std::chrono::milliseconds(keep_ms)) {}

  bool Ready(const std::string& queue) const {
    const auto found = since.find(queue);
    // With keep at 1000 ms, a queue seen 999 ms ago is still ready and one seen 1000 ms ago is
    // asked again. With 0 the test always fails, so each Open asks.
    return found != since.end() && Clock::now() - found->second < keep;
  }

  const Clock::duration keep;
  std::map<std::string, Clock::time_point> since;
};

class CupsRawJob final : public BufferedRawJob {
 public:
  CupsRawJob(std::string server, std::string queue, std::string title,
             std::shared_ptr<ReadyQueues> ready)
      : server_(std::move(server)),
        queue_(std::move(queue)),
        title_(std::move(title)),
        ready_(std::move(ready)) {}

  int32_t Send(const std::string& bytes) override {
    try {
      return SendOnce(bytes);
    } catch (...) {
      // Any failure forgets the queue, so the next Open asks the server instead of relying on an
      // earlier answer.
      ready_->since.erase(queue_);
      throw;
    }
  }

 private:
  // The whole job in one request, then the queue asked again: a queue
  // stopped meanwhile holds the job, which is cancelled and reported.
  int32_t SendOnce(const std::string& bytes) {
    Connection connection(server_);
    http_t* http = connection.get();
    CheckQueue(http, queue_);
    const int job = cupsCreateJob(http, queue_.c_str(), title_.c_str(), 0, nullptr);
    // No job exists yet at this point, so there is nothing to cancel.
    if (job == 0) throw LastError(queue_);
    // The final 1 marks this as the job's last document. The server answers "continue" while it is
    // willing to take data; anything else counts as not sent.
    bool sent = cupsStartDocument(http, queue_.c_str(), job, title_.c_str(), CUPS_FORMAT_RAW, 1) ==
                HTTP_STATUS_CONTINUE;
    sent = sent && cupsWriteRequestData(http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
    if (!sent) {
      // Copied before the two calls below, which would replace the reason with their own result.
      const Error error = LastError(queue_);
      cupsFinishDocument(http, queue_.c_str());
      cupsCancelJob2(http, queue_.c_str(), job, 0);
      throw error;
    }
    // Finishing the document yields the server's verdict on it; a status above the successful ones
    // cancels the job.
    if (cupsFinishDocument(http, queue_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
      const Error error = LastError(queue_);
      cupsCancelJob2(http, queue_.c_str(), job, 0);
      throw error;
    }
    try {
      CheckQueue(http, queue_);
    } catch (const Error&) {
      // Without the cancel, the job would stay in the queue and could print later, although the
      // caller was told it failed.
      cupsCancelJob2(http, queue_.c_str(), job, 0);
      throw;
    }
    return job;
  }

  const std::string server_;
  const std::string queue_;
  const std::string title_;
  const std::shared_ptr<ReadyQueues> ready_;
};

class CupsRawSpooler final : public RawSpooler {
 public:
  // The record is held by shared_ptr, so a job may outlive its spooler and still update it.
  CupsRawSpooler(std::string server, int keep_ready_ms)
      : server_(std::move(server)), ready_(std::make_shared<ReadyQueues>(keep_ready_ms)) {}

  std::unique_ptr<RawJob> Open(const std::string& queue, const std::string& title) override {
    if (!ready_->Ready(queue)) {
      try {
        Connection connection(server_);
        CheckQueue(connection.get(), queue);
      } catch (...) {
        ready_->since.erase(queue);
        throw;
      }
      // Stamped only after a real check. An Open that relied on the record does not renew it, so
      // the time runs from the server's last answer.
      ready_->since[queue] = ReadyQueues::Clock::now();
    }
    return std::make_unique<CupsRawJob>(server_, queue, title, ready_);
  }

 private:
  const std::string server_;
  const std::shared_ptr<ReadyQueues> ready_;
};

}  // namespace

std::unique_ptr<RawSpooler> NewCupsRawSpooler(const std::string& server, int keep_ready_ms) {
  return std::make_unique<CupsRawSpooler>(server, keep_ready_ms);
}

Error CupsRawJobError(const std::string& queue, int status, const std::string& reason) {
  char code[16];
  // The status is written in hexadecimal with at least four digits: 1286 becomes "0x0506".
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(status));
  return Error(kPrinterError, "Printer error (" + queue + ": the print queue refused the job: " +
                                  (reason.empty() ? std::string("no reason given") : reason) +
                                  ", status " + code + ")");
}

}  // namespace platform
