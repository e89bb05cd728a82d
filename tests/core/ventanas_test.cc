/*
 * Checks the helpers that round forms and controls by giving them a window region, and
 * ParpadeaFondo, which moves a form's background one step along a red cycle at each tick.
 * FrmDialogo ties them together: its timer calls ParpadeaFondo with a counter the form owns and
 * records the resulting colour. Forms are measured in twips and regions in pixels, 15 twips to the
 * pixel here, so the 4500 x 3000 dialog is 300 x 200 pixels. A form has to be loaded before it can
 * take a region.
 */
#include "core/ventanas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "platform/error.h"
#include "platform/forms.h"

namespace {

using platform::Region;

// A flashing touch dialog as the system designs them.
class FrmDialogo : public platform::Form {
 public:
  FrmDialogo(Programa& p, std::string nombre) : Form(p.Pantalla(), std::move(nombre)) {
    Move(0, 0, 4500, 3000);
    SetBackColor(0x00C0C0C0);
    FrameCentrado.Move(120, 120, 6000, 4000);
    Timer1.SetInterval(250);
    Timer1.Timer = [this] {
      ParpadeaFondo(*this, ContadorParpadeo);
      // Recorded at every tick, even when the colour did not change, so a pause shows up as
      // repeated values.
      colores.push_back(BackColor());
    };
  }

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label Label1{this, "Label1"};
  platform::TimerControl Timer1{this, "Timer1"};
  // The step the flashing has reached, 0 before the first tick. ParpadeaFondo changes it through a
  // reference.
  int16_t ContadorParpadeo = 0;
  std::vector<int32_t> colores;
};

class VentanasTest : public ::testing::Test {
 protected:
  ProgramaPrueba prueba_;
  Programa& p_ = prueba_.p();
  // Declared after the program it uses, so it is destroyed first, while that program still exists.
  FrmDialogo dialogo_{p_, "FrmClave"};
};

TEST_F(VentanasTest, RedondeaFormularioRoundsTheInsideInPixelsAndKeepsTheScaleMode) {
  dialogo_.Load();
  RedondeaFormulario(dialogo_, 25);
  ASSERT_NE(dialogo_.WindowRegion(), nullptr);
  EXPECT_EQ(*dialogo_.WindowRegion(), Region::RoundRect(0, 0, 300, 200, 25, 25));
  EXPECT_FALSE(dialogo_.WindowRegion()->Contains(0, 0));
  EXPECT_FALSE(dialogo_.WindowRegion()->Contains(299, 199));
  EXPECT_TRUE(dialogo_.WindowRegion()->Contains(150, 0));
  EXPECT_EQ(dialogo_.ScaleMode(), platform::kScaleTwips);
}

TEST_F(VentanasTest, RedondeaFormularioEdgeSizes) {
  struct Caso {
    int32_t ancho_twips;
    int32_t radio;
    // Radius 0 gives the plain rectangle. With no width the region is empty but still set, which
    // is different from a null one.
    Region esperada;
  } casos[] = {
      {4500, 0, Region::Rect(0, 0, 300, 200)},
      {0, 25, Region()},
  };
  dialogo_.Load();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ancho_twips);
    dialogo_.SetWidth(c.ancho_twips);
    RedondeaFormulario(dialogo_, c.radio);
    EXPECT_EQ(*dialogo_.WindowRegion(), c.esperada);
  }
}

TEST_F(VentanasTest, RedondeaFormularioLetsItsErrorReachTheCaller) {
  dialogo_.SetScaleMode(platform::kScaleTwips);
  // The error must not leave the form in another scale mode, which is checked next.
  EXPECT_THROW(RedondeaFormulario(dialogo_, 25), platform::Error) << "the form is not loaded";
  EXPECT_EQ(dialogo_.ScaleMode(), platform::kScaleTwips);
}

TEST_F(VentanasTest, RedondeaControlWithoutConversionTakesTwipsAsPixels) {
  dialogo_.Load();
  RedondeaControl(dialogo_.FrameCentrado, false);
  const Region* region = dialogo_.FrameCentrado.WindowRegion();
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->Bounds(), (Region::Box{0, 0, 6000, 4000}));
  // The frame itself is 400 x 267 pixels: only its top-left corner is cut.
  EXPECT_FALSE(region->Contains(0, 0));
  EXPECT_TRUE(region->Contains(399, 0));
  EXPECT_TRUE(region->Contains(399, 266));
  EXPECT_TRUE(region->Contains(0, 266));
  EXPECT_FALSE(region->Contains(5999, 3999));
}

