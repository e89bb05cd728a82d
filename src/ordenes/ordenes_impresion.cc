#include "ordenes/ordenes_impresion.h"

#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cobro/cobro_mesa.h"
#include "cobro/hotel.h"
#include "cobro/orden_cierre.h"
#include "cobro/pasos_cobro.h"
#include "cobro/por_imprimir.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/mesa_en_curso.h"
#include "data/sesion_venta.h"
#include "documentos/cuenta_f1.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/tablas_certificacion.h"
#include "kitchen/envio_cocina.h"
#include "masterdata/codigos_forma_pago.h"
#include "ordenes/fila_orden.h"
#include "ordenes/mesas_kiosko.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/regional_text.h"
#include "platform/settings_store.h"
#include "salesrules/mesas_camareros.h"
#include "station/ciclo.h"
#include "station/ciclo_panel.h"
#include "station/envio_cocina.h"
#include "station/estado_estacion.h"
#include "station/perfiles.h"
#include "station/servidor_suite.h"
#include "station/zonas_estacion.h"
#include "tables/mesa_actual.h"
#include "ticketprinter/impresora_disponible.h"

namespace {

using platform::Variant;

constexpr int64_t kOrdenPreticket = 1;
constexpr int64_t kOrdenCerrarMesa = 2;
constexpr int64_t kOrdenCerrarHabitacion = 3;
constexpr int64_t kOrdenKiosko = 5;
constexpr int64_t kOrdenReiniciarServidor = 99;

constexpr char kCreaTablaOrdenes[] =
    "CREATE TABLE OrdenesImpresion( nlinea INT NOT NULL IDENTITY ,Nmesa  integer ,Impreso bit, "
    "Tipo integer, Caja  integer ) ";

std::vector<std::string> Trozos(const std::string& texto, char separador) {
  std::vector<std::string> r;
  if (texto.empty()) return r;
  size_t desde = 0;
  for (;;) {
    const size_t hasta = texto.find(separador, desde);
    r.push_back(texto.substr(desde, hasta - desde));
    if (hasta == std::string::npos) return r;
    desde = hasta + 1;
  }
}

[[noreturn]] void Rechaza(const std::string& que, const std::string& entrada) {
  throw platform::Error(platform::kTypeMismatch,
                        "No coinciden los tipos en " + que + ": '" + entrada + "'");
}

// A number as another till writes it into a close order: digits with at
// most one decimal point, an optional sign.
bool EsNumeroConPunto(const std::string& t) {
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  bool digito = false;
  bool punto = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digito = true;
    } else if (t[i] == '.' && !punto) {
      punto = true;
    } else {
      return false;
    }
  }
  return digito;
}

bool EsEntero(const std::string& t) {
  return EsNumeroConPunto(t) && t.find('.') == std::string::npos;
}

// A row marked already (a close claims its order in its own transaction)
// is left alone: rewriting it with its own value would cost a commit that
// waits for the disk, for nothing.
void Marca(platform::Connection& c, int64_t nlinea) {
  c.Execute(
      "update ordenesimpresion set impreso=1 where nlinea=? and (impreso is null or impreso<>1)",
      {nlinea});
}

// An order is a claim: the station that marks it done from pending, the
// mark changing exactly one row, carries it out; any other station that
// saw it pending goes on.
bool Reclama(platform::Connection& c, int64_t nlinea) {
  return c.Execute("update ordenesimpresion set impreso=1 where nlinea=? and impreso=0", {nlinea})
             .RecordsAffected() == 1;
}

// A kiosk order leaves no row: it is claimed by deleting it from pending.
bool ReclamaBorrando(platform::Connection& c, int64_t nlinea) {
  return c.Execute("delete from ordenesimpresion where nlinea=? and impreso=0", {nlinea})
             .RecordsAffected() == 1;
}

// Still pending now, not only when the pass read it: another station may
// have carried it out since.
bool Pendiente(platform::Connection& c, int64_t nlinea) {
  return !c.Execute("select nlinea from ordenesimpresion where nlinea=? and impreso=0", {nlinea})
              .Eof();
}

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

