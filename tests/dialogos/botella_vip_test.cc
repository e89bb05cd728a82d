// The VIP bottle dialog as the typed liquor road opens it after a liquor
// component chosen on the combination dialog: accepted, the pre-bill is
// printed at the end of the road.

#include "dialogos/botella_vip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "dialogos/combinacion.h"
#include "dialogos/teclas_prueba.h"
#include "entry/combinados.h"
#include "entry/licores.h"
#include "entry/tecleado_prueba.h"
#include "mainwindow/puerto_documentos.h"

namespace {

// The gin 801, the premium gin 830 and the tonic 811 of family LC; the VIP
// offer of two bottles, by dialog, with voucher cards in use.
class BotellaVipTest : public TecleadoPrueba {
 protected:
  BotellaVipTest() {
    for (const char* codigo : {"801", "830"}) {
      ArticuloPrueba a = Articulo(codigo);
      a.Descripcion = std::string("Ginebra ") + codigo;
      a.DescripcionTactil = a.Descripcion;
      a.CodigoFamilia = "LC";
      a.TipoArticulo = "L";
      a.Pvp1 = 7;
      Inserta(a);
    }
    p().Parte<AjustesOfertasBonos>().UsoBonos = true;
    p().Parte<AjustesTarifasArticulos>().BotellasVipTipo = "2";
    p().Parte<AjustesTarifasArticulos>().BotellasVip = 2;
    p().Parte<PuertoDocumentos>().CmdF1_Click.ReemplazaEnPrueba([this] { ++prefacturas_; });
    ArticuloPrueba tonica = Articulo("811");
    tonica.Descripcion = "Tónica";
    tonica.DescripcionTactil = "Tónica";
    tonica.CodigoFamilia = "LC";
    tonica.TipoArticulo = "R";
    Inserta(tonica);
    EligePremiumConTonica();
  }
  // The one drink: the premium gin and the tonic, touched by their
  // captions (the dialog offers the gin touched first, then its family).
  void EligePremiumConTonica() {
    p().Pantalla().user().When(kDialogoCombinacion, [](platform::Form& f) {
      auto& d = static_cast<FrmCombinacion&>(f);
      for (const char* elegido : {"Ginebra 830", "Tónica"}) {
        for (int16_t k = 0; k < FrmCombinacion::kPorPagina; ++k) {
          if (d.BtArticulo[k].Visible() && d.BtArticulo[k].Caption() == elegido) {
            d.BtArticulo[k].Click();
            break;
          }
        }
      }
      if (f.HasWindow()) {
        ADD_FAILURE() << "the combination dialog left open";
        f.Unload();
      }
    });
  }
  void AlAbrir(std::function<void(FrmBotellaVip&)> accion) {
    p().Pantalla().user().When(kDialogoBotellaVip, [this, accion](platform::Form& f) {
      auto& d = static_cast<FrmBotellaVip&>(f);
      pregunta_ = d.LblPregunta.Caption();
      cancelado_al_abrir_ = p().Nucleo().Cancelado;
      accion(d);
      FallaSiSigueAbierto(f);
    });
  }
  int prefacturas_ = 0;
  std::string pregunta_;
  bool cancelado_al_abrir_ = false;
};

TEST_F(BotellaVipTest, AcceptedTheBottleBringsThePreBill) {
  AlAbrir([](FrmBotellaVip& d) { d.CmdAceptar.Click(); });
  TecleaIntro("801");
  EXPECT_EQ(pregunta_, "¿Servir con la oferta de botella VIP? (2 botellas)");
  EXPECT_EQ(NumeroLineas(), 2);
  EXPECT_EQ(LineasGuardadas()["CODIGO"].AsText(), "830");
  EXPECT_EQ(prefacturas_, 1);
  EXPECT_FALSE(p().Nucleo().Cancelado);
}

TEST_F(BotellaVipTest, CancelledOrClosedTheBottleBringsNoPreBill) {
  for (bool cierra : {false, true}) {
    SCOPED_TRACE(cierra);
    MesaVacia();
    AlAbrir([cierra](FrmBotellaVip& d) {
      if (cierra) {
        d.Dismiss();
      } else {
        d.CmdCancelar.Click();
      }
    });
    EligePremiumConTonica();
    TecleaIntro("801");
    // The combination's answer (accepted) never stands for the bottle's.
    EXPECT_TRUE(cancelado_al_abrir_);
    EXPECT_EQ(NumeroLineas(), 2);
    EXPECT_EQ(prefacturas_, 0);
    EXPECT_TRUE(p().Nucleo().Cancelado);
  }
}

}  // namespace
