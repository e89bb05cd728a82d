// A power cut's witness, for the whole-program tests of what a power cut
// leaves on the disk (tests/e2e/corte_luz.h). Preloaded into the program
// (LD_PRELOAD), it keeps, at every fsync and fdatasync that succeeds, what
// that sync has put on the disk, so that a test can afterwards put back the
// files as the disk alone would hold them:
//
//   - a regular file synced: a copy of its bytes then, as
//     <folder>/f-<device>-<inode> (the last sync's);
//   - a folder synced: its entries then, one "<inode> <name>" a line, as
//     <folder>/d-<device>-<inode>;
//   - every sync, one line "<kind> <path>" appended to <folder>/diario,
//     kind "f" or "d".
//
// Its settings, from the environment:
//   ZOV_CORTE_DIARIO   the folder it keeps all this in (none: it keeps
//                      nothing and only passes the calls on)
//   ZOV_CORTE_TRAS     "<text>#<n>": the process is killed (SIGKILL) just
//                      after the n-th sync of a path that holds the text,
//                      once that sync is kept: the power cut at the moment
//                      the disk holds just that much
//
// The program's own threads may sync at once: one sync is kept at a time.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Sincroniza = int (*)(int);

pthread_mutex_t cerrojo = PTHREAD_MUTEX_INITIALIZER;
long vistas = 0;

Sincroniza Real(const char* nombre) {
  return reinterpret_cast<Sincroniza>(dlsym(RTLD_NEXT, nombre));
}

bool EscribeTodo(int fd, const char* datos, size_t n) {
  while (n > 0) {
    const ssize_t hecho = write(fd, datos, n);
    if (hecho < 0) return false;
    datos += hecho;
    n -= static_cast<size_t>(hecho);
  }
  return true;
}

// Writes the copy under a passing name and renames it in place: a test
// never reads half of one.
int AbreCopia(const char* carpeta, char* temporal, size_t n) {
  snprintf(temporal, n, "%s/.copia-%d", carpeta, static_cast<int>(getpid()));
  return open(temporal, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

void GuardaFichero(const char* carpeta, int fd, const char* destino) {
  char propio[64];
  snprintf(propio, sizeof propio, "/proc/self/fd/%d", fd);
  // Opened again for reading: the program's descriptor may write only.
  const int lee = open(propio, O_RDONLY | O_CLOEXEC);
  if (lee < 0) return;
  char temporal[PATH_MAX];
  const int copia = AbreCopia(carpeta, temporal, sizeof temporal);
  if (copia < 0) {
    close(lee);
    return;
  }
  char bloque[65536];
  bool bien = true;
  for (off_t desde = 0;;) {
    const ssize_t n = pread(lee, bloque, sizeof bloque, desde);
    if (n <= 0) {
      bien = n == 0;
      break;
    }
    if (!EscribeTodo(copia, bloque, static_cast<size_t>(n))) {
      bien = false;
      break;
    }
    desde += n;
  }
  close(lee);
  close(copia);
  if (bien) {
    rename(temporal, destino);
  } else {
    unlink(temporal);
  }
}

void GuardaCarpeta(const char* carpeta, const char* ruta, const char* destino) {
  DIR* d = opendir(ruta);
  if (d == nullptr) return;
  char temporal[PATH_MAX];
  const int copia = AbreCopia(carpeta, temporal, sizeof temporal);
  if (copia < 0) {
    closedir(d);
    return;
  }
  bool bien = true;
  while (const dirent* e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    char linea[PATH_MAX + 32];
    const int n = snprintf(linea, sizeof linea, "%llu %s\n",
                           static_cast<unsigned long long>(e->d_ino), e->d_name);
    bien = bien && n > 0 && EscribeTodo(copia, linea, static_cast<size_t>(n));
  }
  closedir(d);
  close(copia);
  if (bien) {
    rename(temporal, destino);
  } else {
    unlink(temporal);
  }
}

// Whether this sync is the one ZOV_CORTE_TRAS names.
bool EsElCorte(const char* ruta) {
  const char* tras = getenv("ZOV_CORTE_TRAS");
  if (tras == nullptr) return false;
  const char* almohadilla = strrchr(tras, '#');
  if (almohadilla == nullptr) return false;
  const size_t largo = static_cast<size_t>(almohadilla - tras);
  bool coincide = false;
  for (const char* p = ruta; *p != '\0' && !coincide; ++p) coincide = strncmp(p, tras, largo) == 0;
  return coincide && ++vistas == atol(almohadilla + 1);
}

void Guarda(int fd) {
  const char* carpeta = getenv("ZOV_CORTE_DIARIO");
  if (carpeta == nullptr) return;
  struct stat st {};
  if (fstat(fd, &st) != 0) return;
  char propio[64];
  snprintf(propio, sizeof propio, "/proc/self/fd/%d", fd);
  char ruta[PATH_MAX];
  const ssize_t n = readlink(propio, ruta, sizeof ruta - 1);
  if (n <= 0) return;
  ruta[n] = '\0';
  const bool es_carpeta = S_ISDIR(st.st_mode);
  if (!es_carpeta && !S_ISREG(st.st_mode)) return;
  char destino[PATH_MAX];
  snprintf(destino, sizeof destino, "%s/%c-%llu-%llu", carpeta, es_carpeta ? 'd' : 'f',
           static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
  pthread_mutex_lock(&cerrojo);
  if (es_carpeta) {
    GuardaCarpeta(carpeta, ruta, destino);
  } else {
    GuardaFichero(carpeta, fd, destino);
  }
  char diario[PATH_MAX];
  snprintf(diario, sizeof diario, "%s/diario", carpeta);
  const int d = open(diario, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (d >= 0) {
    char linea[PATH_MAX + 8];
    const int largo = snprintf(linea, sizeof linea, "%c %s\n", es_carpeta ? 'd' : 'f', ruta);
    if (largo > 0) EscribeTodo(d, linea, static_cast<size_t>(largo));
    close(d);
  }
  const bool corte = EsElCorte(ruta);
  pthread_mutex_unlock(&cerrojo);
  if (corte) raise(SIGKILL);
}

}  // namespace

extern "C" {

int fsync(int fd) {
  static const Sincroniza real = Real("fsync");
  const int r = real(fd);
  if (r == 0) Guarda(fd);
  return r;
}

int fdatasync(int fd) {
  static const Sincroniza real = Real("fdatasync");
  const int r = real(fd);
  if (r == 0) Guarda(fd);
  return r;
}

}  // extern "C"
