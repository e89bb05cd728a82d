// The number keypad: the diners key that opens it, and the modes of the
// amount prompts.

#include "dialogos/teclado_numerico.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialogos.h"
#include "core/estado_nucleo.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/entre_ciclos.h"
#include "platform/regional_numbers.h"
#include "tables/teclas_mesa.h"

namespace {

class TecladoNumericoTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  // Shows the keypad as an amount prompt does, with what an earlier dialog
  // left in Cancelado; the user does `accion`, which must close it.
  void Muestra(const std::string& modo, const std::string& valor, bool cancelado_antes,
               const std::function<void(FrmTecladoNumerico&)>& accion) {
    // The four fields are the keypad's whole input: prompt, mode, preset and the old Cancelado.
    // They are set before it is shown because it is handed no arguments.
    n().TextoMensaje = "Introduzca el Precio";
    n().ParametroDialogo = modo;
    n().ValorIntroducido = valor;
    n().Cancelado = cancelado_antes;
    p().Pantalla().user().When(kTecladoComensales, [accion](platform::Form& f) {
      accion(static_cast<FrmTecladoNumerico&>(f));
    });
    // The number of open forms is compared before and after, so a keypad left open is reported
    // here for every test that uses Muestra.
    const size_t antes = p().Pantalla().Forms().size();
    p().Parte<AnfitrionDialogos>().MuestraModal(kTecladoComensales);
    EXPECT_EQ(p().Pantalla().Forms().size(), antes) << "the keypad closed";
  }

  EntradaTactilPrueba base_;
};

TEST_F(TecladoNumericoTest, TheDinersKeyStoresTheCountTyped) {
  // Written before AbreMesa, so that the count is in the table when it is opened and the keypad
  // comes up with 2 as its preset.
  SqlEntreCiclos(p(), "UPDATE DefMesas SET Comensales = 2, MesaAbierta = 1 WHERE nMesa = 12");
  base_.AbreMesa();
  std::string prompt, inicial;
  bool salir = true, coma = true, signo = true;
  p().Pantalla().user().When(kTecladoComensales, [&](platform::Form& f) {
    auto& t = static_cast<FrmTecladoNumerico&>(f);
    prompt = t.LblTitulo.Caption();
    inicial = t.txtNumero.Text();
    salir = t.CmdSalir.Visible();
    coma = t.CmdComa.Visible();
    signo = t.CmdSigno.Visible();
    t.Numeros[1].Click();  // replaces the selected preset
    t.Numeros[4].Click();
    t.Aceptarr[0].Click();
  });
  LiberaConexion(p());
  base_.frm().CmdPax.Click.Raise();
  EXPECT_EQ(prompt, "Cambio de comensales");
  EXPECT_EQ(inicial, "2");
  EXPECT_FALSE(salir) << "the diners' count cannot be cancelled";
  EXPECT_FALSE(coma) << "a count is whole";
  EXPECT_FALSE(signo);
  // The new count must reach three places: the session, the key's caption and the table's row.
  // Keys 1 and 4 give 14, and 214 would mean that the preset had been kept.
  EXPECT_EQ(base_.sesion().ComensalesMesa(), "14");
  EXPECT_EQ(base_.frm().CmdPax.Caption(), "14");
  EXPECT_EQ(base_.Sql("SELECT Comensales FROM DefMesas WHERE nMesa = 12")["Comensales"].AsText(),
            "14");
}

// The price of an article typed after the diners' count is asked on a
// keypad of its own mode: its cancel key and decimal comma are there and a
// price with cents is taken, whatever mode the count's keypad had.
TEST_F(TecladoNumericoTest, APriceAskedAfterTheDinersCountTakesCents) {
  // Both prices are 0, and entering this article is what brings up the price prompt.
  base_.Sql(
      "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, "
      "CodigoFamilia, LugarPreparacion, PVP1, PVP2, Vendible, PararCantidad, Calificador, "
      "StockMax, Puntos, IVAarticulo) VALUES ('405', 'Pan', 'Pan', 'N', '01', '1', 0, 0, 1, 0, 0, "
      "0, 0, 10)");
  struct Visto {
    std::string prompt;
    bool salir;
    bool coma;
  };
  std::vector<Visto> vistos;
  // Whenever and not When: the same script has to serve both keypads, the diners' and the price's.
  p().Pantalla().user().Whenever(kTecladoComensales, [&](platform::Form& f) {
    auto& t = static_cast<FrmTecladoNumerico&>(f);
    vistos.push_back({t.LblTitulo.Caption(), t.CmdSalir.Visible(), t.CmdComa.Visible()});
    // The size is read after the push above, so it is 1 on the first keypad, which gets 3 diners,
    // and 2 on the second, which gets the price 2,5.
    t.txtNumero.SetText(vistos.size() == 1 ? "3" : "2,5");
    t.Aceptarr[0].Click();
    // A refused value would leave the keypad up and the modal call waiting; closing it lets the
    // test go on and fail on its checks.
    if (t.HasWindow()) t.Dismiss();
  });
  LiberaConexion(p());
  base_.frm().CmdPax.Click.Raise();
  LiberaConexion(p());
  // The code is typed key by key, with the carriage return as Enter at the end.
  for (char c : std::string("405\r")) base_.frm().TxtCodigo.PressKey(c);

  // Stops the test unless exactly two keypads came up, since both entries are indexed below.
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0].prompt, "Cambio de comensales");
  EXPECT_FALSE(vistos[0].salir);
  EXPECT_EQ(vistos[1].prompt, "Introduzca el Precio");
  EXPECT_TRUE(vistos[1].salir) << "a price can be given up";
  EXPECT_TRUE(vistos[1].coma) << "a price has cents";
  const auto lineas = base_.Guardadas();
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0].descripcion, "Pan");
  EXPECT_DOUBLE_EQ(lineas[0].punitario, 2.5);
}

