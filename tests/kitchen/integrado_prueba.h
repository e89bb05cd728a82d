#ifndef ZOV_TESTS_KITCHEN_INTEGRADO_PRUEBA_H_
#define ZOV_TESTS_KITCHEN_INTEGRADO_PRUEBA_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "masterdata/maestros_prueba.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "station/mesa_prueba.h"
#include "station/puerto_prueba.h"
#include "ticketprinter/salidas_impresora.h"

// Every kind of kitchen device of one test program, each read as "what it
// got since the last look": port files (named pipes of the port map), the
// queues of a folder raw spooler, and installed page printers of the
// recording. A port mapped by Falta() leads nowhere, so it cannot be opened.
class DispositivosCocina {
 public:
  explicit DispositivosCocina(BaseMaestros& base)
      : base_(base), colas_(base.prueba().Fichero("colas")) {
    std::filesystem::create_directories(colas_);
    base.p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas_);
  }

  void Puerto(const std::string& nombre) {
    puertos_[nombre] = std::make_unique<PuertoPrueba>(base_.p(), base_.prueba().carpeta(), nombre);
  }
  void Falta(const std::string& puerto) {
    base_.p().Ajustes().Save(kAplicacionAjustes, "Puertos", puerto,
                             base_.prueba().Fichero("no/" + puerto));
  }
  void Cola(const std::string& nombre) {
    std::filesystem::create_directories(colas_ + "/" + nombre);
  }
  void Instala(const std::string& nombre) { base_.prueba().grabacion().AddPrinter(nombre); }

  // The bytes the port received.
  std::string Recibido(const std::string& puerto) { return puertos_.at(puerto)->Recibido(); }

  // The jobs the queue took, in the order taken.
  std::vector<std::string> Trabajos(const std::string& cola) {
    return TrabajosCola(colas_ + "/" + cola);
  }

  // The texts the page printer drew, each document's texts joined by "|".
  std::vector<std::string> Paginas(const std::string& impresora) {
    const std::vector<std::string> todo = base_.prueba().grabacion().Described(impresora);
    std::vector<std::string> documentos;
    std::string actual;
    for (size_t i = vistos_[impresora]; i < todo.size(); ++i) {
      const std::string& d = todo[i];
      if (d.rfind("end doc", 0) == 0) {
        documentos.push_back(actual);
        actual.clear();
      } else if (d.rfind("text ", 0) == 0) {
        if (!actual.empty()) actual += "|";
        actual += TextoDibujado(d);
      }
    }
    vistos_[impresora] = todo.size();
    return documentos;
  }

 private:
  BaseMaestros& base_;
  std::string colas_;
  std::map<std::string, std::unique_ptr<PuertoPrueba>> puertos_;
  std::map<std::string, size_t> vistos_;
};

// The message-list entries of `mensajes` that report a printer which did not
// get its output, as "printer la mesa table".
inline std::vector<std::string> FallosImpresion(const std::vector<std::string>& mensajes) {
  const std::string prefijo = "No se pudo imprimir en ";
  std::vector<std::string> fallos;
  for (const std::string& m : mensajes) {
    if (m.rfind(prefijo, 0) == 0)
      fallos.push_back(m.substr(prefijo.size(), m.find(':') - prefijo.size()));
  }
  return fallos;
}

#endif  // ZOV_TESTS_KITCHEN_INTEGRADO_PRUEBA_H_
