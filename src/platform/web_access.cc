/*
 * Judges web requests by the names in Host and Origin and by a bearer key or session cookie. The
 * constructor gathers the accepted names, and SetPort supplies the port they are matched with.
 * Check and OpenSession both pass a presented key to Tried, which records wrong ones per address
 * and in a ring for all addresses; OpenSession then turns a right key into a random token in
 * sessions_. The public methods that touch sessions, failures or the ring take mutex_, and the
 * private helpers rely on it being held.
 */
#include "platform/web_access.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/ascii_text.h"

namespace platform {
namespace {

// A name as it appears in a Host header: an IPv6 address in brackets.
std::string HostForm(const std::string& address) {
  // The brackets keep the address's colons apart from the one before the port: "::1" becomes
  // "[::1]", later matched as "[::1]:8080".
  return address.find(':') != std::string::npos ? "[" + address + "]" : AsciiLower(address);
}

bool Wildcard(std::string_view address) { return address == "0.0.0.0" || address == "::"; }

// Every address of this computer's interfaces, in Host form.
std::vector<std::string> OwnAddresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  // On failure the list is empty, so a wildcard door still answers to the loopback names and the
  // host name.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
    if (i->ifa_addr == nullptr) continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (i->ifa_addr->sa_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
    } else if (i->ifa_addr->sa_family == AF_INET6) {
      inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(i->ifa_addr)->sin6_addr, text,
                sizeof text);
    } else {
      continue;
    }
    out.push_back(HostForm(text));
  }
  freeifaddrs(list);
  return out;
}

std::string NewToken() {
  unsigned char bytes[32];
  size_t got = 0;
  while (got < sizeof bytes) {
    // getrandom may be interrupted or give fewer bytes than asked, so the loop goes on from got
    // until all 32 are filled.
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    // High half first: 0x3f gives "3f". The 32 bytes make 64 characters, none of which needs
    // quoting in a cookie.
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// The value of a cookie in a Cookie header; "" when absent.
std::string_view CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const size_t end = header.find(';');
    std::string_view pair = TrimBlanksAndTabs(header.substr(0, end));
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    const size_t eq = pair.find('=');
    // The split is at the first '=', so a later one stays in the value. A pair without '=' is
    // skipped, and the first pair of that name wins.
    if (eq != std::string_view::npos && TrimBlanksAndTabs(pair.substr(0, eq)) == name) {
      return TrimBlanksAndTabs(pair.substr(eq + 1));
    }
  }
  return {};
}

}  // namespace

bool IsLoopbackAddress(std::string_view address) {
  if (address == "::1" || AsciiLower(address) == "localhost") return true;
  in_addr v4{};
  const std::string text(address);
  return inet_pton(AF_INET, text.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Every byte of the longer is looked at, whatever differs first.
  const size_t n = std::max(a.size(), b.size());
  // Starting at 1 for unequal lengths matters because the shorter text is padded with zeros below:
  // "a" and "a" plus a zero byte would otherwise match. volatile makes each pass really read and
  // write the result.
  volatile unsigned char differ = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    differ = differ | static_cast<unsigned char>(x ^ y);
  }
  return differ == 0;
}

WebAccess::WebAccess(std::string address, bool tls, std::string key, Clock& clock, int64_t idle_ms)
    : address_(std::move(address)),
      tls_(tls),
      key_(std::move(key)),
      clock_(clock),
      idle_ms_(idle_ms) {
  names_ = {"127.0.0.1", "localhost", "[::1]"};
  if (Wildcard(address_)) {
    for (std::string& a : OwnAddresses()) names_.push_back(std::move(a));
    char name[256] = {};
    // A truncated name may come without its terminator; the zeroed buffer and the byte held back
    // supply one.
    if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
      names_.push_back(AsciiLower(name));
      names_.push_back(AsciiLower(name) + ".local");
    }
  } else {
    names_.push_back(HostForm(address_));
  }
}

void WebAccess::SetPort(int port) {
  port_ = port;
  cookie_ = "zov_sesion_" + std::to_string(port);
}

