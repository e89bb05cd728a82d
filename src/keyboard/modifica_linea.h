#ifndef ZOV_KEYBOARD_MODIFICA_LINEA_H_
#define ZOV_KEYBOARD_MODIFICA_LINEA_H_

#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The line-modify key Command7 of the main window: it hands the line under
// the grid cursor (LineasMesa element LineaActualGrid, whatever its kind:
// a menu, a fast-food menu, a timed line, an ordinary line) to the line
// editor FrmModificarLinea, as the line click does (clic_linea.h), shows
// it modally and then re-reads the table, redraws the grid and puts the
// cursor on the last line.
class ModificaLinea final : public platform::FormHandler {
 public:
  static constexpr char kTextoError[] = "Error  command7_click";
  static constexpr char kNadaQueModificar[] = "No hay nada que Modificar";
  // The editor's answer that asks for the line's modifiers to change to
  // those it left in CalificadoresElegidos.
  static constexpr char kCalificadores[] = "CALIFICADORES";

  ModificaLinea(Programa& p, FrmVentasTactilSuper& frm);

  // The key's click. A table whose lines sum to nothing (TavaciaMesa) and
  // the operator-key guard end it at once, TmrTarifa untouched. Otherwise
  // the total key hides and TmrTarifa stops while the editor works; every
  // way out starts it again. The hand-over is the line click's full one
  // for every kind, with the line's Punitario, modifiers and type, and the
  // document and print copy (operator and date-time included); a menu or
  // fast-food line has its courses staged (PreparaComponentesMenu). A
  // cursor on no stored line lists kNadaQueModificar (TipoMensaje 1) and
  // opens nothing. ValorIntroducido and Cancelado are emptied before the
  // editor opens; an absent editor is logged as kTextoError and its
  // description and the road goes on. After it: a printed table whose
  // lines changed (MesaImpresa, MesaCambiada) is marked modified; for a
  // line that is no menu, no fast-food menu and no component ("W"), the
  // answer kCalificadores writes the modifiers the editor left into the
  // line (AnadeCalificadores2) and into the line store, so that the
  // re-read keeps them; then AbrirMesa, CargarMesa, Cargagrid, the cursor
  // on SiguienteLinea - 1. A table left without lines is closed
  // (CierraMesa). Any error ends the click: logged as kTextoError and its
  // description, the mouse pointer back to the default and TmrTarifa
  // started.
  void Command7_Click();

 private:
  // The click's body; its errors reach Command7_Click.
  void Modifica();
  // Empties the answers the editor is read by and shows it.
  void MuestraEditor();
  // The answer kCalificadores applied to the line at the cursor.
  void CambiaCalificadores();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_KEYBOARD_MODIFICA_LINEA_H_
