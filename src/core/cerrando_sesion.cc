/*
 * Shows a notice, then ends the session. The constructor lays out the window and wires a timer
 * that stays off until Form_Load arms it, which gives the notice its second on screen. The tick
 * closes connections 1 to 3 and finishes in LogOffNT.
 */
#include "core/cerrando_sesion.h"

#include "core/conexiones_programa.h"
#include "core/errores.h"
#include "core/programa.h"

FrmCerrandoSesion::FrmCerrandoSesion(Programa& p)
    : platform::Form(p.Pantalla(), "FrmCerrandoSesion"), p_(p) {
  constexpr int32_t kAncho = 7200;
  constexpr int32_t kAlto = 1800;
  SetCaption("Cerrando sesión");
  Move((p.Pantalla().Width() - kAncho) / 2, (p.Pantalla().Height() - kAlto) / 2, kAncho, kAlto);
  EtiquetaCerrando.SetCaption("Cerrando sesión, espere por favor ...");
  EtiquetaCerrando.Move(360, 360, kAncho - 720, 480);
  EtiquetaCerrando.SetFontName("Arial");
  EtiquetaCerrando.SetFontSize(14);
  EtiquetaCerrando.SetFontBold(true);
  Timer1.SetEnabled(false);
  Timer1.Timer = [this] {
    IgnoraError([&] { Timer1.SetEnabled(false); });
    auto& conexiones = p_.Parte<ConexionesPrograma>().Conexion;
    for (int i : {1, 2, 3}) {
      // Each connection has its own guard, so a failure in one does not keep the next from being
      // closed.
      IgnoraError([&] {
        ConexionRegistrada& c = conexiones[i];
        // An unregistered entry holds empty functions, and calling an empty std::function throws,
        // so State is tested first.
        if (c.State && c.State() == 1) c.Close();
      });
    }
    LogOffNT(-1);
  };
}

void FrmCerrandoSesion::Form_Load() {
  Timer1.SetInterval(1000);
  Timer1.SetEnabled(true);
}

int16_t FrmCerrandoSesion::IsWinNT() { return -1; }

void FrmCerrandoSesion::ShutDownNT(int16_t Force) {
  if (IsWinNT()) ActivaPrivilegioApagado();
  p_.Sistema().EndSession(platform::SessionEnd::kPowerOff, Force != 0);
}

void FrmCerrandoSesion::RebootNT(int16_t Force) {
  if (IsWinNT()) ActivaPrivilegioApagado();
  p_.Sistema().EndSession(platform::SessionEnd::kReboot, Force != 0);
}

void FrmCerrandoSesion::LogOffNT(int16_t Force) {
  p_.Sistema().EndSession(platform::SessionEnd::kLogOff, Force != 0);
}
