// Raw jobs through a real CUPS scheduler that the test starts itself, with
// its own configuration in a temporary folder and a raw queue whose device
// is a file there: the bytes that reach the device are the golden bytes.

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/impresora_prueba.h"
#include "ticketprinter/rutas_impresora.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char kCupsd[] = "/usr/sbin/cupsd";
constexpr char kCola[] = "TICKETCAJA";

// Runs a program to its end; its exit status, or -1 when it cannot start.
int Ejecuta(const std::vector<std::string>& argumentos) {
  std::vector<char*> argv;
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int estado = 0;
  waitpid(pid, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Waits for a condition of the real world (the scheduler runs its own
// processes), a few seconds at most.
template <class F>
bool Espera(F&& condicion) {
  for (int i = 0; i < 200; ++i) {
    if (condicion()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condicion();
}

void Escribe(const fs::path& ruta, const std::string& texto, fs::perms permisos) {
  EscribirTodo(ruta.string(), texto);
  fs::permissions(ruta, permisos);
}

// A scheduler of its own: configuration, spool and logs in a temporary
// folder, listening only on a socket there, with one backend that appends
// each job to the file its device names.
class Planificador {
 public:
  Planificador() {
    char plantilla[] = "/tmp/zovcups.XXXXXX";
    if (mkdtemp(plantilla) == nullptr) return;
    raiz_ = plantilla;
    const auto abierta = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(raiz_, abierta);
    for (const char* d : {"spool", "cache", "state", "log", "bin", "bin/backend", "bin/daemon"}) {
      fs::create_directories(raiz_ / d);
      fs::permissions(raiz_ / d, abierta);
    }
    fs::create_directories(raiz_ / "dispositivo");
    fs::permissions(raiz_ / "dispositivo", fs::perms::all);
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
    const char* argv[] = {kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    if (posix_spawn(&pid_, kCupsd, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      pid_ = 0;
      return;
    }
    listo_ = Espera([&] {
      return fs::exists(Socket()) && Ejecuta({"/usr/bin/lpstat", "-h", Socket(), "-r"}) == 0;
    });
  }

  ~Planificador() {
    if (pid_ != 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code sin_error;
    if (!raiz_.empty()) fs::remove_all(raiz_, sin_error);
  }

  bool listo() const { return listo_; }
  std::string Socket() const { return (raiz_ / "cups.sock").string(); }
  std::string Dispositivo(const std::string& cola) const {
    return (raiz_ / "dispositivo" / (cola + ".prn")).string();
  }
  std::string Registro() const { return LeerTodo((raiz_ / "log/error_log").string()); }

  bool CreaCola(const std::string& cola) {
    return Ejecuta({"/usr/sbin/lpadmin", "-h", Socket(), "-p", cola, "-v",
                    "fichero:" + Dispositivo(cola), "-E"}) == 0;
  }
  bool Detiene(const std::string& cola) {
    return Ejecuta({"/usr/sbin/cupsdisable", "-h", Socket(), cola}) == 0;
  }
  bool Reanuda(const std::string& cola) {
    return Ejecuta({"/usr/sbin/cupsenable", "-h", Socket(), cola}) == 0;
  }
  // What reached the device once it holds at least bytes bytes.
  std::string Recibido(const std::string& cola, size_t bytes) const {
    Espera([&] { return LeerTodo(Dispositivo(cola)).size() >= bytes; });
    return LeerTodo(Dispositivo(cola));
  }

 private:
  fs::path raiz_;
  pid_t pid_ = 0;
  bool listo_ = false;
};

class CupsSpoolerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (access(kCupsd, X_OK) != 0) return;
    planificador_ = new Planificador();
    if (planificador_->listo() && !planificador_->CreaCola(kCola)) {
      delete planificador_;
      planificador_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete planificador_;
    planificador_ = nullptr;
  }

  void SetUp() override {
    if (planificador_ == nullptr || !planificador_->listo()) {
      GTEST_SKIP() << "no CUPS scheduler can start on this machine (" << kCupsd << ")";
    }
    impresora_.p().Parte<MapaImpresoras>().spooler =
        platform::NewCupsRawSpooler(planificador_->Socket());
    inicio_ = LeerTodo(planificador_->Dispositivo(kCola)).size();
  }

  // A receipt's ending on the raw spooler: a line with the euro sign, the
  // logo, the pulse and the cut.
  void ImprimeFinal(const std::string& cola) {
    TrabajoSpooler trabajo(impresora_.p(), cola);
    EstadoSpooler& s = trabajo.Estado();
    EscribirLineaHibrido(s, TextoTicket::Control(std::string(kEstiloNegrita)) +
                                TextoTicket::Texto("TOTAL 12,50€") +
                                TextoTicket::Control(std::string(kFinEstilo)));
    ImprimirLogoHibrido(s, "T");
    ActivarAvisadorHibrido(s);
    CortarPapelHibrido(s);
    trabajo.Cerrar();
  }

  static inline Planificador* planificador_ = nullptr;
  ImpresoraPrueba impresora_;
  size_t inicio_ = 0;
};

TEST_F(CupsSpoolerTest, TheDeviceReceivesTheGoldenBytes) {
  const struct {
    const char* modelo;
    std::string logo, corte;
  } casos[] = {
      {"EPSON", B({28, 112, 1, 0}), B({27, 105})},
      {"TMT20", B({29, 40, 76, 6, 0, 48, 69, 40, 32, 1, 1}), B({27, 105})},
      {"SINCORTEPARCIAL", B({28, 112, 1, 0}), B({29, 105})},
      {"SEIKO", B({28, 112, 1, 0}), B({29, 86, 0})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    impresora_.Modelo(c.modelo);
    const std::string antes = LeerTodo(planificador_->Dispositivo(kCola));
    ImprimeFinal(kCola);
    const std::string esperado = std::string(kEstiloNegrita) + "TOTAL 12,50" +
                                 B({27, 116, 19, 213, 27, 116, 0}) + std::string(kFinEstilo) +
                                 "\r\n" + c.logo + "\r\n" + B({27, 109, 27, 112, 1, 60, 240}) +
                                 "\r\n" + c.corte + "\r\n";
    const std::string recibido = planificador_->Recibido(kCola, antes.size() + esperado.size());
    ASSERT_EQ(recibido.size(), antes.size() + esperado.size()) << planificador_->Registro();
    EXPECT_EQ(recibido.substr(antes.size()), esperado);
  }
}

TEST_F(CupsSpoolerTest, AStoppedQueueIsReportedAndPrintsNothing) {
  ASSERT_TRUE(planificador_->Detiene(kCola));
  EXPECT_THROW(ImprimeFinal(kCola), platform::Error);
  EXPECT_EQ(impresora_.p().Parte<EstadoSpooler>().ResultadoImpresora, 0);
  ASSERT_TRUE(planificador_->Reanuda(kCola));
  // Stopped after the open: the close reports it and the job is cancelled.
  {
    TrabajoSpooler trabajo(impresora_.p(), kCola);
    EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("PERDIDO"));
    ASSERT_TRUE(planificador_->Detiene(kCola));
    EXPECT_THROW(trabajo.Cerrar(), platform::Error);
  }
  ASSERT_TRUE(planificador_->Reanuda(kCola));
  ImprimeFinal(kCola);
  const std::string recibido = planificador_->Recibido(kCola, inicio_ + 1);
  EXPECT_EQ(recibido.substr(inicio_).find("PERDIDO"), std::string::npos);
  EXPECT_EQ(recibido.substr(inicio_).rfind(std::string(kEstiloNegrita) + "TOTAL", 0), 0u);
}

TEST_F(CupsSpoolerTest, AMissingQueueIsReported) {
  try {
    ImprimeFinal("TICKET_NO_HAY");
    ADD_FAILURE() << "a missing queue took the job";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError);
    EXPECT_NE(e.description().find("TICKET_NO_HAY"), std::string::npos) << e.description();
  }
}

}  // namespace
