#ifndef ZOV_MAINWINDOW_BANDEJA_VENTANA_H_
#define ZOV_MAINWINDOW_BANDEJA_VENTANA_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/tray_icon.h"

class Programa;
class FrmVentasTactilSuper;

// The main window's tray icon, through which a hidden window is brought
// back.

// The program's notification area (p.Parte<BandejaSistema>()).
struct BandejaSistema {
  explicit BandejaSistema(Programa& p);

  platform::TrayArea area;
};

// The support contact on the tip's second line: the setting
// "ContactoSoporte" of section "Instalacion" of "ZupRestaurantes",
// kContactoSoporteDefecto when it is not set. The tip holds 64 bytes: 16
// characters of contact fit whole after the first line.
inline constexpr char kContactoSoporteDefecto[] = "Soporte técnico";
std::string ContactoSoporte(Programa& p);

// Whether "Minimizar" (Check1 ticked) hides the main window now: not while
// the forms are served to browsers, which would lose the window and its
// way back (the tray icon is no form of theirs); the window then stays
// shown, and unticking it there works as on a screen.
bool MinimizaVentana(Programa& p, const FrmVentasTactilSuper& frm);

// The tip's text: " Gestión de impresoras (Click para Visualizar)", a
// carriage return, the support contact and a NUL.
std::string TextoIconoBandeja(Programa& p);

// Fills the record as the window's icon: cbSize 88, hWnd gancho, uID 1,
// uFlags 7, uCallbackMessage 512 (the notifications reach gancho as mouse
// moves), hIcon icono, szTip TextoIconoBandeja as Windows-1252 bytes padded
// with blanks or cut to 64.
void RellenaIconoBandeja(Programa& p, platform::NotifyIconData& registro,
                         platform::WindowHandle gancho, platform::IconHandle icono);

// One mouse handler of the hook picture box: it receives the tray's
// notifications as an x coordinate in twips and shows the window for the
// messages it answers. It keeps, for the whole run, its own busy flag and
// the last message it received.
class ManejadorGancho {
 public:
  // mensajes: the tray messages that show the window; muestra shows it.
  ManejadorGancho(Programa& p, std::vector<int32_t> mensajes, std::function<void()> muestra);

  // The message is x divided by the screen's twips per pixel, rounded half
  // to even. While the handler is busy (muestra is still running) the
  // notification is ignored. Any error (an x out of range, a failing
  // muestra) writes its description twice in one line to the daily log and
  // ends the handler, which is then free again. Raises nothing but the
  // program's end.
  void Recibe(float x);

  int32_t UltimoMensaje() const { return ultimo_mensaje_; }

 private:
  Programa& p_;
  const std::vector<int32_t> mensajes_;
  const std::function<void()> muestra_;
  bool ocupado_ = false;
  int32_t ultimo_mensaje_ = 0;
};

// The main window's side of its tray icon: the icon the load adds, the
// hook picture box picGancho its notifications arrive at, and the removal
// on the exit roads.
class BandejaVentana final : public platform::FormHandler {
 public:
  BandejaVentana(Programa& p, FrmVentasTactilSuper& frm);

  // Load step: fills IconoBandeja and adds the icon to the notification
  // area, giving picGancho its handle there the first time.
  void AnadeIconoBandeja();
  // Removes the window's tray icon (the exit roads).
  void QuitaIconoBandeja();
  // The tray's notifications, as the hook picture box receives them: X
  // carries the message times the screen's twips per pixel. A move with
  // 512 (pointer over the icon), 515 or 518 (left or right double click),
  // or a press with 515 or 518, shows the window (ManejadorGancho).
  void picGancho_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void picGancho_MouseDown(int16_t Button, int16_t Shift, float X, float Y);

  // The tray record of the window's icon, as the load filled it.
  platform::NotifyIconData IconoBandeja;

 private:
  Programa& p_;
  FrmVentasTactilSuper& frm_;
  // The handle of picGancho in the notification area; 0 before the load.
  platform::WindowHandle gancho_ = 0;
  ManejadorGancho gancho_move_;
  ManejadorGancho gancho_down_;
  // Lets the notification area's receiver tell that the window is gone.
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

#endif  // ZOV_MAINWINDOW_BANDEJA_VENTANA_H_
