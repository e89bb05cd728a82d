#include "platform/web_door.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "platform/error.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_events.h"
#include "platform/web_pictures.h"
#include "platform/web_snapshot.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A stream sends at most one state every this long; what changed meanwhile
// goes in the next one.
constexpr auto kStreamPace = std::chrono::milliseconds(50);
// A stream with nothing to say sends a comment this often, so a client
// that went away is noticed.
constexpr auto kStreamKeepAlive = std::chrono::seconds(15);

std::string ErrorJson(const std::string& message) {
  return nlohmann::json{{"error", message}}.dump(-1, ' ', false,
                                                 nlohmann::json::error_handler_t::replace);
}

class Door;

// One request's events (none for GET /api/forms), from the HTTP thread
// that waits for its answer to the loop that takes them.
struct Batch {
  std::vector<WebEvent> events;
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
struct Shared {
  std::mutex mutex;
  std::condition_variable changed;
  long long version = 0;
  std::string state;  // {"version": ..., "forms": ...} of version
  bool stopping = false;
  std::atomic<int> streams = 0;
  // Loop thread only.
  Door* door = nullptr;
};

class Door final : public WebDoor {
 public:
  Door(Screen& screen, WebDoorOptions options);
  ~Door() override;

  int Port() const override { return port_; }
  long long Version() const override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->version;
  }

  // Loop thread.
  void Accept(const std::shared_ptr<Batch>& batch);
  void RunEvent(Batch& batch, size_t i);
  void BetweenHandlers();
  // Builds the forms' state and publishes it when it changed; the state.
  std::string Publish();

 private:
  void Routes();
  void Answer(Batch& batch, int status, std::string body);
  // HTTP threads: queues the batch and waits for its answer.
  void RunBatch(std::vector<WebEvent> events, httplib::Response& res);
  void Stream(httplib::Response& res);

  Screen& screen_;
  EventLoop& loop_;
  const WebDoorOptions options_;
  PictureFolders pictures_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  // Loop thread: batches waiting for their last event to start.
  std::vector<std::shared_ptr<Batch>> pending_;
  // The forms' text of the state published last (loop thread).
  std::string forms_;
  httplib::Server server_;
  std::thread listener_;
  int port_ = 0;
};

Door::Door(Screen& screen, WebDoorOptions options)
    : screen_(screen),
      loop_(screen.loop()),
      options_(std::move(options)),
      pictures_(options_.picture_folders, options_.paths) {
  shared_->door = this;
  const size_t threads = static_cast<size_t>(std::max(options_.max_streams, 0)) + 8;
  server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_.set_payload_max_length(options_.body_limit);
  server_.set_read_timeout(5, 0);
  server_.set_write_timeout(5, 0);
  server_.set_keep_alive_timeout(5);
  Routes();
  if (options_.port == 0) {
    port_ = server_.bind_to_any_port(options_.address);
  } else if (server_.bind_to_port(options_.address, options_.port)) {
    port_ = options_.port;
  } else {
    port_ = -1;
  }
  if (port_ <= 0) {
    throw Error(kPathFileAccessError, "the web door cannot listen on " + options_.address + ":" +
                                          std::to_string(options_.port));
  }
  loop_.SetBetweenHandlers([this] { BetweenHandlers(); });
  loop_.SetInboxOpen(true);
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  // Stopping a server that has not begun to listen would not stop it.
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  while (!server_.is_running() && Clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

Door::~Door() {
  loop_.SetBetweenHandlers(nullptr);
  loop_.SetInboxOpen(false);
  shared_->door = nullptr;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->changed.notify_all();
  server_.stop();
  if (listener_.joinable()) listener_.join();
}

void Door::Routes() {
  server_.Get("/api/forms",
              [this](const httplib::Request&, httplib::Response& res) { RunBatch({}, res); });
  server_.Post("/api/events", [this](const httplib::Request& req, httplib::Response& res) {
    std::vector<WebEvent> events;
    const std::string error = ParseWebEvents(req.body, events);
    if (!error.empty()) {
      res.status = 400;
      res.set_content(ErrorJson(error), "application/json");
      return;
    }
    RunBatch(std::move(events), res);
  });
  server_.Get("/api/stream",
              [this](const httplib::Request&, httplib::Response& res) { Stream(res); });
  server_.Get("/imagenes/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string file = pictures_.File(req.matches[1].str());
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) {
      res.status = 404;
      res.set_content(ErrorJson("no such picture"), "application/json");
      return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    res.set_content(std::move(bytes), ContentTypeFor(file).c_str());
  });
  for (const auto& [name, content] : options_.files) {
    const std::string type = ContentTypeFor(name);
    auto serve = [&content = content, type](const httplib::Request&, httplib::Response& res) {
      res.set_header("Cache-Control", "no-cache");
      res.set_content(content, type.c_str());
    };
    std::string pattern = "/";
    for (char c : name) {
      if (c == '.' || c == '+' || c == '(' || c == ')' || c == '[' || c == ']') pattern += '\\';
      pattern += c;
    }
    server_.Get(pattern, serve);
    if (name == "index.html") server_.Get("/", serve);
  }
  server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* why = res.status == 404   ? "no such address"
                      : res.status == 413 ? "the body is too large"
                                          : "the request cannot be served";
    res.set_content(ErrorJson(why), "application/json");
  });
  server_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(ErrorJson("the web door failed on this request"), "application/json");
      });
}

