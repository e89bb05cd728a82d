#include "mainwindow/ventana_ventas.h"

#include <memory>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/navegacion_familias.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/version.h"
#include "core/visor.h"
#include "data/linea_pedido.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "devices/pago_tarjetas.h"
#include "fiscal/facturacion_certificada.h"
#include "mainwindow/config_cajon.h"
#include "mainwindow/estado_venta.h"
#include "mainwindow/servicios_ventana.h"
#include "platform/regional.h"
#include "station/carga_impresoras.h"
#include "station/ciclo.h"
#include "station/comanda.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/zonas_estacion.h"

namespace {

// Runs a service of a later subsystem; a missing one is skipped.
template <class... Args>
void Servicio(const std::function<void(Args...)>& servicio, Args... args) {
  if (servicio) servicio(args...);
}

bool Consulta(const std::function<bool()>& servicio) { return servicio ? servicio() : false; }

}  // namespace

FrmVentasTactilSuperCompleta::FrmVentasTactilSuperCompleta(Programa& p)
    : FrmVentasTactilSuper(p),
      EstePedidoParaLlevar(p.Parte<EnvioCocinaVentana>().EstePedidoParaLlevar),
      gancho_move_(p, {512, 515, 518}, [this] { Show(); }),
      gancho_down_(p, {515, 518}, [this] { Show(); }) {
  // The design of the panel.
  Timer7.SetInterval(1000);
  Label10.SetCaption("10");
  Label19.SetCaption("Perfil X");
  Command9.SetCaption("||");
  Check1.SetCaption("Minimizar");
  Command12.SetCaption("Borrar todos los daton pendientes de procesar.");
  TimerMensajeCocina.SetEnabled(false);
  Command10.SetCaption("Borrar");
  Check2.SetCaption("Programa de firmas presente");
  Check3.SetCaption("Programa de firmas activo");
  Check5.SetCaption("Generador Qr presente");
  Check4.SetCaption("Cajón automatico activo");
  Check6.SetCaption("Pago por tarjetas");
  Check7.SetCaption("Modo kiosko(Kiosko.dat)");
  SonicClickUltra3.SetCaption("Versión");

  Timer7.Timer = [this] { Timer7_Timer(); };
  Label10.Click = [this] { Label10_Click(); };
  Command9.Click = [this] { Command9_Click(); };
  Command12.Click = [this] { Command12_Click(); };
  TimerMensajeCocina.Timer = [this] { TimerMensajeCocina_Timer(); };
  Command10.Click = [this] {
    List1.Clear();
    CompruebaEstadoEstacion();
  };
  Text1.Change = [this] { CopiaCajasEstacion(); };
  Text2.Change = [this] { CopiaCajasEstacion(); };
  // Typing in a box pauses the station; leaving it resumes and keeps the
  // lists in the station file.
  for (platform::TextBox* caja : {&Text1, &Text2}) {
    caja->GotFocus = [this] { PausaEstacion(); };
    caja->LostFocus = [this] {
      ReanudaEstacion();
      CopiaCajasEstacion();
      GuardaListasZonas(p_);
    };
  }
  EstadoEstacion& estado = p.Parte<EstadoEstacion>();
  estado.MuestraLabel11 = [this](const std::string& texto) { Label11.SetCaption(texto); };
  estado.MuestraLabel19 = [this](const std::string& texto) { Label19.SetCaption(texto); };
}

void FrmVentasTactilSuperCompleta::CopiaCajasEstacion() {
  EstadoEstacion& estado = p_.Parte<EstadoEstacion>();
  estado.Text1 = Text1.Text();
  estado.Text2 = Text2.Text();
}

void FrmVentasTactilSuperCompleta::Form_Load() {
  ServiciosVentanaVentas& servicios = p_.Parte<ServiciosVentanaVentas>();
  // A new stack: empty, size 20.
  p_.Parte<PilaFamiliasParte>().PilaFamilias.SetSize(20);
  DameNombreOrdenador(p_);
  AnadeIconoBandeja();
  Command11.SetCaption(kVersion);

  const RutasYNombreBase& base = p_.Parte<RutasYNombreBase>();
  if (p_.Nucleo().EsSqlServer) {
    Label12.SetCaption("Servidor: " + p_.Parte<AjustesSistema>().RutaServidorSql +
                       " NombreBase: " + base.NombreBase);
  } else if (base.RutaServidor == "LOCAL") {
    Label12.SetCaption("ruta servidor " + RutaAplicacion(p_) + "\\" + base.NombreBase);
  } else {
    Label12.SetCaption("ruta servidor " + base.RutaServidor + "\\" + base.NombreBase);
  }
  EscribeLog(p_, Label12.Caption());

  Label15.SetCaption(RutaFicheroEstacion(p_));
  LeeFicheroEstacion(p_);
  {
    // The boxes show the lists just read; their Change must not copy the
    // first box back while the second still holds its old text.
    const std::string zonas = p_.Parte<EstadoEstacion>().Text1;
    const std::string lugares = p_.Parte<EstadoEstacion>().Text2;
    Text1.SetText(zonas);
    Text2.SetText(lugares);
  }

  // The current table: none.
  p_.Parte<DatosMesaActual>().LineasMesa.assign(1, LineaPedido{});
  EstadoVenta& venta = p_.Parte<EstadoVenta>();
  venta.ContadorCiclosTimer1 = 0;
  ActivaModificacion();
  venta.ModoPedidos = false;
  venta.MesaCambiada = false;
  EstePedidoParaLlevar = false;
  venta.GrupoPlatosActivo = false;
  venta.TeclaPlanoActiva = false;
  MesaCambio.clear();

  CargarImpresorasCocina(p_, p_.Parte<EstadoEmergencia>().ModoEmergencia);
  cargagrupoplatos(p_);
  Servicio(servicios.AsignacionDearifa);
  TmrTarifa.SetEnabled(false);
  if (platform::Form* inicio = screen().FindForm("frmInicio")) inicio->Unload();

  venta.PorcentajeIvaVenta = p_.Parte<AjustesDocumentos>().IvaVenta;
  venta.TarifaElegida = 1;
  if (!p_.Parte<AjustesImpresion>().ImprimirComensales) CmdPax.SetVisible(false);
  Servicio(servicios.DimensionarGrid);
  LineaActualGrid = 1;

  Label10.SetTag("2");
  EstadoEstacion& estado = p_.Parte<EstadoEstacion>();
  estado.SegundosParaConsulta = static_cast<int16_t>(platform::Val(Label10.Tag()));
  Label10.SetCaption(std::to_string(estado.SegundosParaConsulta));

  PurgaColasAntiguas(p_);
  if (p_.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo) {
    EscribeLog(p_, "Arrancando control tarjetas ...");
    Servicio(servicios.CargaDocumentosTratados);
    Servicio(servicios.MuestraControlTarjetaAuto);
  }
  CompruebaEstadoEstacion();
  SonicClickUltra3.SetVisible(p_.Parte<EstadoFacturacionCertificada>().FacturacionCertificada);

  Timer7.SetInterval(1000);
  Timer7.SetEnabled(true);
  p_.Parte<Ejecucion>().EstacionActiva = true;
}

