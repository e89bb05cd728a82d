#include "registros_prueba.h"

#include <filesystem>
#include <sstream>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/database_sqlite.h"

namespace {

class SesionQueGraba final : public platform::DatabaseSessionWrapper {
 public:
  SesionQueGraba(std::unique_ptr<platform::DatabaseSession> real,
                 std::shared_ptr<std::vector<SentenciaEjecutada>> sentencias)
      : platform::DatabaseSessionWrapper(std::move(real)), sentencias_(std::move(sentencias)) {}

  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    sentencias_->push_back({sql, valores});
    return platform::DatabaseSessionWrapper::Execute(sql, valores);
  }

 private:
  std::shared_ptr<std::vector<SentenciaEjecutada>> sentencias_;
};

class DriverQueGraba final : public platform::DatabaseDriver {
 public:
  DriverQueGraba(std::unique_ptr<platform::DatabaseDriver> real,
                 std::shared_ptr<std::vector<SentenciaEjecutada>> sentencias)
      : real_(std::move(real)), sentencias_(std::move(sentencias)) {}

  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    return std::make_unique<SesionQueGraba>(real_->Open(cadena), sentencias_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  std::shared_ptr<std::vector<SentenciaEjecutada>> sentencias_;
};

}  // namespace

std::string NombreMotor(const ::testing::TestParamInfo<Motor>& info) {
  return info.param == Motor::SqlServer ? "SqlServer" : "Access";
}

RegistrosPrueba::RegistrosPrueba()
    : sentencias_(std::make_shared<std::vector<SentenciaEjecutada>>()) {
  auto sentencias = sentencias_;
  p().FabricaBasesDatos() = [sentencias](const platform::DatabaseEnvironment& e) {
    return std::unique_ptr<platform::DatabaseDriver>(
        std::make_unique<DriverQueGraba>(platform::NewSqliteDatabaseDriver(e), sentencias));
  };
  p().Parte<EntornoDatos>().Libera();
  if (GetParam() == Motor::SqlServer) {
    CreaInstalacionPrueba(prueba_);
  } else {
    CreaInstalacionAccessPrueba(prueba_, "principal.mdb");
  }
  sentencias_->clear();
}

std::vector<platform::Variant> RegistrosPrueba::ValoresDe(const std::string& inicio) const {
  for (auto it = sentencias_->rbegin(); it != sentencias_->rend(); ++it) {
    if (it->sql.rfind(inicio, 0) == 0) return it->valores;
  }
  ADD_FAILURE() << "no statement starts with " << inicio;
  return {};
}

std::vector<std::string> RegistrosPrueba::TextosDe(const std::string& inicio) const {
  std::vector<std::string> textos;
  for (const platform::Variant& v : ValoresDe(inicio)) {
    EXPECT_EQ(v.type(), platform::VariantType::kText) << platform::DebugString(v);
    textos.push_back(v.AsText());
  }
  return textos;
}

platform::Recordset RegistrosPrueba::Consulta(const std::string& sql,
                                              const std::vector<platform::Variant>& valores) {
  return DE(p()).Connection1().Execute(sql, valores);
}

std::vector<std::string> RegistrosPrueba::LineasLog() const { return prueba_.Log(); }
