/*
 * Brings the sales window to a working state when it loads, and ends the program in order when the
 * system closes the session. Form_Load clears the sale, opens the default table, lays the
 * keyboard, recovers interrupted card and drawer sales and then starts the station.
 * CompruebaEstadoEstacion fills the status boxes and decides whether documents may be closed. The
 * short methods between them pass calls on to the ports and free functions that do the work. The
 * end of session waits until no other handler is running before it closes connections.
 */
#include "mainwindow/ventana_ventas.h"

#include <functional>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/conexiones_programa.h"
#include "core/errores.h"
#include "core/navegacion_familias.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/version.h"
#include "core/visor.h"
#include "data/linea_pedido.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "devices/cajon_reciclador.h"
#include "devices/cobro_tarjeta.h"
#include "devices/documentos_tratados.h"
#include "devices/vigilante_tarjetas.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/firmador.h"
#include "fiscal/qr_ticketbai.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/config_cajon.h"
#include "mainwindow/dia_tarifa.h"
#include "mainwindow/panel_estacion.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/puerto_entrada.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "platform/regional.h"
#include "station/carga_impresoras.h"
#include "station/ciclo.h"
#include "station/comanda.h"
#include "station/grupos_plato.h"
#include "station/pagina_prueba.h"

namespace {

// Runs a service of a later subsystem; a missing one is skipped.
template <class... Args>
void Servicio(const std::function<void(Args...)>& servicio, Args... args) {
  if (servicio) servicio(args...);
}

}  // namespace

// Form_Load is connected here but runs when the form loads, so this object must still exist then.
VentanaVentas::VentanaVentas(Programa& p, FrmVentasTactilSuper& frm, PanelEstacion& panel,
                             BandejaVentana& bandeja)
    : EstePedidoParaLlevar(p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar),
      p_(p),
      frm_(frm),
      panel_(panel),
      bandeja_(bandeja) {
  frm.OnLoad = [this] { Form_Load(); };
}

