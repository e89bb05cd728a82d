#ifndef ZOV_TESTS_DEVICES_DISPOSITIVOS_PRUEBA_H_
#define ZOV_TESTS_DEVICES_DISPOSITIVOS_PRUEBA_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "platform/event_loop.h"
#include "platform/process.h"

// The devices' tests: an installation over the embedded server, the
// recycler's folders under drive C: and the card terminal's, and the
// stand-in peers run as programs of their own.
class DispositivosTest : public ::testing::Test {
 protected:
  DispositivosTest() {
    CreaInstalacionPrueba(prueba_);
    AjustesDispositivos& a = p().Parte<AjustesDispositivos>();
    a.CajonRuta = "C:\\cash";
    a.CajonRutaResult = "C:\\cash\\resp";
    a.TarjetaRuta = "C:\\estrix\\T_ENVIO";
    a.TarjetaRutaResult = "C:\\estrix\\T_RECEP";
    p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  }
  ~DispositivosTest() override {
    for (std::thread& t : pares_) {
      if (t.joinable()) t.join();
    }
  }

  Programa& p() { return prueba_.p(); }
  // The host path of a program path.
  std::string Host(const std::string& ruta) { return p().Rutas().ToHost(ruta); }
  std::string Lee(const std::string& ruta) { return LeerTodo(Host(ruta)); }
  bool Existe(const std::string& ruta) { return std::filesystem::exists(Host(ruta)); }
  void Escribe(const std::string& ruta, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(Host(ruta)).parent_path());
    EscribirTodo(Host(ruta), bytes);
  }
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    for (int32_t i = 0; i < lista.ListCount(); ++i) mensajes.push_back(lista.List(i));
    return mensajes;
  }
  // Runs a stand-in peer (its arguments after the program) to its end on a
  // thread of its own, and returns at once.
  void Lanza(std::vector<std::string> orden) {
    pares_.emplace_back(
        [orden = std::move(orden)] { platform::NewPosixProcessControl()->Run(orden); });
  }
  // The next events the program lets run wait for the peers to end: a wait
  // of the program then finds what they wrote at its next look.
  void AlPrimerEvento() {
    p().Bucle().Post([this] {
      for (std::thread& t : pares_) {
        if (t.joinable()) t.join();
      }
    });
  }
  void EsperaPares() {
    for (std::thread& t : pares_) {
      if (t.joinable()) t.join();
    }
  }
  int64_t Ahora() { return prueba_.reloj().MonotonicMs(); }

  ProgramaPrueba prueba_;
  std::vector<std::thread> pares_;
};

#endif  // ZOV_TESTS_DEVICES_DISPOSITIVOS_PRUEBA_H_
