#ifndef ZOV_PLATFORM_PROCESS_H_
#define ZOV_PLATFORM_PROCESS_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"

namespace platform {

// A process running on the computer, as the process list shows it.
struct ProcessInfo {
  int pid = 0;
  // The kernel's name of the process (/proc/<pid>/comm: at most 15
  // characters of the executable's base name).
  std::string comm;
  // The base name of the first word of its command line (argv[0]): the
  // name under which it was started, whole.
  std::string program;
  // The full path of its executable file as the system resolves it
  // (/proc/<pid>/exe: links followed); "" when it cannot be read.
  std::string executable = "";
};

// What follows the last "/" of a path: the whole path when it has none.
std::string BaseName(const std::string& path);

// Whether a running process answers to a name the Windows way: the name
// equals its comm or program ignoring ASCII case, a final ".exe" of either
// side not counting ("cashlogicestrix.exe" is a process started as
// "cashlogicestrix.exe" or as "cashlogicestrix"). A comm of the kernel's
// full 15 characters also answers to any longer name that starts with it,
// since the kernel cut it there.
bool ProcessAnswersTo(const ProcessInfo& process, const std::string& name);

// Starting, listing and ending the computer's programs, in place of
// WinExec, Shell and the management interface's process list. Programs are
// started from an argument list, never through a shell. Failures that the
// caller acts on raise Error; listing never fails.
class ProcessControl {
 public:
  virtual ~ProcessControl() = default;

  // Starts command[0] with the rest of command as its arguments, in the
  // given working folder (empty: this process's), and returns at once with
  // its process id. A command[0] without "/" is looked up in PATH. Raises
  // Error(kFileNotFound) when there is no such program, Error(kEFail) when
  // the system cannot start it (not executable, no such folder) or the
  // command is empty.
  virtual int Start(const std::vector<std::string>& command,
                    const std::string& working_folder = "") = 0;
  // The same, and blocks until the program ends. Returns its exit code, or
  // 128 plus the signal that ended it.
  virtual int Run(const std::vector<std::string>& command,
                  const std::string& working_folder = "") = 0;

  // The processes of this program's user running now (finished ones not
  // yet reaped left out): the program finds and ends only its own user's
  // programs, even when it runs with the rights to signal others.
  virtual std::vector<ProcessInfo> Running() = 0;
  // Whether some running process answers to the name (ProcessAnswersTo).
  bool IsRunning(const std::string& name);

  // Asks every running process of Running() that answers to the name,
  // except this one, to end (SIGTERM), without waiting for it. Returns how many were asked;
  // 0 when none runs. Processes that may not be signalled are left alone.
  virtual int EndByName(const std::string& name) = 0;
  // The same for the processes whose executable is the file at `path`
  // (compared once both are resolved, links followed), so a program of
  // another folder that only shares the name is never ended. 0 for a
  // path that is not absolute.
  virtual int EndByExecutable(const std::string& path) = 0;
  // Whether a running process's executable is the file at `path`.
  bool IsRunningExecutable(const std::string& path);
};

// `path` resolved as EndByExecutable compares it ("" when not absolute).
std::string ResolvedExecutable(const std::string& path);

// The computer's processes: posix_spawn, /proc and kill. Children started
// without waiting are reaped at the next call, so none lingers as a zombie
// while the program runs.
std::unique_ptr<ProcessControl> NewPosixProcessControl();

}  // namespace platform

#endif  // ZOV_PLATFORM_PROCESS_H_
