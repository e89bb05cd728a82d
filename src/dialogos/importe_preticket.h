#ifndef ZOV_DIALOGOS_IMPORTE_PRETICKET_H_
#define ZOV_DIALOGOS_IMPORTE_PRETICKET_H_

#include "platform/forms.h"

class Programa;

// The amount of a pre-bill on the orders' printer: the pre-bill hands it in
// DatosPreticketPedidos::ImporteSinIva (with VAT when the table's prices
// include it, else the base; tables/preticket_pedidos.h) and reads nothing
// back. Shown, it displays that amount as an amount ("12,50") until "OK"
// closes it; it changes nothing.
class FrmImporteSinIva final : public platform::Form {
 public:
  explicit FrmImporteSinIva(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::Label LblImporte{this, "LblImporte"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};

 protected:
  void Form_Load() override;

 private:
  Programa& p_;
};

#endif  // ZOV_DIALOGOS_IMPORTE_PRETICKET_H_
