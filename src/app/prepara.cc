// zovprepara: makes a demo installation in a folder, the way an installer
// would: the embedded main database from db/esquema and db/demo, the local
// parameter store from db/local, the settings file, the hotel program's
// (empty) database and the folders of the file printers.
//
//   zovprepara --db <checkout>/db --carpeta DIR
//   zovprepara --db <checkout>/db --carpeta DIR --caja N --de DEMO
//       another till of the same restaurant: its own folder, whose server
//       folder is DEMO's (a link), so both work on one main database; till
//       N (2 to 9) opens on the bar's table N, its print station serves the
//       bar, and its windows' port is 8080 + N - 1
//   zovprepara --carpeta DIR --certificado
//       certified invoicing switched on as an installer does it: the main
//       database marked certified with the issuer's row, the till's key, and
//       the signer's and the QR generator's stand-ins (zovfirmador and
//       zovgeneradorqr, built beside zovprepara) copied where the till
//       looks for them; also after the making, on the folder just made
//
// An installation already present in DIR is left as it is, so running the
// demo again keeps what was sold and printed on it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/parametros_locales.h"
#include "config/parametros_locales_reglas.h"
#include "core/encriptado.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/database_text.h"
#include "platform/error.h"
#include "platform/page_printer_file.h"
#include "platform/path_map.h"
#include "platform/regional_dates.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;

namespace {

constexpr char kCatalogo[] = "ZUPBASE";
constexpr char kCarpetaCopias[] = "backup";

std::string LeeFichero(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) throw platform::Error(platform::kFileNotFound, "No se puede leer " + ruta.string());
  std::ostringstream texto;
  texto << f.rdbuf();
  return texto.str();
}

// The .sql files of a folder in name order.
std::vector<fs::path> FicherosSql(const fs::path& carpeta) {
  std::vector<fs::path> ficheros;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    if (e.is_regular_file() && e.path().extension() == ".sql") ficheros.push_back(e.path());
  }
  std::sort(ficheros.begin(), ficheros.end());
  return ficheros;
}

std::string CadenaServidor(const std::string& catalogo) {
  return "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Initial Catalog=" + catalogo +
         ";Data Source=SERVIDOR";
}

void EjecutaScripts(platform::Connection& c, const std::vector<fs::path>& ficheros) {
  for (const fs::path& f : ficheros) {
    for (const std::string& s : platform::SqlScriptStatements(LeeFichero(f))) {
      try {
        c.Execute(s);
      } catch (const platform::Error& e) {
        throw platform::Error(e.number(), f.filename().string() + ": " + e.what());
      }
    }
  }
}

// The database engines on the installation in a folder: its server's
// catalogs and its drives' files.
struct Motores {
  explicit Motores(const fs::path& carpeta)
      : reloj(platform::NewSystemClock()),
        rutas((carpeta / "unidades").string()),
        entorno{rutas, *reloj, (carpeta / "servidor").string(), {}, 5000},
        driver(platform::NewSqliteDatabaseDriver(entorno)) {}
  std::unique_ptr<platform::Clock> reloj;
  platform::PathMap rutas;
  platform::DatabaseEnvironment entorno;
  std::unique_ptr<platform::DatabaseDriver> driver;
};

// Opens the connection on the installation's main catalog.
void AbreCatalogo(platform::Connection& base) {
  base.SetConnectionString(CadenaServidor(kCatalogo));
  base.Open();
}

// Another till of the installation whose folder is `demo`: the folder's
// server is a relative link to the demo's, so the two folders side by side
// move together.
void EnlazaServidor(const fs::path& carpeta, const fs::path& demo) {
  const fs::path servidor = demo / "servidor";
  if (!fs::is_directory(servidor / "")) {
    throw platform::Error(platform::kFileNotFound,
                          demo.string() + " holds no installation to share (no servidor/)");
  }
  fs::create_directories(carpeta);
  const fs::path relativa = fs::relative(servidor, carpeta);
  fs::create_directory_symlink(relativa.empty() ? servidor : relativa, carpeta / "servidor");
}

