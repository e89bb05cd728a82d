/*
 * Runs the work the sales window does with no key pressed: the constructor connects five form
 * timers to their handlers. Counters shared with other code sit in EstadoTemporizadores, while the
 * idle count and pointer positions belong to this object. The housekeeping tick is a chain of
 * steps that stops early when the database is down or another window is in front, and it can end
 * in a restart. The idle tick watches the pointer and, at the threshold, asks for the waiter
 * again, which may reload, park or change the table. The camera and long-press timers stop
 * themselves once their work is due; the drawer timer keeps polling.
 */
#include "mainwindow/temporizadores_ventana.h"

#include <cmath>
#include <optional>
#include <string>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "devices/cajon_opos.h"
#include "devices/documentos_tratados.h"
#include "mainwindow/auditoria.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/dia_tarifa.h"
#include "mainwindow/procesos_companeros.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_comunicaciones.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/salida_ventana.h"
#include "mainwindow/ventana_ventas.h"
#include "platform/regional.h"
#include "platform/sql_dialect_dates.h"
#include "salesrules/estado_caja_email.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr char kTrampaTarifa[] = "tmrtarifa_timer";
constexpr char kTrampaCamara[] = "tmrcamara_timer";
constexpr char kTrampaCajon[] = "TmrEstadoCajon ";
constexpr char kErrorSalvapantallas[] = "Error Salvapantallas";
constexpr char kUltimoEnvio[] = "ULTIMO_ENVIO_CAJAS";
constexpr char kNuevosDatos[] = "NUEVOSDATOS";
// Compared with the caption of FpbFamilias, accent included, to tell whether the quick-products
// page is showing.
constexpr char kPaginaRapidos[] = "Articulos Rápidos";
// Both names begin with the separator because they are appended directly to RutaAplicacion.
constexpr char kLanzadera[] = "\\sleeplanzadera.bat";
constexpr char kEspera[] = "\\sleep.exe";
// The restart question comes on the tick after this many with new data.
constexpr int16_t kMinutosAntesDePreguntar = 10;
// The reply folder is swept on the tick after the counter passes this.
constexpr int32_t kTicksBarridoCajon = 60;
// The idle count at which the quantity box goes back to one.
constexpr int16_t kTicksCantidadUno = 60;
// The program-wide idle count starts again low before it can overflow.
constexpr int16_t kTopeInactividad = 4000;
constexpr int16_t kEventoBorradoCamaras = 24;
constexpr int32_t kIntervaloSalvapantallasMs = 1000;
constexpr int32_t kIntervaloCamaraMs = 5000;
constexpr int32_t kIntervaloCajonMs = 1000;
// The drawer's states as the OPOS drawer window gives them.
constexpr int16_t kCajonDesconocido = 0;
constexpr int16_t kCajonCerrado = 1;
constexpr int16_t kCajonAbierto = 2;

// The hours of EnvioTiempoCajas; 0 for a text that is no number.
double HorasEnvio(const std::string& texto) {
  return platform::IsNumeric(texto) ? platform::CDbl(texto) : 0;
}

// Rounds to whole seconds, so 1.5 hours adds 5400 seconds; a negative number of hours goes back in
// time.
platform::DateTime MasHoras(const platform::DateTime& momento, double horas) {
  return momento.AddSeconds(static_cast<int64_t>(std::llround(horas * 3600)));
}

// On these four tables a change of waiter after idling neither opens the table plan nor parks the
// order. The comparison is on the exact text.
bool EsMesaReservada(const std::string& mesa) {
  return mesa == "996" || mesa == "997" || mesa == "998" || mesa == "999";
}

}  // namespace