// The steps depend on their order: settings and session state first, then the table, then the keys
// that follow it, and the station last. There is no trap around them, so an error that a step lets
// out skips the rest of the load.
void VentanaVentas::Form_Load() {
  // A new stack: empty, size 20.
  p_.Parte<PilaFamiliasParte>().PilaFamilias.SetSize(20);
  DameNombreOrdenador(p_);
  bandeja_.AnadeIconoBandeja();
  frm_.Command11.SetCaption(kVersion);
  // The clock shows the time from the start, not only from Timer1's first
  // tick half a minute later.
  frm_.lblclock.SetCaption(platform::FormatDate(p_.Reloj().Now(), "HH:MM"));

  const RutasYNombreBase& base = p_.Parte<RutasYNombreBase>();
  // With SQL Server the label gives server and database; with a file database it gives the path. A
  // RutaServidor of "D:\datos" and a NombreBase of "caja.mdb" read "ruta servidor
  // D:\datos\caja.mdb". The same text goes to the daily log.
  if (p_.Nucleo().EsSqlServer) {
    frm_.Label12.SetCaption("Servidor: " + p_.Parte<AjustesSistema>().RutaServidorSql +
                            " NombreBase: " + base.NombreBase);
  } else if (base.RutaServidor == "LOCAL") {
    frm_.Label12.SetCaption("ruta servidor " + RutaAplicacion(p_) + "\\" + base.NombreBase);
  } else {
    frm_.Label12.SetCaption("ruta servidor " + base.RutaServidor + "\\" + base.NombreBase);
  }
  EscribeLog(p_, frm_.Label12.Caption());

  panel_.MuestraFicheroEstacion();

  // The current table: none.
  p_.Parte<SesionVenta>().LineasMesa.Vacia();
  SesionVenta& venta = p_.Parte<SesionVenta>();
  venta.ReiniciaCiclosTimer1();
  ActivaModificacion();
  venta.SinMesaElegida();
  EstePedidoParaLlevar = false;
  venta.ActivaGrupoPlatos(false);
  venta.ActivaTeclaPlano(false);

  CargarImpresorasCocina(p_, p_.Parte<EstadoEmergencia>().ModoEmergencia);
  cargagrupoplatos(p_);
  AsignacionDearifa(p_);
  // Off, so that no housekeeping tick reworks the tariff or the quick products while the steps
  // below are still laying them.
  frm_.TmrTarifa.SetEnabled(false);
  // FindForm may give null, when there is no start window to unload.
  if (platform::Form* inicio = frm_.screen().FindForm("frmInicio")) inicio->Unload();

  venta.IvaDeVenta(p_.Parte<AjustesDocumentos>().IvaVenta);
  venta.EligeTarifa(1);
  if (!p_.Parte<AjustesImpresion>().ImprimirComensales) frm_.CmdPax.SetVisible(false);
  // The grid gets its dimensions before AbreMesaDefecto opens a table to show in it.
  p_.Parte<PuertoTeclado>().DimensionarGrid();
  venta.CursorAlCargarVentana();
  // The sales screen opens on its default table, and only then are the
  // keys laid: the bar's families and the quick products of its place
  // follow the table that is current.
  p_.Parte<PuertoMesas>().AbreMesaDefecto();
  p_.Parte<PuertoTeclado>().PreparaTeclado();

  panel_.PreparaCuentaAtras();

  PurgaColasAntiguas(p_);
  if (p_.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo) {
    EscribeLog(p_, "Arrancando control tarjetas ...");
    CargaDocumentosTratados(p_);
    // A sale whose hand-over a kill or a power cut stopped is handed now.
    EntregaCobrosPinpadPreparados(p_);
    // The callback is set before Arranca, so a sale refused as soon as the watcher starts already
    // finds it.
    VigilanteTarjetas& vigilante = p_.Parte<VigilanteTarjetas>();
    // The table on screen whose refused sale's lines came back shows them.
    vigilante.MesaDevuelta = [this](const std::string& mesa) {
      // Another table is left alone; reloading it here would replace what the waiter has on
      // screen.
      if (p_.Parte<SesionVenta>().MesaActual() != mesa) return;
      p_.Parte<PuertoMesas>().CargarMesa(mesa);
      p_.Parte<PuertoTeclado>().Cargagrid();
      p_.Parte<PuertoTeclado>().Colocacursor();
    };
    vigilante.Arranca();
  }
  // Outside the card-payment condition: prepared drawer sales are handed over whether or not card
  // payments are active.
  EntregaVentasCajonPreparadas(p_);
  // Settles the document-closing block before the station starts.
  CompruebaEstadoEstacion();
  frm_.SonicClickUltra3.SetVisible(p_.Parte<EstadoFacturacionCertificada>().FacturacionCertificada);

  panel_.ArrancaEstacion();

  // The test page of the kitchen printers whose places InicImpRemot lists.
  InicializaImpresoras(p_);
}

// Closing is blocked by a missing signing program or QR generator. With Check2 at 1 and Check5 at
// 0 it is blocked; with both at 1 and Check3 at 0 it is not. Without certified invoicing there is
// no block.
void VentanaVentas::CompruebaEstadoEstacion() {
  EstadoFacturacionCertificada& fiscal = p_.Parte<EstadoFacturacionCertificada>();
  frm_.Label18.SetCaption("");
  if (fiscal.FacturacionCertificada) {
    frm_.Label18.SetCaption(fiscal.RutaProgramaFirma);
    frm_.Check2.SetValue(ExisteProgramaFirmas(p_) ? 1 : 0);
    frm_.Check5.SetValue(ExisteGeneradorQr(p_) ? 1 : 0);
    frm_.Check3.SetValue(EstaFirmadorActivo(p_) ? 1 : 0);
  } else {
    // The three boxes are disabled and keep their values, which the block test below then ignores.
    frm_.Check2.SetEnabled(false);
    frm_.Check3.SetEnabled(false);
    frm_.Check5.SetEnabled(false);
  }
  // This box and Check6 just show settings; neither takes part in the block.
  frm_.Check4.SetValue(p_.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo ? 1 : 0);
  frm_.Check6.SetValue(p_.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo ? 1 : 0);
  frm_.Label17.SetCaption("");
  // Cleared before the test, so a repeated check lifts a block whose cause has gone.
  fiscal.BloqueoCierreDocumentos = false;
  // The signing program not running does not block.
  if (fiscal.FacturacionCertificada && (frm_.Check2.Value() != 1 || frm_.Check5.Value() != 1)) {
    fiscal.BloqueoCierreDocumentos = true;
    frm_.Label17.SetCaption("NO SE PUEDE CERRAR DOCUMENTOS");
  }
  // The presence of the file is enough; its contents are not read. It overrides the three settings
  // in memory, and this method does not put them back when the file is gone.
  if (!ExisteFichero(p_, RutaAplicacion(p_) + "\\kiosko.dat").empty()) {
    frm_.Check7.SetValue(1);
    p_.Parte<AjustesImpresion>().ImprimirComensales = false;
    p_.Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    p_.Parte<AjustesImpresion>().ImprimirAtendido = false;
  }
}

