/*
 * Runs programs as child processes and builds temporary installations for the end-to-end tests.
 * Programs go through ProcesoHijo, which spawns the child with its output going to a file, polls
 * until it ends and reads that file back. EjecutaPrograma does this in one call for programs that
 * end by themselves, while Inicia and SqlInteractivo hand the running child to the test.
 * InstalacionReal supplies the folder and the arguments, and changes its data through the settings
 * store and the sqlite3 client.
 */
#include "e2e/instalacion_real.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "comun/programa_prueba.h"
#include "core/ajustes_instalacion.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;

ProcesoHijo::ProcesoHijo(const std::vector<std::string>& argv, bool con_entrada) {
  char plantilla[] = "/tmp/zov_e2e_salida_XXXXXX";
  // Close-on-exec, so that no other child keeps this one's stdin open.
  salida_ = mkostemp(plantilla, O_CLOEXEC);
  if (salida_ < 0) throw std::runtime_error("mkstemp");
  // Only the name goes: the open descriptor keeps the file usable, and nothing stays in /tmp
  // however the test ends.
  unlink(plantilla);
  int tubo[2] = {-1, -1};
  if (con_entrada && pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  // Spawned rather than forked: a fork copies the page tables of this
  // sanitized test program (hundreds of megabytes mapped) at every child,
  // and the tests start thousands. The file actions run in the child before
  // the exec; the descriptors above are close-on-exec, so it keeps only
  // 0, 1 and 2.
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  if (con_entrada) {
    posix_spawn_file_actions_adddup2(&acciones, tubo[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
  }
  // Both descriptors share one file offset, so stdout and stderr land in the order written instead
  // of overwriting each other.
  posix_spawn_file_actions_adddup2(&acciones, salida_, 1);
  posix_spawn_file_actions_adddup2(&acciones, salida_, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Searches PATH, so "sqlite3" needs no folder, and returns the error number instead of setting
  // errno.
  const int error = posix_spawnp(&pid_, args[0], &acciones, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  // The child must be the only holder of the read end, or text written after its end would sit in
  // a pipe nobody reads.
  if (con_entrada) close(tubo[0]);
  if (error != 0) {
    // A program that cannot be started has no child to wait for.
    pid_ = -1;
    // The destructor does not run when the constructor throws, so the descriptors are closed here.
    if (con_entrada) close(tubo[1]);
    close(salida_);
    throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));
  }
  if (con_entrada) entrada_ = tubo[1];
}

ProcesoHijo::~ProcesoHijo() {
  // A child already reaped is not signalled, since its pid may by then belong to another process.
  if (!terminado_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &estado_, 0);
  }
  CierraEntrada();
  if (salida_ >= 0) close(salida_);
}

bool ProcesoHijo::Vivo() {
  // Does not block: waitpid gives 0 while the child runs. When it gives the pid, the child is
  // reaped and its status stays in estado_, so terminado_ prevents a second wait.
  if (!terminado_ && waitpid(pid_, &estado_, WNOHANG) == pid_) terminado_ = true;
  return !terminado_;
}

void ProcesoHijo::Escribe(const std::string& texto) {
  if (entrada_ < 0) throw std::runtime_error("the child's stdin is closed");
  size_t hecho = 0;
  // A pipe may take only part of the text, so the rest is sent from where the last write stopped.
  while (hecho < texto.size()) {
    const ssize_t n = write(entrada_, texto.data() + hecho, texto.size() - hecho);
    if (n <= 0) throw std::runtime_error("write to the child's stdin");
    hecho += static_cast<size_t>(n);
  }
}

void ProcesoHijo::CierraEntrada() {
  if (entrada_ >= 0) close(entrada_);
  // Makes a second call, such as the destructor's, do nothing, and makes a later Escribe throw.
  entrada_ = -1;
}

std::string ProcesoHijo::Salida() const {
  std::string texto;
  char bufer[4096];
  ssize_t n;
  // Reads at its own position: a plain read would move the offset shared with the child, and its
  // next output would land in the wrong place.
  for (off_t desde = 0; (n = pread(salida_, bufer, sizeof bufer, desde)) > 0; desde += n) {
    texto.append(bufer, static_cast<size_t>(n));
  }
  return texto;
}

SalidaPrograma ProcesoHijo::Espera(int segundos) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  bool a_tiempo = true;
  while (Vivo()) {
    if (std::chrono::steady_clock::now() > limite) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &estado_, 0);
      // Set by hand because the child was reaped here and not in Vivo; the destructor relies on
      // it.
      terminado_ = true;
      a_tiempo = false;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  SalidaPrograma salida;
  salida.texto = Salida();
  if (!a_tiempo) {
    salida.texto += "\n[killed after " + std::to_string(segundos) + " s]";
  } else if (WIFEXITED(estado_)) {
    // Only a normal exit has a code. A child ended by a signal keeps -1, while one that handles
    // SIGTERM and returns 0 gives 0.
    salida.codigo = WEXITSTATUS(estado_);
  }
  return salida;
}

SalidaPrograma EjecutaPrograma(const std::vector<std::string>& argv, int segundos) {
  ProcesoHijo hijo(argv);
  return hijo.Espera(segundos);
}

InstalacionReal::InstalacionReal() {
  // The suite makes one demo installation with zovprepara before its
  // whole-program cases (the CTest fixture e2e.plantilla) and each case
  // copies it: the same files for a fraction of the cost. Run alone, a case
  // makes its own.
  const char* plantilla = std::getenv("ZOV_PLANTILLA_E2E");
  // The settings file is the sign that the template was made; without it the installation is
  // prepared from scratch below.
  if (plantilla != nullptr &&
      std::filesystem::exists(std::filesystem::path(plantilla) / "ZupRestaurantes.ini")) {
    std::filesystem::copy(plantilla, carpeta(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // The one setting that names the installation's own folder.
    Ajusta("CarpetaTickets", carpeta() + "/tickets");
    return;
  }
  const Salida s = EjecutaPrograma(
      {std::string(ZOV_DIR_BIN) + "/zovprepara", "--db", ZOV_DIR_DB, "--carpeta", carpeta()}, 60);
  if (s.codigo != 0) throw std::runtime_error("zovprepara: " + s.texto);
}

void InstalacionReal::Ajusta(const std::string& clave, const std::string& valor) {
  platform::NewIniSettingsStore(carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, clave, valor);
}

void InstalacionReal::SinCodigoDeInicio() { Ajusta("ClaveInicio", ""); }

void InstalacionReal::SinSerie() {
  Sql("DELETE FROM ParametrosLocales WHERE Codigo = 'SERIE'", carpeta() + "/ParametrosLocales.mdb");
}

namespace {

std::vector<std::string> Argumentos(const std::string& carpeta,
                                    const std::vector<std::string>& argumentos) {
  std::vector<std::string> argv = {std::string(ZOV_DIR_BIN) + "/zovedadoz", "--carpeta", carpeta};
  argv.insert(argv.end(), argumentos.begin(), argumentos.end());
  return argv;
}

}  // namespace

InstalacionReal::Salida InstalacionReal::Ejecuta(const std::vector<std::string>& argumentos,
                                                 int segundos) {
  return EjecutaPrograma(Argumentos(carpeta(), argumentos), segundos);
}

ProcesoHijo InstalacionReal::Inicia(const std::vector<std::string>& argumentos) const {
  // Built directly in the caller's variable, as ProcesoHijo can be neither copied nor moved.
  return ProcesoHijo(Argumentos(carpeta(), argumentos));
}

std::string InstalacionReal::Sql(const std::string& sql, const std::string& fichero) {
  // The -cmd options run before the SQL, so the lock wait and the collation are in place for it.
  // The 5 s wait is well under the 30 s limit, so a lasting lock comes back as an sqlite3 error
  // and not as a killed client.
  const Salida s = EjecutaPrograma({"sqlite3", "-cmd", ".timeout 5000", "-cmd",
                                    std::string(".load ") + ZOV_DIR_BIN + "/zovcolacion",
                                    fichero.empty() ? BaseDatos() : fichero, sql},
                                   30);
  if (s.codigo != 0) throw std::runtime_error("sqlite3: " + s.texto);
  return s.texto;
}

ProcesoHijo InstalacionReal::SqlInteractivo() const {
  // With no SQL argument the client reads its stdin, so a test can hold a transaction open between
  // two calls to Escribe.
  return ProcesoHijo({"sqlite3", "-cmd", ".timeout 5000", "-cmd",
                      std::string(".load ") + ZOV_DIR_BIN + "/zovcolacion", BaseDatos()},
                     /*con_entrada=*/true);
}

std::vector<std::string> InstalacionReal::Log() const {
  std::vector<fs::path> ficheros;
  for (const auto& e : fs::directory_iterator(carpeta())) {
    if (e.path().filename().string().rfind("log_impresoras_", 0) == 0) ficheros.push_back(e.path());
  }
  // Directory iteration has no set order; the lines follow the order of the file names.
  std::sort(ficheros.begin(), ficheros.end());
  std::vector<std::string> lineas;
  for (const fs::path& f : ficheros) {
    for (std::string& l : LineasLog(LeerTodo(f.string()))) lineas.push_back(std::move(l));
  }
  return lineas;
}

// "101|RESTAURANTE|0\n" gives one row of three fields, and empty output gives no rows. Empty
// fields are kept, but a "|" or a line break inside a value would split it.
std::vector<std::vector<std::string>> FilasSql(const std::string& salida) {
  std::vector<std::vector<std::string>> filas;
  size_t desde = 0;
  while (desde < salida.size()) {
    // Without a final line break find gives npos, which min turns into the end of the text, so the
    // last row still counts.
    const size_t fin = std::min(salida.find('\n', desde), salida.size());
    std::vector<std::string> campos;
    const std::string fila = salida.substr(desde, fin - desde);
    for (size_t a = 0;;) {
      const size_t b = fila.find('|', a);
      campos.push_back(fila.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    filas.push_back(campos);
    desde = fin + 1;
  }
  return filas;
}

void InstalacionReal::UsaBaseDe(const InstalacionReal& otra) {
  namespace fs = std::filesystem;
  // The link cannot be made while the folder exists. If "servidor" is already a link, remove_all
  // deletes the link and leaves the other installation's data alone. `otra` must outlive the use
  // of this one, because its folder goes with it.
  fs::remove_all(fs::path(carpeta()) / "servidor");
  fs::create_directory_symlink(fs::path(otra.carpeta()) / "servidor",
                               fs::path(carpeta()) / "servidor");
}
