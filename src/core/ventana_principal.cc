#include "core/ventana_principal.h"

#include "core/programa.h"

FrmVentasTactilSuper::FrmVentasTactilSuper(Programa& p)
    : platform::Form(p.Pantalla(), "FrmVentasTactilSuper"), p_(p) {
  List1.SetMaxItems(kEntradasLista);
}

FrmVentasTactilSuper& VentanaPrincipal::Frm() {
  if (!frm_) {
    frm_ = fabrica ? fabrica(p_) : std::make_unique<FrmVentasTactilSuper>(p_);
    frm_->Load();
  }
  return *frm_;
}
