// The editor's deletion of one line: when it may go, what goes with a menu
// or a fast-food menu, the log rows, the stock, the kitchen, the table's
// header and a failing step, on both layouts of the line store.

#include "editor/borrado_linea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/cambio_linea.h"
#include "editor/operaciones_editor_prueba.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace {

using Textos = std::vector<std::string>;

// Refusal for a printed line while AjustesVenta::PermiteBorrado is off.
constexpr char kYaImpresa[] =
    "No se puede Borrar esta linea ya ha sido impresa. Anule el documento";
// Refusal given when deletions are allowed but the line is the last printed one. The case table
// also expects it for an unprinted line standing alone on a table whose Norden is "T1".
constexpr char kUltimaImpresa[] =
    "No se puede Borrar esta linea por ser la ultima impresa del documento.";
// Said for an ordinary sent line and for a menu of type "M". The fast-food menu has its own
// wording, one word shorter, so the two texts cannot be swapped in a check.
constexpr char kSeProcede[] = "Se procede a mandar un este producto en negativo a la cocina.";
// Confirms a cancellation that reached the kitchen; it must be absent when the chit could not be
// printed.
constexpr char kAnulado[] = "Producto Anulado en cocina . Correctamente";

// Each test stores lines on table 12 with Linea, opens one in the editor with Edita, calls
// BorrarLineaEditada and then compares the lines left, the Anulaciones rows, the day stock, the
// kitchen port and the operator's messages. The suite runs once per dialect, so direct SQL on the
// line store has to branch on Servidor().
class BorradoLineaTest : public OperacionesEditorTest {
 protected:
  void VaciaMesa() {
    // SQL Server keeps the lines of the tables together in mesas, told apart by nmesa; the other
    // layout has a database table named after the dining table, hence [12].
    mesa_.Sql(Servidor() ? "DELETE FROM mesas WHERE nmesa = '12'" : "DELETE FROM [12]");
    mesa_.Sql("DELETE FROM Anulaciones");
  }
  // A line of the menu, fast-food menu or course kind.
  std::string DeTipo(const std::string& codigo, const std::string& descripcion,
                     const std::string& tipo, const std::string& lugar, bool cocina,
                     double precio = 0) {
    Nueva n;
    n.codigo = codigo;
    n.descripcion = descripcion;
    n.tipo = tipo;
    n.lugar = lugar;
    n.cocina = cocina;
    n.precio = precio;
    // The fixture's lines have 2 units unless told otherwise, so half the amount keeps line and
    // unit price consistent: 10 gives 5 a unit.
    n.punitario = precio / 2;
    return Linea(n);
  }
  // A card line ("K", its count of units as quantity) and a use of it
  // ("R"), neither of any kitchen place.
  static Nueva Tarjeta(const std::string& tipo, double cantidad) {
    // The default prices stay, 3 for the line and 1.5 a unit, which is why the later checks show
    // 1,5 as unit price on "K" and "R" lines alike.
    Nueva n;
    n.codigo = tipo == "K" ? "90" : "102";
    n.descripcion = tipo == "K" ? "Bono" : "Uso de bono";
    n.tipo = tipo;
    n.lugar = "0";
    n.cantidad = cantidad;
    return n;
  }
  // How many chits of that kind the kitchen port got since the last look.
  static int Chits(const std::string& bytes, const std::string& que) {
    int veces = 0;
    // Counts by substring, so callers pass a fragment such as "Anulaci", which matches whatever
    // letter follows it in the port's bytes.
    for (size_t i = bytes.find(que); i != std::string::npos; i = bytes.find(que, i + 1)) ++veces;
    return veces;
  }
  // Looks through the whole message list, for notices that later ones may follow; checks on back()
  // also pin the order.
  bool Dicho(const std::string& mensaje) {
    const Textos m = mesa_.Mensajes();
    return std::find(m.begin(), m.end(), mensaje) != m.end();
  }
};

