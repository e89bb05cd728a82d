/*
 * Creates, fills and reads the local parameter store of a test program, and runs the start-up
 * reading over it. An empty store is built once per test process and copied for each program,
 * which avoids repeating the table creation. The SQL helpers each open a connection of their own
 * to the file, so they need the store to exist already. ArranquePrueba ties these together: it
 * prepares a store with given rows or takes over that of an earlier start, and Lee() then reads it
 * while PasoQueAnota collects the failures.
 */
#include "config/almacen_local_prueba.h"

#include <filesystem>

#include "comun/base_datos_prueba.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales.h"
#include "config/parametros_locales_lectura.h"
#include "config/parametros_locales_reglas.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/database_sqlite.h"

namespace {

std::string CadenaJet(ProgramaPrueba& prueba) { return CadenaJetPrueba(RutaAlmacenLocal(prueba)); }

// Only ImpresorasCocina gets a unique index. ParametrosLocales has none, so a test can store the
// same code twice.
void CreaTablasAlmacen(ProgramaPrueba& prueba) {
  EjecutaEnAlmacen(prueba,
                   "CREATE TABLE ParametrosLocales (Codigo TEXT(50), Descripcion TEXT(100), "
                   "Valor TEXT(100))");
  EjecutaEnAlmacen(prueba, "CREATE TABLE ImpresorasCocina (Codigo TEXT(100), Impresora TEXT(100))");
  EjecutaEnAlmacen(prueba, "CREATE UNIQUE INDEX PrimaryKey ON ImpresorasCocina (Codigo)");
  EjecutaEnAlmacen(prueba,
                   "CREATE TABLE DefTi (cod INTEGER, Linea TEXT(100), Mostrar BIT, Negrita BIT, "
                   "Expandido BIT)");
}

// The empty store is made once and copied into every test program.
const std::string& PlantillaAlmacen() {
  // Static like the path below, and declared before it because the lambda uses it. Its temporary
  // folder stays until the process ends, so the file can be copied at any time.
  static ProgramaPrueba plantilla;
  static const std::string ruta = [] {
    // The catalogue is made in the server folder and then copied to the store's path; the tables
    // go into that copy, which is an SQLite file in spite of its .mdb name.
    CreaCatalogo(plantilla, "ALMACENLOCAL");
    std::filesystem::copy_file(plantilla.carpeta() + "/servidor/ALMACENLOCAL.sqlite",
                               RutaAlmacenLocal(plantilla));
    CreaTablasAlmacen(plantilla);
    return RutaAlmacenLocal(plantilla);
  }();
  return ruta;
}

}  // namespace

std::string RutaAlmacenLocal(ProgramaPrueba& prueba) {
  return prueba.Fichero("ParametrosLocales.mdb");
}

void CreaAlmacenLocal(ProgramaPrueba& prueba) {
  // Overwriting means that a second call brings the store back to empty.
  std::filesystem::copy_file(PlantillaAlmacen(), RutaAlmacenLocal(prueba),
                             std::filesystem::copy_options::overwrite_existing);
}

namespace {

// Changes the caller's environment as well as making the driver. The callers declare the
// environment first, so it is destroyed after the driver.
std::unique_ptr<platform::DatabaseDriver> DriverDe(ProgramaPrueba& prueba,
                                                   platform::DatabaseEnvironment& entorno) {
  entorno.embedded_server_folder = prueba.carpeta() + "/servidor";
  return platform::NewSqliteDatabaseDriver(entorno);
}

}  // namespace

platform::Recordset EjecutaEnAlmacen(ProgramaPrueba& prueba, const std::string& sql,
                                     const std::vector<platform::Variant>& valores) {
  platform::DatabaseEnvironment entorno{prueba.p().Rutas(), prueba.p().Reloj(), "", {}, 5000};
  auto driver = DriverDe(prueba, entorno);
  platform::Connection c(*driver);
  c.SetConnectionString(CadenaJet(prueba));
  c.Open();
  // The connection ends with this function, so the result goes through Desligado before it is
  // returned.
  return Desligado(c.Execute(sql, valores));
}

// The value is passed as a parameter, so a null is stored as null and not as text.
void EscribeFilaLocal(ProgramaPrueba& prueba, const std::string& codigo,
                      const platform::Variant& valor, const std::string& descripcion) {
  EjecutaEnAlmacen(prueba,
                   "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES (?,?,?)",
                   {codigo, descripcion, valor});
}

std::vector<FilaLocal> FilasLocales(ProgramaPrueba& prueba) {
  // Without an "order by" the rows come in whatever order the database gives them.
  platform::Recordset rs = EjecutaEnAlmacen(prueba, "select * from ParametrosLocales");
  std::vector<FilaLocal> filas;
  for (; !rs.Eof(); rs.MoveNext()) {
    // A null description becomes "", but the value stays a Variant, so a test can tell null from
    // empty text.
    const platform::Variant& descripcion = rs["Descripcion"];
    filas.push_back(
        {rs["Codigo"].AsText(), descripcion.IsNull() ? "" : descripcion.AsText(), rs["Valor"]});
  }
  return filas;
}

// Gives no rows when the code is missing and several when it is repeated, so a test can check for
// duplicates by the size.
std::vector<FilaLocal> FilasDe(ProgramaPrueba& prueba, const std::string& codigo) {
  std::vector<FilaLocal> filas;
  for (FilaLocal& f : FilasLocales(prueba)) {
    if (f.Codigo == codigo) filas.push_back(std::move(f));
  }
  return filas;
}

