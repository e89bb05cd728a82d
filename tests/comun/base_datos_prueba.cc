/*
 * Gives tests SQLite files that play the SQL Server catalogs and the Access files, and database
 * drivers that fail on request. A catalog is a file in the test folder's servidor subfolder, so
 * functions that each build their own driver and connection still see one another's data.
 * CreaFicheroAccess builds on CreaCatalogo, and EjecutaEnCatalogo relies on Desligado to hand back
 * rows after its connection has gone. The failing drivers wrap a real one and throw
 * platform::Error in its place.
 */
#include "comun/base_datos_prueba.h"

#include <algorithm>
#include <filesystem>

#include "comun/instalacion_prueba.h"
#include "data/entorno_datos.h"
#include "platform/database_sqlite.h"
#include "platform/error.h"

namespace {

platform::DatabaseEnvironment Entorno(ProgramaPrueba& prueba) {
  return platform::DatabaseEnvironment{
      prueba.p().Rutas(), prueba.p().Reloj(), prueba.carpeta() + "/servidor", {}, 5000};
}

}  // namespace

std::string CadenaServidorPrueba(const std::string& catalogo) {
  return "Provider=SQLOLEDB.1;Password=kavup;Persist Security Info=True;User ID=sa;Initial "
         "Catalog='" +
         catalogo + "';Data Source=SERVIDOR";
}

std::string CadenaJetPrueba(const std::string& ruta, const std::string& clave) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + ruta +
         "; Jet OLEDB:DataBase Password=" + clave;
}

void CreaCatalogo(ProgramaPrueba& prueba, const std::string& catalogo, const std::string& sql) {
  std::filesystem::create_directories(prueba.carpeta() + "/servidor");
  auto entorno = Entorno(prueba);
  auto driver = platform::NewSqliteDatabaseDriver(entorno);
  {
    // The inner block ends this connection before the catalog's file may be replaced below.
    platform::Connection master(*driver);
    master.SetConnectionString(CadenaServidorPrueba("master"));
    master.Open();
    master.Execute("CREATE DATABASE " + catalogo);
    master.Close();
  }
  std::string resto = sql;
  const std::string& esquema = EsquemaInstalacion();
  // A text shorter than the schema compares as different, so it runs whole.
  if (sql.compare(0, esquema.size(), esquema) == 0) {
    // The schema ran once for the whole test program; its file replaces
    // the empty catalog.
    CopiaPlantillaInstalacion(prueba.carpeta() + "/servidor/" + catalogo + ".sqlite");
    // Skips the separators after the schema. If the schema has 1000 characters and ";\nINSERT"
    // follows, the search gives 1002 and the rest starts at INSERT. If nothing follows, it gives
    // npos, which min turns into sql.size(): substr then returns an empty text instead of
    // throwing, and no second connection is opened.
    resto = sql.substr(std::min(sql.size(), sql.find_first_not_of("; \r\n", esquema.size())));
  }
  if (!resto.empty()) {
    platform::Connection c(*driver);
    c.SetConnectionString(CadenaServidorPrueba(catalogo));
    c.Open();
    c.Execute(resto);
    c.Close();
  }
}

void CreaFicheroAccess(ProgramaPrueba& prueba, const std::string& ruta, const std::string& sql) {
  const std::string servidor = prueba.carpeta() + "/servidor/";
  std::string catalogo = "PLANTILLA";
  // Takes the first free name: with PLANTILLA and PLANTILLA2 on disk, the loop ends at PLANTILLA3.
  for (int n = 2; std::filesystem::exists(servidor + catalogo + ".sqlite"); ++n) {
    catalogo = "PLANTILLA" + std::to_string(n);
  }
  CreaCatalogo(prueba, catalogo, sql);
  std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
  // copy_file throws when the target exists, so a path can be made only once per test unless its
  // file is removed first.
  std::filesystem::copy_file(servidor + catalogo + ".sqlite", ruta);
}

