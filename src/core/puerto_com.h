#ifndef ZOV_CORE_PUERTO_COM_H_
#define ZOV_CORE_PUERTO_COM_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/form_event.h"
#include "platform/serial_port.h"

class Programa;

// The serial communications control's constants that the system names.
inline constexpr int16_t comNone = 0;
inline constexpr int16_t comXOnXoff = 1;
inline constexpr int16_t comRTS = 2;
inline constexpr int16_t comRTSXOnXOff = 3;
inline constexpr int16_t comEvReceive = 2;

// Where the PuertoCom controls of one program get their ports: the termios
// back end, unless a test puts a recording one here before a control opens.
struct PuertosSerie {
  explicit PuertosSerie(Programa&) {}

  std::function<std::unique_ptr<platform::SerialPort>()> Nuevo = [] {
    return platform::NewTermiosSerialPort();
  };
};

// The serial port control of a form, in place of the serial communications
// control: set CommPort, Settings and Handshaking, then PortOpen; Output
// sends text, Input and InBufferCount read what came. Port n is the device
// that the installation's port map gives COMn (platform/port_map.h).
//
// While the port is open the control looks at it every 50 ms on the form's
// event loop and keeps what came in its receive buffer (at most 1024 bytes;
// the rest waits on the device). When something new came and the buffer
// holds RThreshold bytes or more (RThreshold above 0), it raises OnComm with
// CommEvent comEvReceive, again and again while the handler reads and the
// buffer still holds that many, so a handler that reads one character at a
// time (InputLen 1) gets an event for each. A failing look is tried again at
// the next one; errors of the handler reach the loop, as every event's do.
//
// Texts are UTF-8 in the program and Windows-1252 bytes on the line. Closing
// the port (PortOpen false, unloading the form, destroying the control)
// drops the receive buffer. The properties restart from their design at
// every load of the form, as the form's other controls do.
class PuertoCom final : public platform::Control {
 public:
  static constexpr int64_t kIntervaloSondeoMs = 50;
  static constexpr size_t kTamanoBufferEntrada = 1024;

  PuertoCom(Programa& p, platform::Form* form, std::string name, int16_t index = -1);
  ~PuertoCom() override;

  // 1 by default. Raises Error(380) for a negative number and
  // Error(kPortOpenNotValid) while the port is open.
  int16_t CommPort() const { return comm_port_; }
  void SetCommPort(int16_t puerto);

  // comNone (default) to comRTSXOnXOff; others raise Error(380). While the
  // port is open it applies at once, and a device that refuses it raises
  // the port's error with the value unchanged.
  int16_t Handshaking() const { return handshaking_; }
  void SetHandshaking(int16_t valor);

  // "9600,N,8,1" by default, kept as set. A text that
  // platform::ParseSerialSettings refuses raises Error(380). While the port
  // is open it applies at once, as Handshaking does.
  const std::string& Settings() const { return settings_; }
  void SetSettings(const std::string& texto);

  // Setting true opens the mapped device of CommPort with the settings and
  // handshaking, with an empty receive buffer: Error(kPortAlreadyOpen) when
  // already open, Error(kInvalidPortNumber) while CommPort is 0, and the
  // port's errors of Open (a missing device: kInvalidPortNumber; one that is
  // taken: kPortAlreadyOpen), the port staying closed. Setting false closes
  // it; nothing happens when it is closed.
  bool PortOpen() const;
  void SetPortOpen(bool abrir);

  // Received bytes that raise OnComm; 0 (default) raises none. Negative
  // values raise Error(380).
  int16_t RThreshold() const { return r_threshold_; }
  void SetRThreshold(int16_t bytes);
  // Characters Input takes at most; 0 (default) takes all. Negative values
  // raise Error(380).
  int16_t InputLen() const { return input_len_; }
  void SetInputLen(int16_t caracteres);

  // Sends the text as Windows-1252 bytes. Raises Error(kPortNotOpen) when
  // closed and the port's write errors.
  void SetOutput(const std::string& texto);
  // Takes what came (InputLen characters at most) out of the receive
  // buffer, first looking at the port; "" when nothing came. Raises
  // Error(kPortNotOpen) when closed and Error(kCommReadError) when the
  // device fails.
  std::string Input();
  // The bytes in the receive buffer, first looking at the port. Errors as
  // Input.
  int16_t InBufferCount();

  // The event of the last OnComm; 0 before any.
  int16_t CommEvent() const { return comm_event_; }
  platform::Event<> OnComm;

 protected:
  bool Windowed() const override { return false; }
  void FormUnloaded() override { Cierra(); }
  void SaveDesign() override;
  void RestoreDesign() override;

 private:
  struct Propiedades {
    int16_t comm_port;
    int16_t handshaking;
    std::string settings;
    int16_t r_threshold;
    int16_t input_len;
  };

  // Moves what waits on the device into the receive buffer.
  void Recibe();
  // The 50 ms look while the port is open.
  void Sondea();
  void Cierra();
  void ExigeAbierto() const;

  Programa& p_;
  platform::EventLoop& bucle_;
  std::unique_ptr<platform::SerialPort> puerto_;
  int16_t comm_port_ = 1;
  int16_t handshaking_ = comNone;
  std::string settings_ = "9600,N,8,1";
  platform::SerialSettings valores_;
  int16_t r_threshold_ = 0;
  int16_t input_len_ = 0;
  int16_t comm_event_ = 0;
  std::string entrada_;
  // Bytes taken by Input so far, so the look can tell a handler that read.
  uint64_t leidos_ = 0;
  platform::EventLoop::TimerId sondeo_ = 0;
  Propiedades diseno_{1, comNone, "9600,N,8,1", 0, 0};
};

#endif  // ZOV_CORE_PUERTO_COM_H_
