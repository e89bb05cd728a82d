/*
 * Shows one amount with an OK key: the constructor lays out the controls and the load fills in the
 * figure, so the caller has to store ImporteSinIva before it shows the form.
 */
#include "dialogos/importe_preticket.h"

#include "core/disposicion_tactil.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "tables/preticket_pedidos.h"

namespace t = teclas_tactiles;

namespace {}  // namespace

FrmImporteSinIva::FrmImporteSinIva(Programa& p)
    : platform::Form(p.Pantalla(), "FrmImporteSinIva"), p_(p) {
  t::Formulario(*this, 4560, 3480, "Importe");
  LblTitulo.Move(240, 240, 4080, 480);
  LblTitulo.SetCaption("Importe del documento");
  // White on the form's own grey: on the labels' default grey it could
  // not be read.
  t::Rotulo(LblTitulo, 12);
  LblImporte.Move(240, 840, 4080, 720);
  t::Rotulo(LblImporte, 22);
  CmdAceptar.Move(1200, 1800, 2160, 960);
  CmdAceptar.SetCaption("OK");
  t::Letra(CmdAceptar, 14);
  CmdAceptar.Click = [this] { Unload(); };
}

void FrmImporteSinIva::Form_Load() {
  RedondeaFormulario(*this, 25);
  // Read at the load, not in the constructor, so it is the amount held when the form loads.
  LblImporte.SetCaption(FormatoImporte(p_.Parte<DatosPreticketPedidos>().ImporteSinIva));
}
