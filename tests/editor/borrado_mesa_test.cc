// The editor's deletion of what a table has not billed yet: which lines
// go, their log rows and stock, the kitchen, the table's header and a
// failing step, on both layouts of the line store.

#include "editor/borrado_mesa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mensajes.h"
#include "editor/operaciones_editor_prueba.h"
#include "platform/regional_format.h"

namespace {

using Textos = std::vector<std::string>;

// The tests fill table 12 from three kinds of line, open one with Edita and call BorrarTodoMesa,
// which works on the whole table whichever line is open. Lines, log, stock, header and kitchen are
// then compared with the starting state.
class BorradoMesaTest : public OperacionesEditorTest {
 protected:
  // Gives the header values that differ from the cleared ones, so that "7/10/1" means kept and
  // "0/0/0" means cleared.
  BorradoMesaTest() {
    mesa_.Sql(
        "UPDATE DefMesas SET Cliente = '7', Descuento = 10, DesactivaIva = 1 WHERE nMesa = 12");
  }

  // Ensalada (101) 2 units sent to the kitchen, Croquetas (102) 3 units.
  std::string Ensalada(bool impresa = false) {
    Nueva n;
    n.cocina = true;
    n.impresa = impresa;
    return Linea(n);
  }
  std::string Croquetas(bool impresa = false) {
    Nueva n;
    n.codigo = "102";
    n.descripcion = "Croquetas";
    n.cantidad = 3;
    n.punitario = 2;
    n.precio = 6;
    n.impresa = impresa;
    return Linea(n);
  }
  // A prepaid-card top-up of 20.
  std::string Recarga() {
    Nueva n;
    n.codigo = "103";
    n.descripcion = "Recarga";
    n.cantidad = 1;
    n.punitario = 20;
    n.precio = 20;
    n.tipo = "E";
    n.lugar = "0";
    return Linea(n);
  }
  // The answer to the question on the message dialog the next time it
  // shows; the question asked is kept.
  void Responde(bool si) {
    p().Pantalla().user().When("FrmMensaje", [this, si](platform::Form& f) {
      // The cast holds because the handler is registered under the name of that form.
      auto& m = static_cast<FrmMensaje&>(f);
      pregunta_ = n().TextoMensaje;
      (si ? m.Command1 : m.Command2).Click.Raise();
    });
  }
  // The table header's "customer/discount/VAT exemption".
  std::string Cabecera() {
    platform::Recordset rs =
        mesa_.Consulta("SELECT Cliente, Descuento, DesactivaIva FROM DefMesas WHERE nMesa = 12");
    return rs["Cliente"].AsText() + "/" + platform::CStr(rs["Descuento"].AsDouble()) + "/" +
           (rs["DesactivaIva"].AsBool() ? "1" : "0");
  }
  // How many rows of the sales table are not free to be processed again.
  std::string Procesados(const std::string& tabla) {
    platform::Recordset rs = mesa_.Consulta("SELECT Procesado FROM " + tabla);
    int procesados = 0;
    // A processed row adds 1 and a free one 0.
    for (; !rs.Eof(); rs.MoveNext()) procesados += rs["Procesado"].AsBool();
    return std::to_string(procesados);
  }

