#include <limits.h>
#include <netdb.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/system_services.h"

extern char** environ;

namespace platform {
namespace {

// Runs argv[0] found on PATH with the given arguments and waits for it.
// True when it ran and exited with status 0.
bool RunAndWait(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How long another computer has to answer for its time.
constexpr int kTimeAnswerMs = 2000;
// Seconds from the NTP era (1900-01-01) to the Unix one (1970-01-01).
constexpr int64_t kNtpToUnixSeconds = 2'208'988'800;

DateTime UtcNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return DateTime::FromMilliseconds(int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000);
}

// A host name or a numeric IPv4 address; anything else (a drive letter, a
// path) is not sent to the resolver.
bool IsHostName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// One SNTP exchange (client mode, version 3) with host on port; the server's
// transmit time, or nullopt when nothing sane answers in time.
std::optional<DateTime> AskSntp(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    return std::nullopt;
  }
  std::optional<DateTime> result;
  for (addrinfo* a = found; a != nullptr && !result; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    unsigned char packet[48] = {0x1B};
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 &&
        ::send(fd, packet, sizeof packet, 0) == static_cast<ssize_t>(sizeof packet)) {
      pollfd wait{fd, POLLIN, 0};
      unsigned char answer[48] = {};
      if (::poll(&wait, 1, kTimeAnswerMs) == 1 &&
          ::recv(fd, answer, sizeof answer, 0) == static_cast<ssize_t>(sizeof answer) &&
          (answer[0] & 0x07) == 4) {
        uint32_t seconds = 0, fraction = 0;
        for (int i = 0; i < 4; ++i) seconds = (seconds << 8) | answer[40 + i];
        for (int i = 0; i < 4; ++i) fraction = (fraction << 8) | answer[44 + i];
        if (seconds != 0) {
          const int64_t ms =
              (int64_t{seconds} - kNtpToUnixSeconds) * 1000 + ((int64_t{fraction} * 1000) >> 32);
          result = DateTime::FromMilliseconds(ms);
        }
      }
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return result;
}

class LinuxSystemServices final : public SystemServices {
 public:
  LinuxSystemServices(bool real_session_end, int time_port)
      : real_session_end_(real_session_end), time_port_(time_port) {}

  std::string ComputerName() override {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
      throw Error(kEFail, std::string("gethostname failed: ") + std::strerror(errno));
    }
    return std::string(name);  // Up to the first NUL, as the Windows call gives it.
  }

  bool EndSession(SessionEnd kind, bool force) override {
    requests_.push_back({kind, force});
    if (!real_session_end_) return false;
    return RunAndWait(SessionEndCommand(kind, force));
  }

  std::optional<DateTime> TimeOfDayUtc(const std::string& computer) override {
    if (computer.empty()) return UtcNow();
    std::string host = computer;
    if (host.rfind("\\\\", 0) == 0) host.erase(0, 2);
    if (!IsHostName(host)) return std::nullopt;
    return AskSntp(host, time_port_);
  }

  bool SetClockUtc(const DateTime& utc) override {
    clock_sets_.push_back(utc);
    const int64_t ms = utc.milliseconds();
    timespec to{};
    to.tv_sec = static_cast<time_t>(ms / 1000);
    to.tv_nsec = static_cast<long>(ms % 1000) * 1'000'000;
    return ms >= 0 && ::clock_settime(CLOCK_REALTIME, &to) == 0;
  }

 private:
  const bool real_session_end_;
  const int time_port_;
};

}  // namespace

std::vector<std::string> SessionEndCommand(SessionEnd kind, bool force) {
  switch (kind) {
    case SessionEnd::kPowerOff:
    case SessionEnd::kReboot: {
      std::vector<std::string> command = {"systemctl",
                                          kind == SessionEnd::kPowerOff ? "poweroff" : "reboot"};
      if (force) command.push_back("-i");
      return command;
    }
    case SessionEnd::kLogOff:
      break;
  }
  return {"loginctl", "terminate-user", std::to_string(::getuid())};
}

std::unique_ptr<SystemServices> NewLinuxSystemServices(bool real_session_end, int time_port) {
  return std::make_unique<LinuxSystemServices>(real_session_end, time_port);
}

}  // namespace platform
