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
  // Only increments the counter and keeps no reference to it, so a counter that dies before the
  // dialog does is enough.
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
  // The factory holds the counter by reference, so the counter must live for as long as the host
  // may call it.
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
  // The name is looked up first, so the failed call leaves no window behind.
  EXPECT_EQ(p().Pantalla().ActiveForm(), nullptr);
}

TEST_F(DialogosTest, EachShowingMakesTheDialogAfreshWhateverTheCase) {
  int hechos = 0;
  Anfitrion().Registra("FrmUno", Uno(hechos));
  int pulsadas = 0;
  // Whenever answers both showings. Each needs its click, since a modal dialog returns only once
  // it is closed.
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

TEST_F(DialogosTest, ADialogLeftAtTheCornerOpensCentredAndAPlacedOneKeepsItsPlace) {
  struct Caso {
    int32_t izquierda;
    int32_t arriba;
    int32_t visto_izquierda;
    int32_t visto_arriba;
  };
  const int32_t ancho = p().Pantalla().Width();
  const int32_t alto = p().Pantalla().Height();
  // Only a dialog at exactly 0,0 counts as not placed. On a screen 15000 wide, one of 6000 would
  // open at 4500. The last case has 0 on one side only and must stay where it is.
  for (const Caso& caso : {Caso{0, 0, (ancho - 6000) / 2, (alto - 3000) / 2},
                           Caso{8640, 2760, 8640, 2760}, Caso{0, 2760, 0, 2760}}) {
    SCOPED_TRACE(std::to_string(caso.izquierda) + "," + std::to_string(caso.arriba));
    Anfitrion().Registra("FrmUno", [&caso](Programa& q) {
      int hechos = 0;
      auto dialogo = std::make_unique<DialogoUno>(q, hechos);
      dialogo->Move(caso.izquierda, caso.arriba, 6000, 3000);
      return dialogo;
    });
    int32_t izquierda = -1;
    int32_t arriba = -1;
    p().Pantalla().user().When("FrmUno", [&](platform::Form& f) {
      izquierda = f.Left();
      arriba = f.Top();
      static_cast<DialogoUno&>(f).Cerrar.Click();
    });
    Anfitrion().MuestraModal("FrmUno");
    EXPECT_EQ(izquierda, caso.visto_izquierda);
    EXPECT_EQ(arriba, caso.visto_arriba);
  }
}

}  // namespace
