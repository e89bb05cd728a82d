// The discount of one line: the percentage asked on the number keypad, the
// new unit price, amount and mark in the line store, the refusals, the
// code, and the editor closing or staying open.

#include "editor/descuento_linea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "editor/invitaciones.h"
#include "editor/linea_editada_prueba.h"
#include "platform/regional_text.h"

namespace {

using platform::Variant;

// Runs AplicarDescuentoLinea on a line kept in either store layout and reads back what was
// written. Each test stores a line, opens the editor on it, queues what the waiter will type and
// only then presses the key, because the prompts come up during the press. Guardado reads the
// store by line number, and EditorAbierto tells how the operation ended. Tests with several cases
// build a fresh LineaEditada for each, so no answer or setting passes from one to the next.
class DescuentoLineaTest : public EditorDosDialectos {};

TEST_P(DescuentoLineaTest, ThePercentageLowersPriceAndAmountAndMarksTheLine) {
  struct Caso {
    const char* nombre;
    std::string tipo;
    std::string porcentaje;
    // The unit price keeps its decimals: 2.45 less 12.5 per cent is 2.14375.
    double punitario;
    // The amount is rounded to two decimals: 3 x 2.205 is 6.615, stored as 6.62, and 3 x 1.225 is
    // 3.675, stored as 3.68.
    double precio;
  };
  // 3 x 2.45: 7.35 before.
  const Caso casos[] = {
      {"ten per cent", "N", "10", 2.205, 6.62},
      {"a fraction", "N", "12,5", 2.14375, 6.43},
      {"all of it", "N", "100", 0, 0},
      {"a menu", "M", "10", 2.205, 6.62},
      {"a fast-food menu", "F", "50", 1.225, 3.68},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    LineaEditada t(GetParam());
    const std::string n = t.Mesa({LineaDe("101", "Caña d'or", 3, 2.45, caso.tipo)})[0];
    t.Edita(1);
    // The keypad starts from "0", whatever an earlier prompt left.
    t.p().Nucleo().ValorIntroducido = "55";
    // A cancel left over from before must not be read as the answer of this keypad.
    t.p().Nucleo().Cancelado = true;
    t.TecleaNumero(caso.porcentaje);
    t.Pulsa([&] { AplicarDescuentoLinea(t.p()); });
    EXPECT_EQ(t.Pedido, kPideDescuento);
    // The unit price is an unrounded product, so it gets a tolerance; the rounded amount below is
    // compared exactly.
    EXPECT_NEAR(t.Guardado(n, "Punitario").AsDouble(), caso.punitario, 1e-9);
    EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), caso.precio);
    EXPECT_EQ(t.Guardado(n, "Cantidad").AsDouble(), 3);
    // The mark repeats the percentage as typed, comma included, as in ".DTO.12,5% ". The
    // apostrophe in the name has to survive the write.
    EXPECT_EQ(t.Guardado(n, "Descripcion"), Variant(".DTO." + caso.porcentaje + "% Caña d'or"));
    EXPECT_FALSE(t.EditorAbierto());
  }
}

TEST_P(DescuentoLineaTest, ARefusedPercentageClosesTheEditorWithNothingChanged) {
  // "" gives up on the keypad; the keypad itself refuses a negative number.
  for (const std::string porcentaje : {"", "0", "0,0", "100,5", "-5"}) {
    SCOPED_TRACE(porcentaje);
    LineaEditada t(GetParam());
    const std::string n = t.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
    t.Edita(1);
    t.TecleaNumero(porcentaje);
    t.Pulsa([&] { AplicarDescuentoLinea(t.p()); });
    // Zero is refused by value, since "0,0" fares like "0". The upper limit lies at 100, which the
    // test above accepts while 100,5 is refused here.
    EXPECT_EQ(t.Guardado(n, "Descripcion"), Variant("Agua"));
    EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), 3.6);
    EXPECT_EQ(t.Guardado(n, "Punitario").AsDouble(), 1.8);
    EXPECT_FALSE(t.EditorAbierto());
  }
}

