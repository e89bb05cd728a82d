/*
 * Runs a CUPS scheduler as a child process whose configuration, spool and device files lie in a
 * temporary folder. The constructor writes all of these before it starts cupsd, then waits until
 * the scheduler answers on its socket; only then is listo_ true. Queues are made, stopped and
 * resumed by the CUPS command line tools aimed at that socket, and an exit status of 0 counts as
 * success. The destructor ends the process before it removes the folder.
 */
#include "ticketprinter/planificador_cups.h"

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "ticketprinter/impresora_prueba.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char kCupsd[] = "/usr/sbin/cupsd";

// Runs a program to its end; its exit status, or -1 when it cannot start.
int Ejecuta(const std::vector<std::string>& argumentos) {
  // The pointers lead into the strings of argumentos, which outlive the call. posix_spawn does not
  // search PATH, so the first argument must be a full path.
  std::vector<char*> argv;
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int estado = 0;
  waitpid(pid, &estado, 0);
  // A program ended by a signal also gives -1.
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Waits for a condition of the real world (the scheduler runs its own
// processes), a few seconds at most.
template <class F>
bool Espera(F&& condicion) {
  // 200 rounds of 50 ms make 10 seconds of sleep, plus the time the condition itself takes; it is
  // tried once more after the last sleep.
  for (int i = 0; i < 200; ++i) {
    if (condicion()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condicion();
}

void Escribe(const fs::path& ruta, const std::string& texto, fs::perms permisos) {
  EscribirTodo(ruta.string(), texto);
  // Replaces the whole mode, so the result does not depend on the umask.
  fs::permissions(ruta, permisos);
}

}  // namespace

bool Planificador::Disponible() { return access(kCupsd, X_OK) == 0; }

std::unique_ptr<Planificador> Planificador::ConCola(const std::string& cola) {
  if (!Disponible()) return nullptr;
  auto planificador = std::make_unique<Planificador>();
  // When either step fails, the unique_ptr runs the destructor, which stops a scheduler already
  // started and removes its folder.
  if (!planificador->listo() || !planificador->CreaCola(cola)) return nullptr;
  return planificador;
}

std::string Planificador::Registro() const { return LeerTodo((raiz_ / "log/error_log").string()); }

// A constructor has no result to return, so each early return leaves listo_ false and pid_ at 0.
Planificador::Planificador() {
  char plantilla[] = "/tmp/zovcups.XXXXXX";
  if (mkdtemp(plantilla) == nullptr) return;
  raiz_ = plantilla;
  // mkdtemp makes a folder only its owner can enter. Jobs may run as another user, lp, who must
  // get through to the backend and the device file.
  const auto abierta = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                       fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(raiz_, abierta);
  for (const char* d : {"spool", "cache", "state", "log", "bin", "bin/backend", "bin/daemon"}) {
    fs::create_directories(raiz_ / d);
    fs::permissions(raiz_ / d, abierta);
  }
  fs::create_directories(raiz_ / "dispositivo");
  // The backend creates the device file itself, possibly as lp, so anyone may write here.
  fs::permissions(raiz_ / "dispositivo", fs::perms::all);
  // ServerBin points into this folder, so the scheduler looks here for its helper too.
  fs::create_symlink("/usr/lib/cups/daemon/cups-exec", raiz_ / "bin/daemon/cups-exec");
  // The scheduler's own file device gives a raw queue nothing without the
  // filter package, so the device is a file written by this backend.
  Escribe(raiz_ / "bin/backend/fichero",
          "#!/bin/sh\n"
          "[ $# -eq 0 ] && { echo 'direct fichero \"Unknown\" \"Fichero\"'; exit 0; }\n"
          "destino=${DEVICE_URI#fichero:}\n"
          "if [ -n \"$6\" ]; then cat \"$6\" >> \"$destino\"; else cat >> \"$destino\"; fi\n",
          abierta);
  const std::string r = raiz_.string();
  // Every operation is allowed without a password, so that lpadmin and cupsdisable also work when
  // the tests do not run as root.
  Escribe(raiz_ / "cupsd.conf",
          "Listen " + Socket() +
              "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
              "  </Limit>\n</Policy>\n",
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string ficheros = "FileDevice Yes\nServerRoot " + r + "\nRequestRoot " + r +
                         "/spool\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nTempDir " +
                         r + "/spool\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                         "/log/access_log\nPageLog " + r + "/log/page_log\nServerBin " + r +
                         "/bin\nDataDir /usr/share/cups\n";
  // Run as root, the scheduler wants an unprivileged user for its jobs.
  if (geteuid() == 0) {
    const passwd* lp = getpwnam("lp");
    if (lp == nullptr) return;
    ficheros += "User lp\nGroup " + std::to_string(lp->pw_gid) + "\n";
  }
  Escribe(raiz_ / "cups-files.conf", ficheros,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string conf = r + "/cupsd.conf";
  const std::string files = r + "/cups-files.conf";
  // With -f the scheduler stays in the foreground, so pid_ remains the process the destructor must
  // signal and wait for.
  const char* argv[] = {kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
  if (posix_spawn(&pid_, kCupsd, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    pid_ = 0;
    return;
  }
  listo_ = Espera([&] {
    // The socket can exist before requests are answered, so lpstat has to succeed as well.
    return fs::exists(Socket()) && Ejecuta({"/usr/bin/lpstat", "-h", Socket(), "-r"}) == 0;
  });
}

Planificador::~Planificador() {
  if (pid_ != 0) {
    kill(pid_, SIGTERM);
    // Waiting here keeps the scheduler from writing into the folder while it is being removed.
    waitpid(pid_, nullptr, 0);
  }
  std::error_code sin_error;
  if (!raiz_.empty()) fs::remove_all(raiz_, sin_error);
}

bool Planificador::CreaCola(const std::string& cola) {
  // The scheme "fichero" selects the backend of that name, and the script strips it to get the
  // file's path. After -p, the option -E enables the queue and makes it accept jobs.
  return Ejecuta({"/usr/sbin/lpadmin", "-h", Socket(), "-p", cola, "-v",
                  "fichero:" + Dispositivo(cola), "-E"}) == 0;
}
bool Planificador::Detiene(const std::string& cola) {
  // A disabled queue still accepts jobs; they wait until Reanuda.
  return Ejecuta({"/usr/sbin/cupsdisable", "-h", Socket(), cola}) == 0;
}
bool Planificador::Reanuda(const std::string& cola) {
  return Ejecuta({"/usr/sbin/cupsenable", "-h", Socket(), cola}) == 0;
}
std::string Planificador::Recibido(const std::string& cola, size_t bytes) const {
  // The backend appends, so bytes counts everything the queue has printed so far, not just the
  // last job. When time runs out, whatever has arrived is returned, and the caller's comparison
  // shows the shortfall.
  Espera([&] { return LeerTodo(Dispositivo(cola)).size() >= bytes; });
  return LeerTodo(Dispositivo(cola));
}
