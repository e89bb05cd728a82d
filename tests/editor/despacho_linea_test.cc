// The line editor's keys: which operation each runs, behind which
// supervisor code, and how the editor ends.

#include "editor/despacho_linea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "data/linea_pedido.h"
#include "dialogos/listado_mesa.h"
#include "editor/bonos.h"
#include "editor/editor_prueba.h"
#include "editor/estado_editor.h"
#include "editor/invitaciones.h"
#include "editor/menu_modificado.h"
#include "platform/error.h"
#include "platform/form.h"

namespace {

// Presses the keys of the line editor and checks which operation ran, whether a code or a question
// came first and whether the editor closed. Edita opens the editor on a line and runs the given
// function while the form is up; that function presses the key and notes if the window is still
// there. Typed answers have to be queued before the press that asks for them. Once Edita returns,
// the tests look at the stored lines, the screen's copy in LineasMesa, the log and the list of
// forms shown.
class DespachoLineaTest : public ::testing::Test {
 protected:
  // Every key shown.
  DespachoLineaTest() { p().Parte<AjustesGlobalesDatos>().BotonCocina = true; }

  Programa& p() { return e_.p(); }
  AjustesVenta& Venta() { return p().Parte<AjustesVenta>(); }
  // Matches a whole log entry, whereas LogContiene accepts a fragment. The log is kept in a local
  // so that both iterators belong to the same vector.
  bool EnLog(const std::string& texto) {
    const std::vector<std::string> log = e_.m().Log();
    return std::find(log.begin(), log.end(), texto) != log.end();
  }
  bool LogContiene(const std::string& trozo) {
    for (const std::string& l : e_.m().Log()) {
      if (l.find(trozo) != std::string::npos) return true;
    }
    return false;
  }
  // Counts the times a form was shown since the fixture was built. The count never goes down, so a
  // test that may have earlier shows takes it before the press and compares.
  int Mostrados(const std::string& nombre) {
    const std::vector<std::string>& shows = p().Pantalla().ModalShows();
    return static_cast<int>(std::count(shows.begin(), shows.end(), nombre));
  }

  EditorPrueba e_;
};

TEST_F(DespachoLineaTest, StoppingATimedLineAsksNothingAndDeletesNothing) {
  e_.Mesa({EditorPrueba::Linea("T1", "J"), EditorPrueba::Linea("A2")});
  // The code is switched on and stored, so a missing prompt can only come from the line being a
  // timed one.
  Venta().ClaveBorraLinea = true;
  e_.GuardaClave("C_B_LINEA", "1234");
  const int claves = Mostrados("FrmClave");
  bool cerrado = false;
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
    EditorPrueba::Pulsa(frm, 3);
    // The window is looked at inside the function, straight after the press, to see what the key
    // itself did to the editor.
    cerrado = !frm.HasWindow();
  }));
  EXPECT_TRUE(cerrado);
  EXPECT_EQ(Mostrados("FrmClave"), claves);
  EXPECT_EQ(e_.Guardadas(), (std::vector<std::string>{"T1", "A2"}));
  // The type going from J to O is the trace of the stop; key 3 would otherwise have emptied the
  // table.
  EXPECT_EQ(e_.s().LineasMesa[1].TipoArticulo, "O");
}

TEST_F(DespachoLineaTest, DeletingEverythingWithoutACodeAsksAndANoKeepsTheEditorOpen) {
  e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
  Venta().ClaveBorraLinea = false;
  // A yes an earlier question left never answers this one.
  p().Nucleo().RespuestaMensaje = true;
  // With the code switched off, key 3 relies on this question alone, and a no must leave both the
  // lines and the editor in place.
  e_.Responde(false);
  bool abierto = false;
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
    EditorPrueba::Pulsa(frm, 3);
    abierto = frm.HasWindow();
  }));
  EXPECT_EQ(e_.Pregunta(), "¿Desea borrar todo?");
  EXPECT_TRUE(abierto);
  EXPECT_EQ(e_.Guardadas(), (std::vector<std::string>{"A1", "A2"}));
}

