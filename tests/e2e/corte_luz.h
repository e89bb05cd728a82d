#ifndef ZOV_TESTS_E2E_CORTE_LUZ_H_
#define ZOV_TESTS_E2E_CORTE_LUZ_H_

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "comun/carpeta_temporal.h"

// A power cut on the real program, as near as a test can build one: the
// program runs with the power cut's witness preloaded (tools/corte_luz),
// which keeps what each of its syncs put on the disk; once it is dead
// (killed by the witness at a chosen sync, or by the test), the watched
// folders are put back as the disk alone would hold them, everything
// never synced lost; then the program is started again on them. A kill
// keeps all the page cache holds; a power cut only what was synced.
//
// What counts as on the disk, per watched folder (its own files, not its
// subfolders): its names as of its last sync in the run (as before the run
// when it was never synced: the test syncs the whole file system when it
// starts watching); each file's bytes as of its last sync (as before the
// run when it was never synced; none for a file the run made and never
// synced). SQLite's shared-memory index is such a file: it is rebuilt
// from the log.
class CorteLuz {
 public:
  // What becomes of a name the run made or renamed and its folder never
  // synced after: lost (the name gone), or kept with only its synced bytes
  // (empty when never synced), as a journal that wrote the folder but not
  // the file's data leaves it. Names the run deleted after the folder's
  // last sync come back either way.
  enum class Nombres { kPerdidos, kVacios };

  // Watches these folders from now on.
  explicit CorteLuz(std::vector<std::string> carpetas);
  CorteLuz(const CorteLuz&) = delete;
  CorteLuz& operator=(const CorteLuz&) = delete;

  // Runs `arranca` (which starts the program, as a child process) with the
  // witness in the environment the child inherits; with `tras`
  // ("<text>#<n>"), the witness kills the program just after the n-th
  // sync of a path holding the text. The environment is put back after.
  void Arranca(const std::function<void()>& arranca, const std::string& tras = "");

  // Once the program is dead: the watched folders as the disk holds them.
  // Returns what it changed, a line a file, for a failure's message.
  std::string Corta(Nombres nombres);

  // The witness's list of the syncs it saw, for a failure's message.
  std::string Diario() const;

 private:
  struct Fichero {
    unsigned long long inodo = 0;
    std::string copia;  // the bytes before the run, kept here
  };
  struct Carpeta {
    std::string ruta;
    std::map<std::string, Fichero> antes;
  };

  std::string Guardado(char tipo, unsigned long long dispositivo, unsigned long long inodo) const;

  CarpetaTemporal testigo_{"zov_e2e_corte_"};
  std::vector<Carpeta> carpetas_;
};

#endif  // ZOV_TESTS_E2E_CORTE_LUZ_H_
