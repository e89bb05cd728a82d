// The editor's new quantity of a line: the amount it gives, the day stock,
// the log row, the kitchen's modification notice and a failing step, on
// both layouts of the line store.

#include "editor/cantidad_linea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "core/ajustes_instalacion.h"
#include "editor/operaciones_editor_prueba.h"
#include "platform/regional_numbers.h"

namespace {

using Textos = std::vector<std::string>;

// The tests open a line with Edita, script the numeric keypad with Teclado or GuionDialogo and
// call CambiarCantidadLinea. The lines used start with 2 units at 1.5 unless a case changes the
// prices, so most expected figures follow from those.
class CantidadLineaTest : public OperacionesEditorTest {
 protected:
  // The stock as a number, since a typed quantity may have decimals and the differences have to be
  // computed.
  double StockNumero() { return platform::CDbl(Stock("101")); }
};

// Zero as the old amount does not make a line an invitation; the "Invita." at the start of its
// description does. The two cases with amount 0 differ in that alone: one stays at 0, the other
// becomes 3 x 1.5 = 4.5.
TEST_P(CantidadLineaTest, TheAmountIsQuantityTimesUnitPriceAndOnlyAnInvitedLineStaysFree) {
  struct Caso {
    const char* que;
    const char* descripcion;
    bool impresa;
    double punitario;
    double precio;
    const char* cantidad;
    const char* linea;
    const char* anulacion;
  };
  // The stored quantity keeps its decimals while the amount is rounded to two: 1.2346 x 1.5 =
  // 1.8519 gives 1,85. The log text shows two decimals for both, hence 1,23. In its flags the
  // first digit is printed and the second sent.
  const Caso casos[] = {
      {"not printed", "Ensalada", false, 1.5, 3, "3", "101 3 4,5 1,5",
       "*** CAMBIO Ensalada 2,00x1,50->3,00x1,50|1|00|000|0|00"},
      {"printed, quantity as typed", "Ensalada", true, 1.5, 3, "1,2346", "101 1,2346 1,85 1,5",
       "*** CAMBIO Ensalada 2,00x1,50->1,23x1,50|1|10|000|0|00"},
      {"invited", "Invita.Ensalada", false, 1.5, 0, "3", "101 3 0 1,5",
       "*** CAMBIO Invita.Ensalada 2,00x1,50->3,00x1,50|1|00|000|0|00"},
      // An earlier quantity of 0 left nothing to pay; the line is no
      // invitation.
      {"left at nothing", "Ensalada", false, 1.5, 0, "3", "101 3 4,5 1,5",
       "*** CAMBIO Ensalada 2,00x1,50->3,00x1,50|1|00|000|0|00"},
      {"printed and returned", "Ensalada", true, -1.5, -3, "3", "101 3 -4,5 -1,5",
       "*** CAMBIO Ensalada 2,00x-1,50->3,00x-1,50|1|10|000|0|00"},
  };
  // Two of the cases have a printed line, which may change only with this setting on.
  p().Parte<AjustesVenta>().PermiteBorrado = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    mesa_.Sql("DELETE FROM Anulaciones");
    Nueva n;
    n.descripcion = c.descripcion;
    n.punitario = c.punitario;
    n.precio = c.precio;
    n.impresa = c.impresa;
    // Lines from earlier cases stay on the table, so the checks look at the last one.
    Edita(Linea(n));
    // Stock carries over from case to case, so it is measured as a difference.
    const double stock = StockNumero();
    Teclado(c.cantidad);
    CambiarCantidadLinea(p());
    EXPECT_EQ(prompt_, "Introduzca la nueva cantidad");
    // The keypad opens with the line's present quantity.
    EXPECT_EQ(ofrecido_, "2");
    EXPECT_EQ(Lineas().back(), c.linea);
    EXPECT_EQ(Anulaciones(), Textos{c.anulacion});
    // The stock falls by new minus old quantity: from 2 to 3 takes 1 unit, and from 2 to 1.2346
    // gives back 0.7654.
    EXPECT_DOUBLE_EQ(stock - StockNumero(), platform::CDbl(c.cantidad) - 2);
    EXPECT_FALSE(EditorAbierto());
  }
  EXPECT_EQ(Cocina(), "") << "lines never sent get no notice";
}

