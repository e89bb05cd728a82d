#ifndef ZOV_TESTS_CONFIG_PARAMETROS_GLOBALES_PRUEBA_H_
#define ZOV_TESTS_CONFIG_PARAMETROS_GLOBALES_PRUEBA_H_

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/parametros_globales.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/error.h"
#include "platform/variant.h"

// One start of a test program on an installation (the embedded server with
// the whole schema) whose Parametros holds the rows given, in order. The
// later subsystems' services are stand-ins that count their calls.
class ArranqueGlobal {
 public:
  struct Fila {
    std::string Codigo;
    platform::Variant Valor;
  };
  struct FilaTabla {
    std::string Codigo, Descripcion;
    platform::Variant Valor;
    bool operator==(const FilaTabla&) const = default;
  };
  // The main database: the embedded server, or the same schema as an
  // Access file reached through Jet.
  enum class Base { kSqlServer, kAccess };
  // Parametros as an older installation may have it: no key on Codigo.
  struct SinClave {};

  explicit ArranqueGlobal(const std::vector<Fila>& filas = {}, Base base = Base::kSqlServer) {
    Instala(base);
    Escribe(filas);
    InstalaServicios();
  }
  ArranqueGlobal(std::initializer_list<Fila> filas) : ArranqueGlobal(std::vector<Fila>(filas)) {}
  ArranqueGlobal(SinClave, const std::vector<Fila>& filas) {
    Instala(Base::kSqlServer);
    Ejecuta("DROP TABLE Parametros");
    Ejecuta(
        "CREATE TABLE Parametros (Codigo nvarchar(50), Descripcion nvarchar(255), "
        "Valor nvarchar(255))");
    Escribe(filas);
    InstalaServicios();
  }

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }
  template <class T>
  T& Parte() {
    return p().Parte<T>();
  }

  void Lee() { LeerparametrosGlobales(p()); }

  // Every row of Parametros, in code order.
  std::vector<FilaTabla> Filas() {
    platform::Recordset rs =
        Ejecuta("SELECT Codigo, Descripcion, Valor FROM Parametros ORDER BY Codigo, Valor");
    std::vector<FilaTabla> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      filas.push_back({rs["Codigo"].AsText(),
                       rs["Descripcion"].IsNull() ? "" : rs["Descripcion"].AsText(), rs["Valor"]});
    }
    return filas;
  }

  // The daily log of the test's day.
  std::string Log() { return prueba_.TextoLog(); }

  platform::Recordset Ejecuta(const std::string& sql,
                              const std::vector<platform::Variant>& valores = {}) {
    return DE(p()).Connection1().Execute(sql, valores);
  }

  // From now on every statement for which falla(sql) holds fails with
  // Error(numero) before it reaches the engine. Reconnects Connection1.
  void FallaSentencias(std::function<bool(const std::string&)> falla,
                       int32_t numero = platform::kEFail) {
    p().FabricaBasesDatos() = [falla, numero](const platform::DatabaseEnvironment& entorno) {
      return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverQueFalla>(
          platform::NewSqliteDatabaseDriver(entorno), falla, numero));
    };
    p().Parte<EntornoDatos>().Libera();
    ConectarBaseDatos(p(), cadena_);
  }

  int recargos = 0;
  int contadores = 0;
  int cajones = 0;

 private:
  void Instala(Base base) {
    if (base == Base::kSqlServer) {
      cadena_ = CreaInstalacionPrueba(prueba_);
      return;
    }
    cadena_ = CreaInstalacionAccessPrueba(prueba_, "zup.mdb", "tavelo5391");
  }
  void Escribe(const std::vector<Fila>& filas) {
    for (const Fila& f : filas) {
      Ejecuta("INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES (?, ?, ?)",
              {f.Codigo, "prueba", f.Valor});
    }
  }
  void InstalaServicios() {
    auto& servicios = p().Parte<ServiciosParametrosGlobales>();
    servicios.ActualizaEsquemaRecargo = [this] { ++recargos; };
    servicios.CreaContadoresSeries = [this] { ++contadores; };
    servicios.IniciarCajonAutomatico = [this] { ++cajones; };
  }

  ProgramaPrueba prueba_;
  std::string cadena_;
};

inline void PrintTo(const ArranqueGlobal::FilaTabla& f, std::ostream* os) {
  *os << f.Codigo << " | " << f.Descripcion << " | " << DebugString(f.Valor);
}

#endif  // ZOV_TESTS_CONFIG_PARAMETROS_GLOBALES_PRUEBA_H_
