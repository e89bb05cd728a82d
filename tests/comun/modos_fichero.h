#ifndef ZOV_TESTS_COMUN_MODOS_FICHERO_H_
#define ZOV_TESTS_COMUN_MODOS_FICHERO_H_

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

// Who may read a file, as the system says: for the tests of the files that
// hold the database or a secret. Needs only the system's headers, so every
// test program can use it.

// The permission bits of a path (07777 when it is not there).
inline mode_t ModoFichero(const std::string& ruta) {
  struct stat s {};
  return ::stat(ruta.c_str(), &s) == 0 ? (s.st_mode & 07777) : 07777;
}

// The group that owns a path.
inline gid_t GrupoDeFichero(const std::string& ruta) {
  struct stat s {};
  return ::stat(ruta.c_str(), &s) == 0 ? s.st_gid : static_cast<gid_t>(-1);
}

// A group this process may give its files, other than the one they get
// anyway when it can (another of its groups; for root any other group), so
// that a test sees the group change; else its own.
struct GrupoPrueba {
  std::string nombre;
  gid_t gid = 0;
};
inline GrupoPrueba GrupoParaFicheros() {
  gid_t grupos[64];
  const int n = ::getgroups(64, grupos);
  gid_t elegido = ::getegid();
  for (int i = 0; i < n; ++i) {
    if (grupos[i] != elegido) {
      elegido = grupos[i];
      break;
    }
  }
  if (elegido == ::getegid() && ::geteuid() == 0) {
    for (const gid_t otro : {gid_t{100}, gid_t{50}, gid_t{65534}, gid_t{1}}) {
      if (::getgrgid(otro) != nullptr) {
        elegido = otro;
        break;
      }
    }
  }
  const struct group* g = ::getgrgid(elegido);
  return g != nullptr ? GrupoPrueba{g->gr_name, elegido} : GrupoPrueba{"", ::getegid()};
}

// The umask of a test's scope (inherited by the programs it starts); the
// previous one is put back at its end.
class UmaskPrueba {
 public:
  explicit UmaskPrueba(mode_t umask) : antes_(::umask(umask)) {}
  ~UmaskPrueba() { ::umask(antes_); }
  UmaskPrueba(const UmaskPrueba&) = delete;
  UmaskPrueba& operator=(const UmaskPrueba&) = delete;

 private:
  mode_t antes_;
};

#endif  // ZOV_TESTS_COMUN_MODOS_FICHERO_H_
