#ifndef ZOV_TESTS_DATA_REGISTROS_PRUEBA_H_
#define ZOV_TESTS_DATA_REGISTROS_PRUEBA_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "platform/database.h"
#include "platform/datetime.h"
#include "platform/variant.h"

// The main database a record writer test runs on.
enum class Motor { SqlServer, Access };

std::string NombreMotor(const ::testing::TestParamInfo<Motor>& info);

// The day and the time of day the records are written with.
inline const platform::Variant kHoy = platform::DateTime::FromCivil(2026, 12, 15);
inline const platform::Variant kAhora = platform::DateTime::FromCivil(1899, 12, 30, 10, 30, 0);

// A program whose main database is a fresh installation made from
// db/esquema: a catalog of the embedded server (SQL Server dialect on), or
// a Jet file made from the same schema (Access dialect).
class RegistrosPrueba : public ::testing::TestWithParam<Motor> {
 protected:
  RegistrosPrueba();

  Programa& p() { return prueba_.p(); }
  bool EsSqlServer() const { return GetParam() == Motor::SqlServer; }

  // Runs a statement on the main database.
  platform::Recordset Consulta(const std::string& sql,
                               const std::vector<platform::Variant>& valores = {});
  // The lines of today's daily log, without their date and time.
  std::vector<std::string> LineasLog() const;

  ProgramaPrueba prueba_;
};

#endif  // ZOV_TESTS_DATA_REGISTROS_PRUEBA_H_
