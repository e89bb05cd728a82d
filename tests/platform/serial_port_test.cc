/*
 * Checks the serial port layer from the settings text down to the line. ParseSerialSettings turns
 * text into SerialSettings, SerialTermios turns those into a termios, and the termios back end
 * applies them to a device, here a pseudo-terminal. A shared contract suite then runs the same
 * tests on that back end and on the recording one, each reached through a FarEnd that plays the
 * other side of the line. Failures are compared by error number, taken with ErrorDe.
 */
#include "platform/serial_port.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "comun/errores_prueba.h"
#include "platform/pseudo_terminal.h"
#include "platform/serial_port_recording.h"
#include "platform/serial_port_termios.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

// Stop bits are kept in tenths so that 1.5 stays an integer: 1 is 10, 1.5 is 15 and 2 is 20.
// Parity is read in either case and stored as a capital, which is why "9600,n,8,1" is written back
// with N.
TEST(SerialSettingsTest, ReadsTheControlsSettingsTexts) {
  struct Case {
    const char* text;
    SerialSettings expected;
    const char* canonical;
  } cases[] = {
      {"9600,N,8,1", {9600, 'N', 8, 10}, "9600,N,8,1"},
      {"9600,n,8,1", {9600, 'N', 8, 10}, "9600,N,8,1"},
      {"19200,E,7,2", {19200, 'E', 7, 20}, "19200,E,7,2"},
      {"110,o,5,1.5", {110, 'O', 5, 15}, "110,O,5,1.5"},
      {"256000,M,8,1", {256000, 'M', 8, 10}, "256000,M,8,1"},
      {"1200,s,4,1", {1200, 'S', 4, 10}, "1200,S,4,1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = ParseSerialSettings(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.expected);
    EXPECT_EQ(FormatSerialSettings(*parsed), c.canonical);
  }
}

// The form is strict: no blanks, no plus sign, no fifth field, and rates and stop bits must be
// among the known ones. "1.0" is refused although its value equals 1.
TEST(SerialSettingsTest, RefusesAnyOtherText) {
  for (const char* text : {"9600,8,N,1", "", "9600,N,8", "9600,N,8,1,", "9601,N,8,1", " 9600,N,8,1",
                           "9600,N,8,1 ", "+9600,N,8,1", "9600,X,8,1", "9600,NN,8,1", "9600,,8,1",
                           "9600,N,9,1", "9600,N,3,1", "9600,N,8,3", "9600,N,8,1.0", "0,N,8,1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseSerialSettings(text).has_value());
  }
}

TEST(SerialErrorTest, NumbersCarryTheControlsTexts) {
  try {
    RaiseSerial(kInvalidPortNumber);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 8002);
    EXPECT_EQ(e.description(), "Invalid port number");
  }
  EXPECT_EQ(kPortAlreadyOpen, 8005);
  EXPECT_EQ(SerialErrorDescription(kPortAlreadyOpen), "Port already open");
  EXPECT_EQ(SerialErrorDescription(kPortNotOpen), "Operation valid only when the port is open");
}

// Each case starts from a line with terminal processing on and checks that the settings replace
// it, rather than being added to what was there.
TEST(SerialTermiosTest, BuildsARawLineWithTheSettings) {
  struct Case {
    const char* settings;
    Handshaking handshaking;
    speed_t speed;
    tcflag_t size;
    tcflag_t parity;  // PARENB, PARODD and CMSPAR as set
    bool two_stop_bits;
    bool xon_xoff;
    bool rts_cts;
  } cases[] = {
      {"9600,N,8,1", Handshaking::kXonXoff, B9600, CS8, 0, false, true, false},
      {"19200,E,7,2", Handshaking::kNone, B19200, CS7, PARENB, true, false, false},
      {"4800,O,6,1", Handshaking::kRts, B4800, CS6, PARENB | PARODD, false, false, true},
      {"1200,M,5,1.5", Handshaking::kRtsXonXoff, B1200, CS5, PARENB | PARODD | CMSPAR, true, true,
       true},
      {"115200,S,8,1", Handshaking::kNone, B115200, CS8, PARENB | CMSPAR, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    termios t{};
    // What a fresh terminal has on: all of it must go.
    t.c_iflag = ICRNL | IXANY | INPCK;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ICANON | ECHO | ISIG;
    // Stop bits, parity and RTS/CTS start switched on, so the 9600,N,8,1 case passes only if the
    // function clears them as well as setting others.
    t.c_cflag = CSTOPB | PARENB | CRTSCTS;
    ASSERT_EQ(SerialTermios(*ParseSerialSettings(c.settings), c.handshaking, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    // With CMSPAR the parity bit is constant: PARODD added makes it mark, and without PARODD it is
    // space. Comparing all three flags tells M from O and S from E.
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
    // termios has a single flag for longer stop bits, so 1.5 sets CSTOPB just as 2 does.
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xon_xoff);
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xon_xoff);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rts_cts);
    EXPECT_EQ(t.c_iflag & (ICRNL | IXANY | INPCK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // CLOCAL makes the line ignore the modem control signals, so a device that does not drive
    // carrier detect still works. Without CREAD nothing would be received.
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_NE(t.c_cflag & CREAD, 0u);
    // With VMIN and VTIME both 0 a read returns at once with whatever has arrived, even nothing,
    // so the caller is never blocked.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
  }
}

// These texts all parse, so the refusal comes from SerialTermios: termios has no constant for
// these two rates and its smallest character size is CS5.
TEST(SerialTermiosTest, RefusesWhatTermiosCannotSetAndLeavesTheLine) {
  struct Case {
    const char* settings;
    int32_t error;
  } cases[] = {
      {"14400,N,8,1", kBaudRateUnsupported},
      {"256000,N,8,1", kBaudRateUnsupported},
      {"9600,N,4,1", kByteSizeInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    termios t{};
    // Serves as a marker. A successful conversion clears ICANON, so finding it still set shows
    // that a refused one did not touch the flags.
    t.c_lflag = ICANON;
    EXPECT_EQ(SerialTermios(*ParseSerialSettings(c.settings), Handshaking::kNone, &t), c.error);
    EXPECT_EQ(t.c_lflag, static_cast<tcflag_t>(ICANON));
  }
}

// Errors that mean there is no usable serial device become kInvalidPortNumber, while a busy device
// or denied access becomes kPortAlreadyOpen.
TEST(SerialTermiosTest, OpenErrorsMapToTheControlsNumbers) {
  struct Case {
    int error_number;
    int32_t expected;
  } cases[] = {
      {ENOENT, kInvalidPortNumber}, {ENXIO, kInvalidPortNumber},     {ENODEV, kInvalidPortNumber},
      {ENOTTY, kInvalidPortNumber}, {EISDIR, kInvalidPortNumber},    {EIO, kInvalidPortNumber},
      {EBUSY, kPortAlreadyOpen},    {EWOULDBLOCK, kPortAlreadyOpen}, {EACCES, kPortAlreadyOpen},
      {EPERM, kPortAlreadyOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error_number);
    EXPECT_EQ(SerialOpenError(c.error_number), c.expected);
  }
}

// The real back end on a pseudo-terminal: what the line keeps (a
// pseudo-terminal always reads back 8 data bits and no parity).
class TermiosPortTest : public ::testing::Test {
 protected:
  PseudoTerminal pty_;
  // Declared after pty_, so it is destroyed first and the port goes away while the pseudo-terminal
  // still exists.
  std::unique_ptr<SerialPort> port_ = NewTermiosSerialPort();
};

TEST_F(TermiosPortTest, OpenAppliesSettingsAndHandshakingToTheLine) {
  struct Case {
    const char* settings;
    Handshaking handshaking;
    speed_t speed;
    bool two_stop_bits;
    bool xon_xoff;
    bool rts_cts;
  } cases[] = {
      {"9600,N,8,1", Handshaking::kXonXoff, B9600, false, true, false},
      {"2400,N,8,2", Handshaking::kNone, B2400, true, false, false},
      {"19200,N,8,1", Handshaking::kRts, B19200, false, false, true},
      {"115200,N,8,1", Handshaking::kRtsXonXoff, B115200, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    // The parsed settings are dereferenced unchecked, here and in the tests below, so each text
    // must be one that ParseSerialSettings accepts.
    port_->Open(pty_.device(), *ParseSerialSettings(c.settings), c.handshaking);
    // Read from the pseudo-terminal and not from the port, so it shows what really reached the
    // line.
    termios t = pty_.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, 0u);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xon_xoff);
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xon_xoff);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rts_cts);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // The next round opens the same port again, which would fail with kPortAlreadyOpen if it were
    // still open.
    port_->Close();
  }
}

// The second settings differ from the first in rate, stop bits and handshaking, so each check
// fails if Configure leaves the old value.
TEST_F(TermiosPortTest, ConfigureChangesTheOpenLine) {
  port_->Open(pty_.device(), *ParseSerialSettings("9600,N,8,1"), Handshaking::kNone);
  port_->Configure(*ParseSerialSettings("4800,N,8,2"), Handshaking::kXonXoff);
  termios t = pty_.LineSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B4800));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_NE(t.c_iflag & IXON, 0u);
}

