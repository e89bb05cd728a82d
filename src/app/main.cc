#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/instalacion.h"
#include "app/plataforma.h"
#include "core/ejecucion.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "mainwindow/ventana_ventas.h"
#include "platform/event_loop.h"
#include "platform/screen.h"
#include "platform/web_door.h"
#include "startup/inicio.h"

namespace {

const char* NombreSenal(int senal) { return senal == SIGINT ? "SIGINT" : "SIGTERM"; }

constexpr char kSinVentanas[] = "Fin del programa: no queda ninguna ventana abierta";

int Uso() {
  std::fprintf(stderr,
               "usage: zovedadoz [--carpeta DIR] [--ciclos N] [--puerto-web N] [--desatendido]\n");
  return 2;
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
  Plataforma plataforma = PlataformaInstalacion(carpeta);
  try {
    Programa programa(std::move(plataforma));
    InstalaPrograma(programa);
    ProtegeFicherosInstalacion(programa, carpeta);
    // The desktop session's end, and Ctrl-C in a terminal, reach the loop
    // as a task; the handler itself only writes to a pipe. Nobody answers a
    // dialog any more: each one waiting, and each one a road opens on its
    // way back, is given up as its cancel, so the end is not kept waiting.
    // A wait for the database ends the program at once instead: what it
    // holds up cannot finish while the database is away.
    platform::SignalEvents senales(programa.Bucle(), {SIGTERM, SIGINT}, [&programa](int senal) {
      const std::string nombre = NombreSenal(senal);
      std::function<void()>& parada = programa.Parte<EstadoConexion>().ParadaPedida;
      if (!parada) parada = [&programa, nombre] { CierraSesionSistema(programa, nombre); };
      programa.Pantalla().BeginClosing();
      FinSesionSistema(programa, nombre);
    });
    // A signal can always end a wait, even one with nothing else to come.
    programa.Bucle().SetInboxOpen(true);
    // Destroyed before the program, whose screen and loop it uses.
    std::unique_ptr<platform::WebDoor> puerta = AbrePuertaWeb(programa, carpeta, puerto_web);
    // Nobody sits at a headless run's screen; with the windows in a
    // browser somebody may, and message boxes wait for an answer.
    programa.Pantalla().SetUnattended(desatendido || puerta == nullptr);
    programa.Pantalla().SetServedToBrowsers(puerta != nullptr);
    programa.Parte<Ejecucion>().CiclosMaximos = ciclos;
    // The start form's access step shows the main window, which runs the
    // print station.
    ArrancaPrograma(programa);
    if (ciclos > 0 && !programa.Parte<Ejecucion>().EstacionActiva) {
      programa.Terminar(0, "Fin del programa: no hay estacion de impresion que cuente ciclos");
    }
    // With a cycle limit the run ends in order once the station has run
    // them (the station counts them in Ejecucion); otherwise at the end of
    // the session, or another end. A program whose last window has been
    // unloaded (the sales screen closed on the way out) has nothing left to
    // show: it ends once the handler that unloaded it is over, as a program
    // of the window system does. A window only hidden (the panel's option
    // to run out of sight) keeps it going.
    platform::Screen& pantalla = programa.Pantalla();
    programa.Bucle().RunUntil([&pantalla] { return pantalla.Forms().empty(); });
    programa.Terminar(0, kSinVentanas);
  } catch (const FinPrograma& fin) {
    return fin.codigo;
  }
}