// The size limit holds for both signs, and a refused number must not replace the preset.
TEST_F(TecladoNumericoTest, ANumberBeyondWhatATillHoldsIsRefused) {
  for (const char* texto : {"100000000000000000", "-100000000000000000", "1e20"}) {
    SCOPED_TRACE(texto);
    std::string aviso;
    Muestra("", "0", true, [&](FrmTecladoNumerico& t) {
      t.txtNumero.SetText(texto);
      t.txtNumero.PressKey(13);
      // The notice is taken before the keypad is dismissed; Dismiss then gives the cancel checked
      // below.
      aviso = t.LblAviso.Caption();
      if (t.HasWindow()) t.Dismiss();
    });
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "0");
    // Only a text that counts as a number can be out of range. Whether 1e20 is one is left to
    // IsNumeric, so its notice is checked only in that case.
    if (platform::IsNumeric(texto)) {
      EXPECT_EQ(aviso, "Número fuera de límites");
    }
  }
}

TEST_F(TecladoNumericoTest, AModeRefusesWhatItDoesNotAllowAndAnAmountComesBackAsTyped) {
  struct Caso {
    const char* modo;
    const char* texto;
    bool aceptado;
  };
  // Each row pairs a mode with a text. -5 is refused under NONEGATIVOS and taken with no mode;
  // 1,,2 is no number; 2,5 is a number but no whole count of diners.
  for (const Caso& c :
       {Caso{"NONEGATIVOS", "-5", false}, Caso{"NONEGATIVOS", "12,5", true}, Caso{"", "-5", true},
        Caso{"cantidad", "1,,2", false}, Caso{TeclasMesa::kModoComensales, "2,5", false}}) {
    SCOPED_TRACE(std::string(c.modo) + " " + c.texto);
    std::string aviso;
    Muestra(c.modo, "0", true, [&](FrmTecladoNumerico& t) {
      t.txtNumero.SetText(c.texto);
      // Key 13 is Enter, which must accept or refuse the text just as the OK key does.
      t.txtNumero.PressKey(13);
      aviso = t.LblAviso.Caption();
      if (t.HasWindow()) t.Dismiss();
    });
    // Cancelado is on beforehand, so an accepted text has to clear it, while a refused one ends in
    // the Dismiss above and leaves it on.
    EXPECT_EQ(n().Cancelado, !c.aceptado);
    // The accepted text comes back character for character, so 12,5 keeps its comma.
    EXPECT_EQ(n().ValorIntroducido, c.aceptado ? c.texto : "0");
    EXPECT_EQ(aviso, c.aceptado ? "" : "Número no válido");
  }
}

// Each way of giving the keypad up answers a cancel with the preset
// untouched, also when an earlier dialog left Cancelado off.
TEST_F(TecladoNumericoTest, GivingItUpIsACancelWhateverTheLastDialogLeft) {
  const struct {
    const char* nombre;
    std::function<void(FrmTecladoNumerico&)> deja;
  } casos[] = {
      {"Salir", [](FrmTecladoNumerico& t) { t.CmdSalir.Click(); }},
      {"Escape", [](FrmTecladoNumerico& t) { t.txtNumero.PressKey(27); }},
      {"closed", [](FrmTecladoNumerico& t) { t.Dismiss(); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Cancelado goes in off and 7 is the preset; the 3 typed before leaving must not come back in
    // its place.
    Muestra("NONEGATIVOS", "7", false, [&](FrmTecladoNumerico& t) {
      t.Numeros[3].Click();
      caso.deja(t);
    });
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "7");
  }
}

}  // namespace
