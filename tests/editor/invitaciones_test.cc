// The invitations of one line and of the whole table: the toggle in the
// line store and the editor's texts, the printed-line refusal, the codes,
// the question, the camera feed and the one transaction.

#include "editor/invitaciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "editor/linea_editada_prueba.h"
#include "platform/regional_text.h"

namespace {

using platform::Variant;

// The tests run once for each layout of the line store. Those with a table of cases build their
// own LineaEditada from GetParam(), so that codes, messages and counts of shown dialogs start
// afresh in each case; the others use the fixture's t_.
class InvitacionesTest : public EditorDosDialectos {
 protected:
  Variant Descripcion(const std::string& n) { return t_.Guardado(n, "Descripcion"); }
  Variant Precio(const std::string& n) { return t_.Guardado(n, "Precio"); }
};

// Inviting puts "Invita." before the description and sets Precio to 0, but leaves Punitario and
// Cantidad alone. The second call relies on that to work the price out again.
TEST_P(InvitacionesTest, InvitingALineTwiceTakesTheInvitationBack) {
  struct Caso {
    const char* nombre;
    std::string tipo;
    bool impresa;
  };
  const Caso casos[] = {{"an ordinary line", "N", false},
                        {"a menu", "M", false},
                        {"a fast-food menu", "F", false},
                        {"a printed line while deleting is allowed", "N", true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    LineaEditada t(GetParam());
    // The printed line is accepted here because deleting is permitted.
    t.p().Parte<AjustesVenta>().PermiteBorrado = caso.impresa;
    const std::string n = t.Mesa({LineaDe("101", "Caña d'or", 1.5, 2.45, caso.tipo)})[0];
    if (caso.impresa) t.Imprime(n);
    t.Edita(1);
    t.Pulsa([&] { InvitarLinea(t.p()); });
    EXPECT_EQ(t.Guardado(n, "Descripcion"), Variant("Invita.Caña d'or"));
    EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), 0);
    EXPECT_EQ(t.Guardado(n, "Punitario").AsDouble(), 2.45);
    EXPECT_EQ(t.Guardado(n, "Cantidad").AsDouble(), 1.5);
    EXPECT_EQ(t.editor().Producto, "Invita.Caña d'or");
    // PVP holds the price of the whole line as text with a decimal comma, not the unit price: "0"
    // now and "3,68" after the second call.
    EXPECT_EQ(t.editor().PVP, "0");
    t.Pulsa([&] { InvitarLinea(t.p()); });
    EXPECT_EQ(t.Guardado(n, "Descripcion"), Variant("Caña d'or"));
    // 1.5 x 2.45 = 3.675, to the cent.
    EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), 3.68);
    EXPECT_EQ(t.editor().Producto, "Caña d'or");
    EXPECT_EQ(t.editor().PVP, "3,68");
    EXPECT_TRUE(t.m().Mensajes().empty());
    // The operation leaves the editor to its dispatcher.
    EXPECT_TRUE(t.EditorAbierto());
  }
}

// The code is asked for before the printed mark is looked at, so the keypad is shown once even
// though the line is then refused. The price stays at 2 x 1.8 = 3.6.
TEST_P(InvitacionesTest, APrintedLineIsRefusedAfterItsCodeWasAsked) {
  t_.Claves({{kClaveInvitacion, "4719"}});
  const std::string n = t_.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
  t_.Imprime(n);
  t_.Edita(1);
  t_.TecleaClave("4719");
  t_.Pulsa([&] { InvitarLinea(p()); });
  EXPECT_EQ(t_.Mostrados("FrmClave"), 1);
  EXPECT_EQ(t_.m().Mensajes(), std::vector<std::string>{kLineaImpresaNoModificable});
  EXPECT_EQ(Descripcion(n), Variant("Agua"));
  EXPECT_EQ(Precio(n).AsDouble(), 3.6);
}

