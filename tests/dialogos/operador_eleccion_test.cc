// The operator key with the real choosers: the code keypad and the picture
// screen of operators, what each shows and the exchange the key's road has
// with them (the chosen code and Cancelado off back, or Cancelado on).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/diseno_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/estado_nucleo.h"
#include "core/registro.h"
#include "dialogos/operador_fotos.h"
#include "dialogos/operador_teclado.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/entre_ciclos.h"
#include "platform/variant.h"
#include "salesrules/mesas_camareros.h"
#include "tables/operador.h"

namespace {

using Teclado = FrmCamareroCodigo;
using Fotos = FrmCamareroGrafico;

// Table 12 current with waiter 4 (ANA) on it and no lines; LUIS (7) and
// the inactive EVA (9) work there too.
class OperadorEleccionTest : public ::testing::Test {
 protected:
  OperadorEleccionTest() {
    AnadeOperador("4", "ANA", true);
    AnadeOperador("7", "LUIS", true);
    AnadeOperador("9", "EVA", false);
    // The operators in memory come from the table, so this has to follow the inserts. A test that
    // adds or changes an operator later must call it again.
    CargaCamareros(p());
    base_.AbreMesa();
    sesion().CargaOperadorMesa("4");
  }
  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }
  SesionVenta& sesion() { return base_.sesion(); }
  void AnadeOperador(const std::string& codigo, const std::string& nombre, bool activo,
                     const platform::Variant& foto = platform::Variant::Null()) {
    // A photo left out is stored as Null, which makes an operator without a picture.
    SqlEntreCiclos(
        p(),
        "INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto) VALUES (?, ?, ?, ?, 0)",
        {platform::Variant(codigo), platform::Variant(nombre), foto, platform::Variant(activo)});
  }
  // The operator stored in the table's row, as against the one the session holds in OperadorMesa;
  // the tests check both, since a change has to reach the two.
  std::string Cabecera() {
    return base_.Sql("SELECT Operador FROM DefMesas WHERE nMesa = 12")["Operador"].AsText();
  }
  // The operator key pressed with the chooser of the setting, on which the
  // person does what hace does.
  template <class F>
  void PulsaOperador(bool grafico, const std::function<void(F&)>& hace) {
    // The setting decides which chooser the key opens, so F must agree with it: Teclado with
    // false, Fotos with true. The static_cast below would not notice a mismatch.
    p().Parte<AjustesVenta>().OperadorGrafico = grafico;
    p().Pantalla().user().When(grafico ? kElegirCamareroGrafico : kTecladoCamarero,
                               [hace](platform::Form& f) { hace(static_cast<F&>(f)); });
    base_.frm().CmdOperador.Click.Raise();
    EXPECT_TRUE(p().Pantalla().Forms().size() == 1) << "only the sales window is left";
  }
  // Types a script on the keypad: '<' takes back the last character, 'O' accepts and a digit
  // presses the key of that index. Any other character would point outside the digit keys.
  void Teclea(Teclado& f, const std::string& teclas) {
    for (char c : teclas) {
      if (c == '<') {
        f.Aceptarr[1].Click();
      } else if (c == 'O') {
        f.Aceptarr[0].Click();
      } else {
        f.Numeros[static_cast<int16_t>(c - '0')].Click();
      }
    }
  }

  EntradaTactilPrueba base_;
};

TEST_F(OperadorEleccionTest, TheCodeTypedOnTheKeypadBecomesTheTablesOperator) {
  n().ValorIntroducido = "1234";  // an access code typed before
  std::string al_abrir, nombre_tecleado;
  // Starts non-empty, so a dialog that never came up cannot pass for one without layout faults.
  std::vector<std::string> fallos = {"not shown"};
  PulsaOperador<Teclado>(false, [&](Teclado& f) {
    fallos = FallosDiseno(f);
    // Taken at the opening: no text, the current operator 4 in place of the old 1234, and
    // Cancelado already on. Closing without a choice is thus a cancel from the outset.
    al_abrir =
        f.txtCodigo.Text() + "|" + n().ValorIntroducido + "|" + (n().Cancelado ? "cancelado" : "-");
    // The 3 is taken back and 7 remains; its name shows before the code is accepted.
    Teclea(f, "73<");
    nombre_tecleado = f.LblAviso.Caption();
    Teclea(f, "O");
  });
  EXPECT_EQ(al_abrir, "|4|cancelado") << "stale answers reset at the load";
  EXPECT_EQ(nombre_tecleado, "LUIS");
  EXPECT_EQ(fallos, std::vector<std::string>{});
  EXPECT_EQ(sesion().OperadorMesa(), "7");
  EXPECT_EQ(sesion().NombreOperadorActual(), "LUIS");
  EXPECT_EQ(base_.frm().Label2.Caption(), "LUIS");
  EXPECT_EQ(Cabecera(), "7") << "a table without lines takes the operator";
}