// Till `caja`'s rows in the shared main database, each only when missing:
// the till itself, an open cash session, and the family keys of till 1.
void AltaCaja(platform::Connection& base, int caja) {
  const platform::Variant n(caja);
  base.Execute(
      "INSERT INTO Cajas (ncaja, DescripcionCaja) SELECT ?, ? WHERE NOT EXISTS (SELECT ncaja "
      "FROM Cajas WHERE ncaja = ?)",
      {n, platform::Variant("Caja " + std::to_string(caja)), n});
  base.Execute(
      "INSERT INTO EstadoSesion (Ncaja, Estado, FechaCierre, FechaInicio, UltimaApertura) "
      "SELECT ?, 1, FechaCierre, FechaInicio, '0000' FROM EstadoSesion WHERE Ncaja = 1 AND NOT "
      "EXISTS (SELECT Ncaja FROM EstadoSesion WHERE Ncaja = ?)",
      {n, n});
  base.Execute(
      "INSERT INTO FamiliaCaja (ncaja, Codigo, norden) SELECT ?, Codigo, norden FROM FamiliaCaja "
      "WHERE ncaja = 1 AND NOT EXISTS (SELECT ncaja FROM FamiliaCaja WHERE ncaja = ?)",
      {n, n});
}

// A local parameter's value, the row replaced.
void ParametroLocal(platform::Connection& local, const std::string& codigo,
                    const std::string& descripcion, const std::string& valor) {
  local.Execute("DELETE FROM ParametrosLocales WHERE Codigo = ?", {platform::Variant(codigo)});
  local.Execute(
      "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES (?, ?, ?)",
      {platform::Variant(codigo), platform::Variant(descripcion), platform::Variant(valor)});
}

// The window's port of till `caja`: the demo's 8080 and the next ones.
int PuertoCaja(int caja) { return 8080 + caja - 1; }

// `caja` is 0 for the demo's own till (its catalog made here), else the
// number of another till whose catalog is the one of `demo`.
void Prepara(const fs::path& db, const fs::path& carpeta, int caja, const fs::path& demo) {
  if (caja == 0) {
    fs::create_directories(carpeta / "servidor");
  } else {
    EnlazaServidor(carpeta, demo);
  }
  Motores motores(carpeta);
  platform::DatabaseDriver* driver = motores.driver.get();

  if (caja == 0) {
    platform::Connection master(*driver);
    master.SetConnectionString(CadenaServidor("master"));
    master.Open();
    master.Execute(std::string("CREATE DATABASE ") + kCatalogo);
    master.Close();
    platform::Connection base(*driver);
    AbreCatalogo(base);
    base.BeginTrans();
    EjecutaScripts(base, FicherosSql(db / "esquema"));
    EjecutaScripts(base, FicherosSql(db / "demo"));
    base.CommitTrans();
    base.Close();
  } else {
    platform::Connection base(*driver);
    AbreCatalogo(base);
    base.BeginTrans();
    AltaCaja(base, caja);
    base.CommitTrans();
    base.Close();
  }

  // Jet opens only a file that exists; an empty file is an empty database.
  const fs::path almacen = carpeta / "ParametrosLocales.mdb";
  std::ofstream(almacen, std::ios::binary).close();
  {
    platform::Connection local(*driver);
    local.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + almacen.string());
    local.Open();
    EjecutaScripts(local, {db / "local" / "parametros_locales.sql", db / "local" / "demo.sql"});
    if (caja != 0) {
      ParametroLocal(local, "CAJA_DEFECTO", "Caja", std::to_string(caja));
      // Its own bar counter: Barra 2 is table 17, and on.
      ParametroLocal(local, "MESA_DEFECTO", "Mesa por defecto", std::to_string(15 + caja));
    }
    local.Close();
  }

  auto ajustes = platform::NewIniSettingsStore((carpeta / "ZupRestaurantes.ini").string());
  // The store is made in its current layout: the upgrade pass has nothing
  // to do on it.
  ajustes->Save(kAplicacionAjustes, kSeccionValoresDefecto, kUltimaActualizacion, "2");
  if (caja != 0) {
    ajustes->Save(kAplicacionAjustes, kSeccionInstalacion, "PuertoWeb",
                  std::to_string(PuertoCaja(caja)));
  }
  // The hotel program's database where db/local/demo.sql says it is (the
  // default place, C:\tz4600\DATOS.MDB): the start-up links the hotel and
  // finds it. Without it the start-up's notice of the lost hotel goes to
  // the main window's list, which brings that window up and so closes the
  // start form before anybody could type a code.
  const fs::path hotel = carpeta / "unidades" / "c" / "tz4600";
  fs::create_directories(hotel);
  std::ofstream(hotel / "DATOS.MDB", std::ios::binary).close();
  // Its rooms and guests, and the table of charges, from db/demo/hotel.
  if (fs::exists(db / "demo" / "hotel")) {
    platform::Connection datos(*driver);
    datos.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                              (hotel / "DATOS.MDB").string());
    datos.Open();
    EjecutaScripts(datos, FicherosSql(db / "demo" / "hotel"));
    datos.Close();
  }
  // The kitchen printers of db/local/demo.sql, as file printers.
  fs::create_directories(carpeta / "impresoras" / "COCINA");
  fs::create_directories(carpeta / "impresoras" / "BARRA");
  // Its page printers for customer documents: the invoices' and the
  // e-mail copies' A4 sheets, the delivery notes' 80 mm roll.
  for (const char* a4 : {"FACTURAS", "PDF"}) {
    fs::create_directories(carpeta / "impresoras" / a4);
    std::ofstream(carpeta / "impresoras" / a4 / platform::kPaperFile, std::ios::binary)
        << "210 297\n";
  }
  fs::create_directories(carpeta / "impresoras" / "MOSTRADOR");
  // The ticket printer of db/local/demo.sql on the raw spooler's folder
  // printers: each job one file of the printer's bytes, readable back.
  fs::create_directories(carpeta / "tickets" / "TICKET CAJA");
  ajustes->Save(kAplicacionAjustes, kSeccionInstalacion, "CarpetaTickets",
                (carpeta / "tickets").string());
  // The demo's station serves the dining room and the terrace; the bar's
  // tables are served by another till's station.
  std::ofstream(carpeta / "Brevindo.dat", std::ios::binary)
      << (caja == 0 ? "SALON,TERRAZA#\r\n" : "BARRA#\r\n");
  // The end of the day backs the main database up into the program's
  // backup folder, which the shutdown itself does not create.
  fs::create_directories(carpeta / kCarpetaCopias);
}

