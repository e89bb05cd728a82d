/*
 * Shows the shutdown window and drives the end of the program from it. MuestraApagado builds the
 * form and shows it modally; loading it sends the stop signals, and the timer tick then enters
 * Secuencia, which does the rest in one pass on the program's thread. The order matters: copies
 * and the data transfer come before the connections close, and the power-off request comes last.
 * Each step is trapped separately, so a failure costs only that step. The settings and switches
 * are read from the program's parts when each step is reached.
 */
#include "startup/apagar.h"

#include <functional>
#include <initializer_list>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales_reglas.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/regional.h"
#include "startup/apagar_windows.h"
#include "startup/procesos.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr int64_t kEsperaDriverCajonMs = 3000;
constexpr int64_t kEsperaCamarasMs = 5000;

// The log lines of the program's end once the power-off was asked for.
constexpr char kMotivoApagado[] = "Fin del programa: apagado del equipo pedido al sistema";
constexpr char kMotivoApagadoAnotado[] =
    "Fin del programa: apagado del equipo anotado (esta instalacion no apaga el equipo)";

constexpr char kMotivoFormularioCerrado[] =
    "Fin del programa: el formulario de apagado se cerro antes de apagar";

// The load event's signals: each is tried whatever became of the others.
constexpr char kErrorSenales[] = "FrmApagar Form_Load ";

}  // namespace

FrmApagar::FrmApagar(Programa& p) : platform::Form(p.Pantalla(), "FrmApagar"), p_(p) {
  SetCaption("Apagando equipo");
  Move(0, 0, p.Pantalla().Width(), p.Pantalla().Height());
  FrameCentrado.Move(0, 0, 9000, 5400);
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &Label1, &Label2, &ProgressBar1, &txtInfo, &Image1}) {
    c->SetContainer(&FrameCentrado);
  }
  // Centred in the frame by its numbers: (9000 - 1200) / 2 = 3900. The full-width controls leave
  // 240 on each side, as 240 + 8520 + 240 = 9000.
  Image1.Move(3900, 240, 1200, 1200);
  Label1.Move(240, 1560, 8520, 480);
  Label1.SetCaption("Apagando equipo " + std::string(19, '.'));
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Label1, &Label2}) {
    c->SetFontName("Arial");
    c->SetFontSize(12);
  }
  Label1.SetFontBold(true);
  Label2.Move(240, 2160, 8520, 720);
  ProgressBar1.Move(240, 3000, 8520, 360);
  ProgressBar1.SetVisible(false);
  txtInfo.Move(240, 3480, 8520, 1680);
  txtInfo.SetFontSize(6.75);
  txtInfo.SetVisible(false);
  Timer1.SetInterval(10);
  Timer1.Timer = [this] { Secuencia(); };
}

void FrmApagar::Form_Resize() {
  // Half the form less half the frame: a form 12000 wide gives 6000 - 4500 = 1500. A form narrower
  // than 9000 gives a negative position, cutting both sides equally.
  FrameCentrado.SetLeft(Width() / 2 - FrameCentrado.Width() / 2);
  FrameCentrado.SetTop(Height() / 2 - FrameCentrado.Height() / 2);
}

void FrmApagar::Form_Load() {
  Form_Resize();
  ConRegistro(p_, kErrorSenales, [&] {
    p_.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kMuereBalanza, "SI");
  });
  ConRegistro(p_, kErrorSenales, [&] {
    const AjustesDispositivosGlobales& cajon = p_.Parte<AjustesDispositivosGlobales>();
    // Returns from this lambda only; the QR signal below is still sent.
    if (!cajon.CajonAutomaticoActivo) return;
    EnviaSalidaDriverCajon(p_, platform::FormatDate(p_.Reloj().Now(), "DDMMYY_HHMMSS"));
    // The driver gets this time to act on the exit request before its process is ended below. The
    // wait also applies where CajonServidor is off, although nothing is ended there.
    p_.Reloj().Sleep(kEsperaDriverCajonMs);
    if (!p_.Parte<AjustesDispositivos>().CajonServidor) return;
    if (cajon.CajonTipo == "2") MatarProceso(p_, kDriverCashlogic);
    if (cajon.CajonTipo == "3") MatarProceso(p_, kDriverCashguard);
  });
  ConRegistro(p_, kErrorSenales, [&] {
    if (p_.Parte<InterruptoresServicios>().GeneradorQrActivo) PararGeneradorQr(p_);
  });
}

