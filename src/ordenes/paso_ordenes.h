#ifndef ZOV_ORDENES_PASO_ORDENES_H_
#define ZOV_ORDENES_PASO_ORDENES_H_

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "config/impresoras_documento.h"
#include "data/mesa_en_curso.h"
#include "ordenes/fila_orden.h"
#include "ordenes/ordenes_impresion.h"

class Programa;
struct EstadoEstacion;
struct EstadoFacturacionCertificada;
namespace platform {
class Connection;
}  // namespace platform

// What the executor's pass (ordenes_impresion.cc) and the roads of each
// kind of order (orden_*.cc) share: the kinds, the pass's state, the
// claim and the things said about an order.

inline constexpr int64_t kOrdenPreticket = 1;
inline constexpr int64_t kOrdenCerrarMesa = 2;
inline constexpr int64_t kOrdenCerrarHabitacion = 3;
inline constexpr int64_t kOrdenKiosko = 5;
inline constexpr int64_t kOrdenReiniciarServidor = 99;

// The station's own state and the roads, looked up once per pass.
struct PasoOrdenes {
  Programa& p;
  const RutasOrdenImpresion& rutas;
  platform::Connection& c;
  const EstadoEstacion& estacion;
  const EstadoFacturacionCertificada& fiscal;
  EstadoOrdenesImpresion& ordenes;
  // The table on the screen when the pass began, and whether a waiter has
  // lines on it.
  std::string en_pantalla;
  bool en_uso = false;
  // Whether an order changed the screen's own table in the store.
  bool pantalla_cambiada = false;
  // The tables with an order that waits in this pass.
  std::set<int16_t> mesas_en_espera;
  // The pass's own table at work, which each order loads in turn (a table
  // that is not open keeps the open-only values of the one before, as any
  // load leaves them); never the screen's.
  MesaEnCurso mesa;
};

// A row marked already (a close claims its order in its own transaction)
// is left alone: rewriting it with its own value would cost a commit that
// waits for the disk, for nothing.
void Marca(platform::Connection& c, int64_t nlinea);

// An order is a claim: the station that marks it done from pending, the
// mark changing exactly one row, carries it out; any other station that
// saw it pending goes on.
bool Reclama(platform::Connection& c, int64_t nlinea);

// A kiosk order leaves no row: it is claimed by deleting it from pending.
bool ReclamaBorrando(platform::Connection& c, int64_t nlinea);

// Still pending now, not only when the pass read it: another station may
// have carried it out since.
bool Pendiente(platform::Connection& c, int64_t nlinea);

// What an order writes before its claim, in a transaction whose commit
// does not wait for the disk: while the order is pending a pass writes it
// again, and the commit that claims or marks the order, which waits, comes
// after it in the log and takes it to the disk. A transaction that cannot
// begin leaves the writing to its own statements. False when the writing
// or its commit failed (undone, nothing raised): the order goes on, as
// after a failing statement of its own.
bool SinEsperarAlDisco(platform::Connection& c, const std::function<void()>& escribe);

// The table's kitchen send counter back to 0 (EnvioCocinaCero), before the
// order's claim.
void EnvioCocinaCeroAntes(PasoOrdenes& paso, const std::string& mesa);

// The orders are other terminals' work: each loads its own table, with no
// waiter (the waiter chosen at this screen serves none of them), and the
// screen reads its own again at the end of the pass when an order changed
// it.
MesaEnCurso& CargaMesaDeLaOrden(PasoOrdenes& paso, const std::string& mesa,
                                const std::vector<std::string>& lineas = {});

// The profile in force for the table, the forced one read now and handed
// to the choice: the ticket and invoice printers the order prints on,
// which the station's settings keep too.
ImpresorasDocumento PerfilDeLaMesa(PasoOrdenes& paso, const std::string& mesa);

// An order refused before anything of it is written: marked done, so that
// it is neither tried again nor left waiting unseen, and named with its
// table on the panel and in the daily log by the station that marked it.
void RechazaOrden(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa,
                  const std::string& motivo);

// An order another station claimed first: this one carried out nothing of
// it.
void TomadaPorOtro(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa);

// An order for a table the installation does not have is refused, named.
bool MesaDesconocida(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa);

// Whether the ticket printer `nombre` (the profile's) takes jobs
// (ImpresoraTomaTrabajos). Like the
// kitchen slips, an order whose document the printer would not take waits
// for it, untouched, rather than recording what cannot print. Said once
// while the printer is away, and once when it is back.
bool ImpresoraTicketLista(PasoOrdenes& paso, const std::string& nombre);

// An order of a kind this station carries out that waits untouched: the
// daily log says why, once a run for each order, so that an order left
// pending is never left unexplained.
void DiceEspera(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa,
                const std::string& motivo);

// Each kind of order carried out on its own table; false when it waits in
// the queue untouched (orden_preticket.cc, orden_cierre_mesa.cc,
// orden_habitacion.cc, orden_kiosko.cc, orden_reinicio.cc).
bool EjecutaPreticket(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa);
bool EjecutaCierreMesa(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa);
bool EjecutaCargoHabitacion(PasoOrdenes& paso, const FilaOrdenImpresion& f,
                            const std::string& mesa);
bool EjecutaKiosko(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa);
bool EjecutaReinicio(PasoOrdenes& paso, const FilaOrdenImpresion& f);

#endif  // ZOV_ORDENES_PASO_ORDENES_H_
