/*
 * Builds the test installation for the engine under test and gives the fixtures their access to
 * its main database and log.
 */
#include "registros_prueba.h"

#include "comun/instalacion_prueba.h"
#include "data/entorno_datos.h"

// GoogleTest appends this to each test's name, so it must be unique per engine and hold only
// letters, digits or underscores.
std::string NombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::SqlServer ? "SqlServer" : "Access";
}

RegistrosPrueba::RegistrosPrueba() {
  if (GetParam() == Motor::SqlServer) {
    CreaInstalacionPrueba(prueba_);
  } else {
    CreaInstalacionAccessPrueba(prueba_, "principal.mdb");
  }
}

platform::Recordset RegistrosPrueba::Consulta(const std::string& sql,
                                              const std::vector<platform::Variant>& valores) {
  return DE(p()).Connection1().Execute(sql, valores);
}

std::vector<std::string> RegistrosPrueba::LineasLog() const { return prueba_.Log(); }