TEST_P(BorradoLineaTest, AnOtherLineGoesOrIsRefusedByItsFlagsAndTheTablesOthers) {
  // What else is on the table: nothing, an unprinted line or a printed one. It decides whether the
  // edited line counts as the last printed.
  enum class Otra { kNinguna, kSinImprimir, kImpresa };
  struct Caso {
    const char* que;
    bool impresa;
    bool cocina;
    bool permite_borrado;
    Otra otra;
    const char* norden;
    const char* negativa;  // "" when the line goes
    const char* fila;
  };
  // The log row reads description, quantity, the printed and sent flags as two digits, place,
  // amount and group. "Ensalada|2|01|COCINA|3|ENTRANTES" is 2 units, not printed but sent, amount
  // 3; an unsent line logs NO as its place although it has one.
  const Caso casos[] = {
      {"not printed", false, false, false, Otra::kSinImprimir, "0", "",
       "Ensalada|2|00|NO|3|ENTRANTES"},
      {"sent", false, true, false, Otra::kSinImprimir, "0", "", "Ensalada|2|01|COCINA|3|ENTRANTES"},
      {"printed", true, false, false, Otra::kImpresa, "0", kYaImpresa, ""},
      {"the last printed", true, true, true, Otra::kSinImprimir, "0", kUltimaImpresa, ""},
      {"printed beside another printed", true, true, true, Otra::kImpresa, "0", "",
       "Ensalada|2|11|COCINA|3|ENTRANTES"},
      {"alone on a billed table", false, false, true, Otra::kNinguna, "T1", kUltimaImpresa, ""},
      {"alone on a billed table, deletions not allowed", false, false, false, Otra::kNinguna, "T1",
       "", "Ensalada|2|00|NO|3|ENTRANTES"},
  };
  // The cases share one database, so lines, log, Norden and stock are put back at the start of
  // each turn; otherwise one case's deletion would change the next one's figures.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    VaciaMesa();
    mesa_.Sql("UPDATE DefMesas SET Norden = ? WHERE nMesa = 12", {std::string(c.norden)});
    mesa_.Sql("UPDATE MaestroArticulos SET StockActualDia = 10");
    Nueva n;
    n.impresa = c.impresa;
    n.cocina = c.cocina;
    const std::string nlinea = Linea(n);
    if (c.otra != Otra::kNinguna) {
      Nueva otra;
      otra.codigo = "102";
      otra.descripcion = "Croquetas";
      otra.impresa = c.otra == Otra::kImpresa;
      Linea(otra);
    }
    Edita(nlinea);
    p().Parte<AjustesVenta>().PermiteBorrado = c.permite_borrado;
    // Empties the port of what earlier cases sent, so the chits counted below come from this
    // deletion alone.
    Cocina();
    BorrarLineaEditada(p());
    const bool va = *c.negativa == '\0';
    // The other line stays in every case and the edited one adds itself when refused: the last
    // printed line beside an unprinted one leaves 2, the same table after a permitted deletion 1.
    EXPECT_EQ(Lineas().size(), (c.otra != Otra::kNinguna) + (va ? 0u : 1u));
    EXPECT_EQ(Anulaciones(), va ? Textos{c.fila} : Textos{});
    // The 2 units of the line go back on the 10 set above; a refusal returns none.
    EXPECT_EQ(Stock("101"), va ? "12" : "10");
    const std::string chit = Cocina();
    // A chit needs both a deletion that went through and a line the kitchen had received.
    EXPECT_EQ(Chits(chit, "Anulaci"), va && c.cocina ? 1 : 0) << chit;
    if (!va) {
      EXPECT_EQ(mesa_.Mensajes().back(), c.negativa);
    }
    if (va && c.cocina) {
      EXPECT_TRUE(Dicho(kSeProcede));
      EXPECT_EQ(mesa_.Mensajes().back(), kAnulado);
    }
    // Marked changed, also when refused; a table left empty is not.
    EXPECT_EQ(s().MesaCambiada(), !(va && c.otra == Otra::kNinguna));
    EXPECT_FALSE(EditorAbierto());
  }
}