platform::Recordset EjecutaEnCatalogo(ProgramaPrueba& prueba, const std::string& catalogo,
                                      const std::string& sql) {
  auto entorno = Entorno(prueba);
  auto driver = platform::NewSqliteDatabaseDriver(entorno);
  platform::Connection c(*driver);
  c.SetConnectionString(CadenaServidorPrueba(catalogo));
  c.Open();
  // The copy is made before c is destroyed at the end of the function.
  return Desligado(c.Execute(sql));
}

platform::Recordset Desligado(platform::Recordset rs) {
  // State 1 is an open record set; a closed one has no rows to walk.
  if (rs.State() != 1) return rs;
  std::vector<std::string> nombres;
  std::vector<std::vector<platform::Variant>> filas;
  // Names are read apart from the rows, so an empty result keeps its columns.
  for (int i = 0; i < rs.FieldCount(); ++i) nombres.push_back(rs.FieldName(i));
  // Walks on from the current row without going back to the first, so rows the caller has already
  // passed are not copied, and rs ends at Eof.
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<platform::Variant> fila;
    for (int i = 0; i < rs.FieldCount(); ++i) fila.push_back(rs.Field(i));
    filas.push_back(std::move(fila));
  }
  return platform::Recordset(std::move(nombres), std::move(filas));
}

std::unique_ptr<platform::DatabaseSession> DriverConFallos::Open(const std::string& cadena) {
  // Counted before asking falla_, so the first call is number 1 and failed calls count too: with n
  // <= 2, two calls fail and the third reaches the real driver.
  ++aperturas_;
  if (falla_(aperturas_)) {
    throw platform::Error(platform::kEFail,
                          "[DBNETLIB][ConnectionOpen (Connect()).]SQL Server "
                          "does not exist or access denied.");
  }
  return real_->Open(cadena);
}

DriverConFallos* InstalaDriverConFallos(ProgramaPrueba& prueba, std::function<bool(int)> falla) {
  // A slot shared with the factory, which outlives this function and fills it in when it builds
  // the driver.
  auto instalado = std::make_shared<DriverConFallos*>(nullptr);
  prueba.p().FabricaBasesDatos() = [instalado,
                                    falla](const platform::DatabaseEnvironment& entorno) {
    auto d = std::make_unique<DriverConFallos>(platform::NewSqliteDatabaseDriver(entorno), falla);
    *instalado = d.get();
    return std::unique_ptr<platform::DatabaseDriver>(std::move(d));
  };
  // Order matters: the factory is in place first, Libera drops the environment built with the
  // earlier one, and DE brings up a new one so that the slot is filled before it is read. The
  // caller gets a copy of the pointer, which does not follow a later rebuild.
  prueba.p().Parte<EntornoDatos>().Libera();
  DE(prueba.p());
  return *instalado;
}

namespace {

class SesionQueFalla final : public platform::DatabaseSessionWrapper {
 public:
  SesionQueFalla(std::unique_ptr<platform::DatabaseSession> real,
                 std::function<bool(const std::string&)> falla, int32_t numero)
      : DatabaseSessionWrapper(std::move(real)), falla_(std::move(falla)), numero_(numero) {}
  platform::Recordset Execute(const std::string& sql,
                              const std::vector<platform::Variant>& valores) override {
    // Asked before the real session is, so a failing statement leaves the database untouched.
    if (falla_(sql)) throw platform::Error(numero_, "Fallo de prueba");
    return DatabaseSessionWrapper::Execute(sql, valores);
  }

 private:
  std::function<bool(const std::string&)> falla_;
  int32_t numero_;
};

}  // namespace

std::unique_ptr<platform::DatabaseSession> DriverQueFalla::Open(const std::string& cadena) {
  // Each session gets its own copy of falla_: a counter captured by value starts afresh in each
  // one, while one captured by reference is shared.
  return std::make_unique<SesionQueFalla>(real_->Open(cadena), falla_, numero_);
}
