/*
 * Tests the PuertoCom control against a pseudo terminal that plays the device at the other end of
 * the line. The fixture maps COM3 to that terminal in the settings; a test then sets up the
 * control, opens the port and looks at the line settings or the bytes from the far side. Received
 * bytes are noticed by polling, so event tests run the program's loop for multiples of
 * kIntervaloSondeoMs. The last test swaps the port for a recording and needs no device at all.
 */
#include "core/puerto_com.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "comun/programa_prueba.h"
#include "platform/form.h"
#include "platform/pseudo_terminal.h"
#include "platform/serial_port_recording.h"

namespace {

// A form holding the control as the system's forms do.
class FrmPrueba : public platform::Form {
 public:
  explicit FrmPrueba(Programa& p) : Form(p.Pantalla(), "frmPrueba"), p_(p) {}

  // Declared before the control, whose initializer uses it; members are built in the order of
  // declaration.
  Programa& p_;
  ::PuertoCom PuertoCom{p_, this, "PuertoCom"};
};

class PuertoComTest : public ::testing::Test {
 protected:
  PuertoComTest() { Mapea("COM3", pty_.device()); }

  void Mapea(const std::string& puerto, const std::string& dispositivo) {
    prueba_.p().Ajustes().Save("ZupRestaurantes", "Puertos", puerto, dispositivo);
  }
  // The presets the start-up runs on a printer's port.
  void Preajusta(int16_t puerto) {
    PuertoCom().SetCommPort(puerto);
    if (PuertoCom().PortOpen()) PuertoCom().SetPortOpen(false);
    // Handshaking and settings are given while the port is closed; the control keeps them and
    // applies them to the device when it opens.
    PuertoCom().SetHandshaking(comXOnXoff);
    PuertoCom().SetCommPort(puerto);
    PuertoCom().SetSettings("9600,N,8,1");
    PuertoCom().SetPortOpen(true);
  }
  ::PuertoCom& PuertoCom() { return frm_.PuertoCom; }
  void Abre() {
    PuertoCom().SetCommPort(3);
    PuertoCom().SetPortOpen(true);
  }

  ProgramaPrueba prueba_;
  platform::PseudoTerminal pty_;
  // Declared last so that it is destroyed first, while the program and the terminal it uses still
  // exist.
  FrmPrueba frm_{prueba_.p()};
};

TEST_F(PuertoComTest, PortOpenOpensTheMappedDeviceWithSettingsAndHandshaking) {
  Preajusta(3);
  EXPECT_TRUE(PuertoCom().PortOpen());
  EXPECT_TRUE(pty_.PortSideOpen());
  termios t = pty_.LineSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  // No CSTOPB means one stop bit, the last 1 of the settings.
  EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
  // XOn/XOff has to hold in both directions, hence IXON and IXOFF, and the hardware lines must
  // stay out of it.
  EXPECT_NE(t.c_iflag & IXON, 0u);
  EXPECT_NE(t.c_iflag & IXOFF, 0u);
  EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);

  PuertoCom().SetPortOpen(false);
  EXPECT_FALSE(PuertoCom().PortOpen());
  EXPECT_FALSE(pty_.PortSideOpen());
  // Closing a port that is already closed passes without an error.
  PuertoCom().SetPortOpen(false);
}

TEST_F(PuertoComTest, ChangesWhileOpenApplyAtOnce) {
  Abre();
  PuertoCom().SetSettings("4800,n,8,2");
  PuertoCom().SetHandshaking(comRTS);
  termios t = pty_.LineSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B4800));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
  // Changing to RTS on the open port must also take software flow control off, not just add the
  // hardware kind.
  EXPECT_EQ(t.c_iflag & IXON, 0u);
  EXPECT_EQ(PuertoCom().Settings(), "4800,n,8,2");
}