// A refused Open must leave nothing half open, which the second Open on the same port confirms. A
// refused Configure must neither close the port nor alter the line.
TEST_F(TermiosPortTest, SettingsTheLineRefusesKeepThePortClosedOrAsItWas) {
  EXPECT_EQ(ErrorDe([&] {
              port_->Open(pty_.device(), *ParseSerialSettings("14400,N,8,1"), Handshaking::kNone);
            }),
            kBaudRateUnsupported);
  EXPECT_FALSE(port_->IsOpen());
  port_->Open(pty_.device(), *ParseSerialSettings("9600,N,8,1"), Handshaking::kNone);
  EXPECT_EQ(
      ErrorDe([&] { port_->Configure(*ParseSerialSettings("9600,N,4,1"), Handshaking::kNone); }),
      kByteSizeInvalid);
  EXPECT_TRUE(port_->IsOpen());
  termios t = pty_.LineSettings();
  // Both the old and the refused settings ask for 9600, so this shows that the rate was not lost
  // on the way.
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
}

// The path names no terminal device, so opening it must fail as an invalid port and leave the port
// closed, not go on with a plain file.
TEST_F(TermiosPortTest, AFileThatIsNoSerialLineIsAnInvalidPort) {
  TempFolder folder;
  std::string file = folder.File("COM3");
  EXPECT_EQ(ErrorDe([&] { port_->Open(file, SerialSettings{}, Handshaking::kNone); }),
            kInvalidPortNumber);
  EXPECT_FALSE(port_->IsOpen());
}

