// The number keypad as the opening cash of a session asks for its amount:
// what the keypad shows, the amount it hands back to the movement, and
// each way of giving it up.

#include "dialogos/teclado_numerico.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "core/estado_nucleo.h"
#include "data/lugar_pedidos.h"
#include "entry/entrada_tactil_prueba.h"
#include "platform/regional.h"
#include "tables/dinero_inicio.h"

namespace {

using TecladoImporte = FrmTecladoNumerico;

// Till 7, "Terraza", opening its session with no receipt printed; the main
// connection as the print station leaves it.
class TecladoImporteTest : public ::testing::Test {
 protected:
  TecladoImporteTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "7";
    base_.Sql("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (7, 'Terraza')");
    p().Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, "ReciboCaja", "NO");
  }
  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  // The opening cash with the user doing `accion` on the keypad.
  void Abre(const std::function<void(TecladoImporte&)>& accion) {
    p().Pantalla().user().When("FrmTecladoNumerico", [accion](platform::Form& f) {
      accion(static_cast<TecladoImporte&>(f));
    });
    DineroInicioSesion(p());
    EXPECT_TRUE(p().Pantalla().Forms().size() == 1) << "only the sales window stays";
  }
  // The till's opening-cash movements, their amounts.
  std::vector<std::string> Importes() {
    std::vector<std::string> importes;
    platform::Recordset rs =
        base_.Sql("SELECT Importe FROM MovCaja WHERE TMOVIMI = 'INICIACAJA' AND NCaja = 7");
    for (; !rs.Eof(); rs.MoveNext()) importes.push_back(platform::CStr(rs["Importe"].AsDouble()));
    return importes;
  }

  EntradaTactilPrueba base_;
};

TEST_F(TecladoImporteTest, TheAmountTypedIsTheOpeningCashRecorded) {
  std::string titulo, preset;
  bool seleccionado = false, signo = true, salir = false;
  Abre([&](TecladoImporte& f) {
    titulo = f.LblTitulo.Caption();
    preset = f.txtNumero.Text();
    seleccionado = f.txtNumero.SelLength() == 1;
    signo = f.CmdSigno.Visible();
    salir = f.CmdSalir.Visible();
    EXPECT_TRUE(n().Cancelado) << "nothing is answered while the keypad is up";
    f.Numeros[4].Click();
    f.Numeros[2].Click();
    f.CmdComa.Click();
    f.CmdComa.Click();
    f.Numeros[5].Click();
    f.Numeros[7].Click();
    f.Aceptarr[1].Click();
    f.Aceptarr[0].Click();
  });
  EXPECT_EQ(titulo, "Dinero para iniciar la sesión en Terraza");
  EXPECT_EQ(preset, "0");
  EXPECT_TRUE(seleccionado) << "the first key replaces the start value";
  EXPECT_FALSE(signo) << "no negative opening cash";
  EXPECT_TRUE(salir);
  EXPECT_FALSE(n().Cancelado);
  EXPECT_EQ(n().ValorIntroducido, "42,5");
  EXPECT_EQ(Importes(), std::vector<std::string>{"42,5"});
}

// The road resets Cancelado before it asks; the keypad sets it again, so
// only its OK records anything.
TEST_F(TecladoImporteTest, EveryWayOfGivingTheKeypadUpRecordsNothing) {
  const struct {
    const char* nombre;
    std::function<void(TecladoImporte&)> deja;
  } casos[] = {
      {"Salir", [](TecladoImporte& f) { f.Numeros[3].Click(), f.CmdSalir.Click(); }},
      {"Escape", [](TecladoImporte& f) { f.Numeros[3].Click(), f.txtNumero.PressKey(27); }},
      {"closed", [](TecladoImporte& f) { f.Numeros[3].Click(), f.Dismiss(); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Abre(caso.deja);
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "0") << "the start value is handed back untouched";
    EXPECT_TRUE(Importes().empty());
  }
}

// Diners are asked with no negatives and no cancel; a text that is no
// number, or a negative one, is refused and the keypad stays.
TEST_F(TecladoImporteTest, ANumberOnlyModeRefusesWhatIsNoNumberAndOffersNoCancel) {
  n().TextoMensaje = "Cambio de comensales";
  n().ParametroDialogo = "NONEGATIVOSNOCANCELAR";
  n().ValorIntroducido = "2";
  n().Cancelado = false;
  std::vector<std::string> avisos;
  bool salir = true;
  p().Pantalla().user().When("FrmTecladoNumerico", [&](platform::Form& forma) {
    auto& f = static_cast<TecladoImporte&>(forma);
    salir = f.CmdSalir.Visible();
    f.txtNumero.PressKey(27);
    for (const char* texto : {",", "-3", ""}) {
      f.txtNumero.SetText(texto);
      f.Aceptarr[0].Click();
      avisos.push_back(f.HasWindow() ? f.LblAviso.Caption() : "closed");
    }
    f.Numeros[6].Click();
    f.Aceptarr[0].Click();
  });
  p().Parte<AnfitrionDialogos>().MuestraModal(kTecladoImporte);
  EXPECT_FALSE(salir);
  EXPECT_EQ(avisos, std::vector<std::string>(3, std::string("Número no válido")));
  EXPECT_FALSE(n().Cancelado);
  EXPECT_EQ(n().ValorIntroducido, "6");
}

}  // namespace
