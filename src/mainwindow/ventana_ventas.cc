#include "mainwindow/ventana_ventas.h"

#include <memory>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ejecucion.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/linea_pedido.h"
#include "data/recupera_conexion.h"
#include "data/servicios_inicio.h"
#include "platform/regional.h"
#include "station/carga_impresoras.h"
#include "station/ciclo.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/zonas_estacion.h"

FrmVentasTactilSuperCompleta::FrmVentasTactilSuperCompleta(Programa& p) : FrmVentasTactilSuper(p) {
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
  DameNombreOrdenador(p_);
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

  MesaCambio.clear();

  CargarImpresorasCocina(p_, p_.Parte<EstadoEmergencia>().ModoEmergencia);
  cargagrupoplatos(p_);
  TmrTarifa.SetEnabled(false);

  if (!p_.Parte<AjustesImpresion>().ImprimirComensales) CmdPax.SetVisible(false);

  Label10.SetTag("2");
  EstadoEstacion& estado = p_.Parte<EstadoEstacion>();
  estado.SegundosParaConsulta = static_cast<int16_t>(platform::Val(Label10.Tag()));
  Label10.SetCaption(std::to_string(estado.SegundosParaConsulta));

  PurgaColasAntiguas(p_);
  CompruebaEstadoEstacion();
  // Certified invoicing is not part of this installation: the version key
  // stays hidden.
  SonicClickUltra3.SetVisible(false);

  Timer7.SetInterval(1000);
  Timer7.SetEnabled(true);
  p_.Parte<Ejecucion>().EstacionActiva = true;
}

void FrmVentasTactilSuperCompleta::CompruebaEstadoEstacion() {
  Label18.SetCaption("");
  // Without certified invoicing the signing boxes are disabled, their
  // ticks left as they are.
  Check2.SetEnabled(false);
  Check3.SetEnabled(false);
  Check5.SetEnabled(false);
  Check4.SetValue(p_.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo ? 1 : 0);
  Check6.SetValue(0);
  Label17.SetCaption("");
  BloqueoCierreDocumentos = false;
  if (!ExisteFichero(p_, RutaAplicacion(p_) + "\\kiosko.dat").empty()) {
    Check7.SetValue(1);
    p_.Parte<AjustesImpresion>().ImprimirComensales = false;
    p_.Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    p_.Parte<AjustesImpresion>().ImprimirAtendido = false;
  }
}

void InstalaVentanaVentas(Programa& p) {
  p.Parte<VentanaPrincipal>().fabrica = [](Programa& q) -> std::unique_ptr<FrmVentasTactilSuper> {
    return std::make_unique<FrmVentasTactilSuperCompleta>(q);
  };
}
