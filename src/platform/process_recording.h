#ifndef ZOV_PLATFORM_PROCESS_RECORDING_H_
#define ZOV_PLATFORM_PROCESS_RECORDING_H_

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/process.h"

namespace platform {

// A process control that starts nothing for real and keeps a log: the
// programs started (with their folder and whether the caller waited) and
// the names asked to end. Its processes are pretend ones: a started
// program runs under its command[0]'s base name until it is ended; a
// test adds others with AddRunning. The test program's Programa is given
// one of these, so unit tests never touch the computer's processes.
class RecordingProcessControl final : public ProcessControl {
 public:
  struct Started {
    std::vector<std::string> command;
    std::string working_folder;
    bool waited = false;
  };

  // Starting fails with Error(kFileNotFound) unless command[0] is a file
  // that exists (a path, as the real control would look it up) or a name
  // given to AddProgram. A waited Run returns the code given to
  // SetExitCode (0 until then).
  int Start(const std::vector<std::string>& command,
            const std::string& working_folder = "") override;
  int Run(const std::vector<std::string>& command, const std::string& working_folder = "") override;
  std::vector<ProcessInfo> Running() override;
  int EndByName(const std::string& name) override;
  int EndByExecutable(const std::string& path) override;

  // A pretend process running under that program name.
  void AddRunning(const std::string& program);
  // One whose executable is the file at `path` (resolved), under its name.
  void AddRunningExecutable(const std::string& path);
  // A program name without "/" that Start finds as if in PATH.
  void AddProgram(const std::string& name) { programs_.insert(name); }
  void SetExitCode(int code) { exit_code_ = code; }
  // The next Start or Run raises this error instead, as a system that
  // refuses to start the program would, and records nothing.
  void FailNextStart(const Error& error) { next_failure_ = error; }

  const std::vector<Started>& started() const { return started_; }
  // Every name given to EndByName, in order, whether or not it ended any.
  const std::vector<std::string>& end_requests() const { return end_requests_; }

 private:
  int Launch(const std::vector<std::string>& command, const std::string& working_folder,
             bool waited);

  std::vector<ProcessInfo> running_;
  std::set<std::string> programs_;
  std::vector<Started> started_;
  std::vector<std::string> end_requests_;
  std::optional<Error> next_failure_;
  int next_pid_ = 1000;
  int exit_code_ = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_PROCESS_RECORDING_H_
