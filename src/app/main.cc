#include <cstdio>
#include <cstring>
#include <string>

#include "core/programa.h"
#include "core/registro.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"

namespace {

int Uso() {
  std::fprintf(stderr, "usage: zovedadoz [--carpeta DIR] [--ciclos N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string carpeta = ".";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--carpeta") == 0 && i + 1 < argc) {
      carpeta = argv[++i];
    } else if (std::strcmp(argv[i], "--ciclos") == 0 && i + 1 < argc) {
      ++i;  // The program ends after start-up until the print station runs.
    } else {
      return Uso();
    }
  }
  Plataforma plataforma;
  plataforma.reloj = platform::NewSystemClock();
  plataforma.ajustes = platform::NewIniSettingsStore(carpeta + "/ZupRestaurantes.ini");
  // The computer is powered off, restarted or logged off for real only when
  // the installation says so; otherwise the request is only recorded.
  const bool apagado_real =
      plataforma.ajustes->GetSetting("ZupRestaurantes", "Instalacion", "ApagadoReal", "N") == "S";
  plataforma.sistema = platform::NewLinuxSystemServices(apagado_real);
  plataforma.carpeta_programa = carpeta;
  plataforma.raiz_unidades = carpeta + "/unidades";
  try {
    Programa programa(std::move(plataforma));
    // Nobody sits at a headless run's screen.
    programa.Pantalla().SetUnattended(true);
    EscribeLog(programa, "Arrancamos");
    programa.Terminar(0, "Fin del programa");
  } catch (const FinPrograma& fin) {
    return fin.codigo;
  }
}
