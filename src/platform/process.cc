/*
 * Starts programs and finds or ends running ones by reading /proc. The name and path queries are
 * filters over Running(), which takes a fresh snapshot at each call. Names are compared in lower
 * case and without ".exe", paths after their links are resolved. Processes begun by Start are
 * remembered until they end, and Start, Run and Running first collect those that did.
 */
#include "platform/process.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/ascii_text.h"

extern char** environ;

namespace platform {

namespace {

// The kernel keeps at most this many characters of a process's name.
constexpr size_t kCommLength = 15;

// Expects a name already in lower case: "cash.exe" gives "cash", while ".exe" alone stays as it
// is.
std::string WithoutExe(const std::string& lower_name) {
  const std::string exe = ".exe";
  if (lower_name.size() > exe.size() &&
      lower_name.compare(lower_name.size() - exe.size(), exe.size(), exe) == 0) {
    return lower_name.substr(0, lower_name.size() - exe.size());
  }
  return lower_name;
}

// "" when the file cannot be read: a process that ends while its files are
// read fails the read (ESRCH), which the stream raises from its iterator.
std::string ReadFile(const std::string& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    return "";
  }
}

// The state letter of /proc/<pid>/stat, after the name in parentheses
// (which may itself hold blanks and parentheses).
char ProcessState(const std::string& stat) {
  // Searched from the end because the name may hold a parenthesis: "12 (a) b) S 1" gives S. The
  // state follows the last one and a blank; a text too short gives '?', which Running does not
  // treat as ended.
  size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return '?';
  return stat[close + 2];
}

}  // namespace

// A path ending in a slash gives an empty name.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ProcessAnswersTo(const ProcessInfo& process, const std::string& name) {
  const std::string wanted = WithoutExe(AsciiLower(name));
  // An empty name would otherwise match a process that has no command line.
  if (wanted.empty()) return false;
  const std::string comm = AsciiLower(process.comm);
  if (WithoutExe(AsciiLower(process.program)) == wanted || WithoutExe(comm) == wanted) return true;
  // A name cut by the kernel: the 15 characters it kept.
  const std::string full = AsciiLower(name);
  // The full name is compared with its ".exe" still on, since the kernel cuts the name as a whole:
  // "restaurant-server.exe" matches the kept "restaurant-serv".
  return comm.size() == kCommLength && full.size() > kCommLength &&
         full.compare(0, kCommLength, comm) == 0;
}

std::string ResolvedExecutable(const std::string& path) {
  // A relative path gives "", which callers take as matching nothing.
  if (path.empty() || path[0] != '/') return "";
  std::error_code error;
  // Resolves links in the part of the path that exists and accepts a missing end. If resolving
  // fails, the path is used as given.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path : resolved.string();
}

bool ProcessControl::IsRunningExecutable(const std::string& path) {
  const std::string wanted = ResolvedExecutable(path);
  // Needed because a process whose link could not be read has an empty executable, which would
  // equal an empty path.
  if (wanted.empty()) return false;
  for (const ProcessInfo& process : Running()) {
    if (process.executable == wanted) return true;
  }
  return false;
}

bool ProcessControl::IsRunning(const std::string& name) {
  for (const ProcessInfo& process : Running()) {
    if (ProcessAnswersTo(process, name)) return true;
  }
  return false;
}

namespace {

class PosixProcessControl final : public ProcessControl {
 public:
  int Start(const std::vector<std::string>& command, const std::string& working_folder) override {
    ReapChildren();
    int pid = Spawn(command, working_folder);
    // Reached only when Spawn did not throw, so the list holds processes that really started.
    children_.push_back(pid);
    return pid;
  }

  // Waits for the program to end and gives its exit code. The pid stays out of children_, because
  // the status is collected right here.
  int Run(const std::vector<std::string>& command, const std::string& working_folder) override {
    ReapChildren();
    int pid = Spawn(command, working_folder);
    int status = 0;
    // A signal handled by this program may interrupt the wait, which then starts again.
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) throw Error(kEFail, std::string("waitpid: ") + std::strerror(errno));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Death by a signal is told as shells do it: SIGTERM, number 15, gives 143.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 128;
  }

