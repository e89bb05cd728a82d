// The blind Z dialog the shutdown shows when the automatic blind Z is due:
// it says no closing was made, and the exit does not shut the till down.

#include "dialogos/zeta_ciega.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "entry/entrada_tactil_prueba.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/salida_ventana.h"
#include "startup/salir.h"

namespace {

class ZetaCiegaTest : public ::testing::Test {
 protected:
  ZetaCiegaTest() {
    // Inside the blind Z's hours ("20:00-05:00") of the test's day.
    base_.prueba().reloj().Advance(int64_t{12} * 3600 * 1000);
    p().Parte<AjustesCierreDia>().ZCiegaAuto = true;
    p().Parte<AjustesSistema>().ZCiegaAutoHorario = "20:00-05:00";
    p().Parte<PuertoMesas>().CalculaestadoSesionSalir.ReemplazaEnPrueba(
        [this] { servicios_.push_back("CalculaestadoSesionSalir"); });
    auto& user = p().Pantalla().user();
    user.When("FrmSalir", [](platform::Form& f) { static_cast<FrmSalir&>(f).Command1.Click(); });
    // Yes to "¿Desea Apagar el equipo?".
    user.When("FrmMensaje",
              [](platform::Form& f) { static_cast<FrmMensaje&>(f).Command1.Click(); });
    user.Whenever("FrmApagar", [](platform::Form& f) { f.Unload(); });
  }

  Programa& p() { return base_.p(); }
  EstadoSalida& salida() { return p().Parte<EstadoSalida>(); }
  // The exit key and its shutdown road; the user does `usuario` on the
  // blind Z dialog, which must close it.
  void Apaga(std::function<void(FrmZetaCiega&)> usuario) {
    p().Pantalla().user().When(kZetaCiega, [this, usuario](platform::Form& f) {
      auto& z = static_cast<FrmZetaCiega&>(f);
      visto_ = {z.LblMensaje.Caption(), z.LblAviso.Caption(),
                salida().ZCiegaCancelada ? "cancelada" : "?"};
      usuario(z);
    });
    base_.frm().Command1.Click();
  }
  std::vector<std::string> Modales() { return p().Pantalla().ModalShows(); }

  EntradaTactilPrueba base_;
  std::vector<std::string> servicios_;
  std::vector<std::string> visto_;
};

TEST_F(ZetaCiegaTest, TheDueBlindZSaysNoClosingWasMadeAndTheTillIsNotShutDown) {
  Apaga([](FrmZetaCiega& z) { z.CmdAceptar.Click(); });
  EXPECT_EQ(visto_, (std::vector<std::string>{FrmZetaCiega::kTextoSinZeta,
                                              FrmZetaCiega::kTextoNoApaga, "cancelada"}))
      << "cancelled from the moment it shows, though the road cleared it";
  EXPECT_EQ(Modales(), (std::vector<std::string>{"FrmSalir", "FrmMensaje", kZetaCiega}));
  EXPECT_EQ(servicios_, std::vector<std::string>{"CalculaestadoSesionSalir"});
  EXPECT_TRUE(salida().ZCiegaCancelada);
  EXPECT_FALSE(salida().ZCiegaPendiente);
}

TEST_F(ZetaCiegaTest, ClosedWithoutItsKeyTheDialogStillStopsTheShutdown) {
  // A stale answer of an earlier exit says nothing of this one.
  salida().ZCiegaCancelada = false;
  Apaga([](FrmZetaCiega& z) { z.Dismiss(); });
  EXPECT_TRUE(salida().ZCiegaCancelada);
  EXPECT_EQ(servicios_, std::vector<std::string>{"CalculaestadoSesionSalir"});
  const std::vector<std::string> modales = Modales();
  EXPECT_EQ(std::count(modales.begin(), modales.end(), "FrmApagar"), 0);
}

}  // namespace