// The menu is the only printed line here and still goes, although an ordinary line in that
// position is refused in the case table above.
TEST_P(BorradoLineaTest, AMenuGoesWithItsCoursesEachLoggedAsItWasAndEachSentCourseCancelled) {
  p().Parte<AjustesVenta>().PermiteBorrado = true;
  Nueva menu;
  menu.codigo = "M1";
  menu.descripcion = "Menu del dia";
  menu.tipo = "M";
  menu.precio = 24;
  menu.punitario = 12;
  menu.cocina = true;
  menu.impresa = true;
  const std::string nlinea = Linea(menu);
  DeTipo("101", "Sopa", "P", "COCINA", true);
  // Sent, but with place "0": it is logged with its sent flag and gets no chit.
  DeTipo("102", "Agua", "P", "0", true);
  // Has a kitchen place but was never sent, the opposite of the course before it.
  DeTipo("102", "Flan", "P", "COCINA", false);
  // An ordinary line right after the courses, to show that the deletion stops at the end of the
  // menu.
  Nueva otra;
  otra.codigo = "103";
  otra.descripcion = "Cafe";
  Linea(otra);
  Edita(nlinea);
  BorrarLineaEditada(p());
  // Lineas gives code, quantity, amount and unit price, so this is the coffee untouched: 2 units
  // at 1,5 make 3.
  EXPECT_EQ(Lineas(), Textos{"103 2 3 1,5"});
  EXPECT_EQ(Anulaciones(), (Textos{"Menu del dia|2|11|COCINA|24|MENU", "Sopa|2|01|COCINA|0|MENU",
                                   "Agua|2|01|0|0|MENU", "Flan|2|00|NO|0|MENU"}));
  EXPECT_EQ(Stock("101"), "12");
  // Two courses share article 102, with 2 units each: 10 + 2 + 2.
  EXPECT_EQ(Stock("102"), "14") << "every course gives its stock back";
  const std::string chit = Cocina();
  // One chit for the menu and one for the soup; the water has no kitchen place and the flan was
  // not sent.
  EXPECT_EQ(Chits(chit, "Anulaci"), 2) << chit;
  EXPECT_NE(chit.find("Menu del dia"), std::string::npos);
  EXPECT_NE(chit.find("Sopa"), std::string::npos);
  EXPECT_EQ(chit.find("Flan"), std::string::npos) << "a course not sent is not cancelled";
  EXPECT_TRUE(Dicho(kSeProcede));
  // The single-line confirmation is not given for a menu, unlike the fast-food menu in the next
  // test.
  EXPECT_FALSE(Dicho(kAnulado));
}

// Type "F" takes its "W" lines with it as "M" takes its "P" lines, but the group logged is
// FASTFOOD. Each component keeps its own place in the log even though the kitchen gets a single
// chit.
TEST_P(BorradoLineaTest, ASentFastFoodMenuIsLoggedAsFastFoodWithItsComponentsAtTheirPlaces) {
  const std::string nlinea = DeTipo("M2", "Menu burger", "F", "COCINA", true, 10);
  DeTipo("101", "Burger", "W", "PLANCHA", true);
  DeTipo("102", "Patatas", "W", "COCINA", true);
  Edita(nlinea);
  BorrarLineaEditada(p());
  EXPECT_EQ(Lineas(), Textos{});
  EXPECT_EQ(Anulaciones(),
            (Textos{"Menu burger|2|01|COCINA|10|FASTFOOD", "Burger|2|01|PLANCHA|0|FASTFOOD",
                    "Patatas|2|01|COCINA|0|FASTFOOD"}));
  EXPECT_EQ(Chits(Cocina(), "Anulaci"), 1) << "the menu's cancellation stands for its parts";
  EXPECT_TRUE(Dicho("Se procede a mandar este producto en negativo a la cocina."));
  EXPECT_TRUE(Dicho(kAnulado));
}

// The 2.5 units of the "R" line are rounded half to even, giving 2 and not 3. The "K" lines of 1
// and 5 end at 0 and 4, with amounts recalculated as 0 and 4 x 1.5 = 6; the one at 0 stays on the
// table.
TEST_P(BorradoLineaTest, AnRLineTakesItsUnitsOffTheTablesKLinesInTheSameTransaction) {
  Linea(Tarjeta("K", 1));
  Linea(Tarjeta("K", 5));
  // Two units: a half goes to the even number.
  const Nueva uso = Tarjeta("R", 2.5);
  Edita(Linea(uso));
  // Without this flag in the session the deletion would have no "K" lines to discount and the
  // checks below would prove nothing.
  ASSERT_TRUE(s().MesaConLineasK());
  BorrarLineaEditada(p());
  EXPECT_EQ(Lineas(), (Textos{"90 0 0 1,5", "90 4 6 1,5"})) << "one unit from each";
  EXPECT_EQ(Anulaciones().size(), 1u);

  // The same when a unit cannot be taken: nothing is done at all.
  Edita(Linea(uso));
  // Fails just the updates that touch a quantity. The text is lowered first so that the match does
  // not depend on how the statement is written.
  mesa_.inst().FallaSi([](const std::string& sql) {
    const std::string texto = platform::LCase(sql);
    return texto.rfind("update", 0) == 0 && texto.find("cantidad") != std::string::npos;
  });
  BorrarLineaEditada(p());
  // The failure rule has to be lifted before the checks, or it would stay in force for later
  // statements.
  mesa_.inst().FallaSi(nullptr);
  // Both "K" lines and the second "R" line are still there, and the one log row is from the first
  // deletion.
  EXPECT_EQ(Lineas().size(), 3u);
  EXPECT_EQ(Anulaciones().size(), 1u);
}