// Passes the call on with no trap of its own, as the short methods below do apart from BorraVisor,
// so errors reach the caller.
void VentanaVentas::ImprimirFacturaPdf(bool IvaIncluido, bool Pre, const std::string& Tipo) {
  p_.Parte<PuertoDocumentos>().ImprimirFacturaPdf(IvaIncluido, Pre, Tipo);
}

void VentanaVentas::PasameElcodigoARticulo(const std::string& Cod) {
  p_.Parte<PuertoEntrada>().PasameElcodigoARticulo(Cod);
}

void VentanaVentas::GrabarFicheroFandol(const std::string& ClaveCliente) {
  ::GrabarFicheroFandol(p_, ClaveCliente);
}

std::string VentanaVentas::DameLaTarifaToca(const std::string& ALblTarifa,
                                            const std::string& ATarifa,
                                            const std::string& ATarifaFinsemana,
                                            const std::string& ATarifaNocturna,
                                            const std::string& ATarifaFestivo) {
  // The leading :: is needed: inside the class the member's name hides the free function of the
  // same name.
  return ::DameLaTarifaToca(p_, ALblTarifa, ATarifa, ATarifaFinsemana, ATarifaNocturna,
                            ATarifaFestivo);
}

void VentanaVentas::BorraVisor() {
  ConRegistro(p_, "BorraVisor", [&] {
    // The display is filled with 40 asterisks, not blanks. An error is logged and goes no further.
    if (p_.Parte<AjustesVisor>().VisorActivo) EscribeVisor(p_, std::string(40, '*'));
  });
}

void VentanaVentas::EscribeConfigCashGuard() { ::EscribeConfigCashGuard(p_); }

// With a sales key still working, the depth is 2: the request arms a timer and returns. When the
// timer later finds itself the one handler running, the depth is 1 and the session is closed.
void FinSesionSistema(Programa& p, const std::string& senal) {
  EstadoFinSesion& estado = p.Parte<EstadoFinSesion>();
  platform::EventLoop& bucle = p.Bucle();
  // This request is one handler; any other on the stack is still working.
  if (bucle.HandlerDepth() > 1) {
    // Espera holds the timer's identifier, 0 for none, so repeated requests share one timer. The
    // signal's name is captured by value because the caller's text may be gone when the timer
    // fires.
    if (estado.Espera == 0) {
      estado.Espera =
          bucle.SetTimer(kEsperaFinSesionMs, [&p, senal] { FinSesionSistema(p, senal); });
    }
    return;
  }
  // The timer is removed before closing starts, so it cannot ask for the end a second time.
  if (estado.Espera != 0) {
    bucle.KillTimer(estado.Espera);
    estado.Espera = 0;
  }
  CierraSesionSistema(p, senal);
}

// Each connection is closed under its own IgnoraError, so one that fails does not keep the others
// open. Entries without a State function, or whose state is not 1, are passed over. The program
// ends after the loop, whatever the closings did.
void CierraSesionSistema(Programa& p, const std::string& senal) {
  for (ConexionRegistrada& c : p.Parte<ConexionesPrograma>().Conexion) {
    IgnoraError([&] {
      if (c.State && c.State() == 1) c.Close();
    });
  }
  p.Terminar(0, "Parada pedida por el sistema (" + senal + ")");
}
