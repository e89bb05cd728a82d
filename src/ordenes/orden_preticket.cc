#include "ordenes/paso_ordenes.h"

#include <exception>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "platform/database.h"
#include "station/ciclo_panel.h"

// A pre-bill order (kind 1): the F1 bill of its table.
bool EjecutaPreticket(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (!paso.rutas.Preticket) return false;
  if (MesaDesconocida(paso, f, mesa)) return true;
  if (!ImpresoraTicketLista(paso, PerfilDeLaMesa(paso, mesa).Ticket)) return false;
  // Claimed before it prints, and carried out in the claim's transaction:
  // one pre-bill, whichever station prints it, and another station's close
  // of the same table comes wholly before it or wholly after it, never
  // between its load and its bill.
  platform::Connection& c = paso.c;
  c.BeginTrans();
  try {
    if (!Reclama(c, f.nlinea)) {
      c.RollbackTrans();
      TomadaPorOtro(paso, f, mesa);
      return true;
    }
    AnotaEnPanel(paso.p, "Preticket nmesa CODIGO " + mesa);
    if (!f.operador.empty()) CambiaOperadorMesa(paso.p, mesa, f.operador);
    paso.rutas.Preticket(CargaMesaDeLaOrden(paso, mesa));
    c.CommitTrans();
  } catch (...) {
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  return true;
}
