#include "platform/web_door.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <utility>

#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_access.h"
#include "platform/web_deadlines.h"
#include "platform/web_events.h"
#include "platform/web_pictures.h"
#include "platform/web_reply.h"
#include "platform/web_snapshot.h"
#include "platform/web_stream.h"
#include "platform/web_versions.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The most characters one handler types.
constexpr size_t kKeysPerHandler = 500;
// How long a closing door waits at most for the answers it is giving to be
// sent.
constexpr auto kClosingTime = std::chrono::seconds(2);

class Door;

// Seconds a connection may stay idle: 30, and always 5 more than the
// door waits for the loop to take a request's events.
unsigned IdleSeconds(const WebDoorOptions& options) {
  return std::max(30u, static_cast<unsigned>(options.loop_timeout_ms / 1000) + 5u);
}

// One request's events (none for GET /api/forms), from the HTTP thread
// that waits for its answer to the loop that takes them.
struct Batch {
  std::vector<WebEvent> events;
  // The version the client holds (0: it wants the whole state).
  long long since = 0;
  // On the loop thread: events started, and a handler's error.
  size_t started = 0;
  std::string failure;
  // Under Shared::mutex.
  bool answered = false;
  int status = 0;
  std::string body;
};

// What the HTTP threads and the loop share. It outlives the door in the
// tasks left in the loop's inbox, which find door null then.
struct Shared : WebPublished {
  // Requests the door is answering (from the moment their answer is made)
  // that MHD has not yet completed. One still arriving is not counted: a
  // closing door waits for the answers, not for a client's next request
  // nor for the rest of one it is slow to send.
  std::atomic<int> answering = 0;
  // Open connections from any address but this computer's own loopback
  // client (127.0.0.1, ::1): they may take the door's connections but a
  // reserve, so the till's own client always gets one.
  std::atomic<int> others = 0;
  // Loop thread only.
  Door* door = nullptr;
};

// What the door knows of one request, over the calls MHD makes for it.
struct Request {
  std::string body;
  bool refused = false;
  bool too_large = false;
  // Counted in Shared::answering.
  bool answering = false;
};

class Door final : public WebDoor {
 public:
  Door(Screen& screen, WebDoorOptions options);
  ~Door() override;

  int Port() const override { return port_; }
  long long Version() const override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->versions.Current();
  }

  // Loop thread.
  void Accept(const std::shared_ptr<Batch>& batch);
  void RunEvent(Batch& batch, size_t i);
  void BetweenHandlers();
  // Reads the forms and publishes a new version when they changed.
  void Publish();
  // {"version": n, "forms": [...]} of the version published last.
  const std::string& Whole();
  // What changed since that version, or the whole state when that is
  // unknown or too old.
  std::string AnswerSince(long long since);

 private:
  // MHD's threads.
  static MHD_Result OnRequest(void* door, MHD_Connection* c, const char* url, const char* method,
                              const char* version, const char* data, size_t* size, void** state);
  static void OnCompleted(void* door, MHD_Connection* c, void** state,
                          MHD_RequestTerminationCode why);
  static void OnConnection(void* door, MHD_Connection* c, void** link,
                           MHD_ConnectionNotificationCode what);
  static MHD_Result OnAccept(void* door, const sockaddr* address, socklen_t length);
  MHD_Result Handle(MHD_Connection* c, const std::string& url, const std::string& method,
                    const char* data, size_t* size, void** state);
  // Why the request may not go on (status 0: it may), from its headers.
  Reply Refusal(MHD_Connection* c, const std::string& url, const std::string& method);
  Reply Route(MHD_Connection* c, const std::string& url, const std::string& method,
              const std::string& body);
  // 429, and when the address's next key is judged.
  Reply TooManyWrongKeys(const std::string& client);
  MHD_Result Stream(MHD_Connection* c);
  void Answer(Batch& batch, int status, std::string body);
  // Queues the batch and waits for its answer.
  Reply RunBatch(std::vector<WebEvent> events, long long since);
  void SetReceiving(MHD_Connection* c, bool receiving);
  // From here on a closing door waits for the request's answer to go.
  void Answering(Request& request) {
    if (!std::exchange(request.answering, true)) ++shared_->answering;
  }

  Screen& screen_;
  EventLoop& loop_;
  const WebDoorOptions options_;
  PictureFolders pictures_;
  WebAccess access_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  // Loop thread: batches waiting for their last event to start.
  std::vector<std::shared_ptr<Batch>> pending_;
  // Loop thread: the forms as published last, the whole state of one
  // version once asked for, and whether the handler that ran last was the
  // door's own taking of a list (which changes no form).
  ScreenSnapshot snapshot_;
  long long whole_version_ = 0;
  std::string whole_;
  bool accepted_ = false;

  MHD_Daemon* daemon_ = nullptr;
  int port_ = 0;
  RequestDeadlines deadlines_;
};

