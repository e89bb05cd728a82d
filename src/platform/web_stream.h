#ifndef ZOV_PLATFORM_WEB_STREAM_H_
#define ZOV_PLATFORM_WEB_STREAM_H_

#include <microhttpd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/web_versions.h"

namespace platform {

// What a web door publishes for its HTTP threads, under `mutex`; `changed`
// is notified at each new version and when the door stops.
struct WebPublished {
  std::mutex mutex;
  std::condition_variable changed;
  WebVersions versions;
  bool stopping = false;
  // The streams open now.
  std::atomic<int> streams = 0;
  // Counts the sessions signed out: a stream a session let in looks at once
  // whether it still may go on.
  long long sessions_closed = 0;
};

// How a stream gets the whole state: the door calls `deliver` with the
// version and its whole state once it has them (from the loop thread), or
// never when it is closing.
using WholeStateAsk =
    std::function<void(std::function<void(long long version, std::string state)> deliver)>;

// Answers GET /api/stream on the connection: server-sent events on the
// connection's own thread, "forms" with the whole state first (asked
// through `ask`), then "changes" with what changed since the event before,
// at most one event every 50 ms, a comment when nothing happened for 15 s,
// the whole state again for a client that fell behind the change sets kept.
// It ends once the door stops, after what was published last, and once
// `allowed` (when given; asked at each event and comment, on the stream's
// thread) says the client may see no more: its session ended. The stream
// has been counted in `published->streams`, and uncounts itself at its end.
MHD_Result SendWebStream(MHD_Connection* c, std::shared_ptr<WebPublished> published,
                         WholeStateAsk ask, std::function<bool()> allowed = nullptr);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_STREAM_H_
