/*
 * Checks the two steps from a Windows port name to a Linux device. ParsePortName reads the kind
 * and number out of the name, and PortMap then looks for an entry in the settings or falls back to
 * the numbered default device. The fixture shares one ini store between the map and the tests, so
 * a test changes an entry through Map and sees it through the lookups.
 */
#include "platform/port_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/settings_store.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

TEST(PortNameTest, ReadsComAndLptNamesWithEveryDigit) {
  struct Case {
    const char* name;
    PortName::Kind kind;
    int32_t number;
    const char* key;
  } cases[] = {
      {"COM3", PortName::Kind::kCom, 3, "COM3"},
      {"com3", PortName::Kind::kCom, 3, "COM3"},
      {"COM12", PortName::Kind::kCom, 12, "COM12"},
      {"Com12:", PortName::Kind::kCom, 12, "COM12"},
      {"LPT1", PortName::Kind::kLpt, 1, "LPT1"},
      {"lpt2:", PortName::Kind::kLpt, 2, "LPT2"},
      {"COM9999", PortName::Kind::kCom, 9999, "COM9999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto port = ParsePortName(c.name);
    ASSERT_TRUE(port.has_value());
    EXPECT_EQ(port->kind, c.kind);
    EXPECT_EQ(port->number, c.number);
    EXPECT_EQ(port->Key(), c.key);
  }
}

TEST(PortNameTest, OtherNamesAreFilesOrPrinters) {
  // The near misses fix the grammar: a number from 1 to 9999 without a leading zero or a blank
  // before it, then at most one colon.
  for (const char* name : {"", "COM", "COM:", "COM0", "COM03", "COM3.txt", "COM3::", "COM 3",
                           "COMA", "COM10000", "EPSON", "c:\\visor.txt", "AUX", "LPT"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParsePortName(name).has_value());
  }
}

class PortMapTest : public ::testing::Test {
 protected:
  void Map(const std::string& key, const std::string& device) {
    settings_->Save("ZupRestaurantes", "Puertos", key, device);
  }

  TempFolder folder_;
  // The map refers to this store, so the store is declared first and outlives it.
  std::unique_ptr<SettingsStore> settings_ = NewIniSettingsStore(folder_.At("ZupRestaurantes.ini"));
  PortMap map_{*settings_};
};

TEST_F(PortMapTest, APortWithAnEntryIsItsDevice) {
  // The blanks around the device are dropped by the lookup.
  Map("COM3", " /dev/ttyUSB0 ");
  Map("COM12", "/dev/ttyACM1");
  Map("LPT1", "/dev/usb/lp0");
  EXPECT_EQ(map_.ComDevice(3), "/dev/ttyUSB0");
  EXPECT_EQ(map_.DeviceOf("com3:"), "/dev/ttyUSB0");
  EXPECT_EQ(map_.DeviceOf("COM12"), "/dev/ttyACM1");
  EXPECT_EQ(map_.DeviceOf("LPT1"), "/dev/usb/lp0");
}

TEST_F(PortMapTest, APortWithoutAnEntryIsTheFirstDeviceOfItsNumber) {
  // An empty entry counts as no entry, so COM4 still gets its default. Windows counts ports from 1
  // and these devices count from 0: COM4 gives ttyS3 and LPT3 gives lp2.
  Map("COM4", "");
  struct Case {
    const char* name;
    const char* device;
  } cases[] = {
      {"COM1", "/dev/ttyS0"}, {"COM4", "/dev/ttyS3"}, {"COM12", "/dev/ttyS11"},
      {"LPT1", "/dev/lp0"},   {"LPT3", "/dev/lp2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map_.DeviceOf(c.name), c.device);
  }
  EXPECT_FALSE(map_.DeviceOf("EPSON").has_value());
}

TEST_F(PortMapTest, AnInstallersChangeIsSeenAtTheNextLookup) {
  // Looking up before the change matters: a map that kept its first answer would fail the second
  // lookup.
  EXPECT_EQ(map_.ComDevice(2), "/dev/ttyS1");
  Map("COM2", "/dev/ttyUSB1");
  EXPECT_EQ(map_.ComDevice(2), "/dev/ttyUSB1");
}

}  // namespace
}  // namespace platform
