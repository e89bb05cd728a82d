/*
 * Drives the dialog that asks which type of document to repeat, shown through the dialog host with
 * a scripted user in place of a person. The script is registered first and runs while the dialog
 * is up, so it has to close the dialog for the call to return. The answer comes back in the core's
 * ValorIntroducido, where the tests of the answer first plant another value to prove that the
 * dialog replaces it. The last test moves a clock by hand to follow the background colour.
 */
#include "dialogos/tipo_repetir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/programa.h"

namespace {

class TipoRepetirTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  // Shows the dialog through the dialog host; the user acts on it.
  void Muestra(std::function<void(FrmSeleccTipoRepetir&)> usuario) {
    p().Pantalla().user().When("FrmSeleccTipoRepetir", [usuario](platform::Form& f) {
      usuario(static_cast<FrmSeleccTipoRepetir&>(f));
    });
    p().Parte<AnfitrionDialogos>().MuestraModal("FrmSeleccTipoRepetir");
  }
  ProgramaPrueba prueba_;
};

TEST_F(TipoRepetirTest, EachKeyHandsBackItsDocumentTypeUnderTheInstallationsName) {
  AjustesDocumentos& documentos = p().Parte<AjustesDocumentos>();
  documentos.TextoDocT = "Tiquet";
  documentos.TextoDocF = "Fra. completa";
  documentos.TextoDocA = "Nota de entrega";
  struct Caso {
    // A pointer to member names the key, so one loop can press a different button of each new
    // dialog.
    platform::CommandButton FrmSeleccTipoRepetir::*tecla;
    std::string tipo;
  } casos[] = {{&FrmSeleccTipoRepetir::Command1, "1"},
               {&FrmSeleccTipoRepetir::Command2, "2"},
               {&FrmSeleccTipoRepetir::Command3, "3"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    // 9 is none of the three types, so a key that wrote nothing would be noticed.
    p().Nucleo().ValorIntroducido = "9";
    std::vector<std::string> visto;
    Muestra([&](FrmSeleccTipoRepetir& d) {
      visto = {d.LblMensaje.Caption(), d.Command1.Caption(), d.Command2.Caption(),
               d.Command3.Caption()};
      (d.*c.tecla).Click();
    });
    EXPECT_EQ(visto, (std::vector<std::string>{"Seleccione el tipo de documento que desea repetir",
                                               "Tiquet", "Fra. completa", "Nota de entrega"}));
    EXPECT_EQ(p().Nucleo().ValorIntroducido, c.tipo);
  }
  // The null check comes first because there may be no active form to ask for its name.
  EXPECT_TRUE(p().Pantalla().ActiveForm() == nullptr ||
              p().Pantalla().ActiveForm()->Name() != "FrmSeleccTipoRepetir");
}

TEST_F(TipoRepetirTest, ClosedWithoutAKeyItHandsBackNoType) {
  // 2 is a valid type: left in place, it would pass for an answer nobody gave.
  p().Nucleo().ValorIntroducido = "2";
  Muestra([](FrmSeleccTipoRepetir& d) { d.Unload(); });
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

TEST_F(TipoRepetirTest, FlashesFromRedWhileItWaits) {
  std::vector<int32_t> colores;
  Muestra([&](FrmSeleccTipoRepetir& d) {
    // Starts from black, so the first 255 must have been set by the dialog's own flashing.
    d.SetBackColor(0);
    for (int i = 0; i < 3; ++i) {
      // Moving the clock is not enough: DoEvents lets the due step run. Each 250 ms takes 15 off
      // the colour, from 255 to 240 to 225.
      prueba_.reloj().Advance(250);
      d.loop().DoEvents();
      colores.push_back(d.BackColor());
    }
    d.Command1.Click();
  });
  EXPECT_EQ(colores, (std::vector<int32_t>{255, 240, 225}));
}

}  // namespace