TEST_F(VentanasTest, RedondeaControlWithConversionCutsTheFourCornersOfTheControl) {
  dialogo_.Load();
  RedondeaControl(dialogo_.FrameCentrado, true);
  const Region* region = dialogo_.FrameCentrado.WindowRegion();
  ASSERT_NE(region, nullptr);
  // 4000 twips are 266.67 pixels, rounded up to 267.
  EXPECT_EQ(region->Bounds(), (Region::Box{0, 0, 400, 267}));
  for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 266}, {399, 266}, {2, 2}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_FALSE(region->Contains(x, y));
  }
  // The point (11, 0) lies inside the 12-pixel corner square but on the kept side of the curve.
  for (auto [x, y] : {std::pair{12, 0}, {11, 0}, {0, 12}, {200, 130}, {387, 266}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_TRUE(region->Contains(x, y));
  }
  // What is cut lies within the 12-pixel corner squares.
  const Region cortado = Region::Rect(0, 0, 400, 267).Difference(*region);
  EXPECT_TRUE(cortado.Intersection(Region::Rect(12, 0, 388, 267)).IsEmpty());
  EXPECT_TRUE(cortado.Intersection(Region::Rect(0, 12, 400, 255)).IsEmpty());
}

TEST_F(VentanasTest, RedondeaControlTrapsEveryError) {
  // Unlike RedondeaFormulario, this helper swallows the error, and the control is simply left
  // without a region.
  EXPECT_NO_THROW(RedondeaControl(dialogo_.FrameCentrado, false)) << "the form is not loaded";
  EXPECT_EQ(dialogo_.FrameCentrado.WindowRegion(), nullptr);
  dialogo_.Load();
  EXPECT_NO_THROW(RedondeaControl(dialogo_.Label1, false)) << "a label has no window";
}

TEST_F(VentanasTest, FlashingRunsDownToDarkRedAndBackThenRestsOneTick) {
  dialogo_.Show();
  // 23 ticks: one sets 255, ten go down by 15 to 105, ten climb back to 255, the 22nd rests and
  // the 23rd starts down again at 240.
  p_.Bucle().RunFor(250 * 23);
  std::vector<int32_t> esperados = {255};
  for (int i = 1; i <= 10; ++i) esperados.push_back(255 - 15 * i);
  for (int i = 1; i <= 10; ++i) esperados.push_back(105 + 15 * i);
  esperados.push_back(255);  // the rest: the counter starts again
  esperados.push_back(240);
  EXPECT_EQ(dialogo_.colores, esperados);
  // The resting tick sets the counter to 1 and the tick after it to 2.
  EXPECT_EQ(dialogo_.ContadorParpadeo, 2);
}

TEST_F(VentanasTest, FlashingPausesWhileAnotherFormIsActiveAndGoesOnFromTheSameStep) {
  FrmDialogo otro(p_, "FrmOtro");
  FrmDialogo mismo_nombre(p_, "FRMCLAVE");
  dialogo_.Show();
  p_.Bucle().RunFor(750);
  // The dialog's timer keeps ticking while another form, or none, is active, but neither colour
  // nor counter moves: that gives the four extra 225s.
  otro.Show();
  p_.Bucle().RunFor(500);
  p_.Pantalla().Deactivate();
  p_.Bucle().RunFor(500);
  // The active form is recognised by name, not by identity, so this second object lets dialogo_ go
  // on to 210.
  mismo_nombre.Show();  // the names compare in upper case
  p_.Bucle().RunFor(250);
  p_.Pantalla().Activate(dialogo_);
  p_.Bucle().RunFor(250);
  EXPECT_EQ(dialogo_.colores, (std::vector<int32_t>{255, 240, 225, 225, 225, 225, 225, 210, 195}));
}

TEST_F(VentanasTest, FlashingReadsTheCounterUnsigned) {
  struct Caso {
    // 0 sets red, 1 to 10 darken by 15 and 11 to 20 lighten by 15. From 21 up the colour stays and
    // the counter returns to 1. Read unsigned, -1 is 65535 and so falls in that last group.
    int16_t contador;
    int32_t color;
    int16_t contador_despues;
    int32_t color_despues;
  } casos[] = {
      {0, 7, 1, 255},     {1, 255, 2, 240}, {10, 120, 11, 105}, {11, 105, 12, 120},
      {20, 240, 21, 255}, {21, 77, 1, 77},  {-1, 77, 1, 77},    {32767, 77, 1, 77},
  };
  // The form has to be the active one, or ParpadeaFondo would change nothing.
  dialogo_.Show();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.contador);
    int16_t contador = c.contador;
    dialogo_.SetBackColor(c.color);
    ParpadeaFondo(dialogo_, contador);
    EXPECT_EQ(contador, c.contador_despues);
    EXPECT_EQ(dialogo_.BackColor(), c.color_despues);
  }
}

}  // namespace