// The guarded keys: the key, its switch, its operation key, prompt and
// failure text.
struct TeclaGuardada {
  int16_t tecla;
  // A pointer to member lets one loop turn on the switch of each row. Keys 0 and 3 share both
  // switch and stored code and differ in prompt and failure text.
  bool AjustesVenta::*interruptor;
  const char* clave;
  const char* prompt;
  const char* fallo;
};
constexpr TeclaGuardada kTeclasGuardadas[] = {
    {0, &AjustesVenta::ClaveBorraLinea, "C_B_LINEA", "Introduzca la clave para Borrar Linea",
     kFalloBorrarLinea},
    {2, &AjustesVenta::ClaveModificaCant, "C_M_CANT", "Introduzca la clave para modificar cantidad",
     kFalloCantidad},
    {3, &AjustesVenta::ClaveBorraLinea, "C_B_LINEA", "Introduzca la clave para Borrar todo",
     kFalloBorrarTodo},
    {10, &AjustesVenta::ClaveDescuento, "DESCUENTO", "Introduzca la clave para DESCUENTO",
     kFalloDescuento},
};

TEST_F(DespachoLineaTest, AStaleOrWrongCodeNeverAuthorisesAndIsLoggedWithoutTheCode) {
  struct Caso {
    const char* que;
    const char* tecleado;  // "" gives the keypad up
    const char* dejado;    // what an earlier prompt left in ValorIntroducido
    bool desatendido;
  };
  const Caso casos[] = {
      {"wrong code", "5555", "1234", false},
      {"keypad given up", "", "1234", false},
      {"nobody at the screen", "", "1234", true},
  };
  // Key 10 runs the line discount, so that feature has to be on for its row.
  p().Parte<AjustesOfertasBonos>().DescuentoLinea = true;
  for (const TeclaGuardada& t : kTeclasGuardadas) {
    Venta().*t.interruptor = true;
    e_.GuardaClave(t.clave, "1234");
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.que) + ", key " + std::to_string(t.tecla));
      // The table is laid again for every case, so a deletion let through in one could not hide in
      // the next.
      e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
      // Starts at false so that the check below would notice a permission that was raised and not
      // put back.
      Venta().PermiteBorrado = false;
      bool cerrado = false;
      ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
        // The leftovers are planted once the editor is open, right before the press. They look
        // like an accepted entry of the right code, so a key that read them without a fresh prompt
        // would go ahead.
        p().Nucleo().ValorIntroducido = c.dejado;
        p().Nucleo().Cancelado = false;
        if (c.desatendido) {
          // With nobody at the screen no answer is queued, and the key must take that as a
          // refusal.
          p().Pantalla().SetUnattended(true);
        } else {
          e_.TecleaClave(c.tecleado);
        }
        EditorPrueba::Pulsa(frm, t.tecla);
        p().Pantalla().SetUnattended(false);
        cerrado = !frm.HasWindow();
      }));
      EXPECT_TRUE(cerrado);
      // There is no prompt to compare when nobody was there to be asked.
      if (!c.desatendido) {
        EXPECT_EQ(e_.PromptClave(), t.prompt);
      }
      EXPECT_TRUE(EnLog(t.fallo));
      EXPECT_FALSE(LogContiene("5555"));
      EXPECT_FALSE(LogContiene("1234"));
      // The typed text is wiped after a refusal, so no later step can pick it up as a code.
      EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
      EXPECT_FALSE(Venta().PermiteBorrado);
      EXPECT_EQ(e_.Guardadas(), (std::vector<std::string>{"A1", "A2"}));
      // EditorPrueba::Linea gives a quantity of 2 and an amount of 5; both unchanged means neither
      // the quantity nor the discount was applied.
      EXPECT_DOUBLE_EQ(e_.s().LineasMesa[1].Cantidad, 2);
      EXPECT_DOUBLE_EQ(e_.s().LineasMesa[1].Precio, 5);
    }
  }
}