// The far end of a line, for the suite that every back end must pass.
class FarEnd {
 public:
  virtual ~FarEnd() = default;
  // May be called more than once on the same far end. Ports made this way compete for the one
  // Device(), which the tests of a taken device need.
  virtual std::unique_ptr<SerialPort> NewPort() = 0;
  virtual std::string Device() = 0;
  virtual std::string MissingDevice() = 0;
  // The first count bytes the ports sent on Device().
  virtual std::string Received(size_t count) = 0;
  virtual void Send(const std::string& bytes) = 0;
  // Asks the device side, independently of SerialPort::IsOpen, so a port that merely claims to be
  // closed is caught.
  virtual bool DeviceOpen() = 0;
};

// Runs the contract against real system calls: the port opens the pseudo-terminal's device while
// this object reads and writes at its other side.
class PseudoTerminalEnd final : public FarEnd {
 public:
  std::unique_ptr<SerialPort> NewPort() override { return NewTermiosSerialPort(); }
  std::string Device() override { return pty_.device(); }
  // A path inside the test's own temporary folder, so the result does not depend on which serial
  // devices the machine has.
  std::string MissingDevice() override { return folder_.At("no/ttyS9"); }
  std::string Received(size_t count) override { return pty_.ReadSent(count); }
  void Send(const std::string& bytes) override { pty_.SendToPort(bytes); }
  bool DeviceOpen() override { return pty_.PortSideOpen(); }