void Door::RunBatch(std::vector<WebEvent> events, httplib::Response& res) {
  auto batch = std::make_shared<Batch>();
  batch->events = std::move(events);
  loop_.PostFromAnyThread([shared = shared_, batch] {
    if (shared->door != nullptr) shared->door->Accept(batch);
  });
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->changed.wait_for(lock, std::chrono::milliseconds(options_.loop_timeout_ms),
                            [&] { return batch->answered || shared_->stopping; });
  if (!batch->answered) {
    res.status = 503;
    res.set_content(ErrorJson(shared_->stopping ? "the program is ending"
                                                : "the program did not take the events in time"),
                    "application/json");
    return;
  }
  res.status = batch->status;
  res.set_content(batch->body, "application/json");
}

void Door::Stream(httplib::Response& res) {
  if (shared_->streams.fetch_add(1) >= options_.max_streams) {
    --shared_->streams;
    res.status = 503;
    res.set_content(ErrorJson("too many streams are open"), "application/json");
    return;
  }
  // The first state sent is built after the stream came, so a page opened
  // late starts from the whole state as it is.
  auto fresh = std::make_shared<bool>(false);
  loop_.PostFromAnyThread([shared = shared_, fresh] {
    if (shared->door != nullptr) shared->door->Publish();
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      *fresh = true;
    }
    shared->changed.notify_all();
  });
  res.set_header("Cache-Control", "no-cache");
  res.set_chunked_content_provider(
      "text/event-stream",
      [shared = shared_, fresh, sent = 0LL, last = Clock::time_point{}](
          size_t, httplib::DataSink& sink) mutable {
        std::string payload;
        {
          std::unique_lock<std::mutex> lock(shared->mutex);
          shared->changed.wait_until(lock, last + kStreamPace, [&] { return shared->stopping; });
          shared->changed.wait_for(lock, kStreamKeepAlive, [&] {
            return shared->stopping || (*fresh && shared->version > sent);
          });
          if (shared->stopping) return false;
          if (*fresh && shared->version > sent) {
            sent = shared->version;
            payload = "event: forms\ndata: " + shared->state + "\n\n";
          } else {
            payload = ": sigue\n\n";
          }
        }
        last = Clock::now();
        return sink.write(payload.data(), payload.size());
      },
      [shared = shared_](bool) { --shared->streams; });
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
  // Each event is a handler of its own, in order: one that opens a modal
  // form leaves the next to the modal form's loop.
  for (size_t i = 0; i < batch->events.size(); ++i) {
    loop_.Post([shared = shared_, batch, i] {
      if (shared->door != nullptr) shared->door->RunEvent(*batch, i);
    });
  }
  pending_.push_back(batch);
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

std::string Door::Publish() {
  std::string forms =
      DescribeForms(screen_, [this](std::string_view path) { return pictures_.Link(path); });
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->version == 0 || forms != forms_) {
    ++shared_->version;
    forms_ = std::move(forms);
    shared_->state =
        "{\"version\":" + std::to_string(shared_->version) + ",\"forms\":" + forms_ + "}";
    shared_->changed.notify_all();
  }
  return shared_->state;
}

void Door::BetweenHandlers() {
  // Nobody looks: nothing is built, and the station runs as without a door.
  if (shared_->streams == 0 && pending_.empty()) return;
  const std::string state = Publish();
  for (auto it = pending_.begin(); it != pending_.end();) {
    Batch& batch = **it;
    if (batch.started < batch.events.size()) {
      ++it;
      continue;
    }
    if (batch.failure.empty()) {
      Answer(batch, 200, state);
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