// The handlers capture this object, so it must live as long as the form's timers can fire.
// TmrTarifa and TmrPulsacionLarga are connected but get no interval here.
TemporizadoresVentana::TemporizadoresVentana(Programa& p, FrmVentasTactilSuper& frm)
    : p_(p), frm_(frm) {
  frm.TmrTarifa.Timer = [this] { TmrTarifa_Timer(); };
  frm.tmrSalvapantallas.Timer = [this] { tmrSalvapantallas_Timer(); };
  frm.TmrCamara.Timer = [this] { TmrCamara_Timer(); };
  frm.TmrEstadoCajon.Timer = [this] { TmrEstadoCajon_Timer(); };
  frm.TmrPulsacionLarga.Timer = [this] { TmrPulsacionLarga_Timer(); };
  // The threshold is counted in ticks of 1000 ms, so a value of 120 means about two minutes
  // without pointer movement.
  if (p.Parte<AjustesAspectoVentas>().Salvapantallas > 0) {
    frm.tmrSalvapantallas.SetInterval(kIntervaloSalvapantallasMs);
    frm.tmrSalvapantallas.SetEnabled(true);
  }
  if (p.Parte<InterruptoresServicios>().CamarasActivas) {
    frm.TmrCamara.SetInterval(kIntervaloCamaraMs);
  }
  if (p.Parte<AjustesDispositivos>().CajonControl) {
    frm.TmrEstadoCajon.SetInterval(kIntervaloCajonMs);
  }
}

// False too while one of the program's other forms is the active one, which is how an open dialog
// holds back the ticks that ask this.
bool TemporizadoresVentana::VentanaDelante() const { return p_.Pantalla().ActiveForm() == &frm_; }

void TemporizadoresVentana::TmrTarifa_Timer() {
  ConRegistro(p_, kTrampaTarifa, [&] {
    EstadoTemporizadores& estado = p_.Parte<EstadoTemporizadores>();
    // Stands before the connection test, so HayConexion does not decide whether the cash-status
    // check runs.
    if (p_.Parte<EstadoCorreo>().EmailActivo && VentanaDelante() &&
        p_.Parte<RutasYNombreBase>().RutaServidor == "LOCAL" &&
        platform::IsNumeric(p_.Parte<AjustesGlobalesAnadidos>().EnvioTiempoCajas)) {
      CompruebaEnvioCajas();
    }
    // Leaves the lambda, and so just this tick; the timer goes on and the counters keep their
    // values.
    if (!p_.Nucleo().HayConexion) return;
    if (p_.Parte<AjustesDispositivosGlobales>().PinCodeActivo) {
      // With PincodeActualiza at 5, five ticks raise the counter from 0 to 5 and the sixth refills
      // the codes and sets it back to 0.
      if (estado.ContadorCodigosInternet <
          p_.Parte<AjustesDispositivosGlobales>().PincodeActualiza) {
        ++estado.ContadorCodigosInternet;
      } else {
        estado.ContadorCodigosInternet = 0;
        p_.Parte<PuertoComunicaciones>().RellenaCodigosInternet();
      }
    }
    // Below this point nothing counts while another window is in front, so the restart question
    // and the reply sweep wait for the sales screen.
    if (!VentanaDelante()) return;
    const std::string nuevos =
        p_.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, kNuevosDatos, "NO");
    if (nuevos == "SI") {
      // Ten ticks take the counter from 0 to 10 and the eleventh asks. A "no" sets it to 0, so ten
      // more ticks pass before the question returns.
      if (estado.MinutosNuevosDatos < kMinutosAntesDePreguntar) {
        ++estado.MinutosNuevosDatos;
      } else if (PreguntaSiNo(p_,
                              "Se han descargado datos nuevos desde la central\r"
                              "Se necesita reiniciar el equipo\r"
                              "¿Puedo realizarlo en este momento?")) {
        ReiniciaPorDatosNuevos();
      } else {
        estado.MinutosNuevosDatos = 0;
      }
    }
    CalculoTarifa(p_);
    // The counter must reach 61: 61 ticks raise it from 0 and the 62nd sweeps. It is reset even on
    // a computer that does not drive the recycler, where the sweep itself is skipped.
    if (estado.ContadorArchivoCajon > kTicksBarridoCajon) {
      estado.ContadorArchivoCajon = 0;
      const AjustesDispositivos& dispositivos = p_.Parte<AjustesDispositivos>();
      if (p_.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo &&
          dispositivos.CajonServidor) {
        ArchivaRespuestasCajon(p_, dispositivos.CajonRutaResult);
      }
    } else {
      ++estado.ContadorArchivoCajon;
    }
    // Tested again because the steps since the first test may have taken time or lost the
    // connection, and the keyboard page should not be rebuilt without it.
    if (!p_.Nucleo().HayConexion) return;
    PuertoTeclado& teclado = p_.Parte<PuertoTeclado>();
    // CargandoRapidos keeps the tick from starting the page again while it is still being loaded.
    if (frm_.FpbFamilias.Caption() == kPaginaRapidos && !teclado.CargandoRapidos()) {
      teclado.MuestraArticulosRapidos();
    }
  });
}