 private:
  PseudoTerminal pty_;
  TempFolder folder_;
};

// Runs the contract in memory. The device names are just keys in the recording, so no such device
// has to exist.
class RecordingEnd final : public FarEnd {
 public:
  // The missing name must be marked beforehand, because the recording accepts other names, as
  // Device() shows without any setup.
  RecordingEnd() { recording_->SetMissing("/dev/ttyS9"); }
  // Each port gets the same recording, which is how a second port can find the device taken by the
  // first.
  std::unique_ptr<SerialPort> NewPort() override { return NewRecordingSerialPort(recording_); }
  std::string Device() override { return "/dev/ttyS2"; }
  std::string MissingDevice() override { return "/dev/ttyS9"; }
  std::string Received(size_t count) override {
    // Sent gives everything written so far, so it is cut to the count asked for. With fewer bytes
    // the shorter text is returned and the comparison fails.
    return recording_->Sent(Device()).substr(0, count);
  }
  void Send(const std::string& bytes) override { recording_->Receive(Device(), bytes); }
  bool DeviceOpen() override { return recording_->IsOpen(Device()); }

 private:
  std::shared_ptr<SerialRecording> recording_ = std::make_shared<SerialRecording>();
};

// The parameter is a factory rather than a ready object, so each test gets its own far end with no
// bytes or open ports left over from another.
class SerialPortContractTest
    : public ::testing::TestWithParam<std::function<std::unique_ptr<FarEnd>()>> {
 protected:
  void Open(SerialPort& port) {
    port.Open(end_->Device(), *ParseSerialSettings("9600,N,8,1"), Handshaking::kXonXoff);
  }

  std::unique_ptr<FarEnd> end_ = GetParam()();
  // Initialised from end_, so it has to stay declared after it. The reverse order of destruction
  // also removes the port before its far end.
  std::unique_ptr<SerialPort> port_ = end_->NewPort();
};

TEST_P(SerialPortContractTest, BytesWrittenArriveUnchanged) {
  Open(*port_);
  // The explicit length is needed because of the zero byte in the middle, where a plain conversion
  // would stop. Nine characters are written out, and the tenth is the literal's closing zero. Line
  // ends, 0xFF and escape are the bytes that terminal processing would be likely to change.
  const std::string bytes("A\n\r\0\xFF\x1B@ z", 10);
  port_->Write(bytes);
  EXPECT_EQ(end_->Received(bytes.size()), bytes);
}

// Reading with nothing waiting returns an empty text instead of blocking or failing. Of the seven
// bytes sent, the first read takes 3 and leaves 4 for the next.
TEST_P(SerialPortContractTest, ReadTakesWhatCameAtMostMaxBytes) {
  Open(*port_);
  EXPECT_EQ(port_->Read(100), "");
  end_->Send("12345\r\n");
  EXPECT_EQ(port_->Read(3), "123");
  EXPECT_EQ(port_->Read(100), "45\r\n");
  EXPECT_EQ(port_->Read(100), "");
}

TEST_P(SerialPortContractTest, CloseReleasesTheDevice) {
  Open(*port_);
  EXPECT_TRUE(port_->IsOpen());
  EXPECT_TRUE(end_->DeviceOpen());
  port_->Close();
  EXPECT_FALSE(port_->IsOpen());
  EXPECT_FALSE(end_->DeviceOpen());
  // Closing a closed port does nothing and raises no error.
  port_->Close();
  auto other = end_->NewPort();
  // A new port can take the device only if the first one really released it.
  Open(*other);
  EXPECT_TRUE(other->IsOpen());
}

// Two different causes give the same number: this port is already open, or another port holds the
// device. In the first case the port must stay open, and in the second the newcomer must stay
// closed.
TEST_P(SerialPortContractTest, ADeviceTakenOrThisPortOpenAgainIsAlreadyOpen) {
  Open(*port_);
  EXPECT_EQ(ErrorDe([&] { Open(*port_); }), kPortAlreadyOpen);
  EXPECT_TRUE(port_->IsOpen());
  auto other = end_->NewPort();
  EXPECT_EQ(ErrorDe([&] { Open(*other); }), kPortAlreadyOpen);
  EXPECT_FALSE(other->IsOpen());
}

