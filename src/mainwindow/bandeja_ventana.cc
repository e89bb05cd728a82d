/*
 * Keeps the sales window within reach through an icon in the notification area. AnadeIconoBandeja
 * attaches a hook window on first use and adds the icon; mouse events on the hook pass through the
 * picGancho methods to a ManejadorGancho, which turns the X position back into a message number
 * and shows the window if it is one it watches. Hook handle and uID 1 together identify the icon,
 * so adding and removing must use the same pair.
 */
#include "mainwindow/bandeja_ventana.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "platform/cp1252.h"
#include "platform/regional.h"

BandejaSistema::BandejaSistema(Programa& p) : area(p.Pantalla()) {}

std::string ContactoSoporte(Programa& p) {
  return AjusteInstalacion(p, "ContactoSoporte", kContactoSoporteDefecto);
}

std::string TextoIconoBandeja(Programa& p) {
  // The tip carries its own closing NUL, built by count because appending the literal "\0" would
  // add nothing.
  return std::string(" Gestión de impresoras (Click para Visualizar)") + "\r" + ContactoSoporte(p) +
         std::string(1, '\0');
}

void RellenaIconoBandeja(Programa& p, platform::NotifyIconData& registro,
                         platform::WindowHandle gancho, platform::IconHandle icono) {
  registro.cbSize = platform::kNotifyIconDataSize;
  registro.hWnd = gancho;
  registro.uID = 1;
  registro.uFlags = platform::kNifMessage | platform::kNifIcon | platform::kNifTip;
  // The shell passes the icon's mouse message in lParam; with the callback posing as a mouse move,
  // the hook receives that number as its X position, which Recibe decodes.
  registro.uCallbackMessage = platform::kWmMouseMove;
  registro.hIcon = icono;
  platform::SetTip(registro, platform::ToCp1252(TextoIconoBandeja(p)));
}

bool MinimizaVentana(Programa& p, const FrmVentasTactilSuper& frm) {
  // A screen served to browsers is never minimised, whatever the box says.
  return frm.Check1.Value() == 1 && !p.Pantalla().ServedToBrowsers();
}

ManejadorGancho::ManejadorGancho(Programa& p, std::vector<int32_t> mensajes,
                                 std::function<void()> muestra)
    : p_(p), mensajes_(std::move(mensajes)), muestra_(std::move(muestra)) {}

void ManejadorGancho::Recibe(float x) {
  // Tells whether this call set ocupado_, so that an error in a nested call, before it takes the
  // flag, does not release the outer call's.
  bool tomado = false;
  try {
    // X arrives in twips: at 15 twips per pixel, 7725 gives message 515.
    ultimo_mensaje_ = platform::CLng(static_cast<double>(x) / p_.Pantalla().TwipsPerPixelX());
    if (ocupado_) return;
    ocupado_ = tomado = true;
    if (std::find(mensajes_.begin(), mensajes_.end(), ultimo_mensaje_) != mensajes_.end()) {
      muestra_();
    }
    ocupado_ = false;
  } catch (const std::exception& e) {
    // Left set, the flag would keep the icon from ever showing the window
    // again.
    if (tomado) ocupado_ = false;
    const std::string descripcion = DescripcionError(e);
    EscribeLog(p_, descripcion + descripcion);
  }
}

// Messages 515 and 518 are the left and right double clicks of Windows; the move handler also
// answers 512, the plain mouse move.
BandejaVentana::BandejaVentana(Programa& p, FrmVentasTactilSuper& frm)
    : p_(p),
      frm_(frm),
      gancho_move_(p, {512, 515, 518}, [&frm] { frm.Show(); }),
      gancho_down_(p, {515, 518}, [&frm] { frm.Show(); }) {}

void BandejaVentana::AnadeIconoBandeja() {
  platform::TrayArea& area = p_.Parte<BandejaSistema>().area;
  if (gancho_ == 0) {
    // The callback holds only a weak reference, so an event arriving after this object is gone
    // returns before touching it.
    std::weak_ptr<bool> vivo = vivo_;
    gancho_ = area.AttachWindow([this, vivo](platform::MouseEvent evento, float x, float y) {
      if (vivo.expired()) return;
      if (evento == platform::MouseEvent::kMove) picGancho_MouseMove(0, 0, x, y);
      if (evento == platform::MouseEvent::kDown) picGancho_MouseDown(1, 0, x, y);
    });
  }
  RellenaIconoBandeja(p_, IconoBandeja, gancho_, area.LoadIcon(frm_.Name()));
  area.ShellNotifyIcon(platform::kNimAdd, IconoBandeja);
}

void BandejaVentana::QuitaIconoBandeja() {
  // Removal looks the icon up by window and uID, so the other fields are left alone. The hook
  // stays attached for the next AnadeIconoBandeja.
  IconoBandeja.cbSize = platform::kNotifyIconDataSize;
  IconoBandeja.hWnd = gancho_;
  IconoBandeja.uID = 1;
  p_.Parte<BandejaSistema>().area.ShellNotifyIcon(platform::kNimDelete, IconoBandeja);
}

void BandejaVentana::picGancho_MouseMove(int16_t, int16_t, float X, float) {
  gancho_move_.Recibe(X);
}

void BandejaVentana::picGancho_MouseDown(int16_t, int16_t, float X, float) {
  gancho_down_.Recibe(X);
}