// The refusal comes before the keypad is shown, and the editor stays open with line, log and stock
// as they were.
TEST_P(CantidadLineaTest, APrintedLineIsRefusedWhilePrintedLinesMayNotChange) {
  Nueva n;
  n.impresa = true;
  Edita(Linea(n));
  Teclado("5");
  CambiarCantidadLinea(p());
  EXPECT_EQ(Mostrados(kDialogoTecladoNumerico), 0);
  EXPECT_EQ(mesa_.Mensajes().back(), "Esta linea esta impresa, no se puede modificar");
  EXPECT_TRUE(EditorAbierto());
  EXPECT_EQ(Lineas(), Textos{"101 2 3 1,5"});
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_EQ(Stock("101"), "10");
}

TEST_P(CantidadLineaTest, ANumberHandedBackBesideTheQuantityIsTheNewUnitPrice) {
  Edita(Linea(Nueva{}));
  // ParametroDialogo works both ways: it tells the keypad what is asked, "cantidad", and can bring
  // back a unit price. Here 3 units at the returned price of 2 make 6. It must be empty afterwards
  // so that the next dialog does not inherit it.
  GuionDialogo(p(), kDialogoTecladoNumerico, [this] {
    EXPECT_EQ(n().ParametroDialogo, "cantidad");
    n().ValorIntroducido = "3";
    n().ParametroDialogo = "2";
    n().Cancelado = false;
  });
  CambiarCantidadLinea(p());
  EXPECT_EQ(Lineas(), Textos{"101 3 6 2"});
  EXPECT_EQ(Anulaciones(), Textos{"*** CAMBIO Ensalada 2,00x1,50->3,00x2,00|1|00|000|0|00"});
  EXPECT_EQ(n().ParametroDialogo, "");
  EXPECT_EQ(d().Punitario, "2");
}

// The two ways of giving no quantity end differently: giving up closes the editor, while text that
// is not a number is reported and leaves it open for another try.
TEST_P(CantidadLineaTest, AGivenUpOrUnreadableQuantityChangesNothing) {
  const std::string nlinea = Linea(Nueva{});
  Edita(nlinea);
  // An earlier dialog's answer does not stand for this one.
  n().Cancelado = false;
  n().ValorIntroducido = "7";
  Teclado("");
  CambiarCantidadLinea(p());
  EXPECT_FALSE(EditorAbierto());
  Edita(nlinea);
  GuionDialogo(p(), kDialogoTecladoNumerico, [this] {
    n().ValorIntroducido = "tres";
    n().Cancelado = false;
  });
  CambiarCantidadLinea(p());
  EXPECT_TRUE(EditorAbierto());
  EXPECT_EQ(mesa_.Mensajes().back(), "La cantidad introducida no es un número");
  EXPECT_EQ(Lineas(), Textos{"101 2 3 1,5"});
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_EQ(Stock("101"), "10");
}

// The keypad takes a quantity within the till's bound whose line is not:
// the editor refuses it naming the line, writes nothing and stays open.
TEST_P(CantidadLineaTest, AQuantityWhoseLineNoTillHoldsIsRefusedAndNothingIsWritten) {
  Edita(Linea(Nueva{}));
  // At 1.5 a unit this gives an amount of about 1.5e+10, the figure in the message.
  Teclado("9999999999");
  CambiarCantidadLinea(p());
  EXPECT_TRUE(EditorAbierto());
  EXPECT_EQ(mesa_.Mensajes().back(), "No se cambia Ensalada: Precio fuera de limites (1.5e+10)");
  EXPECT_EQ(Lineas(), Textos{"101 2 3 1,5"});
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_EQ(Stock("101"), "10");
  // One a till holds is taken.
  Teclado("999");
  // Works without another Edita because the refusal left the editor open; 999 x 1.5 = 1498.5.
  CambiarCantidadLinea(p());
  EXPECT_EQ(Lineas(), Textos{"101 999 1498,5 1,5"});
}