TEST_P(DescuentoLineaTest, ADiscountedLineOrAPrintedOneIsRefusedWithItsMessage) {
  struct Caso {
    const char* nombre;
    std::string descripcion;
    bool impresa;
    bool permite_borrado;
    std::string mensaje;  // "" asks the percentage
    // The two refusals end differently: a line already discounted closes the editor, a printed one
    // leaves it open.
    bool abierto;
  };
  const Caso casos[] = {
      {"already discounted", ".DTO.10% Agua", false, false, kDescuentoYaAplicado, false},
      {"printed", "Agua", true, false, kLineaImpresaNoModificable, true},
      {"printed while deleting is allowed", "Agua", true, true, "", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    LineaEditada t(GetParam());
    t.p().Parte<AjustesVenta>().PermiteBorrado = caso.permite_borrado;
    const std::string n = t.Mesa({LineaDe("101", caso.descripcion, 2, 1.8)})[0];
    if (caso.impresa) t.Imprime(n);
    t.Edita(1);
    // A number is queued only where the keypad is expected to open.
    if (caso.mensaje.empty()) t.TecleaNumero("10");
    t.Pulsa([&] { AplicarDescuentoLinea(t.p()); });
    if (caso.mensaje.empty()) {
      // This printed line is asked with another prompt than the unprinted lines of the first test,
      // which get kPideDescuento.
      EXPECT_EQ(t.Pedido, kPideNuevoDescuento);
      // 2 x 1.8 is 3.6, and ten per cent less is 3.24.
      EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), 3.24);
      EXPECT_TRUE(t.m().Mensajes().empty());
    } else {
      // The refusal comes before the keypad, so the waiter never types a percentage in vain.
      EXPECT_EQ(t.Mostrados("FrmTecladoNumerico"), 0);
      EXPECT_EQ(t.m().Mensajes(), std::vector<std::string>{caso.mensaje});
      EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), 3.6);
      EXPECT_EQ(t.Guardado(n, "Descripcion"), Variant(caso.descripcion));
    }
    EXPECT_EQ(t.EditorAbierto(), caso.abierto);
  }
}

TEST_P(DescuentoLineaTest, WithTheNewPriceCodeOnlyARightCodeReachesThePercentage) {
  struct Caso {
    const char* nombre;
    bool clave_nuevo_precio;
    std::string tecleada;
    bool aplicado;
  };
  const Caso casos[] = {{"no code asked", false, "", true},
                        {"the right code", true, "4719", true},
                        {"a wrong code", true, "1234", false},
                        {"the keypad cancelled", true, "", false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    LineaEditada t(GetParam());
    // The code is stored in all four cases; whether it is asked depends on ClaveNuevoPrecio alone.
    t.Claves({{kClaveDescuentoLinea, "4719"}});
    t.p().Parte<AjustesVenta>().ClaveNuevoPrecio = caso.clave_nuevo_precio;
    const std::string n = t.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
    t.Edita(1);
    // The right code is left behind as if by an earlier prompt. Only what is typed now may count,
    // so the wrong code and the cancelled keypad must still be refused.
    t.p().Nucleo().ValorIntroducido = "4719";
    if (caso.clave_nuevo_precio) t.TecleaClave(caso.tecleada);
    if (caso.aplicado) t.TecleaNumero("10");
    t.Pulsa([&] { AplicarDescuentoLinea(t.p()); });
    EXPECT_EQ(t.Mostrados("FrmClave"), caso.clave_nuevo_precio ? 1 : 0);
    EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), caso.aplicado ? 3.24 : 3.6);
    // A refused code leaves the editor open.
    EXPECT_EQ(t.EditorAbierto(), !caso.aplicado);
  }
}

TEST_P(DescuentoLineaTest, ALongDescriptionIsCutBehindTheMark) {
  const std::string larga(60, 'x');
  const std::string n = t_.Mesa({LineaDe("101", larga, 1, 10)})[0];
  t_.Edita(1);
  t_.TecleaNumero("25");
  t_.Pulsa([&] { AplicarDescuentoLinea(p()); });
  // The mark ".DTO.25% " takes 9 of the 50 characters, so 41 of the 60 x's remain. The cut falls
  // on the name and never on the mark.
  EXPECT_EQ(t_.Guardado(n, "Descripcion"), Variant(platform::Left(".DTO.25% " + larga, 50)));
}

TEST_P(DescuentoLineaTest, AFailedWriteLeavesTheLineAsItWasAndTellsNoCamera) {
  const std::shared_ptr<std::string> camaras = t_.Camaras();
  const std::string n = t_.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
  t_.Edita(1);
  // Only updates fail, so the operation can still read the line and gets as far as its write.
  t_.inst().FallaSi([](const std::string& sql) { return EsSentencia(sql, "UPDATE"); });
  t_.TecleaNumero("10");
  t_.Pulsa([&] { AplicarDescuentoLinea(p()); });
  t_.inst().FallaSi(nullptr);
  EXPECT_EQ(t_.Guardado(n, "Descripcion"), Variant("Agua"));
  EXPECT_EQ(t_.Guardado(n, "Precio").AsDouble(), 3.6);
  EXPECT_EQ(*camaras, "");
  EXPECT_EQ(t_.m().Mensajes(), std::vector<std::string>{
                                   "No se ha podido cambiar la línea: error en la base de datos"});
  // A failed write closes the editor, unlike a refused code, which keeps it open.
  EXPECT_FALSE(t_.EditorAbierto());
  // Once stored, the feed hears it.
  t_.TecleaNumero("10");
  // The editor is not opened again: the operation still works on the line chosen by the earlier
  // Edita.
  t_.Pulsa([&] { AplicarDescuentoLinea(p()); });
  // The feed gets the name from before the change, without the mark that the store now holds.
  EXPECT_EQ(*camaras, "*** DESCUENTO 10%\r\nAgua\r\n");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, DescuentoLineaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
