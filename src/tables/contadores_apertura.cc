/*
 * Decides, before an article goes onto a table, whether its database row must be stamped open, and
 * stamps it. The decision compares what the database holds (row flag and stored lines) with the
 * screen's copy in SesionVenta, and reloads the screen first when only the copy still has lines.
 * The same two stamps, the opening and the waiter, serve a road that logs errors and one that
 * passes them on.
 */
#include "tables/contadores_apertura.h"

#include "core/errores.h"
#include "core/programa.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_teclado.h"
#include "platform/regional.h"
#include "station/ciclo_panel.h"
#include "tables/carga_mesa.h"
#include "tables/comandos_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "tables/trampa_mesa.h"

namespace {

// What the database holds of a table: whether its row is open and whether
// the store holds a line of it.
struct MesaEnBase {
  bool abierta = false;
  bool con_lineas = false;
};

// A table without a row, or with a Null MesaAbierta, counts as closed, so the caller goes on to
// stamp it.
MesaEnBase LeeMesaEnBase(Programa& p, const std::string& mesa) {
  MesaEnBase m;
  platform::Recordset rs =
      DE(p).Connection1().Execute("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?", {mesa});
  if (rs.State() == 1 && !rs.Eof()) {
    const platform::Variant& v = rs["MesaAbierta"];
    m.abierta = !v.IsNull() && v.AsBool();
  }
  m.con_lineas = LineasEnBase(p, mesa);
  return m;
}

}  // namespace

bool LineasEnBase(Programa& p, const std::string& mesa) {
  CompruebaMesaAccess(p, mesa);
  platform::Recordset maximo = MaximoNumeroLinea(p, mesa);
  // An empty result and a Null codigointerno both mean that no line is stored.
  return maximo.State() == 1 && !maximo.Eof() && !maximo["codigointerno"].IsNull();
}

namespace {

// The table's row stamped open now.
void SellaApertura(Programa& p, const std::string& mesa) {
  // One clock reading gives both Fecha and Hora, so they cannot fall on different sides of
  // midnight.
  const platform::DateTime ahora = p.Reloj().Now();
  // The values follow the order of the placeholders in kContadoresDeMesa, with the table's code
  // last.
  DE(p).Ejecuta(kContadoresDeMesa, {ValorColumna(p, "0", TipoColumna::kBit),
                                    platform::Variant(platform::FormatDate(ahora, "DD/MM/YY")),
                                    platform::Variant(platform::FormatDate(ahora, "HH:MM")),
                                    ValorColumna(p, AdaptarSql(p, "-1"), TipoColumna::kBit),
                                    platform::Variant("SinHora"), platform::Variant(mesa)});
}

// The table opens under the waiter chosen at the screen, or under none
// when none is chosen there yet, so that it is still theirs when it is
// read again and never the waiter who last closed it.
bool SellaOperador(const SesionVenta& s) {
  // False only when the table has a waiter but none was chosen at the screen; the row's Operador
  // is then left alone.
  return !s.OperadorElegido().empty() || s.OperadorMesa().empty();
}

void SellaOperador(Programa& p, const std::string& mesa) {
  DE(p).Ejecuta(kModificaOperadorMesas, {platform::Variant(p.Parte<SesionVenta>().OperadorMesa()),
                                         platform::Variant(mesa)});
}

}  // namespace

void PonerContadoresDeMesaAbierta(Programa& p) {
  const std::string mesa = p.Parte<SesionVenta>().MesaActual();
  // The two stamps are trapped apart, so a failed opening does not keep the waiter from being
  // written.
  ConRegistro(p, "PonerContadoresDeMesaAbierta", [&p, &mesa] { SellaApertura(p, mesa); });
  if (!SellaOperador(p.Parte<SesionVenta>())) return;
  ConRegistro(p, "PonerContadoresDeMesaAbierta", [&p, &mesa] { SellaOperador(p, mesa); });
}

void AbreMesaEnBase(Programa& p, const std::string& mesa) {
  SellaApertura(p, mesa);
  if (SellaOperador(p.Parte<SesionVenta>())) SellaOperador(p, mesa);
}

void AbreMesaSiCerradaEnBase(Programa& p, bool al_grabar) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::string mesa = s.MesaActual();
  // A copy of size 0 or 1 counts as empty; lines are taken to exist from size 2.
  const bool copia_con_lineas = s.LineasMesa.size() > 1;
  MesaEnBase base;
  try {
    base = LeeMesaEnBase(p, mesa);
  } catch (const std::exception& e) {
    EscribeLog(p, "AbreMesaSiCerradaEnBase" + DescripcionError(e));
    if (!copia_con_lineas) PonerContadoresDeMesaAbierta(p);
    return;
  }
  // An open row with stored lines needs nothing. With al_grabar, an open row without stored lines
  // and a copy of size 1 also stops here, while a copy of size 3 goes on to the reload.
  if (base.abierta && (base.con_lineas || (al_grabar && !copia_con_lineas))) return;
  if (!base.con_lineas && copia_con_lineas) {
    AbrirMesa(p, mesa);
    CargarMesa(p, mesa);
    p.Parte<PuertoTeclado>().Cargagrid();
    s.CursorTrasUltima();
    p.Parte<PuertoTeclado>().Colocacursor();
    ConRegistro(p, "AbreMesaSiCerradaEnBase",
                [&] { AnotaEnPanel(p, "Mesa " + mesa + kAvisoMesaCerradaFuera); });
  }
  // Reached after a reload too, so the stamp lands on the header just read again.
  PonerContadoresDeMesaAbierta(p);
}

std::string CalculaLaHoraProducto(const std::string& texto) {
  // Without a "-", find gives npos and substr takes the whole text; "ab - cd" gives "ab".
  return platform::Trim(texto.substr(0, texto.find('-')));
}
