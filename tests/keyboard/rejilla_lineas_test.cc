// The ticket-lines grid: layout, rows, colours, cursor and scroll keys.

#include "keyboard/rejilla_lineas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "data/linea_pedido.h"
#include "keyboard/rejilla_prueba.h"
#include "mainwindow/balanza.h"
#include "mainwindow/manejador_prueba.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/datetime.h"
#include "startup/servicios_apagado.h"
#include "station/grupos_plato.h"

namespace {

// Rebuilds the ticket-lines grid under different settings and lines, then reads the headless grid
// back cell by cell. A test sets switches on the program's parts, stores lines for table 12
// through the fixture, rebuilds with Cargagrid or the lighter cargagrid2, and checks texts,
// colours, totals and top row. The cursor tests go on to move the session's current line, let
// Colocacursor mark it, and press the window's keys. Settings come before the rebuild because the
// texts are made while it runs. Rows and lines count from 1, as row 0 holds the headings.
class RejillaLineasTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  platform::FlexGrid& grid() { return base_.grid(); }
  SesionVenta& sesion() { return base_.sesion(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }

  // googletest builds a new fixture for each test, so settings do not pass from one test to
  // another; they do pass between the cases of a loop, which therefore set every switch they
  // depend on.
  RejillaPrueba base_;
};

TEST_F(RejillaLineasTest, TheLayoutGivesTheColumnsTheirWidthsAndHeadingsAndLaysTheKeyOverIt) {
  struct Caso {
    bool tienda;
    std::vector<int32_t> anchos;
    int32_t ancho_tecla;
  };
  // Both layouts fill the same width: shop mode takes 500 from the description and shares it among
  // the last three columns, 280 + 3000 + 2200 = 280 + 2500 + 2700 = 5480. Width 0 hides columns 2
  // and 3, though they keep their texts.
  for (const Caso& caso : {Caso{false, {280, 3000, 0, 0, 700, 700, 800}, 2975},
                           Caso{true, {280, 2500, 0, 0, 900, 900, 900}, 2475}}) {
    SCOPED_TRACE(caso.tienda ? "shop" : "restaurant");
    p().Parte<AjustesSistema>().EsTienda = caso.tienda;
    Cargagrid(p());
    std::vector<int32_t> anchos;
    for (int32_t c = 0; c < grid().Cols(); ++c) anchos.push_back(grid().ColWidth(c));
    EXPECT_EQ(anchos, caso.anchos);
    std::vector<std::string> cabecera;
    for (int32_t c = 0; c < grid().Cols(); ++c) cabecera.push_back(grid().TextMatrix(0, c));
    EXPECT_EQ(cabecera, (std::vector<std::string>{"", "Descripción", "Cant", "P.V.P", "Cant",
                                                  "P.Unit", "P.V.P"}));
    const platform::CommandButton& tecla = frm().CmdDescripcion;
    // The key starts 25 inside the description column (280 + 25) and ends at its right edge: 305 +
    // 2975 = 3280 = 280 + 3000.
    EXPECT_EQ(tecla.Left(), grid().Left() + 305);
    EXPECT_EQ(tecla.Top(), grid().Top());
    EXPECT_EQ(tecla.Width(), caso.ancho_tecla);
    EXPECT_EQ(tecla.Height(), grid().RowHeight(0));
    // The headings of the description and the hidden columns are centred.
    for (int32_t c : {1, 2, 3}) {
      grid().SetRow(0);
      grid().SetCol(c);
      EXPECT_EQ(grid().CellAlignment(), platform::FlexGrid::kAlignCenterCenter) << c;
    }
  }
}

TEST_F(RejillaLineasTest, QuantityAndAmountTextsFollowTheModeAndTheRebuild) {
  struct Caso {
    const char* nombre;
    double cantidad;
    double precio;
    bool tienda;
    bool balanza;
    bool sql_server;
    bool recalculo;
    std::string cantidad_texto;
    std::string precio_texto;
  };
  // 0.125 keeps its third decimal in the full rebuild but is rounded to 0,13 in the lighter one.
  // With the scale started, quantity and amount both take three decimals, and only the server's
  // form drops the thousands point.
  const Caso casos[] = {
      {"two decimals", 1.5, 3, false, false, true, false, "1,50", "3,00"},
      {"a third decimal counts", 0.125, 0.25, false, false, true, false, "0,125", "0,25"},
      {"shop mode", 1.5, 3, true, false, true, false, "1,500", "3,00"},
      {"the lighter rebuild", 0.125, 0.25, false, false, true, true, "0,13", "0,25"},
      {"scale on the server", 1234.5, 1234.5, false, true, true, false, "1234,500", "1234,500"},
      {"scale on Access", 1234.5, 1234.5, false, true, false, false, "1.234,500", "1.234,500"},
      {"thousands outside the scale", 1234.5, 1234.5, false, false, true, false, "1.234,50",
       "1.234,50"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    p().Parte<AjustesSistema>().EsTienda = caso.tienda;
    p().Parte<EstadoBalanza>().BalanzaIniciada = caso.balanza;
    // Lineas switches this flag to the server while it stores and then restores it, so the
    // explicit rebuild below is the one that formats under the case's value.
    p().Nucleo().EsSqlServer = caso.sql_server;
    LineaPedido l = RejillaPrueba::Linea(1);
    l.Cantidad = caso.cantidad;
    l.Precio = caso.precio;
    // Differs from Precio in most cases, which shows that column 5 takes the unit price, with two
    // decimals in every mode.
    l.Punitario = 1234.5;
    base_.Lineas({l});
    if (caso.recalculo) {
      base_.puerto_teclado().cargagrid2();
    } else {
      base_.puerto_teclado().Cargagrid();
    }
    EXPECT_EQ(grid().TextMatrix(1, 1), "Linea 1");
    EXPECT_EQ(grid().TextMatrix(1, 2), caso.cantidad_texto);
    // The visible columns 4 and 6 repeat the texts of the hidden columns 2 and 3, so a change to
    // one pair has to reach the other.
    EXPECT_EQ(grid().TextMatrix(1, 4), caso.cantidad_texto);
    EXPECT_EQ(grid().TextMatrix(1, 3), caso.precio_texto);
    EXPECT_EQ(grid().TextMatrix(1, 6), caso.precio_texto);
    EXPECT_EQ(grid().TextMatrix(1, 5), "1.234,50");
  }
}

TEST_F(RejillaLineasTest, TheDescriptionShowsTheCourseModifiersAndKitchenStateOfTheLine) {
  p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "Primeros", "255"},
                                               {"2", "Segundos", "65280"}};
  const int32_t fondo = grid().BackColor();
  struct Caso {
    std::string grupo;
    int16_t calificador;
    bool cocina;
    int32_t fondo;
    bool subrayado;
    int32_t texto;
    std::string grupo_actual;
  };
  // A known group gives its own colour. Group 9 is not in the list: it gets 8454143 and turns the
  // session's group into 0. Groups 0 and empty keep the grid's background and leave the session's
  // group alone.
  const Caso casos[] = {
      {"1", 0, false, 255, false, kColorSinEnviar, "1"},
      {"2", 4, false, 65280, true, kColorSinEnviar, "2"},
      {"2", 4, true, 65280, true, kColorEnviadaCocina, "2"},
      {"0", 0, true, fondo, false, kColorEnviadaCocina, "antes"},
      {"", 0, false, fondo, false, kColorSinEnviar, "antes"},
      {"9", 0, false, 8454143, false, kColorSinEnviar, "0"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE("group '" + caso.grupo + "'");
    // A marker that is no real group, so the check at the end can tell a group left untouched from
    // one that was written.
    sesion().GrupoDeLinea("antes");
    LineaPedido l = RejillaPrueba::Linea(1);
    l.Grupo = caso.grupo;
    l.Calificador1 = caso.calificador;
    l.Cocina = caso.cocina;
    base_.Lineas({l});
    Cargagrid(p());
    // The Cell properties read the current cell, so row and column must be selected first.
    grid().SetRow(1);
    grid().SetCol(1);
    EXPECT_EQ(grid().CellBackColor(), caso.fondo);
    EXPECT_EQ(grid().CellFontUnderline(), caso.subrayado);
    EXPECT_EQ(grid().CellForeColor(), caso.texto);
    EXPECT_EQ(grid().CellAlignment(), platform::FlexGrid::kAlignLeftCenter);
    EXPECT_EQ(sesion().GrupoActual(), caso.grupo_actual);
  }
}

TEST_F(RejillaLineasTest, ARebuildAddsOneRowPerLineBeyondTheFrameAndClearsWhatWasThere) {
  frm().FpbTotal.SetVisible(false);
  base_.Lineas(12);
  Cargagrid(p());
  // Twelve lines plus the heading row; the amounts come to 12 x 2 = 24,00.
  EXPECT_EQ(grid().Rows(), 13);
  EXPECT_EQ(grid().TextMatrix(12, 1), "Linea 12");
  EXPECT_EQ(grid().RowHeight(12), FrmVentasTactilSuper::kAltoLineaRejilla);
  // At a place whose prices include VAT the lines' amounts add up.
  EXPECT_EQ(frm().LblTotal.Caption(), "24,00");
  EXPECT_FALSE(frm().LblTotal.FontUnderline());
  // The last line's row comes as far up as the grid can show it.
  EXPECT_GT(grid().TopRow(), 1);

  // The total key shown; the tables' total adds the VAT of a place whose
  // prices exclude it.
  frm().FpbTotal.SetVisible(true);
  base_.Ejecuta("UPDATE LugaresServicios SET IvaIncluido = 0 WHERE Codigo = '002'");
  std::vector<LineaPedido> sin_iva = {RejillaPrueba::Linea(1), RejillaPrueba::Linea(2)};
  for (LineaPedido& l : sin_iva) l.IvaArticulo = 25;
  base_.Lineas(sin_iva);
  Cargagrid(p());
  // The grid shrinks back to its frame after the twelve lines, and row 3 must be blank or a line
  // of the earlier ticket would still show.
  EXPECT_EQ(grid().Rows(), FrmVentasTactilSuper::kFilasRejilla);
  EXPECT_EQ(grid().TextMatrix(2, 1), "Linea 2");
  EXPECT_EQ(grid().TextMatrix(3, 1), "");
  // Two lines at 2 euros make 4, and 25 % VAT brings them to 5,00. The underline goes with this
  // total, not with the plain sum above.
  EXPECT_EQ(frm().LblTotal.Caption(), "5,00");
  EXPECT_TRUE(frm().LblTotal.FontUnderline());
  EXPECT_EQ(grid().TopRow(), 1);

  // No lines: a blank frame and a zero total.
  frm().FpbTotal.SetVisible(false);
  base_.Lineas(0);
  Cargagrid(p());
  EXPECT_EQ(grid().Rows(), FrmVentasTactilSuper::kFilasRejilla);
  for (int32_t r = 1; r < grid().Rows(); ++r) EXPECT_EQ(grid().TextMatrix(r, 1), "") << r;
  EXPECT_EQ(frm().LblTotal.Caption(), "0,00");
}

TEST_F(RejillaLineasTest, ARebuildRecalculatesTheTimedLinesOnlyWhileTheirControlIsOn) {
  for (const bool control : {false, true}) {
    SCOPED_TRACE(control);
    p().Parte<InterruptoresServicios>().ControlTiempoMesas = control;
    // A euro a minute since 10:00, at 10:30.
    base_.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0));
    LineaPedido temporal = RejillaPrueba::Linea(1);
    temporal.TipoArticulo = "J";
    temporal.Punitario = 1;
    temporal.Cantidad = 0;
    temporal.Precio = 0;
    // Must be given here: Guardada stamps an empty time with 10:30, which would leave no elapsed
    // minutes to charge.
    temporal.FechaHora = "15/12/2026-10:00:00";
    base_.Lineas({temporal, RejillaPrueba::Linea(2)});
    Cargagrid(p());
    // Thirty minutes at 1 a minute give 30; with the control off the stored 0 stays.
    EXPECT_EQ(sesion().LineasMesa[1].Precio, control ? 30 : 0);
    // The lighter rebuild never recalculates.
    base_.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 12, 15, 10, 40, 0));
    cargagrid2(p());
    // Ten minutes later a recalculation would give 40, so 30 proves that the price was left as it
    // was.
    EXPECT_EQ(sesion().LineasMesa[1].Precio, control ? 30 : 0);
  }
}

