/*
 * Drives a serial line from a form's event loop: opening the port starts a timer, each tick moves
 * waiting bytes into one receive buffer and, once enough are there, raises the event whose handler
 * takes them out with Input. Input and InBufferCount also fetch from the device themselves, so the
 * buffer can grow between ticks. Setters check their value first, and new line settings go
 * straight to an open port. Closing stops the timer and empties the buffer.
 */
#include "core/puerto_com.h"

#include <algorithm>
#include <utility>

#include "core/programa.h"
#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/form.h"
#include "platform/port_map.h"

namespace {

[[noreturn]] void ValorNoValido() { platform::Raise(platform::kInvalidPropertyValue); }

platform::Handshaking ComoHandshaking(int16_t valor) {
  return static_cast<platform::Handshaking>(valor);
}

}  // namespace

// valores_ is parsed from settings_, so settings_ must stay declared before it in the class.
PuertoCom::PuertoCom(Programa& p, platform::Form* form, std::string name, int16_t index)
    : Control(form, std::move(name), index),
      p_(p),
      bucle_(form->loop()),
      valores_(*platform::ParseSerialSettings(settings_)) {}

PuertoCom::~PuertoCom() { Cierra(); }

void PuertoCom::SetCommPort(int16_t puerto) {
  if (puerto < 0) ValorNoValido();
  if (PortOpen()) platform::RaiseSerial(platform::kPortOpenNotValid);
  comm_port_ = puerto;
}

void PuertoCom::SetHandshaking(int16_t valor) {
  if (valor < comNone || valor > comRTSXOnXOff) ValorNoValido();
  if (PortOpen()) puerto_->Configure(valores_, ComoHandshaking(valor));
  handshaking_ = valor;
}

void PuertoCom::SetSettings(const std::string& texto) {
  auto valores = platform::ParseSerialSettings(texto);
  if (!valores) ValorNoValido();
  // The port gets the new values before either member changes, so settings_ and valores_ still
  // match each other when Configure raises.
  if (PortOpen()) puerto_->Configure(*valores, ComoHandshaking(handshaking_));
  settings_ = texto;
  valores_ = *valores;
}

bool PuertoCom::PortOpen() const { return puerto_ != nullptr && puerto_->IsOpen(); }

void PuertoCom::SetPortOpen(bool abrir) {
  if (!abrir) {
    Cierra();
    return;
  }
  if (PortOpen()) platform::RaiseSerial(platform::kPortAlreadyOpen);
  if (comm_port_ < 1) platform::RaiseSerial(platform::kInvalidPortNumber);
  std::string dispositivo = platform::PortMap(p_.Ajustes()).ComDevice(comm_port_);
  if (!puerto_) puerto_ = p_.Parte<PuertosSerie>().Nuevo();
  puerto_->Open(dispositivo, valores_, ComoHandshaking(handshaking_));
  entrada_.clear();
  // Reached only when Open did not raise, so a failed opening leaves no timer running.
  sondeo_ = bucle_.SetTimer(kIntervaloSondeoMs, [this] { Sondea(); });
}

void PuertoCom::SetRThreshold(int16_t bytes) {
  if (bytes < 0) ValorNoValido();
  r_threshold_ = bytes;
}

void PuertoCom::SetInputLen(int16_t caracteres) {
  if (caracteres < 0) ValorNoValido();
  input_len_ = caracteres;
}

void PuertoCom::SetOutput(const std::string& texto) {
  ExigeAbierto();
  puerto_->Write(platform::ToCp1252(texto));
}

std::string PuertoCom::Input() {
  ExigeAbierto();
  Recibe();
  // With 5 bytes buffered, InputLen 2 takes 2 and leaves 3, while InputLen 8 takes all 5.
  size_t cuantos = input_len_ == 0 ? entrada_.size()
                                   : std::min(entrada_.size(), static_cast<size_t>(input_len_));
  std::string bytes = entrada_.substr(0, cuantos);
  entrada_.erase(0, cuantos);
  leidos_ += cuantos;
  return platform::FromCp1252(bytes);
}

int16_t PuertoCom::InBufferCount() {
  ExigeAbierto();
  Recibe();
  return static_cast<int16_t>(entrada_.size());
}

void PuertoCom::SaveDesign() {
  diseno_ = Propiedades{comm_port_, handshaking_, settings_, r_threshold_, input_len_};
}

void PuertoCom::RestoreDesign() {
  comm_port_ = diseno_.comm_port;
  handshaking_ = diseno_.handshaking;
  settings_ = diseno_.settings;
  valores_ = *platform::ParseSerialSettings(settings_);
  r_threshold_ = diseno_.r_threshold;
  input_len_ = diseno_.input_len;
  comm_event_ = 0;
}

void PuertoCom::Recibe() {
  if (entrada_.size() >= kTamanoBufferEntrada) return;
  entrada_ += puerto_->Read(kTamanoBufferEntrada - entrada_.size());
}

void PuertoCom::Sondea() {
  if (!PortOpen()) return;
  size_t antes = entrada_.size();
  try {
    Recibe();
  } catch (const platform::Error&) {
    return;
  }
  if (entrada_.size() == antes) return;
  // Each round must take something out of the buffer, so this ends.
  while (PortOpen() && r_threshold_ > 0 && entrada_.size() >= static_cast<size_t>(r_threshold_)) {
    // The count of bytes taken is compared, not the buffer's size, because Input may fetch new
    // bytes while taking some: one out and one in leaves the size unchanged though the handler did
    // read.
    uint64_t leidos_antes = leidos_;
    comm_event_ = comEvReceive;
    OnComm.Raise();
    if (leidos_ == leidos_antes) break;
  }
}

void PuertoCom::Cierra() {
  // The timer's callback uses this object, so it must be gone before the control is; zero marks no
  // timer and lets Cierra run again.
  if (sondeo_ != 0) {
    bucle_.KillTimer(sondeo_);
    sondeo_ = 0;
  }
  if (puerto_) puerto_->Close();
  entrada_.clear();
}

void PuertoCom::ExigeAbierto() const {
  if (!PortOpen()) platform::RaiseSerial(platform::kPortNotOpen);
}
