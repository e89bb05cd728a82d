// The orders key with the real choice of several operators: the operators
// the user picks on the dialog get the next touched article, each its own
// share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/estado_nucleo.h"
#include "dialogos/camareros_multi.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/varios_operadores.h"
#include "mainwindow/lectores_serie.h"
#include "platform/regional.h"
#include "salesrules/mesas_camareros.h"

namespace {

class VariosOperadoresEleccionTest : public ::testing::Test {
 protected:
  VariosOperadoresEleccionTest() {
    // LUIS (12) and ANA (3) share sales; EVA (7) does not.
    AnadeOperador("12", "LUIS", true);
    AnadeOperador("3", "ANA", true);
    AnadeOperador("7", "EVA", false);
    CargaCamareros(p());
    p().Parte<AjustesModosTrabajo>().UsaMultiOper = true;
  }
  Programa& p() { return base_.p(); }
  void AnadeOperador(const std::string& codigo, const std::string& nombre, bool reparto) {
    base_.Sql("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('" + codigo +
              "', '" + nombre + "', 1, " + (reparto ? "1" : "0") + ")");
  }
  // The operator of each line of table 12 in the store, and its quantity.
  std::vector<std::string> Lineas() {
    std::vector<std::string> lineas;
    platform::Recordset rs =
        base_.Sql("SELECT Operador, Cantidad FROM mesas WHERE NMESA = '12' ORDER BY Nlinea");
    for (; !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(rs["Operador"].AsText() + " " + platform::CStr(rs["Cantidad"].AsDouble()));
    }
    return lineas;
  }

  EntradaTactilPrueba base_;
};

TEST_F(VariosOperadoresEleccionTest, TheOperatorsPickedOnTheDialogShareTheNextArticle) {
  // Both flagged operators are offered in code order: ANA, then LUIS.
  p().Pantalla().user().When("FrmCamareroGraficoMulti", [](platform::Form& f) {
    auto& dialogo = static_cast<FrmCamareroGraficoMulti&>(f);
    dialogo.Nombres[0].Click();
    dialogo.Nombres[1].Click();
    dialogo.Command3.Click();
  });
  base_.frm().FpPedidos.Click.Raise();
  ASSERT_TRUE(base_.sesion().VariosOperadores());

  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  p().Parte<ServiciosLectores>().VerificaCodigoTactilMulti(a);
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"3 0,5", "12 0,5"}));
  EXPECT_FALSE(base_.sesion().VariosOperadores());
  EXPECT_EQ(base_.sesion().OperadorMesa(), "4");
}

TEST_F(VariosOperadoresEleccionTest, CancellingTheDialogChoosesNobody) {
  p().Pantalla().user().When("FrmCamareroGraficoMulti", [](platform::Form& f) {
    auto& dialogo = static_cast<FrmCamareroGraficoMulti&>(f);
    dialogo.Nombres[0].Click();
    dialogo.Command4.Click();
  });
  base_.sesion().EligeVariosOperadores(true);
  base_.frm().FpPedidos.Click.Raise();
  EXPECT_FALSE(base_.sesion().VariosOperadores());
  EXPECT_TRUE(p().Nucleo().Cancelado);
}

}  // namespace
