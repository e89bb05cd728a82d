/*
 * Gives a test its own main database and puts a recorder between the program and SQLite. Anota
 * installs a driver factory on the program, and from then on a statement of Connection1 passes
 * through SesionQueCede, then SesionQueAnota, then the real session. The constructors therefore
 * call Anota before anything connects, and end with Olvida so a test starts with an empty list.
 * Helper SQL runs on the same connection with the recorder switched off, while OtroTerminal uses a
 * driver of its own and bypasses it.
 */
#include "comun/lineas_prueba.h"

#include <filesystem>
#include <sstream>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/sesion_que_cede.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "platform/database_sqlite.h"
#include "platform/error.h"

namespace {

// Calls the callback before forwarding the statement, so an exception thrown there keeps the
// statement from reaching the database.
class SesionQueAnota : public platform::DatabaseSessionWrapper {
 public:
  SesionQueAnota(
      std::unique_ptr<platform::DatabaseSession> real,
      std::function<void(const std::string&, const std::vector<platform::Variant>&)> anota)
      : platform::DatabaseSessionWrapper(std::move(real)), anota_(std::move(anota)) {}
  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    anota_(sql, valores);
    return platform::DatabaseSessionWrapper::Execute(sql, valores);
  }

 private:
  std::function<void(const std::string&, const std::vector<platform::Variant>&)> anota_;
};

class DriverQueAnota : public platform::DatabaseDriver {
 public:
  DriverQueAnota(
      std::unique_ptr<platform::DatabaseDriver> real,
      std::function<void(const std::string&, const std::vector<platform::Variant>&)> anota,
      std::function<void()>& antes)
      : real_(std::move(real)), antes_(antes), anota_(std::move(anota)) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override {
    // The recorder sits inside SesionQueCede, which holds the hook of AntesDeTransaccion.
    return std::make_unique<SesionQueCede>(
        std::make_unique<SesionQueAnota>(real_->Open(cadena), anota_), antes_);
  }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  // A reference, not a copy: the session is opened while the fixture is being built, and a hook
  // that a test sets later must still be seen.
  std::function<void()>& antes_;
  std::function<void(const std::string&, const std::vector<platform::Variant>&)> anota_;
};

}  // namespace

std::string NombreDialecto(const testing::TestParamInfo<Dialecto>& info) {
  return info.param == Dialecto::kSqlServer ? "SqlServer" : "Access";
}

InstalacionLineas::InstalacionLineas(Dialecto dialecto) : dialecto_(dialecto) {
  Anota();
  if (EsServidor()) {
    CreaInstalacionPrueba(prueba_);
  } else {
    CreaInstalacionAccessPrueba(prueba_, "Restaurante.mdb");
  }
  // Does nothing on SQL Server, where the lines of all tables share one table.
  CreaTablaLineas("12");
  CreaTablaLineas("15");
  Olvida();
}

InstalacionLineas::InstalacionLineas(Dialecto dialecto, const std::string& plantilla)
    : dialecto_(dialecto) {
  Anota();
  std::string cadena;
  if (EsServidor()) {
    CreaCatalogo(prueba_, "ZUPBASE");
    cadena = CadenaServidorPrueba("ZUPBASE");
  } else {
    cadena = CadenaJetPrueba(Fichero());
  }
  // The file must be in place before Connection1 opens it; on the server it replaces the one
  // CreaCatalogo made. The line tables of 12 and 15 are not created here because the template
  // already holds them.
  std::filesystem::copy_file(plantilla, Fichero(),
                             std::filesystem::copy_options::overwrite_existing);
  p().Nucleo().EsSqlServer = EsServidor();
  ConectarBaseDatos(p(), cadena);
  Olvida();
}

// The server path relies on the catalog name ZUPBASE, the default of CreaInstalacionPrueba and the
// name the template constructor uses.
std::string InstalacionLineas::Fichero() const {
  return EsServidor() ? prueba_.carpeta() + "/servidor/ZUPBASE.sqlite"
                      : prueba_.Fichero("Restaurante.mdb");
}

void InstalacionLineas::Anota() {
  p().FabricaBasesDatos() = [this](const platform::DatabaseEnvironment& entorno) {
    return std::make_unique<DriverQueAnota>(
        platform::NewSqliteDatabaseDriver(entorno),
        [this](const std::string& sql, const std::vector<platform::Variant>& valores) {
          // A statement passed over here also escapes FallaSi and AntesDeSentencia, so a test's
          // own Sql neither fails nor uses up a pending hook.
          if (!anotando_ || callado_) return;
          // Kept before the failure check, so a statement made to fail still appears in
          // Sentencias.
          sentencias_.push_back({sql, valores});
          if (falla_ && falla_(sql)) throw platform::Error(platform::kEFail, "Fallo simulado");
          if (antes_sentencia_ && cuando_(sql)) {
            // The hook is taken out and cleared before it runs: it fires once, and a matching
            // statement that it sends itself on Connection1 does not start it again.
            const std::function<void()> ahora = std::move(antes_sentencia_);
            antes_sentencia_ = nullptr;
            ahora();
          }
        },
        antes_);
  };
}