Door::Door(Screen& screen, WebDoorOptions options)
    : screen_(screen),
      loop_(screen.loop()),
      options_(std::move(options)),
      pictures_(options_.picture_folders, options_.paths),
      access_(options_.address, !options_.certificate.empty(), options_.key, loop_.clock(),
              int64_t{std::max(1, options_.session_seconds)} * 1000),
      snapshot_([this](std::string_view path) { return pictures_.Link(path); }),
      deadlines_(std::chrono::milliseconds(options_.request_time_ms)) {
  // Another door (the program started again) counts from elsewhere.
  std::random_device random;
  shared_->versions = WebVersions(std::uniform_int_distribution<long long>(1, 1LL << 30)(random));
  const std::string where = options_.address + ":" + std::to_string(options_.port);
  if (!IsLoopbackAddress(options_.address) && options_.key.empty()) {
    throw Error(kPathFileAccessError,
                "the web door listens beyond loopback only with a key: " + where);
  }
  if (options_.certificate.empty() != options_.private_key.empty()) {
    throw Error(kPathFileAccessError, "the web door needs both a certificate and its key");
  }
  sockaddr_storage bound{};
  unsigned int flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD;
  const std::string numeric = options_.address == "localhost" ? "127.0.0.1" : options_.address;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&bound);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&bound);
  if (inet_pton(AF_INET, numeric.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(options_.port));
  } else if (inet_pton(AF_INET6, numeric.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(options_.port));
    flags |= MHD_USE_IPv6;
  } else {
    throw Error(kPathFileAccessError, "the web door cannot listen on " + where);
  }
  std::vector<MHD_OptionItem> items = {
      {MHD_OPTION_SOCK_ADDR, 0, &bound},
      {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(options_.header_bytes), nullptr},
      {MHD_OPTION_CONNECTION_LIMIT, options_.max_connections, nullptr},
      {MHD_OPTION_PER_IP_CONNECTION_LIMIT, options_.connections_per_address, nullptr},
      // A client that neither sends nor reads for this long is gone; a
      // stream sends something more often than this. Longer than the wait
      // for the loop, so that a request the loop is slow to take is
      // answered (503) before its connection counts as idle.
      {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(IdleSeconds(options_)), nullptr},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Door::OnCompleted), this},
      {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Door::OnConnection), this},
  };
  if (!options_.certificate.empty()) {
    flags |= MHD_USE_TLS;
    items.push_back(
        {MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(options_.certificate.c_str())});
    items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(options_.private_key.c_str())});
  }
  items.push_back({MHD_OPTION_END, 0, nullptr});
  shared_->door = this;
  daemon_ = MHD_start_daemon(flags, 0, &Door::OnAccept, this, &Door::OnRequest, this,
                             MHD_OPTION_ARRAY, items.data(), MHD_OPTION_END);
  if (daemon_ == nullptr) {
    throw Error(
        kPathFileAccessError,
        "the web door cannot listen on " + where +
            (options_.certificate.empty() ? std::string() : std::string(" with that certificate")));
  }
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
  port_ = info != nullptr ? info->port : options_.port;
  access_.SetPort(port_);
  loop_.SetBetweenHandlers([this] { BetweenHandlers(); });
  loop_.SetInboxOpen(true);
}

Door::~Door() {
  // The handler that ends the program is the last a client sent: its answer
  // and the streams still get the final state before the door closes.
  accepted_ = false;
  BetweenHandlers();
  loop_.SetBetweenHandlers(nullptr);
  loop_.SetInboxOpen(false);
  shared_->door = nullptr;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->changed.notify_all();
  const auto limit = Clock::now() + kClosingTime;
  while (shared_->answering > 0 && Clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  MHD_stop_daemon(daemon_);
}

namespace {

// The till's own client: 127.0.0.1 or ::1 (other 127.x addresses are other
// clients of this computer).
bool OwnClient(const sockaddr* address) {
  if (address == nullptr) return false;
  if (address->sa_family == AF_INET) {
    return reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
  }
  if (address->sa_family == AF_INET6) {
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&a) ||
           (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127 && a.s6_addr[13] == 0 &&
            a.s6_addr[14] == 0 && a.s6_addr[15] == 1);
  }
  return false;
}

// The connections kept for the till's own client.
constexpr int kOwnReserve = 32;

}  // namespace