TEST_F(DespachoLineaTest,
       ARightCodeLetsDeletionsAndTheDiscountChangeAPrintedLineButNotTheQuantity) {
  struct Caso {
    int16_t tecla;
    bool cambia_impresa;
  };
  // A right code lifts the lock on a printed line for keys 0 and 10 but not for key 2, which
  // passes its code and is then refused as printed.
  const Caso casos[] = {{0, true}, {2, false}, {10, true}};
  // Messages pile up over the loop, so refusals are counted before and after each press.
  auto negativas = [&] {
    const std::vector<std::string> mensajes = e_.m().Mensajes();
    return std::count(mensajes.begin(), mensajes.end(), kLineaImpresaNoModificable);
  };
  p().Parte<AjustesOfertasBonos>().DescuentoLinea = true;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecla);
    // The result is used without an end check because keys 0, 2 and 10 all have a row in the
    // table.
    const TeclaGuardada& t =
        *std::find_if(std::begin(kTeclasGuardadas), std::end(kTeclasGuardadas),
                      [&](const TeclaGuardada& g) { return g.tecla == c.tecla; });
    Venta().*t.interruptor = true;
    // Two codes are stored, separated by a comma; typing the second shows that either one opens
    // the key.
    e_.GuardaClave(t.clave, "1234,4321");
    // Both on the bill, so the first is not the bill's last printed line.
    e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
    e_.Imprime(1);
    e_.Imprime(2);
    // Printed lines are locked at the start, so a change can only come from the code just typed.
    Venta().PermiteBorrado = false;
    e_.TecleaClave("4321");
    const auto antes = negativas();
    ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
      // The quantity and the discount ask their number next.
      if (c.tecla != 0) e_.TecleaNumero("10");
      EditorPrueba::Pulsa(frm, t.tecla);
    }));
    // The permission must last for this one operation; if it stayed on, later keys could change
    // printed lines with no code.
    EXPECT_FALSE(Venta().PermiteBorrado) << "PermiteBorrado is as it was";
    EXPECT_FALSE(EnLog(t.fallo));
    const bool quitada = e_.Guardadas() == std::vector<std::string>{"A2"};
    const LineaPedido& l = e_.s().LineasMesa[1];
    // The deletion is tested apart, because afterwards position 1 holds A2, whose quantity and
    // amount are also 2 and 5.
    const bool cambiada = quitada || l.Cantidad != 2 || l.Precio != 5;
    EXPECT_EQ(cambiada, c.cambia_impresa);
    // The quantity change ran past its code and refused the printed line.
    EXPECT_EQ(negativas(), antes + (c.cambia_impresa ? 0 : 1));
  }
}

TEST_F(DespachoLineaTest, NoStoredCodeLetsTheKeyThroughAndACodeStoredLaterIsAsked) {
  e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
  Venta().ClaveBorraLinea = true;
  e_.GuardaClave("C_B_LINEA", "");
  const int claves = Mostrados("FrmClave");
  const int preguntas = Mostrados("FrmMensaje");
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) { EditorPrueba::Pulsa(frm, 3); }));
  EXPECT_EQ(Mostrados("FrmClave"), claves);
  EXPECT_EQ(Mostrados("FrmMensaje"), preguntas) << "the code's switch asks no question";
  EXPECT_EQ(e_.Guardadas(), std::vector<std::string>{});
  EXPECT_TRUE(Venta().ClaveBorraLinea) << "the check stays on for the rest of the run";

  e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
  // The code is stored after the key was once let through. The keypad must now appear, which shows
  // that the stored code is looked up at each press, and 4321 is refused.
  e_.GuardaClave("C_B_LINEA", "1234");
  e_.TecleaClave("4321");
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) { EditorPrueba::Pulsa(frm, 3); }));
  EXPECT_EQ(Mostrados("FrmClave"), claves + 1);
  EXPECT_TRUE(EnLog(kFalloBorrarTodo));
  EXPECT_EQ(e_.Guardadas(), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(DespachoLineaTest, TheDescriptorsFormSendsTheChangeAndLeavesTheModifiersToTheSalesScreen) {
  e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
  e_.Envia(2);
  std::string recibido;
  // Stands in for the form: it notes the line number handed over and reports a change, which is
  // what makes the key send the line on.
  GuionDialogo(p(), "FrmDescriptores", [&] {
    recibido = p().Nucleo().ValorIntroducido;
    p().Parte<EstadoEditorLinea>().ModificadoAlgo = true;
  });
  // Taken before the press, as the screen reads the table again afterwards.
  const std::string nlinea = e_.s().LineasMesa[2].Nlinea;
  ASSERT_TRUE(e_.Edita(2, [&](FrmModificarLinea& frm) { EditorPrueba::Pulsa(frm, 4); }));
  EXPECT_EQ(recibido, nlinea);
  // The line number handed to the form is replaced by this word, which the sales screen finds when
  // the editor has gone.
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "CALIFICADORES");
  const std::vector<std::string> mensajes = e_.m().Mensajes();
  EXPECT_NE(
      std::find(mensajes.begin(), mensajes.end(), "Producto Modificado en cocina . Correctamente"),
      mensajes.end());
  EXPECT_FALSE(e_.Abierto());
}

