/*
 * Sets a test in front of the sales screen of the demo restaurant. A template database is filled
 * once per dialect, and each fixture starts from a copy of its file, so tests cannot see each
 * other's changes. The constructor loads the main window, notes how many messages and log lines
 * exist by then, replaces two keyboard slots with recorders and releases Connection1. The helpers
 * that query or store lines look at whether the connection was released before they use it, and
 * release it again only in that case.
 */
#include "comun/mesa_en_pantalla.h"

#include <algorithm>
#include <filesystem>

#include "comun/carpeta_temporal.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "mainwindow/puerto_teclado.h"
#include "platform/database_text.h"
#include "platform/regional.h"
#include "tables/mesa_actual.h"

namespace {

// The main database of the demo restaurant in one dialect: the schema and
// every statement of db/demo, run once per test program into a file of its
// own that each fixture copies.
class PlantillaDemo {
 public:
  explicit PlantillaDemo(Dialecto dialecto) {
    InstalacionLineas inst(dialecto);
    std::vector<std::filesystem::path> ficheros;
    for (const auto& e : std::filesystem::directory_iterator(ZOV_DIR_DB "/demo")) {
      if (e.path().extension() == ".sql") ficheros.push_back(e.path());
    }
    // Directory iteration has no defined order; sorting by name makes the scripts run in the same
    // sequence everywhere.
    std::sort(ficheros.begin(), ficheros.end());
    for (const auto& f : ficheros) {
      for (const std::string& s : platform::SqlScriptStatements(LeerTodo(f.string()))) {
        inst.Sql(s);
      }
    }
    // Closing the only connection leaves the whole catalog in its file.
    DE(inst.p()).Connection1().Close();
    std::filesystem::copy_file(inst.Fichero(), fichero());
  }

  std::string fichero() const { return carpeta_.ruta() + "/demo.sqlite"; }

 private:
  CarpetaTemporal carpeta_{"zov_demo_"};
};

// Function statics build each template at most once and keep it, with its temporary folder, until
// the program ends, so the returned reference stays valid.
const std::string& FicheroDemo(Dialecto dialecto) {
  static const PlantillaDemo servidor(Dialecto::kSqlServer);
  if (dialecto == Dialecto::kSqlServer) {
    static const std::string fichero = servidor.fichero();
    return fichero;
  }
  static const PlantillaDemo access(Dialecto::kAccess);
  static const std::string fichero = access.fichero();
  return fichero;
}

}  // namespace

MesaEnPantalla::MesaEnPantalla(Dialecto dialecto) : inst_(dialecto, FicheroDemo(dialecto)) {
  p().Parte<VentanaPrincipal>().Frm();
  // The window has to exist by now, since Mensajes returns an empty list without one. With
  // mensajes_antes_ still 0 this counts the whole list, and later calls skip that many.
  mensajes_antes_ = Mensajes().size();
  log_antes_ = inst_.prueba().Log().size();
  PuertoTeclado& teclado = p().Parte<PuertoTeclado>();
  teclado.Cargagrid.ReemplazaEnPrueba([this] { llamadas.push_back("Cargagrid"); });
  // Notes the grid line at the moment of the call, for instance "Colocacursor 3", so a test can
  // check that the line was set before the cursor was placed.
  teclado.Colocacursor.ReemplazaEnPrueba(
      [this] { llamadas.push_back("Colocacursor " + std::to_string(s().LineaActualGrid())); });
  inst_.Olvida();
  ComoLaDejaLaEstacion();
}

void MesaEnPantalla::ComoLaDejaLaEstacion() { LiberaConexion(p()); }

bool MesaEnPantalla::Liberada() { return DE(p()).Connection1().Released(); }

platform::Recordset MesaEnPantalla::Consulta(const std::string& sql,
                                             const std::vector<platform::Variant>& valores) {
  // Read before the statement runs, because running it opens a released connection again. Valor
  // and Filas go through the returned rows after the release.
  const bool liberada = Liberada();
  platform::Recordset rs = inst_.Sql(sql, valores);
  if (liberada) ComoLaDejaLaEstacion();
  return rs;
}

SesionVenta& MesaEnPantalla::s() { return p().Parte<SesionVenta>(); }

std::string MesaEnPantalla::Linea(const std::string& mesa, const std::string& codigo,
                                  const std::string& cantidad, const std::string& punitario,
                                  const std::string& tipo) {
  ValoresLineaMesa v = InstalacionLineas::LineaEjemplo(mesa);
  v.Codigo = codigo;
  v.Descripcion = "Articulo " + codigo;
  v.Cantidad = cantidad;
  v.Punitario = punitario;
  // The amount is computed from the regional texts and written with two decimals: 1 by 2,5 is two
  // and a half.
  v.Precio = platform::FormatNumber(platform::CDbl(cantidad) * platform::CDbl(punitario), "0.00");
  v.TipoArticulo = tipo;
  const bool liberada = Liberada();
  const std::string n = inst_.Inserta(v);
  if (liberada) ComoLaDejaLaEstacion();
  // Clears the whole list, not just this insert: a test must look at Sentencias before it adds
  // another line.
  inst_.Olvida();
  return n;
}

