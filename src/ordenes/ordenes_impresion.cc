#include "ordenes/ordenes_impresion.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cobro/cobro_mesa.h"
#include "cobro/hotel.h"
#include "cobro/por_imprimir.h"
#include "config/ajustes_locales.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/sesion_venta.h"
#include "documentos/cuenta_f1.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/tablas_certificacion.h"
#include "ordenes/fila_orden.h"
#include "ordenes/paso_ordenes.h"
#include "platform/database.h"
#include "platform/settings_store.h"
#include "salesrules/mesas_camareros.h"
#include "station/ciclo.h"
#include "station/ciclo_panel.h"
#include "station/envio_cocina.h"
#include "station/estado_estacion.h"
#include "station/perfiles.h"
#include "station/zonas_estacion.h"
#include "tables/mesa_actual.h"
#include "ticketprinter/impresora_disponible.h"

namespace {

using platform::Variant;

constexpr char kCreaTablaOrdenes[] =
    "CREATE TABLE OrdenesImpresion( nlinea INT NOT NULL IDENTITY ,Nmesa  integer ,Impreso bit, "
    "Tipo integer, Caja  integer ) ";

bool TipoConocido(int64_t tipo) {
  return tipo == kOrdenPreticket || tipo == kOrdenCerrarMesa || tipo == kOrdenCerrarHabitacion ||
         tipo == kOrdenKiosko || tipo == kOrdenReiniciarServidor;
}

// One value of a row for the log: Null named, a long text cut.
std::string ValorEnRegistro(const platform::Variant& v) {
  constexpr size_t kLargo = 100;
  if (v.IsNull() || v.IsEmpty()) return "Null";
  const std::string texto = v.AsText();
  return texto.size() > kLargo ? texto.substr(0, kLargo) + "..." : texto;
}

// The row as stored, every column named.
std::string FilaEnRegistro(platform::Connection& c, int64_t nlinea) {
  platform::Recordset rs = c.Execute("select * from ordenesimpresion where nlinea=?", {nlinea});
  std::string fila;
  if (rs.Eof()) return fila;
  for (int i = 0; i < rs.FieldCount(); ++i) {
    fila += (i == 0 ? "" : ", ") + rs.FieldName(i) + "=" + ValorEnRegistro(rs.Field(i));
  }
  return fila;
}

// An order of a kind no station of this program carries out would wait
// for ever: it is set aside as a refused order is, marked done from
// pending (so no station takes it again, and only the one whose mark took
// says it), and the daily log names it once with its row as it was read.
void ApartaTipoDesconocido(PasoOrdenes& paso, const FilaOrdenImpresion& f,
                           const std::string& mesa) {
  const std::string fila = FilaEnRegistro(paso.c, f.nlinea);
  if (!Reclama(paso.c, f.nlinea)) return;
  EscribeLog(paso.p, "Orden de impresion " + std::to_string(f.nlinea) + " de la mesa " + mesa +
                         " apartada: tipo de orden desconocido; fila: " + fila);
}

void Ejecuta(PasoOrdenes& paso, const FilaOrdenImpresion& f) {
  // Both sides of the zone test are read for every row: a table that is
  // no 16-bit number fails the order, whatever its kind.
  const int16_t nmesa = *f.Nmesa;
  const bool servida = MesaEnZonasServidas(paso.p, paso.estacion, nmesa);
  const int64_t tipo = f.Tipo.value_or(0);
  const std::string mesa = std::to_string(nmesa);
  if (tipo == kOrdenReiniciarServidor) {
    if (Pendiente(paso.c, f.nlinea)) EjecutaReinicio(paso, f);
    return;
  }
  // Whatever its zone: no station would ever carry it out.
  if (!TipoConocido(tipo)) {
    ApartaTipoDesconocido(paso, f, mesa);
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
      hecha = EjecutaPreticket(paso, f, mesa);
      break;
    case kOrdenCerrarMesa:
      hecha = EjecutaCierreMesa(paso, f, mesa);
      break;
    case kOrdenCerrarHabitacion:
      hecha = EjecutaCargoHabitacion(paso, f, mesa);
      break;
    case kOrdenKiosko:
      hecha = EjecutaKiosko(paso, f, mesa);
      break;
    default:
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

void Marca(platform::Connection& c, int64_t nlinea) {
  c.Execute(
      "update ordenesimpresion set impreso=1 where nlinea=? and (impreso is null or impreso<>1)",
      {nlinea});
}

bool Reclama(platform::Connection& c, int64_t nlinea) {
  return c.Execute("update ordenesimpresion set impreso=1 where nlinea=? and impreso=0", {nlinea})
             .RecordsAffected() == 1;
}

bool ReclamaBorrando(platform::Connection& c, int64_t nlinea) {
  return c.Execute("delete from ordenesimpresion where nlinea=? and impreso=0", {nlinea})
             .RecordsAffected() == 1;
}

bool Pendiente(platform::Connection& c, int64_t nlinea) {
  return !c.Execute("select nlinea from ordenesimpresion where nlinea=? and impreso=0", {nlinea})
              .Eof();
}

bool SinEsperarAlDisco(platform::Connection& c, const std::function<void()>& escribe) {
  if (!IgnoraError([&] { c.BeginTransUnsynced(); })) return IgnoraError(escribe);
  const bool bien = IgnoraError([&] {
    escribe();
    c.CommitTrans();
  });
  if (!bien) IgnoraError([&] { c.RollbackTrans(); });
  return bien;
}

void EnvioCocinaCeroAntes(PasoOrdenes& paso, const std::string& mesa) {
  if (!SinEsperarAlDisco(paso.c, [&] { EnvioCocinaCero(paso.p, mesa); })) {
    EscribeLog(paso.p, "error al EnvioCocinaCero Envio cocina");
  }
}

MesaEnCurso& CargaMesaDeLaOrden(PasoOrdenes& paso, const std::string& mesa,
                                const std::vector<std::string>& lineas) {
  CargaMesaEnCurso(paso.p, paso.mesa, mesa, lineas);
  if (mesa == paso.en_pantalla) paso.pantalla_cambiada = true;
  return paso.mesa;
}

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

void RechazaOrden(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa,
                  const std::string& motivo) {
  if (!Reclama(paso.c, f.nlinea)) return;
  const std::string clase = f.Tipo == kOrdenCerrarMesa ? "Orden de cierre "
                            : f.Tipo == kOrdenKiosko   ? "Orden de kiosko "
                                                       : "Orden de impresion ";
  const std::string texto =
      clase + std::to_string(f.nlinea) + " de la mesa " + mesa + " rechazada: " + motivo;
  AnotaEnPanel(paso.p, texto);
  EscribeLog(paso.p, texto);
}

void TomadaPorOtro(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  const std::string texto = "Orden de impresion " + std::to_string(f.nlinea) + " de la mesa " +
                            mesa + " tomada por otro puesto";
  AnotaEnPanel(paso.p, texto);
  EscribeLog(paso.p, texto);
}

bool MesaDesconocida(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa) {
  if (!paso.c.Execute("select nmesa from defmesas where nmesa=?", {int64_t{*f.Nmesa}}).Eof()) {
    return false;
  }
  RechazaOrden(paso, f, mesa, "la mesa no existe");
  return true;
}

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

void DiceEspera(PasoOrdenes& paso, const FilaOrdenImpresion& f, const std::string& mesa,
                const std::string& motivo) {
  const int64_t tipo = f.Tipo.value_or(0);
  const bool lo_hace = tipo == kOrdenPreticket || tipo == kOrdenCerrarMesa ||
                       tipo == kOrdenCerrarHabitacion || tipo == kOrdenKiosko;
  if (!lo_hace || !paso.ordenes.EsperasDichas.insert(f.nlinea).second) return;
  EscribeLog(paso.p, "Orden de impresion " + std::to_string(f.nlinea) + " de la mesa " + mesa +
                         " en espera: " + motivo);
}

RutasOrdenImpresion RutasOrdenImpresionDe(Programa& p) {
  RutasOrdenImpresion rutas;
  rutas.Preticket = [&p](MesaEnCurso& mesa) {
    CuentaDeMesa(p, mesa, ImpresorasDeAjustes(p.Parte<AjustesImpresion>()));
  };
  rutas.CierraMesa = [&p](MesaEnCurso& mesa, const OrdenCierre& orden,
                          const std::function<bool()>& reclama) {
    return CobraMesaRemota(p, mesa, orden, reclama);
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