void TemporizadoresVentana::ReiniciaPorDatosNuevos() {
  // Saved before anything is closed: the value is no longer "SI", so the restart question does not
  // come back for the same data, even if a later step fails.
  p_.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kNuevosDatos, "TURBOAUTO");
  ApagandoCerrandoTodo(p_);
  // The launcher waits for this program to end and starts it again; the
  // program ends whether it could be started or not.
  ConRegistro(p_, kTrampaTarifa, [&] {
    const std::string carpeta = RutaAplicacion(p_);
    // ExisteFichero answers an empty text for a file that is not there. Both files are required
    // before the launcher is started.
    if (!ExisteFichero(p_, carpeta + kLanzadera).empty() &&
        !ExisteFichero(p_, carpeta + kEspera).empty()) {
      p_.Procesos().Start({p_.Rutas().ToHost(carpeta + kLanzadera)}, p_.CarpetaPrograma());
    }
  });
  p_.Terminar(0, "reinicio por datos nuevos");
}

void TemporizadoresVentana::CompruebaEnvioCajas() {
  // A reference to the shared setting, not a copy, so a change made here is seen by the rest of
  // the program.
  std::string& tiempo = p_.Parte<AjustesGlobalesAnadidos>().EnvioTiempoCajas;
  const platform::DateTime ahora = p_.Reloj().Now();
  const std::string por_defecto = platform::GeneralDate(MasHoras(ahora, -HorasEnvio(tiempo)));
  const std::string leido = p_.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto,
                                                    kUltimoEnvio, por_defecto);
  const std::optional<platform::DateTime> fecha = platform::ParseDateText(leido);
  platform::DateTime ultimo = fecha ? *fecha : MasHoras(ahora, -HorasEnvio(tiempo));
  // Written through the reference, so later ticks also work with 3 hours. The negated test catches
  // zero, negative values and text that is no number.
  if (!(HorasEnvio(tiempo) > 0)) tiempo = "3";
  // Due once the moment has come: a missing last report is due at once
  // (the program's clock does not move within the tick, so "before now"
  // would never send a first report).
  const platform::DateTime siguiente = MasHoras(ultimo, HorasEnvio(tiempo));
  // With 4 hours and a last report at 10:00, the next is due from 14:00. Outside the permitted
  // hours nothing is saved, so it stays due and goes out on the first tick inside them.
  if (siguiente <= ahora &&
      EstaEnHorarioEnvioCajas(p_, p_.Parte<AjustesGlobalesAnadidos>().EnvioHorarioCajas)) {
    imprimirEmailTodasCajas(p_, p_.Parte<SesionVenta>().PorcentajeIvaVenta());
    p_.Parte<PuertoComunicaciones>().MuestraEmail();
    // Saved last, so an error while building or showing the report leaves it due for the next
    // tick. The moment saved is that of this tick, not the due time: a report sent at 14:20 counts
    // its hours from 14:20.
    p_.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kUltimoEnvio,
                      platform::GeneralDate(ahora));
  }
}

