// The editor's new price of a line: the code, the printed lines, the
// amount asked on the keypad, the log row, the camera feed and a failing
// step, on both layouts of the line store.

#include "editor/precio_linea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "core/clave.h"
#include "data/usuarios.h"
#include "editor/operaciones_editor_prueba.h"

namespace {

using Textos = std::vector<std::string>;

// Plays a person changing the amount of a line in the editor and checks what CambiarPrecioLinea
// leaves behind. Each test stores a line, opens it with Edita and queues the answers of the
// dialogs, which must happen before the call because the dialogs are answered while it runs. The
// stored lines, the Anulaciones rows, the messages and whether the editor is still open are then
// compared with what is expected. The tests run once for each layout of the line store.
class PrecioLineaTest : public OperacionesEditorTest {
 protected:
  // Quantity 4 at 1,25: an amount of 5.
  std::string LineaDeCuatro(bool impresa, bool cocina) {
    Nueva n;
    n.cantidad = 4;
    n.punitario = 1.25;
    n.precio = 5;
    n.impresa = impresa;
    n.cocina = cocina;
    return Linea(n);
  }
  // The code keypad's answer the next time it shows: the digits typed and
  // accepted, or given up ("").
  void Codigo(const std::string& codigo) {
    // The code is captured by value because the handler runs later, when the keypad shows, and
    // callers pass a literal whose temporary string is gone by then.
    p().Pantalla().user().When("FrmClave", [codigo](platform::Form& f) {
      auto& c = static_cast<FrmClave&>(f);
      if (codigo.empty()) {
        c.Unload();
        return;
      }
      // The digit picks its key by index, '7' giving 7, so a code here may hold digits only.
      for (char digito : codigo) c.Numeros[static_cast<int16_t>(digito - '0')].Click();
      c.Aceptarr[0].Click();
      // A code the keypad refuses stays on it: the person gives up.
      if (c.HasWindow()) c.Unload();
    });
  }
  void ClaveGuardada(const std::string& valor) {
    // The value is a comma-separated list of codes: with "1234,99" stored, 99 alone is accepted.
    p().Parte<ClavesAccesoPrograma>().ClavesAcceso = {{}, {"NUEVO_PVP", valor}};
  }
};

// The amount typed is for the whole line: 6,004 is rounded to 6, and the unit price becomes 6 / 4
// = 1,5. The flags in the log row tell whether the line had been printed or sent to the kitchen.
TEST_P(PrecioLineaTest, TheAmountIsRoundedTheUnitPriceFollowsAndTheChangeIsLogged) {
  struct Caso {
    const char* que;
    bool impresa;
    bool cocina;
    bool permite_borrado;
    const char* banderas;  // Impreso, ImpresoLugar of the row; "" refused
  };
  const Caso casos[] = {
      {"not printed", false, false, false, "00"},
      {"sent to the kitchen", false, true, false, "01"},
      {"printed, printed lines may change", true, false, true, "10"},
      {"printed", true, false, false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Emptied for each case so that the log comparison sees only that case's row; the lines
    // themselves pile up, hence the lookup by nlinea and Lineas().back().
    mesa_.Sql("DELETE FROM Anulaciones");
    const std::string nlinea = LineaDeCuatro(c.impresa, c.cocina);
    Edita(nlinea);
    p().Parte<AjustesVenta>().PermiteBorrado = c.permite_borrado;
    // Dialogs and messages add up over the cases, so the refusal is judged against the counts
    // taken before the call.
    const int teclados = Mostrados(kDialogoTecladoNumerico);
    const size_t mensajes = mesa_.Mensajes().size();
    Teclado("6,004");
    CambiarPrecioLinea(p());
    // One layout keeps the lines in mesas, the other in a table named after the table number.
    const std::string linea = mesa_.Valor(Servidor() ? "SELECT Precio FROM mesas WHERE nlinea = ?"
                                                     : "SELECT Precio FROM [12] WHERE nlinea = ?",
                                          {std::stoi(nlinea)});
    if (*c.banderas == '\0') {
      EXPECT_EQ(Mostrados(kDialogoTecladoNumerico), teclados) << "no price is asked";
      EXPECT_EQ(linea, "5");
      EXPECT_EQ(Anulaciones(), Textos{});
      ASSERT_EQ(mesa_.Mensajes().size(), mensajes + 1);
      EXPECT_EQ(mesa_.Mensajes().back(), "Esta linea esta impresa, no se puede modificar");
      EXPECT_TRUE(EditorAbierto());
      continue;
    }
    EXPECT_EQ(prompt_, "Introduzca el nuevo precio");
    EXPECT_EQ(ofrecido_, "5,00") << "the grid's amount is offered";
    EXPECT_EQ(linea, "6");
    EXPECT_EQ(Lineas().back(), "101 4 6 1,5");
    EXPECT_EQ(Anulaciones(),
              Textos{std::string("*** CAMBIO Ensalada 1,25->1,5|1|") + c.banderas + "|000|0|00"});
    EXPECT_FALSE(EditorAbierto());
  }
  EXPECT_EQ(Stock("101"), "10") << "a price moves no stock";
  EXPECT_EQ(Cocina(), "") << "the kitchen hears nothing of a price";
}

TEST_P(PrecioLineaTest, TheCodeIsAskedOnTheKeypadAndNoEarlierAnswerStandsForIt) {
  p().Parte<AjustesVenta>().ClaveNuevoPrecio = true;
  ClaveGuardada("1234,99");
  const std::string nlinea = LineaDeCuatro(true, false);
  // Opened once for the three cases: a code given up or wrong leaves the editor open on the same
  // line, and the right one comes last because it closes it.
  Edita(nlinea);
  struct Caso {
    const char* que;
    const char* codigo;
    bool cambia;
  };
  const Caso casos[] = {
      {"given up", "", false}, {"wrong", "55", false}, {"one of the codes", "99", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // What an earlier prompt left must not count as this one's answer.
    n().ValorIntroducido = "1234";
    // 1234 is one of the stored codes, so reading this leftover instead of the keypad's answer
    // would let the first two cases change the price.
    n().Cancelado = false;
    Codigo(c.codigo);
    // Only the right code gets as far as the price keypad; 8 / 4 then gives the unit price of 2.
    if (c.cambia) Teclado("8");
    CambiarPrecioLinea(p());
    EXPECT_EQ(Lineas().back(), c.cambia ? "101 4 8 2" : "101 4 5 1,25");
    EXPECT_EQ(EditorAbierto(), !c.cambia);
    if (*c.codigo != '\0') {
      EXPECT_NE(n().ValorIntroducido, c.codigo) << "the code does not outlive its check";
    }
  }
  EXPECT_EQ(Mostrados("FrmClave"), 3);
  EXPECT_EQ(Anulaciones().size(), 1u);
  // The wrong code typed must not be readable in the log either.
  for (const std::string& linea : mesa_.Log()) EXPECT_EQ(linea.find("55"), std::string::npos);

  // No code stored asks none, and only for this change: once one is
  // stored it is asked again.
  ClaveGuardada("");
  Edita(LineaDeCuatro(false, false));
  Teclado("8");
  CambiarPrecioLinea(p());
  // Still the three showings of the loop above, so the empty stored value opened no keypad.
  EXPECT_EQ(Mostrados("FrmClave"), 3);
  EXPECT_EQ(Lineas().back(), "101 4 8 2");
  ClaveGuardada("77");
  Edita(LineaDeCuatro(false, false));
  Codigo("77");
  Teclado("8");
  CambiarPrecioLinea(p());
  EXPECT_EQ(Mostrados("FrmClave"), 4);
  EXPECT_TRUE(p().Parte<AjustesVenta>().ClaveNuevoPrecio);
}

TEST_P(PrecioLineaTest, AGivenUpOrUnreadablePriceChangesNothing) {
  const std::string nlinea = LineaDeCuatro(false, false);
  Edita(nlinea);
  Teclado("");
  CambiarPrecioLinea(p());
  EXPECT_FALSE(EditorAbierto()) << "given up, the editor closes";
  EXPECT_EQ(Lineas(), Textos{"101 4 5 1,25"});

  // Opened again because giving up closed the editor, whereas the unreadable answer below must
  // leave it open for another try.
  Edita(nlinea);
  // Scripted by hand to give an accepted answer that is no number, which takes a different path
  // from a cancelled one.
  GuionDialogo(p(), kDialogoTecladoNumerico, [this] {
    n().ValorIntroducido = "seis";
    n().Cancelado = false;
  });
  CambiarPrecioLinea(p());
  EXPECT_TRUE(EditorAbierto());
  EXPECT_EQ(mesa_.Mensajes().back(), "El precio introducido no es un número");
  EXPECT_EQ(Lineas(), Textos{"101 4 5 1,25"});
  EXPECT_EQ(Anulaciones(), Textos{});
}

// An amount within the bound whose unit price is not: refused naming the
// line, nothing written, the editor left open.
TEST_P(PrecioLineaTest, AnAmountWhoseUnitPriceNoTillHoldsIsRefused) {
  Nueva n;
  n.cantidad = 0.5;
  n.punitario = 2;
  n.precio = 1;
  Edita(Linea(n));
  // Divided by the quantity of 0,5 this gives 19999999998, which the message shows as 2e+10.
  Teclado("9999999999");
  CambiarPrecioLinea(p());
  EXPECT_TRUE(EditorAbierto());
  EXPECT_EQ(mesa_.Mensajes().back(), "No se cambia Ensalada: Punitario fuera de limites (2e+10)");
  EXPECT_EQ(Lineas(), Textos{"101 0,5 1 2"});
  EXPECT_EQ(Anulaciones(), Textos{});
}

TEST_P(PrecioLineaTest, TheCameraFeedHearsOfAFreeLineAsAnAlert) {
  ConCamaras();
  Edita(LineaDeCuatro(false, false));
  Teclado("0");
  CambiarPrecioLinea(p());
  EXPECT_EQ(Camaras(), "*** ALERTA\r\nEnsalada\r\n");
  EXPECT_EQ(Lineas().back(), "101 4 0 0");
  // An amount above zero is announced by the article's name alone, without the alert heading.
  Edita(LineaDeCuatro(false, false));
  Teclado("9");
  CambiarPrecioLinea(p());
  EXPECT_EQ(Camaras(), "Ensalada\r\n");
}

TEST_P(PrecioLineaTest, AFailingLogRowLeavesTheLineAsItWasAndClosesTheEditor) {
  Edita(LineaDeCuatro(false, false));
  // Any statement naming Anulaciones fails, so the new price can't be kept without its log row:
  // both are stored or neither is.
  mesa_.inst().FallaSi(
      [](const std::string& sql) { return sql.find("Anulaciones") != std::string::npos; });
  Teclado("6");
  CambiarPrecioLinea(p());
  // Lifted before the checks, since reading the log rows back names the same table.
  mesa_.inst().FallaSi(nullptr);
  EXPECT_EQ(Lineas(), Textos{"101 4 5 1,25"});
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_FALSE(EditorAbierto());
  ASSERT_FALSE(mesa_.Log().empty());
  // Searching backwards from position 0 makes this a test of the prefix only.
  EXPECT_EQ(mesa_.Log().back().rfind("CambiarPrecioLinea ", 0), 0u) << mesa_.Log().back();
  // The list says it in plain words; the log keeps the error's text.
  EXPECT_EQ(mesa_.Mensajes().back(), "No se ha podido cambiar la línea: error en la base de datos");
}

TEST_P(PrecioLineaTest, ALineAnotherTillRemovedIsReported) {
  const std::string nlinea = LineaDeCuatro(false, false);
  Edita(nlinea);
  // The row goes after the editor has opened, so the editor still holds a line that the store no
  // longer has.
  mesa_.Sql(Servidor() ? "DELETE FROM mesas" : "DELETE FROM [12]");
  CambiarPrecioLinea(p());
  EXPECT_EQ(mesa_.Mensajes().back(), "Este producto ya ha sido borrado por otro usuario");
  EXPECT_FALSE(EditorAbierto());
  EXPECT_EQ(Anulaciones(), Textos{});
}

INSTANTIATE_TEST_SUITE_P(Dialectos, PrecioLineaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
