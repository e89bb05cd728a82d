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
  return address.find(':') != std::string::npos ? "[" + address + "]" : AsciiLower(address);
}

bool Wildcard(std::string_view address) { return address == "0.0.0.0" || address == "::"; }

// Every address of this computer's interfaces, in Host form.
std::vector<std::string> OwnAddresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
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
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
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
  volatile unsigned char differ = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    differ = differ | static_cast<unsigned char>(x ^ y);
  }
  return differ == 0;
}

WebAccess::WebAccess(std::string address, bool tls, std::string key)
    : address_(std::move(address)), tls_(tls), key_(std::move(key)) {
  names_ = {"127.0.0.1", "localhost", "[::1]"};
  if (Wildcard(address_)) {
    for (std::string& a : OwnAddresses()) names_.push_back(std::move(a));
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
      names_.push_back(AsciiLower(name));
      names_.push_back(AsciiLower(name) + ".local");
    }
  } else {
    names_.push_back(HostForm(address_));
  }
}

void WebAccess::SetPort(int port) { port_ = port; }

std::string WebKeyFault(std::string_view key) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t blanks = 0;
  for (char c : key) blanks += blank(c);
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

bool WebAccess::LockedOut(const std::string& client, Clock::time_point now) {
  auto it = failures_.find(client);
  if (it == failures_.end()) return false;
  if (it->second.count >= kTries && now < it->second.until) return true;
  if (it->second.count >= kTries) failures_.erase(it);
  return false;
}

WebAccess::Verdict WebAccess::Tried(const std::string& client, std::string_view tried,
                                    Clock::time_point now) {
  if (LockedOut(client, now)) return Verdict::kLockedOut;
  if (all_.count > 0 && now >= all_.until) all_ = Failures{};
  if (all_.count >= kTriesAll) return Verdict::kLockedOut;
  if (SameSecret(tried, key_)) {
    failures_.erase(client);
    return Verdict::kIn;
  }
  ++all_.count;
  all_.until = now + kLockout;
  Failures& f = failures_[client];
  ++f.count;
  f.until = now + kLockout;
  // Addresses are forgotten once their lockout is over, so the map stays
  // small whoever tries.
  for (auto it = failures_.begin(); it != failures_.end();) {
    it = now >= it->second.until ? failures_.erase(it) : std::next(it);
  }
  return f.count >= kTries || all_.count >= kTriesAll ? Verdict::kLockedOut : Verdict::kWrongKey;
}

WebAccess::Verdict WebAccess::Check(const std::string& client, std::string_view authorization,
                                    std::string_view cookie, Clock::time_point now) {
  if (key_.empty()) return Verdict::kIn;
  std::lock_guard<std::mutex> lock(mutex_);
  authorization = TrimBlanksAndTabs(authorization);
  if (!authorization.empty()) {
    constexpr std::string_view kBearer = "bearer ";
    if (authorization.size() < kBearer.size() ||
        AsciiLower(authorization.substr(0, kBearer.size())) != kBearer) {
      return LockedOut(client, now) ? Verdict::kLockedOut : Verdict::kNoKey;
    }
    return Tried(client, TrimBlanksAndTabs(authorization.substr(kBearer.size())), now);
  }
  if (LockedOut(client, now)) return Verdict::kLockedOut;
  const std::string_view token = CookieValue(cookie, kCookie);
  if (token.empty()) return Verdict::kNoKey;
  for (const std::string& s : sessions_) {
    if (SameSecret(s, token)) return Verdict::kIn;
  }
  return Verdict::kNoKey;
}

WebAccess::Verdict WebAccess::OpenSession(const std::string& client, std::string_view tried,
                                          Clock::time_point now, std::string& set_cookie) {
  if (key_.empty()) return Verdict::kIn;
  std::lock_guard<std::mutex> lock(mutex_);
  const Verdict v = Tried(client, tried, now);
  if (v != Verdict::kIn) return v;
  const std::string token = NewToken();
  // A session lives as long as the program; each sign-in adds one, so a
  // bound keeps a device that signs in again and again from growing them.
  if (sessions_.size() >= 256) sessions_.erase(sessions_.begin());
  sessions_.insert(token);
  set_cookie = std::string(kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict" +
               (tls_ ? "; Secure" : "");
  return Verdict::kIn;
}

}  // namespace platform