MHD_Result Door::OnAccept(void* door, const sockaddr* address, socklen_t) {
  Door& d = *static_cast<Door*>(door);
  if (OwnClient(address)) return MHD_YES;
  return d.shared_->others.load() < std::max(1, d.options_.max_connections - kOwnReserve) ? MHD_YES
                                                                                          : MHD_NO;
}

void Door::OnConnection(void* door, MHD_Connection* c, void** link,
                        MHD_ConnectionNotificationCode what) {
  RequestDeadlines& deadlines = static_cast<Door*>(door)->deadlines_;
  const MHD_ConnectionInfo* peer = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!OwnClient(peer != nullptr ? peer->client_addr : nullptr)) {
    static_cast<Door*>(door)->shared_->others += what == MHD_CONNECTION_NOTIFY_STARTED ? 1 : -1;
  }
  if (what == MHD_CONNECTION_NOTIFY_STARTED) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
    *link = deadlines.Opened(info != nullptr ? info->connect_fd : -1);
  } else {
    deadlines.Closed(static_cast<RequestDeadlines::Connection*>(*link));
    *link = nullptr;
  }
}

void Door::SetReceiving(MHD_Connection* c, bool receiving) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  if (info == nullptr) return;
  deadlines_.Receiving(static_cast<RequestDeadlines::Connection*>(info->socket_context), receiving);
}

void Door::OnCompleted(void* door, MHD_Connection* c, void** state, MHD_RequestTerminationCode) {
  auto* request = static_cast<Request*>(*state);
  if (request != nullptr && request->answering) --static_cast<Door*>(door)->shared_->answering;
  delete request;
  *state = nullptr;
  // The next request on this connection has its own time.
  static_cast<Door*>(door)->SetReceiving(c, true);
}

MHD_Result Door::OnRequest(void* door, MHD_Connection* c, const char* url, const char* method,
                           const char*, const char* data, size_t* size, void** state) {
  try {
    return static_cast<Door*>(door)->Handle(c, url, method, data, size, state);
  } catch (const std::exception&) {
    return Send(c, JsonError(500, "the web door failed on this request"), true);
  }
}

Reply Door::Refusal(MHD_Connection* c, const std::string& url, const std::string& method) {
  if (MHD_get_connection_values(c, MHD_HEADER_KIND, nullptr, nullptr) > options_.max_headers) {
    return JsonError(431, "too many headers");
  }
  if (!access_.HostAllowed(Header(c, "Host"))) {
    return JsonError(421, "this door does not answer for that host");
  }
  if (!access_.OriginAllowed(Header(c, "Origin"))) {
    return JsonError(403, "requests from another origin are refused");
  }
  const std::string encoding = Header(c, "Content-Encoding");
  if (!encoding.empty() && MediaType(encoding) != "identity") {
    return JsonError(415, "compressed bodies are refused");
  }
  // The session's own address: asked about, opened with the key, ended.
  const bool session = url == "/api/sesion";
  const bool allowed =
      url == "/api/events"
          ? method == "POST"
          : method == "GET" || (session && (method == "POST" || method == "DELETE"));
  if (!allowed) return JsonError(405, "no such method here");
  if (method == "POST" && MediaType(Header(c, "Content-Type")) != "application/json") {
    return JsonError(415, "the body must be application/json");
  }
  const std::string length = Header(c, "Content-Length");
  if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > options_.body_limit) {
    return JsonError(413, "the body is too large");
  }
  // The page's own files hold nothing of the installation; they let a
  // person give the key.
  const bool page = url == "/" || session || options_.files.count(url.substr(1)) > 0;
  if (!page) {
    const std::string client = ClientAddress(c);
    switch (access_.Check(client, Header(c, "Authorization"), Header(c, "Cookie"))) {
      case WebAccess::Verdict::kIn:
        break;
      case WebAccess::Verdict::kLockedOut:
        return TooManyWrongKeys(client);
      default: {
        Reply r = JsonError(401, "the installation's key is needed");
        r.headers.emplace_back("WWW-Authenticate", "Bearer");
        return r;
      }
    }
  }
  return Reply{0, "", "", {}};
}

