// zovprepara: makes a demo installation in a folder, the way an installer
// would: the embedded main database from db/esquema and db/demo, the local
// parameter store from db/local, the settings file, the hotel program's
// (empty) database and the folders of the file printers.
//
//   zovprepara --db <checkout>/db --carpeta DIR
//
// An installation already present in DIR is left as it is, so running the
// demo again keeps what was sold and printed on it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/parametros_locales.h"
#include "config/parametros_locales_reglas.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/database_text.h"
#include "platform/error.h"
#include "platform/page_printer_file.h"
#include "platform/path_map.h"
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

void Prepara(const fs::path& db, const fs::path& carpeta) {
  fs::create_directories(carpeta / "servidor");
  auto reloj = platform::NewSystemClock();
  platform::PathMap rutas((carpeta / "unidades").string());
  platform::DatabaseEnvironment entorno{rutas, *reloj, (carpeta / "servidor").string(), {}, 5000};
  auto driver = platform::NewSqliteDatabaseDriver(entorno);

  {
    platform::Connection master(*driver);
    master.SetConnectionString(CadenaServidor("master"));
    master.Open();
    master.Execute(std::string("CREATE DATABASE ") + kCatalogo);
    master.Close();
    platform::Connection base(*driver);
    base.SetConnectionString(CadenaServidor(kCatalogo));
    base.Open();
    base.BeginTrans();
    EjecutaScripts(base, FicherosSql(db / "esquema"));
    EjecutaScripts(base, FicherosSql(db / "demo"));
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
    local.Close();
  }

  auto ajustes = platform::NewIniSettingsStore((carpeta / "ZupRestaurantes.ini").string());
  // The store is made in its current layout: the upgrade pass has nothing
  // to do on it.
  ajustes->Save(kAplicacionAjustes, kSeccionValoresDefecto, kUltimaActualizacion, "2");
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
  // The station serves the dining room and the terrace; the bar's tables
  // are served by another station.
  std::ofstream(carpeta / "Brevindo.dat", std::ios::binary) << "SALON,TERRAZA#\r\n";
  // The end of the day backs the main database up into the program's
  // backup folder, which the shutdown itself does not create.
  fs::create_directories(carpeta / kCarpetaCopias);
}

int Uso() {
  std::fprintf(stderr, "usage: zovprepara --db DIR --carpeta DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string db;
  std::string carpeta;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
      db = argv[++i];
    } else if (std::strcmp(argv[i], "--carpeta") == 0 && i + 1 < argc) {
      carpeta = argv[++i];
    } else {
      return Uso();
    }
  }
  if (db.empty() || carpeta.empty()) return Uso();
  const fs::path destino = fs::absolute(carpeta);
  if (fs::exists(destino / "ParametrosLocales.mdb")) {
    // An installation made before the backup folder was part of it gets
    // the folder, so the end of the day's backup has where to go.
    std::error_code ignorado;
    fs::create_directories(destino / kCarpetaCopias, ignorado);
    std::printf("zovprepara: %s already holds an installation; kept as it is\n",
                destino.string().c_str());
    return 0;
  }
  try {
    Prepara(db, destino);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zovprepara: %s\n", e.what());
    // Half an installation would be taken for a whole one next time.
    std::error_code ignorado;
    fs::remove(destino / "ParametrosLocales.mdb", ignorado);
    fs::remove(destino / "servidor" / (std::string(kCatalogo) + ".sqlite"), ignorado);
    return 1;
  }
  std::printf("zovprepara: demo installation made in %s\n", destino.string().c_str());
  return 0;
}
