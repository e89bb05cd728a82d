// The main window's tray icon and the hook its notifications arrive at.

#include "mainwindow/bandeja_ventana.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "mainwindow/manejador_prueba.h"
#include "platform/error.h"
#include "platform/tray_icon.h"
#include "station/estacion_prueba.h"

namespace {

// The hook receives the message number as a horizontal position in twips, 15 to the pixel at 96
// dpi. Message 512 therefore arrives as 7680.
constexpr float kTwips = 15;

class BandejaVentanaTest : public ::testing::Test {
 protected:
  BandejaVentanaTest() = default;

  Programa& p() { return base_.p(); }
  platform::TrayArea& area() { return p().Parte<BandejaSistema>().area; }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  BandejaVentana& bandeja() { return Manejador<BandejaVentana>(p()); }
  // The window's icon as the area holds it; nullptr when it is gone.
  const platform::NotifyIconData* Icono() { return area().Find(bandeja().IconoBandeja.hWnd, 1); }
  // The user's mouse on the window's icon.
  void Raton(uint32_t mensaje) { area().Notify(bandeja().IconoBandeja.hWnd, 1, mensaje); }

  EstacionPrueba base_;
};

TEST_F(BandejaVentanaTest, TheLoadAddsTheIconAndQuitaIconoBandejaRemovesIt) {
  const platform::NotifyIconData* icono = Icono();
  ASSERT_NE(icono, nullptr);
  EXPECT_EQ(area().Icons().size(), 1u);
  // Six fields of four bytes and a tip of 64 make the 88 bytes. The flags 7 are 1, 2 and 4
  // together, which declare the callback message, the icon and the tip as filled in.
  EXPECT_EQ(icono->cbSize, 88u);
  EXPECT_NE(icono->hWnd, 0);
  EXPECT_EQ(icono->uFlags, 7u);
  EXPECT_EQ(icono->uCallbackMessage, 512u);
  EXPECT_EQ(area().IconName(icono->hIcon), "FrmVentasTactilSuper");
  EXPECT_EQ(platform::TipText(*icono),
            " Gestión de impresoras (Click para Visualizar)\rSoporte técnico");
  bandeja().QuitaIconoBandeja();
  EXPECT_TRUE(area().Icons().empty());
}

TEST_F(BandejaVentanaTest, TheTipCarriesTheSupportContactCutTo64Bytes) {
  struct Caso {
    std::string contacto;
    std::string tip;
  };
  // With the accented letter as one byte this line takes 47 of the 64 bytes, so 17 are left for
  // the contact: exactly "Soporte 24 horas:", with no room for a closing NUL.
  const std::string primera = " Gestión de impresoras (Click para Visualizar)\r";
  for (const Caso& caso : std::vector<Caso>{
           {"Tel. 900 000", primera + "Tel. 900 000"},
           {"Soporte 24 horas: 900 000 000 (laborables)", primera + "Soporte 24 horas:"}}) {
    SCOPED_TRACE(caso.contacto);
    p().Ajustes().Save("ZupRestaurantes", "Instalacion", "ContactoSoporte", caso.contacto);
    platform::NotifyIconData registro;
    RellenaIconoBandeja(p(), registro, 7, 3);
    EXPECT_EQ(platform::TipText(registro), caso.tip);
    // The tip's bytes after the NUL are blanks.
    if (caso.contacto.size() < 16) {
      // A contact of 12 bytes ends the text at 59, followed by its NUL, and the blanks run to byte
      // 63. From 16 bytes on, the last byte belongs to the NUL or to the text, hence the
      // condition.
      EXPECT_EQ(registro.szTip[63], ' ');
    }
  }
}

TEST_F(BandejaVentanaTest, PointerOverTheIconOrAClickOrADoubleClickShowsTheWindow) {
  struct Caso {
    const char* gesto;
    std::vector<uint32_t> mensajes;
    bool muestra;
  };
  // The click shows the window because the pointer passes over the icon first (512); the same
  // button messages without it show nothing.
  for (const Caso& caso :
       std::vector<Caso>{{"pointer over", {512}, true},
                         {"left click", {512, 513, 514}, true},
                         {"left double click alone", {515}, true},
                         {"right double click alone", {518}, true},
                         {"button down and up alone", {513, 514, 516, 517}, false}}) {
    SCOPED_TRACE(caso.gesto);
    frm().Hide();
    for (uint32_t mensaje : caso.mensajes) Raton(mensaje);
    EXPECT_EQ(frm().Visible(), caso.muestra);
  }
}

TEST_F(BandejaVentanaTest, APressOnTheHookShowsTheWindowOnlyForADoubleClick) {
  for (auto [mensaje, muestra] :
       std::vector<std::pair<int, bool>>{{512, false}, {513, false}, {515, true}, {518, true}}) {
    SCOPED_TRACE(mensaje);
    frm().Hide();
    // The press handler answers to the double clicks alone. Message 512, which shows the window
    // when it comes as a pointer movement, does nothing here.
    bandeja().picGancho_MouseDown(1, 0, static_cast<float>(mensaje) * kTwips, 0);
    EXPECT_EQ(frm().Visible(), muestra);
  }
}

TEST_F(BandejaVentanaTest, TheMessageIsRoundedHalfToEven) {
  int muestras = 0;
  ManejadorGancho gancho(p(), {512}, [&] { ++muestras; });
  // Halves go to the even neighbour: 511.5 and 512.5 both give 512, 514.5 gives 514 and 515.5
  // gives 516. Three of the five values end at 512, the one message this handler shows for, hence
  // the three calls.
  for (auto [pixeles, mensaje] : std::vector<std::pair<float, int32_t>>{
           {511.5f, 512}, {512.5f, 512}, {514.5f, 514}, {515.5f, 516}, {512.4f, 512}}) {
    SCOPED_TRACE(pixeles);
    gancho.Recibe(pixeles * kTwips);
    EXPECT_EQ(gancho.UltimoMensaje(), mensaje);
  }
  EXPECT_EQ(muestras, 3);
}

TEST_F(BandejaVentanaTest, ANotificationWhileTheSameHandlerIsBusyIsIgnored) {
  int muestras_move = 0;
  int muestras_down = 0;
  ManejadorGancho down(p(), {515}, [&] { ++muestras_down; });
  // The callback has to call the very handler it is passed to, so it goes through a pointer that
  // is filled in after construction and before the first notification.
  ManejadorGancho* move_ptr = nullptr;
  ManejadorGancho move(p(), {512, 515}, [&] {
    ++muestras_move;
    // Notifications arriving while the window is being shown.
    move_ptr->Recibe(515 * kTwips);
    down.Recibe(515 * kTwips);
  });
  move_ptr = &move;
  move.Recibe(512 * kTwips);
  // The nested 515 is in this handler's list and is noted as the last message, but the busy flag
  // keeps it from showing the window a second time. Without the flag the callback would call
  // itself without end.
  EXPECT_EQ(muestras_move, 1);
  EXPECT_EQ(move.UltimoMensaje(), 515);
  // The other handler has a busy flag of its own.
  EXPECT_EQ(muestras_down, 1);
  // Once done, the handler takes notifications again.
  move.Recibe(512 * kTwips);
  EXPECT_EQ(muestras_move, 2);
}

TEST_F(BandejaVentanaTest, AnErrorIsLoggedWithItsDescriptionTwiceAndTheHandlerGoesOn) {
  int muestras = 0;
  bool falla = true;
  ManejadorGancho gancho(p(), {512}, [&] {
    ++muestras;
    if (falla) throw platform::Error(platform::kEFail, "sin ventana");
  });
  // Divided by 15 this is still about 6.7e10, beyond a 32-bit integer, so the conversion fails
  // before the callback is reached.
  gancho.Recibe(1e12f);
  gancho.Recibe(512 * kTwips);
  falla = false;
  gancho.Recibe(512 * kTwips);
  // The overflow added nothing, the throwing call counts as one and the last as two. That the last
  // one arrives shows the busy flag is released after an error as well.
  EXPECT_EQ(muestras, 2);
  const std::vector<std::string> log = base_.Log();
  EXPECT_THAT(log, ::testing::Contains("OverflowOverflow"));
  EXPECT_THAT(log, ::testing::Contains("sin ventanasin ventana"));
}

}  // namespace
