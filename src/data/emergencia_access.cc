/*
 * Turns a database copy into an empty one for emergency use: it deletes the movements, zeroes the
 * stock, closes the tables and leaves a single EME user. LimpiaCopiaEmergencia does the cleaning
 * for either dialect on a connection already open. PreparaEmergenciaAccess wraps it for a local
 * Access file, opening Connection4 and running the cleaning inside a transaction, and tries again
 * after a failure until the shared count reaches its limit.
 */
#include "data/emergencia_access.h"

#include <exception>

#include "core/errores.h"
#include "core/programa.h"
#include "data/base_datos_valida.h"
#include "data/esquema_operaciones.h"
#include "data/existe_tabla_emergencias.h"

namespace {

constexpr int32_t kMaximoFallos = 5;

// The movements and the stock, in the same order in both dialects.
constexpr const char* kLimpiezaMovimientos[] = {
    "Delete from Ventas",
    "Delete from VentasR",
    "Delete from Zetas",
    "Delete from ZetasR",
    "Delete from VentasSinZeta",
    "Delete from lineasVentasSinZeta",
    "Delete from MovCaja",
    "Delete from aparcados",
    "Delete from aparcadospedidos",
    "Delete from LineasVentas",
    "Delete from LineasVentasR",
    "Delete from CuadresCaja",
    "Delete from cobros",
    "Delete from bote",
    "Delete from anulaciones",
    "Delete from aperturacajon",
    "UPDATE MaestroArticulos Set Stock = 0",
    "UPDATE almacenproductos Set Stock = 0",
};
constexpr char kCierraMesas[] =
    "Update defMesas set MesaAbierta = 0, Norden = '0', Impreso = 0, Modificado = 0";
constexpr const char* kUsuarioEmergencia[] = {
    "delete  from Usuarios where  descripcion='EME'",
    "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('EME', 'EMER')",
};

// The Access dialect keeps each table's lines in a table named by its code.
void VaciaLineasMesas(Programa& p, platform::Connection& c) {
  platform::Recordset mesas = c.Execute("Select nMesa from DefMesas");
  for (; !mesas.Eof(); mesas.MoveNext()) {
    const platform::Variant& n = mesas["NMesa"];
    // A row without a code names no lines table, so it is passed over before its text is read.
    if (n.IsNull()) continue;
    const std::string codigo = n.AsText();
    // The code becomes an identifier: only a table code, bracketed.
    if (EsCodigoMesa(codigo) && ExisteTablaEmergencias(p, codigo)) {
      c.Execute("Delete from [" + codigo + "]");
    }
  }
}

}  // namespace

void LimpiaCopiaEmergencia(Programa& p, platform::Connection& c, bool sql_server) {
  for (const char* sentencia : kLimpiezaMovimientos) c.Execute(sentencia);
  if (sql_server) {
    c.Execute(kBorrarContadores.CommandText);
  } else {
    DE(p).Ejecuta(kBorrarContadores, {});
  }
  c.Execute(kCierraMesas);
  if (sql_server) {
    c.Execute("delete from Mesas");
  } else {
    VaciaLineasMesas(p, c);
  }
  // The old EME user is deleted before the new one is inserted, so repeated runs do not pile up
  // duplicates.
  for (const char* sentencia : kUsuarioEmergencia) c.Execute(sentencia);
}

bool PreparaEmergenciaAccess(Programa& p, const std::string& ruta) {
  // The count is a reference into shared program state and is not reset here, so failures add up
  // across calls. Once it has reached five, a further call gets one attempt and returns false if
  // that fails.
  int32_t& fallos = p.Parte<ReintentosEmergencia>().Fallos;
  platform::Connection& c4 = DE(p).Connection4();
  for (;;) {
    bool en_transaccion = false;
    try {
      // The connection may still be open from earlier use, and it has to be closed before its
      // connection string can change.
      if (c4.State() != 0) c4.Close();
      c4.SetConnectionString(CadenaJetLocal(p, ruta));
      c4.Open();
      c4.BeginTrans();
      en_transaccion = true;
      LimpiaCopiaEmergencia(p, c4, false);
      c4.CommitTrans();
      // Cleared before Close, so that an error while closing does not try to roll back a
      // transaction already committed. The next attempt then simply repeats the cleaning.
      en_transaccion = false;
      c4.Close();
      return true;
    } catch (const std::exception&) {
      // Errors from the rollback and the close are swallowed; otherwise they would leave the
      // function from inside the handler, before the failure is counted.
      if (en_transaccion) IgnoraError([&] { c4.RollbackTrans(); });
      IgnoraError([&] {
        if (c4.State() != 0) c4.Close();
      });
      if (++fallos >= kMaximoFallos) return false;
    }
  }
}