void FrmApagar::Secuencia() {
  // Disabled before any work, because the steps last far longer than the 10 ms interval and the
  // sequence must run once.
  IgnoraError([&] { Timer1.SetEnabled(false); });
  Refresh();
  Refresh();
  IgnoraError([&] {
    // The Access branch can leave Connection1 closed; EjecutaCopiasSeguridad opens it again when
    // it needs it.
    if (p_.Nucleo().EsSqlServer) {
      RealizaShadowSql();
    } else {
      RealizaShadowAccess();
    }
  });
  Refresh();
  IgnoraError([&] {
    if (p_.Parte<InterruptoresServicios>().ControlPresenciaActivo) FicharSalidaCierreCaja(p_);
  });
  if (!NoCopia) {
    IgnoraError([&] { CopiasAlApagar(); });
    Salir = false;
    Refresh();
  }
  // Before the connections close: the transfer's schedule opens and closes
  // Connection5 itself.
  IgnoraError([&] {
    const std::function<void()>& envio = p_.Parte<ServiciosApagado>().ProgramaEnvioDatos;
    // Calling an empty std::function would throw, so a program with no transfer set up skips this
    // step.
    if (envio) envio();
  });
  // Connection6, the time clock's, is left open, as the time clock's link
  // expects.
  for (int numero = 1; numero <= 5; ++numero) {
    // One trap per connection, so a close that fails does not leave the later ones open.
    IgnoraError([&] {
      platform::Connection& c = DE(p_).Conexion(numero);
      if (c.State() == 1) c.Close();
    });
  }
  if (p_.Parte<InterruptoresServicios>().CamarasActivas) {
    // The wait has its own trap, so the cameras are ended even if it fails.
    IgnoraError([&] { p_.Reloj().Sleep(kEsperaCamarasMs); });
    IgnoraError([&] { CierraCamaras(p_); });
  }
  // Stays false if the request raises, and the program then ends with kMotivoApagadoAnotado.
  bool pedido = false;
  IgnoraError([&] { pedido = IsWinNT() ? ShutDownNT(false) : ApagarWindows(p_); });
  // Windows would end the program with the session; here the program ends
  // itself, whether the computer really goes off or not.
  p_.Terminar(0, pedido ? kMotivoApagado : kMotivoApagadoAnotado);
}

void FrmApagar::CopiasAlApagar() {
  AjustesSistema& ajustes = p_.Parte<AjustesSistema>();
  Label1.SetCaption(ajustes.CopiasDeSeguridad
                        ? "Realizando copia de seguridad y apagando el equipo ......"
                        : "Apagando el equipo ......");
  // On SQL Server the copies are always made, whatever Label1 says.
  if (p_.Nucleo().EsSqlServer) ajustes.CopiasDeSeguridad = true;
  if (ajustes.CopiasDeSeguridad) {
    Label2.SetCaption("");
    ProgressBar1.SetVisible(true);
    Refresh();
    EjecutaCopiasSeguridad();
  } else {
    ProgressBar1.SetVisible(false);
    Label2.SetCaption("Recuerde realizar copias de seguridad frecuentemente .");
  }
}

void FrmApagar::AnadeInfo(const std::string& texto) {
  txtInfo.SetText(txtInfo.Text() + texto);
  txtInfo.SetSelStart(platform::Len(txtInfo.Text()));
  txtInfo.Refresh();
}

void MuestraApagado(Programa& p, bool no_copia) {
  // The program's part owns the form, and assigning a new one destroys any earlier form. NoCopia
  // must be set before ShowModal, because the tick that reads it runs inside that call.
  std::unique_ptr<FrmApagar>& frm = p.Parte<FormularioApagar>().Frm;
  frm = std::make_unique<FrmApagar>(p);
  frm->NoCopia = no_copia;
  frm->ShowModal();
  // Only a form closed from outside before its tick gets here.
  p.Terminar(0, kMotivoFormularioCerrado);
}
