// The message box: its keys per buttons value, their answers, and the box
// laid out for its prompt.

#include "core/msgbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "comun/diseno_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"

namespace {

class MsgBoxTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }

  // Shows the box and, while it is up, keeps what a person sees and
  // presses the key named; the box's answer.
  int16_t Muestra(const std::string& prompt, int32_t buttons, const char* tecla) {
    p().Pantalla().user().When("MsgBox", [this, tecla](platform::Form& f) {
      auto& caja = dynamic_cast<FrmMsgBox&>(f);
      visto_ = Visto{};
      for (platform::CommandButton* k : {&caja.CmdOK, &caja.CmdCancel, &caja.CmdYes, &caja.CmdNo}) {
        if (!k->Visible()) continue;
        visto_.teclas.push_back(k->Caption());
        visto_.izquierda.push_back(k->Left());
        visto_.derecha = caja.Width() - k->Left() - k->Width();
        visto_.arriba_teclas = k->Top();
      }
      visto_.fallos = FallosDiseno(caja);
      visto_.titulo = caja.Caption();
      visto_.prompt = caja.LblPrompt.Caption();
      visto_.bajo_prompt = caja.LblPrompt.Top() + caja.LblPrompt.Height();
      visto_.ancho_prompt = caja.LblPrompt.Width();
      visto_.alto_prompt = caja.LblPrompt.Height();
      visto_.ancho = caja.Width();
      visto_.alto = caja.Height();
      visto_.margen_x = caja.Left() * 2 + caja.Width() - caja.screen().Width();
      visto_.margen_y = caja.Top() * 2 + caja.Height() - caja.screen().Height();
      caja.Get<platform::CommandButton>(tecla).Click();
    });
    return MsgBox(p(), prompt, buttons, "Aviso");
  }

  struct Visto {
    std::vector<std::string> teclas;
    std::vector<int32_t> izquierda;
    int32_t derecha = 0;
    int32_t arriba_teclas = 0;
    std::vector<std::string> fallos;
    std::string titulo;
    std::string prompt;
    int32_t bajo_prompt = 0;
    int32_t ancho_prompt = 0;
    int32_t alto_prompt = 0;
    int32_t ancho = 0;
    int32_t alto = 0;
    // Twice the box's offset from the screen's centre, each way.
    int32_t margen_x = 0;
    int32_t margen_y = 0;
  };

  ProgramaPrueba prueba_;
  Visto visto_;
};

TEST_F(MsgBoxTest, ShowsOnlyTheKeysOfItsButtonsCentredUnderThePrompt) {
  struct Caso {
    int32_t buttons;
    const char* tecla;
    int16_t respuesta;
    std::vector<std::string> teclas;
  };
  const Caso casos[] = {
      {vbOKOnly, "CmdOK", vbOK, {"Aceptar"}},
      {vbCritical, "CmdOK", vbOK, {"Aceptar"}},
      {vbOKCancel, "CmdOK", vbOK, {"Aceptar", "Cancelar"}},
      {vbOKCancel, "CmdCancel", vbCancel, {"Aceptar", "Cancelar"}},
      {vbYesNo, "CmdYes", vbYes, {"Sí", "No"}},
      {vbYesNo + vbCritical, "CmdNo", vbNo, {"Sí", "No"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.buttons) + " " + c.tecla);
    EXPECT_EQ(Muestra("¿Desea continuar?", c.buttons, c.tecla), c.respuesta);
    EXPECT_EQ(visto_.teclas, c.teclas);
    EXPECT_EQ(visto_.fallos, std::vector<std::string>{});
    EXPECT_EQ(visto_.titulo, "Aviso");
    EXPECT_EQ(visto_.prompt, "¿Desea continuar?");
    ASSERT_FALSE(visto_.izquierda.empty());
    // As much room left of the first key as right of the last.
    EXPECT_LE(std::abs(visto_.izquierda.front() - visto_.derecha), 1);
    EXPECT_GT(visto_.arriba_teclas, visto_.bajo_prompt);
    EXPECT_LE(std::abs(visto_.margen_x), 1);
    EXPECT_LE(std::abs(visto_.margen_y), 1);
  }
}

