#ifndef ZOV_TESTS_TICKETPRINTER_PLANIFICADOR_CUPS_H_
#define ZOV_TESTS_TICKETPRINTER_PLANIFICADOR_CUPS_H_

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

// A CUPS scheduler of a test's own: configuration, spool and logs in a
// temporary folder, listening only on a socket there, with one backend that
// appends each job to the file its device names. The bytes that reach the
// device are the golden bytes.
class Planificador {
 public:
  Planificador();
  ~Planificador();
  Planificador(const Planificador&) = delete;
  Planificador& operator=(const Planificador&) = delete;

  // The scheduler binary exists on this machine.
  static bool Disponible();
  // A scheduler that started, with the raw queue cola; null when none can
  // start on this machine (the test then skips).
  static std::unique_ptr<Planificador> ConCola(const std::string& cola);

  bool listo() const { return listo_; }
  std::string Socket() const { return (raiz_ / "cups.sock").string(); }
  std::string Dispositivo(const std::string& cola) const {
    return (raiz_ / "dispositivo" / (cola + ".prn")).string();
  }
  std::string Registro() const;

  bool CreaCola(const std::string& cola);
  bool Detiene(const std::string& cola);
  bool Reanuda(const std::string& cola);
  // What reached the device once it holds at least bytes bytes (a few
  // seconds at most).
  std::string Recibido(const std::string& cola, size_t bytes) const;

 private:
  std::filesystem::path raiz_;
  pid_t pid_ = 0;
  bool listo_ = false;
};

#endif  // ZOV_TESTS_TICKETPRINTER_PLANIFICADOR_CUPS_H_
