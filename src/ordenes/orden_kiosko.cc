#include "ordenes/paso_ordenes.h"

#include <cstdint>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/lineas_mesa_lectura.h"
#include "kitchen/envio_cocina.h"
#include "ordenes/mesas_kiosko.h"
#include "platform/database.h"
#include "station/ciclo_panel.h"

// A kiosk order (kind 5): its lines moved to a free table of its place,
// whose pre-bill prints.
bool EjecutaKiosko(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  Programa& p = paso.p;
  if (p.Parte<VentanaPrincipal>().Frm().Check7.Value() != 1) return false;
  if (!paso.rutas.Preticket) return false;
  if (MesaDesconocida(paso, f, mesa)) return true;
  // The move ends in the new table's pre-bill, which is no recorded
  // document to print later: the order waits for the ticket printer.
  if (!ImpresoraTicketLista(paso, p.Parte<AjustesImpresion>().PuertoTicket)) return false;
  p.Parte<AjustesGlobalesDatos>().PedidosActivos = true;
  AnotaEnPanel(p, "Preticket desde kiosko " + mesa);
  if (paso.c.Execute("select nmesa from mesas where nmesa = ?", {int64_t{*f.Nmesa}}).Eof()) {
    EscribeLog(p, "Orden de kiosko " + std::to_string(f.nlinea) + " de la mesa " + mesa +
                      " sin lineas que traspasar");
    paso.c.Execute("delete from ordenesimpresion where nlinea=?", {f.nlinea});
    return true;
  }
  // A line no till holds is never moved onto a table a till collects: the
  // order is refused, naming the line and the field, and nothing moves.
  if (const std::string motivo = ImportesMesaNoAdmitidos(p, mesa); !motivo.empty()) {
    RechazaOrden(paso, f, mesa, motivo);
    return true;
  }
  // The row goes with the move, in its transaction: of two stations, the
  // one that deletes it moves the order.
  platform::Connection& c = paso.c;
  const int64_t nlinea = f.nlinea;
  const std::string nueva =
      TomaPedidoKiosko(p, *f.Nmesa, [&c, nlinea] { return ReclamaBorrando(c, nlinea); });
  if (nueva.empty()) {
    TomadaPorOtro(paso, f, mesa);
    return true;
  }
  AnotaEnPanel(p, "Traspasamos de mesa original  " + mesa + " Mesa nueva " + nueva);
  AnotaEnPanel(p, "Preticket nmesa CODIGO " + nueva);
  NumeroPedidoMesa(p, nueva);
  paso.rutas.Preticket(CargaMesaDeLaOrden(paso, nueva));
  return true;
}