TEST_F(PuertoComTest, RefusesWhatTheControlRefuses) {
  // A mapping to a path with no device behind it, for the case of the missing device.
  Mapea("COM5", prueba_.Fichero("no/ttyS4"));
  struct Caso {
    const char* que;
    std::function<void()> sentencia;
    int32_t error;
  } casos[] = {
      {"settings with the data bits first", [&] { PuertoCom().SetSettings("9600,8,N,1"); }, 380},
      {"handshaking 4", [&] { PuertoCom().SetHandshaking(4); }, 380},
      {"a negative port", [&] { PuertoCom().SetCommPort(-1); }, 380},
      {"a negative threshold", [&] { PuertoCom().SetRThreshold(-1); }, 380},
      {"port 0",
       [&] {
         // Port 0 is taken as a number here and fails when the port is opened; a negative one is
         // refused at once.
         PuertoCom().SetCommPort(0);
         PuertoCom().SetPortOpen(true);
       },
       platform::kInvalidPortNumber},
      {"a missing device",
       [&] {
         PuertoCom().SetCommPort(5);
         PuertoCom().SetPortOpen(true);
       },
       platform::kInvalidPortNumber},
      {"output while closed", [&] { PuertoCom().SetOutput("x"); }, platform::kPortNotOpen},
      {"input while closed", [&] { PuertoCom().Input(); }, platform::kPortNotOpen},
      {"the count while closed", [&] { PuertoCom().InBufferCount(); }, platform::kPortNotOpen},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.que);
    EXPECT_EQ(ErrorDe(caso.sentencia), caso.error);
    EXPECT_FALSE(PuertoCom().PortOpen());
  }
  // The refused values left no trace: settings and handshaking are still the defaults.
  EXPECT_EQ(PuertoCom().Settings(), "9600,N,8,1");
  EXPECT_EQ(PuertoCom().Handshaking(), comNone);
}

TEST_F(PuertoComTest, AnOpenPortKeepsItsNumberAndOpensOnce) {
  Abre();
  EXPECT_EQ(ErrorDe([&] { PuertoCom().SetCommPort(4); }), platform::kPortOpenNotValid);
  EXPECT_EQ(ErrorDe([&] { PuertoCom().SetPortOpen(true); }), platform::kPortAlreadyOpen);
  EXPECT_EQ(PuertoCom().CommPort(), 3);
  EXPECT_TRUE(PuertoCom().PortOpen());

  // A second control on the same device is refused as well, so the check goes beyond the control's
  // own state.
  FrmPrueba otra(prueba_.p());
  otra.PuertoCom.SetCommPort(3);
  EXPECT_EQ(ErrorDe([&] { otra.PuertoCom.SetPortOpen(true); }), platform::kPortAlreadyOpen);
}

TEST_F(PuertoComTest, OutputSendsWindows1252Bytes) {
  Abre();
  PuertoCom().SetOutput("Año 5€\r\n");
  // Eight characters give eight bytes: the ñ goes out as F1 and the euro sign as 80, although both
  // take several bytes in UTF-8.
  EXPECT_EQ(pty_.ReadSent(8), "A\xF1o 5\x80\r\n");
}

TEST_F(PuertoComTest, InputTakesWhatCameInputLenAtATime) {
  Abre();
  pty_.SendToPort("AB\xE9");
  EXPECT_EQ(PuertoCom().InBufferCount(), 3);
  // With a length of 2 the three waiting bytes come as AB, then the single E9 turned into é, then
  // an empty text instead of an error.
  PuertoCom().SetInputLen(2);
  EXPECT_EQ(PuertoCom().Input(), "AB");
  EXPECT_EQ(PuertoCom().Input(), "é");
  EXPECT_EQ(PuertoCom().Input(), "");
  EXPECT_EQ(PuertoCom().InBufferCount(), 0);
}