TEST_F(RejillaLineasTest, TheCursorMarksTheCurrentLineAndScrollsToIt) {
  struct Caso {
    int32_t actual;
    int32_t primera;
  };
  for (const Caso& caso : {Caso{10, 1}, Caso{11, 11}, Caso{0, 1}, Caso{3, 1}}) {
    SCOPED_TRACE(caso.actual);
    base_.Lineas(25);
    Cargagrid(p());
    // CursorMovido takes a step, not a position, hence the difference from the line that is
    // current now.
    sesion().CursorMovido(caso.actual - sesion().LineaActualGrid());
    base_.puerto_teclado().Colocacursor();
    EXPECT_EQ(base_.FilasMarcadas(), std::vector<int32_t>{caso.actual});
    EXPECT_EQ(grid().TopRow(), caso.primera);
  }
}

TEST_F(RejillaLineasTest, TheScrollKeysMoveTheMarkAndTheViewTogetherWithinTheLines) {
  struct Caso {
    const char* nombre;
    int32_t lineas;
    int32_t actual;
    bool abajo;
    int32_t queda;
    int32_t primera_antes;
    int32_t primera_despues;
  };
  const Caso casos[] = {
      {"down a line", 25, 11, true, 12, 11, 12},
      {"up a line", 25, 12, false, 11, 12, 11},
      {"down from the last line", 25, 25, true, 25, 16, 16},
      {"up from the first line", 25, 1, false, 1, 1, 1},
      {"down with no line current", 3, 0, true, 1, 1, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    base_.Lineas(caso.lineas);
    Cargagrid(p());
    sesion().CursorMovido(caso.actual - sesion().LineaActualGrid());
    Colocacursor(p());
    // Set after Colocacursor, which scrolls by itself and would overwrite the starting view.
    grid().SetTopRow(caso.primera_antes);
    frm().FpbTotal.SetVisible(true);
    (caso.abajo ? frm().CmdAbajo : frm().cmdArriba).Click();
    EXPECT_EQ(sesion().LineaActualGrid(), caso.queda);
    EXPECT_EQ(base_.FilasMarcadas(), std::vector<int32_t>{caso.queda});
    EXPECT_EQ(grid().TopRow(), caso.primera_despues);
    // Every press hides the total key, moving or not.
    EXPECT_FALSE(frm().FpbTotal.Visible());
  }
}

TEST_F(RejillaLineasTest, WithTheOperatorSequenceReadAScrollKeyRunsTheWaiterKeyOnly) {
  p().Parte<AjustesDispositivos>().LlaveDallas = true;
  int operador = 0;
  // Counts the presses instead of running the waiter key; the lambda holds a reference to the
  // local counter, which lives until the test ends.
  base_.puerto_mesas().CmdOperador.ReemplazaEnPrueba([&operador] { ++operador; });
  base_.Lineas(5);
  Cargagrid(p());
  sesion().CursorMovido(3 - sesion().LineaActualGrid());
  Colocacursor(p());
  frm().FpbTotal.SetVisible(true);
  // A reference into the program's state: writing it plays the reader's part, and reading it later
  // shows what the key left there.
  std::string& leido = p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
  leido = "xytdg";
  frm().CmdAbajo.Click();
  EXPECT_EQ(operador, 1);
  // The sequence is used up by the press, so the next one does not run the waiter key again.
  EXPECT_EQ(leido, "");
  // The press is diverted whole: the line stays at 3 and the total key remains visible, which an
  // ordinary press would have hidden.
  EXPECT_EQ(sesion().LineaActualGrid(), 3);
  EXPECT_TRUE(frm().FpbTotal.Visible());
  // Without the sequence the key moves as ever.
  leido = "xy";
  frm().cmdArriba.Click();
  EXPECT_EQ(operador, 1);
  EXPECT_EQ(sesion().LineaActualGrid(), 2);
}

TEST_F(RejillaLineasTest, TheDescriptionAndPriceKeysOpenTheArticleSearch) {
  class Buscador final : public platform::Form {
   public:
    explicit Buscador(Programa& q) : platform::Form(q.Pantalla(), kBuscadorArticulos) {}
  };
  p().Parte<AnfitrionDialogos>().Sustituye(
      kBuscadorArticulos, [](Programa& q) { return std::make_unique<Buscador>(q); });
  // Unloading the form as soon as it is shown ends the modal show, so each Click returns and the
  // next key can be pressed.
  p().Pantalla().user().Whenever(kBuscadorArticulos, [](platform::Form& f) { f.Unload(); });
  frm().CmdDescripcion.Click();
  frm().CmdConsultaPrecio.Click();
  const std::vector<std::string>& shows = p().Pantalla().ModalShows();
  // One modal show for each of the two keys.
  EXPECT_EQ(std::count(shows.begin(), shows.end(), kBuscadorArticulos), 2);
}

}  // namespace
