// The keyboard's side keys on the headless main window: the tariff key,
// the quantity keys and "1ª Venta"; the lines' total text and the weekend
// flag's renewal.

#include "keyboard/teclas_laterales.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "keyboard/rejilla_prueba.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

// Clicks the side keys of a headless sales window, or calls their handler, and reads the outcome
// back from the form, the session and the program's settings. The fixture holds one installation
// per test, so cases in a table share it and each must set every value it depends on. The waiter
// command is swapped for a counter, which lets a test tell a diverted click from one the key
// handled. Two tests go straight to the ticket total and the weekend flag.
class TeclasLateralesTest : public ::testing::Test {
 protected:
  TeclasLateralesTest() {
    base_.puerto_mesas().CmdOperador.ReemplazaEnPrueba([this] { ++operadores_; });
  }

  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  SesionVenta& sesion() { return base_.sesion(); }
  AjustesTarifasArticulos& tarifas() { return p().Parte<AjustesTarifasArticulos>(); }
  // The operator key's sequence is in the keystroke buffer.
  void LlaveLeida() {
    // The flag stays on for the rest of the test, so a later click differs only by the text left
    // in the buffer.
    p().Parte<AjustesDispositivos>().LlaveDallas = true;
    p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
  }

  RejillaPrueba base_;
  int operadores_ = 0;
};

TEST_F(TeclasLateralesTest, TheTariffKeyStepsThroughTheTariffsWithTheirCaptionAndColour) {
  struct Caso {
    const char* nombre;
    int16_t tarifas;
    uint8_t desde;
    const char* texto;  // the name of the tariff it steps to
    uint8_t elegida;
    const char* caption;
    int32_t color;
  };
  // The text before the first & is the caption and the rest is the colour code. "TERRAZA&4" gives
  // "TERRAZA" and 16711680, which is 0xFF0000: blue, since red sits in the low byte (255 is the
  // red name). The count is held between 1 and 10, so with 14 tariffs the step from 10 goes to 1.
  const Caso casos[] = {
      {"from the last back to the first", 3, 3, "Sala", 1, "Sala", 0xFFFFFF},
      {"from the first to the second", 3, 1, "TERRAZA&4", 2, "TERRAZA", 16711680},
      {"a red name", 5, 2, "Barra&1", 3, "Barra", 255},
      {"the last colour code", 5, 3, "Vip&11", 4, "Vip", 8421631},
      {"a code beyond the table is white", 5, 4, "Noche&12", 5, "Noche", 0xFFFFFF},
      {"only the first & splits", 5, 1, "A&B&2", 2, "A", 0xFFFFFF},
      {"an empty code is white", 5, 1, "Patio&", 2, "Patio", 0xFFFFFF},
      {"a chosen tariff beyond the count wraps", 5, 7, "Sala", 1, "Sala", 0xFFFFFF},
      {"a count below 1 keeps tariff 1", 0, 1, "Sala", 1, "Sala", 0xFFFFFF},
      {"a count above 10 stops at 10", 14, 10, "Sala", 1, "Sala", 0xFFFFFF},
      {"ten tariffs reach the tenth", 10, 9, "Diez&10", 10, "Diez", 16576},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    tarifas().MultiNTarifa = c.tarifas;
    tarifas().MultiTextos[c.elegida] = c.texto;
    sesion().EligeTarifa(c.desde);
    // The table's tariff starts equal to the chosen one, so both checks after the click show a
    // step from the same tariff.
    CargaLugarCon(sesion(), [&](LugarMesa& l) { l.TarifaMesa = std::to_string(c.desde); });
    frm().FpbTarifas.Click();
    EXPECT_EQ(sesion().TarifaElegida(), c.elegida);
    EXPECT_EQ(sesion().TarifaMesa(), std::to_string(c.elegida));
    EXPECT_EQ(frm().FpbTarifas.Caption(), c.caption);
    EXPECT_EQ(frm().FpbTarifas.ForeColor(), c.color);
  }
}

