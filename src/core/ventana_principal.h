#ifndef ZOV_CORE_VENTANA_PRINCIPAL_H_
#define ZOV_CORE_VENTANA_PRINCIPAL_H_

#include <functional>
#include <memory>

#include "platform/forms.h"

class Programa;

// The main window as the core services see it: the message list List1,
// which is also the print station's on-screen log. The main window's own
// subsystem derives its full form from this one and installs a factory for
// it; until then this is the whole window.
class FrmVentasTactilSuper : public platform::Form {
 public:
  // The newest entries the message list keeps; older ones are dropped so a
  // station running for weeks does not grow without bound.
  static constexpr int32_t kEntradasLista = 2000;

  explicit FrmVentasTactilSuper(Programa& p);

  platform::ListBox List1{this, "List1"};

 protected:
  Programa& p_;
};

// The main window of one program: created and loaded on first reference,
// as the old runtime creates a form the program refers to.
struct VentanaPrincipal {
  explicit VentanaPrincipal(Programa& p) : p_(p) {}

  // The window, created (not shown) and loaded when it does not exist yet.
  // Errors of its load reach the caller.
  FrmVentasTactilSuper& Frm();
  bool Existe() const { return frm_ != nullptr; }

  // Makes the full main window; set by the main window's own subsystem.
  std::function<std::unique_ptr<FrmVentasTactilSuper>(Programa&)> fabrica;

 private:
  Programa& p_;
  std::unique_ptr<FrmVentasTactilSuper> frm_;
};

#endif  // ZOV_CORE_VENTANA_PRINCIPAL_H_