void CopiaInstalacionLocal(ProgramaPrueba& desde, ProgramaPrueba& hasta) {
  // The first program ends: its connections close and the store is whole
  // in its file.
  desde.p().Parte<EntornoDatos>().Libera();
  for (const char* fichero : {"ParametrosLocales.mdb", "ZupRestaurantes.ini"}) {
    // A file the first program never made is skipped, and the second program keeps its own if it
    // has one.
    if (!std::filesystem::exists(desde.Fichero(fichero))) continue;
    std::filesystem::copy_file(desde.Fichero(fichero), hasta.Fichero(fichero),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

void MarcaAlmacenActualizado(ProgramaPrueba& prueba) {
  // Goes through the program's settings, which live in the INI file, one of the two files
  // CopiaInstalacionLocal carries over.
  prueba.p().Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kUltimaActualizacion, "2");
}

// On each failure it notes the step text current at that moment with the error number, and answers
// kSigue so that the reading goes on to later steps. The handler holds this object's address and a
// reference to the program, so the object must stay where it is and the program must outlive it.
PasoQueAnota::PasoQueAnota(ProgramaPrueba& prueba)
    : paso_([this, &prueba](const std::exception& e) {
        fallos_.push_back({prueba.p().Parte<VariablesInicio>().TextoPaso, NumeroError(e)});
        return PasoInicio::kSigue;
      }) {}

std::vector<PasoQueAnota::Fallo> PasoQueAnota::FallosDe(const std::string& codigo) const {
  std::vector<Fallo> de;
  for (const Fallo& f : fallos_) {
    // Compares the whole text, so asking for CAJON_CONTROL does not bring in failures of a longer
    // code that starts the same.
    if (f.TextoPaso == "Posible error en Parametros locales en " + codigo) de.push_back(f);
  }
  return de;
}

// Rows are inserted in the order given, repeated codes included. The connection is closed by the
// end of the constructor, before Lee() reads the store.
ArranquePrueba::ArranquePrueba(const std::vector<Fila>& filas) {
  CreaAlmacenLocal(prueba_);
  MarcaAlmacenActualizado(prueba_);
  // One transaction for all the rows: each commit waits for the disk.
  platform::DatabaseEnvironment entorno{prueba_.p().Rutas(), prueba_.p().Reloj(), "", {}, 5000};
  auto driver = DriverDe(prueba_, entorno);
  platform::Connection c(*driver);
  c.SetConnectionString(CadenaJet(prueba_));
  c.Open();
  c.BeginTrans();
  for (const Fila& f : filas) {
    c.Execute("INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES (?,?,?)",
              {f.Codigo, "prueba", f.Valor});
  }
  c.CommitTrans();
}

// Stands for a second start on the same installation, not for a copy: program and noted failures
// are new, and only the files are taken over. It needs a non-const argument because copying
// releases the earlier program's connections.
ArranquePrueba::ArranquePrueba(ArranquePrueba& anterior) {
  CopiaInstalacionLocal(anterior.prueba_, prueba_);
}

void ArranquePrueba::Lee() { LeeFilasParametrosLocales(prueba_.p(), anota_.paso()); }

// Rows that fill up a store around those a test cares about. A null here is a row without a value,
// which is not the same as a missing row.
const std::vector<ArranquePrueba::Fila>& FilasDeRelleno() {
  static const std::vector<ArranquePrueba::Fila> filas = {
      {"COCINA_WINDOWS", "N"},
      {"Z_CIEGA_AUTO_HORARIO", platform::Variant::Null()},
      {"RUTA_BACKOFFICE", platform::Variant::Null()},
      {"CARPETA_EMAIL", platform::Variant::Null()},
      {"IMPRIME_ENTRADAS", "N"},
      {"IMPRIME_ENTRADA_NVAL", "N"},
      {"PANTALLA2_CAJON", platform::Variant::Null()},
      {"ES_TIENDA", "N"},
      {"CAJON_AUTO_ON", "S"},
      {"CAJON_SERVIDOR", "S"},
      {"TICKETNUMERO", "0"},
      {"CAJON_RUTA_RESULT", " "},
      {"CAMARAS_IP", platform::Variant::Null()},
      {"VISOR_TIPO", "0"},
      {"BALANZA_TIPO", "0"},
      {"BALANZA_CONF", "9600,N,8,1"},
      {"FACTURASNUMERO_Z", "0"},
      {"FACTURASNUMERO_EMAIL", "0"},
      {"PUERTO_OFFICE_EXCLU", platform::Variant::Null()},
      {"SALIR_MODO_TABLET", "N"},
      {"CAJON_ENVIO_ESTADO", platform::Variant::Null()},
      {"CAJON_CONTROL", "N"},
      {"PINCODE_DIRECCION", platform::Variant::Null()},
      {"RUTA_SERVIDOR_SQL", platform::Variant::Null()},
      {"CAJA_FAMILIAS", platform::Variant::Null()},
      {"PERMITE_COMPACTAR", "N"},
  };
  return filas;
}

std::vector<ArranquePrueba::Fila> ConRelleno(const std::vector<ArranquePrueba::Fila>& filas,
                                             std::set<std::string> sin_relleno) {
  // The set is a copy, so the codes in `filas` can be added to those the caller excludes, and no
  // filler row repeats them. Given just ES_TIENDA with "S", 25 of the 26 filler rows remain and
  // the result has 26. A code excluded by the caller and not in `filas` is missing from the
  // result.
  for (const ArranquePrueba::Fila& f : filas) sin_relleno.insert(f.Codigo);
  std::vector<ArranquePrueba::Fila> todas;
  for (const ArranquePrueba::Fila& relleno : FilasDeRelleno()) {
    if (!sin_relleno.count(relleno.Codigo)) todas.push_back(relleno);
  }
  // The test's own rows go last and keep their order and any repeats.
  todas.insert(todas.end(), filas.begin(), filas.end());
  return todas;
}
