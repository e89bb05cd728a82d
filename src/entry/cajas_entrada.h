#ifndef ZOV_ENTRY_CAJAS_ENTRADA_H_
#define ZOV_ENTRY_CAJAS_ENTRADA_H_

#include <cstdint>

#include "platform/form.h"

class Programa;
class FrmVentasTactilSuper;
class Balanza;

// The entry line's boxes on the sales screen: Enter in the quantity and
// price boxes, their look while they hold the focus, the code box's focus
// and its shop-mode click (also the touch key fpBtn2), and the weight
// label that follows the weight box. TxtCodigo's keys belong to the typed
// road, not to this handler.
class CajasEntrada final : public platform::FormHandler {
 public:
  // The back colours of the quantity and price boxes: with the focus, and
  // once they lost it (light green).
  static constexpr int32_t kColorConFoco = 0xFFFFFF;
  static constexpr int32_t kColorSinFoco = 0x80FF80;

  // Connects the events of the boxes, of fpBtn2 and of the scale handler's
  // weight box, which must be attached to the window before this one.
  CajasEntrada(Programa& p, FrmVentasTactilSuper& frm);

  // Enter (13) in the quantity box: with a numeric quantity, a price of
  // exactly "0" moves the focus to the price box and any other price
  // records the line (GrabaLineaMesa); a quantity that is not numeric
  // (regional rules; empty is not) is selected whole, and so is one beyond
  // the till's bound, said on the message list ("No se graba " the article
  // pending ": Cantidad fuera de limites (1e+20)", the reason alone when
  // none is) with nothing written. Other keys are left
  // as they are. Each step that fails is logged as "txtcantidad_keypress"
  // and its description, and the next one runs.
  void txtCantidad_KeyPress(int16_t& KeyAscii);
  // Enter in the price box: a numeric price records the line when
  // TxtDescripcion has a caption (nothing else happens without one); a
  // price that is not numeric is selected whole, and one beyond the bound
  // as the quantity's ("Punitario fuera de limites"). Logged as
  // "txtprecio_keypress".
  void txtPrecio_KeyPress(int16_t& KeyAscii);
  // Taking the focus: white, the whole text selected.
  // Losing it: light green. Each step logged under the handler's own name
  // in lower case ("txtcantidad_gotfocus" ...) on failure.
  void txtCantidad_GotFocus();
  void txtPrecio_GotFocus();
  void txtCantidad_LostFocus();
  void txtPrecio_LostFocus();
  // The code box's whole text selected; its colour stays.
  void TxtCodigo_GotFocus();
  // In shop mode (EsTienda) the " PLU " prompt, which opens no keypad: it
  // presets TextoMensaje, ValorIntroducido (the code) and ParametroDialogo
  // ("NONEGATIVOS") and clears Cancelado, so that no answer an earlier
  // dialog left can block it. A code other than "0" and not empty is read
  // by LeeEtiquetaBalanza into a fresh article record and entered by
  // VerificaCodigoTactil (the readers' slots; an empty slot is skipped).
  // Outside shop mode nothing happens. No trap: the slots trap their own
  // errors.
  void TxtCodigo_Click();
  // The touch key: TxtCodigo_Click.
  void fpBtn2_Click();
  // Label7 shows the weight box's text with three decimals (TextoCantidad2:
  // "0,000" for an empty box); a weight beyond the till's bound shows
  // kPesoFueraDeLimites instead. A text that is no number leaves the label as
  // it was and logs "TxtCantidadPeso_Change" with the description, rather
  // than letting a typed letter break the event that changed the box.
  void TxtCantidadPeso_Change();

 private:
  Programa& p_;
  FrmVentasTactilSuper& frm_;
  Balanza& balanza_;
};

#endif  // ZOV_ENTRY_CAJAS_ENTRADA_H_