  // Lists the processes of the current effective user. When /proc cannot be opened the list is
  // empty, which callers cannot tell from nothing running.
  std::vector<ProcessInfo> Running() override {
    ReapChildren();
    std::vector<ProcessInfo> list;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return list;
    const uid_t user = geteuid();
    while (dirent* entry = readdir(proc)) {
      const char* name = entry->d_name;
      // Process folders have names made of digits alone; the other entries of /proc are passed
      // over.
      if (*name == '\0' || std::strspn(name, "0123456789") != std::strlen(name)) continue;
      const std::string folder = std::string("/proc/") + name;
      // A process's folder belongs to its effective user.
      struct stat owner;
      if (stat(folder.c_str(), &owner) != 0 || owner.st_uid != user) continue;
      // A process that ended while the list was read, or a zombie, is not
      // running.
      const std::string stat = ReadFile(folder + "/stat");
      if (stat.empty()) continue;
      const char state = ProcessState(stat);
      if (state == 'Z' || state == 'X') continue;
      ProcessInfo info;
      info.pid = std::atoi(name);
      info.comm = ReadFile(folder + "/comm");
      // The newline has to go, or the comparisons in ProcessAnswersTo, the 15-character one
      // included, would fail.
      if (!info.comm.empty() && info.comm.back() == '\n') info.comm.pop_back();
      const std::string cmdline = ReadFile(folder + "/cmdline");
      // The arguments are separated by NUL characters, so the text before the first one is the
      // program as it was called.
      info.program = BaseName(cmdline.substr(0, cmdline.find('\0')));
      std::error_code error;
      // With an error code the call does not throw; a link that cannot be read leaves the
      // executable empty and the process is still listed.
      info.executable = std::filesystem::read_symlink(folder + "/exe", error).string();
      list.push_back(std::move(info));
    }
    closedir(proc);
    return list;
  }

  int EndByName(const std::string& name) override {
    const int self = static_cast<int>(getpid());
    int asked = 0;
    for (const ProcessInfo& process : Running()) {
      // Leaves out this very process, which may answer to the same name.
      if (process.pid == self || !ProcessAnswersTo(process, name)) continue;
      // Counts the signals sent, not the processes ended: a program may handle SIGTERM slowly or
      // ignore it.
      if (kill(process.pid, SIGTERM) == 0) ++asked;
    }
    return asked;
  }

  // Works like EndByName but compares whole resolved paths, so programs of the same file name in
  // different folders are told apart.
  int EndByExecutable(const std::string& path) override {
    const std::string wanted = ResolvedExecutable(path);
    if (wanted.empty()) return 0;
    const int self = static_cast<int>(getpid());
    int asked = 0;
    for (const ProcessInfo& process : Running()) {
      if (process.pid == self || process.executable != wanted) continue;
      if (kill(process.pid, SIGTERM) == 0) ++asked;
    }
    return asked;
  }

 private:
  static int Spawn(const std::vector<std::string>& command, const std::string& working_folder) {
    if (command.empty() || command[0].empty()) throw Error(kEFail, "No program to start");
    const std::string& program = command[0];
    // A program with a slash is a path; one without is searched for in PATH by posix_spawnp.
    const bool has_path = program.find('/') != std::string::npos;
    struct stat info;
    if (!working_folder.empty() &&
        (stat(working_folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
      throw Error(kEFail, "No such working folder: " + working_folder);
    }
    if (has_path) {
      std::string full = program;
      // The child changes folder before it runs the program, so a relative path has to be checked
      // from there: "bin/x" with the folder "/opt" is looked for at "/opt/bin/x".
      if (program[0] != '/' && !working_folder.empty()) full = working_folder + "/" + program;
      if (stat(full.c_str(), &info) != 0) throw Error(kFileNotFound, "File not found: " + program);
    }
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the spawn call. The cast is there
    // because the interface takes non-const pointers.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!working_folder.empty()) {
      // Changes the folder of the child alone; this process stays where it is.
      posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    }
    pid_t pid = 0;
    int rc = has_path
                 ? posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                 : posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn functions return the error number instead of setting errno. With a path the file
    // was already seen, so ENOENT then has another cause, such as a missing script interpreter,
    // and goes to the general error.
    if (rc == ENOENT && !has_path) throw Error(kFileNotFound, "File not found: " + program);
    if (rc != 0) throw Error(kEFail, "Cannot start " + program + ": " + std::strerror(rc));
    return static_cast<int>(pid);
  }

  // Collects the children that ended, so they do not stay as zombies.
  void ReapChildren() {
    // Each pid is asked for by itself, so the status of a child started elsewhere in the program
    // is not taken. A result of 0 means still running and keeps the entry; ECHILD means there is
    // nothing left to collect.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) {
                                     int status = 0;
                                     pid_t r = waitpid(pid, &status, WNOHANG);
                                     return r == pid || (r < 0 && errno == ECHILD);
                                   }),
                    children_.end());
  }

  // The pids from Start not yet seen to have ended. Once collected a pid must leave the list,
  // since the system may give the number to another process.
  std::vector<int> children_;
};

}  // namespace

std::unique_ptr<ProcessControl> NewPosixProcessControl() {
  return std::make_unique<PosixProcessControl>();
}

}  // namespace platform
