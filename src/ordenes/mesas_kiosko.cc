/*
 * Finds or creates a free table in a kiosk table's service place and moves the kiosk's order onto
 * it. The take-over opens a transaction, lets the caller claim the order, chooses the table,
 * transfers lines and header values, and commits. Choosing a table and reloading the tables cache
 * are kept apart, so that the reload can wait for the commit. Table codes travel as text and are
 * turned into whole numbers just before they are bound.
 */
#include "ordenes/mesas_kiosko.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "ordenes/fila_orden.h"
#include "platform/database.h"
#include "platform/error.h"
#include "salesrules/mesas_camareros.h"

namespace {

using platform::Variant;

// The 30 columns a new table copies from its model, in their order.
constexpr char kColumnasMesa[] =
    "Lugar, Descripcion, MesaAbierta, Operador, Comensales, Norden, Impreso, Fecha, Foto, "
    "PosX, PosY, Hora, Prepago, Ancho, Largo, Visible, Reservada, Cliente, Descuento, "
    "NPedido, Avisado, HoraFin, DesactivaIva, Modificado, codigo, OperadorBloqueo, "
    "AvisoCartaOnline, AvisoFechaHora, CantidadEnvioCocina";

platform::Connection& Principal(Programa& p) { return DE(p).Connection1(); }

// A table code as the whole number the statements bind.
int64_t Codigo(const std::string& mesa) {
  // A text such as "12" binds as 12; one like "12.5" throws here, which MesaLibre turns into "not
  // free" and the other callers pass on.
  const std::optional<int64_t> n = EnteroDeOrden(Variant(mesa));
  if (!n) throw platform::Error(platform::kTypeMismatch, "No coinciden los tipos: mesa " + mesa);
  return *n;
}

std::string Texto(const Variant& v) { return v.IsNull() ? "" : v.AsText(); }

// The choice of BuscaMesaLibreZona without the cache reload; `creada` says
// whether a table was made.
std::string EligeMesa(Programa& p, const std::string& mesa, bool& creada) {
  platform::Connection& c = Principal(p);
  platform::Recordset modelo =
      c.Execute("select Lugar from DefMesas where nMesa = ?", {Codigo(mesa)});
  if (modelo.Eof()) throw platform::Error(platform::kNoCurrentRecord, "No hay registro actual");
  const Variant lugar = modelo["Lugar"];
  platform::Recordset rs = c.Execute(
      "select nMesa, Descripcion from DefMesas where Lugar = ? order by Descripcion", {lugar});
  std::string primera;
  int64_t cuantas = 0;
  for (; !rs.Eof(); rs.MoveNext(), ++cuantas) {
    const std::string descripcion = Texto(rs["Descripcion"]);
    // The first description is kept even when that table is not free, because a new table's name
    // is built from it.
    if (cuantas == 0) primera = descripcion;
    const std::string codigo = rs["nMesa"].AsText();
    if (descripcion.find(' ') != std::string::npos && MesaLibre(p, codigo)) return codigo;
  }
  creada = true;
  // Reached only after the loop has passed over the whole place, so the count is complete: three
  // tables, the first described as "Kiosko", give "Kiosko 3".
  return CreaMesaNueva(p, primera + " " + std::to_string(cuantas), mesa);
}

}  // namespace

bool MesaLibre(Programa& p, const std::string& mesa) {
  bool libre = false;
  IgnoraError([&] {
    platform::Connection& c = Principal(p);
    platform::Recordset fila =
        c.Execute("select MesaAbierta from DefMesas where nMesa = ?", {Codigo(mesa)});
    if (fila.Eof()) return;
    const Variant abierta = fila["MesaAbierta"];
    if (abierta.IsNull() || abierta.AsBool()) return;
    platform::Recordset lineas =
        c.Execute("select nmesa from mesas where nmesa = ?", {Codigo(mesa)});
    // Set as the last step, so an early return or an error swallowed by IgnoraError leaves the
    // answer false.
    libre = lineas.Eof();
  });
  return libre;
}

std::string BuscaMesaLibreZona(Programa& p, const std::string& mesa) {
  bool creada = false;
  const std::string elegida = EligeMesa(p, mesa, creada);
  if (creada) CargaMesas(p);
  return elegida;
}

std::string CreaMesaNueva(Programa& p, const std::string& descripcion, const std::string& mesa) {
  platform::Connection& c = Principal(p);
  platform::Recordset rs =
      c.Execute("select max(nmesa) as maximo from defmesas where lugar <> '000'");
  const Variant maximo = rs.Eof() ? Variant::Null() : rs["maximo"];
  // With no table outside place "000" the maximum is Null and the new code is 1; with a highest
  // code of 57 it is 58.
  const int64_t n = (maximo.IsNull() ? 0 : maximo.AsInt()) + 1;
  c.Execute(std::string("insert into DefMesas (nMesa, ") + kColumnasMesa + ") select ?, " +
                kColumnasMesa + " from DefMesas where nMesa = ?",
            {n, Codigo(mesa)});
  c.Execute("update mesas set nmesa = ? where nmesa = ?", {n, Codigo(mesa)});
  c.Execute("update DefMesas set Descripcion = ? where nMesa = ?", {descripcion, n});
  return std::to_string(n);
}

void TraspasaMesaKiosko(Programa& p, int64_t origen, const std::string& nueva) {
  platform::Connection& c = Principal(p);
  platform::Recordset rs =
      c.Execute("select NPedido, AvisoCartaOnline from DefMesas where nMesa = ?", {origen});
  if (rs.Eof()) throw platform::Error(platform::kNoCurrentRecord, "No hay registro actual");
  // Both values are read before the last update, which clears them on the kiosk table.
  const Variant pedido = rs["NPedido"];
  const Variant aviso = rs["AvisoCartaOnline"];
  // Matches no rows when the table was just created, since CreaMesaNueva has already moved the
  // lines.
  c.Execute("update mesas set nmesa = ? where nmesa = ?", {Codigo(nueva), origen});
  c.Execute(
      "update DefMesas set NPedido = ?, MesaAbierta = 1, AvisoCartaOnline = ? where nMesa = ?",
      {pedido, aviso, Codigo(nueva)});
  c.Execute(
      "update defmesas set norden = '', npedido = 0, mesaabierta = 0, "
      "avisocartaonline = '00000000' where nmesa = ?",
      {origen});
}

std::string TomaPedidoKiosko(Programa& p, int64_t origen, const std::function<bool()>& reclama) {
  platform::Connection& c = Principal(p);
  bool creada = false;
  std::string nueva;
  c.BeginTrans();
  try {
    if (reclama && !reclama()) {
      c.RollbackTrans();
      return "";
    }
    // EligeMesa is used rather than BuscaMesaLibreZona, which would reload the cache before the
    // commit and could show a table that is then rolled back.
    nueva = EligeMesa(p, std::to_string(origen), creada);
    TraspasaMesaKiosko(p, origen, nueva);
    c.CommitTrans();
  } catch (...) {
    // A failing rollback is ignored so that the caller gets the original error.
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  if (creada) CargaMesas(p);
  return nueva;
}
