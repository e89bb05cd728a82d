#include "app/plataforma.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/ajustes_instalacion.h"
#include "core/registro.h"
#include "platform/clock.h"
#include "platform/database_router.h"
#include "platform/error.h"
#include "platform/file_privacy.h"
#include "platform/page_printer_system.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "platform/system_services.h"
#include "platform/web_access.h"
#include "platform/web_files.h"

namespace {

// The installation's settings, in the program folder.
constexpr char kFicheroAjustes[] = "ZupRestaurantes.ini";

}  // namespace

Plataforma PlataformaInstalacion(const std::string& carpeta) {
  Plataforma plataforma;
  plataforma.reloj = platform::NewSystemClock();
  plataforma.ajustes = platform::NewIniSettingsStore(carpeta + "/" + kFicheroAjustes);
  // The computer is powered off, restarted or logged off for real only when
  // the installation says so; otherwise the request is only recorded.
  const bool apagado_real = plataforma.ajustes->GetSetting(kAplicacionAjustes, kSeccionInstalacion,
                                                           "ApagadoReal", "N") == "S";
  plataforma.sistema = platform::NewLinuxSystemServices(apagado_real);
  plataforma.carpeta_programa = carpeta;
  plataforma.raiz_unidades = carpeta + "/unidades";
  // The installation's file printers (each folder of <program folder>/
  // impresoras, documents saved there as PDF files on an 80 mm roll unless
  // the folder names its own paper), then the CUPS queues.
  platform::SystemPrinterOptions impresoras;
  impresoras.file_printer_folder = carpeta + "/impresoras";
  plataforma.impresoras = platform::NewSystemPrinterList(impresoras);
  plataforma.procesos = platform::NewPosixProcessControl();
  // The SQLite engines, and ODBC for the data sources the settings map to
  // real SQL Servers.
  plataforma.bases_datos = [](const platform::DatabaseEnvironment& entorno) {
    return platform::NewInstallationDatabaseDriver(entorno);
  };
  return plataforma;
}

void ProtegeFicherosInstalacion(Programa& programa, const std::string& carpeta) {
  const std::string grupo = GrupoFicheros(programa);
  for (const char* nombre : {"servidor", kFicheroAjustes, "ParametrosLocales.mdb"}) {
    const std::string fallo = platform::KeepPrivate(carpeta + "/" + nombre, grupo);
    if (!fallo.empty()) {
      EscribeLog(programa, std::string(nombre) + " no queda legible solo por su usuario" +
                               (grupo.empty() ? "" : " y el grupo " + grupo) + ": " + fallo);
    }
  }
}

// A port number, 0 (any free port) to 65535; -1 for a text that is none.
int LeePuerto(const std::string& texto) {
  char* fin = nullptr;
  const long n = std::strtol(texto.c_str(), &fin, 10);
  if (texto.empty() || *fin != '\0' || n < 0 || n > 65535) return -1;
  return static_cast<int>(n);
}

namespace {

// A file's whole text (a relative path is in the program folder); "" when
// it cannot be read.
std::string LeeTexto(const std::string& carpeta, const std::string& ruta) {
  if (ruta.empty()) return "";
  std::ifstream f(ruta.front() == '/' ? ruta : carpeta + "/" + ruta, std::ios::binary);
  std::ostringstream texto;
  texto << f.rdbuf();
  return f ? texto.str() : std::string();
}

}  // namespace

// The windows in a browser: when the command line or the installation asks
// for them (setting PuertoWeb), on loopback unless DireccionWeb says
// otherwise. Prints the one line that tells where.
std::unique_ptr<platform::WebDoor> AbrePuertaWeb(Programa& programa, const std::string& carpeta,
                                                 int puerto_pedido) {
  platform::SettingsStore& ajustes = programa.Ajustes();
  int puerto = puerto_pedido;
  if (puerto < 0) {
    const auto ajuste = ajustes.Get(kAplicacionAjustes, kSeccionInstalacion, "PuertoWeb");
    if (!ajuste) return nullptr;
    puerto = LeePuerto(*ajuste);
    if (puerto < 0) {
      std::fprintf(stderr, "zovedadoz: PuertoWeb \"%s\" is no port; no windows on the web\n",
                   ajuste->c_str());
      return nullptr;
    }
  }
  platform::WebDoorOptions opciones;
  auto ajuste = [&](const char* nombre, const char* defecto) {
    return ajustes.GetSetting(kAplicacionAjustes, kSeccionInstalacion, nombre, defecto);
  };
  opciones.address = ajuste("DireccionWeb", "127.0.0.1");
  opciones.key = ajuste("ClaveWeb", "");
  // A key of blanks, or too short to be a secret, is no key: the door then
  // stays on loopback, as without one.
  if (const std::string fallo = platform::WebKeyFault(opciones.key);
      !opciones.key.empty() && !fallo.empty()) {
    EscribeLog(programa, "ClaveWeb no vale como clave (" + fallo + "): sin clave");
    opciones.key.clear();
  }
  // Beyond loopback the till is driven only by who holds the key.
  if (!platform::IsLoopbackAddress(opciones.address) && opciones.key.empty()) {
    EscribeLog(programa, "Ventanas en el navegador solo en 127.0.0.1: DireccionWeb " +
                             opciones.address + " necesita ClaveWeb");
    opciones.address = "127.0.0.1";
  }
  // How long a browser's session lasts without use; a setting that is no
  // positive whole number keeps the default.
  {
    const std::string segundos = ajuste("SegundosSesionWeb", "");
    char* fin = nullptr;
    const long n = std::strtol(segundos.c_str(), &fin, 10);
    if (!segundos.empty() && *fin == '\0' && n > 0) {
      opciones.session_seconds = static_cast<int>(std::min<long>(n, 7L * 24 * 3600));
    }
  }
  const std::string certificado = ajuste("CertificadoWeb", "");
  const std::string clave_certificado = ajuste("ClaveCertificadoWeb", "");
  if (!certificado.empty() || !clave_certificado.empty()) {
    opciones.certificate = LeeTexto(carpeta, certificado);
    opciones.private_key = LeeTexto(carpeta, clave_certificado);
    if (opciones.certificate.empty() || opciones.private_key.empty()) {
      programa.Terminar(1,
                        "Sin ventanas en el navegador: CertificadoWeb y ClaveCertificadoWeb "
                        "deben ser ficheros legibles");
    }
  }
  const bool https = !opciones.certificate.empty();
  const std::string direccion = opciones.address;
  if (!https && !platform::IsLoopbackAddress(direccion)) {
    EscribeLog(programa, "Ventanas en el navegador por HTTP sin cifrar en " + direccion +
                             ": la clave y las ventanas viajan en claro por la red (CertificadoWeb "
                             "y ClaveCertificadoWeb las cifran)");
  }
  opciones.port = puerto;
  opciones.files = platform::EmbeddedWebFiles();
  opciones.picture_folders = {carpeta + "/imagenes", programa.Rutas().drives_root()};
  opciones.paths = programa.Rutas();
  std::unique_ptr<platform::WebDoor> puerta;
  try {
    puerta = platform::OpenWebDoor(programa.Pantalla(), std::move(opciones));
  } catch (const platform::Error& e) {
    programa.Terminar(1, std::string("Sin ventanas en el navegador: ") + e.what());
  }
  const bool todas = direccion == "0.0.0.0" || direccion == "::";
  std::printf("Ventanas en %s://%s:%d/\n", https ? "https" : "http",
              todas ? "127.0.0.1" : direccion.c_str(), puerta->Port());
  std::fflush(stdout);
  return puerta;
}
