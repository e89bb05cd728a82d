#ifndef ZOV_KEYBOARD_REJILLA_LINEAS_H_
#define ZOV_KEYBOARD_REJILLA_LINEAS_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The ticket-lines grid Prueba of the main window: row 0 is the heading
// and row r shows LineasMesa[r], so a row number is an index into the
// lines; column 0 carries the "#" of the current line LineaActualGrid.
// Each routine traps its own errors: a failing statement is logged with the
// routine's name followed by the error text, and the next one runs.

// The text colour of a line sent to the kitchen (green) and of any other.
inline constexpr int32_t kColorEnviadaCocina = 0x8000;
inline constexpr int32_t kColorSinEnviar = 0;
// The colour of a course group that GruposPlato does not hold (light
// yellow), as decimal text.
inline constexpr char kColorGrupoDesconocido[] = "8454143";

// Which rules a rebuild writes a row's numbers by: Cargagrid's, or those of
// its lighter twin cargagrid2 (two decimals outside scale mode).
enum class ReglaRejilla { kCargagrid, kRecalculo };

// The columns, widths and headings, and CmdDescripcion laid over the
// heading of column 1 ("DimensionarGrid" in the log). Column widths in
// twips: 280, 3000, 0, 0, 700, 700, 800; in shop mode (EsTienda) column 1
// is 2500 and columns 4 to 6 900 each. Rows, fonts and colours stay.
void DimensionarGrid(Programa& p);

// The course group of that code becomes the current one (GrupoActual,
// DescripcionGrupoActual, ColorGrupoActual): the first of GruposPlato
// whose Codigo equals it exactly; none gives "0", "" and
// kColorGrupoDesconocido.
void calculacoloractual(Programa& p, const std::string& codigo);

// Writes LineasMesa[fila] into grid row fila, which must exist: the row's
// height, description (left-centred; its course group's colour as the
// background when Grupo is neither "0" nor empty; underlined when the line
// carries a first modifier; green once sent to the kitchen, else black),
// quantity and amount in the hidden columns 2 and 3 and their visible
// copies 4 and 6, unit price in 5. Numbers:
// - scale mode (the scale started, EstadoBalanza::BalanzaIniciada):
//   FormatoCantidadBd;
// - the quantity in shop mode: FormatoCantidadBd; otherwise
//   FormatoImporte, or FormatoCantidadBd when it has a third decimal
//   (kRecalculo: always FormatoImporte);
// - the amount: FormatoImporte; the unit price FormatoImporte always.
// Errors are logged as "Cargagrid" (kRecalculo: "cargagrid2").
void PintaLineaGrid(Programa& p, int32_t fila, ReglaRejilla regla = ReglaRejilla::kCargagrid);

// Rebuilds the grid from LineasMesa: 10 rows cleared and laid out, one row
// added for each line beyond them, each line painted, LblTotal the table's
// total, the timed lines recalculated (RecalculaMesa), the customer
// display's totals hook when the total is above 0 and FpbTotal hidden, and
// the last line's row the first visible one.
void Cargagrid(Programa& p);
// The same without clearing columns 4 to 6 of the empty frame, without the
// recalculation and the display hook, by the kRecalculo rules.
void cargagrid2(Programa& p);

// Writes "#" into column 0 of row LineaActualGrid (the heading's corner
// for 0) and scrolls: from row 1 while LineaActualGrid is 10 or less,
// else with that row first. A mark written before on another row stays.
void Colocacursor(Programa& p);

// The grid's keys on the main window: the scroll keys CmdAbajo and
// cmdArriba move the "#" and the view one row together; CmdDescripcion and
// CmdConsultaPrecio open the article search; the grid's focus runs the
// end-of-action hook. The scroll keys first pass the operator-key guard:
// with LlaveDallas on and the operator sequence in CodigoOperadorLeido,
// the buffer is emptied and the waiter key runs instead. Attached after the
// window's own keys, whose search and total key it uses.
class RejillaLineas final : public platform::FormHandler {
 public:
  RejillaLineas(Programa& p, FrmVentasTactilSuper& frm);

  void CmdAbajo_Click();
  void cmdArriba_Click();
  void CmdDescripcion_Click();

 private:
  // Moves the mark one row (+1 or -1) when the current line has one there.
  void Desplaza(int32_t paso, const std::string& nombre);

  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_KEYBOARD_REJILLA_LINEAS_H_
