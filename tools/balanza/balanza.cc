// A stand-in for the suite's scale program, for installations and tests
// without a scale: it hands the till a weight through the settings store,
// as the scale program does, and reports what the till left there.
//
//   zovbalanza <settings file> <weight> [<state>]
//
// Writes PESO_BALANZA = weight and ESTADO_BALANZA = state ("ESTABLE" when
// not given) under ZupRestaurantes/ValoresDefecto, then prints the till's
// PRECIO_BALANZA and PUERTO_VELOCIDAD ("" when missing), one
// "NAME=value" line each. Exit code 2 on a wrong command line.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/settings_store.h"

namespace {

constexpr char kAplicacion[] = "ZupRestaurantes";
constexpr char kSeccion[] = "ValoresDefecto";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "uso: %s <fichero de ajustes> <peso> [<estado>]\n", argv[0]);
    return 2;
  }
  std::unique_ptr<platform::SettingsStore> ajustes = platform::NewIniSettingsStore(argv[1]);
  ajustes->Save(kAplicacion, kSeccion, "PESO_BALANZA", argv[2]);
  ajustes->Save(kAplicacion, kSeccion, "ESTADO_BALANZA", argc == 4 ? argv[3] : "ESTABLE");
  for (const char* nombre : {"PRECIO_BALANZA", "PUERTO_VELOCIDAD"}) {
    std::printf("%s=%s\n", nombre, ajustes->GetSetting(kAplicacion, kSeccion, nombre, "").c_str());
  }
  return 0;
}