std::string MesaEnPantalla::Guarda(const std::string& mesa, const LineaPedido& l) {
  const bool liberada = Liberada();
  const std::string n = inst_.Inserta(ValoresGuardados(mesa, l));
  if (liberada) ComoLaDejaLaEstacion();
  inst_.Olvida();
  return n;
}

// Releases the connection whatever its state was before. Sentencias is not cleared, so the
// statements sent while the table loads can be examined.
void MesaEnPantalla::Abre(const std::string& mesa) {
  cambiomesa(p(), mesa);
  ComoLaDejaLaEstacion();
}

void MesaEnPantalla::AbreConLineasDeOrden(const std::string& mesa,
                                          const std::vector<std::string>& lineas_orden) {
  cambiomesa(p(), mesa, lineas_orden);
  ComoLaDejaLaEstacion();
}

void MesaEnPantalla::Abre(const std::string& mesa, const std::vector<LineaPedido>& lineas) {
  // Storing one by one makes the store's numbers follow the order of the vector. Each Guarda also
  // empties Sentencias, which leaves only the statements of the load that follows.
  for (const LineaPedido& l : lineas) Guarda(mesa, l);
  Abre(mesa);
}

void MesaEnPantalla::Sql(const std::string& sql, const std::vector<platform::Variant>& valores) {
  Consulta(sql, valores);
}

std::string MesaEnPantalla::Valor(const std::string& sql,
                                  const std::vector<platform::Variant>& valores) {
  platform::Recordset rs = Consulta(sql, valores);
  // "-" means no open recordset or no row, which keeps it apart from a row whose field is Null.
  if (rs.State() != 1 || rs.Eof()) return "-";
  return rs.Field(0).IsNull() ? "Null" : rs.Field(0).AsText();
}

// Two rows of two fields come out as "101|2\n102|Null\n"; a query without rows gives an empty
// text.
std::string MesaEnPantalla::Filas(const std::string& sql,
                                  const std::vector<platform::Variant>& valores) {
  platform::Recordset rs = Consulta(sql, valores);
  std::string filas;
  for (; !rs.Eof(); rs.MoveNext()) {
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const platform::Variant& v = rs.Field(i);
      filas += (i ? "|" : "") + (v.IsNull() ? std::string("Null") : v.AsText());
    }
    filas += "\n";
  }
  return filas;
}

std::vector<std::string> MesaEnPantalla::Mensajes() {
  std::vector<std::string> mensajes;
  if (!p().Parte<VentanaPrincipal>().Existe()) return mensajes;
  platform::ListBox& lista = p().Parte<VentanaPrincipal>().Frm().List1;
  for (int32_t i = static_cast<int32_t>(mensajes_antes_); i < lista.ListCount(); ++i) {
    mensajes.push_back(lista.List(i));
  }
  return mensajes;
}

std::vector<std::string> MesaEnPantalla::Log() {
  std::vector<std::string> log = inst_.prueba().Log();
  // With 5 lines before and 8 now, the last 3 remain. The minimum keeps the erase within the
  // vector if the log is now shorter than it was.
  log.erase(log.begin(),
            log.begin() + static_cast<std::ptrdiff_t>(std::min(log_antes_, log.size())));
  return log;
}

std::vector<std::string> Codigos(const MesaEnCurso& s) {
  std::vector<std::string> codigos;
  // Lines are held from index 1, so element 0 is skipped; an empty vector gives no codes.
  for (size_t k = 1; k < s.LineasMesa.size(); ++k) codigos.push_back(s.LineasMesa[k].Codigo);
  return codigos;
}

// Starts from LineaEjemplo so that fields not taken from the order line, such as Caja, still have
// a value. An empty group or preparation place is stored as "0".
ValoresLineaMesa ValoresGuardados(const std::string& mesa, const LineaPedido& l) {
  ValoresLineaMesa v = InstalacionLineas::LineaEjemplo(mesa);
  v.Codigo = l.Codigo;
  v.Descripcion = l.Descripcion;
  v.Cantidad = platform::CStr(l.Cantidad);
  v.Punitario = platform::CStr(l.Punitario);
  v.Precio = platform::CStr(l.Precio);
  v.Grupo = l.Grupo.empty() ? "0" : l.Grupo;
  v.LugarPreparacion = l.LugarPreparacion.empty() ? "0" : l.LugarPreparacion;
  v.CodigoFamilia = l.CodigoFamilia;
  v.Operador = l.Operador;
  v.TipoArticulo = l.TipoArticulo;
  v.IvaArticulo = platform::CStr(l.IvaArticulo);
  v.puntos = std::to_string(l.Puntos);
  v.Cocina = l.Cocina ? "1" : "0";
  const auto calificadores = CalificadoresDe(l);
  for (size_t i = 0; i < calificadores.size(); ++i) {
    v.Calificador[i] = std::to_string(calificadores[i]);
  }
  const size_t guion = l.FechaHora.find('-');
  // A dash at position 10 marks a full date: "15/12/2026-10:30:00" gives "15/12/" plus "26" for
  // Fecha and "10:30:00" for Hora. With no dash, or one elsewhere, the example's day and time
  // stay.
  if (guion == 10) {
    v.Fecha = l.FechaHora.substr(0, 6) + l.FechaHora.substr(8, 2);
    v.Hora = l.FechaHora.substr(guion + 1);
  }
  return v;
}
