/*
 * Draws the ticket's lines in the main window's grid and moves the current-line mark over them. A
 * rebuild resets the rows, lays out the headings, paints the lines from the session and then
 * writes the total; both public rebuilds share that path and differ in the rule passed down.
 * Drawing steps run in small traps that log and continue, so one failing cell does not stop the
 * rest of the ticket. Grid row and line index are the same number, which is why painting starts at
 * 1, below the heading. The scroll keys change the session's current line and the grid's mark
 * together.
 */
#include "keyboard/rejilla_lineas.h"

#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "mainwindow/balanza.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "salesrules/textos_venta.h"
#include "startup/servicios_apagado.h"
#include "station/grupos_plato.h"
#include "tables/tiempo_mesa.h"
#include "tables/total_mesa.h"

namespace {

// Runs one statement of a routine; its error is logged as the routine's
// name followed by the error text (and the suffix, for the routines that
// write it after), and the routine goes on.
template <class F>
void Sentencia(Programa& p, const std::string& nombre, F&& sentencia,
               const std::string& sufijo = "") {
  try {
    sentencia();
  } catch (const std::exception& e) {
    // With a suffix the name is not written in front; the caller has already put it inside the
    // suffix.
    EscribeLog(p, sufijo.empty() ? nombre + DescripcionError(e) : DescripcionError(e) + sufijo);
  }
}

// Scale mode: the scale was started.
bool ModoBalanza(Programa& p, FrmVentasTactilSuper& frm) {
  return frm.Handler<Balanza>() != nullptr && p.Parte<EstadoBalanza>().BalanzaIniciada;
}

// The last index of the lines (0 without lines, as the old array's bound).
int32_t UltimaLineaRejilla(const SesionVenta& s) {
  return s.LineasMesa.empty() ? 0 : static_cast<int32_t>(s.LineasMesa.size()) - 1;
}

// Turns a bad row into an error that the caller's trap can log, instead of an out-of-range read of
// the vector. Row 0 passes when there are lines, although painting never asks for it.
const LineaPedido& LineaRejilla(const SesionVenta& s, int32_t fila) {
  if (fila < 0 || fila >= static_cast<int32_t>(s.LineasMesa.size())) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return s.LineasMesa[static_cast<size_t>(fila)];
}

// The order of the tests is the priority: scale mode wins over the recalculation rule, and that
// rule wins over shop mode.
std::string TextoCantidad(Programa& p, double cantidad, bool balanza, ReglaRejilla regla) {
  if (balanza) return FormatoCantidadBd(p, cantidad);
  if (regla == ReglaRejilla::kRecalculo) return FormatoImporte(cantidad);
  if (p.Parte<AjustesSistema>().EsTienda) return FormatoCantidadBd(p, cantidad);
  // Two decimals unless the third one counts.
  if (RedondeaImporte(cantidad) == RedondeaCantidad(cantidad)) return FormatoImporte(cantidad);
  return FormatoCantidadBd(p, cantidad);
}

// Does the work of both rebuilds. The name chosen here is the one their log entries carry, so the
// log tells which rebuild failed.
void Rellena(Programa& p, ReglaRejilla regla) {
  const std::string nombre = regla == ReglaRejilla::kCargagrid ? "Cargagrid" : "cargagrid2";
  FrmVentasTactilSuper& frm = Ventana(p);
  platform::FlexGrid& g = frm.Prueba;
  SesionVenta& s = p.Parte<SesionVenta>();
  Sentencia(p, nombre, [&] {
    // Going back to the base row count first drops the rows that a longer ticket had added.
    g.SetRows(FrmVentasTactilSuper::kFilasRejilla);
    g.Clear();
  });
  // Must follow the clear above, because it writes the heading texts again.
  DimensionarGrid(p);
  const int32_t columnas = regla == ReglaRejilla::kCargagrid ? 6 : 3;
  for (int32_t fila = 1; fila < FrmVentasTactilSuper::kFilasRejilla; ++fila) {
    Sentencia(p, nombre, [&] {
      for (int32_t col = 0; col <= columnas; ++col) g.SetTextMatrix(fila, col, "");
    });
  }
  for (int32_t i = 1; i <= UltimaLineaRejilla(s); ++i) {
    Sentencia(p, nombre, [&] {
      if (i >= g.Rows()) g.SetRows(g.Rows() + 1);
    });
    PintaLineaGrid(p, i, regla);
  }
  double total = 0;
  Sentencia(p, nombre, [&] {
    // If the total cannot be worked out, the caption is not reached and LblTotal keeps its former
    // text.
    total = DameTotalMesa(p);
    frm.LblTotal.SetCaption(FormatoImporte(total));
  });
  if (regla == ReglaRejilla::kCargagrid) {
    if (p.Parte<InterruptoresServicios>().ControlTiempoMesas) {
      Sentencia(p, nombre, [&] { RecalculaMesa(p); });
    }
    Sentencia(p, nombre, [&] {
      if (platform::Val(frm.LblTotal.Caption()) > 0 && !frm.FpbTotal.Visible()) {
        ImprimeVisorTotales(p, "", frm.LblTotal.Caption(), "");
      }
    });
  }
  // A failed scroll is dropped without a log entry, unlike the steps before it; the lines are
  // already painted by then.
  IgnoraError([&] { g.SetTopRow(s.SiguienteLinea() - 1); });
}

}  // namespace