void InstalacionLineas::CreaTablaLineas(const std::string& mesa) {
  if (EsServidor()) return;
  Sql("create table " + mesa +
      " (nlinea autoincrement ,NMESA TEXT(50),CAJA TEXT(3),CODIGO TEXT(20),DESCRIPCION TEXT(100)"
      ",Cantidad double,Punitario double,Precio double,GRupo text(2),Lugarpreparacion "
      "text(200),codigofamilia text(4), Operador text(10),Fecha date, hora date,norden "
      "text(15), impreso bit , cocina bit ,Calificador1 integer,Calificador2 "
      "integer,Calificador3 integer,Calificador4 integer,Calificador5 integer,puntos "
      "integer,Aceleraborrado bit ,Casa bit , Loca bit ,TipoArticulo text(1),Ivaarticulo double)");
}

platform::Recordset InstalacionLineas::Sql(const std::string& sql,
                                           const std::vector<platform::Variant>& valores) {
  // Recording is restored on both ways out; otherwise one failing helper statement would leave the
  // rest of the test unrecorded.
  anotando_ = false;
  try {
    platform::Recordset rs = DE(p()).Connection1().Execute(sql, valores);
    anotando_ = true;
    return rs;
  } catch (...) {
    anotando_ = true;
    throw;
  }
}

bool InstalacionLineas::OtroTerminal(const std::string& sql,
                                     const std::vector<platform::Variant>& valores) {
  // A lock held elsewhere fails at once instead of waiting for it.
  const platform::DatabaseEnvironment entorno{
      p().Rutas(), p().Reloj(), prueba_.carpeta() + "/servidor", {}, 0};
  auto driver = platform::NewSqliteDatabaseDriver(entorno);
  platform::Connection c(*driver);
  c.SetConnectionString(CadenaServidorPrueba("ZUPBASE"));
  c.Open();
  // Only a failure to begin gives false, and nothing has run by then. An error in the statement or
  // the commit reaches the test as an exception.
  try {
    c.BeginTrans();
  } catch (const platform::Error&) {
    return false;
  }
  c.Execute(sql, valores);
  c.CommitTrans();
  return true;
}

// SQL Server keeps every table's lines in mesas, told apart by nmesa; Access has one table per
// restaurant table, whose numeric name needs brackets, as in [12].
platform::Recordset InstalacionLineas::Lineas(const std::string& mesa) {
  if (EsServidor()) return Sql("select * from mesas where nmesa = ? order by nlinea", {mesa});
  return Sql("select * from [" + mesa + "] order by nlinea");
}

int64_t InstalacionLineas::CuentaLineas(const std::string& mesa) {
  return Lineas(mesa).RecordCount();
}

// The figures agree with each other: 1,5 by 2,4 is 3,6. The apostrophe in the description would
// end a quoted SQL literal if the text were pasted in unescaped.
ValoresLineaMesa InstalacionLineas::LineaEjemplo(const std::string& mesa) {
  ValoresLineaMesa v;
  v.Caja = "1";
  v.Calificador = {"3", "0", "0", "0", "7"};
  v.Cantidad = "1,5";
  v.Codigo = "101";
  v.CodigoFamilia = "01";
  v.Descripcion = "Caña d'or";
  v.Fecha = "15/12/26";
  v.Grupo = "1";
  v.Hora = "10:30:00";
  v.IvaArticulo = "10";
  v.LugarPreparacion = "1";
  v.NMESA = mesa;
  v.Operador = "4";
  v.Precio = "3,6";
  v.Punitario = "2,4";
  v.TipoArticulo = "N";
  v.puntos = "2";
  return v;
}

// Recording stays on, so what the program's insert sends through Connection1 is kept and can be
// made to fail, unlike what goes through Sql.
std::string InstalacionLineas::Inserta(const ValoresLineaMesa& valores) {
  return InsertarLineaMesa(p(), valores);
}

// The file name carries the test's fixed day, 15/12/26. Carriage returns are dropped and blank
// lines inside the log are kept.
std::vector<std::string> InstalacionLineas::LineasLog() {
  std::istringstream in(LeerTodo(prueba_.Fichero("log_impresoras_151226.dat")));
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lineas.push_back(l);
  }
  return lineas;
}