TEST_F(PuertoComTest, OnCommComesForEveryCharacterReadOneAtATime) {
  std::string leido;
  std::vector<int16_t> eventos;
  PuertoCom().OnComm = [&] {
    eventos.push_back(PuertoCom().CommEvent());
    leido += PuertoCom().Input();
  };
  PuertoCom().SetRThreshold(1);
  // The handler takes one byte per event, so the bytes still waiting must raise further events:
  // three characters, three events, all within one polling interval.
  PuertoCom().SetInputLen(1);
  Abre();
  pty_.SendToPort("12\r");
  prueba_.p().Bucle().RunFor(PuertoCom::kIntervaloSondeoMs);
  EXPECT_EQ(leido, "12\r");
  EXPECT_EQ(eventos, (std::vector<int16_t>{comEvReceive, comEvReceive, comEvReceive}));
}

// With a threshold of 2, one byte is silent and the second raises an event. Later polls with the
// same two bytes stay quiet, and a third byte raises the second event, as the count of 3 is over
// the threshold and has grown.
TEST_F(PuertoComTest, AHandlerThatReadsNothingHearsOnlyOfNewBytes) {
  int eventos = 0;
  PuertoCom().OnComm = [&] { ++eventos; };
  PuertoCom().SetRThreshold(2);
  Abre();
  pty_.SendToPort("a");
  prueba_.p().Bucle().RunFor(PuertoCom::kIntervaloSondeoMs);
  EXPECT_EQ(eventos, 0);
  pty_.SendToPort("b");
  prueba_.p().Bucle().RunFor(3 * PuertoCom::kIntervaloSondeoMs);
  EXPECT_EQ(eventos, 1);
  pty_.SendToPort("c");
  prueba_.p().Bucle().RunFor(PuertoCom::kIntervaloSondeoMs);
  EXPECT_EQ(eventos, 2);
  EXPECT_EQ(PuertoCom().InBufferCount(), 3);
}

// The threshold is left at its default, which keeps OnComm silent; the bytes can still be fetched
// with Input.
TEST_F(PuertoComTest, WithoutAThresholdNoEventComesAndTheBytesWait) {
  int eventos = 0;
  PuertoCom().OnComm = [&] { ++eventos; };
  Abre();
  pty_.SendToPort("xyz");
  prueba_.p().Bucle().RunFor(2 * PuertoCom::kIntervaloSondeoMs);
  EXPECT_EQ(eventos, 0);
  EXPECT_EQ(PuertoCom().Input(), "xyz");
}

TEST_F(PuertoComTest, UnloadingTheFormClosesThePortAndTheDesignComesBack) {
  frm_.Load();
  // Changed after the load, so the default values found at the end can only come from loading the
  // form again.
  PuertoCom().SetSettings("4800,N,8,1");
  Abre();
  frm_.Unload();
  EXPECT_FALSE(PuertoCom().PortOpen());
  EXPECT_FALSE(pty_.PortSideOpen());
  frm_.Load();
  EXPECT_EQ(PuertoCom().CommPort(), 1);
  EXPECT_EQ(PuertoCom().Settings(), "9600,N,8,1");
}

TEST_F(PuertoComTest, ATestCanWatchThePortsThroughARecording) {
  auto grabacion = std::make_shared<platform::SerialRecording>();
  // The factory is replaced before the port is opened, so the control gets a recording port in
  // place of a real device.
  prueba_.p().Parte<PuertosSerie>().Nuevo = [grabacion] {
    return platform::NewRecordingSerialPort(grabacion);
  };
  FrmPrueba frm(prueba_.p());
  frm.PuertoCom.SetCommPort(4);
  frm.PuertoCom.SetHandshaking(comXOnXoff);
  frm.PuertoCom.SetPortOpen(true);
  frm.PuertoCom.SetOutput("Hola");
  frm.PuertoCom.SetPortOpen(false);
  // Port 4 has no mapping in this fixture and becomes /dev/ttyS3, one less than its number. The
  // handshaking chosen before the opening is part of the open entry.
  EXPECT_EQ(grabacion->Described(), (std::vector<std::string>{
                                        "open /dev/ttyS3 9600,N,8,1 1",
                                        "write /dev/ttyS3 Hola",
                                        "close /dev/ttyS3",
                                    }));
}

}  // namespace
