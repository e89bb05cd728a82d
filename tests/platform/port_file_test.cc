/*
 * Checks WritePortFile in its two modes, chosen by the last argument: writing to an existing
 * device, here a pseudo-terminal, and writing to an ordinary file that may be created. Failures
 * arrive as thrown Error values, which ErrorOf turns into numbers to compare.
 */
#include "platform/port_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pseudo_terminal.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

int32_t ErrorOf(const std::string& path, bool device) {
  try {
    WritePortFile(path, "x", device);
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

TEST(PortFileTest, BytesGoToTheDevice) {
  PseudoTerminal pty;
  // The length is given because the text holds a zero byte, which would otherwise end it after
  // seven of its nine bytes.
  const std::string bytes("\x1B@Caf\xE9 \0\xFF", 9);
  WritePortFile(pty.device(), bytes, true);
  EXPECT_EQ(pty.ReadSent(bytes.size()), bytes);
}

TEST(PortFileTest, AFileIsCreatedOrEmptiedFirst) {
  TempFolder folder;
  std::string file = folder.At("visor.txt");
  WritePortFile(file, "first text", false);
  // Shorter than the first text, so leftover bytes would show.
  WritePortFile(file, "second", false);
  EXPECT_EQ(TempFolder::Read(file), "second");
}

TEST(PortFileTest, AMissingDeviceIsUnavailableAndNeverCreated) {
  TempFolder folder;
  std::string device = folder.At("ttyS7");
  EXPECT_EQ(ErrorOf(device, true), kDeviceUnavailable);
  EXPECT_FALSE(std::filesystem::exists(device));
  EXPECT_EQ(ErrorOf(folder.At("no/such/folder/visor.txt"), false), kPathNotFound);
}

}  // namespace
}  // namespace platform
