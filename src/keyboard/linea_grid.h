#ifndef ZOV_KEYBOARD_LINEA_GRID_H_
#define ZOV_KEYBOARD_LINEA_GRID_H_

#include <cstdint>
#include <string>

class Programa;
class FrmVentasTactilSuper;

// One recorded line shown in the ticket grid Prueba without refilling it.

// The grid's text of a number: the two-decimal text (FormatoImporte) when
// it says the same number as the three-decimal one (FormatoCantidadBd),
// else the three-decimal text: 2 shows "2,00", 0.125 "0,125".
std::string TextoNumeroGrid(Programa& p, double valor);

// Writes element `fila` of LineasMesa into grid row `fila`, which must
// exist: the description left-aligned (course-group colour behind it when
// the line has a group), quantity, amount and unit price in the number
// columns, bold for a line with a first modifier, green for a line sent to
// the kitchen. Errors reach the caller.
void EscribeFilaLinea(Programa& p, FrmVentasTactilSuper& frm, int32_t fila);

// The line at SiguienteLinea into grid row SiguienteLinea (added when the
// grid has no such row yet), then LblTotal shows the table's total
// (DameTotalMesa). Each failing step is logged as "CargaLineaEnGrid" and
// its description, and the next step runs.
void CargaLineaEnGrid(Programa& p);

#endif  // ZOV_KEYBOARD_LINEA_GRID_H_
