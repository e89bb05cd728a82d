/*
 * Builds a complete test installation around ArranquePrueba and gives tests the means to disturb
 * it, start it and look at the outcome. The constructor merges the parameter rows, creates the
 * databases and puts recording serial ports in place. Tests then add files, timetable rows or
 * failing statements, call Arranca and read the message list or the log. Paths are given in
 * Windows form and translated to host paths before a file is written.
 */
#include "config/inicio_prueba.h"

#include <cstdio>
#include <filesystem>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "config/conexion_inicio.h"
#include "core/puerto_com.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/error.h"

namespace {

// A default row is dropped when the caller gives the same code, so a code never appears both as
// default and as given. Passing NOMBRE_HOTEL, for instance, leaves five defaults followed by the
// caller's row.
std::vector<ArranquePrueba::Fila> FilasDeInicio(const std::vector<ArranquePrueba::Fila>& filas) {
  std::vector<ArranquePrueba::Fila> base = {
      {"RUTA_SERVIDOR_SQL", "SERVIDOR"}, {"NOMBRE_BASE", "zupbase"},
      {"RUTA_SERVIDOR", "C:\\DATOS\\"},  {"SIGUI_PLATOSOFFICE", "N"},
      {"RUTA_HOTEL", "LOCAL"},           {"NOMBRE_HOTEL", "DATOS.MDB"}};
  std::vector<ArranquePrueba::Fila> todas;
  for (const ArranquePrueba::Fila& f : base) {
    bool dada = false;
    for (const ArranquePrueba::Fila& g : filas) dada = dada || g.Codigo == f.Codigo;
    if (!dada) todas.push_back(f);
  }
  todas.insert(todas.end(), filas.begin(), filas.end());
  return ConRelleno(todas);
}

}  // namespace

InicioPrueba::InicioPrueba(const std::vector<Fila>& filas, bool con_base)
    : arranque_(FilasDeInicio(filas)) {
  if (con_base) CreaCatalogo(prueba(), "ZUPBASE", EsquemaInstalacion());
  CreaBaseAccess("C:\\tz4600\\DATOS.MDB");
  // The lambda holds its own share of the recording through this copy, instead of capturing the
  // object's this pointer.
  auto puertos = puertos_;
  p().Parte<PuertosSerie>().Nuevo = [puertos] { return platform::NewRecordingSerialPort(puertos); };
}

// FinPrograma is the one exception turned into a result; others pass through to the test.
std::optional<FinPrograma> InicioPrueba::Arranca() {
  try {
    LeerParametrosLocales(p());
  } catch (const FinPrograma& fin) {
    return fin;
  }
  return std::nullopt;
}

void InicioPrueba::FallaSentencias(std::function<bool(const std::string&)> falla, int32_t numero) {
  p().FabricaBasesDatos() = [falla, numero](const platform::DatabaseEnvironment& e) {
    return std::unique_ptr<platform::DatabaseDriver>(
        std::make_unique<DriverQueFalla>(platform::NewSqliteDatabaseDriver(e), falla, numero));
  };
  // Connections made before the factory was replaced have to go, or they would keep working
  // through a driver that does not fail.
  p().Parte<EntornoDatos>().Libera();
}

void InicioPrueba::LlenaHorarios(int filas) {
  std::string sql;
  std::string valores;
  for (int k = 1; k <= filas; ++k) {
    // Slots run fastest, then days, then schedules. Row 48 is schedule 1, day 1, slot 47; row 49
    // is day 2, slot 0; row 337 is schedule 2, day 1, slot 0.
    const int h = (k - 1) / (7 * 48) + 1;
    const int d = (k - 1) / 48 % 7 + 1;
    const int f = (k - 1) % 48;
    auto hora = [](int media_hora) {
      char texto[32];
      // Slot 47 starts at 23:30 and ends at hora(48), which wraps to 00:00 on the same base date.
      std::snprintf(texto, sizeof texto, "'1899-12-30 %02d:%02d:00'", media_hora / 2 % 24,
                    media_hora % 2 * 30);
      return std::string(texto);
    };
    valores += (valores.empty() ? "" : ",") + std::string("(") + std::to_string(h) + "," +
               std::to_string(d) + "," + hora(f) + "," + hora(f + 1) + "," +
               std::to_string(TarifaDeFila(k)) + ")";
    // Rows go out in batches of 480, and the last row flushes the remainder: 500 rows make one
    // INSERT of 480 and one of 20. With no rows, no SQL is sent.
    if (k % 480 == 0 || k == filas) {
      sql += "INSERT INTO TablaHorarios (Codigo, Dia, HoraIni, HoraFin, Tarifa) VALUES " + valores +
             ";";
      valores.clear();
    }
  }
  if (!sql.empty()) EnBase(sql);
}

platform::Recordset InicioPrueba::EnBase(const std::string& sql) {
  return EjecutaEnCatalogo(prueba(), "ZUPBASE", sql);
}

std::vector<std::string> InicioPrueba::Lista() {
  std::vector<std::string> entradas;
  // An empty result can therefore also mean that there is no main window.
  if (!p().Parte<VentanaPrincipal>().Existe()) return entradas;
  platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
  for (int32_t i = 0; i < lista.ListCount(); ++i) entradas.push_back(lista.List(i));
  return entradas;
}

std::vector<std::string> InicioPrueba::Log() { return prueba().Log(); }

std::vector<std::string> InicioPrueba::FallosDelPaso() {
  std::vector<std::string> fallos;
  for (const std::string& l : Log()) {
    if (l.rfind("Fallo al iniciar parametros Locales.", 0) == 0) fallos.push_back(l);
  }
  return fallos;
}

void InicioPrueba::CreaFichero(const std::string& ruta_windows, const std::string& texto) {
  const std::filesystem::path host = p().Rutas().ToHost(ruta_windows);
  std::filesystem::create_directories(host.parent_path());
  EscribirTodo(host.string(), texto);
}

void InicioPrueba::CreaBaseAccess(const std::string& ruta_windows) {
  const std::string plantilla = prueba().carpeta() + "/servidor/PLANTILLA_ACCESS.sqlite";
  // The template is made once per installation and then copied for each further database.
  if (!std::filesystem::exists(plantilla)) CreaCatalogo(prueba(), "PLANTILLA_ACCESS");
  const std::filesystem::path host = p().Rutas().ToHost(ruta_windows);
  std::filesystem::create_directories(host.parent_path());
  // Overwriting lets a test put a database where a file already stands; without the option the
  // copy would throw.
  std::filesystem::copy_file(plantilla, host, std::filesystem::copy_options::overwrite_existing);
}

std::string LineaFallo(const std::string& texto_paso, const std::string& descripcion) {
  return "Fallo al iniciar parametros Locales.\r" + texto_paso +
         "\rSE RECOMIENDA Apagar y Encender EL ORDENADOR.\r\r" + descripcion;
}