// What an order writes before its claim, in a transaction whose commit
// does not wait for the disk: while the order is pending a pass writes it
// again, and the commit that claims or marks the order, which waits, comes
// after it in the log and takes it to the disk. A transaction that cannot
// begin leaves the writing to its own statements. False when the writing
// or its commit failed (undone, nothing raised): the order goes on, as
// after a failing statement of its own.
bool SinEsperarAlDisco(platform::Connection& c, const std::function<void()>& escribe) {
  if (!IgnoraError([&] { c.BeginTransUnsynced(); })) return IgnoraError(escribe);
  const bool bien = IgnoraError([&] {
    escribe();
    c.CommitTrans();
  });
  if (!bien) IgnoraError([&] { c.RollbackTrans(); });
  return bien;
}

// The table's kitchen send counter back to 0 (EnvioCocinaCero), before the
// order's claim.
void EnvioCocinaCeroAntes(PasoOrdenes& paso, const std::string& mesa) {
  if (!SinEsperarAlDisco(paso.c, [&] { EnvioCocinaCero(paso.p, mesa); })) {
    EscribeLog(paso.p, "error al EnvioCocinaCero Envio cocina");
  }
}

// The orders are other terminals' work: each loads its own table, with no
// waiter (the waiter chosen at this screen serves none of them), and the
// screen reads its own again at the end of the pass when an order changed
// it.
MesaEnCurso& CargaMesaDeLaOrden(PasoOrdenes& paso, const std::string& mesa,
                                const std::vector<std::string>& lineas = {}) {
  CargaMesaEnCurso(paso.p, paso.mesa, mesa, lineas);
  if (mesa == paso.en_pantalla) paso.pantalla_cambiada = true;
  return paso.mesa;
}

// The profile in force for the table, the forced one read now and handed
// to the choice: the ticket and invoice printers the order prints on,
// which the station's settings keep too.
ImpresorasDocumento PerfilDeLaMesa(PasoOrdenes& paso, const std::string& mesa) {
  Programa& p = paso.p;
  const int16_t perfil = LeerPerfilCocina(p);
  if (paso.estacion.MuestraLabel19)
    paso.estacion.MuestraLabel19("Perfil impresoras " + std::to_string(perfil));
  EleccionPerfil eleccion = EleccionPerfilDe(p);
  eleccion.CocinaPerfil = perfil;
  ImpresorasDocumento impresoras;
  DamePerfilImpresoras(p, eleccion, mesa, impresoras);
  return impresoras;
}

// An order refused before anything of it is written: marked done, so that
// it is neither tried again nor left waiting unseen, and named with its
// table on the panel and in the daily log by the station that marked it.
void RechazaOrden(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa,
                  const std::string& motivo) {
  if (!Reclama(paso.c, f.nlinea)) return;
  const std::string clase = f.Tipo == kOrdenCerrarMesa ? "Orden de cierre " : "Orden de impresion ";
  const std::string texto =
      clase + std::to_string(f.nlinea) + " de la mesa " + mesa + " rechazada: " + motivo;
  AnotaEnPanel(paso.p, texto);
  EscribeLog(paso.p, texto);
}

// An order another station claimed first: this one carried out nothing of
// it.
void TomadaPorOtro(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  const std::string texto = "Orden de impresion " + std::to_string(f.nlinea) + " de la mesa " +
                            mesa + " tomada por otro puesto";
  AnotaEnPanel(paso.p, texto);
  EscribeLog(paso.p, texto);
}

// An order for a table the installation does not have is refused, named.
bool MesaDesconocida(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (!paso.c.Execute("select nmesa from defmesas where nmesa=?", {int64_t{*f.Nmesa}}).Eof()) {
    return false;
  }
  RechazaOrden(paso, f, mesa, "la mesa no existe");
  return true;
}

// Whether the ticket printer `nombre` (the profile's) takes jobs
// (ImpresoraTomaTrabajos). Like the
// kitchen slips, an order whose document the printer would not take waits
// for it, untouched, rather than recording what cannot print. Said once
// while the printer is away, and once when it is back.
bool ImpresoraTicketLista(PasoOrdenes& paso, const std::string& nombre) {
  Programa& p = paso.p;
  const bool lista = ImpresoraTomaTrabajos(p, nombre);
  std::string& ausente = paso.ordenes.ImpresoraAusente;
  if (!lista && ausente != nombre) {
    ausente = nombre;
    const std::string texto =
        "Impresora " + nombre + " no disponible: sus ordenes esperan a que vuelva";
    AnotaEnPanel(p, texto);
    EscribeLog(p, texto);
  } else if (lista && !ausente.empty() && ausente == nombre) {
    const std::string texto = "Impresora " + ausente + " disponible";
    ausente.clear();
    AnotaEnPanel(p, texto);
    EscribeLog(p, texto);
  }
  return lista;
}

