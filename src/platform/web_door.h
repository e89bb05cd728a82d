#ifndef ZOV_PLATFORM_WEB_DOOR_H_
#define ZOV_PLATFORM_WEB_DOOR_H_

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/path_map.h"

namespace platform {

class Screen;

struct WebDoorOptions {
  // Where it listens: loopback unless the installation says otherwise.
  std::string address = "127.0.0.1";
  // 0 picks a free port (Port() tells which).
  int port = 8080;
  // The page's files by name ("index.html", "app.js" ...), served at
  // "/<name>"; "/" is index.html.
  std::map<std::string, std::string> files;
  // The only folders pictures are served from (host paths), and how the
  // program's path texts become host paths.
  std::vector<std::string> picture_folders;
  PathMap paths{"."};
  // Bodies larger than this are answered 413, counted as they arrive
  // (chunked ones too); compressed bodies are refused (415).
  size_t body_limit = 64 * 1024;
  // A request's line and headers: at most this many headers (431), in at
  // most this many bytes.
  int max_headers = 100;
  size_t header_bytes = 16 * 1024;
  // A connection that has not brought a whole request this long after it
  // opened or after its last answer is closed.
  int request_time_ms = 10000;
  // Connections at once, from one client address and from all.
  int connections_per_address = 16;
  int max_connections = 500;
  // The installation's key ("" none; needed beyond loopback).
  std::string key;
  // A session the page opened with the key ends after this long without a
  // request that uses it (on the loop's clock).
  int session_seconds = 30 * 60;
  // PEM texts: with both the door speaks HTTPS only.
  std::string certificate;
  std::string private_key;
  // At most this many live streams (GET /api/stream); more are answered
  // 503, so the streams never take every thread of the server.
  int max_streams = 8;
  // How long a request waits for the event loop before it is answered 503.
  int loop_timeout_ms = 30000;
};

// The web door: an HTTP server on its own threads that shows the screen's
// forms to a browser and hands a person's actions to the program's event
// loop. The HTTP threads only queue work in the loop's inbox and read the
// published snapshot; every form is read and every handler runs on the
// loop thread, between handlers. A slow or vanished client costs an HTTP
// thread, never the loop.
//
//   GET /api/forms    {"version": n, "forms": [...]} as it stands now
//   GET /api/stream   server-sent events: "forms", the whole state, first;
//                     then "changes" at each change (at most 20 a second)
//   POST /api/events  a JSON list of events (platform/web_events.h); 200 and
//                     the state once the loop has taken them all, 400 and
//                     {"error": ...} with nothing queued when one is wrong
//
// A client that names the version it holds (?desde=n on /api/forms and
// /api/events) is answered what changed since, {"version": v, "since": n,
// "changes": [one change set per version, platform/web_snapshot.h]}, while
// the door still keeps those change sets (the last versions', never more
// than the whole state); otherwise, and without desde, the whole state.
// Versions count on from a number each door draws, so one a client kept
// from another run of the program is unknown.
//   GET /api/sesion   {"clave": whether the door needs the key, "sesion":
//                     whether the request's cookie holds an open session}
//   POST /api/sesion  {"clave": key}: 200 and a session cookie, or 401
//   DELETE /api/sesion  ends the cookie's session (the page's sign-out)
//   GET /, /<file>    the page; GET /imagenes/<path> a picture
//
// It answers only requests whose Host names it (421 otherwise) and whose
// Origin, when given, is its own (403); events only as application/json
// (415); no compressed body (415). With a key, every request but the page's
// own files and /api/sesion needs it (401; 429 with Retry-After for an
// address that sent wrong ones, platform/web_access.h). The session cookie
// is named for the door's port. Every JSON answer and the stream are sent
// "Cache-Control: no-store"; with a certificate every answer carries
// Strict-Transport-Security. Each connection has its own thread: a slow or idle client
// holds that one only, and is closed when its request takes too long.
//
// While it runs the loop's inbox is open (a modal form may wait for the
// browser) and the loop tells it of the points between handlers, where it
// reads the forms, only while a stream is open or a request waits, and
// never right after the door's own handler that takes a request's events:
// a request is answered from one reading, after its events ran.
class WebDoor {
 public:
  virtual ~WebDoor() = default;
  // The port it listens on.
  virtual int Port() const = 0;
  // The version of the last snapshot published (0 before the first).
  virtual long long Version() const = 0;
};

// Starts listening at once. Raises Error(kPathFileAccessError) when the
// address cannot be bound, the certificate is refused, or the address is
// beyond loopback without a key. Call it on the loop thread; destroy the door on
// it too, before the screen and its loop: the destructor stops the server,
// answers what still waits 503 and closes the loop's inbox.
std::unique_ptr<WebDoor> OpenWebDoor(Screen& screen, WebDoorOptions options);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_DOOR_H_