TEST_F(TeclasLateralesTest, EveryColourCodeHasItsColour) {
  // Codes are compared as whole text, not as numbers: "4" is blue, while "04" and " 4" fall back
  // to white like any unknown code.
  const std::pair<const char*, int32_t> casos[] = {
      {"0", 0xFFFFFF}, {"1", 0xFF},        {"2", 0xFF00},    {"3", 0xFFFF},    {"4", 0xFF0000},
      {"5", 0x80FF80}, {"6", 0x80C0FF},    {"7", 0xFFC0C0},  {"8", 0xFFC0FF},  {"9", 0xC000C0},
      {"10", 0x40C0},  {"11", 0x8080FF},   {"12", 0xFFFFFF}, {"04", 0xFFFFFF}, {" 4", 0xFFFFFF},
      {"", 0xFFFFFF},  {"azul", 0xFFFFFF},
  };
  for (const auto& [codigo, color] : casos) {
    EXPECT_EQ(ColorCodigoTarifa(codigo), color) << "'" << codigo << "'";
  }
}

TEST_F(TeclasLateralesTest, ShowingATariffReloadsTheChosenTariffFromTheTables) {
  tarifas().MultiTextos[2] = "Terraza&2";
  // The table's tariff text is read as a number with a decimal comma, rounded and held between 1
  // and 10: "2,6" gives 3, "12" gives 10, and "0", an empty text or a word gives 1.
  const std::pair<const char*, uint8_t> casos[] = {
      {"4", 4}, {"2,6", 3}, {"12", 10}, {"0", 1}, {"", 1}, {"Tarifa", 1},
  };
  for (const auto& [mesa, elegida] : casos) {
    SCOPED_TRACE(mesa);
    // No case expects 7, so a chosen tariff that was not reloaded would show.
    sesion().EligeTarifa(7);
    CargaLugarCon(sesion(), [&](LugarMesa& l) { l.TarifaMesa = mesa; });
    // The argument only picks the text and colour shown; the chosen tariff comes from the table,
    // which is why the two differ here.
    frm().Handler<TeclasLaterales>()->PonTextoTarifa("2");
    EXPECT_EQ(frm().FpbTarifas.Caption(), "Terraza");
    EXPECT_EQ(frm().FpbTarifas.ForeColor(), 65280);
    EXPECT_EQ(sesion().TarifaElegida(), elegida);
  }
  // A tariff text that is no number shows tariff 1.
  tarifas().MultiTextos[1] = "Sala&3";
  frm().Handler<TeclasLaterales>()->PonTextoTarifa("x");
  EXPECT_EQ(frm().FpbTarifas.Caption(), "Sala");
  EXPECT_EQ(frm().FpbTarifas.ForeColor(), 65535);
}

TEST_F(TeclasLateralesTest, TheQuantityKeysPresetTheNextArticlesQuantity) {
  struct Caso {
    int16_t indice;
    const char* cantidad;
    bool pregunta;
  };
  // The index is the quantity itself, except that key 0 asks for one. Key 0 must stay last: the
  // check after the loop relies on the "1" it leaves.
  const Caso casos[] = {
      {3, "3", false}, {2, "2", false}, {5, "5", false}, {4, "4", false}, {0, "1", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.indice);
    EstadoNucleo& n = p().Nucleo();
    // These marks match no value that key 0 writes, so the checks can tell a field left alone from
    // one set again.
    n.TextoMensaje = "antes";
    n.ValorIntroducido = "7";
    n.ParametroDialogo = "X";
    frm().txtCantidad.SetText("9");
    frm().Numeros[c.indice].Click();
    EXPECT_EQ(frm().txtCantidad.Text(), c.cantidad);
    EXPECT_EQ(n.TextoMensaje, c.pregunta ? "Nueva cantidad" : "antes");
    EXPECT_EQ(n.ValorIntroducido, c.pregunta ? "1" : "7");
    EXPECT_EQ(n.ParametroDialogo, c.pregunta ? "" : "X");
  }
  // There is no key 1; a click of another index changes nothing but ends
  // the action.
  int32_t error = 0;
  try {
    // The lookup itself throws, before any click could happen, so the handler is called directly
    // below to reach an index without a key.
    frm().Numeros[1];
  } catch (const platform::Error& e) {
    error = e.number();
  }
  EXPECT_EQ(error, platform::kNoSuchControlElement);
  frm().Handler<TeclasLaterales>()->Numeros_Click(7);
  EXPECT_EQ(frm().txtCantidad.Text(), "1");
}

TEST_F(TeclasLateralesTest, FirstSalePutsTheQuantityBackToOne) {
  // Moves the quantity off 1 first; otherwise the reset could pass without doing anything.
  frm().Numeros[4].Click();
  ASSERT_EQ(frm().txtCantidad.Text(), "4");
  frm().LblUltimaVenta.Click();
  EXPECT_EQ(frm().txtCantidad.Text(), "1");
  EXPECT_EQ(frm().LblUltimaVenta.Caption(), "1ª Venta");
}