void DimensionarGrid(Programa& p) {
  const std::string nombre = "DimensionarGrid";
  FrmVentasTactilSuper& frm = Ventana(p);
  platform::FlexGrid& g = frm.Prueba;
  const bool tienda = p.Parte<AjustesSistema>().EsTienda;
  Sentencia(p, nombre, [&] {
    // The column count comes first, since the widths and headings below address columns up to 6.
    g.SetCols(7);
    g.SetCol(1);
  });
  Sentencia(p, nombre, [&] {
    // Columns 2 and 3 get width 0 but still hold text: painting writes the numbers there and
    // copies them to the visible columns 4 and 6.
    const int32_t anchos[] = {280, tienda ? 2500 : 3000, 0, 0};
    for (int32_t col = 0; col < 4; ++col) g.SetColWidth(col, anchos[col]);
    const int32_t visibles[] = {tienda ? 900 : 700, tienda ? 900 : 700, tienda ? 900 : 800};
    for (int32_t col = 4; col < 7; ++col) g.SetColWidth(col, visibles[col - 4]);
  });
  auto cabecera = [&](int32_t col, const char* texto) {
    Sentencia(p, nombre, [&] {
      // Alignment and text go to the selected cell, so row and column are set before them. This
      // moves the grid's selection.
      g.SetRow(0);
      g.SetCol(col);
      g.SetCellAlignment(platform::FlexGrid::kAlignCenterCenter);
      g.SetCellText(texto);
    });
  };
  cabecera(1, "Descripción");
  // The key over the heading's cell, so the heading works as a key.
  Sentencia(p, nombre, [&] {
    // Needs the widths set above. The key starts 25 inside column 1 and is 25 narrower, so it ends
    // at the column's right edge: with width 3000 it runs from 305 for 2975, up to 3280, which is
    // 280 + 3000.
    frm.CmdDescripcion.Move(g.Left() + 305, g.Top(), g.ColWidth(1) - 25, g.RowHeight(0));
  });
  cabecera(2, "Cant");
  cabecera(3, "P.V.P");
  Sentencia(p, nombre, [&] {
    g.SetTextMatrix(0, 4, "Cant");
    g.SetTextMatrix(0, 5, "P.Unit");
    g.SetTextMatrix(0, 6, "P.V.P");
  });
}

void calculacoloractual(Programa& p, const std::string& codigo) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const GrupoPlato* grupo = BuscaGrupoPlato(p.Parte<GruposPlatoDatos>(), codigo);
  if (grupo == nullptr) {
    // An unknown code still replaces all three values, so the colour of the group chosen before is
    // not carried over to this one.
    s.EligeGrupo({"0", "", kColorGrupoDesconocido});
    return;
  }
  s.EligeGrupo({grupo->Codigo, grupo->Descripcion, grupo->Color});
}

void PintaLineaGrid(Programa& p, int32_t fila, ReglaRejilla regla) {
  const std::string nombre = regla == ReglaRejilla::kCargagrid ? "Cargagrid" : "cargagrid2";
  FrmVentasTactilSuper& frm = Ventana(p);
  platform::FlexGrid& g = frm.Prueba;
  SesionVenta& s = p.Parte<SesionVenta>();
  const bool balanza = ModoBalanza(p, frm);
  // The cell setters act on the selected cell; the later steps select it again rather than rely on
  // an earlier step having succeeded.
  auto celda = [&] {
    g.SetRow(fila);
    g.SetCol(1);
  };
  Sentencia(p, nombre, [&] {
    g.SetRowHeight(fila, FrmVentasTactilSuper::kAltoLineaRejilla);
    celda();
  });
  Sentencia(p, nombre, [&] {
    const std::string& grupo = LineaRejilla(s, fila).Grupo;
    // Leaves this step alone; the remaining steps still paint the row.
    if (grupo == "0" || grupo.empty()) return;
    // Changes the session's current group as a side effect: after a rebuild, the current group is
    // that of the last painted line that has one.
    calculacoloractual(p, grupo);
    g.SetCellBackColor(static_cast<int32_t>(platform::Val(s.ColorGrupoActual())));
  });
  Sentencia(p, nombre, [&] { g.SetCellAlignment(platform::FlexGrid::kAlignLeftCenter); });
  Sentencia(p, nombre, [&] {
    const LineaPedido& l = LineaRejilla(s, fila);
    g.SetTextMatrix(fila, 1, l.Descripcion);
    g.SetTextMatrix(fila, 2, TextoCantidad(p, l.Cantidad, balanza, regla));
    g.SetTextMatrix(fila, 3, balanza ? FormatoCantidadBd(p, l.Precio) : FormatoImporte(l.Precio));
    // Copied from the grid, so columns 2 and 3 must be written first; the visible number then
    // always has the hidden one's format.
    g.SetTextMatrix(fila, 4, g.TextMatrix(fila, 2));
    g.SetTextMatrix(fila, 5, FormatoImporte(l.Punitario));
    g.SetTextMatrix(fila, 6, g.TextMatrix(fila, 3));
  });
  Sentencia(p, nombre, [&] {
    const bool calificada = LineaRejilla(s, fila).Calificador1 != 0;
    celda();
    // Set for both outcomes, so repainting a row whose modifier was removed also takes the
    // underline away.
    g.SetCellFontUnderline(calificada);
  });
  Sentencia(p, nombre, [&] {
    const bool cocina = LineaRejilla(s, fila).Cocina;
    celda();
    g.SetCellForeColor(cocina ? kColorEnviadaCocina : kColorSinEnviar);
  });
}

