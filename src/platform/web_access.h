#ifndef ZOV_PLATFORM_WEB_ACCESS_H_
#define ZOV_PLATFORM_WEB_ACCESS_H_

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace platform {

// Whether an address text is a loopback one ("127.x.y.z", "::1",
// "localhost").
bool IsLoopbackAddress(std::string_view address);

// Two secrets compared in a time that depends on their lengths only.
bool SameSecret(std::string_view a, std::string_view b);

// The shortest door key: a key is a secret of some length.
inline constexpr size_t kShortestWebKey = 12;
// Why a door key is no key ("" when it is one): empty or made of blanks,
// starting or ending in a blank (a typing slip in the settings file), or
// shorter than kShortestWebKey. Never quotes the key.
std::string WebKeyFault(std::string_view key);

// Who may use the web door: requests that name the door itself (Host and
// Origin), and beyond loopback only those who hold the installation's key,
// given as "Authorization: Bearer <key>" or as the session cookie the door
// handed out for it.
//
// Wrong keys slow their sender, never anyone else: an address that sent
// kTries wrong keys within kWindowMs has its next key judged only
// kWindowMs / kTries after its last wrong one (tries before are answered
// kLockedOut unjudged, the right key too: judging them would answer every
// guess at once). While kTriesAll wrong keys came from all addresses within
// kWindowMs, a wrong key slows its address at once, for kWindowMs: many
// addresses gain a guess a minute each. The storm never slows the till's own
// client (127.0.0.1, ::1), and an address that sent no wrong key has its key
// judged at once: the right key is let in. Sessions are never slowed.
//
// A session ends after idle_ms without a request that uses it, when its
// page signs out, and with the program. Time is the clock's monotonic
// count. Safe to use from any thread.
class WebAccess {
 public:
  static constexpr int kTries = 5;
  static constexpr int kTriesAll = 20;
  static constexpr int64_t kWindowMs = 60000;
  static constexpr int64_t kIdleMs = 30 * 60 * 1000;

  // address is where the door listens ("0.0.0.0" and "::" any address of
  // this computer); key "" asks for none. The clock must outlive it.
  WebAccess(std::string address, bool tls, std::string key, Clock& clock,
            int64_t idle_ms = kIdleMs);
  // The door's port: in its Host names and its cookie's name, so two doors
  // of one computer keep a session each in one browser.
  void SetPort(int port);
  // "zov_sesion_<port>".
  const std::string& CookieName() const { return cookie_; }

  // The Host header names the door: a loopback name, the address it listens
  // on (any of this computer's when it listens on all), or this computer's
  // name; with the door's port, which a default port may leave out.
  bool HostAllowed(std::string_view host) const;
  // No Origin, or the door's own ("http[s]://" + an allowed host).
  bool OriginAllowed(std::string_view origin) const;

  bool NeedsKey() const { return !key_.empty(); }
  enum class Verdict { kIn, kNoKey, kWrongKey, kLockedOut };
  // For a request from client with these Authorization and Cookie headers;
  // a session it is let in by counts as used now.
  Verdict Check(const std::string& client, std::string_view authorization, std::string_view cookie);
  // A key typed on the page: kIn and the Set-Cookie value of a new session
  // in set_cookie, or why not.
  Verdict OpenSession(const std::string& client, std::string_view tried, std::string& set_cookie);
  // Ends the session the Cookie header names, if any; the Set-Cookie value
  // that makes the browser forget it.
  std::string CloseSession(std::string_view cookie);
  // Whether the Cookie header names a session still open; not a use.
  bool HoldsSession(std::string_view cookie);
  // Whole seconds (at least 1) before client's next key is judged, for a
  // client told kLockedOut.
  int64_t SecondsToWait(const std::string& client);

 private:
  Verdict Tried(const std::string& client, std::string_view tried, int64_t now);
  struct Failures {
    int count = 0;
    int64_t last = 0;
    // No key of the address is judged before this.
    int64_t next = 0;
  };
  // The address's record of wrong keys; null when none, or stale (dropped).
  Failures* Record(const std::string& client, int64_t now);
  bool Storm(int64_t now) const;
  // The open session the Cookie header names; sessions_.end() when none.
  // Ended sessions are dropped first.
  std::map<std::string, int64_t>::iterator Session(std::string_view cookie, int64_t now);

  const std::string address_;
  const bool tls_;
  const std::string key_;
  Clock& clock_;
  const int64_t idle_ms_;
  int port_ = 0;
  std::string cookie_ = "zov_sesion_0";
  std::vector<std::string> names_;
  std::mutex mutex_;
  // Each open session's token and when it was last used.
  std::map<std::string, int64_t> sessions_;
  std::map<std::string, Failures> failures_;
  // When the last kTriesAll wrong keys came, from any address, in a ring.
  std::array<int64_t, kTriesAll> wrong_at_{};
  size_t wrong_next_ = 0;
  int wrong_seen_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_ACCESS_H_
