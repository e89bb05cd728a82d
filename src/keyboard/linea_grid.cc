/*
 * Adds one line to the ticket grid without a rebuild: the row is made if needed, filled from the
 * same-numbered element of LineasMesa, and the total refreshed. SiguienteLinea must still point at
 * the new line when this runs.
 */
#include "keyboard/linea_grid.h"

#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "platform/regional_numbers.h"
#include "tables/total_mesa.h"

namespace {

constexpr int32_t kVerdeCocina = 32768;
constexpr int32_t kNegro = 0;

}  // namespace

// The texts are compared as numbers because their lengths differ: 1.234 gives 1,23 against 1,234,
// so three decimals stay.
std::string TextoNumeroGrid(Programa& p, double valor) {
  const std::string dos = FormatoImporte(valor);
  const std::string tres = FormatoCantidadBd(p, valor);
  return platform::CDbl(dos) == platform::CDbl(tres) ? dos : tres;
}

void EscribeFilaLinea(Programa& p, FrmVentasTactilSuper& frm, int32_t fila) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  const LineaPedido& linea = sesion.LineasMesa.at(static_cast<size_t>(fila));
  platform::FlexGrid& g = frm.Prueba;
  // Row and column select the description cell, which the SetCell calls below style; SetTextMatrix
  // names its own cell.
  g.SetRow(fila);
  g.SetCol(1);
  g.SetCellAlignment(platform::FlexGrid::kAlignLeftCenter);
  g.SetTextMatrix(fila, 1, linea.Descripcion);
  // A group without a colour number keeps the grid's background.
  if (linea.Grupo != "0" && platform::IsNumeric(sesion.ColorGrupoActual())) {
    // The colour is that of the session's current group, not one looked up from linea.Grupo.
    g.SetCellBackColor(static_cast<int32_t>(platform::CDbl(sesion.ColorGrupoActual())));
  }
  g.SetTextMatrix(fila, 2, TextoNumeroGrid(p, linea.Cantidad));
  g.SetTextMatrix(fila, 3, TextoNumeroGrid(p, linea.Precio));
  // Columns 4 and 6 copy the texts of 2 and 3, so those must be written first.
  g.SetTextMatrix(fila, 4, g.TextMatrix(fila, 2));
  g.SetTextMatrix(fila, 5, TextoNumeroGrid(p, linea.Punitario));
  g.SetTextMatrix(fila, 6, g.TextMatrix(fila, 3));
  g.SetCellFontBold(linea.Calificador1 != 0);
  g.SetCellForeColor(linea.Cocina ? kVerdeCocina : kNegro);
}

void CargaLineaEnGrid(Programa& p) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  const int32_t fila = p.Parte<SesionVenta>().SiguienteLinea();
  ConRegistro(p, "CargaLineaEnGrid", [&] {
    if (fila >= frm.Prueba.Rows()) frm.Prueba.SetRows(frm.Prueba.Rows() + 1);
    // As high as the rows a rebuild writes.
    frm.Prueba.SetRowHeight(fila, FrmVentasTactilSuper::kAltoLineaRejilla);
  });
  ConRegistro(p, "CargaLineaEnGrid", [&] { EscribeFilaLinea(p, frm, fila); });
  ConRegistro(p, "CargaLineaEnGrid",
              [&] { frm.LblTotal.SetCaption(FormatoImporte(DameTotalMesa(p))); });
}
