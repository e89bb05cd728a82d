#include "dialogos/importe_preticket.h"

#include "core/formato.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "dialogos/letra.h"
#include "tables/preticket_pedidos.h"

namespace {

constexpr int32_t kFondoImporte = 0x404040;
constexpr int32_t kBlancoImporte = 0xFFFFFF;

}  // namespace

FrmImporteSinIva::FrmImporteSinIva(Programa& p)
    : platform::Form(p.Pantalla(), "FrmImporteSinIva"), p_(p) {
  // The window's caption bar takes 360 twips of its height.
  Move(0, 0, 4560, 3480);
  SetCaption("Importe");
  SetBackColor(kFondoImporte);
  LblTitulo.Move(240, 240, 4080, 480);
  LblTitulo.SetCaption("Importe del documento");
  // White on the form's own grey: on the labels' default grey it could
  // not be read.
  LblTitulo.SetBackColor(kFondoImporte);
  LblTitulo.SetForeColor(kBlancoImporte);
  LetraNegrita(LblTitulo, 12);
  LblImporte.Move(240, 840, 4080, 720);
  LblImporte.SetBackColor(kFondoImporte);
  LblImporte.SetForeColor(kBlancoImporte);
  LetraNegrita(LblImporte, 22);
  CmdAceptar.Move(1200, 1800, 2160, 960);
  CmdAceptar.SetCaption("OK");
  LetraNegrita(CmdAceptar, 14);
  CmdAceptar.Click = [this] { Unload(); };
}

void FrmImporteSinIva::Form_Load() {
  RedondeaFormulario(*this, 25);
  LblImporte.SetCaption(FormatoImporte(p_.Parte<DatosPreticketPedidos>().ImporteSinIva));
}
