// The entry line's helpers: abandoning an entry, the modifier hand-over
// and the tariff price of an article being entered.

#include "keyboard/linea_entrada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/lugar_mesa_prueba.h"
#include "comun/programa_prueba.h"
#include "config/horarios_tarifa.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "keyboard/mesa_guardada.h"
#include "masterdata/boton_articulo.h"
#include "platform/datetime.h"

namespace {

// Checks the entry line's helpers against a test installation where table 12 stands at place 1.
// State is set through the main window's controls, the sales session and the tariff schedules; a
// helper then runs on the program object, and the test reads the same places back. The window is
// fetched on demand, and since its load empties the current table, a test that needs stored lines
// must fetch it before opening the table.
class LineaEntradaTest : public ::testing::Test {
 protected:
  // The installation has to exist first, because the table and its place are inserted through its
  // database connection.
  LineaEntradaTest() {
    CreaInstalacionPrueba(prueba_);
    MesaDoceEnSala(p());
  }
  Programa& p() { return prueba_.p(); }
  SesionVenta& Sesion() { return p().Parte<SesionVenta>(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }

  ProgramaPrueba prueba_;
};

TEST_F(LineaEntradaTest, AbandoningAnEntryKeepsTheCodeAndDropsTheRestWithItsModifiers) {
  FrmVentasTactilSuper& frm = Ventana();
  frm.TxtCodigo.SetText("101");
  frm.TxtDescripcion.SetCaption("Caña");
  frm.txtCantidad.SetText("2");
  frm.txtPrecio.SetText("2,50");
  Sesion().EligeCalificadores({7, 8, 0, 0, 0});
  // Turns the choice into pending modifiers, so the abandoned entry has some to lose.
  Sesion().EsperanCalificadoresElegidos();

  borrarlinea(p());

  EXPECT_EQ(frm.TxtCodigo.Text(), "101");
  EXPECT_EQ(frm.TxtDescripcion.Caption(), "");
  EXPECT_EQ(frm.txtCantidad.Text(), "");
  EXPECT_EQ(frm.txtPrecio.Text(), "");
  EXPECT_EQ(Sesion().CalificadoresPendientes(), (std::array<int16_t, 6>{}));
}

TEST_F(LineaEntradaTest, TheModifierChoiceGoesToTheEntryOrToTheLineAtTheCursor) {
  SesionVenta& s = Sesion();
  s.EligeCalificadores({3, 9, 0, 0, 0});
  anadecalificadores(p());
  // Five modifiers are chosen but six slots come back: slot 0 stays 0 and the choice starts at
  // slot 1.
  EXPECT_EQ(s.CalificadoresPendientes(), (std::array<int16_t, 6>{0, 3, 9, 0, 0, 0}));

  // The window's load empties the current table: it comes first.
  Ventana();
  ValoresLineaMesa segunda = LineaGuardada("12", "102");
  // Index 2 here is the line's third modifier. It must end as 0, which shows that the new choice
  // replaces the whole set instead of filling gaps.
  segunda.Calificador[2] = "5";
  AbreMesaGuardada(p(), "12", {LineaGuardada("12", "101"), segunda});
  // CursorMovido takes a shift, not a row, so subtracting the current row lands on row 2 from
  // anywhere.
  s.CursorMovido(2 - s.LineaActualGrid());
  AnadeCalificadores2(p());
  const LineaPedido& l = s.LineasMesa[2];
  EXPECT_EQ(l.Calificador1, 3);
  EXPECT_EQ(l.Calificador2, 9);
  EXPECT_EQ(l.Calificador3, 0);
  EXPECT_EQ(s.LineasMesa[1].Calificador1, 0);

  // A cursor past the last line changes nothing and logs the failure (the
  // daily log writes a repeated line once).
  s.CursorMovido(3 - s.LineaActualGrid());
  AnadeCalificadores2(p());
  const std::vector<std::string> log = prueba_.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("adeCalificadores2"), std::string::npos) << log.back();
  // Two lines plus the unused element 0.
  EXPECT_EQ(s.LineasMesa.size(), 3u);
}

TEST_F(LineaEntradaTest, TheEntryPricesByTheDayTypeShownAndThePlacesSchedules) {
  // Schedule 1 gives tariff 2 and schedule 3 tariff 5, all day, every day.
  HorariosTarifaMemoria& h = p().Parte<HorariosTarifaMemoria>();
  h.ReDim();
  for (int horario : {1, 3}) {
    for (int dia = 1; dia <= 7; ++dia) {
      // Half-hour slots counted from 1: slot 2 runs from 0:30 to 1:00, and slot 48 from 23:30 to
      // 0:00 of the same date, as the modulo wraps. Every day is filled alike, so the result does
      // not hang on when the test runs.
      for (int franja = 1; franja <= 48; ++franja) {
        FranjaHorario& f = h(horario, dia, franja);
        f.HoraIni =
            platform::DateTime::FromCivil(1899, 12, 30, (franja - 1) / 2, ((franja - 1) % 2) * 30);
        f.HoraFin =
            platform::DateTime::FromCivil(1899, 12, 30, (franja % 48) / 2, (franja % 2) * 30);
        f.Tarifa = horario == 1 ? 2 : 5;
      }
    }
  }
  BotonArticulo a;
  a.Pvp1 = 1.5;
  a.Pvp2 = 2.25;
  a.Pvp5 = 5;
  const PreciosTarifa pvp = PreciosDe(a);
  EXPECT_EQ(pvp[0], "1,5");
  // Prices are indexed from 0, so tariff 2 is pvp[1]; an amount never set reads "0".
  EXPECT_EQ(pvp[9], "0");

  SesionVenta& s = Sesion();
  CargaLugarCon(s, [&](LugarMesa& l) {
    l.TarifaMesa = "1";
    l.TarifaFinsemanaMesa = "3";
    l.TarifaNocturnaMesa = "3";
    l.TarifaFestivoMesa = "1";
  });
  struct Caso {
    const char* tipo_dia;
    const char* precio;
  } casos[] = {{"Normal", "2,25"}, {"Fin Semana", "5"}, {"Nocturna", "5"}, {"Festivo", "2,25"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo_dia);
    Ventana().LblTarifa.SetCaption(c.tipo_dia);
    // For "Fin Semana" the place names schedule 3, which gives tariff 5 and so Pvp5, "5". Pvp1 is
    // no expected answer, so falling back to it would fail.
    EXPECT_EQ(PrecioTarifaEntrada(p(), pvp), c.precio);
  }
}

}  // namespace
