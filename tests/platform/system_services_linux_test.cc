#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system_services.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(LinuxSystemServicesTest, ComputerNameIsTheKernelsHostName) {
  std::string expected = TempFolder::Read("/proc/sys/kernel/hostname");
  while (!expected.empty() && expected.back() == '\n') expected.pop_back();
  EXPECT_EQ(NewLinuxSystemServices(false)->ComputerName(), expected);
}

// Puts stand-ins for systemctl and loginctl first on PATH for the test's
// length; each leaves a mark file when something runs it.
class StandInCommands {
 public:
  StandInCommands() {
    for (const char* name : {"systemctl", "loginctl"}) {
      const std::string script =
          folder_.File(name, std::string("#!/bin/sh\necho \"$@\" >> ") + folder_.At("ran") + "\n");
      ::chmod(script.c_str(), 0755);
    }
    const char* path = ::getenv("PATH");
    old_path_ = path ? path : "";
    ::setenv("PATH", (folder_.path() + ":" + old_path_).c_str(), 1);
  }
  ~StandInCommands() { ::setenv("PATH", old_path_.c_str(), 1); }

  bool AnythingRan() const { return std::filesystem::exists(folder_.At("ran")); }

 private:
  TempFolder folder_;
  std::string old_path_;
};

TEST(LinuxSystemServicesTest, DisabledSessionEndsAreOnlyRecorded) {
  StandInCommands commands;
  auto services = NewLinuxSystemServices(false);
  EXPECT_FALSE(services->EndSession(SessionEnd::kLogOff, true));
  EXPECT_FALSE(services->EndSession(SessionEnd::kPowerOff, false));
  EXPECT_FALSE(services->EndSession(SessionEnd::kReboot, true));

  const auto& requests = services->requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].kind, SessionEnd::kLogOff);
  EXPECT_TRUE(requests[0].force);
  EXPECT_EQ(requests[1].kind, SessionEnd::kPowerOff);
  EXPECT_FALSE(requests[1].force);
  EXPECT_EQ(requests[2].kind, SessionEnd::kReboot);
  EXPECT_FALSE(commands.AnythingRan());
  // The witness itself works: running a stand-in leaves its mark.
  ASSERT_EQ(std::system("systemctl prueba"), 0);
  EXPECT_TRUE(commands.AnythingRan());
}

TEST(LinuxSystemServicesTest, EachSessionEndHasItsCommand) {
  const std::string uid = std::to_string(::getuid());
  struct Case {
    SessionEnd kind;
    bool force;
    std::vector<std::string> command;
  } cases[] = {
      {SessionEnd::kPowerOff, false, {"systemctl", "poweroff"}},
      {SessionEnd::kPowerOff, true, {"systemctl", "poweroff", "-i"}},
      {SessionEnd::kReboot, false, {"systemctl", "reboot"}},
      {SessionEnd::kReboot, true, {"systemctl", "reboot", "-i"}},
      {SessionEnd::kLogOff, false, {"loginctl", "terminate-user", uid}},
      {SessionEnd::kLogOff, true, {"loginctl", "terminate-user", uid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command[1] + (c.force ? " forced" : ""));
    EXPECT_EQ(SessionEndCommand(c.kind, c.force), c.command);
  }
}

}  // namespace
}  // namespace platform
