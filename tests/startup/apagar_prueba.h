#ifndef ZOV_TESTS_STARTUP_APAGAR_PRUEBA_H_
#define ZOV_TESTS_STARTUP_APAGAR_PRUEBA_H_

// One computer at the end of its day, for the shutdown form's tests: the
// main database of either dialect (the embedded server's ZUPBASE, or the
// Access file BASE2003.MDB in the program folder) with the whole schema,
// Connection1 and Connection2 open, the program folder's backup folder, the
// drive C under the drives folder, and a record of every statement the
// connections ran.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/lineas_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/recupera_conexion.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/datetime.h"
#include "platform/process_recording.h"
#include "platform/regional.h"
#include "startup/apagar.h"

// Monday 14/12/2026 at 22:00: the shadow copies are "lune".
inline platform::DateTime LunesNoche() {
  return platform::DateTime::FromCivil(2026, 12, 14, 22, 0, 0);
}

class InstalacionApagado {
 public:
  explicit InstalacionApagado(Dialecto dialecto, platform::DateTime ahora = LunesNoche())
      : prueba_(ahora), dialecto_(dialecto) {
    namespace fs = std::filesystem;
    fs::create_directories(prueba_.carpeta() + "/unidades/c");
    fs::create_directories(prueba_.Fichero("backup"));
    p().FabricaBasesDatos() = [this](const platform::DatabaseEnvironment& e) {
      return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverQueFalla>(
          platform::NewSqliteDatabaseDriver(e),
          [this](const std::string& sql) {
            sentencias_.push_back(sql);
            return falla_ && falla_(sql);
          },
          platform::kEFail));
    };
    p().Parte<EntornoDatos>().Libera();
    RutasYNombreBase& rutas = p().Parte<RutasYNombreBase>();
    rutas.RutaServidor = "LOCAL";
    CreaCatalogo(prueba_, "ZUPBASE", EsquemaInstalacion());
    const std::string plantilla = prueba_.carpeta() + "/servidor/ZUPBASE.sqlite";
    fs::copy_file(plantilla, prueba_.Fichero("ParametrosLocales.mdb"));
    fs::copy_file(plantilla, prueba_.Fichero("Otra.mdb"));
    if (dialecto == Dialecto::kSqlServer) {
      rutas.NombreBase = "ZUPBASE";
      p().Nucleo().EsSqlServer = true;
      p().Parte<AjustesSistema>().RutaServidorSql = DameNombreOrdenador(p()) + "\\SQLEXPRESS";
      ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    } else {
      rutas.NombreBase = "BASE2003.MDB";
      fs::copy_file(plantilla, prueba_.Fichero("BASE2003.MDB"));
      ConectarBaseDatos(p(), Jet(prueba_.Fichero("BASE2003.MDB")));
    }
    ConectarParametrosLocales(p(), Jet(prueba_.Fichero("ParametrosLocales.mdb")));
  }

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }
  Dialecto dialecto() const { return dialecto_; }
  platform::Connection& c1() { return DE(p()).Connection1(); }

  static std::string Jet(const std::string& fichero) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fichero +
           "; Jet OLEDB:DataBase Password=x";
  }
  // The program's text of a path in the program folder, and its host path.
  std::string Texto(const std::string& relativa) { return prueba_.carpeta() + "\\" + relativa; }
  std::string Host(const std::string& ruta_windows) { return p().Rutas().ToHost(ruta_windows); }

  // Runs SQL on the main database through Connection1.
  platform::Recordset Sql(const std::string& sql, const std::vector<platform::Variant>& v = {}) {
    return c1().Execute(sql, v);
  }
  void AnadeTrabajo(const std::string& origen, const std::string& destino, int orden) {
    Sql("INSERT INTO CopiasSeguridad (Origen, Destino, Orden) VALUES (?, ?, ?)",
        {origen, destino, orden});
  }

  // From now on the statements for which falla(sql) holds fail (kEFail).
  void Falla(std::function<bool(const std::string&)> falla) { falla_ = std::move(falla); }
  // Every statement run on any connection, in order.
  const std::vector<std::string>& sentencias() const { return sentencias_; }

  // Shows the shutdown form as its callers do; the program's end. The
  // statement record starts afresh.
  std::optional<FinPrograma> Apaga(bool no_copia) {
    sentencias_.clear();
    try {
      MuestraApagado(p(), no_copia);
    } catch (const FinPrograma& fin) {
      return fin;
    }
    return std::nullopt;
  }
  FrmApagar& Frm() { return *p().Parte<FormularioApagar>().Frm; }
  // A shutdown form that is not shown, to run its steps one by one.
  FrmApagar& FormularioSuelto() {
    if (!suelto_) suelto_ = std::make_unique<FrmApagar>(p());
    return *suelto_;
  }

  platform::RecordingProcessControl& procesos() {
    return dynamic_cast<platform::RecordingProcessControl&>(p().Procesos());
  }

  // The texts of the daily log's lines of the clock's day, without their
  // date and time.
  std::vector<std::string> Log() {
    return LineasLog(LeerTodo(prueba_.Fichero(
        "log_impresoras_" + platform::FormatDate(p().Reloj().Now(), "DDMMYY") + ".dat")));
  }
  bool EnLog(const std::string& principio) {
    for (const std::string& l : Log()) {
      if (l.rfind(principio, 0) == 0) return true;
    }
    return false;
  }

  // Rows of a table in a database file, opened on its own connection.
  int64_t FilasEnFichero(const std::string& fichero, const std::string& tabla) {
    platform::DatabaseEnvironment entorno{p().Rutas(), p().Reloj(), "", {}, 5000};
    auto driver = platform::NewSqliteDatabaseDriver(entorno);
    platform::Connection c(*driver);
    c.SetConnectionString(Jet(fichero));
    c.Open();
    return c.Execute("SELECT COUNT(*) AS n FROM " + tabla)["n"].AsInt();
  }

 private:
  ProgramaPrueba prueba_;
  Dialecto dialecto_;
  std::vector<std::string> sentencias_;
  std::function<bool(const std::string&)> falla_;
  std::unique_ptr<FrmApagar> suelto_;
};

#endif  // ZOV_TESTS_STARTUP_APAGAR_PRUEBA_H_
