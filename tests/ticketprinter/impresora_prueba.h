#ifndef ZOV_TESTS_TICKETPRINTER_IMPRESORA_PRUEBA_H_
#define ZOV_TESTS_TICKETPRINTER_IMPRESORA_PRUEBA_H_

#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "platform/raw_spooler.h"
#include "ticketprinter/salidas_impresora.h"

// A program with a ticket printer on port COM3 (a file in the program
// folder) and the folder printers of <program folder>/colas, with the queue
// TICKET1: what a document sent either way left behind is read back.
class ImpresoraPrueba {
 public:
  ImpresoraPrueba() {
    std::filesystem::create_directories(colas() + "/TICKET1");
    EscribirTodo(puerto(), "");
    p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM3", puerto());
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas());
  }

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }
  std::string puerto() const { return prueba_.Fichero("com3.bin"); }
  std::string colas() const { return prueba_.Fichero("colas"); }

  void Modelo(const std::string& modelo) { p().Parte<AjustesImpresion>().ImpresoraTicket = modelo; }

  // The bytes of the jobs queue received, in order.
  std::vector<std::string> Trabajos(const std::string& cola = "TICKET1") const {
    std::vector<std::string> nombres;
    for (const auto& f : std::filesystem::directory_iterator(colas() + "/" + cola)) {
      nombres.push_back(f.path().string());
    }
    std::sort(nombres.begin(), nombres.end());
    std::vector<std::string> trabajos;
    for (const auto& n : nombres) trabajos.push_back(LeerTodo(n));
    return trabajos;
  }

 private:
  ProgramaPrueba prueba_;
};

// The CR LF that ends a line or a command on the printer.
inline const std::string kFin = "\r\n";

// Bytes from codes.
inline std::string B(std::initializer_list<unsigned char> codigos) {
  std::string s;
  for (unsigned char c : codigos) s.push_back(static_cast<char>(c));
  return s;
}

#endif  // ZOV_TESTS_TICKETPRINTER_IMPRESORA_PRUEBA_H_