void TemporizadoresVentana::tmrSalvapantallas_Timer() {
  try {
    // Copied before the waiter is asked for again, so that AccionInactividad can tell whether
    // somebody else has identified.
    const std::string operador_inicio = p_.Parte<SesionVenta>().OperadorMesa();
    if (!VentanaDelante()) {
      TicksInactivo = 0;
      PosicionRatonGuardada = {};
      return;
    }
    int16_t& inactividad = p_.Parte<EstadoTemporizadores>().ContadorInactividad;
    // A count of 4001 goes back to 10 and leaves this tick as 11, far from the limit of a 16-bit
    // integer.
    if (inactividad > kTopeInactividad) inactividad = 10;
    ++inactividad;
    const int16_t umbral = p_.Parte<AjustesAspectoVentas>().Salvapantallas;
    PosicionRatonActual = p_.Pantalla().CursorPosition();
    if (TicksInactivo > umbral) TicksInactivo = umbral;
    // The first tick at rest stores the position and goes on to count itself as 1. A tick that
    // sees movement just forgets the position and returns, so counting resumes one tick later.
    if (PosicionRatonGuardada == platform::Screen::Point{}) {
      PosicionRatonGuardada = PosicionRatonActual;
      TicksInactivo = 0;
    } else if (PosicionRatonGuardada != PosicionRatonActual) {
      PosicionRatonGuardada = {};
      TicksInactivo = 0;
      return;
    }
    ++TicksInactivo;
    if (TicksInactivo == kTicksCantidadUno) frm_.txtCantidad.SetText("1");
    if (TicksInactivo != umbral) return;
    frm_.txtCantidad.SetText("1");
    // The pointer is read a second time, so a movement since the reading above still calls off the
    // idle action.
    if (p_.Pantalla().CursorPosition() != PosicionRatonGuardada) {
      PosicionRatonGuardada = {};
      return;
    }
    // Set to zero before the action, so an error inside it leaves a fresh count and not one
    // standing at the threshold.
    TicksInactivo = 0;
    AccionInactividad(operador_inicio);
  } catch (const std::exception&) {
    EscribeLog(p_, kErrorSalvapantallas);
  }
}

void TemporizadoresVentana::AccionInactividad(const std::string& operador_inicio) {
  PuertoMesas& mesas = p_.Parte<PuertoMesas>();
  // The current table as the roads below leave it.
  const std::string& mesa = p_.Parte<SesionVenta>().MesaActual();
  const AjustesVenta& venta = p_.Parte<AjustesVenta>();
  // Taken before CmdOperador runs, so it tells which table was current when idling ended, whatever
  // the identification does to it.
  const bool mesa_defecto = mesa == venta.MesaDefecto;
  if (p_.Parte<AjustesSistema>().EsTienda) {
    mesas.CmdOperador();
    if (p_.Parte<AjustesModosTrabajo>().TiendaOperMesa) {
      SesionVenta& s = p_.Parte<SesionVenta>();
      // Waiter "5" gets table "1005". The table is made current first and then opened and loaded.
      s.HazMesaActual("100" + s.OperadorMesa());
      AbreYCargaMesa(mesa);
    }
    return;
  }
  mesas.CmdOperador();
  // Here the waiter must have changed for anything to follow, and CobrarPlaning wins over
  // ParkingAuto. On the default table with MesaDefectoBarra set, the other branch does not ask
  // whether the waiter changed; whose ticket it is decides.
  if (!mesa_defecto || !venta.MesaDefectoBarra) {
    if (!EsMesaReservada(mesa) && p_.Parte<SesionVenta>().OperadorMesa() != operador_inicio) {
      if (venta.CobrarPlaning) {
        mesas.CmdPlaning();
      } else if (p_.Parte<AjustesModosTrabajo>().ParkingAuto && mesa == venta.MesaDefecto) {
        AparcaSiNoEsDelOperador(mesa);
      }
    }
  } else if (p_.Parte<AjustesModosTrabajo>().ParkingAuto) {
    AparcaSiNoEsDelOperador(mesa);
  }
  // Forgetting the position makes the next tick begin a new idle period from wherever the pointer
  // then is.
  PosicionRatonGuardada = {};
}

// Nothing is reloaded when the ticket already belongs to the waiter. Otherwise the order is parked
// first, so that the reload shows the table as parking left it.
void TemporizadoresVentana::AparcaSiNoEsDelOperador(const std::string& mesa) {
  PuertoAparcados& aparcados = p_.Parte<PuertoAparcados>();
  if (aparcados.EsTicketDelOperador(p_.Parte<SesionVenta>().OperadorMesa())) return;
  aparcados.AparcaPedidoOperador();
  AbreYCargaMesa(mesa);
}

