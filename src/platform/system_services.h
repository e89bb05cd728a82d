#ifndef ZOV_PLATFORM_SYSTEM_SERVICES_H_
#define ZOV_PLATFORM_SYSTEM_SERVICES_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"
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

  // The date and time of day of a computer in UTC, in place of the
  // network's remote time-of-day call: "" asks this computer, "\\name" or
  // "name" another one. nullopt when the computer does not answer or the
  // text names no computer; never raises. Blocks until the answer comes, a
  // few seconds at most. This default answers for no computer.
  virtual std::optional<DateTime> TimeOfDayUtc(const std::string& computer) {
    (void)computer;
    return std::nullopt;
  }

  // Sets this computer's clock to a UTC date and time, as SetSystemTime
  // does. Returns whether the system took it (false without the right to
  // set the clock); never raises. Every call is kept in clock_sets(). This
  // default only keeps the call and refuses it.
  virtual bool SetClockUtc(const DateTime& utc) {
    clock_sets_.push_back(utc);
    return false;
  }
  // Every SetClockUtc asked for in this run, in order.
  const std::vector<DateTime>& clock_sets() const { return clock_sets_; }

 protected:
  std::vector<Request> requests_;
  std::vector<DateTime> clock_sets_;
};

// The command (program and arguments, run without a shell) by which the
// Linux computer carries out a session end: "systemctl poweroff" or
// "systemctl reboot", with "-i" (past inhibitors, as a forced end goes past
// programs that would hold it) when forced, and "loginctl terminate-user"
// with this process's user id for a log-off, which ends every program of
// the user whether forced or not.
std::vector<std::string> SessionEndCommand(SessionEnd kind, bool force);

// The Linux computer: the name from gethostname, session ends through
// SessionEndCommand (with real_session_end false nothing is run), the time
// of this computer from its clock and of another one asked by SNTP on
// time_port of UDP (a Windows server answers there with its time service;
// a name other than letters, digits, ".", "-" and "_" names no computer
// and is not looked up), and the clock set with clock_settime, which only a
// process with the right to set the clock may do. Whether the program sets
// the clock at all is the caller's choice.
std::unique_ptr<SystemServices> NewLinuxSystemServices(bool real_session_end, int time_port = 123);

}  // namespace platform

#endif  // ZOV_PLATFORM_SYSTEM_SERVICES_H_