  // Text of the last question answered through Responde, empty until a dialog has shown.
  std::string pregunta_;
};

// Stock starts at 10 for each article, so the 2 and 3 units removed give 12 and 13 while the
// top-up's article stays at 10.
TEST_P(BorradoMesaTest, WithNothingPrintedEveryLineButTheTopUpsGoesEachLoggedAsItWas) {
  const std::string ensalada = Ensalada();
  Croquetas();
  Recarga();
  Edita(ensalada);
  BorrarTodoMesa(p());
  EXPECT_EQ(Lineas(), Textos{"103 1 20 20"}) << "the top-up stays";
  EXPECT_EQ(Anulaciones(),
            (Textos{"Ensalada|2|01|NO|3|ENTRANTES", "Croquetas|3|00|NO|6|ENTRANTES"}));
  EXPECT_EQ(Stock("101"), "12");
  EXPECT_EQ(Stock("102"), "13");
  EXPECT_EQ(Stock("103"), "10") << "what stays gives no stock back";
  const std::string chit = Cocina();
  EXPECT_NE(chit.find("Anulaci"), std::string::npos) << chit;
  EXPECT_NE(chit.find("Ensalada"), std::string::npos) << chit;
  EXPECT_EQ(chit.find("Croquetas"), std::string::npos) << "never sent, never cancelled";
  EXPECT_EQ(Cabecera(), "7/10/1") << "a table with lines keeps its header";
  EXPECT_FALSE(EditorAbierto());
  EXPECT_EQ(Mostrados("FrmMensaje"), 0) << "nothing printed, nothing asked";
}

// The clearing has to reach both the stored header and the session's copies: table customer,
// document customer and discount.
TEST_P(BorradoMesaTest, ATableLeftEmptyLosesItsCustomerDiscountAndVatExemption) {
  Edita(Croquetas());
  BorrarTodoMesa(p());
  EXPECT_EQ(Lineas(), Textos{});
  EXPECT_EQ(Cabecera(), "0/0/0");
  EXPECT_EQ(s().ClienteMesa(), "0");
  EXPECT_EQ(s().ClienteDocumento(), "0");
  EXPECT_EQ(s().PorcentajeDescuento(), 0);
}

// With a printed line on the table the operator is asked first. A no changes nothing but still
// closes the editor; a yes removes the unprinted lines, and here the top-up is among them, unlike
// on a table with nothing printed.
TEST_P(BorradoMesaTest, WithPrintedLinesOnlyTheUnprintedGoAndOnlyWhenTheOperatorSaysSo) {
  Croquetas(true);
  const std::string ensalada = Ensalada();
  Recarga();
  Edita(ensalada);
  Responde(false);
  BorrarTodoMesa(p());
  EXPECT_EQ(pregunta_, "Solo se borraran los articulos que no han sido impresos.");
  EXPECT_EQ(Lineas().size(), 3u);
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_FALSE(EditorAbierto());

  // The refusal closed the editor, so the line has to be opened again for the second attempt.
  Edita(ensalada);
  // An earlier question's yes does not answer this one.
  n().RespuestaMensaje = true;
  Responde(true);
  BorrarTodoMesa(p());
  // Only the printed line remains: 3 units, amount 6, unit price 2. Its stock stays at 10, and
  // since the table is not empty its header is kept.
  EXPECT_EQ(Lineas(), Textos{"102 3 6 2"});
  EXPECT_EQ(Anulaciones(), Textos{"Ensalada|2|01|NO|3|ENTRANTES"});
  EXPECT_EQ(Stock("101"), "12");
  EXPECT_EQ(Stock("102"), "10");
  EXPECT_EQ(Stock("103"), "11") << "the top-up went too";
  EXPECT_NE(Cocina().find("Ensalada"), std::string::npos) << "the kitchen hears of a sent line";
  EXPECT_EQ(Cabecera(), "7/10/1");
}

// The document is taken from the parentheses in the line's description: "(TA123)" becomes the
// letters TA and the number padded with zeros, the form in which the sales tables store it.
TEST_P(BorradoMesaTest, ADocumentLineFreesTheSaleDocumentItNames) {
  struct Caso {
    const char *descripcion, *clave, *otra;
  };
  // The second of a till without a series.
  for (const Caso& c : {Caso{"Ticket 123. (TA123)", "TA0000000000123", "TA0000000000124"},
                        Caso{"Ticket 5. (T5)", "T0000000000005", "T0000000000006"}}) {
    SCOPED_TRACE(c.descripcion);
    // Both cases use the same database, and a row left by the first would distort the counts of
    // the second.
    mesa_.Sql("DELETE FROM VentasSinZeta");
    mesa_.Sql("DELETE FROM Ventas");
    mesa_.Sql("DELETE FROM Anulaciones");
    mesa_.Sql(std::string("INSERT INTO VentasSinZeta (Documento, Procesado) VALUES ('") + c.clave +
              "', 1)");
    mesa_.Sql(std::string("INSERT INTO Ventas (Documento, Procesado) VALUES ('") + c.clave +
              "', 1)");
    // A neighbouring document, also processed, that must stay so; it is the 1 expected in Ventas
    // below.
    mesa_.Sql(std::string("INSERT INTO Ventas (Documento, Procesado) VALUES ('") + c.otra +
              "', 1)");
    Nueva n;
    n.codigo = "0097";
    n.descripcion = c.descripcion;
    n.tipo = "K";
    n.lugar = "0";
    Edita(Linea(n));
    BorrarTodoMesa(p());
    // The named document is freed in both sales tables, each of which held it as processed.
    EXPECT_EQ(Procesados("VentasSinZeta"), "0");
    EXPECT_EQ(Procesados("Ventas"), "1") << "only the document the line names";
    EXPECT_EQ(Anulaciones().size(), 1u);
  }
}

// The first line is already deleted when the second DELETE fails, so its return shows that the
// whole table goes in one transaction. The kitchen must hear nothing, although one of the lines
// had been sent.
TEST_P(BorradoMesaTest, AFailingStepLeavesEveryLineLogStockAndHeaderAsTheyWere) {
  const std::string ensalada = Ensalada();
  Croquetas();
  Edita(ensalada);
  int borrados = 0;
  mesa_.inst().FallaSi([&borrados](const std::string& sql) {
    // Counts DELETE statements and fails the second; a final count of 2 shows that none was tried
    // afterwards.
    return sql.rfind("DELETE", 0) == 0 && ++borrados == 2;
  });
  BorrarTodoMesa(p());
  mesa_.inst().FallaSi(nullptr);
  EXPECT_EQ(borrados, 2);
  EXPECT_EQ(Lineas().size(), 2u);
  EXPECT_EQ(Anulaciones(), Textos{});
  EXPECT_EQ(Stock("101"), "10");
  EXPECT_EQ(Cabecera(), "7/10/1");
  EXPECT_EQ(Cocina(), "") << "nothing happened, nothing is announced";
  EXPECT_FALSE(EditorAbierto());
  EXPECT_EQ(mesa_.Log().back().rfind("BorrarTodoMesa ", 0), 0u);
}

// Both layouts of the line store must pass the same expectations.
INSTANTIATE_TEST_SUITE_P(Dialectos, BorradoMesaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
