// zovmuestra: the program's dialogs in a browser, one after the other, for
// a person or a browser test to look at. The program of an installation is
// built as zovedadoz builds it and installed whole, without its start-up;
// each dialog named on the command line is prepared by its row of
// kMuestras and shown modally through the dialog host.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/instalacion.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "platform/clock.h"
#include "platform/database_router.h"
#include "platform/error.h"
#include "platform/page_printer_system.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"
#include "platform/web_door.h"
#include "platform/web_files.h"

namespace {

// A dialog the program can show here: what it finds in the exchange record
// when it opens (the inputs its callers set), and the keys a person presses
// to close it, in order, each "Control" or "Control(index)" (`--lista`
// tells them to the browser test).
struct Muestra {
  const char* nombre;
  void (*prepara)(Programa& p);
  const char* teclas;
};

const Muestra kMuestras[] = {
    {"FrmClave",
     [](Programa& p) {
       p.Nucleo().TextoMensaje = "Introduzca la clave de encargado";
       p.Nucleo().ValorIntroducido.clear();
     },
     "Numeros(4) Numeros(2) Aceptarr(0)"},
    {"FRmCambioFechaHora", [](Programa&) {}, "Command1"},
    {"FrmSeleccTipoRepetir", [](Programa&) {}, "Command2"},
};

const Muestra* BuscaMuestra(const std::string& nombre) {
  for (const Muestra& m : kMuestras) {
    if (nombre == m.nombre) return &m;
  }
  return nullptr;
}

int Uso() {
  std::string nombres;
  for (const Muestra& m : kMuestras) nombres += std::string(" ") + m.nombre;
  std::fprintf(stderr,
               "usage: zovmuestra [--carpeta DIR] --puerto-web N DIALOG...\n"
               "       zovmuestra --lista\n"
               "dialogs:%s\n",
               nombres.c_str());
  return 2;
}

// A port number, 0 (any free port) to 65535; -1 for a text that is none.
int LeePuerto(const std::string& texto) {
  char* fin = nullptr;
  const long n = std::strtol(texto.c_str(), &fin, 10);
  if (texto.empty() || *fin != '\0' || n < 0 || n > 65535) return -1;
  return static_cast<int>(n);
}

// The platform of the installation in carpeta, as zovedadoz builds it; the
// computer is never powered off from here.
Plataforma PlataformaInstalacion(const std::string& carpeta) {
  Plataforma plataforma;
  plataforma.reloj = platform::NewSystemClock();
  plataforma.ajustes = platform::NewIniSettingsStore(carpeta + "/ZupRestaurantes.ini");
  plataforma.sistema = platform::NewLinuxSystemServices(false);
  plataforma.carpeta_programa = carpeta;
  plataforma.raiz_unidades = carpeta + "/unidades";
  platform::SystemPrinterOptions impresoras;
  impresoras.file_printer_folder = carpeta + "/impresoras";
  plataforma.impresoras = platform::NewSystemPrinterList(impresoras);
  plataforma.procesos = platform::NewPosixProcessControl();
  plataforma.bases_datos = [](const platform::DatabaseEnvironment& entorno) {
    return platform::NewInstallationDatabaseDriver(entorno);
  };
  return plataforma;
}

}  // namespace

int main(int argc, char** argv) {
  std::string carpeta = ".";
  int puerto_web = -1;
  std::vector<const Muestra*> muestras;
  if (argc == 2 && std::strcmp(argv[1], "--lista") == 0) {
    for (const Muestra& m : kMuestras) std::printf("%s %s\n", m.nombre, m.teclas);
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--carpeta") == 0 && i + 1 < argc) {
      carpeta = argv[++i];
    } else if (std::strcmp(argv[i], "--puerto-web") == 0 && i + 1 < argc) {
      puerto_web = LeePuerto(argv[++i]);
      if (puerto_web < 0) return Uso();
    } else if (const Muestra* m = BuscaMuestra(argv[i])) {
      muestras.push_back(m);
    } else {
      return Uso();
    }
  }
  if (puerto_web < 0 || muestras.empty()) return Uso();
  try {
    Programa programa(PlataformaInstalacion(carpeta));
    InstalaPrograma(programa);
    platform::WebDoorOptions opciones;
    opciones.port = puerto_web;
    opciones.files = platform::EmbeddedWebFiles();
    opciones.picture_folders = {carpeta + "/imagenes", programa.Rutas().drives_root()};
    opciones.paths = programa.Rutas();
    // Destroyed before the program, whose screen and loop it uses.
    std::unique_ptr<platform::WebDoor> puerta =
        platform::OpenWebDoor(programa.Pantalla(), std::move(opciones));
    std::printf("Ventanas en http://127.0.0.1:%d/\n", puerta->Port());
    std::fflush(stdout);
    programa.Pantalla().SetUnattended(false);
    AnfitrionDialogos& anfitrion = programa.Parte<AnfitrionDialogos>();
    for (const Muestra* m : muestras) {
      m->prepara(programa);
      // Said before it opens: the modal showing waits for the browser.
      std::printf("Dialogo %s\n", m->nombre);
      std::fflush(stdout);
      anfitrion.MuestraModal(m->nombre);
    }
  } catch (const FinPrograma& fin) {
    return fin.codigo;
  } catch (const platform::Error& e) {
    std::fprintf(stderr, "zovmuestra: %s\n", e.what());
    return 1;
  }
  return 0;
}
