#ifndef ZOV_TESTS_COMUN_PROGRAMA_PRUEBA_H_
#define ZOV_TESTS_COMUN_PROGRAMA_PRUEBA_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/programa.h"
#include "platform/clock.h"
#include "platform/datetime.h"

namespace platform {
class PrinterRecording;
}  // namespace platform

// A program for one test: a virtual clock, a fresh temporary program folder
// (removed at the end), the INI settings store in it, and system services
// that only record session ends, and a recording printer list with no
// printer installed (grabacion() installs them and keeps what they print).
class ProgramaPrueba {
 public:
  explicit ProgramaPrueba(platform::DateTime inicio = platform::DateTime::FromCivil(2026, 12, 15,
                                                                                    10, 30, 0));
  ~ProgramaPrueba();

  Programa& p() { return *programa_; }
  platform::VirtualClock& reloj() { return *reloj_; }
  platform::PrinterRecording& grabacion() { return *grabacion_; }
  // Host path of the program folder.
  const std::string& carpeta() const { return carpeta_; }
  // Host path of a file in the program folder.
  std::string Fichero(const std::string& nombre) const { return carpeta_ + "/" + nombre; }

 private:
  std::string carpeta_;
  platform::VirtualClock* reloj_ = nullptr;
  std::shared_ptr<platform::PrinterRecording> grabacion_;
  std::unique_ptr<Programa> programa_;
};

// Reads a whole file as bytes; "" when missing.
std::string LeerTodo(const std::string& ruta);
// The texts of a daily log's lines ("15/12/2026 10:30:00 text", CR LF),
// without their date and time, in order.
std::vector<std::string> LineasLog(const std::string& texto);
// Writes bytes to a file, creating or replacing it.
void EscribirTodo(const std::string& ruta, const std::string& contenido);

#endif  // ZOV_TESTS_COMUN_PROGRAMA_PRUEBA_H_
