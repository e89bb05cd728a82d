#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

class LinuxSystemServices final : public SystemServices {
 public:
  explicit LinuxSystemServices(bool real_session_end) : real_session_end_(real_session_end) {}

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

 private:
  const bool real_session_end_;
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

std::unique_ptr<SystemServices> NewLinuxSystemServices(bool real_session_end) {
  return std::make_unique<LinuxSystemServices>(real_session_end);
}

}  // namespace platform