// An order of a kind this station carries out that waits untouched: the
// daily log says why, once a run for each order, so that an order left
// pending is never left unexplained.
void DiceEspera(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa,
                const std::string& motivo) {
  const int64_t tipo = f.Tipo.value_or(0);
  const bool lo_hace = tipo == kOrdenPreticket || tipo == kOrdenCerrarMesa ||
                       tipo == kOrdenCerrarHabitacion || tipo == kOrdenKiosko;
  if (!lo_hace || !paso.ordenes.EsperasDichas.insert(f.nlinea).second) return;
  EscribeLog(paso.p, "Orden de impresion " + std::to_string(f.nlinea) + " de la mesa " + mesa +
                         " en espera: " + motivo);
}

// Each kind of order; false when it waits in the queue untouched.
bool Preticket(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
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

// A station that cannot sign cannot close a document, but another station
// of the installation can: the order waits for it, untouched. Said once
// for the spell, not at every pass.
void CedeCierre(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (paso.ordenes.CierresCedidos) return;
  paso.ordenes.CierresCedidos = true;
  const std::string aviso = "No podemos cerrar el documento faltan datos de f.certificada";
  AnotaEnPanel(paso.p, aviso);
  AnotaEnPanel(paso.p, "Ordenes de cierre pendientes para otro puesto");
  EscribeLog(paso.p, aviso + ": la orden " + std::to_string(f.nlinea) + " de la mesa " + mesa +
                         " y las demas ordenes de cierre quedan pendientes para otro puesto");
}

bool CierraMesa(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (paso.fiscal.FacturacionCertificada && paso.fiscal.BloqueoCierreDocumentos) {
    CedeCierre(paso, f, mesa);
    return false;
  }
  if (!paso.rutas.CierraMesa) return false;
  if (MesaDesconocida(paso, f, mesa)) return true;
  if (!TipoDocumentoOrdenCierre(*f.Tipodocumento)) {
    RechazaOrden(paso, f, mesa, "tipo de documento \"" + *f.Tipodocumento + "\" desconocido");
    return true;
  }
  // The sale is recorded on the ordering till: one the installation has.
  if (paso.c.Execute("select ncaja from cajas where ncaja=?", {*f.Caja}).Eof()) {
    RechazaOrden(paso, f, mesa, "caja " + std::to_string(*f.Caja) + " desconocida");
    return true;
  }
  // Everything the collection takes from the row is read and checked
  // before anything is written.
  OrdenCierre orden{.Numero = f.nlinea,
                    .Clientes = *f.Clientes,
                    .FormaPago = f.Formapago,
                    .FormaPago1 = f.FormaPago1Cobro,
                    .FormaPago2 = *f.FormaPago2,
                    .Importe1 = 0,
                    .Importe2 = 0,
                    .TipoDocumento = *f.Tipodocumento,
                    .Caja = std::to_string(*f.Caja),
                    .Lineas = LineasDeOrdenCierre(*f.Lineas),
                    // Chosen below, before the table is loaded.
                    .Impresoras = std::nullopt,
                    // The order's own table is left once sold: it need
                    // not be read back.
                    .MuestraMesa = false};
  const std::vector<std::string> entradas = ClientesDeOrdenCierre(orden.Clientes);
  // The split's amounts are taken only from an order that pays over two
  // forms: what another till left in them otherwise is none of its data.
  bool dividida = EsPagoMixto(orden.FormaPago);
  for (const std::string& e : entradas) dividida = dividida || e.ends_with("#XXX");
  if (dividida) {
    orden.Importe1 = *f.Importe1;
    orden.Importe2 = *f.Importe2;
  }
  // The profile of the table is chosen before anything is loaded: its
  // ticket printer must take the tickets the close prints.
  orden.Impresoras = PerfilDeLaMesa(paso, mesa);
  if (orden.TipoDocumento == "T" && !ImpresoraTicketLista(paso, orden.Impresoras->Ticket)) {
    return false;
  }
  AnotaEnPanel(paso.p, "Cerrar nmesa CODIGO " + mesa);
  EnvioCocinaCeroAntes(paso, mesa);
  // The order's own table, with only the lines the order names.
  MesaEnCurso& propia = CargaMesaDeLaOrden(paso, mesa, orden.Lineas);
  if (!f.operador.empty()) CambiaOperadorMesa(paso.p, mesa, f.operador);
  platform::Connection& c = paso.c;
  const int64_t nlinea = f.nlinea;
  bool tomada = false;
  bool reclamada = false;
  paso.rutas.CierraMesa(propia, orden, [&c, nlinea, &tomada, &reclamada] {
    tomada = !Reclama(c, nlinea);
    reclamada = !tomada;
    return reclamada;
  });
  if (tomada) {
    TomadaPorOtro(paso, f, mesa);
    return true;
  }
  // The close is done once, whatever the collection achieved. An order its
  // sale claimed and committed is marked already: only one still pending
  // (never claimed, or its claim undone with the sale) is marked now.
  if (!reclamada || Pendiente(c, nlinea)) Marca(c, nlinea);
  return true;
}

bool CierraHabitacion(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (!paso.rutas.CierraHabitacion || !paso.rutas.DameHuespedHabitacion) return false;
  if (MesaDesconocida(paso, f, mesa)) return true;
  const int16_t habitacion = *f.Habitacion;
  const int16_t huesped = *f.cliente;
  const std::string departamento = *f.FormaPago2;
  // The hotel's database is read before anything is written: while it
  // cannot be read the charge waits, untouched, for it to come back, as
  // an order waits for its printer; a charge is never dropped for it.
  std::string nombre;
  try {
    nombre = paso.rutas.DameHuespedHabitacion(habitacion, huesped);
  } catch (const std::exception& e) {
    DiceEspera(paso, f, mesa, "la base del hotel no esta disponible: " + DescripcionError(e));
    return false;
  }
  AnotaEnPanel(paso.p, "Cerrar nmesa CODIGO hotel " + mesa);
  EnvioCocinaCeroAntes(paso, mesa);
  MesaEnCurso& propia = CargaMesaDeLaOrden(paso, mesa);
  const OrdenCargoHabitacion cargo{.Habitacion = std::to_string(habitacion),
                                   .Departamento = departamento,
                                   .Posicion = std::to_string(huesped - 1),
                                   .NombreHuesped = nombre};
  // Claimed in the charge's own transaction, and marked again after it: a
  // room charge is never posted twice, nor lost to a kill before its
  // commit, and one that failed is not tried again.
  platform::Connection& c = paso.c;
  const int64_t nlinea = f.nlinea;
  bool tomada = false;
  paso.rutas.CierraHabitacion(propia, cargo, [&c, nlinea, &tomada] {
    tomada = !Reclama(c, nlinea);
    return !tomada;
  });
  if (tomada) {
    TomadaPorOtro(paso, f, mesa);
    return true;
  }
  Marca(c, nlinea);
  return true;
}

bool Kiosko(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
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

bool ReiniciaServidor(PasoOrdenes& paso, const FilaOrdenImpresion& f) {
  Programa& p = paso.p;
  const std::string carpeta =
      p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, kRutaArranqueServidor, "");
  if (carpeta.empty()) return false;
  // One restart, whichever station serves it.
  if (!Reclama(paso.c, f.nlinea)) return true;
  ReiniciaServidorSuite(p,
                        "la caja " + (f.Caja.Hay() ? std::to_string(*f.Caja) : std::string("?")));
  return true;
}

void Ejecuta(PasoOrdenes& paso, const FilaOrdenImpresion& f) {
  // Both sides of the zone test are read for every row: a table that is
  // no 16-bit number fails the order, whatever its kind.
  const int16_t nmesa = *f.Nmesa;
  const bool servida = MesaEnZonasServidas(paso.p, paso.estacion, nmesa);
  const int64_t tipo = f.Tipo.value_or(0);
  const std::string mesa = std::to_string(nmesa);
  if (tipo == kOrdenReiniciarServidor) {
    if (Pendiente(paso.c, f.nlinea)) ReiniciaServidor(paso, f);
    return;
  }
  // The orders of one table are carried out in the order they were
  // written: one that waits holds back every later one of its table, which
  // would otherwise act on a table it changed first (a charge emptying it
  // before its pre-bill prints).
  const auto espera = [&paso, nmesa] { paso.mesas_en_espera.insert(nmesa); };
  if (!servida) {
    const RegistroMesa* r = MesaEnCache(paso.p, nmesa);
    DiceEspera(paso, f, mesa,
               "la zona " + (r ? r->NombreLugar : std::string("?")) +
                   " no es de las que sirve este puesto");
    espera();
    return;
  }
  if (paso.en_uso && mesa == paso.en_pantalla) {
    DiceEspera(paso, f, mesa, "la mesa esta en la pantalla de este puesto con lineas");
    espera();
    return;
  }
  if (paso.mesas_en_espera.contains(nmesa)) {
    DiceEspera(paso, f, mesa, "una orden anterior de la mesa espera");
    return;
  }
  if (!Pendiente(paso.c, f.nlinea)) return;
  bool hecha = true;
  switch (tipo) {
    case kOrdenPreticket:
      hecha = Preticket(paso, f, mesa);
      break;
    case kOrdenCerrarMesa:
      hecha = CierraMesa(paso, f, mesa);
      break;
    case kOrdenCerrarHabitacion:
      hecha = CierraHabitacion(paso, f, mesa);
      break;
    case kOrdenKiosko:
      hecha = Kiosko(paso, f, mesa);
      break;
    default:
      // A kind no station of this program carries out holds back nothing.
      break;
  }
  if (!hecha) espera();
}

// The error path of the order `f` (none when the failure came before any
// order): marks it done, named in the daily log by the station that marked
// it, or creates the queue table when it is missing. True when the order
// is marked (by this station or another) and the pass may go on with the
// next one.
bool TrasElFallo(PasoOrdenes& paso, const FilaOrdenImpresion* f, const std::exception& e) {
  Programa& p = paso.p;
  const std::string descripcion = DescripcionError(e);
  AnotaEnPanel(p, "Error " + descripcion);
  bool reclamada = false;
  bool marcada = false;
  IgnoraError([&] {
    if (!ExisteTabla(p, "OrdenesImpresion")) {
      paso.c.Execute(kCreaTablaOrdenes);
    } else if (f) {
      reclamada = Reclama(paso.c, f->nlinea);
      marcada = true;
    }
  });
  if (f && (reclamada || !marcada)) {
    const std::string mesa = f->Nmesa.Hay() ? std::to_string(*f->Nmesa) : std::string("ilegible");
    EscribeLog(p, "Orden de impresion " + std::to_string(f->nlinea) + " de la mesa " + mesa +
                      " no ejecutada: " + descripcion);
  }
  CreaCampoOperadorOrdenes(p);
  return marcada;
}

}  // namespace

