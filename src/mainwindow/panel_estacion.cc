// The print station's panel on the main window: the countdown, run-now,
// pause and resume, the purge of both queues, the one-shot kitchen message.

#include <string>

#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "mainwindow/ventana_ventas.h"
#include "platform/regional.h"
#include "station/ciclo.h"
#include "station/estado_estacion.h"

void FrmVentasTactilSuperCompleta::Timer7_Timer() {
  EstadoEstacion& estado = p_.Parte<EstadoEstacion>();
  if (estado.SegundosParaConsulta != 0) {
    --estado.SegundosParaConsulta;
  } else if (!en_ciclo_) {
    estado.SegundosParaConsulta = static_cast<int16_t>(platform::Val(Label10.Tag()));
    Timer7.SetInterval(0);
    Timer7.SetEnabled(false);
    en_ciclo_ = true;
    CicloEstacion(p_);
    en_ciclo_ = false;
    if (Check1.Value() == 1) Hide();
    Timer7.SetInterval(1000);
    Timer7.SetEnabled(true);
    Ejecucion& ejecucion = p_.Parte<Ejecucion>();
    ++ejecucion.CiclosHechos;
    if (ejecucion.CiclosMaximos > 0 && ejecucion.CiclosHechos >= ejecucion.CiclosMaximos) {
      p_.Terminar(0, "Fin del programa: " + std::to_string(ejecucion.CiclosHechos) +
                         " ciclos de la estacion hechos");
    }
  }
  Label10.SetCaption(std::to_string(estado.SegundosParaConsulta));
}

void FrmVentasTactilSuperCompleta::Label10_Click() {
  if (en_ciclo_) return;
  Label10.SetCaption("0");
  p_.Parte<EstadoEstacion>().SegundosParaConsulta = 0;
  Timer7_Timer();
}

void FrmVentasTactilSuperCompleta::Command9_Click() {
  if (!Command9.Tag().empty()) {
    ReanudaEstacion();
  } else {
    PausaEstacion();
  }
}

void FrmVentasTactilSuperCompleta::PausaEstacion() {
  Command9.SetTag("PLAY");
  Command9.SetCaption(">");
  Timer7.SetEnabled(false);
}

void FrmVentasTactilSuperCompleta::ReanudaEstacion() {
  Command9.SetTag("");
  Command9.SetCaption("||");
  Timer7.SetEnabled(true);
}

void FrmVentasTactilSuperCompleta::Command12_Click() {
  if (MsgBox(p_, "¿Esta seguro de borrar todos los avisos pendientes?", vbYesNo + vbCritical,
             "Confirmación borrado ficheros") != vbYes) {
    return;
  }
  if (ConRegistro(p_, "Command12_Click ", [&] { BorraColasPendientes(p_); })) {
    MsgBox(p_, "Poceso terminado", vbOKOnly);
  }
}

void FrmVentasTactilSuperCompleta::TimerMensajeCocina_Timer() {
  p_.Nucleo().TextoMensaje = "Productos en su lugar de Preparación";
  p_.Nucleo().TipoMensaje = 1;
  p_.Parte<DialogosMensaje>().frmMensaje->miTiempo = 3;
  AnotaMensaje(p_);
  loop().DoEvents();
  TimerMensajeCocina.SetInterval(0);
  TimerMensajeCocina.SetEnabled(false);
}
