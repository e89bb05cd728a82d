/*
 * Checks how the unsent lines of one preparation place become rows of the kitchen-notice queue,
 * avisococina. Each test adds lines to table 12, calls ImprimirCocinaPantalla for a place and
 * reads the rows back in the order they were inserted. The sent marks are followed in two places:
 * the database and the copy of the lines kept by the send state. A line is marked sent by the
 * delivery step after the call, except the ingredients of a fast-food menu, which are marked
 * during it. The last tests cover a bad diners count and failing inserts, which must not stop the
 * remaining rows.
 */
#include "kitchen/pantalla_cocina.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/entorno_datos.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/envio_prueba.h"
#include "kitchen/estado_envio.h"
#include "platform/database.h"
#include "platform/datetime.h"
#include "platform/variant.h"
#include "salesrules/documento_impresion.h"

namespace {

class PantallaCocinaTest : public ::testing::Test {
 protected:
  // "Con" and "Sin" are the words that turn into "+" and "-" in the extras of a fast-food menu.
  // The order number is stored in the table's row because the notices are expected to carry it.
  // Releasing the connection comes last, so that each test starts as after a station cycle.
  PantallaCocinaTest() {
    p().Parte<AjustesDocumentos>().ConFast = "Con";
    p().Parte<AjustesDocumentos>().SinFast = "Sin";
    prueba_.Ejecuta("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = '12'");
    prueba_.ComoLaDejaLaEstacion();
  }
  Programa& p() { return prueba_.p(); }
  // The rows written: line, description, places, sent from, order type,
  // take-away, extras, order number, diners, table, place name, printed.
  Filas Avisos() {
    // The tests pick columns by position, such as 1 for the description, 5 for take-away and 8 for
    // the diners; a new column belongs at the end.
    return prueba_.Consulta(
        "SELECT Nlinea, Descripcion, LugarPreparacion, EnviadoDesde, TIPOORDEN, ParaLlevar, "
        "ArticulosPonerExtras, NumeroPedido, Comensales, DescripcionMesa, DescripcionLugar, "
        "Impreso, NMesa FROM avisococina ORDER BY Id");
  }
  // Read apart from Avisos, whose rows are compared whole with fixed texts.
  Filas Tiempos() {
    return prueba_.Consulta("SELECT FechaHora, UltimaModificacion FROM avisococina ORDER BY Id");
  }
  const std::string& Nlinea(size_t i) { return prueba_.s().LineasMesa[i].Nlinea; }