TEST_F(TeclasLateralesTest, AnOperatorKeyRunsTheWaiterKeyInsteadOfTheSideKey) {
  // With five tariffs a step from 1 would reach 2, so a tariff still at 1 proves the click was
  // diverted.
  tarifas().MultiNTarifa = 5;
  LlaveLeida();
  frm().FpbTarifas.Click();
  EXPECT_EQ(sesion().TarifaElegida(), 1);
  EXPECT_EQ(operadores_, 1);
  // Running the waiter key uses up the sequence, so it must be put back before the next click.
  EXPECT_EQ(p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido, "");
  LlaveLeida();
  frm().txtCantidad.SetText("1");
  frm().Numeros[3].Click();
  EXPECT_EQ(frm().txtCantidad.Text(), "1");
  EXPECT_EQ(operadores_, 2);
  // Without the sequence the keys work, the buffer kept.
  p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12";
  frm().FpbTarifas.Click();
  frm().Numeros[3].Click();
  EXPECT_EQ(sesion().TarifaElegida(), 2);
  EXPECT_EQ(frm().txtCantidad.Text(), "3");
  EXPECT_EQ(operadores_, 2);
  EXPECT_EQ(p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido, "12");
}

TEST(TotalTicketTextoTest, AddsEachLinesVatUnlessThePricesIncludeIt) {
  auto linea = [](double precio, double iva) {
    LineaPedido l;
    l.Precio = precio;
    l.IvaArticulo = iva;
    return l;
  };
  // Element 0 is no line, whatever it holds.
  const std::vector<LineaPedido> lineas = {linea(99, 0), linea(10, 10), linea(10, 21)};
  // 10 with 10% is 11,00 and 10 with 21% is 12,10, together 23,10; the 99 in element 0 is left
  // out.
  EXPECT_EQ(TotalTicketTexto(lineas, false), "23,10");
  EXPECT_EQ(TotalTicketTexto(lineas, true), "20,00");
  // No rounding per line: 0,333 x 3 with 10% is 1,0989, shown 1,10.
  const std::vector<LineaPedido> tercios = {
      {}, linea(0.333, 10), linea(0.333, 10), linea(0.333, 10)};
  // Each line is 0,3663. Rounded one by one they would be 0,37 and add up to 1,11.
  EXPECT_EQ(TotalTicketTexto(tercios, false), "1,10");
  // A list holding only element 0 and a list with no elements both total zero.
  EXPECT_EQ(TotalTicketTexto({{}}, false), "0,00");
  EXPECT_EQ(TotalTicketTexto({}, true), "0,00");
}

TEST_F(TeclasLateralesTest, TheWeekendFlagIsOnlyEverTurnedOff) {
  // The test day, 15/12/2026, is a Tuesday ("M"); the next one a Wednesday.
  struct Caso {
    const char* nombre;
    int dias_despues;
    bool antes;
    const char* dias;
    bool despues;
  };
  // A day is a weekend day when its letter is in the list: "SDM" holds Tuesday's M, so the flag
  // stays on, and "SD" does not. One day later the letter is X. The first case shows that a
  // matching letter alone does not turn the flag on.
  const Caso casos[] = {
      {"off stays off, even on a weekend letter", 0, false, "M", false},
      {"on with no weekend letters goes off", 0, true, "", false},
      {"on stays on when today is a weekend day", 0, true, "SDM", true},
      {"on goes off on another day", 0, true, "SD", false},
      {"the accented day name has its letter", 1, true, "X", true},
      {"a letter is matched in its case", 1, true, "x", false},
  };
  FinSemanaTarifas& fin = p().Parte<FinSemanaTarifas>();
  EXPECT_FALSE(fin.HoyFinSemana) << "the start-up leaves it off";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    base_.prueba().reloj().SetNow(
        platform::DateTime::FromCivil(2026, 12, 15 + c.dias_despues, 12, 0, 0));
    // SigueFinSemana may clear the flag, so each case sets it anew together with the letters.
    fin.HoyFinSemana = c.antes;
    fin.DiasFinSemana = c.dias;
    SigueFinSemana(p());
    EXPECT_EQ(fin.HoyFinSemana, c.despues);
  }
}

}  // namespace