void Cargagrid(Programa& p) { Rellena(p, ReglaRejilla::kCargagrid); }

void cargagrid2(Programa& p) { Rellena(p, ReglaRejilla::kRecalculo); }

void Colocacursor(Programa& p) {
  platform::FlexGrid& g = Ventana(p).Prueba;
  const int32_t actual = p.Parte<SesionVenta>().LineaActualGrid();
  Sentencia(p, "Colocacursor", [&] { g.SetTextMatrix(actual, 0, "#"); });
  Sentencia(p, "Colocacursor", [&] { g.SetTopRow(actual <= 10 ? 1 : actual); });
}

RejillaLineas::RejillaLineas(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  // The click functions capture this object, so it must live as long as the keys can be pressed.
  frm.CmdAbajo.Click = [this] { CmdAbajo_Click(); };
  frm.cmdArriba.Click = [this] { cmdArriba_Click(); };
  frm.CmdDescripcion.Click = [this] { CmdDescripcion_Click(); };
  // The price query is the description key's search, under its trap.
  frm.CmdConsultaPrecio.Click = [this] { CmdDescripcion_Click(); };
}

// Shared by both scroll keys; the sign of paso picks the limits. The name goes to the log after
// the error text, as a suffix.
void RejillaLineas::Desplaza(int32_t paso, const std::string& nombre) {
  const std::string sufijo = "-" + nombre;
  bool guardia = false;
  Sentencia(
      p_, nombre, [&] { guardia = GuardiaOperador(p_); }, sufijo);
  // If the guard itself fails, the error is logged, guardia stays false and the key scrolls as
  // usual.
  if (guardia) return;
  SesionVenta& s = p_.Parte<SesionVenta>();
  platform::FlexGrid& g = frm_.Prueba;
  const int32_t actual = s.LineaActualGrid();
  // SiguienteLinea is one past the last line: with 5 lines it is 6, so the mark may go down from 4
  // to 5 but not from 5. Upwards it stops at row 1, which keeps it off the heading.
  const bool puede = paso > 0 ? actual < s.SiguienteLinea() - 1 : actual > 1;
  if (puede) {
    // Erased by the old row number, before the session's cursor moves; the new mark below reads
    // the number again.
    Sentencia(
        p_, nombre, [&] { g.SetTextMatrix(actual, 0, ""); }, sufijo);
    s.CursorMovido(paso);
    Sentencia(
        p_, nombre,
        [&] {
          // The view has limits of its own, so the mark can move while the view stays where it is.
          const bool mueve = paso > 0 ? g.TopRow() < s.SiguienteLinea() : g.TopRow() > 1;
          if (mueve) g.SetTopRow(g.TopRow() + paso);
        },
        sufijo);
    Sentencia(
        p_, nombre, [&] { g.SetTextMatrix(s.LineaActualGrid(), 0, "#"); }, sufijo);
  }
  // Runs even when the mark was already at the end and nothing moved.
  Sentencia(
      p_, nombre,
      [&] {
        if (auto* teclas = frm_.Handler<TeclasVentana>()) teclas->MuestraBotonTotal(false);
      },
      sufijo);
}

void RejillaLineas::CmdAbajo_Click() { Desplaza(1, "cmdabajo_click"); }

void RejillaLineas::cmdArriba_Click() { Desplaza(-1, "cmdarriba_click"); }

void RejillaLineas::CmdDescripcion_Click() {
  ConRegistro(p_, "Descripcion_click", [&] {
    // Does nothing when the window's key handler is not attached.
    if (auto* teclas = frm_.Handler<TeclasVentana>()) teclas->fpBtn1_Click();
  });
}