// SerialSettings{} is enough here, since the device is missing whatever the settings are.
TEST_P(SerialPortContractTest, AMissingDeviceIsAnInvalidPortNumber) {
  EXPECT_EQ(
      ErrorDe([&] { port_->Open(end_->MissingDevice(), SerialSettings{}, Handshaking::kNone); }),
      kInvalidPortNumber);
  EXPECT_FALSE(port_->IsOpen());
}

// Reading from a closed port is an error, unlike reading from an open one with nothing waiting,
// which gives an empty text.
TEST_P(SerialPortContractTest, AClosedPortRefusesToWorkTheLine) {
  EXPECT_EQ(ErrorDe([&] { port_->Write("x"); }), kPortNotOpen);
  EXPECT_EQ(ErrorDe([&] { port_->Read(10); }), kPortNotOpen);
  EXPECT_EQ(ErrorDe([&] { port_->Configure(SerialSettings{}, Handshaking::kNone); }), kPortNotOpen);
}

// The bytes are sent while the port is open but never read. Opening again must discard them, so
// that an old answer is not taken for a new one.
TEST_P(SerialPortContractTest, OpeningStartsWithAnEmptyReceiveBuffer) {
  Open(*port_);
  end_->Send("old");
  port_->Close();
  Open(*port_);
  EXPECT_EQ(port_->Read(100), "");
}

// The order of the factories matters: the name function calls index 0 Termios and anything else
// Recording, so a third back end needs a name of its own there.
INSTANTIATE_TEST_SUITE_P(
    BackEnds, SerialPortContractTest,
    ::testing::Values(
        []() -> std::unique_ptr<FarEnd> { return std::make_unique<PseudoTerminalEnd>(); },
        []() -> std::unique_ptr<FarEnd> { return std::make_unique<RecordingEnd>(); }),
    [](const auto& back_end) { return back_end.index == 0 ? "Termios" : "Recording"; });

// Settings are logged in their canonical form, so "e" appears as E, and the number at the end is
// the handshaking: 1 for kXonXoff and 0 for kNone. Two writes stay two entries although Sent joins
// their bytes. The second Close adds no entry because the port is already closed.
TEST(SerialRecordingTest, KeepsEveryOperationInOrder) {
  auto recording = std::make_shared<SerialRecording>();
  auto port = NewRecordingSerialPort(recording);
  port->Open("/dev/ttyS2", *ParseSerialSettings("9600,N,8,1"), Handshaking::kXonXoff);
  port->Configure(*ParseSerialSettings("19200,e,7,2"), Handshaking::kNone);
  port->Write("AB");
  port->Write("C");
  port->Close();
  port->Close();
  EXPECT_EQ(recording->Described(), (std::vector<std::string>{
                                        "open /dev/ttyS2 9600,N,8,1 1",
                                        "configure /dev/ttyS2 19200,E,7,2 0",
                                        "write /dev/ttyS2 AB",
                                        "write /dev/ttyS2 C",
                                        "close /dev/ttyS2",
                                    }));
  EXPECT_EQ(recording->Sent("/dev/ttyS2"), "ABC");
}

TEST(SerialRecordingTest, AMissingDeviceCanComeBack) {
  auto recording = std::make_shared<SerialRecording>();
  recording->SetMissing("/dev/ttyS0");
  auto port = NewRecordingSerialPort(recording);
  EXPECT_EQ(ErrorDe([&] { port->Open("/dev/ttyS0", SerialSettings{}, Handshaking::kNone); }),
            kInvalidPortNumber);
  // The failed Open leaves no entry, so the list holds just operations that took place.
  EXPECT_TRUE(recording->operations().empty());
  // Passing false takes the mark away, and the same port object that failed before can now open
  // the device.
  recording->SetMissing("/dev/ttyS0", false);
  port->Open("/dev/ttyS0", SerialSettings{}, Handshaking::kNone);
  EXPECT_TRUE(recording->IsOpen("/dev/ttyS0"));
}

}  // namespace
}  // namespace platform