std::string WebKeyFault(std::string_view key) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t blanks = 0;
  for (char c : key) blanks += blank(c);
  // An empty key has to return here, since front() and back() below need at least one character.
  if (blanks == key.size()) return key.empty() ? "vacia" : "solo blancos";
  if (blank(key.front()) || blank(key.back())) return "empieza o acaba en blanco";
  if (key.size() < kShortestWebKey) {
    return std::to_string(key.size()) + " caracteres, menos de " + std::to_string(kShortestWebKey);
  }
  return "";
}

bool WebAccess::HostAllowed(std::string_view host) const {
  const std::string h = AsciiLower(TrimBlanksAndTabs(host));
  const std::string port = std::to_string(port_);
  // With TLS on 443 both "localhost" and "localhost:443" pass; on 8443 only "localhost:8443" does.
  const bool default_port = port_ == (tls_ ? 443 : 80);
  for (const std::string& name : names_) {
    if (h == name + ":" + port) return true;
    if (default_port && h == name) return true;
  }
  return false;
}

bool WebAccess::OriginAllowed(std::string_view origin) const {
  if (origin.empty()) return true;
  const std::string scheme = tls_ ? "https://" : "http://";
  const std::string o = AsciiLower(TrimBlanksAndTabs(origin));
  return o.rfind(scheme, 0) == 0 && HostAllowed(std::string_view(o).substr(scheme.size()));
}

namespace {

// The till's own client, which a storm of wrong keys never slows.
bool OwnClient(std::string_view client) {
  return client == "127.0.0.1" || client == "::1" || client == "::ffff:127.0.0.1";
}

}  // namespace

bool WebAccess::Storm(int64_t now) const {
  // The ring's next slot holds the oldest of the last kTriesAll.
  return wrong_seen_ >= kTriesAll && now - wrong_at_[wrong_next_] < kWindowMs;
}

WebAccess::Failures* WebAccess::Record(const std::string& client, int64_t now) {
  auto it = failures_.find(client);
  if (it == failures_.end()) return nullptr;
  // Each wrong key renews last, so keys sent 50 s apart keep adding to one count; it starts afresh
  // only after 60 s without one.
  if (now - it->second.last < kWindowMs || now < it->second.next) return &it->second;
  failures_.erase(it);
  return nullptr;
}

WebAccess::Verdict WebAccess::Tried(const std::string& client, std::string_view tried,
                                    int64_t now) {
  // A try made during the wait is neither compared nor recorded, so it does not lengthen the wait.
  if (const Failures* f = Record(client, now); f != nullptr && now < f->next) {
    return Verdict::kLockedOut;
  }
  if (SameSecret(tried, key_)) {
    failures_.erase(client);
    return Verdict::kIn;
  }
  // The ring is written before Storm is asked, so this wrong key counts towards the storm it may
  // start.
  wrong_at_[wrong_next_] = now;
  wrong_next_ = (wrong_next_ + 1) % wrong_at_.size();
  wrong_seen_ = std::min(wrong_seen_ + 1, kTriesAll);
  Failures& f = failures_[client];
  ++f.count;
  f.last = now;
  if (Storm(now) && !OwnClient(client)) {
    f.next = now + kWindowMs;
  } else if (f.count >= kTries) {
    // 60000 / 5 is 12 s. The count stays at 5 or more, so after the wait one key is judged, and
    // another wrong one brings 12 s again.
    f.next = now + kWindowMs / kTries;
  }
  const bool slowed = now < f.next;
  // Addresses are forgotten once their record is stale, so the map stays
  // small whoever tries.
  for (auto it = failures_.begin(); it != failures_.end();) {
    const Failures& g = it->second;
    it = now - g.last >= kWindowMs && now >= g.next ? failures_.erase(it) : std::next(it);
  }
  // The wrong key that starts a wait is itself answered kLockedOut, so the fifth one already tells
  // the client to wait.
  return slowed ? Verdict::kLockedOut : Verdict::kWrongKey;
}

