#include "core/dialogos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "platform/error.h"

namespace {

// A dialog with one key that closes it and counts how often it was made.
class DialogoUno final : public platform::Form {
 public:
  DialogoUno(Programa& p, int& hechos) : platform::Form(p.Pantalla(), "FrmUno") {
    ++hechos;
    Cerrar.Click = [this] { Unload(); };
  }
  platform::CommandButton Cerrar{this, "Cerrar"};
};

class DialogosTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  AnfitrionDialogos& Anfitrion() { return p().Parte<AnfitrionDialogos>(); }
  AnfitrionDialogos::Fabrica Uno(int& hechos) {
    return [&hechos](Programa& q) { return std::make_unique<DialogoUno>(q, hechos); };
  }
  ProgramaPrueba prueba_;
};

TEST_F(DialogosTest, AnAbsentFormRaisesBeforeAnythingIsShown) {
  try {
    Anfitrion().MuestraModal("FrmPlanoMesas");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kObjectRequired);
    EXPECT_STREQ(e.what(), "FrmPlanoMesas no forma parte de este programa");
  }
  EXPECT_EQ(p().Pantalla().ActiveForm(), nullptr);
}

TEST_F(DialogosTest, EachShowingMakesTheDialogAfreshWhateverTheCase) {
  int hechos = 0;
  Anfitrion().Registra("FrmUno", Uno(hechos));
  int pulsadas = 0;
  p().Pantalla().user().Whenever("FrmUno", [&pulsadas](platform::Form& f) {
    ++pulsadas;
    static_cast<DialogoUno&>(f).Cerrar.Click();
  });
  Anfitrion().MuestraModal("FRMUNO");
  Anfitrion().MuestraModal("frmuno");
  EXPECT_EQ(hechos, 2);
  EXPECT_EQ(pulsadas, 2);
  EXPECT_TRUE(Anfitrion().Existe("FrmUno"));
  EXPECT_FALSE(Anfitrion().Existe("FrmDos"));
}

TEST_F(DialogosTest, AStandInTakesThePlaceOfAnyName) {
  int propios = 0;
  int sustitutos = 0;
  Anfitrion().Registra("FrmUno", Uno(propios));
  Anfitrion().Sustituye("FrmUno", Uno(sustitutos));
  Anfitrion().Sustituye("FrmCobro", Uno(sustitutos));
  p().Pantalla().user().Whenever(
      "FrmUno", [](platform::Form& f) { static_cast<DialogoUno&>(f).Cerrar.Click(); });
  Anfitrion().MuestraModal("FrmUno");
  Anfitrion().MuestraModal("FrmCobro");
  EXPECT_EQ(propios, 0);
  EXPECT_EQ(sustitutos, 2);
}

}  // namespace