// An empty tecleada stands both for a keypad that is not shown and for one that is cancelled;
// teclados tells the two apart.
TEST_P(InvitacionesTest, OnlyARightCodeTypedNowInvitesTheLine) {
  struct Caso {
    const char* nombre;
    std::string guardada;
    std::string tecleada;  // "" cancels the keypad
    int teclados;
    bool invitada;
  };
  const Caso casos[] = {
      {"no code stored", "", "", 0, true},
      {"the code 0 asks nothing here", "0", "", 0, true},
      {"the right code", "4719", "4719", 1, true},
      {"one of several codes", "4719,1111", "1111", 1, true},
      {"a wrong code", "4719", "1234", 1, false},
      {"the keypad cancelled", "4719", "", 1, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    LineaEditada t(GetParam());
    t.Claves({{kClaveInvitacion, caso.guardada}});
    const std::string n = t.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
    t.Edita(1);
    // What an earlier prompt left behind never stands for the code.
    t.p().Nucleo().ValorIntroducido = caso.guardada;
    t.p().Nucleo().Cancelado = false;
    // Scripted just for the cases that expect a keypad.
    if (caso.teclados > 0) t.TecleaClave(caso.tecleada);
    t.Pulsa([&] { InvitarLinea(t.p()); });
    EXPECT_EQ(t.Mostrados("FrmClave"), caso.teclados);
    EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), caso.invitada ? 0 : 3.6);
    // A code typed now does not outlive its check.
    if (caso.teclados > 0) {
      EXPECT_EQ(t.p().Nucleo().ValorIntroducido, "");
    }
    // The typed code must not turn up in the log. The empty case is left out because searching for
    // an empty text succeeds at position 0 and the check would fail on the first log line.
    if (!caso.tecleada.empty()) {
      for (const std::string& linea : t.m().Log()) {
        EXPECT_EQ(linea.find(caso.tecleada), std::string::npos);
      }
    }
  }
}

// The first line has the prefix but still costs 3.6, so it counts as not invited and gets a second
// prefix. The second would be 7 + 98 = 105 characters long and is cut to 100, which keeps the
// prefix and 93 of the x's.
TEST_P(InvitacionesTest, TheTextAloneIsNoInvitationAndTheLineInvitationIsCut) {
  const std::string larga(98, 'x');
  const std::vector<std::string> n =
      t_.Mesa({LineaDe("101", "Invita.Agua", 2, 1.8), LineaDe("102", larga, 1, 1)});
  t_.Edita(1);
  t_.Pulsa([&] { InvitarLinea(p()); });
  EXPECT_EQ(Descripcion(n[0]), Variant("Invita.Invita.Agua"));
  EXPECT_EQ(Precio(n[0]).AsDouble(), 0);
  t_.Edita(2);
  t_.Pulsa([&] { InvitarLinea(p()); });
  EXPECT_EQ(Descripcion(n[1]), Variant(platform::Left("Invita." + larga, 100)));
}

TEST_P(InvitacionesTest, TheCameraFeedHearsTheChangeAfterItWasStored) {
  // The recording network has to be in place before the first invitation, or that change would not
  // be captured.
  const std::shared_ptr<std::string> camaras = t_.Camaras();
  const std::string n = t_.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
  t_.Edita(1);
  t_.Pulsa([&] { InvitarLinea(p()); });
  t_.Pulsa([&] { InvitarLinea(p()); });
  EXPECT_EQ(*camaras, "*** Invita.Agua\r\nQuita Invita. Agua\r\n");
  // A change that did not reach the store is not reported.
  camaras->clear();
  // From here on each UPDATE fails. The line is not invited at this point, so the failed third
  // press must leave the price at 3.6 and the name without prefix.
  t_.inst().FallaSi([](const std::string& sql) { return EsSentencia(sql, "UPDATE"); });
  t_.Pulsa([&] { InvitarLinea(p()); });
  EXPECT_EQ(*camaras, "");
  EXPECT_EQ(Precio(n).AsDouble(), 3.6);
  EXPECT_EQ(t_.m().Mensajes(), std::vector<std::string>{
                                   "No se ha podido cambiar la línea: error en la base de datos"});
  EXPECT_EQ(t_.editor().Producto, "Agua");
  // A failed store closes the editor, whereas a successful invitation leaves it open.
  EXPECT_FALSE(t_.EditorAbierto());
}

TEST_P(InvitacionesTest, ALineAnotherTillDeletedIsReportedSo) {
  const std::string n = t_.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
  t_.Edita(1);
  // The line goes from the store while the editor still holds it, as if another till had removed
  // it; the result 1 confirms that one line was really deleted.
  ASSERT_EQ(BorrarLineaMesa(p(), LineaEditada::kMesa, n), 1);
  t_.Pulsa([&] { InvitarLinea(p()); });
  EXPECT_EQ(t_.m().Mensajes(),
            std::vector<std::string>{"Este producto ya ha sido borrado por otro usuario"});
  EXPECT_EQ(t_.Lineas(), 0);
  EXPECT_FALSE(t_.EditorAbierto());
}