int64_t WebAccess::SecondsToWait(const std::string& client) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t now = clock_.MonotonicMs();
  const Failures* f = Record(client, now);
  const int64_t ms = f == nullptr ? 0 : f->next - now;
  // Rounded up, so a client that waits the time told is not early: 11001 ms gives 12 s. No record,
  // or a wait already over, gives 1.
  return std::max<int64_t>(1, (ms + 999) / 1000);
}

std::map<std::string, int64_t>::iterator WebAccess::Session(std::string_view cookie, int64_t now) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    it = now - it->second >= idle_ms_ ? sessions_.erase(it) : std::next(it);
  }
  const std::string_view token = CookieValue(cookie, cookie_);
  auto found = sessions_.end();
  // Without a token the call only drops the ended sessions, which is what OpenSession uses it for.
  if (token.empty()) return found;
  // Every token is compared whole, whichever matches.
  for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
    if (SameSecret(it->first, token)) found = it;
  }
  return found;
}

WebAccess::Verdict WebAccess::Check(const std::string& client, std::string_view authorization,
                                    std::string_view cookie) {
  if (key_.empty()) return Verdict::kIn;
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t now = clock_.MonotonicMs();
  authorization = TrimBlanksAndTabs(authorization);
  // An Authorization header decides alone: with another scheme the request gets kNoKey even if its
  // cookie names an open session.
  if (!authorization.empty()) {
    constexpr std::string_view kBearer = "bearer ";
    // A bare "Bearer" is trimmed to 6 characters, short of the 7 needed, so it is kNoKey and not
    // counted as a wrong key.
    if (authorization.size() < kBearer.size() ||
        AsciiLower(authorization.substr(0, kBearer.size())) != kBearer) {
      return Verdict::kNoKey;
    }
    return Tried(client, TrimBlanksAndTabs(authorization.substr(kBearer.size())), now);
  }
  const auto session = Session(cookie, now);
  if (session == sessions_.end()) return Verdict::kNoKey;
  // Only this renews an existing session; HoldsSession and CloseSession look it up without
  // touching its time.
  session->second = now;
  return Verdict::kIn;
}

WebAccess::Verdict WebAccess::OpenSession(const std::string& client, std::string_view tried,
                                          std::string& set_cookie) {
  // With no key set there is nothing to sign in to: set_cookie is left as it came and no session
  // is made.
  if (key_.empty()) return Verdict::kIn;
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t now = clock_.MonotonicMs();
  const Verdict v = Tried(client, tried, now);
  if (v != Verdict::kIn) return v;
  // Each sign-in adds a session: a bound keeps a device that signs in again
  // and again from growing them; the one used longest ago goes.
  Session("", now);
  // Ended sessions are already gone here, so an open one is dropped only when 256 are really in
  // use; the new one brings the count back to 256 at most.
  if (sessions_.size() >= 256) {
    sessions_.erase(
        std::min_element(sessions_.begin(), sessions_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; }));
  }
  const std::string token = NewToken();
  sessions_[token] = now;
  // HttpOnly hides the token from page scripts and SameSite=Strict from requests other sites
  // start. Secure is added only with TLS, as browsers do not send such a cookie over plain HTTP in
  // general.
  set_cookie =
      cookie_ + "=" + token + "; Path=/; HttpOnly; SameSite=Strict" + (tls_ ? "; Secure" : "");
  return Verdict::kIn;
}

std::string WebAccess::CloseSession(std::string_view cookie) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto session = Session(cookie, clock_.MonotonicMs());
  if (session != sessions_.end()) sessions_.erase(session);
  // Name and Path equal those of the cookie set at sign-in, or the browser would keep the old one.
  // It is returned even if no session was found.
  return cookie_ + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict" + (tls_ ? "; Secure" : "");
}

bool WebAccess::HoldsSession(std::string_view cookie) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Session(cookie, clock_.MonotonicMs()) != sessions_.end();
}

}  // namespace platform
