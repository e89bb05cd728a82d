#include "comun/instalacion_prueba.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/carpeta_temporal.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/clock.h"
#include "platform/database_sqlite.h"
#include "platform/path_map.h"

namespace {

std::string LeeEsquema() {
  std::vector<std::filesystem::path> ficheros;
  for (const auto& e : std::filesystem::directory_iterator(ZOV_DIR_DB "/esquema")) {
    if (e.path().extension() == ".sql") ficheros.push_back(e.path());
  }
  std::sort(ficheros.begin(), ficheros.end());
  std::string sql;
  for (const auto& f : ficheros) {
    // Comment lines are dropped here, so no statement depends on the
    // engine's handling of them.
    std::string texto = LeerTodo(f.string());
    size_t inicio = 0;
    while (inicio < texto.size()) {
      size_t fin = texto.find('\n', inicio);
      if (fin == std::string::npos) fin = texto.size();
      std::string linea = texto.substr(inicio, fin - inicio);
      if (linea.rfind("--", 0) != 0) sql += linea + "\n";
      inicio = fin + 1;
    }
  }
  return sql;
}

// The schema's catalog, made on an embedded server of its own. The schema
// is DDL alone, so neither the clock nor the drives of a test's program
// could change what it leaves.
class PlantillaInstalacion {
 public:
  PlantillaInstalacion() {
    platform::PathMap rutas(carpeta_.ruta());
    platform::VirtualClock reloj(platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0));
    platform::DatabaseEnvironment entorno{rutas, reloj, carpeta_.ruta(), {}, 5000};
    auto driver = platform::NewSqliteDatabaseDriver(entorno);
    platform::Connection master(*driver);
    master.SetConnectionString(CadenaServidorPrueba("master"));
    master.Open();
    master.Execute("CREATE DATABASE PLANTILLA");
    master.Close();
    // Closing the only connection checkpoints the write-ahead log: the
    // file alone then holds the whole catalog.
    platform::Connection c(*driver);
    c.SetConnectionString(CadenaServidorPrueba("PLANTILLA"));
    c.Open();
    c.Execute(EsquemaInstalacion());
    c.Close();
  }

  std::string fichero() const { return carpeta_.ruta() + "/PLANTILLA.sqlite"; }

 private:
  CarpetaTemporal carpeta_{"zov_plantilla_"};
};

}  // namespace

const std::string& EsquemaInstalacion() {
  static const std::string sql = LeeEsquema();
  return sql;
}

void CopiaPlantillaInstalacion(const std::string& destino) {
  static const PlantillaInstalacion plantilla;
  std::filesystem::copy_file(plantilla.fichero(), destino,
                             std::filesystem::copy_options::overwrite_existing);
}

std::string CreaInstalacionPrueba(ProgramaPrueba& prueba, const std::string& catalogo) {
  CreaCatalogo(prueba, catalogo, EsquemaInstalacion());
  const std::string cadena = CadenaServidorPrueba(catalogo);
  prueba.p().Nucleo().EsSqlServer = true;
  ConectarBaseDatos(prueba.p(), cadena);
  return cadena;
}

std::string CreaInstalacionAccessPrueba(ProgramaPrueba& prueba, const std::string& fichero,
                                        const std::string& clave) {
  const std::string ruta = prueba.Fichero(fichero);
  CopiaPlantillaInstalacion(ruta);
  const std::string cadena = CadenaJetPrueba(ruta, clave);
  prueba.p().Nucleo().EsSqlServer = false;
  ConectarBaseDatos(prueba.p(), cadena);
  return cadena;
}
