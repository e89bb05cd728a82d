/*
 * Runs the compaction hooks over a test installation and checks that they leave no trace. Files
 * are compared by a snapshot taken before and after, the settings by a key that must still be
 * absent, and the main connection by its state.
 */
#include "data/compactacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/entorno_datos.h"

namespace {

namespace fs = std::filesystem;

// Every file under the folder with its size and time.
std::set<std::string> Ficheros(const std::string& carpeta) {
  std::set<std::string> ficheros;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    if (!e.is_regular_file()) continue;
    // Path, size and write time go into one text, so a file rewritten with the same length still
    // differs, as does one added, removed or renamed.
    ficheros.insert(e.path().string() + " " + std::to_string(e.file_size()) + " " +
                    std::to_string(e.last_write_time().time_since_epoch().count()));
  }
  return ficheros;
}

TEST(CompactacionTest, EveryHookInAnyOrderChangesNothing) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  CreaInstalacionPrueba(prueba);
  // Saved before the snapshot, so anything this writes belongs to the starting state.
  p.Ajustes().Save("ZupRestaurantes", "ValoresDefecto", "Otro", "1");
  const auto antes = Ficheros(prueba.carpeta());

  const std::vector<std::function<void()>> ganchos = {
      [&] { ComprobarBloqueoServidor(p, "\\\\SERVIDOR\\zup\\"); },
      [&] { EXPECT_EQ(CompactarAlInicio(p), ""); },
      [&] { CompactarBaseAccess(p); },
      [&] { CompactarTemporizadaEmergencias(p); },
      [&] { CompactarTemporizada(p); },
      [&] { QuitarBloqueo(p); },
      [&] { CompactarProgramada(p); },
      [&] { PonerBloqueo(p); },
      [&] { CompactarProgramadaLocal(p); }};
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    for (size_t i = 0; i < ganchos.size(); ++i) {
      // Steps of 4 around 9 hooks share no factor with 9, so a round runs each hook once: round 0
      // goes 0, 4, 8, 3, 7, 2, 6, 1, 5. Later rounds start one further on.
      EXPECT_NO_THROW(ganchos[(i * 4 + static_cast<size_t>(vuelta)) % ganchos.size()]());
    }
    for (auto it = ganchos.rbegin(); it != ganchos.rend(); ++it) EXPECT_NO_THROW((*it)());
  }

  EXPECT_EQ(Ficheros(prueba.carpeta()), antes);
  // Getting the default back proves that no compaction date was stored.
  EXPECT_EQ(
      p.Ajustes().GetSetting("ZupRestaurantes", "ValoresDefecto", "UltimaCompactacion", "nada"),
      "nada");
  EXPECT_EQ(DE(p).Connection1().State(), 1);
}

}  // namespace
