// The touched article completed in its own dialog ("H"): the scripted
// dialog's answers become the line, or the key's first price.

#include "entry/articulo_dialogo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/estado_nucleo.h"
#include "entry/entrada_tactil_prueba.h"

namespace {

// What the scripted user answers.
struct CasoH {
  const char* nombre;
  bool cancela;
  std::string valor;
  std::string texto;
  std::string importe;
  // The line expected; no line when descripcion is empty.
  std::string descripcion;
  double cantidad;
  double precio;
  // The key's Pvp1 afterwards.
  double pvp1;
};

void PrintTo(const CasoH& c, std::ostream* os) { *os << c.nombre; }

class ArticuloDialogoTest : public ::testing::TestWithParam<CasoH> {
 protected:
  EntradaTactilPrueba base_;
};

TEST_P(ArticuloDialogoTest, TheDialogsAnswerMakesTheLineOrTheNewPrice) {
  const CasoH& caso = GetParam();
  BotonArticulo a = EntradaTactilPrueba::Articulo("150", "Tabla de quesos", 12, "H");
  a.Puntos = 5;
  EstadoNucleo& n = base_.p().Nucleo();
  std::string dado_texto, dado_parametro, dado_valor;
  base_.Dialogo(kDialogoArticuloH, [&] {
    dado_texto = n.TextoMensaje;
    dado_parametro = n.ParametroDialogo;
    dado_valor = n.ValorIntroducido;
    n.Cancelado = caso.cancela;
    n.ValorIntroducido = caso.valor;
    n.ParametroDialogo = caso.texto;
    n.TextoMensaje = caso.importe;
  });
  // A cancel left by an earlier dialog never stands for this one's.
  n.Cancelado = true;

  base_.Entra(a);

  EXPECT_EQ(dado_texto, "Tabla de quesos");
  EXPECT_EQ(dado_parametro, "150");
  EXPECT_EQ(dado_valor, "12");
  const auto lineas = base_.Guardadas();
  if (caso.descripcion.empty()) {
    EXPECT_TRUE(lineas.empty());
    EXPECT_EQ(base_.sesion().LineasMesa.size(), 1u);
  } else {
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0].descripcion, caso.descripcion);
    EXPECT_DOUBLE_EQ(lineas[0].cantidad, caso.cantidad);
    EXPECT_DOUBLE_EQ(lineas[0].punitario, 12);
    EXPECT_DOUBLE_EQ(lineas[0].precio, caso.precio);
    const LineaPedido& l = base_.sesion().LineasMesa.at(1);
    EXPECT_EQ(l.TipoArticulo, "H");
    EXPECT_EQ(l.Puntos, 5);
    EXPECT_EQ(l.DescripcionTactil, "Tabla ");
    EXPECT_DOUBLE_EQ(l.Precio, caso.precio);
  }
  EXPECT_DOUBLE_EQ(a.Pvp1, caso.pvp1);
  EXPECT_EQ(n.TextoMensaje, "");
  EXPECT_EQ(n.ParametroDialogo, "");
}

INSTANTIATE_TEST_SUITE_P(
    Respuestas, ArticuloDialogoTest,
    ::testing::Values(CasoH{"AcceptedWithTextAndAmount", false, "2", "sin cebolla", "7,5",
                            "Tabla de quesos  sin cebolla", 2, 7.5, 12},
                      CasoH{"AcceptedWithoutText", false, "3", "", "30", "Tabla de quesos", 3, 30,
                            12},
                      CasoH{"AnAmountThatIsNoNumberIsQuantityTimesPrice", false, "2", "", "",
                            "Tabla de quesos", 2, 24, 12},
                      CasoH{"CancelledWithANewPrice", true, "4,2", "x", "1", "", 0, 0, 4.2},
                      CasoH{"CancelledWithNothing", true, "", "", "", "", 0, 0, 12},
                      CasoH{"CancelledWithNoNumber", true, "mucho", "", "", "", 0, 0, 12}),
    [](const ::testing::TestParamInfo<CasoH>& i) { return std::string(i.param.nombre); });

class ArticuloDialogoAusenteTest : public ::testing::Test {
 protected:
  EntradaTactilPrueba base_;
};

// Without the dialog there is no answer: the preset price is never taken
// for a quantity.
TEST_F(ArticuloDialogoAusenteTest, WithoutTheDialogNoLineIsRecorded) {
  BotonArticulo a = EntradaTactilPrueba::Articulo("150", "Tabla de quesos", 12, "H");
  base_.Entra(a);
  EXPECT_TRUE(base_.Guardadas().empty());
  EXPECT_EQ(base_.frm().txtCantidad.Text(), "");
  EXPECT_DOUBLE_EQ(a.Pvp1, 12);
}

// The key keeps the price a cancelled dialog gave it: the next press hands
// it to the dialog.
TEST_F(ArticuloDialogoAusenteTest, ACancelledPriceIsOfferedAtTheNextPress) {
  BotonArticulo a = EntradaTactilPrueba::Articulo("150", "Tabla de quesos", 12, "H");
  EstadoNucleo& n = base_.p().Nucleo();
  std::string dado;
  int veces = 0;
  base_.Dialogo(kDialogoArticuloH, [&] {
    dado = n.ValorIntroducido;
    n.Cancelado = ++veces == 1;
    n.ValorIntroducido = veces == 1 ? "4,2" : "1";
  });
  base_.Entra(a);
  base_.Entra(a);
  EXPECT_EQ(dado, "4,2");
  ASSERT_EQ(base_.Guardadas().size(), 1u);
  EXPECT_DOUBLE_EQ(base_.Guardadas()[0].punitario, 4.2);
}

}  // namespace
