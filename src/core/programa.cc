#include "core/programa.h"

#include <utility>

#include "core/registro.h"
#include "platform/error.h"
#include "platform/page_printer_recording.h"

Plataforma::Plataforma() = default;
Plataforma::~Plataforma() = default;
Plataforma::Plataforma(Plataforma&&) noexcept = default;
Plataforma& Plataforma::operator=(Plataforma&&) noexcept = default;

Programa::Programa(Plataforma plataforma)
    : plataforma_(std::move(plataforma)),
      rutas_(plataforma_.raiz_unidades),
      bucle_(std::make_unique<platform::EventLoop>(*plataforma_.reloj)),
      pantalla_(std::make_unique<platform::Screen>(*bucle_)) {
  if (!plataforma_.procesos) plataforma_.procesos = platform::NewPosixProcessControl();
  if (!plataforma_.impresoras) {
    plataforma_.impresoras =
        platform::NewRecordingPrinterList(std::make_shared<platform::PrinterRecording>());
  }
}

Programa::~Programa() {
  // Forms and parts may refer to each other and to the loop: the parts go
  // first, newest first, then the screen with its forms, then the loop.
  // A part's destructor may still reach other parts, even one already gone,
  // which is then made again and goes in a later round.
  while (!orden_partes_.empty()) {
    std::type_index tipo = orden_partes_.back();
    orden_partes_.pop_back();
    auto it = partes_.find(tipo);
    if (it == partes_.end()) continue;
    std::shared_ptr<void> parte = std::move(it->second);
    partes_.erase(it);
    parte.reset();
  }
  pantalla_.reset();
  bucle_.reset();
}

void Programa::AlTerminar(std::function<void()> cierre) { cierres_.push_back(std::move(cierre)); }

void Programa::Terminar(int codigo, const std::string& motivo) {
  while (!cierres_.empty()) {
    auto cierre = std::move(cierres_.back());
    cierres_.pop_back();
    try {
      cierre();
    } catch (const std::exception&) {
      // A closer that fails must not keep the others from running.
    }
  }
  if (!motivo.empty()) EscribeLog(*this, motivo);
  throw FinPrograma{codigo, motivo};
}