std::vector<std::string> LineasDeOrdenCierre(const std::string& lineas) {
  std::vector<std::string> entradas = Trozos(lineas, ',');
  for (const std::string& entrada : entradas) {
    const std::vector<std::string> campos = Trozos(entrada, '#');
    if (campos.size() != 2 || !EsNumeroConPunto(platform::Trim(campos[0])) ||
        !EsEntero(platform::Trim(campos[1]))) {
      Rechaza("Lineas", entrada);
    }
  }
  return entradas;
}

std::vector<std::string> ClientesDeOrdenCierre(const std::string& clientes) {
  if (clientes.find('#') == std::string::npos) return {clientes};
  std::vector<std::string> entradas = Trozos(clientes, ',');
  for (const std::string& entrada : entradas) {
    const std::vector<std::string> campos = Trozos(entrada, '#');
    if (campos.size() < 5 || !EsNumeroConPunto(platform::Trim(campos[0])) ||
        !EsEntero(platform::Trim(campos[3]))) {
      Rechaza("Clientes", entrada);
    }
  }
  return entradas;
}

RutasOrdenImpresion RutasOrdenImpresionDe(Programa& p) {
  RutasOrdenImpresion rutas;
  rutas.Preticket = [&p](MesaEnCurso& mesa) {
    CuentaDeMesa(p, mesa, ImpresorasDeAjustes(p.Parte<AjustesImpresion>()));
  };
  rutas.CierraMesa = [&p](MesaEnCurso& mesa, const OrdenCierre& orden,
                          const std::function<bool()>& reclama) {
    CobraMesaRemota(p, mesa, orden, reclama);
  };
  rutas.DameHuespedHabitacion = [&p](int16_t habitacion, int16_t huesped) {
    return DameHuespedHabitacion(p, habitacion, huesped);
  };
  rutas.CierraHabitacion = [&p](MesaEnCurso& mesa, const OrdenCargoHabitacion& cargo,
                                const std::function<bool()>& reclama) {
    CobraMesaHabitacion(p, mesa, cargo.Habitacion, cargo.Departamento, cargo.Posicion,
                        cargo.NombreHuesped, reclama);
  };
  return rutas;
}

