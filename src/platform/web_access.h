#ifndef ZOV_PLATFORM_WEB_ACCESS_H_
#define ZOV_PLATFORM_WEB_ACCESS_H_

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
// handed out for it. Wrong keys are counted per client address: after a
// few the address is turned away for a while, the right key included; and
// across addresses: after kTriesAll from anywhere within a lockout, every
// address trying a key is turned away until it ends (sessions already
// opened go on).
// Safe to use from any thread.
class WebAccess {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kCookie = "zov_sesion";
  static constexpr int kTries = 5;
  static constexpr int kTriesAll = 20;
  static constexpr std::chrono::seconds kLockout{60};

  // address is where the door listens ("0.0.0.0" and "::" any address of
  // this computer); key "" asks for none.
  WebAccess(std::string address, bool tls, std::string key);
  void SetPort(int port);

  // The Host header names the door: a loopback name, the address it listens
  // on (any of this computer's when it listens on all), or this computer's
  // name; with the door's port, which a default port may leave out.
  bool HostAllowed(std::string_view host) const;
  // No Origin, or the door's own ("http[s]://" + an allowed host).
  bool OriginAllowed(std::string_view origin) const;

  bool NeedsKey() const { return !key_.empty(); }
  enum class Verdict { kIn, kNoKey, kWrongKey, kLockedOut };
  // For a request from client with these Authorization and Cookie headers.
  Verdict Check(const std::string& client, std::string_view authorization, std::string_view cookie,
                Clock::time_point now);
  // A key typed on the page: kIn and the Set-Cookie value of a new session
  // in set_cookie, or why not.
  Verdict OpenSession(const std::string& client, std::string_view tried, Clock::time_point now,
                      std::string& set_cookie);

 private:
  Verdict Tried(const std::string& client, std::string_view tried, Clock::time_point now);
  bool LockedOut(const std::string& client, Clock::time_point now);

  const std::string address_;
  const bool tls_;
  const std::string key_;
  int port_ = 0;
  std::vector<std::string> names_;
  std::mutex mutex_;
  std::set<std::string> sessions_;
  struct Failures {
    int count = 0;
    Clock::time_point until;
  };
  std::map<std::string, Failures> failures_;
  Failures all_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_ACCESS_H_