MHD_Result Door::Handle(MHD_Connection* c, const std::string& url, const std::string& method,
                        const char* data, size_t* size, void** state) {
  auto* request = static_cast<Request*>(*state);
  if (request == nullptr) {
    // The headers are in: judged before any body is read.
    request = new Request;
    *state = request;
    Reply refusal = Refusal(c, url, method);
    if (refusal.status != 0) {
      request->refused = true;
      Answering(*request);
      return Send(c, refusal, true);
    }
    return MHD_YES;
  }
  if (request->refused) {
    *size = 0;
    return MHD_YES;
  }
  if (*size > 0) {
    // Counted as it arrives, chunked or not. Past the limit nothing more is
    // kept; the answer can only go once the body is over (or the request's
    // time, which closes the connection).
    if (!request->too_large && request->body.size() + *size > options_.body_limit) {
      request->too_large = true;
      std::string().swap(request->body);
    }
    if (!request->too_large) request->body.append(data, *size);
    *size = 0;
    return MHD_YES;
  }
  Answering(*request);
  if (request->too_large) return Send(c, JsonError(413, "the body is too large"), true);
  SetReceiving(c, false);
  if (url == "/api/stream") return Stream(c);
  return Send(c, Route(c, url, method, request->body), false);
}

Reply Door::TooManyWrongKeys(const std::string& client) {
  Reply r = JsonError(429, "too many wrong keys from this address; try later");
  r.headers.emplace_back("Retry-After", std::to_string(access_.SecondsToWait(client)));
  return r;
}

Reply Door::Route(MHD_Connection* c, const std::string& url, const std::string& method,
                  const std::string& body) {
  // The version the client holds: the answer brings what changed since.
  const char* desde = MHD_lookup_connection_value(c, MHD_GET_ARGUMENT_KIND, "desde");
  const long long since = desde == nullptr ? 0 : std::max(0LL, std::atoll(desde));
  if (url == "/api/forms") return RunBatch({}, since);
  if (url == "/api/events") {
    std::vector<WebEvent> events;
    const std::string error = ParseWebEvents(body, events);
    if (!error.empty()) return JsonError(400, error);
    return RunBatch(std::move(events), since);
  }
  if (url == "/api/sesion" && method == "GET") {
    const nlohmann::json j = {{"clave", access_.NeedsKey()},
                              {"sesion", access_.HoldsSession(Header(c, "Cookie"))}};
    return Reply{200, j.dump(), "application/json", {}};
  }
  if (url == "/api/sesion" && method == "DELETE") {
    Reply r;
    r.body = "{}";
    r.headers.emplace_back("Set-Cookie", access_.CloseSession(Header(c, "Cookie")));
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      ++shared_->sessions_closed;
    }
    shared_->changed.notify_all();
    return r;
  }
  if (url == "/api/sesion") {
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    const auto key = j.is_object() ? j.find("clave") : j.end();
    if (!j.is_object() || key == j.end() || !key->is_string()) {
      return JsonError(400, "the body must be {\"clave\": text}");
    }
    std::string cookie;
    const std::string client = ClientAddress(c);
    switch (access_.OpenSession(client, key->get<std::string>(), cookie)) {
      case WebAccess::Verdict::kIn: {
        Reply r;
        r.body = "{}";
        if (!cookie.empty()) r.headers.emplace_back("Set-Cookie", cookie);
        return r;
      }
      case WebAccess::Verdict::kLockedOut:
        return TooManyWrongKeys(client);
      default:
        return JsonError(401, "that is not the installation's key");
    }
  }
  const std::string kPictures = "/imagenes/";
  if (url.rfind(kPictures, 0) == 0) {
    const std::string file = pictures_.File(url.substr(kPictures.size()));
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) return JsonError(404, "no such picture");
    Reply r;
    r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    r.type = ContentTypeFor(file);
    return r;
  }
  const std::string name = url == "/" ? "index.html" : url.substr(1);
  auto it = options_.files.find(name);
  if (it == options_.files.end()) return JsonError(404, "no such address");
  Reply r;
  r.body = it->second;
  r.type = ContentTypeFor(name);
  r.headers.emplace_back("Cache-Control", "no-cache");
  return r;
}

Reply Door::RunBatch(std::vector<WebEvent> events, long long since) {
  auto batch = std::make_shared<Batch>();
  batch->events = std::move(events);
  batch->since = since;
  loop_.PostFromAnyThread([shared = shared_, batch] {
    if (shared->door != nullptr) shared->door->Accept(batch);
  });
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->changed.wait_for(lock, std::chrono::milliseconds(options_.loop_timeout_ms),
                            [&] { return batch->answered || shared_->stopping; });
  if (!batch->answered) {
    return JsonError(503, shared_->stopping ? "the program is ending"
                                            : "the program did not take the events in time");
  }
  Reply r;
  r.status = batch->status;
  r.body = batch->body;
  return r;
}

