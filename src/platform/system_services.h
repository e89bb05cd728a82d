#ifndef ZOV_PLATFORM_SYSTEM_SERVICES_H_
#define ZOV_PLATFORM_SYSTEM_SERVICES_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"

namespace platform {

// How a session end was asked for: ExitWindowsEx's power-off, restart and
// log-off, each with or without force.
enum class SessionEnd { kPowerOff, kReboot, kLogOff };

// Small services of the computer. Real power-off, restart and log-off happen
// only when the installation enables them; otherwise the request is only
// recorded in requests() and the caller's log.
class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // The computer's name; empty when the system gives none. Raises
  // Error(kEFail) when the system cannot be asked.
  virtual std::string ComputerName() = 0;

  // Asks the system to end the session. Returns whether the request was
  // passed on to the system (false when real session ends are disabled or
  // the system refused); it never raises. Blocks until the system's command
  // has answered.
  virtual bool EndSession(SessionEnd kind, bool force) = 0;

  struct Request {
    SessionEnd kind;
    bool force;
  };
  // Every EndSession asked for in this run, in order.
  const std::vector<Request>& requests() const { return requests_; }

 protected:
  std::vector<Request> requests_;
};

// The command (program and arguments, run without a shell) by which the
// Linux computer carries out a session end: "systemctl poweroff" or
// "systemctl reboot", with "-i" (past inhibitors, as a forced end goes past
// programs that would hold it) when forced, and "loginctl terminate-user"
// with this process's user id for a log-off, which ends every program of
// the user whether forced or not.
std::vector<std::string> SessionEndCommand(SessionEnd kind, bool force);

// The Linux computer: the name from gethostname, session ends through
// SessionEndCommand. With real_session_end false nothing is run.
std::unique_ptr<SystemServices> NewLinuxSystemServices(bool real_session_end);

}  // namespace platform

#endif  // ZOV_PLATFORM_SYSTEM_SERVICES_H_
