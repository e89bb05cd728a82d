#include "core/programa.h"

#include <atomic>
#include <stdexcept>
#include <utility>

#include "core/registro.h"
#include "platform/error.h"
#include "platform/page_printer.h"

Plataforma::Plataforma() = default;
Plataforma::~Plataforma() = default;
Plataforma::Plataforma(Plataforma&&) noexcept = default;
Plataforma& Plataforma::operator=(Plataforma&&) noexcept = default;

namespace {

platform::Clock& RelojDe(const Plataforma& plataforma) {
  if (!plataforma.reloj) throw std::invalid_argument("Plataforma sin reloj");
  return *plataforma.reloj;
}

}  // namespace

Programa::Programa(Plataforma plataforma)
    : plataforma_(std::move(plataforma)),
      rutas_(plataforma_.raiz_unidades),
      bucle_(std::make_unique<platform::EventLoop>(RelojDe(plataforma_))),
      pantalla_(std::make_unique<platform::Screen>(*bucle_)) {
  const char* falta = nullptr;
  if (!plataforma_.ajustes) falta = "ajustes";
  if (!plataforma_.sistema) falta = "sistema";
  if (!plataforma_.procesos) falta = "procesos";
  if (!plataforma_.impresoras) falta = "impresoras";
  if (!plataforma_.bases_datos) falta = "bases_datos";
  if (falta != nullptr) throw std::invalid_argument(std::string("Plataforma sin ") + falta);
}

Programa::~Programa() {
  // Forms and parts may refer to each other and to the loop: the parts go
  // first, the last registered first, then the screen with its forms, then
  // the loop. A part registered later may hold references into an earlier
  // one, never the other way round, so each goes while what it uses is
  // still there. From here on no part can be registered.
  desmontando_ = true;
  while (!orden_partes_.empty()) {
    // Out of its slot first: a part being destroyed is no longer found.
    std::shared_ptr<void> parte = std::move(partes_[orden_partes_.back()]);
    orden_partes_.pop_back();
    parte.reset();
  }
  pantalla_.reset();
  bucle_.reset();
}

size_t Programa::NuevaRanura() {
  // Programs on other threads (the tests run several) may ask for a type's
  // slot first at once.
  static std::atomic<size_t> siguiente{0};
  return siguiente.fetch_add(1, std::memory_order_relaxed);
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
