#ifndef ZOV_DOCUMENTOS_FILAS_PIE_H_
#define ZOV_DOCUMENTOS_FILAS_PIE_H_

#include <vector>

// Where a footer's elements print once some of them print one row per VAT
// rate (BASE, IVA, RECARGO and the like): a layout is drawn with one row,
// or room for a few, for such an element, and its further rows would land
// on the elements below. Every footer (page, ticket paper, text grid)
// places its elements through this one rule.

// One element of a footer, as the layout places it and as it prints.
struct FilaElementoPie {
  // The element's row in the layout (centimetres on a page, a grid row).
  double Fila = 0;
  // How many rows it prints: 1 for a single-row element; 0 when it prints
  // nothing (a rate row with no rate in use leaves its row as it was
  // drawn).
  int Filas = 1;
};

// The row each element prints at, in the order given. Rows are walked
// from the top; an element that prints n > 1 rows, paso apart, needs the
// next row of the layout below it to start after its last row, as far
// below it as the layout had the next row below its first one (never more
// than paso). When it is not, that row and every row below it move down
// together by what is missing, so no element lands on another and what
// the layout drew apart stays apart. Elements on the same row move
// together; nothing ever moves up.
std::vector<double> ColocaFilasPie(const std::vector<FilaElementoPie>& elementos, double paso);

// The lowest row anything of the elements prints on, given where they
// print (ColocaFilasPie): an element of n rows reaches its row plus
// (n - 1) paso. `hasta`: only elements whose layout row is at most `hasta`
// count. -1 when none counts.
double UltimaFilaPie(const std::vector<FilaElementoPie>& elementos,
                     const std::vector<double>& filas, double paso, double hasta);

// The daily log's line when a footer's rows do not fit in the room its
// layout gives it (they print whole all the same).
inline constexpr const char* kPieSinSitio =
    "pie de factura: el formato no tiene sitio para todas las filas de IVA; se imprimen enteras "
    "debajo";

#endif  // ZOV_DOCUMENTOS_FILAS_PIE_H_
