/*
 * Stands in for the computer's processes with an in-memory list. Start and Run both pass through
 * Launch, which decides whether the program can be found and logs the launch; only Start then adds
 * an entry to the list. The two End methods log the request first, then drop the matching entries
 * and return how many went.
 */
#include "platform/process_recording.h"

#include <sys/stat.h>

#include <algorithm>

namespace platform {

int RecordingProcessControl::Launch(const std::vector<std::string>& command,
                                    const std::string& working_folder, bool waited) {
  // A failure set by FailNextStart comes before every check and is cleared before the throw, so it
  // hits one launch only, even one with an empty command.
  if (next_failure_) {
    Error failure = *next_failure_;
    next_failure_.reset();
    throw failure;
  }
  if (command.empty() || command[0].empty()) throw Error(kEFail, "No program to start");
  const std::string& program = command[0];
  if (program.find('/') == std::string::npos) {
    if (programs_.count(program) == 0) throw Error(kFileNotFound, "File not found: " + program);
  } else {
    std::string full = program;
    // A relative path is looked up from the working folder: "bin/tool" with "/opt/app" checks
    // "/opt/app/bin/tool".
    if (program[0] != '/' && !working_folder.empty()) full = working_folder + "/" + program;
    struct stat info;
    if (stat(full.c_str(), &info) != 0) throw Error(kFileNotFound, "File not found: " + program);
  }
  // Reached only when every check has passed, so a launch that raised leaves no record and uses up
  // no pid. The first pid is 1001.
  started_.push_back({command, working_folder, waited});
  return ++next_pid_;
}

int RecordingProcessControl::Start(const std::vector<std::string>& command,
                                   const std::string& working_folder) {
  int pid = Launch(command, working_folder, false);
  const std::string name = BaseName(command[0]);
  // The comm is cut to 15 characters as the kernel does: "cashlogicestrix.exe" gets the comm
  // "cashlogicestrix" and keeps its whole name as program.
  running_.push_back({pid, name.substr(0, 15), name, ResolvedExecutable(command[0])});
  return pid;
}

int RecordingProcessControl::Run(const std::vector<std::string>& command,
                                 const std::string& working_folder) {
  Launch(command, working_folder, true);
  return exit_code_;
}

std::vector<ProcessInfo> RecordingProcessControl::Running() { return running_; }

int RecordingProcessControl::EndByName(const std::string& name) {
  end_requests_.push_back(name);
  auto ended = std::remove_if(running_.begin(), running_.end(),
                              [&](const ProcessInfo& p) { return ProcessAnswersTo(p, name); });
  // The entries from ended onwards are the removed ones, so they must be counted before erase
  // drops them.
  int count = static_cast<int>(running_.end() - ended);
  running_.erase(ended, running_.end());
  return count;
}

void RecordingProcessControl::AddRunning(const std::string& program) {
  running_.push_back({++next_pid_, program.substr(0, 15), program, ""});
}

void RecordingProcessControl::AddRunningExecutable(const std::string& path) {
  const std::string name = BaseName(path);
  running_.push_back({++next_pid_, name.substr(0, 15), name, ResolvedExecutable(path)});
}

int RecordingProcessControl::EndByExecutable(const std::string& path) {
  end_requests_.push_back(path);
  const std::string wanted = ResolvedExecutable(path);
  // Entries added by AddRunning have an empty executable; without this return an unresolved path
  // would match them all.
  if (wanted.empty()) return 0;
  auto ended = std::remove_if(running_.begin(), running_.end(),
                              [&](const ProcessInfo& p) { return p.executable == wanted; });
  int count = static_cast<int>(running_.end() - ended);
  running_.erase(ended, running_.end());
  return count;
}

}  // namespace platform
