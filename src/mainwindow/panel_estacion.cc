#include "mainwindow/panel_estacion.h"

#include <string>

#include "core/ajustes_instalacion.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/ventana_ventas.h"
#include "platform/regional.h"
#include "station/ciclo.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"

PanelEstacion::PanelEstacion(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.Timer7.Timer = [this] { Timer7_Timer(); };
  frm.Label10.Click = [this] { Label10_Click(); };
  frm.Command9.Click = [this] { Command9_Click(); };
  frm.Command12.Click = [this] { Command12_Click(); };
  frm.TimerMensajeCocina.Timer = [this] { TimerMensajeCocina_Timer(); };
  // The clear key also refreshes the status boxes, which the sales
  // screen's handler keeps.
  frm.Command10.Click = [this] {
    frm_.List1.Clear();
    if (VentanaVentas* ventas = frm_.Handler<VentanaVentas>()) ventas->CompruebaEstadoEstacion();
  };
  frm.Text1.Change = [this] { CopiaCajasEstacion(); };
  frm.Text2.Change = [this] { CopiaCajasEstacion(); };
  // Typing in a box pauses the station; leaving it resumes and keeps the
  // lists in the station file.
  for (platform::TextBox* caja : {&frm.Text1, &frm.Text2}) {
    caja->GotFocus = [this] { PausaEstacion(); };
    caja->LostFocus = [this] {
      ReanudaEstacion();
      CopiaCajasEstacion();
      GuardaListasZonas(p_);
    };
  }
  EstadoEstacion& estado = p.Parte<EstadoEstacion>();
  estado.MuestraLabel11 = [this](const std::string& texto) { frm_.Label11.SetCaption(texto); };
  estado.MuestraLabel19 = [this](const std::string& texto) { frm_.Label19.SetCaption(texto); };
}

void PanelEstacion::CopiaCajasEstacion() {
  EstadoEstacion& estado = p_.Parte<EstadoEstacion>();
  estado.Text1 = frm_.Text1.Text();
  estado.Text2 = frm_.Text2.Text();
}

void PanelEstacion::MuestraFicheroEstacion() {
  frm_.Label15.SetCaption(RutaFicheroEstacion(p_));
  LeeFicheroEstacion(p_);
  // The boxes show the lists just read; their Change must not copy the
  // first box back while the second still holds its old text.
  const std::string zonas = p_.Parte<EstadoEstacion>().Text1;
  const std::string lugares = p_.Parte<EstadoEstacion>().Text2;
  frm_.Text1.SetText(zonas);
  frm_.Text2.SetText(lugares);
}

void PanelEstacion::PreparaCuentaAtras() {
  frm_.Label10.SetTag("2");
  EstadoEstacion& estado = p_.Parte<EstadoEstacion>();
  estado.SegundosParaConsulta = static_cast<int16_t>(platform::Val(frm_.Label10.Tag()));
  frm_.Label10.SetCaption(std::to_string(estado.SegundosParaConsulta));
}

void PanelEstacion::ArrancaEstacion() {
  // The installation's "IntervaloEstacionMs" may shorten the tick: the
  // whole-program tests do, so a cycle comes without seconds of waiting.
  const std::string intervalo = AjusteInstalacion(p_, "IntervaloEstacionMs", "");
  if (platform::IsNumeric(intervalo) && platform::CLng(intervalo) > 0) {
    intervalo_ms_ = static_cast<int32_t>(platform::CLng(intervalo));
  }
  frm_.Timer7.SetInterval(intervalo_ms_);
  frm_.Timer7.SetEnabled(true);
  p_.Parte<Ejecucion>().EstacionActiva = true;
}

void PanelEstacion::Timer7_Timer() {
  EstadoEstacion& estado = p_.Parte<EstadoEstacion>();
  if (estado.SegundosParaConsulta != 0) {
    --estado.SegundosParaConsulta;
  } else if (!en_ciclo_ && p_.Parte<Ejecucion>().ImpresionesEnCurso == 0) {
    estado.SegundosParaConsulta = static_cast<int16_t>(platform::Val(frm_.Label10.Tag()));
    // The timer is not stopped for the cycle: stopped and started again
    // after it, every poll came later by the cycle's own time, and a
    // notice written just after one cycle read the queue waited that much
    // beyond the poll. The loop never re-enters a timer, and en_ciclo_
    // keeps a click from starting a cycle inside this one.
    en_ciclo_ = true;
    CicloEstacion(p_);
    en_ciclo_ = false;
    if (MinimizaVentana(p_, frm_)) frm_.Hide();
    if (frm_.Timer7.Interval() != intervalo_ms_) frm_.Timer7.SetInterval(intervalo_ms_);
    frm_.Timer7.SetEnabled(true);
    Ejecucion& ejecucion = p_.Parte<Ejecucion>();
    ++ejecucion.CiclosHechos;
    if (ejecucion.CiclosMaximos > 0 && ejecucion.CiclosHechos >= ejecucion.CiclosMaximos) {
      p_.Terminar(0, "Fin del programa: " + std::to_string(ejecucion.CiclosHechos) +
                         " ciclos de la estacion hechos");
    }
  }
  frm_.Label10.SetCaption(std::to_string(estado.SegundosParaConsulta));
}

void PanelEstacion::Label10_Click() {
  if (en_ciclo_) return;
  frm_.Label10.SetCaption("0");
  p_.Parte<EstadoEstacion>().SegundosParaConsulta = 0;
  Timer7_Timer();
}

void PanelEstacion::Command9_Click() {
  if (!frm_.Command9.Tag().empty()) {
    ReanudaEstacion();
  } else {
    PausaEstacion();
  }
}

void PanelEstacion::PausaEstacion() {
  frm_.Command9.SetTag("PLAY");
  frm_.Command9.SetCaption(">");
  frm_.Timer7.SetEnabled(false);
}

void PanelEstacion::ReanudaEstacion() {
  frm_.Command9.SetTag("");
  frm_.Command9.SetCaption("||");
  frm_.Timer7.SetEnabled(true);
}

void PanelEstacion::Command12_Click() {
  // An unattended box answers with its first key, yes; a question nobody
  // can answer is no, so the queues stay.
  if (p_.Pantalla().Unattended() ||
      MsgBox(p_, "¿Esta seguro de borrar todos los avisos pendientes?", vbYesNo + vbCritical,
             "Confirmación borrado ficheros") != vbYes) {
    return;
  }
  if (ConRegistro(p_, "Command12_Click ", [&] { BorraColasPendientes(p_); })) {
    MsgBox(p_, "Poceso terminado", vbOKOnly);
  }
}

void PanelEstacion::TimerMensajeCocina_Timer() {
  p_.Nucleo().TextoMensaje = "Productos en su lugar de Preparación";
  p_.Nucleo().TipoMensaje = 1;
  {
    // The notice's self-close time is its own: it is only listed, and the
    // next question shown must wait for its answer.
    OpcionesDeUnMensaje una(p_);
    una.mensaje.miTiempo = 3;
    AnotaMensaje(p_);
  }
  frm_.loop().DoEvents();
  frm_.TimerMensajeCocina.SetInterval(0);
  frm_.TimerMensajeCocina.SetEnabled(false);
}
