/*
 * Puts a recording layer between the program and SQLite and gives the tests a ready installation
 * to work on. BaseMaestros installs a factory whose driver wraps each session it opens; the
 * sessions add their SQL texts to one shared TestigoSentencias, which Sentencias empties for the
 * test. The same object carries the predicate that makes chosen statements fail. ProgresoGrabado
 * is separate from this and holds a progress bar to the rule that Value stays between 0 and Max.
 */
#include "masterdata/maestros_prueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "config/parametros_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "platform/database_sqlite.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

class SesionGrabada final : public platform::DatabaseSessionWrapper {
 public:
  SesionGrabada(std::unique_ptr<platform::DatabaseSession> real,
                std::shared_ptr<TestigoSentencias> testigo)
      : platform::DatabaseSessionWrapper(std::move(real)), testigo_(std::move(testigo)) {}
  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    // Recorded before the refusal, so a refused statement still shows up in Sentencias.
    testigo_->sentencias.push_back(sql);
    if (testigo_->falla && testigo_->falla(sql)) {
      throw platform::Error(platform::kEFail, "Refused by the test: " + sql);
    }
    return platform::DatabaseSessionWrapper::Execute(sql, valores);
  }

 private:
  std::shared_ptr<TestigoSentencias> testigo_;
};

class DriverGrabado final : public platform::DatabaseDriverWrapper {
 public:
  // The base class is built first, from the object that real points to. Moving the pointer into
  // real_ afterwards changes the owner but not the address, so the base keeps referring to a live
  // driver.
  DriverGrabado(std::unique_ptr<platform::DatabaseDriver> real,
                std::shared_ptr<TestigoSentencias> testigo)
      : platform::DatabaseDriverWrapper(*real),
        real_(std::move(real)),
        testigo_(std::move(testigo)) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionGrabada>(real_->Open(cadena), testigo_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  std::shared_ptr<TestigoSentencias> testigo_;
};

Filas Textos(platform::Recordset rs) {
  Filas filas;
  if (rs.State() != 1) return filas;
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<std::string> fila;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const platform::Variant& v = rs.Field(i);
      // Null is written as the word Null, so expected rows can tell it from empty text.
      fila.push_back(v.IsNull() ? "Null" : v.AsText());
    }
    filas.push_back(std::move(fila));
  }
  return filas;
}

}  // namespace

// Only the first six letters count, in any case; a leading space makes the answer false.
bool EsConsulta(const std::string& sql) {
  return sql.size() >= 6 && platform::UCase(sql.substr(0, 6)) == "SELECT";
}

std::string NombreDialectoSqlServer(const ::testing::TestParamInfo<bool>& caso) {
  return caso.param ? "SqlServer" : "Access";
}

BaseMaestros::BaseMaestros(bool sql_server) {
  // The factory goes in before Connection1 is first asked for, so that its session is a recorded
  // one. The lambda holds its own copy of the shared pointer, which keeps the witness alive as
  // long as the factory.
  p().FabricaBasesDatos() = [testigo = testigo_](const platform::DatabaseEnvironment& entorno) {
    return std::unique_ptr<platform::DatabaseDriver>(
        std::make_unique<DriverGrabado>(platform::NewSqliteDatabaseDriver(entorno), testigo));
  };
  if (sql_server) {
    CreaInstalacionPrueba(prueba_);
  } else {
    CreaInstalacionAccessPrueba(prueba_, "ZupBase.mdb");
  }
  // ADD_FAILURE and not ASSERT, which cannot be used in a constructor.
  if (DE(p()).Connection1().State() != 1) ADD_FAILURE() << "the main database did not open";
}

std::vector<std::string> BaseMaestros::Sentencias() {
  std::vector<std::string> hechas = std::move(testigo_->sentencias);
  // A moved-from vector has no guaranteed contents; clearing it makes sure that the next call
  // returns only later statements.
  testigo_->sentencias.clear();
  return hechas;
}

void BaseMaestros::ComoLaDejaLaEstacion() { LiberaConexion(p()); }

void BaseMaestros::Ejecuta(const std::string& sql, const std::vector<platform::Variant>& valores) {
  DE(p()).Connection1().Execute(sql, valores);
}

Filas BaseMaestros::Consulta(const std::string& sql) {
  return Textos(DE(p()).Connection1().Execute(sql));
}

Filas BaseMaestros::Tabla(const std::string& tabla, const std::string& orden) {
  return Consulta("select * from " + tabla + " order by " + orden);
}

std::vector<std::string> BaseMaestros::Mensajes() {
  std::vector<std::string> mensajes;
  if (!p().Parte<VentanaPrincipal>().Existe()) return mensajes;
  platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
  for (int32_t i = 0; i < lista.ListCount(); ++i) mensajes.push_back(lista.List(i));
  return mensajes;
}

std::vector<std::string> BaseMaestros::Log() { return prueba_.Log(); }

void BaseMaestros::CreaAlmacenLocal(const std::vector<std::string>& sql) {
  // The file is created before it is connected. The statements then run in list order, so a CREATE
  // TABLE has to come before its INSERTs.
  CreaFicheroAccess(prueba_, prueba_.Fichero("ParametrosLocales.mdb"));
  ConectarParametrosLocales(p(), CadenaParametrosLocales(p()));
  for (const std::string& s : sql) DE(p()).Connection2().Execute(s);
}

Filas BaseMaestros::ConsultaLocal(const std::string& sql) {
  return Textos(DE(p()).Connection2().Execute(sql));
}

void ProgresoGrabado::SetMax(int32_t valor) {
  EXPECT_GE(valor, value) << "Max set below Value";
  max = valor;
  // The peak restarts at the current value, so pico tells how far the bar went since the last
  // SetMax.
  pico = value;
}

void ProgresoGrabado::SetValue(int32_t valor) {
  // A failed expectation does not return, so the value out of range is still stored.
  EXPECT_GE(valor, 0);
  EXPECT_LE(valor, max) << "Value set above Max";
  value = valor;
  if (valor > pico) pico = valor;
}
