#include "app/suplentes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "entry/combinados.h"
#include "entry/menus.h"
#include "keyboard/platos_menu.h"
#include "platform/screen.h"

namespace {

class SuplentesTest : public ::testing::Test {
 protected:
  SuplentesTest() { InstalaSuplentes(p()); }
  Programa& p() { return prueba_.p(); }

  // Shows the named stand-in; the scripted user types `respuesta` and
  // presses `tecla` (once more Cancelar when the answer was refused).
  std::string Responde(const char* nombre, const std::string& respuesta,
                       const std::string& tecla = "CmdAceptar") {
    std::string pregunta;
    std::string error;
    p().Pantalla().user().When(nombre, [&](platform::Form& f) {
      auto& s = dynamic_cast<FrmSuplente&>(f);
      pregunta = s.LblPregunta.Caption();
      s.TxtRespuesta.SetText(respuesta);
      (tecla == "CmdAceptar" ? s.CmdAceptar : s.CmdCancelar).Click.Raise();
      error = s.LblError.Caption();
      if (f.Visible()) s.CmdCancelar.Click.Raise();
    });
    p().Parte<AnfitrionDialogos>().MuestraModal(nombre);
    error_ = error;
    return pregunta;
  }

  ProgramaPrueba prueba_;
  std::string error_;
};

TEST_F(SuplentesTest, TheCombinationsStandInHandsBackOneCodePerUnit) {
  p().Nucleo().TextoMensaje = "Combinado del dia";
  p().Nucleo().ValorIntroducido = "2";
  p().Nucleo().ComponentesCombinado = {"", "viejo"};
  EXPECT_EQ(Responde(kDialogoCombinacion, "201, 401"),
            "Componentes de Combinado del dia (2 unidades)");
  EXPECT_EQ(p().Nucleo().ComponentesCombinado, (std::vector<std::string>{"", "201", "401"}));
  EXPECT_FALSE(p().Nucleo().Cancelado);
}

TEST_F(SuplentesTest, TheMenusStandInPutsEachDishUnderItsCourse) {
  p().Nucleo().ParametroDialogo = "Menú del día";
  p().Nucleo().TextoMensaje = "1";
  HuecosMenu& h = p().Parte<PlatosMenu>().MenuComponentes;
  h(3, 5).Codigo = "viejo";
  EXPECT_EQ(Responde(kDialogoMenu, "1:101 2:201:2 1:102"), "Platos de Menú del día (1 menús)");
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(h(1, 1).Codigo, "101");
  EXPECT_EQ(h(1, 2).Codigo, "102");
  EXPECT_EQ(h(1, 2).Grupo, "1");
  EXPECT_EQ(h(2, 1).Codigo, "201");
  EXPECT_DOUBLE_EQ(h(2, 1).Cantidad, 2);
  EXPECT_EQ(h(3, 5).Codigo, "");
}

TEST_F(SuplentesTest, AnUnreadableOrCancelledAnswerHandsBackNothing) {
  struct Caso {
    const char* respuesta;
    const char* tecla;
  };
  for (const Caso& c : std::vector<Caso>{{"1:101 x:201", "CmdAceptar"},
                                         {"21:101", "CmdAceptar"},
                                         {"1:101:mucho", "CmdAceptar"},
                                         {"1:", "CmdAceptar"},
                                         {"1:101", "CmdCancelar"}}) {
    SCOPED_TRACE(c.respuesta);
    p().Nucleo().Cancelado = false;
    Responde(kDialogoMenu, c.respuesta, c.tecla);
    EXPECT_TRUE(p().Nucleo().Cancelado);
    EXPECT_EQ(p().Parte<PlatosMenu>().MenuComponentes(1, 1).Codigo, "");
    EXPECT_EQ(error_.empty(), std::string(c.tecla) == "CmdCancelar");
  }
}

}  // namespace
