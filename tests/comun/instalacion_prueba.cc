#include "comun/instalacion_prueba.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"

std::string EsquemaInstalacion() {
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

std::string CreaInstalacionPrueba(ProgramaPrueba& prueba, const std::string& catalogo) {
  CreaCatalogo(prueba, catalogo, EsquemaInstalacion());
  const std::string cadena = CadenaServidorPrueba(catalogo);
  prueba.p().Nucleo().EsSqlServer = true;
  ConectarBaseDatos(prueba.p(), cadena);
  return cadena;
}