// The notice goes out once the change is stored, so a printer that fails later in the test cannot
// undo it.
TEST_P(CantidadLineaTest, ASentLineReachesItsPlaceAsAModificationAfterTheChange) {
  Nueva n;
  n.cocina = true;
  const std::string nlinea = Linea(n);
  Edita(nlinea);
  Teclado("3");
  CambiarCantidadLinea(p());
  const std::string chit = Cocina();
  EXPECT_NE(chit.find("Modificaci"), std::string::npos) << chit;
  EXPECT_NE(chit.find("Articulo Original"), std::string::npos) << chit;
  EXPECT_NE(chit.find("Ensalada"), std::string::npos) << chit;
  const Textos mensajes = mesa_.Mensajes();
  EXPECT_NE(std::find(mensajes.begin(), mensajes.end(),
                      "Se envia el producto MODIFICADO al lugar de preparación "),
            mensajes.end());
  EXPECT_EQ(Lineas(), Textos{"101 3 4,5 1,5"});
  EXPECT_EQ(Anulaciones(), Textos{"*** CAMBIO Ensalada 2,00x1,50->3,00x1,50|1|01|000|0|00"});

  // A kitchen printer that cannot be reached is reported; the change
  // stays.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT7",
                     mesa_.inst().prueba().Fichero("no/LPT7"));
  // A successful change closes the editor, so the line is opened again before the second one, now
  // from 3 to 5 units.
  Edita(nlinea);
  Teclado("5");
  CambiarCantidadLinea(p());
  EXPECT_EQ(Lineas(), Textos{"101 5 7,5 1,5"});
  bool avisado = false;
  for (const std::string& m : mesa_.Mensajes()) {
    avisado |= m.rfind("No se pudo imprimir en LPT7 la mesa 12", 0) == 0;
  }
  EXPECT_TRUE(avisado);
  EXPECT_FALSE(EditorAbierto());
}

// The failing statement comes when the line has already been rewritten, so finding the old
// quantity and no log row shows that they share a transaction with the stock.
TEST_P(CantidadLineaTest, AFailingStepLeavesLineLogAndStockAsTheyWere) {
  Edita(Linea(Nueva{}));
  // The day stock is written after the line.
  mesa_.inst().FallaSi(
      [](const std::string& sql) { return sql.find("MaestroArticulos") != std::string::npos; });
  Teclado("4");
  CambiarCantidadLinea(p());
  mesa_.inst().FallaSi(nullptr);
  EXPECT_EQ(Lineas(), Textos{"101 2 3 1,5"});
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_EQ(Stock("101"), "10");
  EXPECT_FALSE(EditorAbierto());
  EXPECT_EQ(mesa_.Log().back().rfind("CambiarCantidadLinea ", 0), 0u);
}

TEST_P(CantidadLineaTest, TheCameraFeedHearsOfAQuantityOfNoneAsAnAlert) {
  // The feed has to be on before the change for it to be captured.
  ConCamaras();
  Edita(Linea(Nueva{}));
  Teclado("0");
  CambiarCantidadLinea(p());
  EXPECT_EQ(Camaras(), "*** ALERTA\r\nEnsalada\r\n");
  // A quantity of zero does not delete the line: it stays with amount 0 and keeps its unit price.
  EXPECT_EQ(Lineas(), Textos{"101 0 0 1,5"});
}

// Each test runs on both dialects, with the same expected texts.
INSTANTIATE_TEST_SUITE_P(Dialectos, CantidadLineaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
