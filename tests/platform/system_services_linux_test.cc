#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system_services.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(LinuxSystemServicesTest, ComputerNameIsTheKernelsHostName) {
  // The kernel ends this entry with a newline that is not part of the name, so it is stripped
  // before comparing.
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
    // Copied into a string at once, because the setenv below may invalidate the pointer that
    // getenv returned.
    old_path_ = path ? path : "";
    ::setenv("PATH", (folder_.path() + ":" + old_path_).c_str(), 1);
  }
  ~StandInCommands() { ::setenv("PATH", old_path_.c_str(), 1); }

  bool AnythingRan() const { return std::filesystem::exists(folder_.At("ran")); }

 private:
  // Destroyed after the destructor's body has run, so PATH no longer names the folder by the time
  // it is removed.
  TempFolder folder_;
  std::string old_path_;
};

TEST(LinuxSystemServicesTest, DisabledSessionEndsAreOnlyRecorded) {
  StandInCommands commands;
  auto services = NewLinuxSystemServices(false);
  // With ends of session disabled the answer is false, yet the request is still kept, in call
  // order, with its force flag.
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
  // loginctl is told the user by number, so the expected command depends on who runs the tests.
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
    // Names the failing row, for example "poweroff forced"; command[1] exists because each row has
    // at least two words.
    SCOPED_TRACE(c.command[1] + (c.force ? " forced" : ""));
    EXPECT_EQ(SessionEndCommand(c.kind, c.force), c.command);
  }
}

// A time server on loopback that answers one SNTP request with the given
// transmit time (seconds since 1900) in server mode, or with a reply in
// client mode when `server_mode` is false.
class LoopbackTimeServer {
 public:
  LoopbackTimeServer(uint32_t ntp_seconds, bool server_mode) {
    // The port stays 0 in the address, so bind lets the kernel pick a free one and getsockname
    // then reads it back for port(). The socket is bound before the constructor returns, so a
    // request sent before the thread reaches recvfrom waits in the socket's queue.
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, once fd_ holds the bound socket the thread reads. The two arguments are
    // captured by value because they are gone when the constructor returns.
    thread_ = std::thread([this, ntp_seconds, server_mode] {
      unsigned char packet[48] = {};
      sockaddr_in from{};
      socklen_t from_length = sizeof from;
      if (::recvfrom(fd_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from),
                     &from_length) != 48) {
        return;
      }
      // The first byte packs leap indicator, version and mode: 0x1C is 0, 3 and 4 (server), 0x1B
      // is 0, 3 and 3 (client). The rest of the packet starts as zeros.
      unsigned char answer[48] = {static_cast<unsigned char>(server_mode ? 0x1C : 0x1B)};
      // Bytes 40 to 43 carry the transmit seconds, most significant first: i = 0 shifts by 24, i =
      // 3 by 0. The fraction follows from byte 44, where 0x80 is the top bit and so one half.
      for (int i = 0; i < 4; ++i) answer[40 + i] = (ntp_seconds >> (24 - 8 * i)) & 0xFF;
      answer[44] = 0x80;  // Half a second.
      ::sendto(fd_, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), from_length);
    });
  }
  ~LoopbackTimeServer() {
    // The thread waits in recvfrom with no time limit, so a test that builds this server must send
    // it a request or the join never returns. The socket is closed only after the join, since the
    // thread still uses it until then.
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// 15/12/2026 09:40:05 UTC in NTP seconds.
constexpr uint32_t kNtpSeconds = 1797327605u + 2208988800u;

TEST(LinuxSystemServicesTest, AnotherComputerTellsItsTimeBySntp) {
  LoopbackTimeServer server(kNtpSeconds, true);
  auto services = NewLinuxSystemServices(false, server.port());
  // The 500 milliseconds come from the fraction 0x80000000 / 2^32 = 0.5 that the server sends. The
  // leading backslashes are accepted here, while the next test gives the bare address.
  EXPECT_EQ(services->TimeOfDayUtc("\\\\127.0.0.1"),
            DateTime::FromCivil(2026, 12, 15, 9, 40, 5, 500));
}

TEST(LinuxSystemServicesTest, AnAnswerNotFromAServerIsNoTime) {
  LoopbackTimeServer server(kNtpSeconds, false);
  auto services = NewLinuxSystemServices(false, server.port());
  EXPECT_EQ(services->TimeOfDayUtc("127.0.0.1"), std::nullopt);
}

TEST(LinuxSystemServicesTest, APathOrDriveIsNoComputerAndThisOneReadsItsOwnClock) {
  auto services = NewLinuxSystemServices(false);
  // Unescaped, these are \\F:\datos and \\SRV\datos: a further backslash after the name makes them
  // paths, not computers.
  EXPECT_EQ(services->TimeOfDayUtc("\\\\F:\\datos"), std::nullopt);
  EXPECT_EQ(services->TimeOfDayUtc("\\\\SRV\\datos"), std::nullopt);
  const std::optional<DateTime> own = services->TimeOfDayUtc("");
  ASSERT_TRUE(own.has_value());
  // time() drops the fraction of the second, so the service's own reading may differ by nearly a
  // second even when taken at the same instant; the 2000 ms allowance covers that and a short
  // delay between the two.
  const int64_t now_ms = static_cast<int64_t>(::time(nullptr)) * 1000;
  EXPECT_LE(std::abs(own->milliseconds() - now_ms), 2000);
  EXPECT_TRUE(services->clock_sets().empty());
}

}  // namespace
}  // namespace platform
