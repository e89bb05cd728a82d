/*
 * Builds a test installation from the demo SQL scripts, lets a test run statements on it and reads
 * back what the program left. The constructor loads the data, creates the window, notes how many
 * messages and log lines exist by then and replaces two keyboard calls with recorders. Mensajes
 * and Log later return what came after those marks. Statements run through Consulta or Linea leave
 * the connection released if they found it so.
 */
#include "tables/mesa_prueba.h"

#include <algorithm>
#include <filesystem>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "mainwindow/puerto_teclado.h"
#include "platform/database_text.h"
#include "platform/regional.h"

MesaPrueba::MesaPrueba(Dialecto dialecto) : inst_(dialecto) {
  std::vector<std::filesystem::path> ficheros;
  for (const auto& e : std::filesystem::directory_iterator(ZOV_DIR_DB "/demo")) {
    if (e.path().extension() == ".sql") ficheros.push_back(e.path());
  }
  // A directory is listed in no defined order; sorting makes the scripts run by name, the same way
  // on each machine.
  std::sort(ficheros.begin(), ficheros.end());
  for (const auto& f : ficheros) {
    for (const std::string& s : platform::SqlScriptStatements(LeerTodo(f.string()))) {
      inst_.Sql(s);
    }
  }
  // The window must exist before the marks are taken, or whatever its load writes would count as
  // the test's own.
  p().Parte<VentanaPrincipal>().Frm();
  mensajes_antes_ = Mensajes().size();
  log_antes_ = inst_.prueba().Log().size();
  PuertoTeclado& teclado = p().Parte<PuertoTeclado>();
  teclado.Cargagrid.ReemplazaEnPrueba([this] { llamadas.push_back("Cargagrid"); });
  teclado.Colocacursor.ReemplazaEnPrueba(
      [this] { llamadas.push_back("Colocacursor " + std::to_string(s().LineaActualGrid)); });
  inst_.Olvida();
  ComoLaDejaLaEstacion();
}

void MesaPrueba::ComoLaDejaLaEstacion() { LiberaConexion(p()); }

bool MesaPrueba::Liberada() { return DE(p()).Connection1().Released(); }

platform::Recordset MesaPrueba::Consulta(const std::string& sql,
                                         const std::vector<platform::Variant>& valores) {
  // Noted before the statement, since running it may take the connection again.
  const bool liberada = Liberada();
  platform::Recordset rs = inst_.Sql(sql, valores);
  if (liberada) ComoLaDejaLaEstacion();
  return rs;
}

SesionVenta& MesaPrueba::s() { return p().Parte<SesionVenta>(); }

std::string MesaPrueba::Linea(const std::string& mesa, const std::string& codigo,
                              const std::string& cantidad, const std::string& punitario,
                              const std::string& tipo) {
  ValoresLineaMesa v = InstalacionLineas::LineaEjemplo(mesa);
  v.Codigo = codigo;
  v.Descripcion = "Articulo " + codigo;
  v.Cantidad = cantidad;
  v.Punitario = punitario;
  // Quantity times unit price to two decimals: "2" by "2,2" is stored as 4.40.
  v.Precio = platform::FormatNumber(platform::CDbl(cantidad) * platform::CDbl(punitario), "0.00");
  v.TipoArticulo = tipo;
  const bool liberada = Liberada();
  const std::string n = inst_.Inserta(v);
  if (liberada) ComoLaDejaLaEstacion();
  inst_.Olvida();
  return n;
}

void MesaPrueba::Sql(const std::string& sql, const std::vector<platform::Variant>& valores) {
  Consulta(sql, valores);
}

std::string MesaPrueba::Valor(const std::string& sql,
                              const std::vector<platform::Variant>& valores) {
  platform::Recordset rs = Consulta(sql, valores);
  // Three outcomes stay distinct: "-" for no row or no open result, "Null" for a Null column,
  // otherwise the value's text.
  if (rs.State() != 1 || rs.Eof()) return "-";
  return rs.Field(0).IsNull() ? "Null" : rs.Field(0).AsText();
}

std::vector<std::string> MesaPrueba::Mensajes() {
  std::vector<std::string> mensajes;
  // Asks first, because calling Frm() could create the window just to read an empty list.
  if (!p().Parte<VentanaPrincipal>().Existe()) return mensajes;
  platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
  for (int32_t i = static_cast<int32_t>(mensajes_antes_); i < lista.ListCount(); ++i) {
    mensajes.push_back(lista.List(i));
  }
  return mensajes;
}

std::vector<std::string> MesaPrueba::Log() {
  std::vector<std::string> log = inst_.prueba().Log();
  log.erase(log.begin(),
            log.begin() + static_cast<std::ptrdiff_t>(std::min(log_antes_, log.size())));
  return log;
}

std::vector<std::string> Codigos(const SesionVenta& s) {
  std::vector<std::string> codigos;
  // Starts at 1 because entry 0 holds no line.
  for (size_t k = 1; k < s.LineasMesa.size(); ++k) codigos.push_back(s.LineasMesa[k].Codigo);
  return codigos;
}