// The "K" line disappears after Edita has read the table, so the session still believes there is
// one. With no line to take the unit from, the "R" line must stay, with no log row.
TEST_P(BorradoLineaTest, AnRLineWhoseKLineAnotherTillTookIsNotVoided) {
  const std::string k = Linea(Tarjeta("K", 5));
  Edita(Linea(Tarjeta("R", 1)));
  ASSERT_TRUE(s().MesaConLineasK());
  mesa_.Sql(Servidor() ? "DELETE FROM mesas WHERE nlinea = ?" : "DELETE FROM [12] WHERE nlinea = ?",
            {std::stoi(k)});
  BorrarLineaEditada(p());
  EXPECT_EQ(mesa_.Mensajes(), Textos{"Este producto ya ha sido borrado por otro usuario"});
  EXPECT_EQ(Lineas(), Textos{"102 1 3 1,5"});
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_FALSE(EditorAbierto());
}

// The place's printer is PANTALLA, so the notice is a change to the line's avisococina row instead
// of a chit. The other dialect only reports that the option is not available; there too the line
// goes and the row stays at state 0.
TEST_P(BorradoLineaTest, AKitchenScreenHearsOfTheLineAfterItLeftTheStore) {
  LoteImpresora pantalla;
  pantalla.Codigo = "COCINA";
  pantalla.Impresora = "PANTALLA";
  pantalla.OrdenadorRemoto = "-";
  pantalla.PuertoVirtual = "-";
  p().Parte<ImpresorasLotes>().Lista = {pantalla};
  mesa_.Sql("UPDATE DefMesas SET NPedido = '340' WHERE nMesa = 12");
  Nueva n;
  n.cocina = true;
  const std::string nlinea = Linea(n);
  // The row carries the table, line and order number 340 of the line being deleted, and starts
  // with Estado 0 and Impreso 1 so that a change in either shows.
  mesa_.Sql(
      "INSERT INTO avisococina (NMesa, Nlinea, Descripcion, Cantidad, Grupo, LugarPreparacion, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "NumeroPedido, Estado, Codigo, Impreso) VALUES (12, ?, 'Ensalada', 2, '1', 'COCINA', '', "
      "'', '', '', '', 'N', 340, 0, '101', 1)",
      {std::stoi(nlinea)});
  Edita(nlinea);
  BorrarLineaEditada(p());
  EXPECT_EQ(Lineas(), Textos{});
  platform::Recordset fila = mesa_.Consulta("SELECT Estado, Impreso FROM avisococina");
  if (Servidor()) {
    EXPECT_EQ(fila["Estado"].AsText(), "2") << "cancelled on the screen";
    EXPECT_FALSE(fila["Impreso"].AsBool()) << "and to be read again";
    EXPECT_TRUE(Dicho(kAnulado));
  } else {
    EXPECT_EQ(fila["Estado"].AsText(), "0");
    EXPECT_TRUE(Dicho("Opción solo habilitada por SqlServer"));
  }
}

// Unlike a refusal, which marks the table changed, finding the line already gone marks nothing and
// logs nothing. The second line shows that no other line is deleted in its place.
TEST_P(BorradoLineaTest, ALineAnotherTillRemovedIsOnlyReported) {
  const std::string nlinea = Linea(Nueva{});
  Linea(Nueva{});
  Edita(nlinea);
  mesa_.Sql(Servidor() ? "DELETE FROM mesas WHERE nlinea = ?" : "DELETE FROM [12] WHERE nlinea = ?",
            {std::stoi(nlinea)});
  BorrarLineaEditada(p());
  EXPECT_EQ(mesa_.Mensajes().back(), "Este producto ya ha sido borrado por otro usuario");
  EXPECT_FALSE(s().MesaCambiada());
  EXPECT_FALSE(EditorAbierto());
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_EQ(Lineas().size(), 1u);
}