void EjecutaOrdenesImpresion(Programa& p, const RutasOrdenImpresion& rutas) {
  // A send or a document of this screen is under way (a question inside it
  // let the cycle run): the orders wait for the next pass.
  if (p.Parte<Ejecucion>().ImpresionesEnCurso > 0) return;
  // The documents earlier orders recorded whose printer did not take them
  // (or whose print a kill cut off) come out first. The cycle keeps the
  // panel's lines in the log: the owed prints say their texts there alone.
  ImprimeDocumentosPendientes(p, DichosPendientes::kSoloPanel);
  // So do the room charges earlier orders recorded that the hotel's
  // database did not take (or whose hand-over a kill cut off).
  EnviaCargosHabitacion(p);
  // The screen's table is only looked at: which it is, and whether a
  // waiter has lines on it.
  const SesionVenta& s = p.Parte<SesionVenta>();
  PasoOrdenes paso{.p = p,
                   .rutas = rutas,
                   .c = DE(p).Connection1(),
                   .estacion = p.Parte<EstadoEstacion>(),
                   .fiscal = p.Parte<EstadoFacturacionCertificada>(),
                   .ordenes = p.Parte<EstadoOrdenesImpresion>(),
                   .en_pantalla = s.MesaActual(),
                   .en_uso = s.LineasMesa.Cuantas() > 0,
                   .mesas_en_espera = {},
                   .mesa = {}};
  // A station that can sign again says so anew when it next cannot.
  if (!(paso.fiscal.FacturacionCertificada && paso.fiscal.BloqueoCierreDocumentos)) {
    paso.ordenes.CierresCedidos = false;
  }
  std::vector<FilaOrdenImpresion> filas;
  try {
    platform::Recordset rs =
        paso.c.Execute("select * from ordenesimpresion where impreso =0  order by nlinea ");
    for (; !rs.Eof(); rs.MoveNext()) {
      if (std::optional<FilaOrdenImpresion> f = LeeFilaOrdenImpresion(rs)) filas.push_back(*f);
    }
  } catch (const std::exception& e) {
    filas.clear();
    TrasElFallo(paso, nullptr, e);
  }
  // A failing order is marked and the pass goes on: one bad row never
  // holds back the orders behind it. Only an order that cannot even be
  // marked ends the pass.
  for (const FilaOrdenImpresion& f : filas) {
    // An order reads several settings (its printer's queue, twice, and
    // more): the settings file is read once for it.
    const platform::SettingsReadScope ajustes(p.Ajustes());
    try {
      Ejecuta(paso, f);
    } catch (const std::exception& e) {
      if (!TrasElFallo(paso, &f, e)) break;
    }
  }
  if (paso.pantalla_cambiada && s.MesaActual() == paso.en_pantalla) {
    // An order changed the screen's own table (shown without lines) in the
    // store: the screen shows it as the store holds it now, under the
    // waiter chosen here.
    IgnoraError([&] { RecargaMesaEnPantalla(p); });
  }
}

void CambiaOperadorMesa(Programa& p, const std::string& mesa, const std::string& operador) {
  bool bien = false;
  IgnoraError([&] {
    platform::Connection& c = DE(p).Connection1();
    bien = SinEsperarAlDisco(c, [&] {
      c.Execute("update DefMesas set Operador = ? where nMesa = ?", {operador, Variant(mesa)});
    });
  });
  if (!bien)
    EscribeLog(p, "Error al cambiar el operador. Cod Mesa " + mesa + " Operador " + operador);
}
