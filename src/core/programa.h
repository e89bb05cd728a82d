#ifndef ZOV_CORE_PROGRAMA_H_
#define ZOV_CORE_PROGRAMA_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/estado_nucleo.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/event_loop.h"
#include "platform/path_map.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"

namespace platform {
// Declared only: the page printer's header and the form controls' header
// cannot be included together yet, and this header is read by both sides.
class PrinterList;
}  // namespace platform

// What the program is given by main(), or by a test: the platform's back
// ends and the folders it lives in.
struct Plataforma {
  Plataforma();
  ~Plataforma();
  Plataforma(Plataforma&&) noexcept;
  Plataforma& operator=(Plataforma&&) noexcept;

  std::unique_ptr<platform::Clock> reloj;
  std::unique_ptr<platform::SettingsStore> ajustes;
  std::unique_ptr<platform::SystemServices> sistema;
  // The computer's processes.
  std::unique_ptr<platform::ProcessControl> procesos;
  // The computer's installed printers (the page printer's list).
  std::unique_ptr<platform::PrinterList> impresoras;
  // Makes the driver every data environment opens its connections with.
  std::function<std::unique_ptr<platform::DatabaseDriver>(const platform::DatabaseEnvironment&)>
      bases_datos;
  // Host path of the program folder (RutaAplicacion).
  std::string carpeta_programa;
  // Host folder under which drive letters and UNC shares are mapped.
  std::string raiz_unidades;
};

// Raised when a part is asked for that no folder registered, or while the
// program is being torn down: a fault of the program's wiring. Not a
// std::exception either, so no error trap of the system takes it for a
// runtime error and goes on.
struct ParteNoRegistrada {
  std::string tipo;
};

// Raised by Programa::Terminar: the one orderly way out of the program.
// Deliberately not a std::exception, so no handler that traps the program's
// errors can swallow it; main() and the tests catch it by name.
struct FinPrograma {
  int codigo;
  std::string motivo;
};

// The program: owns the platform and all program-wide state. Each subsystem
// keeps its own state in parts (structs constructible from Programa&) that
// its folder's install function registers; they are owned here, so later
// subsystems add state without this header knowing them, and two programs
// can run side by side. The platform must come whole: a missing back end
// raises std::invalid_argument.
class Programa {
 public:
  explicit Programa(Plataforma plataforma);
  ~Programa();
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  platform::Clock& Reloj() { return *plataforma_.reloj; }
  platform::EventLoop& Bucle() { return *bucle_; }
  platform::Screen& Pantalla() { return *pantalla_; }
  platform::SettingsStore& Ajustes() { return *plataforma_.ajustes; }
  platform::SystemServices& Sistema() { return *plataforma_.sistema; }
  platform::ProcessControl& Procesos() { return *plataforma_.procesos; }
  platform::PrinterList& Impresoras() { return *plataforma_.impresoras; }
  const platform::PathMap& Rutas() const { return rutas_; }
  const std::string& CarpetaPrograma() const { return plataforma_.carpeta_programa; }

  EstadoNucleo& Nucleo() { return nucleo_; }

  // Creates the part of type T with T(Programa&) and keeps it until the
  // program ends; parts go in the reverse order of their registration.
  // Registering a type twice, or while the program is torn down, raises
  // std::logic_error.
  template <class T>
  T& Registra() {
    const size_t ranura = RanuraDe<T>();
    if (desmontando_ || Ocupada(ranura)) {
      throw std::logic_error(std::string("Parte repetida o fuera de tiempo: ") + typeid(T).name());
    }
    auto nueva = std::make_shared<T>(*this);
    T& ref = *nueva;
    if (partes_.size() <= ranura) partes_.resize(ranura + 1);
    partes_[ranura] = std::move(nueva);
    orden_partes_.push_back(ranura);
    return ref;
  }

  // The registered part of type T. Raises ParteNoRegistrada when no folder
  // registered it, or when it is already gone while the program is torn
  // down (a part may reach only the parts registered before it).
  template <class T>
  T& Parte() {
    const size_t ranura = RanuraDe<T>();
    if (!Ocupada(ranura)) throw ParteNoRegistrada{typeid(T).name()};
    return *static_cast<T*>(partes_[ranura].get());
  }

  template <class T>
  bool Registrada() const {
    return Ocupada(RanuraDe<T>());
  }

  // The data environments' driver maker (Plataforma::bases_datos); tests
  // put a fault-injecting wrapper here.
  std::function<std::unique_ptr<platform::DatabaseDriver>(const platform::DatabaseEnvironment&)>&
  FabricaBasesDatos() {
    return plataforma_.bases_datos;
  }

  // Registers what Terminar closes, last registered first (the connections,
  // open devices).
  void AlTerminar(std::function<void()> cierre);

  // Ends the program in order: runs the closers (their errors are ignored),
  // writes the reason to the daily log when it is not empty, and raises
  // FinPrograma with the exit code.
  [[noreturn]] void Terminar(int codigo, const std::string& motivo);

 private:
  // A number of its own for each type of part, the same in every program,
  // given the first time the type is asked for: a part is found by
  // indexing, a road reaching many parts hashes none.
  static size_t NuevaRanura();
  template <class T>
  static size_t RanuraDe() {
    static const size_t ranura = NuevaRanura();
    return ranura;
  }
  bool Ocupada(size_t ranura) const { return ranura < partes_.size() && partes_[ranura]; }

  Plataforma plataforma_;
  platform::PathMap rutas_;
  std::unique_ptr<platform::EventLoop> bucle_;
  std::unique_ptr<platform::Screen> pantalla_;
  EstadoNucleo nucleo_;
  // By slot (RanuraDe); null where this program has no part of that type.
  std::vector<std::shared_ptr<void>> partes_;
  std::vector<size_t> orden_partes_;
  bool desmontando_ = false;
  std::vector<std::function<void()>> cierres_;
};

#endif  // ZOV_CORE_PROGRAMA_H_
