#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
#include "platform/web_door.h"
#include "platform/web_files.h"
#include "startup/inicio.h"

namespace {

volatile std::sig_atomic_t parada_pedida = 0;

void PideParada(int) { parada_pedida = 1; }

int Uso() {
  std::fprintf(stderr,
               "usage: zovedadoz [--carpeta DIR] [--ciclos N] [--puerto-web N] [--desatendido]\n");
  return 2;
}

// A port number, 0 (any free port) to 65535; -1 for a text that is none.
int LeePuerto(const std::string& texto) {
  char* fin = nullptr;
  const long n = std::strtol(texto.c_str(), &fin, 10);
  if (texto.empty() || *fin != '\0' || n < 0 || n > 65535) return -1;
  return static_cast<int>(n);
}

// The windows in a browser: when the command line or the installation asks
// for them (setting PuertoWeb), on loopback unless DireccionWeb says
// otherwise. Prints the one line that tells where.
std::unique_ptr<platform::WebDoor> AbrePuertaWeb(Programa& programa, const std::string& carpeta,
                                                 int puerto_pedido) {
  platform::SettingsStore& ajustes = programa.Ajustes();
  int puerto = puerto_pedido;
  if (puerto < 0) {
    const auto ajuste = ajustes.Get(kAplicacionAjustes, kSeccionInstalacion, "PuertoWeb");
    if (!ajuste) return nullptr;
    puerto = LeePuerto(*ajuste);
    if (puerto < 0) {
      std::fprintf(stderr, "zovedadoz: PuertoWeb \"%s\" is no port; no windows on the web\n",
                   ajuste->c_str());
      return nullptr;
    }
  }
  platform::WebDoorOptions opciones;
  opciones.address =
      ajustes.GetSetting(kAplicacionAjustes, kSeccionInstalacion, "DireccionWeb", "127.0.0.1");
  opciones.port = puerto;
  opciones.files = platform::EmbeddedWebFiles();
  opciones.picture_folders = {carpeta + "/imagenes", programa.Rutas().drives_root()};
  opciones.paths = programa.Rutas();
  std::unique_ptr<platform::WebDoor> puerta;
  try {
    puerta = platform::OpenWebDoor(programa.Pantalla(), std::move(opciones));
  } catch (const platform::Error& e) {
    programa.Terminar(1, std::string("Sin ventanas en el navegador: ") + e.what());
  }
  const std::string direccion =
      ajustes.GetSetting(kAplicacionAjustes, kSeccionInstalacion, "DireccionWeb", "127.0.0.1");
  const bool todas = direccion == "0.0.0.0" || direccion == "::";
  std::printf("Ventanas en http://%s:%d/\n", todas ? "127.0.0.1" : direccion.c_str(),
              puerta->Port());
  std::fflush(stdout);
  return puerta;
}

}  // namespace

int main(int argc, char** argv) {
  std::string carpeta = ".";
  int64_t ciclos = 0;
  int puerto_web = -1;
  bool desatendido = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--carpeta") == 0 && i + 1 < argc) {
      carpeta = argv[++i];
    } else if (std::strcmp(argv[i], "--ciclos") == 0 && i + 1 < argc) {
      char* fin = nullptr;
      ciclos = std::strtoll(argv[++i], &fin, 10);
      if (*fin != '\0' || ciclos < 1) return Uso();
    } else if (std::strcmp(argv[i], "--puerto-web") == 0 && i + 1 < argc) {
      puerto_web = LeePuerto(argv[++i]);
      if (puerto_web < 0) return Uso();
    } else if (std::strcmp(argv[i], "--desatendido") == 0) {
      desatendido = true;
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
    // Destroyed before the program, whose screen and loop it uses.
    std::unique_ptr<platform::WebDoor> puerta = AbrePuertaWeb(programa, carpeta, puerto_web);
    // Nobody sits at a headless run's screen; with the windows in a
    // browser somebody may, and message boxes wait for an answer.
    programa.Pantalla().SetUnattended(desatendido || puerta == nullptr);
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
