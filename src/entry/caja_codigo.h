#ifndef ZOV_ENTRY_CAJA_CODIGO_H_
#define ZOV_ENTRY_CAJA_CODIGO_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The code box's keys on the main window: Enter enters the code, the
// multiply key makes the typed number the quantity.
class CajaCodigo final : public platform::FormHandler {
 public:
  CajaCodigo(Programa& p, FrmVentasTactilSuper& frm);

  // Enter (13): the box's text trimmed in place; an empty one does nothing.
  // Outside shop mode (EsTienda) the code goes to VerificaCodigo. In shop
  // mode it is read from the articles in memory (LeeEtiquetaBalanza) and a
  // found article goes to VerificaCodigoTactil; a code not found puts "El
  // articulo no existe <code>" CR and either "si quiere crear el articulo,
  // necesita seleccionar una familia" (no family shown) or "Pulse boton
  // nuevo articulo, para crearlo" on the message list, unless
  // ArticuloNuevoAuto or NuevoArticuloPulsado asks for the new-article
  // form, after which an accepted form enters the code once more (only
  // once: a code still not found then gets the message) and the family key
  // shown (FamiliaPulsada) is pressed again.
  // "X" or "x": the key is swallowed, txtCantidad takes the box's text when
  // it is a number and "1" otherwise, and the box is emptied. Other keys
  // reach the box. Each statement's failure is logged as "Keypress" and
  // its description and the next one runs.
  void TxtCodigo_KeyPress(int16_t& KeyAscii);

 private:
  void Intro();
  void NuevoArticulo(const std::string& codigo);

  Programa& p_;
  FrmVentasTactilSuper& frm_;
  // The code is being entered again after the new-article form.
  bool reentrando_ = false;
};

// Hands a code to the touch entry as another window does, whatever the
// mode (EntraCodigoTactil): a code that names no article is refused on the
// message list instead of entering an empty record. Errors reach the
// caller.
void PasameElcodigoARticulo(Programa& p, const std::string& Cod);

#endif  // ZOV_ENTRY_CAJA_CODIGO_H_
