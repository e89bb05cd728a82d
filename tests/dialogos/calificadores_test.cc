// The modifiers dialog as the typed road opens it for an article that takes
// modifiers: the keys touched become the line's modifiers.

#include "dialogos/calificadores.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "core/dialogos.h"
#include "dialogos/teclas_prueba.h"
#include "entry/pasos_linea.h"
#include "entry/tecleado_prueba.h"

namespace {

class CalificadoresTest : public TecleadoPrueba {
 protected:
  CalificadoresTest() {
    Sql("INSERT INTO Calificadores (codigo, Descripcion) VALUES (3, 'Poco hecho'), "
        "(5, 'Sin sal'), (8, 'Muy hecho')");
    ArticuloPrueba a = Articulo("601");
    a.Descripcion = "Entrecot";
    a.Calificador = true;
    Inserta(a);
  }
  // The user does `accion` on the dialog the road opens.
  void AlAbrir(std::function<void(FrmCalificadores&)> accion) {
    p().Pantalla().user().When(kDialogoCalificadores, [this, accion](platform::Form& f) {
      auto& d = static_cast<FrmCalificadores&>(f);
      titulo_ = d.LblTitulo.Caption();
      accion(d);
      FallaSiSigueAbierto(f);
    });
  }
  std::array<int16_t, 5> Calificadores(const LineaPedido& l) {
    return {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5};
  }
  std::string titulo_;
};

TEST_F(CalificadoresTest, TheKeysTouchedBecomeTheLinesModifiersInTheOrderTouched) {
  std::string elegidos;
  AlAbrir([&](FrmCalificadores& d) {
    EXPECT_EQ(d.BtCalificador[0].Caption(), "Poco hecho");
    EXPECT_FALSE(d.BtCalificador[3].Visible());
    d.BtCalificador[2].Click();
    d.BtCalificador[1].Click();
    d.BtCalificador[0].Click();
    // Touched again, a modifier is let go.
    d.BtCalificador[1].Click();
    elegidos = d.LblElegidos.Caption();
    d.CmdAceptar.Click();
  });
  TecleaIntro("601");
  EXPECT_EQ(titulo_, "Calificadores de Entrecot");
  EXPECT_EQ(elegidos, "Muy hecho, Poco hecho");
  ASSERT_EQ(NumeroLineas(), 1);
  EXPECT_EQ(Calificadores(Sesion().LineasMesa.Todas().back()),
            (std::array<int16_t, 5>{8, 3, 0, 0, 0}));
  EXPECT_EQ(LineasGuardadas()["Calificador1"].AsInt(), 8);
}

TEST_F(CalificadoresTest, CancelHandsBackNoModifierAndTheLineIsWrittenWithout) {
  AlAbrir([](FrmCalificadores& d) {
    d.BtCalificador[0].Click();
    d.CmdCancelar.Click();
  });
  TecleaIntro("601");
  ASSERT_EQ(NumeroLineas(), 1);
  EXPECT_EQ(Calificadores(Sesion().LineasMesa.Todas().back()), (std::array<int16_t, 5>{}));
}

// Shown on its own with an earlier answer still standing, a dialog closed
// by other means than its keys hands back nothing: Cancelado on, no codes.
TEST_F(CalificadoresTest, AnEarlierAnswerNeverStandsForThisOne) {
  Sesion().EligeCalificadores({5, 5, 5, 5, 5});
  p().Nucleo().Cancelado = false;
  bool limpio = false;
  p().Pantalla().user().When(kDialogoCalificadores, [&](platform::Form& f) {
    limpio = p().Nucleo().Cancelado && Sesion().CalificadoresElegidos()[1] == 0;
    f.Dismiss();
  });
  p().Parte<AnfitrionDialogos>().MuestraModal(kDialogoCalificadores);
  EXPECT_TRUE(limpio);
  EXPECT_TRUE(p().Nucleo().Cancelado);
  EXPECT_EQ(Sesion().CalificadoresElegidos(), (std::array<int16_t, 6>{}));
}

// At most five: a sixth key chooses nothing.
TEST_F(CalificadoresTest, NoMoreThanFiveAreChosen) {
  for (int c = 10; c < 14; ++c) {
    Sql("INSERT INTO Calificadores (codigo, Descripcion) VALUES (?, ?)",
        {c, "C" + std::to_string(c)});
  }
  AlAbrir([](FrmCalificadores& d) {
    for (int16_t k = 0; k < 7; ++k) d.BtCalificador[k].Click();
    d.CmdAceptar.Click();
  });
  TecleaIntro("601");
  ASSERT_EQ(NumeroLineas(), 1);
  EXPECT_EQ(Calificadores(Sesion().LineasMesa.Todas().back()),
            (std::array<int16_t, 5>{3, 5, 8, 10, 11}));
}

// Modifiers that cannot be read: said on the dialog and in the daily log;
// the line is written without modifiers.
TEST_F(CalificadoresTest, AFailedReadIsSaidAndChoosesNothing) {
  Sql("DROP TABLE Calificadores");
  std::string aviso;
  AlAbrir([&](FrmCalificadores& d) {
    aviso = d.LblAviso.Visible() ? d.LblAviso.Caption() : "";
    EXPECT_FALSE(d.BtCalificador[0].Visible());
    d.CmdAceptar.Click();
  });
  TecleaIntro("601");
  EXPECT_EQ(aviso, "No se pueden leer los calificadores");
  EXPECT_EQ(LogQueEmpieza("FrmCalificadores ").size(), 1u);
  ASSERT_EQ(NumeroLineas(), 1);
  EXPECT_EQ(Calificadores(Sesion().LineasMesa.Todas().back()), (std::array<int16_t, 5>{}));
}

}  // namespace
