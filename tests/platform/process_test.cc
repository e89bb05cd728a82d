/*
 * Checks how processes are named, started, found and ended. The name rules are tested alone first;
 * then one parameterized suite runs the same start, look up and end steps over the Posix control
 * and the recording double. The remaining tests cover what only one of them has: exit codes, users
 * and self-protection for the real one, the record of calls for the double. Real children run
 * sleep under names made unique by the process id, and a test that ends one must wait for it
 * before checking that it is gone.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/process_recording.h"
#include "temp_folder.h"

namespace platform {
namespace {

// Gives a full path where it can, since the tests link to this file or copy it and a bare name
// would not lead to it.
std::string SleepProgram() {
  for (const char* path : {"/usr/bin/sleep", "/bin/sleep"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return "sleep";
}

// A name no other process on the computer has, so tests running side by
// side never see or end each other's processes.
std::string UniqueName(const std::string& stem) {
  return stem + std::to_string(::getpid()) + ".exe";
}

// A process answers by either its kernel name (comm) or its program name. Cutting to 15 characters
// matters only when comm is full: "cashguardestrix" has 15, so it answers to the 17 characters of
// "cashguardestrixzz", while "cashlogic" has 9 and is taken as a whole name. A name that is empty,
// or only ".exe", matches nothing.
TEST(ProcessAnswersToTest, ComparesWindowsNamesWithoutCaseAndExe) {
  struct Case {
    ProcessInfo process;
    std::string name;
    bool answers;
  } cases[] = {
      {{1, "cashlogicestrix", "cashlogicestrix.exe"}, "cashlogicestrix.exe", true},
      {{1, "cashlogicestrix", "cashlogicestrix"}, "CASHLOGICESTRIX.EXE", true},
      {{1, "Balanza.EXE", "Balanza.EXE"}, "balanza", true},
      // Started through an interpreter: only the kernel's name tells.
      {{1, "vantrel", "python3"}, "Vantrel.exe", true},
      // The kernel keeps 15 characters of a longer name.
      {{1, "cashguardestrix", "sh"}, "cashguardestrix.exe", true},
      {{1, "cashguardestrix", "sh"}, "cashguardestrixzz", true},
      {{1, "cashlogic", "cashlogic"}, "cashlogicestrix.exe", false},
      {{1, "estrixglory", "estrixglory"}, "estrixglory.ex", false},
      {{1, "sleep", "sleep"}, "", false},
      {{1, "exe", "exe"}, ".exe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.process.comm + " / " + c.process.program + " as " + c.name);
    EXPECT_EQ(ProcessAnswersTo(c.process, c.name), c.answers);
  }
}

TEST(BaseNameTest, KeepsWhatFollowsTheLastSlash) {
  const struct {
    std::string path;
    std::string base;
  } cases[] = {
      {"/usr/bin/sleep", "sleep"},
      {"sleep", "sleep"},
      {"./carpeta/balanza.exe", "balanza.exe"},
      {"carpeta/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(BaseName(c.path), c.base);
  }
}

// One suite over the computer's processes and over the recording double,
// so the double behaves as the real thing for what its users rely on.
enum class Backend { kPosix, kRecording };

class ProcessControlTest : public testing::TestWithParam<Backend> {
 protected:
  // The double is wrapped in the base pointer type by hand because both arms of the conditional
  // must come to one type.
  ProcessControlTest()
      : control_(GetParam() == Backend::kPosix
                     ? NewPosixProcessControl()
                     : std::unique_ptr<ProcessControl>(new RecordingProcessControl)) {}

  // A link to sleep under the name, in the test's folder.
  std::string SleepAs(const std::string& name) {
    // The program started through the link is still sleep, but it takes the link's name, which is
    // what the name lookups compare.
    const std::string link = folder_.At(name);
    std::filesystem::create_symlink(SleepProgram(), link);
    return link;
  }

  // Blocks until a child that was asked to end has ended (the real one ends
  // on its own time); returns how it ended, or -1 for the double.
  int WaitEnded(int pid) {
    // The double starts no child, so there is nothing to wait for and -1 marks that no status
    // exists.
    if (GetParam() != Backend::kPosix) return -1;
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return status;
  }

  TempFolder folder_;
  std::unique_ptr<ProcessControl> control_;
};

TEST_P(ProcessControlTest, StartedProgramRunsUnderItsNameUntilEnded) {
  const std::string name = UniqueName("zovdrv");
  // Thirty seconds is far longer than the checks take, yet a child left behind by a failed test
  // still ends by itself.
  const int pid = control_->Start({SleepAs(name), "30"}, folder_.path());
  EXPECT_GT(pid, 0);
  EXPECT_TRUE(control_->IsRunning(name));
  EXPECT_TRUE(control_->IsRunning(name.substr(0, name.size() - 4))) << "without .exe";

  // The result counts the processes asked to end, not those already gone. SIGTERM acts later, so
  // the wait below must come before the check that the name no longer runs.
  EXPECT_EQ(control_->EndByName(name), 1);
  const int status = WaitEnded(pid);
  if (status != -1) {
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
  }
  EXPECT_FALSE(control_->IsRunning(name));
  EXPECT_EQ(control_->EndByName(name), 0);
}

TEST_P(ProcessControlTest, NameLongerThanTheKernelKeepsIsFoundWhole) {
  // The kernel's 15 characters are "zovprograma_de_", which stop before the process id. Copies of
  // this test running side by side share that short name, so only the whole program name tells
  // them apart.
  const std::string name = UniqueName("zovprograma_de_nombre_largo");
  const int pid = control_->Start({SleepAs(name), "30"});
  bool listed = false;
  for (const ProcessInfo& process : control_->Running()) {
    // The real control also lists the user's other processes, so the check looks only at the child
    // just started.
    if (process.pid != pid) continue;
    listed = true;
    EXPECT_EQ(process.program, name);
    EXPECT_EQ(process.comm, name.substr(0, 15));
  }
  EXPECT_TRUE(listed);
  EXPECT_TRUE(control_->IsRunning(name));
  EXPECT_EQ(control_->EndByName(name), 1);
  WaitEnded(pid);
}

TEST_P(ProcessControlTest, EndsByExecutableOnlyTheCopiesOfThatFile) {
  // Two copies of one program under one name, in two folders.
  std::vector<std::string> copies;
  std::vector<int> pids;
  for (const char* sub : {"a", "b"}) {
    std::filesystem::create_directory(folder_.At(sub));
    copies.push_back(folder_.At(std::string(sub) + "/" + UniqueName("zovfirmas")));
    // Copies rather than links: two links would lead to the same sleep file, and the executables
    // could not be told apart.
    std::filesystem::copy_file(SleepProgram(), copies.back());
    pids.push_back(control_->Start({copies.back(), "30"}, folder_.path()));
  }
  EXPECT_TRUE(control_->IsRunningExecutable(copies[0]));
  // A relative path ends nothing, even though it would lead to the running copy from the folder it
  // was started in.
  EXPECT_EQ(control_->EndByExecutable("a/" + BaseName(copies[0])), 0) << "not absolute";
  EXPECT_EQ(control_->EndByExecutable(copies[0]), 1);
  WaitEnded(pids[0]);
  EXPECT_FALSE(control_->IsRunningExecutable(copies[0]));
  // The second copy has the same name, so its survival shows that the match is by file and not by
  // name.
  EXPECT_TRUE(control_->IsRunningExecutable(copies[1]));
  EXPECT_EQ(control_->EndByExecutable(copies[1]), 1);
  WaitEnded(pids[1]);
}

TEST_P(ProcessControlTest, MissingProgramIsFileNotFound) {
  struct Case {
    std::vector<std::string> command;
    int32_t number;
  } cases[] = {
      {{folder_.At("no_such_driver.exe")}, kFileNotFound},
      {{"zov_no_such_program_in_path"}, kFileNotFound},
      {{}, kEFail},
  };
  for (const Case& c : cases) {
    // An empty command has no first element to read, so the trace names that case itself.
    SCOPED_TRACE(c.command.empty() ? "(empty)" : c.command[0]);
    try {
      control_->Start(c.command);
      ADD_FAILURE() << "started";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.number);
    }
  }
}

// The returned text becomes the last part of the test's name, where gtest accepts only letters,
// digits and underscores.
std::string BackendName(const testing::TestParamInfo<Backend>& backend) {
  return backend.param == Backend::kPosix ? "Posix" : "Recording";
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcessControlTest,
                         testing::Values(Backend::kPosix, Backend::kRecording), BackendName);

TEST(PosixProcessControlTest, RunWaitsInTheWorkingFolderAndGivesTheExitCode) {
  TempFolder folder;
  auto control = NewPosixProcessControl();
  // The file name is relative, so it lands in the working folder only if the child was started
  // there. Finding it straight after Run also shows that Run waited.
  EXPECT_EQ(control->Run({"touch", "marca"}, folder.path()), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.At("marca")));
  EXPECT_EQ(control->Run({"false"}), 1);
  // The shell kills itself, so there is no exit code of its own; a death by signal is given as 128
  // plus the signal, here 128 + 15 = 143.
  EXPECT_EQ(control->Run({"sh", "-c", "kill -TERM $$"}), 128 + SIGTERM);
}

TEST(PosixProcessControlTest, ArgumentsReachTheProgramWithoutAShell) {
  TempFolder folder;
  auto control = NewPosixProcessControl();
  // A shell would expand the "*" and split the words.
  EXPECT_EQ(control->Run({"touch", "a b*;c"}, folder.path()), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.At("a b*;c")));
}

TEST(PosixProcessControlTest, NoSuchWorkingFolderFails) {
  TempFolder folder;
  auto control = NewPosixProcessControl();
  try {
    // The program exists, so the missing folder is the only reason to fail, and it gives kEFail
    // rather than kFileNotFound.
    control->Start({"true"}, folder.At("missing"));
    ADD_FAILURE() << "started";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kEFail);
  }
}

// The program runs as root on some tills; it must still leave other
// users' programs alone, so only root can start the other user's process.
TEST(PosixProcessControlTest, ProcessesOfOtherUsersAreNeitherListedNorEnded) {
  if (::geteuid() != 0) GTEST_SKIP() << "starting a program as another user needs root";
  constexpr uid_t kNobody = 65534;
  const std::string name = UniqueName("zovajeno");
  const std::string sleep = SleepProgram();
  int started[2];
  // Close-on-exec makes the child's write end vanish at the moment execl succeeds, which is the
  // signal the parent waits for.
  ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(started[0]);
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
    ::execl(sleep.c_str(), name.c_str(), "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(started[1]);
  // The pipe closes when the child has become the program.
  char byte;
  // Zero means end of file. It can come only after the parent has closed its own write end, or the
  // read would wait forever.
  EXPECT_EQ(::read(started[0], &byte, 1), 0);
  ::close(started[0]);

  auto control = NewPosixProcessControl();
  EXPECT_FALSE(control->IsRunning(name));
  EXPECT_EQ(control->EndByName(name), 0);
  int status = 0;
  // With WNOHANG, zero means that the child exists and has not ended; its process id here would
  // mean that it had.
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the other user's program was ended";
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

// Ending its own name would also end every other run of this test program
// on the computer, so the test runs again as a child under a name of its
// own and checks there.
TEST(PosixProcessControlTest, NeverEndsItself) {
  constexpr char kOwnName[] = "ZOV_RUN_UNDER_OWN_NAME";
  // Differs from gtest's own 0 and 1, so a child whose filter matched no test, and which therefore
  // exits with 0, is not taken for one that checked.
  constexpr int kCheckedUnderOwnName = 3;
  // The variable is absent in the first run, which starts the child and judges its exit code. The
  // child finds it set and goes on to the checks below.
  if (std::getenv(kOwnName) == nullptr) {
    const std::string name = UniqueName("zovself");
    const std::string filter = "--gtest_filter=PosixProcessControlTest.NeverEndsItself";
    const std::string mark = std::string(kOwnName) + "=1";
    // These arrays only point into the strings above, which must stay alive until execve. They are
    // built before the fork, so the child has nothing left to do but exec.
    std::vector<char*> argv = {const_cast<char*>(name.c_str()), const_cast<char*>(filter.c_str()),
                               nullptr};
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    envp.push_back(const_cast<char*>(mark.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execve("/proc/self/exe", argv.data(), envp.data());
      ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kCheckedUnderOwnName) << "the child did not check";
    return;
  }
  auto control = NewPosixProcessControl();
  const ProcessInfo* self = nullptr;
  // Kept in a variable because self points into it and is used after the loop.
  const std::vector<ProcessInfo> running = control->Running();
  for (const ProcessInfo& process : running) {
    if (process.pid == ::getpid()) self = &process;
  }
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(control->EndByName(self->program), 0);
  // Leaves the child at once with the agreed code, since returning from a passed test would end in
  // gtest's usual 0.
  std::exit(::testing::Test::HasFailure() ? 1 : kCheckedUnderOwnName);
}

TEST(RecordingProcessControlTest, KeepsWhatWasStartedAndAskedToEnd) {
  TempFolder folder;
  RecordingProcessControl control;
  // No file named balanza is made here, so the double must be told that the program exists; the
  // driver below is a real file in the folder.
  control.AddProgram("balanza");
  control.AddRunning("Vantrel.exe");
  const std::string driver = folder.File("cashlogicestrix.exe");
  control.Start({driver}, folder.path());
  control.SetExitCode(3);
  EXPECT_EQ(control.Run({"balanza", "-q"}), 3);
  EXPECT_TRUE(control.IsRunning("vantrel"));
  EXPECT_FALSE(control.IsRunning("balanza")) << "a waited run has ended";
  EXPECT_EQ(control.EndByName("VANTREL.EXE"), 1);
  EXPECT_EQ(control.EndByName("nada.exe"), 0);

  // Only Start and Run are recorded here, in call order; the process added as already running is
  // not among them.
  ASSERT_EQ(control.started().size(), 2u);
  EXPECT_EQ(control.started()[0].command, std::vector<std::string>{driver});
  EXPECT_EQ(control.started()[0].working_folder, folder.path());
  EXPECT_FALSE(control.started()[0].waited);
  EXPECT_EQ(control.started()[1].command, (std::vector<std::string>{"balanza", "-q"}));
  EXPECT_TRUE(control.started()[1].waited);
  // Requests are kept as spelled by the caller, including the one that found nothing to end.
  EXPECT_EQ(control.end_requests(), (std::vector<std::string>{"VANTREL.EXE", "nada.exe"}));
  EXPECT_TRUE(control.IsRunning("cashlogicestrix.exe"));
}

}  // namespace
}  // namespace platform