// Each prompt needs at least the room of the one before it.
TEST_F(MsgBoxTest, TheBoxGrowsWithItsPromptAndStaysOnTheScreen) {
  const std::string larga(100, 'x');
  struct Caso {
    std::string prompt;
    bool mas_ancha;
    bool mas_alta;
  };
  const Caso casos[] = {
      {"Ok", false, false},
      // Two keys need more room than two letters: still the same box.
      {"Poceso terminado", false, false},
      {"¿Esta seguro de borrar todos los avisos pendientes? Se pierden sus datos.", true, false},
      {larga, true, false},
      // A line longer than the box wraps: as wide, one line taller.
      {larga + larga, false, true},
      {larga + larga + larga + larga + larga + larga + larga + larga, false, true},
      {"Primera\r\nSegunda\rTercera\nCuarta", false, false},
  };
  int32_t ancho = 0;
  int32_t alto = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.prompt);
    Muestra(c.prompt, vbYesNo, "CmdNo");
    EXPECT_EQ(visto_.fallos, std::vector<std::string>{});
    if (ancho > 0 && alto > 0) {
      EXPECT_EQ(visto_.ancho > ancho, c.mas_ancha);
      EXPECT_EQ(visto_.alto > alto, c.mas_alta);
    }
    EXPECT_LE(visto_.ancho, FrmMsgBox::kAnchoMaximoTexto + 720);
    ancho = visto_.ancho;
    alto = visto_.alto;
  }
  // A break is CR LF, CR or LF, each one: four short lines are as tall as
  // four wrapped ones, and taller than three.
  Muestra(larga + larga + larga + larga, vbOKOnly, "CmdOK");
  const int32_t cuatro = visto_.alto;
  Muestra(larga + larga + larga, vbOKOnly, "CmdOK");
  EXPECT_LT(visto_.alto, cuatro);
  for (const char* lineas : {"a\r\nb\r\nc\r\nd", "a\rb\nc\r\nd"}) {
    SCOPED_TRACE(lineas);
    Muestra(lineas, vbOKOnly, "CmdOK");
    EXPECT_EQ(visto_.alto, cuatro);
  }
}

// Capitals and digits are wider than small letters: the prompt's label
// is as wide as its widest line drawn in Arial 12 (advances of 611 for T,
// 667 for A, 556 for a digit, 944 for W, thousandths of 240 twips), and a
// line too wide for the box counts the lines it wraps into.
TEST_F(MsgBoxTest, ThePromptHasTheRoomItsLettersTakeInTheFont) {
  const std::string digitos(13, '0');
  struct Caso {
    std::string prompt;
    int32_t ancho_minimo;
    int32_t lineas;
  };
  const Caso casos[] = {
      {"Se ha cancelado el pago del Doc TA" + digitos + "\r Este documento se mueve a Mesa 8", 0,
       2},
      {"TA" + digitos + digitos + digitos, (611 + 667 + 39 * 556) * 240 / 1000, 1},
      {"Primera\r" + std::string(60, 'W') + "\rTercera", FrmMsgBox::kAnchoMaximoTexto, 4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.prompt);
    Muestra(c.prompt, vbOKOnly, "CmdOK");
    EXPECT_EQ(visto_.fallos, std::vector<std::string>{});
    EXPECT_GE(visto_.ancho_prompt, c.ancho_minimo);
    EXPECT_LE(visto_.ancho_prompt, FrmMsgBox::kAnchoMaximoTexto);
    EXPECT_EQ(visto_.alto_prompt, c.lineas * 300);
  }
}

TEST_F(MsgBoxTest, AnUnattendedScreenTakesTheFirstKeyWithoutABox) {
  p().Pantalla().SetUnattended(true);
  EXPECT_EQ(MsgBox(p(), "¿Seguro?", vbYesNo), vbYes);
  EXPECT_EQ(MsgBox(p(), "Hecho", vbOKCancel), vbOK);
  EXPECT_TRUE(p().Pantalla().ModalShows().empty());
}

// The program ending while a box waits: the box is given up as its close
// box gives it up, with its cancel answer, and so is every later box.
TEST_F(MsgBoxTest, ABoxGivenUpAnswersItsCancel) {
  struct Caso {
    int32_t buttons;
    int16_t respuesta;
  };
  for (const Caso& caso : {Caso{vbOKCancel, vbCancel}, Caso{vbYesNo, vbNo}, Caso{vbOKOnly, vbOK},
                           Caso{vbYesNo + vbCritical, vbNo}}) {
    SCOPED_TRACE(caso.buttons);
    ProgramaPrueba prueba;
    prueba.p().Pantalla().user().When(
        "MsgBox", [&prueba](platform::Form&) { prueba.p().Pantalla().BeginClosing(); });
    EXPECT_EQ(MsgBox(prueba.p(), "¿Seguro?", caso.buttons), caso.respuesta);
    EXPECT_EQ(MsgBox(prueba.p(), "¿Otra vez?", caso.buttons), caso.respuesta);
    EXPECT_TRUE(prueba.p().Pantalla().Forms().empty());
  }
}

}  // namespace
