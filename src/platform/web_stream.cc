#include "platform/web_stream.h"

#include "platform/web_reply.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace platform {
namespace {

using StreamClock = std::chrono::steady_clock;

// A stream sends at most one event every this long; what changed meanwhile
// goes in the next one.
constexpr auto kStreamPace = std::chrono::milliseconds(50);
// A stream with nothing to say sends a comment this often, so a client
// that went away is noticed.
constexpr auto kStreamKeepAlive = std::chrono::seconds(15);

// A whole state a stream asked for (under WebPublished::mutex).
struct WholeForStream {
  bool ready = false;
  long long version = 0;
  std::string text;
};

// One stream's side: what is left of the text being sent.
struct StreamState {
  std::shared_ptr<WebPublished> published;
  WholeStateAsk ask;
  std::function<bool()> allowed;
  long long sessions_closed = 0;
  std::shared_ptr<WholeForStream> whole = std::make_shared<WholeForStream>();
  // The version the client holds; 0 while it waits for a whole state.
  long long sent = 0;
  StreamClock::time_point last;
  std::string pending;
  size_t at = 0;
};

// Asks for the whole state as it is, for the stream to send next.
void AskWholeState(StreamState& st) {
  st.sent = 0;
  st.ask([published = st.published, whole = st.whole](long long version, std::string state) {
    {
      std::lock_guard<std::mutex> lock(published->mutex);
      whole->text = std::move(state);
      whole->version = version;
      whole->ready = true;
    }
    published->changed.notify_all();
  });
}

// The connection's own thread waits here for the next thing to send.
ssize_t ReadStream(void* cls, uint64_t, char* buffer, size_t max) {
  auto& st = *static_cast<StreamState*>(cls);
  if (st.at >= st.pending.size()) {
    WebPublished& p = *st.published;
    std::unique_lock<std::mutex> lock(p.mutex);
    p.changed.wait_until(lock, st.last + kStreamPace, [&] { return p.stopping; });
    const auto news = [&] {
      return st.whole->ready || (st.sent > 0 && p.versions.Current() > st.sent);
    };
    p.changed.wait_for(lock, kStreamKeepAlive, [&] {
      return p.stopping || news() || (st.allowed && p.sessions_closed != st.sessions_closed);
    });
    st.sessions_closed = p.sessions_closed;
    if (st.allowed && !st.allowed()) {
      return MHD_CONTENT_READER_END_OF_STREAM;
    } else if (st.whole->ready) {
      st.whole->ready = false;
      st.sent = st.whole->version;
      st.pending = "event: forms\ndata: " + st.whole->text + "\n\n";
      std::string().swap(st.whole->text);
    } else if (st.sent > 0 && p.versions.Current() > st.sent) {
      std::string changes = p.versions.ChangesSince(st.sent);
      if (changes.empty()) {
        // Too far behind: the whole state again.
        AskWholeState(st);
        st.pending = ": sigue\n\n";
      } else {
        st.sent = p.versions.Current();
        st.pending = "event: changes\ndata: " + changes + "\n\n";
      }
    } else if (p.stopping) {
      return MHD_CONTENT_READER_END_OF_STREAM;
    } else {
      st.pending = ": sigue\n\n";
    }
    st.at = 0;
    st.last = StreamClock::now();
  }
  const size_t n = std::min(max, st.pending.size() - st.at);
  std::memcpy(buffer, st.pending.data() + st.at, n);
  st.at += n;
  return static_cast<ssize_t>(n);
}

void EndStream(void* cls) {
  auto* st = static_cast<StreamState*>(cls);
  --st->published->streams;
  delete st;
}

}  // namespace

MHD_Result SendWebStream(MHD_Connection* c, std::shared_ptr<WebPublished> published,
                         WholeStateAsk ask, std::function<bool()> allowed) {
  auto* s = new StreamState;
  s->published = std::move(published);
  s->ask = std::move(ask);
  s->allowed = std::move(allowed);
  // The first state sent is read after the stream came, so a page opened
  // late starts from the whole state as it is.
  AskWholeState(*s);
  MHD_Response* r =
      MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 64 * 1024, &ReadStream, s, &EndStream);
  if (r == nullptr) {
    EndStream(s);
    return MHD_NO;
  }
  MHD_add_response_header(r, "Content-Type", "text/event-stream");
  MHD_add_response_header(r, "Cache-Control", "no-store");
  AddDoorHeaders(c, r);
  const MHD_Result queued = MHD_queue_response(c, MHD_HTTP_OK, r);
  MHD_destroy_response(r);
  return queued;
}

}  // namespace platform