TEST_F(DespachoLineaTest, AFormTheProgramLacksIsLoggedAndTheKeyStillClosesTheEditor) {
  struct Caso {
    int16_t tecla;
    const char* formulario;
  };
  const Caso casos[] = {
      {4, "FrmDescriptores"}, {11, "FrmSiguientesPlatos"}, {12, "FrmReclamarPlatos"}};
  e_.Mesa({EditorPrueba::Linea("A1")});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formulario);
    // The form fails to show as one the program lacks does.
    const std::string nombre = c.formulario;
    // The factory throws instead of returning a form. It captures the name by value because it is
    // kept beyond this statement.
    p().Parte<AnfitrionDialogos>().Sustituye(
        nombre, [nombre](Programa&) -> std::unique_ptr<platform::Form> {
          throw platform::Error(platform::kObjectRequired,
                                nombre + " no forma parte de este programa");
        });
    bool cerrado = false;
    ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
      EditorPrueba::Pulsa(frm, c.tecla);
      cerrado = !frm.HasWindow();
    }));
    EXPECT_TRUE(cerrado);
    // The entry names the handler and the form, so the log tells which key failed although the
    // editor closed as usual.
    EXPECT_TRUE(LogContiene(std::string("botonmodifica_Click ") + c.formulario));
  }
}

TEST_F(DespachoLineaTest, TheCourseKeysShowTheirFormsAndCloseTheEditor) {
  e_.Mesa({EditorPrueba::Linea("A1")});
  for (const char* nombre : {"FrmSiguientesPlatos", "FrmReclamarPlatos"}) {
    GuionDialogo(p(), nombre, [] {});
  }
  for (int16_t tecla : {11, 12}) {
    ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) { EditorPrueba::Pulsa(frm, tecla); }));
  }
  // The fixture is new and each key was pressed once, so the exact count also shows that neither
  // key opened the other's form.
  EXPECT_EQ(Mostrados("FrmSiguientesPlatos"), 1);
  EXPECT_EQ(Mostrados("FrmReclamarPlatos"), 1);
}