// The demo's key of certified invoicing, which scrambles the issuer's
// tax number and name in the shared table.
constexpr char kClaveCertificacion[] = "Demo4Tbai9";

// The issuer's row in the main database, once per database (the tills
// that share it share the row), and the mark of an installation whose
// tills issue certified documents.
// Whether the main database holds the mark of certified invoicing.
bool MarcadaCertificada(platform::Connection& base) {
  try {
    base.Execute("SELECT count(*) FROM ActivoCertificado");
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

void CertificaBase(platform::Connection& base, const std::string& hoy) {
  if (MarcadaCertificada(base)) return;
  base.Execute("CREATE TABLE ActivoCertificado (id int)");
  base.Execute(
      "CREATE TABLE FCertificada (id int NOT NULL IDENTITY PRIMARY KEY, Activo bit, "
      "TipoCertificado varchar(50), Territorio varchar(50), FechaAlta date, DimensionesQr "
      "varchar(100), UrlFacturas varchar(max), UrlAnulaciones varchar(max), SerieDefecto "
      "varchar(2), UrlVerificacion varchar(max), NombreComercial varchar(max), Cif varchar(max))");
  base.Execute(
      "INSERT INTO FCertificada (Activo, TipoCertificado, Territorio, FechaAlta, Cif, "
      "NombreComercial) VALUES (1, 'TBAI', 'Gipuzkoa', ?, ?, ?)",
      {platform::Variant(hoy), platform::Variant(EncriptaTexto("B00000000", kClaveCertificacion)),
       platform::Variant(EncriptaTexto("RESTAURANTE DEMO", kClaveCertificacion))});
}

// Whether the main database of the installation in `carpeta` is marked
// certified.
bool BaseCertificada(const fs::path& carpeta) {
  Motores motores(carpeta);
  platform::DatabaseDriver* driver = motores.driver.get();
  platform::Connection base(*driver);
  AbreCatalogo(base);
  return MarcadaCertificada(base);
}

// Certified invoicing on the installation in `carpeta`: its main database,
// its key, and the stand-ins of the signer (DIR/Durlix/Durlix.exe, which
// the till starts and restarts as it needs) and of the QR generator
// (DIR/qr/tbai/Zelqo.exe), copied from the folder of this program.
void Certifica(const fs::path& carpeta) {
  if (!fs::exists(carpeta / "ParametrosLocales.mdb")) {
    throw platform::Error(platform::kFileNotFound, carpeta.string() + " holds no installation");
  }
  const fs::path programas = fs::read_symlink("/proc/self/exe").parent_path();
  Motores motores(carpeta);
  platform::DatabaseDriver* driver = motores.driver.get();
  {
    platform::Connection base(*driver);
    AbreCatalogo(base);
    base.BeginTrans();
    CertificaBase(base, platform::FormatDate(motores.reloj->Now(), "yyyy-mm-dd"));
    base.CommitTrans();
    base.Close();
  }
  platform::NewIniSettingsStore((carpeta / "ZupRestaurantes.ini").string())
      ->Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveCertificacion", kClaveCertificacion);
  const auto copia = [&](const char* programa, const fs::path& destino) {
    fs::create_directories(destino.parent_path());
    fs::copy_file(programas / programa, destino, fs::copy_options::update_existing);
  };
  copia("zovgeneradorqr", carpeta / "qr" / "tbai" / "Zelqo.exe");
  copia("zovfirmador", carpeta / "Durlix" / "Durlix.exe");
}

int Uso() {
  std::fprintf(stderr,
               "usage: zovprepara --db DIR --carpeta DIR [--caja N --de DIR] [--certificado]\n"
               "       zovprepara --carpeta DIR --certificado\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string db;
  std::string carpeta;
  std::string demo;
  int caja = 0;
  bool certificado = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
      db = argv[++i];
    } else if (std::strcmp(argv[i], "--carpeta") == 0 && i + 1 < argc) {
      carpeta = argv[++i];
    } else if (std::strcmp(argv[i], "--de") == 0 && i + 1 < argc) {
      demo = argv[++i];
    } else if (std::strcmp(argv[i], "--caja") == 0 && i + 1 < argc) {
      const std::string n = argv[++i];
      if (n.size() != 1 || n[0] < '2' || n[0] > '9') return Uso();
      caja = n[0] - '0';
    } else if (std::strcmp(argv[i], "--certificado") == 0) {
      certificado = true;
    } else {
      return Uso();
    }
  }
  if (carpeta.empty() || (db.empty() && !certificado) || (caja != 0) != !demo.empty()) return Uso();
  const fs::path destino = fs::absolute(carpeta);
  if (!db.empty()) {
    if (fs::exists(destino / "ParametrosLocales.mdb")) {
      // An installation made before the backup folder was part of it gets
      // the folder, so the end of the day's backup has where to go.
      std::error_code ignorado;
      fs::create_directories(destino / kCarpetaCopias, ignorado);
      std::printf("zovprepara: %s already holds an installation; kept as it is\n",
                  destino.string().c_str());
    } else {
      try {
        Prepara(db, destino, caja, caja == 0 ? fs::path() : fs::absolute(demo));
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zovprepara: %s\n", e.what());
        // Half an installation would be taken for a whole one next time.
        // Another till's server is the demo's, which stays: only the link
        // goes.
        std::error_code ignorado;
        fs::remove(destino / "ParametrosLocales.mdb", ignorado);
        if (caja == 0) {
          fs::remove(destino / "servidor" / (std::string(kCatalogo) + ".sqlite"), ignorado);
        } else if (fs::is_symlink(destino / "servidor", ignorado)) {
          fs::remove(destino / "servidor", ignorado);
        }
        return 1;
      }
      if (caja == 0) {
        std::printf("zovprepara: demo installation made in %s\n", destino.string().c_str());
      } else {
        std::printf("zovprepara: till %d made in %s, on the main database of %s\n", caja,
                    destino.string().c_str(), fs::absolute(demo).string().c_str());
      }
    }
  }
  // A till added to a certified restaurant issues certified documents
  // too: it gets its key and its stand-ins as well.
  if (!certificado && caja != 0 && fs::exists(destino / "ParametrosLocales.mdb")) {
    try {
      certificado = BaseCertificada(destino);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zovprepara: %s\n", e.what());
      return 1;
    }
  }
  if (certificado) {
    try {
      Certifica(destino);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "zovprepara: %s\n", e.what());
      return 1;
    }
    std::printf("zovprepara: certified invoicing on in %s\n", destino.string().c_str());
  }
  return 0;
}