// The four lines cover one to invite, one to take back, a menu and a printed line, so a single run
// goes both ways: each line is toggled by its own state and not by that of the line being edited.
TEST_P(InvitacionesTest, TheWholeTableIsToggledLineByLineAfterTheCodeAndTheQuestion) {
  // Here the code "0" is a code like any other.
  t_.Claves({{kClaveInvitacion, "0"}});
  // LineaDe gives the second line the price 1 x 2.5, and with a price the prefix alone is no
  // invitation, hence the update to 0 that follows.
  const std::vector<std::string> n =
      t_.Mesa({LineaDe("101", "Agua", 2, 1.8), LineaDe("102", "Invita.Caña d'or", 1, 2.5),
               LineaDe("103", "Vino", 1, 3, "M"), LineaDe("104", "Pan", 1, 1)});
  // The invited line costs nothing; the last one was billed.
  t_.m().Sql(t_.inst().EsServidor() ? "UPDATE mesas SET Precio = 0 WHERE Nlinea = ?"
                                    : "UPDATE [12] SET Precio = 0 WHERE Nlinea = ?",
             {Variant(static_cast<int64_t>(std::stoll(n[1])))});
  t_.Imprime(n[3]);
  t_.Edita(3);
  t_.TecleaClave("0");
  t_.Responde(true);
  t_.Pulsa([&] { InvitarTodo(p()); });
  // TecleaClave does not write Pedido, so what is found here is the question and not the keypad's
  // prompt.
  EXPECT_EQ(t_.Pedido, kPreguntaInvitarTodo);
  EXPECT_EQ(Descripcion(n[0]), Variant("Invita.Agua"));
  EXPECT_EQ(Precio(n[0]).AsDouble(), 0);
  EXPECT_EQ(Descripcion(n[1]), Variant("Caña d'or"));
  EXPECT_EQ(Precio(n[1]).AsDouble(), 2.5);
  EXPECT_EQ(Descripcion(n[2]), Variant("Invita.Vino"));
  // A printed line is passed over without a word.
  EXPECT_EQ(Descripcion(n[3]), Variant("Pan"));
  EXPECT_EQ(Precio(n[3]).AsDouble(), 1);
  // The editor was opened on row 3 and must still point to that line after the whole table has
  // been gone through.
  EXPECT_EQ(t_.editor().CodigoInterno, n[2]);
}

// A wrong code must stop the operation before the question, which is why that case expects no
// message box and its si is not used.
TEST_P(InvitacionesTest, ARefusedCodeOrANoChangesNoLine) {
  struct Caso {
    const char* nombre;
    std::string tecleada;
    bool si;
    int preguntas;
  };
  const Caso casos[] = {{"a wrong code", "1234", true, 0}, {"a no", "4719", false, 1}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    LineaEditada t(GetParam());
    t.Claves({{kClaveInvitacion, "4719"}});
    const std::string n = t.Mesa({LineaDe("101", "Agua", 2, 1.8)})[0];
    t.Edita(1);
    // A yes an earlier question left never answers this one.
    t.p().Nucleo().RespuestaMensaje = true;
    t.TecleaClave(caso.tecleada);
    if (caso.preguntas > 0) t.Responde(caso.si);
    t.Pulsa([&] { InvitarTodo(t.p()); });
    EXPECT_EQ(t.Mostrados("FrmMensaje"), caso.preguntas);
    EXPECT_EQ(t.Guardado(n, "Precio").AsDouble(), 3.6);
  }
}

TEST_P(InvitacionesTest, ALineThatFailsLeavesTheWholeTableAsItWas) {
  const std::vector<std::string> n =
      t_.Mesa({LineaDe("101", "Agua", 2, 1.8), LineaDe("102", "Vino", 1, 3)});
  t_.Edita(1);
  int updates = 0;
  // The counter advances on UPDATE statements alone, because the check on the left is evaluated
  // first. The first line is thus changed and the second fails, which shows whether the first
  // change is undone.
  t_.inst().FallaSi(
      [&updates](const std::string& sql) { return EsSentencia(sql, "UPDATE") && ++updates == 2; });
  t_.Responde(true);
  t_.Pulsa([&] { InvitarTodo(p()); });
  // The hook refers to the local counter, while the fixture outlives this body, so it has to be
  // removed before the test ends.
  t_.inst().FallaSi(nullptr);
  EXPECT_EQ(Descripcion(n[0]), Variant("Agua"));
  EXPECT_EQ(Precio(n[0]).AsDouble(), 3.6);
  EXPECT_EQ(Descripcion(n[1]), Variant("Vino"));
  // The question is listed among the messages too, ahead of the error.
  EXPECT_EQ(t_.m().Mensajes(), (std::vector<std::string>{
                                   kPreguntaInvitarTodo,
                                   "No se ha podido cambiar la línea: error en la base de datos"}));
  EXPECT_FALSE(t_.EditorAbierto());
}

INSTANTIATE_TEST_SUITE_P(Dialectos, InvitacionesTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