TEST_F(DespachoLineaTest, EveryKeyRunsItsOperationOnTheEditedLineAndTheScreenReadsTheTableAgain) {
  Venta().ClaveBorraLinea = false;
  p().Parte<AjustesOfertasBonos>().UsoBonos = true;
  p().Parte<AjustesOfertasBonos>().DescuentoLinea = true;
  // No code stored for any key.
  e_.GuardaClave(kClaveInvitacion, "");
  GuionDialogo(p(), "FRmCambioPlatos", [] {});
  GuionDialogo(p(), "FrmBuscaCodigoBono", [] {});
  // The edited line as the screen holds it once the click has read the
  // table again.
  auto linea = [&]() -> const LineaPedido& { return e_.s().LineasMesa[1]; };
  struct Caso {
    // Keys 4, 11 and 12 are missing here because tests above cover them.
    int16_t tecla;
    // Runs before the editor opens, to queue the answers; comprueba runs after it has closed.
    std::function<void()> prepara;
    std::function<void()> comprueba;
  };
  const Caso casos[] = {
      {0, [] {}, [&] { EXPECT_EQ(e_.Guardadas(), std::vector<std::string>{"A2"}); }},
      {1, [&] { e_.TecleaNumero("7"); },
       [&] {
         EXPECT_DOUBLE_EQ(linea().Precio, 7);
         // The 7 typed is the amount of the whole line, so the unit price becomes 7 / 2 = 3.5.
         EXPECT_DOUBLE_EQ(linea().Punitario, 3.5);
       }},
      {2, [&] { e_.TecleaNumero("3"); },
       [&] {
         EXPECT_DOUBLE_EQ(linea().Cantidad, 3);
         // The unit price of 2.5 stays and the amount follows the quantity: 3 x 2.5 = 7.5.
         EXPECT_DOUBLE_EQ(linea().Precio, 7.5);
       }},
      {3, [&] { e_.Responde(true); },
       [&] {
         EXPECT_EQ(e_.Pregunta(), "¿Desea borrar todo?");
         EXPECT_EQ(e_.Guardadas(), std::vector<std::string>{});
       }},
      {5, [] {}, [&] { EXPECT_EQ(Mostrados("FRmCambioPlatos"), 1); }},
      {6, [] {},
       [&] {
         EXPECT_EQ(linea().Descripcion, "Invita.Articulo A1");
         EXPECT_DOUBLE_EQ(linea().Precio, 0);
         // Key 6 invites the edited line alone, so the second keeps its 5; key 7 below asks first
         // and brings both to 0.
         EXPECT_DOUBLE_EQ(e_.s().LineasMesa[2].Precio, 5);
       }},
      {7, [&] { e_.Responde(true); },
       [&] {
         EXPECT_DOUBLE_EQ(linea().Precio, 0);
         EXPECT_DOUBLE_EQ(e_.s().LineasMesa[2].Precio, 0);
       }},
      {8, [] {},
       [&] {
         EXPECT_TRUE(p().Parte<DatosListadoMesa>().listadomesa);
         EXPECT_EQ(p().Parte<DatosListadoMesa>().MiCamareroActual,
                   p().Parte<DatosModificarLinea>().AuxCamareroAperturaMesa);
       }},
      {9, [] {},
       [&] {
         EXPECT_EQ(Mostrados("FrmBuscaCodigoBono"), 1);
         // The voucher form learns its line through this field, which must hold the edited line's
         // number.
         EXPECT_EQ(p().Parte<DatosBuscaCodigoBono>().CodigoInterno, linea().Nlinea);
       }},
      {10, [&] { e_.TecleaNumero("10"); },
       [&] {
         EXPECT_EQ(linea().Descripcion, ".DTO.10% Articulo A1");
         // 2.5 less ten per cent is 2.25, and two of them make 4.5.
         EXPECT_DOUBLE_EQ(linea().Punitario, 2.25);
         EXPECT_DOUBLE_EQ(linea().Precio, 4.5);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecla);
    e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
    c.prepara();
    bool cerrado = false;
    ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
      // A failed ASSERT leaves only this inner function. The key is then not pressed and cerrado
      // stays false, so the check after it fails as well.
      ASSERT_TRUE(frm.botonmodifica[c.tecla].Visible());
      ASSERT_TRUE(frm.botonmodifica[c.tecla].Enabled());
      EditorPrueba::Pulsa(frm, c.tecla);
      cerrado = !frm.HasWindow();
    }));
    EXPECT_TRUE(cerrado);
    c.comprueba();
  }
}

TEST_F(DespachoLineaTest, OnAMenuLineTheInvitationKeyEditsTheMenuInstead) {
  e_.Mesa({EditorPrueba::Linea("M1", "M"), EditorPrueba::Linea("C1", "P")});
  // The menu form is cancelled at once, so the table must come out with the same lines and
  // amounts.
  GuionDialogo(p(), kFormMenuPlatos, [&] { p().Nucleo().Cancelado = true; });
  const int preguntas = Mostrados("FrmMensaje");
  std::string rotulo;
  bool cerrado = false;
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
    // The caption is read before the press, while the form is still up. On a menu line key 7
    // carries another label and another operation.
    rotulo = frm.botonmodifica[7].Caption();
    EditorPrueba::Pulsa(frm, 7);
    cerrado = !frm.HasWindow();
  }));
  EXPECT_EQ(rotulo, kRotuloModificaMenu);
  EXPECT_TRUE(cerrado);
  EXPECT_EQ(Mostrados(kFormMenuPlatos), 1);
  EXPECT_EQ(Mostrados("FrmMensaje"), preguntas) << "no invitation is asked";
  EXPECT_EQ(e_.Guardadas(), (std::vector<std::string>{"M1", "C1"}));
  // The amount is still 5; an invitation would have brought it to 0.
  EXPECT_DOUBLE_EQ(e_.s().LineasMesa[1].Precio, 5);
}

}  // namespace
