#ifndef ZOV_KEYBOARD_TECLAS_FAMILIAS_H_
#define ZOV_KEYBOARD_TECLAS_FAMILIAS_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The family keys of the sales screen: a press opens a family's
// sub-families, goes back one level or lays the family's articles on the
// article keys; the family pages' keys, the caption lines under the keys
// and the quick-products key.

// The title over the article keys while they show the quick products.
inline constexpr char kTituloRapidos[] = "Articulos Rápidos";
// The long-press timer's tag a family press leaves.
inline constexpr char kEtiquetaPulsacionFamilia[] = "FAMILIA";

// Whether a family of till `caja` has `familia` as its parent. An empty
// `caja` first becomes CajaDefecto, in the caller's variable. False when
// none has, and on any error (a till that is no number, no families
// loaded).
bool TieneSubfamilias(Programa& p, const std::string& familia, std::string& caja);

// The quick products on the article keys: FpbFamilias reads kTituloRapidos,
// their pages are built and the first one shown; Frame4 is left as it is.
// An error writes "Error Rapidos" to the daily log and ends the display.
void MuestraArticulosRapidos(Programa& p);

// The press of family key `indice` on the main window
// (TeclasFamilias::BtFamilia_Click); nothing while the family keys are not
// attached to it.
void BtFamilia_Click(Programa& p, int16_t indice);

// The handler of the family keys on the main window. Pressing a family key
// down does nothing.
class TeclasFamilias final : public platform::FormHandler {
 public:
  TeclasFamilias(Programa& p, FrmVentasTactilSuper& frm);

  // The press of family key `Index` (0 to 29): FamiliaPulsada, the
  // long-press timer's tag, the idle count reset, then the operator guard;
  // the title FpbFamilias (the key's caption, else its caption line, else
  // the family's name; 12 points above 34 characters, else 14); the code
  // box toggles between empty and the family's code, selected;
  // FamiliaSeleccionada. Then the back key goes one level up, a family with
  // sub-families of CajaFamilias shows them and hides Frame4, any other
  // shows Frame4 with the family's first article page.
  // A step that loses the database connection is reported ("No hay
  // conexion con base de datos Carga mesa" in the log, the wait notice on
  // the message list), the connection recovered and the step run again, at
  // most three times; any other error writes "Error al pulsar familia "
  // and its text to the log and ends the press.
  void BtFamilia_Click(int16_t Index);
  // The caption line under a family key: the press of that key; an error
  // is logged as "lbltexto_click" and its text.
  void LblTexto_Click(int16_t Index);
  // The previous and next family pages, after the operator guard. Each
  // failing statement is logged as "image1_click" or "Image2_click" and
  // its text, and the next one runs.
  void IMAGE1_Click();
  void IMAGE2_Click();
  // The quick-products key: FamiliaSeleccionada emptied, the idle count
  // reset, the operator guard, then the quick products while
  // CargandoRapidos is on. No trap of its own;
  // CargandoRapidos is off again whatever happens.
  void CmdRapidos_Click();

 private:
  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_KEYBOARD_TECLAS_FAMILIAS_H_
