/*
 * Builds a whole program in a temporary folder and lets a test drive its clock, printers and log.
 * The constructor assembles a platform, puts in a printer list that can be redirected, moves the
 * platform into the program and only then installs the folders up to the one asked for. The plain
 * pointers kept to the clock and the printer list point at objects handed over with the platform,
 * so they are usable only while the program lives.
 */
#include "comun/programa_prueba.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/instalacion.h"
#include "platform/database_router.h"
#include "platform/page_printer_recording.h"
#include "platform/process_recording.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"

// The program's printer list, which a test may point at another one.
class ProgramaPrueba::ListaImpresorasPrueba final : public platform::PrinterList {
 public:
  explicit ListaImpresorasPrueba(std::unique_ptr<platform::PrinterList> lista)
      : lista_(std::move(lista)) {}
  // The program keeps pointing at this wrapper, so only the list behind it changes; the earlier
  // list is destroyed here.
  void Cambia(std::unique_ptr<platform::PrinterList> lista) { lista_ = std::move(lista); }
  std::vector<std::string> DeviceNames() override { return lista_->DeviceNames(); }
  std::unique_ptr<platform::PagePrinter> Open(const std::string& nombre) override {
    return lista_->Open(nombre);
  }
  std::unique_ptr<platform::PagePrinter> OpenDefault() override { return lista_->OpenDefault(); }

 private:
  std::unique_ptr<platform::PrinterList> lista_;
};

ProgramaPrueba::ProgramaPrueba(platform::DateTime inicio, Capa hasta) {
  // Makes the program folder and, inside it, the drives root that PlataformaPrueba names but does
  // not create.
  std::filesystem::create_directories(carpeta() + "/unidades");
  auto reloj = std::make_unique<platform::VirtualClock>(inicio);
  // Taken before the move below, which leaves `reloj` null.
  reloj_ = reloj.get();
  grabacion_ = std::make_shared<platform::PrinterRecording>();
  Plataforma plataforma = PlataformaPrueba(carpeta(), carpeta(), std::move(reloj));
  // Replaces the list PlataformaPrueba put in, whose recording nobody outside could reach, by one
  // that writes to grabacion_.
  auto impresoras =
      std::make_unique<ListaImpresorasPrueba>(platform::NewRecordingPrinterList(grabacion_));
  impresoras_ = impresoras.get();
  plataforma.impresoras = std::move(impresoras);
  programa_ = std::make_unique<Programa>(std::move(plataforma));
  InstalaPrueba(*programa_, hasta);
}

Plataforma PlataformaPrueba(const std::string& carpeta_prueba, const std::string& carpeta_programa,
                            std::unique_ptr<platform::Clock> reloj) {
  Plataforma plataforma;
  plataforma.reloj = std::move(reloj);
  plataforma.ajustes = platform::NewIniSettingsStore(carpeta_prueba + "/ZupRestaurantes.ini");
  plataforma.sistema = platform::NewLinuxSystemServices(false);
  // Unit tests never start or end the computer's programs.
  plataforma.procesos = std::make_unique<platform::RecordingProcessControl>();
  plataforma.impresoras =
      platform::NewRecordingPrinterList(std::make_shared<platform::PrinterRecording>());
  plataforma.bases_datos = [](const platform::DatabaseEnvironment& entorno) {
    return platform::NewInstallationDatabaseDriver(entorno);
  };
  plataforma.carpeta_programa = carpeta_programa;
  plataforma.raiz_unidades = carpeta_prueba + "/unidades";
  return plataforma;
}

ProgramaPrueba::~ProgramaPrueba() = default;

void ProgramaPrueba::CambiaImpresoras(std::unique_ptr<platform::PrinterList> lista) {
  impresoras_->Cambia(std::move(lista));
}

std::string ProgramaPrueba::TextoLog(const std::string& ddmmyy) const {
  return LeerTodo(Fichero("log_impresoras_" + ddmmyy + ".dat"));
}

std::vector<std::string> ProgramaPrueba::Log(const std::string& ddmmyy) const {
  return LineasLog(TextoLog(ddmmyy));
}

std::string LeerTodo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void EscribirTodo(const std::string& ruta, const std::string& contenido) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << contenido;
}

std::vector<std::string> LineasLog(const std::string& texto) {
  std::vector<std::string> lineas;
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fin = texto.find("\r\n", inicio);
    if (fin == std::string::npos) fin = texto.size();
    const std::string linea = texto.substr(inicio, fin - inicio);
    // The second blank ends the date and time: in "15/12/2026 10:30:00 text" the blanks are at 10
    // and 19, so the text starts at 20. With fewer than two blanks the search gives npos and the
    // line is kept whole.
    const size_t blanco = linea.find(' ', linea.find(' ') + 1);
    lineas.push_back(blanco == std::string::npos ? linea : linea.substr(blanco + 1));
    // Steps over CR LF; after a last line without one this passes the end and stops the loop.
    inicio = fin + 2;
  }
  return lineas;
}
