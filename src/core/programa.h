#ifndef ZOV_CORE_PROGRAMA_H_
#define ZOV_CORE_PROGRAMA_H_

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/estado_nucleo.h"
#include "platform/clock.h"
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
  // The computer's processes; the POSIX one when left empty.
  std::unique_ptr<platform::ProcessControl> procesos;
  // The computer's installed printers (the page printer's list); a list
  // without printers when left empty.
  std::unique_ptr<platform::PrinterList> impresoras;
  // Host path of the program folder (RutaAplicacion).
  std::string carpeta_programa;
  // Host folder under which drive letters and UNC shares are mapped.
  std::string raiz_unidades;
};

// Raised by Programa::Terminar: the one orderly way out of the program.
// Deliberately not a std::exception, so no handler that traps the program's
// errors can swallow it; main() and the tests catch it by name.
struct FinPrograma {
  int codigo;
  std::string motivo;
};

// The program: owns the platform and all program-wide state. Each subsystem
// keeps its own state in a part (a struct constructible from Programa&),
// created on first use and owned here, so later subsystems add state without
// this header knowing them, and two programs can run side by side.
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

  // The state part of type T, created with T(Programa&) on first use.
  template <class T>
  T& Parte() {
    auto it = partes_.find(std::type_index(typeid(T)));
    if (it == partes_.end()) {
      auto nueva = std::make_shared<T>(*this);
      T& ref = *nueva;
      partes_.emplace(std::type_index(typeid(T)), std::move(nueva));
      orden_partes_.push_back(std::type_index(typeid(T)));
      return ref;
    }
    return *std::static_pointer_cast<T>(it->second);
  }

  // Registers what Terminar closes, last registered first (the connections,
  // open devices).
  void AlTerminar(std::function<void()> cierre);

  // Ends the program in order: runs the closers (their errors are ignored),
  // writes the reason to the daily log when it is not empty, and raises
  // FinPrograma with the exit code.
  [[noreturn]] void Terminar(int codigo, const std::string& motivo);

 private:
  Plataforma plataforma_;
  platform::PathMap rutas_;
  std::unique_ptr<platform::EventLoop> bucle_;
  std::unique_ptr<platform::Screen> pantalla_;
  EstadoNucleo nucleo_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> partes_;
  std::vector<std::type_index> orden_partes_;
  std::vector<std::function<void()>> cierres_;
};

#endif  // ZOV_CORE_PROGRAMA_H_
