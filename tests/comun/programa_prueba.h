#ifndef ZOV_TESTS_COMUN_PROGRAMA_PRUEBA_H_
#define ZOV_TESTS_COMUN_PROGRAMA_PRUEBA_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/instalacion.h"
#include "comun/carpeta_temporal.h"
#include "core/programa.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/page_printer.h"

namespace platform {
class PrinterRecording;
}  // namespace platform

// The folders a test program installs: its own and those before it. Each
// test program defines it (tests/comun/capa_prueba.cc, built with its own
// folder), so a fixture built once for several programs installs what the
// program under test links.
extern const Capa kCapaPrueba;

// The composition root's install (InstalaPrograma) up to hasta, for a test
// program that links only the folders up to its own (capa_prueba.cc names
// just those, so a folder's tests link no later folder). Throws
// std::invalid_argument when hasta comes after the program's folder.
void InstalaPrueba(Programa& p, Capa hasta = kCapaPrueba);

// A program for one test, installed by the composition root up to the
// folder under test: a virtual clock, a fresh temporary program folder
// (removed at the end), the INI settings store in it, and system services
// that only record session ends, and a recording printer list with no
// printer installed (grabacion() installs them and keeps what they print),
// processes that are only recorded, and the installation's database driver.
class ProgramaPrueba {
 public:
  explicit ProgramaPrueba(platform::DateTime inicio = platform::DateTime::FromCivil(2026, 12, 15,
                                                                                    10, 30, 0),
                          Capa hasta = kCapaPrueba);
  ~ProgramaPrueba();

  Programa& p() { return *programa_; }
  platform::VirtualClock& reloj() { return *reloj_; }
  platform::PrinterRecording& grabacion() { return *grabacion_; }
  // From now on the program's printer list is `lista` (the CUPS queues of a
  // test's scheduler, say) instead of the recording one.
  void CambiaImpresoras(std::unique_ptr<platform::PrinterList> lista);
  // Host path of the program folder.
  const std::string& carpeta() const { return carpeta_.ruta(); }
  // Host path of a file in the program folder.
  std::string Fichero(const std::string& nombre) const { return carpeta() + "/" + nombre; }
  // The daily log of a day (DDMMYY; by default the day the tests start) in
  // the program folder: its bytes ("" when missing), and the texts of its
  // lines (LineasLog).
  std::string TextoLog(const std::string& ddmmyy = "151226") const;
  std::vector<std::string> Log(const std::string& ddmmyy = "151226") const;

 private:
  // Declared first: removed once the program has ended.
  CarpetaTemporal carpeta_;
  platform::VirtualClock* reloj_ = nullptr;
  std::shared_ptr<platform::PrinterRecording> grabacion_;
  class ListaImpresorasPrueba;
  ListaImpresorasPrueba* impresoras_ = nullptr;
  std::unique_ptr<Programa> programa_;
};

// A whole platform over a test's folder carpeta_prueba, as ProgramaPrueba
// builds it (settings store, drives root), for a further program of a test
// whose program folder is carpeta_programa: its own recording printers and
// processes, the installation's database driver.
Plataforma PlataformaPrueba(const std::string& carpeta_prueba, const std::string& carpeta_programa,
                            std::unique_ptr<platform::Clock> reloj);

// Reads a whole file as bytes; "" when missing.
std::string LeerTodo(const std::string& ruta);
// The texts of a daily log's lines ("15/12/2026 10:30:00 text", CR LF),
// without their date and time, in order.
std::vector<std::string> LineasLog(const std::string& texto);
// Writes bytes to a file, creating or replacing it.
void EscribirTodo(const std::string& ruta, const std::string& contenido);

#endif  // ZOV_TESTS_COMUN_PROGRAMA_PRUEBA_H_