TEST_P(BorradoLineaTest, TheLastLineLeavesTheTableWithoutCustomerNorDiscount) {
  mesa_.Sql("UPDATE DefMesas SET Cliente = '7', Descuento = 10 WHERE nMesa = 12");
  Edita(Linea(Nueva{}));
  BorrarLineaEditada(p());
  EXPECT_EQ(mesa_.Valor("SELECT Cliente FROM DefMesas WHERE nMesa = 12"), "0");
  // Compared as a number because the text of a zero may differ between the two databases.
  EXPECT_EQ(platform::CDbl(mesa_.Valor("SELECT Descuento FROM DefMesas WHERE nMesa = 12")), 0);
  // The session's copy of the customer must be cleared together with the stored header.
  EXPECT_EQ(s().ClienteMesa(), "0");
  EXPECT_FALSE(s().MesaCambiada()) << "an empty table has nothing changed to mark";
}

// Menu and courses go in one transaction, so the error on the third DELETE must also bring back
// the two lines already removed, their log rows and their stock.
TEST_P(BorradoLineaTest, AFailingStepLeavesEveryLineLogAndStockAsTheyWere) {
  p().Parte<AjustesVenta>().PermiteBorrado = true;
  const std::string nlinea = DeTipo("M1", "Menu del dia", "M", "COCINA", true, 24);
  DeTipo("101", "Sopa", "P", "COCINA", true);
  DeTipo("102", "Flan", "P", "COCINA", true);
  Edita(nlinea);
  int borrados = 0;
  mesa_.inst().FallaSi([&borrados](const std::string& sql) {
    // The count moves only on statements that begin with DELETE, and the third one fails; ending
    // at exactly 3 shows that no other DELETE follows the failure.
    return sql.rfind("DELETE", 0) == 0 && ++borrados == 3;
  });
  BorrarLineaEditada(p());
  mesa_.inst().FallaSi(nullptr);
  EXPECT_EQ(borrados, 3);
  EXPECT_EQ(Lineas().size(), 3u);
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_EQ(Stock("101"), "10");
  EXPECT_EQ(Cocina(), "") << "nothing happened, nothing is announced";
  EXPECT_FALSE(EditorAbierto());
  // A prefix test: the log entry has to start with the name of the operation, whatever error text
  // follows.
  EXPECT_EQ(mesa_.Log().back().rfind("BorrarLineaEditada ", 0), 0u);
}

TEST_P(BorradoLineaTest, AKitchenThatCannotBeReachedIsReportedAndTheLineGoesAllTheSame) {
  // Points the port at a file in a folder that does not exist, so opening it fails.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "LPT7",
                     mesa_.inst().prueba().Fichero("no/LPT7"));
  Nueva n;
  n.cocina = true;
  const std::string nlinea = Linea(n);
  // A second line keeps the table from ending up empty, which would also clear its header.
  Linea(Nueva{});
  Edita(nlinea);
  BorrarLineaEditada(p());
  EXPECT_EQ(Lineas().size(), 1u);
  EXPECT_EQ(Anulaciones(), Textos{"Ensalada|2|01|COCINA|3|ENTRANTES"});
  EXPECT_EQ(Stock("101"), "12");
  bool avisado = false;
  for (const std::string& m : mesa_.Mensajes()) {
    // Compares the start alone, since the rest of the notice is not fixed here.
    avisado |= m.rfind("No se pudo imprimir en LPT7 la mesa 12", 0) == 0;
  }
  EXPECT_TRUE(avisado) << ::testing::PrintToString(mesa_.Mensajes());
  EXPECT_FALSE(Dicho(kAnulado)) << "no success is told for a chit that did not print";
  EXPECT_FALSE(EditorAbierto());
}

// Calls the notice wrapper directly with an action that throws. The exception must not get out:
// the result is false, the log keeps the original text "sin papel", and the operator reads the
// general wording for the error code.
TEST_P(BorradoLineaTest, ANoticeThatFailsIsLoggedAndListedNamingTheLineAndItsPlace) {
  const bool hecho =
      AvisoCocinaEditor(p(), "BorrarLineaEditada ", LineaYLugar("Ensalada", "COCINA"),
                        [] { throw platform::Error(platform::kEFail, "sin papel"); });
  EXPECT_FALSE(hecho);
  EXPECT_EQ(mesa_.Log().back(), "BorrarLineaEditada Ensalada (COCINA): sin papel");
  EXPECT_TRUE(Dicho("No se pudo avisar a cocina de Ensalada (COCINA): error en la base de datos"))
      << ::testing::PrintToString(mesa_.Mensajes());
}

// Runs every test above once per dialect; NombreDialecto supplies the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Dialectos, BorradoLineaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
