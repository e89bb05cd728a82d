#include "core/ventana_principal.h"

#include <utility>

#include "core/programa.h"

FrmVentasTactilSuper::FrmVentasTactilSuper(Programa& p)
    : platform::Form(p.Pantalla(), "FrmVentasTactilSuper") {
  List1.SetMaxItems(kEntradasLista);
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
}

FrmVentasTactilSuper& VentanaPrincipal::Frm() {
  if (!frm_) {
    auto frm = std::make_unique<FrmVentasTactilSuper>(p_);
    for (const Acoplador& acopla : acopladores) acopla(p_, *frm);
    frm_ = std::move(frm);
    frm_->Load();
  }
  return *frm_;
}