void FrmVentasTactilSuperCompleta::CompruebaEstadoEstacion() {
  const ServiciosVentanaVentas& servicios = p_.Parte<ServiciosVentanaVentas>();
  EstadoFacturacionCertificada& fiscal = p_.Parte<EstadoFacturacionCertificada>();
  Label18.SetCaption("");
  if (fiscal.FacturacionCertificada) {
    Label18.SetCaption(fiscal.RutaProgramaFirma);
    Check2.SetValue(Consulta(servicios.ExisteProgramaFirmas) ? 1 : 0);
    Check5.SetValue(Consulta(servicios.ExisteGeneradorQr) ? 1 : 0);
    Check3.SetValue(Consulta(servicios.EstaFirmadorActivo) ? 1 : 0);
  } else {
    Check2.SetEnabled(false);
    Check3.SetEnabled(false);
    Check5.SetEnabled(false);
  }
  Check4.SetValue(p_.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo ? 1 : 0);
  Check6.SetValue(p_.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo ? 1 : 0);
  Label17.SetCaption("");
  fiscal.BloqueoCierreDocumentos = false;
  // The signing program not running does not block.
  if (fiscal.FacturacionCertificada && (Check2.Value() != 1 || Check5.Value() != 1)) {
    fiscal.BloqueoCierreDocumentos = true;
    Label17.SetCaption("NO SE PUEDE CERRAR DOCUMENTOS");
  }
  if (!ExisteFichero(p_, RutaAplicacion(p_) + "\\kiosko.dat").empty()) {
    Check7.SetValue(1);
    p_.Parte<AjustesImpresion>().ImprimirComensales = false;
    p_.Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    p_.Parte<AjustesImpresion>().ImprimirAtendido = false;
  }
}

void FrmVentasTactilSuperCompleta::ImprimirFacturaPdf(bool IvaIncluido, bool Pre,
                                                      const std::string& Tipo) {
  Servicio<bool, bool, const std::string&>(p_.Parte<ServiciosVentanaVentas>().ImprimirFacturaPdf,
                                           IvaIncluido, Pre, Tipo);
}

void FrmVentasTactilSuperCompleta::PasameElcodigoARticulo(const std::string& Cod) {
  Servicio<const std::string&>(p_.Parte<ServiciosVentanaVentas>().PasameElcodigoARticulo, Cod);
}

void FrmVentasTactilSuperCompleta::GrabarFicheroFandol(const std::string& ClaveCliente) {
  Servicio<const std::string&>(p_.Parte<ServiciosVentanaVentas>().GrabarFicheroFandol,
                               ClaveCliente);
}

std::string FrmVentasTactilSuperCompleta::DameLaTarifaToca(const std::string& ALblTarifa,
                                                           const std::string& ATarifa,
                                                           const std::string& ATarifaFinsemana,
                                                           const std::string& ATarifaNocturna,
                                                           const std::string& ATarifaFestivo) {
  const ServiciosVentanaVentas& servicios = p_.Parte<ServiciosVentanaVentas>();
  if (!servicios.DameLaTarifaToca) {
    return std::to_string(p_.Parte<EstadoVenta>().TarifaElegida);
  }
  return servicios.DameLaTarifaToca(ALblTarifa, ATarifa, ATarifaFinsemana, ATarifaNocturna,
                                    ATarifaFestivo);
}

void FrmVentasTactilSuperCompleta::BorraVisor() {
  ConRegistro(p_, "BorraVisor", [&] {
    if (p_.Parte<AjustesVisor>().VisorActivo) EscribeVisor(p_, std::string(40, '*'));
  });
}

void FrmVentasTactilSuperCompleta::EscribeConfigCashGuard() { ::EscribeConfigCashGuard(p_); }