TEST_F(OperadorEleccionTest, TheKeypadRefusesACodeOfNoActiveOperatorAndStaysOpen) {
  // In turn: the inactive EVA, a code nobody has, no code at all and a zero.
  for (const char* teclas : {"9", "55", "", "0"}) {
    SCOPED_TRACE(teclas);
    std::string aviso;
    bool abierto = false;
    PulsaOperador<Teclado>(false, [&](Teclado& f) {
      Teclea(f, teclas);
      // Key 13 is Enter, which tries the code as the accept key does.
      f.txtCodigo.PressKey(13);
      aviso = f.LblAviso.Caption();
      abierto = f.HasWindow();
      // The refused code stays in the box, selected whole: length 2 for 55 and 0 for the empty
      // one.
      EXPECT_EQ(f.txtCodigo.SelLength(), static_cast<int32_t>(std::string(teclas).size()));
      f.CmdSalir.Click();
    });
    EXPECT_TRUE(abierto);
    EXPECT_EQ(aviso, std::string("No existe el operador ") + teclas);
    EXPECT_EQ(sesion().OperadorMesa(), "4");
    EXPECT_EQ(Cabecera(), "4");
  }
}

// Each way of giving a chooser up leaves Cancelado on and the current
// operator in ValorIntroducido, whatever an earlier dialog left there.
TEST_F(OperadorEleccionTest, EveryWayOfGivingAChooserUpIsACancel) {
  const struct {
    const char* nombre;
    const char* forma;
    std::function<void(platform::Form&)> deja;
  } casos[] = {
      {"keypad: Salir", kTecladoCamarero,
       [](platform::Form& f) { static_cast<Teclado&>(f).CmdSalir.Click(); }},
      {"keypad: Escape", kTecladoCamarero,
       [](platform::Form& f) {
         // A digit is typed first, to show that Escape does not let a valid code, here 7 for LUIS,
         // get through.
         static_cast<Teclado&>(f).Numeros[7].Click();
         static_cast<Teclado&>(f).txtCodigo.PressKey(27);
       }},
      {"keypad: closed", kTecladoCamarero, [](platform::Form& f) { f.Dismiss(); }},
      {"pictures: Cancelar", kElegirCamareroGrafico,
       [](platform::Form& f) { static_cast<Fotos&>(f).CmdCancelar.Click(); }},
      {"pictures: closed", kElegirCamareroGrafico, [](platform::Form& f) { f.Dismiss(); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const bool fotos = std::string(caso.forma) == kElegirCamareroGrafico;
    // The keypad starts from a stale 1234 and has to put the 4 back by itself; the picture screen
    // is given the current operator, as the key's road does, and must leave it there.
    n().ValorIntroducido = fotos ? "4" : "1234";
    // Turned off beforehand, so the value checked below can only come from the dialog.
    n().Cancelado = false;
    p().Pantalla().user().When(caso.forma, caso.deja);
    p().Parte<AnfitrionDialogos>().MuestraModal(caso.forma);
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "4");
    // Through the key's road: nobody new.
    p().Pantalla().user().When(caso.forma, caso.deja);
    // Has to match the form of the case, or the key would open the other chooser.
    p().Parte<AjustesVenta>().OperadorGrafico = fotos;
    base_.frm().CmdOperador.Click.Raise();
    EXPECT_EQ(sesion().OperadorMesa(), "4");
  }
}

// What the person sees of the picture screen: each shown key's name, " *"
// on the current operator's, "[foto]" on one with a photo.
std::vector<std::string> Pagina(const Fotos& f) {
  std::vector<std::string> vistos;
  for (int16_t k = 0; k < Fotos::kPorPagina; ++k) {
    const platform::CommandButton& tecla = f.Nombres[k];
    const platform::CommandButton& tira = f.fOTO[k];
    // Hidden keys are left out, so the size of the result is the number of operators on the page.
    if (!tecla.Visible()) continue;
    const bool foto = tira.Visible();
    // With a photo, the name and the current operator's colour are on the strip; without one, they
    // are on the key itself. Caption and colour must both be read from the same control.
    const int32_t color = foto ? tira.BackColor() : tecla.BackColor();
    vistos.push_back((foto ? tira.Caption() + " [foto]" : tecla.Caption()) +
                     (color == Fotos::kColorActual ? " *" : ""));
  }
  return vistos;
}

TEST_F(OperadorEleccionTest, ThePictureScreenOffersTheActiveOperatorsAndHandsBackThePressedOne) {
  // The file holds just the six-byte GIF signature, which is enough here for the operator to count
  // as having a photo.
  EscribirTodo(base_.prueba().Fichero("luis.gif"), "GIF89a");
  SqlEntreCiclos(p(), "UPDATE Operadores SET Foto = ? WHERE Codigo = '7'",
                 {platform::Variant(RutaAplicacion(p()) + "\\luis.gif")});
  // The photo was stored after the fixture loaded the operators, so they are loaded again.
  CargaCamareros(p());
  std::vector<std::string> vistos;
  std::vector<std::string> fallos = {"not shown"};
  std::string preset;
  PulsaOperador<Fotos>(true, [&](Fotos& f) {
    vistos = Pagina(f);
    fallos = FallosDiseno(f);
    preset = n().ValorIntroducido + (n().Cancelado ? " cancelado" : "");
    // Pressed on the photo strip and not on the name key, to show that the strip chooses too;
    // index 1 is LUIS, the second one offered.
    f.fOTO[1].Click();
  });
  EXPECT_EQ(preset, "4 cancelado");
  EXPECT_EQ(vistos, (std::vector<std::string>{"ANA *", "LUIS [foto]"}))
      << "the inactive EVA is not offered";
  EXPECT_EQ(fallos, std::vector<std::string>{});
  EXPECT_EQ(sesion().OperadorMesa(), "7");
  EXPECT_EQ(base_.frm().Label2.Caption(), "LUIS");
  EXPECT_EQ(Cabecera(), "7");
}

TEST_F(OperadorEleccionTest, ThePictureScreenOpensOnTheCurrentOperatorsPage) {
  // Adds 18 active operators, codes 10 to 27.
  for (int c = 10; c < 28; ++c) AnadeOperador(std::to_string(c), "OP" + std::to_string(c), true);
  CargaCamareros(p());
  sesion().CargaOperadorMesa("25");
  std::vector<std::string> segunda, primera;
  // Both start opposite to what is expected, so the checks need the dialog to have set them.
  bool atras = false, adelante = true;
  PulsaOperador<Fotos>(true, [&](Fotos& f) {
    // ANA, LUIS and OP10 to OP27 make 20: OP25 is the third of page 2.
    segunda = Pagina(f);
    atras = f.CmdAnterior.Visible();
    adelante = f.CmdSiguiente.Visible();
    f.CmdAnterior.Click();
    primera = Pagina(f);
    f.CmdSiguiente.Click();
    // After going back and forward, the first key must again belong to page 2: it hands back 23,
    // whereas on page 1 it would be ANA's 4.
    f.Nombres[0].Click();
  });
  EXPECT_EQ(segunda, (std::vector<std::string>{"OP23", "OP24", "OP25 *", "OP26", "OP27"}));
  EXPECT_TRUE(atras);
  EXPECT_FALSE(adelante);
  // A full page: ANA, LUIS and the 13 from OP10 to OP22, which leaves five for the second.
  EXPECT_EQ(primera.size(), 15u);
  EXPECT_EQ(sesion().OperadorMesa(), "23");
}

}  // namespace