// The order matters: the lines are loaded before the grid is drawn from them, and the cursor is
// moved past the last line before Colocacursor shows it.
void TemporizadoresVentana::AbreYCargaMesa(const std::string& mesa) {
  PuertoMesas& mesas = p_.Parte<PuertoMesas>();
  PuertoTeclado& teclado = p_.Parte<PuertoTeclado>();
  mesas.AbrirMesa(mesa);
  mesas.CargarMesa(mesa);
  teclado.Cargagrid();
  SesionVenta& venta = p_.Parte<SesionVenta>();
  venta.CursorTrasUltima();
  teclado.Colocacursor();
}

void TemporizadoresVentana::TmrCamara_Timer() {
  // Returns before the timer is stopped, so its interval stands and the conditions are tried again
  // on the next tick.
  if (!VentanaDelante() || !p_.Parte<InterruptoresServicios>().CamarasActivas ||
      !p_.Nucleo().HayConexion) {
    return;
  }
  ConRegistro(p_, kTrampaCamara, [&] {
    // Stopped before the work starts, so a failure in the steps below does not bring the tick
    // back.
    frm_.TmrCamara.SetInterval(0);
    frm_.TmrCamara.SetEnabled(false);
  });
  ConRegistro(p_, kTrampaCamara, [&] {
    const AjustesDispositivosGlobales& ajustes = p_.Parte<AjustesDispositivosGlobales>();
    // Leaves this step alone; the camera helper is still started below.
    if (!ajustes.CamaraBorraLinea) return;
    const std::string& caja = p_.Parte<AjustesPedidos>().CajaDefecto;
    auto envia = [&](const std::string& texto) {
      EnviaEventoCamaras(p_, kEventoBorradoCamaras, "0", "0", "0", "0", texto, "0", "0", "0", caja,
                         "BorradoPantalla");
    };
    // With CamaraLineasTxt at 8, type 0 sends the single text "BORRARPANTALLA8", while type 2
    // sends eight events of two spaces. Other types send nothing.
    if (ajustes.CamaraSegurTipo == 0) {
      envia("BORRARPANTALLA" + std::to_string(ajustes.CamaraLineasTxt));
    } else if (ajustes.CamaraSegurTipo == 2) {
      for (int16_t i = 0; i < ajustes.CamaraLineasTxt; ++i) envia("  ");
    }
  });
  ConRegistro(p_, kTrampaCamara, [&] { ArrancarAyudanteCamaras(p_); });
}

void TemporizadoresVentana::TmrEstadoCajon_Timer() {
  // The interval was set at construction, so this also covers CajonControl being switched off
  // afterwards.
  if (!p_.Parte<AjustesDispositivos>().CajonControl) return;
  ConRegistro(p_, kTrampaCajon, [&] {
    const int16_t como_esta = MiraCajon(p_);
    bool& pendiente = p_.Parte<EstadoTemporizadores>().PendienteCierreCajon;
    switch (como_esta) {
      case kCajonDesconocido:
        frm_.FpCerrarCajon.SetVisible(false);
        frm_.Label9.SetCaption("?");
        break;
      case kCajonCerrado:
        frm_.FpCerrarCajon.SetVisible(false);
        frm_.Label9.SetCaption("C");
        // The readings open, open, unknown, closed, closed write one row, at the first closed: an
        // unknown state leaves the flag alone. It is cleared before the row is written, so a
        // failed write is not repeated each second.
        if (pendiente) {
          pendiente = false;
          GrabaCierreCajon(p_);
        }
        break;
      case kCajonAbierto:
        frm_.FpCerrarCajon.SetVisible(true);
        frm_.Label9.SetCaption("A");
        // The closing that follows is the one the audit records.
        pendiente = true;
        break;
      default:
        break;
    }
  });
}

void TemporizadoresVentana::TmrPulsacionLarga_Timer() {
  bool& pulsacion = p_.Parte<EstadoTemporizadores>().PulsacionLarga;
  pulsacion = true;
  frm_.TmrPulsacionLarga.SetInterval(0);
  frm_.TmrPulsacionLarga.SetEnabled(false);
  // Without ArticuloEdicion the flag is taken back at once, so a long hold then counts as an
  // ordinary press.
  if (!p_.Parte<AjustesTarifasArticulos>().ArticuloEdicion) pulsacion = false;
}