  EnvioPrueba prueba_;
};

TEST_F(PantallaCocinaTest, OneRowPerUnsentLineOfThePlaceWithAFastFoodMenusIngredientsFolded) {
  // Places are separated by "#", so this line belongs to places 1 and 3, and its row keeps the
  // whole list. The next line's place, 12, merely begins with the same digit.
  const size_t a = prueba_.Linea("A", "1#3");
  prueba_.Linea("B", "12");
  prueba_.Linea("C", "1", "N", "", true);
  const size_t menu = prueba_.Linea("F1", "1", "F", "Menu");
  prueba_.Linea("W1", "1", "W", "Con queso");
  prueba_.Linea("W2", "1", "W", "Sin cebolla");
  prueba_.Linea("W3", "1", "W", "Patatas");
  const size_t info = prueba_.Linea("I1", "1", "I", "Sin sal");

  EXPECT_TRUE(ImprimirCocinaPantalla(p(), "1", "PANTALLA"));

  const Filas esperadas = {
      {Nlinea(a), "Articulo A", "1#3", "1", "0", "False", "", "340", "2", "Mesa 12", "TERRAZA",
       "False", "12"},
      {Nlinea(menu), "Menu", "1", "1", "0", "False", "+ queso#- cebolla#Patatas", "340", "2",
       "Mesa 12", "TERRAZA", "False", "12"},
      {Nlinea(info), "Sin sal", "1", "1", "5", "False", "", "340", "2", "Mesa 12", "TERRAZA",
       "False", "12"},
  };
  EXPECT_EQ(Avisos(), esperadas) << "place 12 is not place 1; the sent line has its row already";
  for (const auto& fila : Tiempos()) {
    EXPECT_EQ(fila[0].rfind("2026", 0), 0u) << fila[0];
    EXPECT_EQ(fila[1].rfind("2026", 0), 0u) << fila[1];
  }
  // The station picks the last day's pending rows with typed date
  // parameters: both times must compare as dates against them.
  const platform::DateTime ahora = p().Reloj().Now();
  const auto entre = [&](platform::DateTime desde, platform::DateTime hasta) {
    using platform::Variant;
    platform::Recordset rs = DE(p()).Connection1().Execute(
        "SELECT Id FROM avisococina WHERE FechaHora > ? AND FechaHora < ? AND "
        "UltimaModificacion > ? AND UltimaModificacion < ?",
        {Variant(desde), Variant(hasta), Variant(desde), Variant(hasta)});
    // A recordset that is not open gives -1, so a failed query cannot pass for the 0 rows expected
    // of the second window.
    return rs.State() == 1 ? rs.RecordCount() : -1;
  };
  // The bounds are strict, so the extra second lets in rows written at this very moment.
  EXPECT_EQ(entre(ahora.AddDays(-1), ahora.AddSeconds(1)), 3);
  EXPECT_EQ(entre(ahora.AddSeconds(1), ahora.AddDays(1)), 0);
  // The ingredients are sent at once; the other lines wait for the send.
  EXPECT_EQ(prueba_.EnviadasEnBase(),
            (std::vector<std::string>{"0", "0", "1", "0", "1", "1", "1", "0"}));
  const auto& copia = p().Parte<EstadoEnvioCocina>().CopiaLineasMesa;
  // With one entry per line of the table, the same index serves both; menu + 1 is the first
  // ingredient.
  ASSERT_EQ(copia.size(), prueba_.s().LineasMesa.size());
  EXPECT_TRUE(copia[menu + 1].Cocina);
  EXPECT_FALSE(prueba_.s().LineasMesa[menu + 1].Cocina) << "the table's own lines are not touched";
}

// The first line is of the place but already sent, and the second is unsent but of another place,
// so neither gives a row and the call returns false.
TEST_F(PantallaCocinaTest, APlaceWithEverythingSentWritesNothing) {
  prueba_.Linea("A", "1", "N", "", true);
  prueba_.Linea("B", "2");
  EXPECT_FALSE(ImprimirCocinaPantalla(p(), "1", "PANTALLA"));
  EXPECT_FALSE(ImprimirCocinaPantalla(p(), "", "PANTALLA")) << "an empty place names nothing";
  EXPECT_TRUE(Avisos().empty());
}

// The first line takes its article's kitchen text. The second keeps its own description because
// the kitchen text is "varios", and the third, of type P, keeps its own although its article has a
// kitchen text.
TEST_F(PantallaCocinaTest, TheKitchenTextIsUsedUnlessItIsVarios) {
  prueba_.Ejecuta("ALTER TABLE MaestroArticulos ADD TextoImpresoraRemota nvarchar(100)");
  prueba_.Ejecuta(
      "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, "
      "TextoImpresoraRemota) VALUES ('K1', 'Pollo', 'Pollo', 'POLLO ASADO'), "
      "('K2', 'Caja', 'Caja', 'varios')");
  prueba_.Linea("K1", "1", "N", "Pollo");
  prueba_.Linea("K2", "1", "N", "Tarta de la casa");
  prueba_.Linea("K1", "1", "P", "Pollo del menu");
  ImprimirCocinaPantalla(p(), "1", "PANTALLA");
  std::vector<std::string> textos;
  for (const auto& fila : Avisos()) textos.push_back(fila[1]);
  EXPECT_EQ(textos,
            (std::vector<std::string>{"POLLO ASADO", "Tarta de la casa", "Pollo del menu"}));
}

TEST_F(PantallaCocinaTest, TakeAwayNeedsTheOptionAndTheAnswer) {
  struct Caso {
    bool activar, respuesta;
    const char* para_llevar;
  } casos[] = {{true, true, "True"},
               {true, false, "False"},
               {false, true, "False"},
               {false, false, "False"}};
  for (const Caso& c : casos) {
    // The trace shows the option and then the answer: "10" is the option on and the answer no.
    SCOPED_TRACE(std::to_string(c.activar) + std::to_string(c.respuesta));
    prueba_.Ejecuta("DELETE FROM avisococina");
    prueba_.Ejecuta("UPDATE mesas SET cocina = 0");
    // LineasMesa has one element before a line is added, so the dish is added in the first round
    // and reused by the others.
    if (prueba_.s().LineasMesa.size() == 1) prueba_.Linea("A", "1");
    p().Parte<AjustesVenta>().ActivarParaLlevar = c.activar;
    p().Parte<EnvioCocinaVentana>().EstePedidoParaLlevar = c.respuesta;
    ImprimirCocinaPantalla(p(), "1", "PANTALLA");
    ASSERT_EQ(Avisos().size(), 1u);
    EXPECT_EQ(Avisos()[0][5], c.para_llevar);
  }
}

// No 32-bit integer holds 1E12. The row is written with 0 diners and the failure goes to the log.
TEST_F(PantallaCocinaTest, ADinersCountOutOfRangeIsLoggedAndTheDishStillGoes) {
  prueba_.Linea("A", "1");
  prueba_.s().CargaComensales("1E12");
  ImprimirCocinaPantalla(p(), "1", "PANTALLA");
  ASSERT_EQ(Avisos().size(), 1u);
  EXPECT_EQ(Avisos()[0][8], "0");
  bool registrado = false;
  for (const std::string& l : prueba_.Log())
    registrado |= l.rfind("imprimirCocina pantalla", 0) == 0;
  EXPECT_TRUE(registrado);
}

TEST_F(PantallaCocinaTest, AFailedInsertLosesThatRowOnlyAndTheListIsToldOnce) {
  prueba_.Linea("A", "1");
  prueba_.Linea("B", "1");
  prueba_.Linea("C", "1");
  int inserciones = 0;
  // The count rises only on inserts into the queue, since && stops at other statements. Inserts 1
  // and 3 fail and number 2 passes, which leaves the row of B.
  prueba_.FallaSi([&](const std::string& sql) {
    return sql.rfind("INSERT INTO avisococina", 0) == 0 && ++inserciones != 2;
  });
  // Must come before the call and MarcaEntregadas after it: the lines marked are those whose rows
  // arrived, here 0, 1, 0.
  EmpiezaEntregas(p());
  ImprimirCocinaPantalla(p(), "1", "PANTALLA");
  ASSERT_EQ(Avisos().size(), 1u);
  EXPECT_EQ(Avisos()[0][1], "Articulo B");
  // The send leaves the lines whose rows were lost unsent.
  prueba_.FallaSi(nullptr);
  MarcaEntregadas(p());
  EXPECT_EQ(prueba_.EnviadasEnBase(), (std::vector<std::string>{"0", "1", "0"}));
  const std::vector<std::string> mensajes = prueba_.Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].rfind("No se pudo imprimir en PANTALLA la mesa 12: ", 0), 0u)
      << mensajes[0];
  // Two rows were lost, but the call counts as one failure, just as it leaves one message.
  EXPECT_EQ(p().Parte<EstadoEnvioCocina>().FallosImpresion, 1);
  bool registrado = false;
  for (const std::string& l : prueba_.Log())
    registrado |= l.rfind("imprimirCocina pantalla", 0) == 0;
  EXPECT_TRUE(registrado);
}

}  // namespace