MHD_Result Door::Stream(MHD_Connection* c) {
  if (shared_->streams.fetch_add(1) >= options_.max_streams) {
    --shared_->streams;
    return Send(c, JsonError(503, "too many streams are open"), false);
  }
  auto ask = [shared = shared_, loop = &loop_](auto deliver) {
    loop->PostFromAnyThread([shared, deliver] {
      if (shared->door == nullptr) return;
      shared->door->Publish();
      deliver(shared->versions.Current(), shared->door->Whole());
    });
  };
  // A stream the session's cookie let in ends with the session; the key
  // itself does not end.
  std::function<bool()> allowed;
  if (access_.NeedsKey() && Header(c, "Authorization").empty()) {
    allowed = [access = &access_, cookie = Header(c, "Cookie")] {
      return access->HoldsSession(cookie);
    };
  }
  return SendWebStream(c, shared_, ask, std::move(allowed));
}

void Door::Answer(Batch& batch, int status, std::string body) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    batch.answered = true;
    batch.status = status;
    batch.body = std::move(body);
  }
  shared_->changed.notify_all();
}

void Door::Accept(const std::shared_ptr<Batch>& batch) {
  // The whole list is judged before any of it runs.
  for (size_t i = 0; i < batch->events.size(); ++i) {
    const std::string error = CheckWebEvent(screen_, batch->events[i]);
    if (!error.empty()) {
      Answer(*batch, 400, ErrorJson("event " + std::to_string(i) + ": " + error));
      return;
    }
  }
  // Each event is a handler of its own, in order, with the due timers
  // between them (long typing in several): one that opens a modal form
  // leaves the next to the modal form's loop.
  SplitTyping(batch->events, kKeysPerHandler);
  for (size_t i = 0; i < batch->events.size(); ++i) {
    loop_.PostInput([shared = shared_, batch, i] {
      if (shared->door != nullptr) shared->door->RunEvent(*batch, i);
    });
  }
  pending_.push_back(batch);
  accepted_ = true;
}

void Door::RunEvent(Batch& batch, size_t i) {
  batch.started = i + 1;
  // After a handler's error the rest of the list is dropped.
  if (!batch.failure.empty()) return;
  try {
    DispatchWebEvent(screen_, batch.events[i]);
  } catch (const std::exception& e) {
    batch.failure = "event " + std::to_string(i) + ": " + e.what();
    std::fprintf(stderr, "web door: %s\n", batch.failure.c_str());
  }
}

void Door::Publish() {
  std::string changes = snapshot_.Update(screen_);
  if (changes.empty() && shared_->versions.Current() != 0) return;
  const size_t limit = snapshot_.FormsSize();
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->versions.Publish(std::move(changes), limit);
  shared_->changed.notify_all();
}

const std::string& Door::Whole() {
  // Only the loop writes the version: it reads it without the lock.
  if (whole_version_ != shared_->versions.Current()) {
    whole_version_ = shared_->versions.Current();
    whole_ =
        "{\"version\":" + std::to_string(whole_version_) + ",\"forms\":" + snapshot_.Forms() + "}";
  }
  return whole_;
}

std::string Door::AnswerSince(long long since) {
  if (since > 0) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    std::string changes = shared_->versions.ChangesSince(since);
    if (!changes.empty()) return changes;
  }
  return Whole();
}

void Door::BetweenHandlers() {
  const bool done =
      std::any_of(pending_.begin(), pending_.end(),
                  [](const std::shared_ptr<Batch>& b) { return b->started >= b->events.size(); });
  // The door's own taking of a list changed no form: nothing to build
  // before its events ran.
  if (std::exchange(accepted_, false) && !done) return;
  // Nobody looks: nothing is built, and the station runs as without a door.
  if (shared_->streams == 0 && pending_.empty()) return;
  // A list still running needs no state yet: with no stream to feed, the
  // state is built only for the lists that are done.
  if (shared_->streams == 0 && !done) return;
  Publish();
  for (auto it = pending_.begin(); it != pending_.end();) {
    Batch& batch = **it;
    if (batch.started < batch.events.size()) {
      ++it;
      continue;
    }
    if (batch.failure.empty()) {
      Answer(batch, 200, AnswerSince(batch.since));
    } else {
      Answer(batch, 500, ErrorJson(batch.failure));
    }
    it = pending_.erase(it);
  }
}

}  // namespace

std::unique_ptr<WebDoor> OpenWebDoor(Screen& screen, WebDoorOptions options) {
  return std::make_unique<Door>(screen, std::move(options));
}

}  // namespace platform
