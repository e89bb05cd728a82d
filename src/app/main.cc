#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/instalacion.h"
#include "core/ajustes_instalacion.h"
#include "core/ejecucion.h"
#include "core/programa.h"
#include "platform/clock.h"
#include "platform/database_router.h"
#include "platform/page_printer_system.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"
#include "startup/inicio.h"

namespace {

volatile std::sig_atomic_t parada_pedida = 0;

void PideParada(int) { parada_pedida = 1; }

int Uso() {
  std::fprintf(stderr, "usage: zovedadoz [--carpeta DIR] [--ciclos N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string carpeta = ".";
  int64_t ciclos = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--carpeta") == 0 && i + 1 < argc) {
      carpeta = argv[++i];
    } else if (std::strcmp(argv[i], "--ciclos") == 0 && i + 1 < argc) {
      char* fin = nullptr;
      ciclos = std::strtoll(argv[++i], &fin, 10);
      if (*fin != '\0' || ciclos < 1) return Uso();
    } else {
      return Uso();
    }
  }
  Plataforma plataforma;
  plataforma.reloj = platform::NewSystemClock();
  plataforma.ajustes = platform::NewIniSettingsStore(carpeta + "/ZupRestaurantes.ini");
  // The computer is powered off, restarted or logged off for real only when
  // the installation says so; otherwise the request is only recorded.
  const bool apagado_real = plataforma.ajustes->GetSetting(kAplicacionAjustes, kSeccionInstalacion,
                                                           "ApagadoReal", "N") == "S";
  plataforma.sistema = platform::NewLinuxSystemServices(apagado_real);
  plataforma.carpeta_programa = carpeta;
  plataforma.raiz_unidades = carpeta + "/unidades";
  // The installation's file printers (each folder of <program folder>/
  // impresoras, documents saved there as PDF files on an 80 mm roll), then
  // the CUPS queues.
  platform::SystemPrinterOptions impresoras;
  impresoras.file_printer_folder = carpeta + "/impresoras";
  plataforma.impresoras = platform::NewSystemPrinterList(impresoras);
  plataforma.procesos = platform::NewPosixProcessControl();
  // The SQLite engines, and ODBC for the data sources the settings map to
  // real SQL Servers.
  plataforma.bases_datos = [](const platform::DatabaseEnvironment& entorno) {
    return platform::NewInstallationDatabaseDriver(entorno);
  };
  std::signal(SIGTERM, PideParada);
  std::signal(SIGINT, PideParada);
  try {
    Programa programa(std::move(plataforma));
    InstalaPrograma(programa);
    // Nobody sits at a headless run's screen.
    programa.Pantalla().SetUnattended(true);
    programa.Parte<Ejecucion>().CiclosMaximos = ciclos;
    // The start form's access step shows the main window, which runs the
    // print station.
    ArrancaPrograma(programa);
    if (ciclos > 0 && !programa.Parte<Ejecucion>().EstacionActiva) {
      programa.Terminar(0, "Fin del programa: no hay estacion de impresion que cuente ciclos");
    }
    // With a cycle limit the run ends in order once the station has run
    // them; the station counts them in Ejecucion.
    while (parada_pedida == 0) programa.Bucle().RunFor(200);
    programa.Terminar(0, "Parada pedida por el sistema");
  } catch (const FinPrograma& fin) {
    return fin.codigo;
  }
}
