// The touch article entry: the prelude, the scale's weight, the dispatch
// by type letter, the general path with its prompts and the common end,
// entered through the readers' slot on the sales screen over a test
// installation.

#include "entry/verifica_tactil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/estado_nucleo.h"
#include "entry/articulo_dialogo.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "keyboard/graba_linea.h"
#include "mainwindow/puerto_documentos.h"
#include "platform/regional_text.h"

namespace {

constexpr const char* kTecladoNumerico = kDialogoTecladoNumerico;

class VerificaTactilTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  SesionVenta& sesion() { return base_.sesion(); }
  EstadoNucleo& nucleo() { return p().Nucleo(); }
  std::vector<EntradaTactilPrueba::LineaGuardada> Guardadas() { return base_.Guardadas(); }
  // The table's lines in memory, without the empty entry 0.
  size_t Lineas() { return sesion().LineasMesa.size() - 1; }
  const LineaPedido& Linea(size_t n) { return sesion().LineasMesa.at(n); }
  // The scale, started or not, shows the weight (or none).
  void Escala(const std::string& modelo, bool iniciada, const std::string& etiqueta,
              const std::string& caja_peso = "") {
    p().Parte<AjustesDispositivos>().BalanzaTipo = modelo;
    p().Parte<EstadoBalanza>().BalanzaIniciada = iniciada;
    base_.escala().Label7.SetCaption(etiqueta);
    base_.escala().TxtCantidadPeso.SetText(caja_peso);
  }
  EntradaTactilPrueba base_;
};

TEST_F(VerificaTactilTest, AnOrdinaryArticleBecomesALineAtTheTariffPriceAndOpensTheTable) {
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2.5);
  a.LugarPreparacion = "";
  a.Puntos = 3;
  base_.Entra(a);

  ASSERT_EQ(Lineas(), 1u);
  const LineaPedido& l = Linea(1);
  EXPECT_EQ(l.Codigo, "101");
  EXPECT_EQ(l.Descripcion, "Caña");
  EXPECT_EQ(l.DescripcionTactil, "Caña");
  EXPECT_EQ(l.Cantidad, 1);
  EXPECT_EQ(l.Punitario, 2.5);
  EXPECT_EQ(l.LugarPreparacion, "0");
  EXPECT_EQ(l.CodigoFamilia, "01");
  EXPECT_EQ(l.Puntos, 3);
  EXPECT_EQ(l.TipoArticulo, "N");
  ASSERT_EQ(Guardadas().size(), 1u);
  EXPECT_EQ(Guardadas()[0].precio, 2.5);
  EXPECT_EQ(frm().Prueba.TextMatrix(1, 1), "Caña");
  // The first article stamps the table's opening.
  platform::Recordset mesa = base_.Sql("SELECT MesaAbierta, horaFin, hora FROM DefMesas");
  EXPECT_EQ(mesa["horaFin"].AsText(), "SinHora");
  EXPECT_EQ(mesa["MesaAbierta"].AsText(), "True");
  EXPECT_EQ(mesa["hora"].AsText(), "10:30:00");

  // A later article of the same table leaves the stamp alone.
  base_.Sql("UPDATE DefMesas SET horaFin = 'Otra'");
  BotonArticulo b = EntradaTactilPrueba::Articulo("102", "Agua", 1.2);
  base_.Entra(b);
  EXPECT_EQ(Lineas(), 2u);
  EXPECT_EQ(base_.Sql("SELECT horaFin FROM DefMesas")["horaFin"].AsText(), "Otra");
}

TEST_F(VerificaTactilTest, TheQuantityIsAskedOnlyWhenTheArticleStopsForItAndHasNone) {
  // The keypad answers 4 whenever it is shown.
  base_.Dialogo(kTecladoNumerico, [this] { nucleo().ValorIntroducido = "4"; });
  struct Caso {
    bool parar;
    const char* caja;
    double cantidad;
    int preguntas;
  } casos[] = {
      {false, "", 1, 0}, {false, "3", 3, 0},    {true, "3", 3, 0},
      {true, "1", 4, 1}, {true, "", 4, 1},      {true, "abc", 4, 1},
      {true, "0", 4, 1}, {true, "0,000", 4, 1}, {true, "2,5", 2.5, 0},
  };
  int preguntas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + (c.parar ? " parar" : ""));
    BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
    a.PararCantidad = c.parar;
    frm().txtCantidad.SetText(c.caja);
    const size_t antes = Lineas();
    base_.Entra(a);
    preguntas += c.preguntas;
    EXPECT_EQ(base_.Mostrado(kTecladoNumerico), preguntas);
    ASSERT_EQ(Lineas(), antes + 1);
    EXPECT_EQ(Linea(Lineas()).Cantidad, c.cantidad);
    EXPECT_TRUE(a.PararCantidad == c.parar);
  }
}

TEST_F(VerificaTactilTest, TheQuantityKeypadMayHandBackAUnitPriceToo) {
  base_.Dialogo(kTecladoNumerico, [this] {
    EXPECT_EQ(nucleo().TextoMensaje, "Cambio de cantidad");
    EXPECT_EQ(nucleo().ValorIntroducido, "1");
    EXPECT_EQ(nucleo().ParametroDialogo, "cantidad");
    nucleo().ValorIntroducido = "2";
    nucleo().ParametroDialogo = "1,75";
  });
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.PararCantidad = true;
  base_.Entra(a);
  ASSERT_EQ(Lineas(), 1u);
  EXPECT_EQ(Linea(1).Cantidad, 2);
  EXPECT_EQ(Linea(1).Punitario, 1.75);
  EXPECT_EQ(Guardadas()[0].precio, 3.5);
}

TEST_F(VerificaTactilTest, WithoutAKeypadTheQuantityIsOneAndAZeroPriceStays) {
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.PararCantidad = true;
  frm().txtCantidad.SetText("0");
  base_.Entra(a);
  BotonArticulo gratis = EntradaTactilPrueba::Articulo("103", "Pan", 0);
  base_.Entra(gratis);

  ASSERT_EQ(Lineas(), 2u);
  EXPECT_EQ(Linea(1).Cantidad, 1);
  EXPECT_EQ(Linea(2).Punitario, 0);
  EXPECT_EQ(Linea(2).Descripcion, "Pan");
  // A till without the keypad does not try to show it: nothing is logged
  // for it, and the preset answers stand.
  const std::vector<std::string> log = base_.prueba().Log();
  EXPECT_EQ(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) {
                           return l.find("FrmTecladoNumerico") != std::string::npos;
                         }),
            log.end());
}

TEST_F(VerificaTactilTest, AStaleAnswerOfAnEarlierDialogNeverDrivesAnEntry) {
  // The last dialog was cancelled and left a text behind.
  nucleo().Cancelado = true;
  nucleo().ValorIntroducido = "9";
  nucleo().ParametroDialogo = "7,5";
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.PararCantidad = true;
  base_.Entra(a);
  nucleo().Cancelado = true;
  nucleo().ValorIntroducido = "Texto viejo";
  BotonArticulo varios = EntradaTactilPrueba::Articulo("900", "Varios", 0);
  base_.Entra(varios);

  ASSERT_EQ(Lineas(), 2u);
  EXPECT_EQ(Linea(1).Cantidad, 1);
  EXPECT_EQ(Linea(1).Punitario, 2);
  // The free-text dialog is absent: the article's own description.
  EXPECT_EQ(Linea(2).Descripcion, "Varios");
  EXPECT_EQ(Linea(2).Punitario, 0);
}

TEST_F(VerificaTactilTest, ACancelledPromptAbandonsTheEntryWithItsModifiers) {
  base_.Dialogo(kTecladoNumerico, [this] { nucleo().Cancelado = true; });
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.PararCantidad = true;
  sesion().EligeCalificadores({7, 0, 0, 0, 0});
  sesion().EsperanCalificadoresElegidos();
  base_.Entra(a);
  BotonArticulo gratis = EntradaTactilPrueba::Articulo("103", "Pan", 0);
  base_.Entra(gratis);

  EXPECT_EQ(Lineas(), 0u);
  EXPECT_TRUE(Guardadas().empty());
  EXPECT_EQ(frm().TxtDescripcion.Caption(), "");
  EXPECT_EQ(frm().txtCantidad.Text(), "");
  EXPECT_EQ(frm().txtPrecio.Text(), "");
  EXPECT_EQ(sesion().CalificadoresPendientes(), (std::array<int16_t, 6>{}));
}

TEST_F(VerificaTactilTest, APriceTypedOnTheKeypadPricesAnArticleWithoutOne) {
  base_.Dialogo(kTecladoNumerico, [this] {
    EXPECT_EQ(nucleo().TextoMensaje, "Introduzca el Precio");
    EXPECT_EQ(nucleo().ValorIntroducido, "0");
    nucleo().ValorIntroducido = "3,5";
  });
  BotonArticulo a = EntradaTactilPrueba::Articulo("103", "Pan", 0);
  base_.Entra(a);
  ASSERT_EQ(Lineas(), 1u);
  EXPECT_EQ(Linea(1).Punitario, 3.5);
  EXPECT_EQ(Guardadas()[0].precio, 3.5);
}

// The scale's weight: each case starts with a fresh weighed article of
// 12 a kilo.
struct CasoPeso {
  const char* nombre;
  const char* modelo;
  bool visible;
  const char* etiqueta;
  const char* caja_peso;
  bool parar_antes;
  double cantidad;
  const char* peso_despues;
  int preguntas;
  bool parar_despues;
};

void PrintTo(const CasoPeso& caso, std::ostream* os) { *os << caso.nombre; }

class ReglaPesoTest : public VerificaTactilTest, public ::testing::WithParamInterface<CasoPeso> {};

TEST_P(ReglaPesoTest, TheWeighedArticleTakesTheScalesWeightOrAsksForItsQuantity) {
  const CasoPeso& c = GetParam();
  int preguntas = 0;
  base_.Dialogo(kTecladoNumerico, [&] { ++preguntas; });
  Escala(c.modelo, c.visible, c.etiqueta, c.caja_peso);
  BotonArticulo a = EntradaTactilPrueba::Articulo("120", "Queso", 12);
  a.StockMax = true;
  a.PararCantidad = c.parar_antes;
  base_.Entra(a);

  ASSERT_EQ(Lineas(), 1u);
  EXPECT_DOUBLE_EQ(Linea(1).Cantidad, c.cantidad);
  EXPECT_EQ(base_.escala().TxtCantidadPeso.Text(), c.peso_despues);
  EXPECT_EQ(preguntas, c.preguntas);
  EXPECT_EQ(a.PararCantidad, c.parar_despues);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReglaPesoTest,
    ::testing::Values(
        // Model 0: the label's weight goes to both boxes and clears the stop.
        CasoPeso{"LabelWeight", "0", true, "1,250", "", false, 1.25, "1,250", 0, false},
        CasoPeso{"LabelWeightClearsTheStop", "0", true, "1,25", "", true, 1.25, "1,250", 0, false},
        // No weight: the quantity is asked for this entry only.
        CasoPeso{"NoWeightAsksOnce", "0", true, "0,000", "", false, 1, "", 1, false},
        CasoPeso{"NoWeightKeepsAStopOfItsOwn", "0", true, "0,00", "", true, 1, "", 1, true},
        CasoPeso{"HiddenLabelNoWeight", "0", false, "0,00", "", false, 1, "", 1, false},
        CasoPeso{"HiddenLabelWeight", "0", false, "2", "", false, 2, "2,000", 0, false},
        CasoPeso{"ScaleOff", "0", true, "Balanza OFF", "", false, 1, "", 1, false},
        // Model 5: the weight box's weight, always through the prompt,
        // which starts from it.
        CasoPeso{"Model5", "5", true, "0,500", "0,750", false, 0.75, "0,750", 1, true},
        CasoPeso{"Model5HiddenLabel", "5", false, "0,00", "1,100", false, 1.1, "1,100", 1, true}),
    [](const ::testing::TestParamInfo<CasoPeso>& caso) { return std::string(caso.param.nombre); });

TEST_F(VerificaTactilTest, AnArticleNotSoldByWeightIgnoresTheScale) {
  Escala("0", true, "1,250");
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  frm().txtCantidad.SetText("0");
  base_.Entra(a);
  ASSERT_EQ(Lineas(), 1u);
  // The shown label turns a zero quantity into 1, the weight is not taken.
  EXPECT_EQ(Linea(1).Cantidad, 1);
  EXPECT_FALSE(a.PararCantidad);
}

struct CasoVarios {
  const char* descripcion;
  const char* texto;
  bool cancela;
  const char* linea;
};

TEST_F(VerificaTactilTest, AFreeConceptTakesItsTextFromTheDialogUpToFiftyCharacters) {
  const std::string sesenta = "Menú del día con ñoquis y" + std::string(35, 'x');
  ASSERT_EQ(platform::Len(sesenta), 60);
  const std::string cincuenta = platform::Left(sesenta, 50);
  const CasoVarios casos[] = {
      {"VARIOS", sesenta.c_str(), false, cincuenta.c_str()},
      {"varios", "Tarta", false, "Tarta"},
      {"Varios", "Tarta", true, "Varios"},
      {"VARIOS", "", false, "VARIOS"},
      {"Varios caros", "Tarta", false, "Varios caros"},
  };
  std::string texto;
  bool cancela = false;
  int vistos = 0;
  base_.Dialogo(kDialogoTextoLibre, [&] {
    ++vistos;
    EXPECT_EQ(nucleo().TextoMensaje, "Modifique el concepto varios");
    EXPECT_EQ(nucleo().ValorIntroducido, "");
    EXPECT_FALSE(nucleo().Cancelado);
    EXPECT_EQ(p().Parte<EstadoEntradaTactil>().ModoTeclado, 10);
    nucleo().ValorIntroducido = texto;
    nucleo().Cancelado = cancela;
  });
  size_t n = 0;
  for (const CasoVarios& c : casos) {
    SCOPED_TRACE(c.descripcion + std::string(" / ") + c.texto);
    texto = c.texto;
    cancela = c.cancela;
    BotonArticulo a = EntradaTactilPrueba::Articulo("900", c.descripcion, 5);
    base_.Entra(a);
    ASSERT_EQ(Lineas(), ++n);
    EXPECT_EQ(Linea(n).Descripcion, c.linea);
    EXPECT_EQ(Linea(n).Punitario, 5);
  }
  // The last article is no free concept: the dialog was not shown for it.
  EXPECT_EQ(vistos, 4);
}

TEST_F(VerificaTactilTest, AFreeTextIsNeverAnInvitationButATypedInvitationIs) {
  ASSERT_EQ(p().Parte<AjustesDocumentos>().TInvitacion, "Invita.");
  std::string texto = "Invita. Juan";
  base_.Dialogo(kDialogoTextoLibre, [&] { nucleo().ValorIntroducido = texto; });
  BotonArticulo varios = EntradaTactilPrueba::Articulo("900", "VARIOS", 4);
  base_.Entra(varios);
  // An article whose own name reads as an invitation costs nothing.
  BotonArticulo invita = EntradaTactilPrueba::Articulo("901", "Invita. casa", 4);
  base_.Entra(invita);
  // A free text whose entry is abandoned leaves no mark on the next line.
  base_.Dialogo(kTecladoNumerico, [this] { nucleo().Cancelado = true; });
  BotonArticulo sin_precio = EntradaTactilPrueba::Articulo("900", "VARIOS", 0);
  base_.Entra(sin_precio);
  base_.Entra(invita);

  const std::vector<EntradaTactilPrueba::LineaGuardada> g = Guardadas();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].descripcion, "Invita. Juan");
  EXPECT_EQ(g[0].precio, 4);
  EXPECT_EQ(g[1].descripcion, "Invita. casa");
  EXPECT_EQ(g[1].precio, 0);
  EXPECT_EQ(g[2].precio, 0);
}

struct CasoRecarga {
  double pvp1;
  double pvp2;
  bool parar;
  double cantidad;
  double precio;
};

TEST_F(VerificaTactilTest, ATopUpCreditsThePvp2ThatIsNotBelowPvp1) {
  // The box takes the credit, the card is asked for the price on the
  // message list, where nobody answers: no line, the entry reset.
  // An article first, so that the table's opening is behind.
  BotonArticulo cana = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  base_.Entra(cana);
  ASSERT_EQ(Guardadas().size(), 1u);
  std::vector<std::string> cajas;
  const std::string canje =
      "¿Desea canjear puntos por " + p().Parte<AjustesDocumentos>().SimboloMoneda + " ?";
  const CasoRecarga casos[] = {
      {20, 22, false, 22, 20},
      {20, 0, false, 20, 20},
      {20, 18, false, 20, 20},
      {20, 20, false, 20, 20},
      {0, 0, false, 0, 0},
      // With its own stop it is an ordinary prompt: one unit at the tariff.
      {20, 22, true, 1, 20},
  };
  for (const CasoRecarga& c : casos) {
    SCOPED_TRACE(std::to_string(c.pvp1) + " " + std::to_string(c.pvp2));
    cajas.clear();
    frm().txtCantidad.Change = [&] { cajas.push_back(frm().txtCantidad.Text()); };
    BotonArticulo a = EntradaTactilPrueba::Articulo("700", "Recarga", 0, "E");
    a.Pvp1 = c.pvp1;
    a.Pvp2 = c.pvp2;
    a.PararCantidad = c.parar;
    base_.Entra(a);
    EXPECT_EQ(Lineas(), 1u);
    EXPECT_EQ(Guardadas().size(), 1u);
    if (c.parar) {
      // The box keeps its one unit: it never shows the credit.
      EXPECT_EQ(std::find(cajas.begin(), cajas.end(), platform::CStr(c.pvp2)), cajas.end());
    } else {
      EXPECT_NE(std::find(cajas.begin(), cajas.end(), platform::CStr(c.cantidad)), cajas.end());
    }
    EXPECT_EQ(frm().txtCantidad.Text(), "1");
    EXPECT_EQ(frm().txtPrecio.Text(), "0");
    EXPECT_EQ(base_.Mensajes().back(),
              c.precio > 0 ? "¿Desea incrementar la tarjeta en  " + platform::CStr(c.precio) + " ?"
                           : canje);
  }
}

TEST_F(VerificaTactilTest, AYArticleWithoutPriceLeavesNoLineAndSkipsTheCommonEnd) {
  Escala("0", false, "0,00");
  BotonArticulo y = EntradaTactilPrueba::Articulo("800", "Regalo", 0, "Y");
  y.StockMax = true;
  base_.Entra(y);
  EXPECT_EQ(Lineas(), 0u);
  EXPECT_TRUE(Guardadas().empty());
  // The stop the weight rule switched on was not put back.
  EXPECT_TRUE(y.PararCantidad);

  BotonArticulo con_precio = EntradaTactilPrueba::Articulo("801", "Regalo caro", 3, "Y");
  base_.Entra(con_precio);
  ASSERT_EQ(Lineas(), 1u);
  EXPECT_EQ(Linea(1).Punitario, 3);
  EXPECT_EQ(Linea(1).TipoArticulo, "Y");
}

TEST_F(VerificaTactilTest, TheKeypadAsksAYArticleWithoutPriceForOne) {
  std::string respuesta = "6,5";
  base_.Dialogo(kTecladoNumerico, [&] {
    EXPECT_EQ(nucleo().TextoMensaje, "Introduzca el Precio");
    EXPECT_EQ(nucleo().ValorIntroducido, "0");
    nucleo().ValorIntroducido = respuesta;
  });
  BotonArticulo y = EntradaTactilPrueba::Articulo("800", "Regalo", 0, "Y");
  base_.Entra(y);
  ASSERT_EQ(Lineas(), 1u);
  EXPECT_EQ(Linea(1).Punitario, 6.5);
  EXPECT_EQ(Linea(1).TipoArticulo, "Y");
  // A 0 given is no price: the article waits in the entry line.
  respuesta = "0";
  base_.Entra(y);
  EXPECT_EQ(Lineas(), 1u);
  EXPECT_EQ(frm().TxtCodigo.Text(), "800");
  EXPECT_EQ(frm().txtPrecio.Text(), "0");
  EXPECT_EQ(base_.Mostrado(kTecladoNumerico), 2);
}

TEST_F(VerificaTactilTest, TheModifiersChosenGoWithTheLine) {
  base_.Dialogo(kDialogoCalificadores, [this] {
    EXPECT_EQ(nucleo().ValorIntroducido, "NOGRABAR");
    EXPECT_EQ(sesion().CalificadoresPendientes(), (std::array<int16_t, 6>{}));
    sesion().EligeCalificadores({4, 5, 0, 0, 0});
  });
  sesion().EligeCalificadores({8, 8, 8, 8, 8});
  sesion().EsperanCalificadoresElegidos();
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.Calificador = true;
  base_.Entra(a);
  BotonArticulo b = EntradaTactilPrueba::Articulo("102", "Agua", 1);
  base_.Entra(b);

  ASSERT_EQ(Lineas(), 2u);
  EXPECT_EQ(Linea(1).Calificador1, 4);
  EXPECT_EQ(Linea(1).Calificador2, 5);
  EXPECT_EQ(Linea(1).Calificador3, 0);
  EXPECT_EQ(Linea(2).Calificador1, 0);
  EXPECT_EQ(base_.Mostrado(kDialogoCalificadores), 1);
}

TEST_F(VerificaTactilTest, WithoutTheModifiersDialogAStaleChoiceIsNotTaken) {
  sesion().EligeCalificadores({9, 9, 0, 0, 0});
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.Calificador = true;
  base_.Entra(a);
  ASSERT_EQ(Lineas(), 1u);
  EXPECT_EQ(Linea(1).Calificador1, 0);
  EXPECT_EQ(Linea(1).Calificador2, 0);
}

TEST_F(VerificaTactilTest, TheTypeLetterChoosesTheBlockExactly) {
  // Each block shows its own dialog after the prelude (the combination's
  // told the letter); the dialogs choose nothing, so the combinations, the
  // liquor and the cancelled "H" record no line, the menus their own.
  std::vector<std::string> mostrados;
  std::string tipo;
  auto muestra = [&](const std::string& nombre, bool cancela) {
    base_.Dialogo(nombre, [&, nombre, cancela] {
      // The menus show theirs once their own line is written.
      if (nombre != kDialogoMenu && nombre != kDialogoComidaRapida) {
        EXPECT_EQ(frm().TxtCodigo.Text(), "500");
        EXPECT_EQ(sesion().TipoArticuloActual(), tipo);
      }
      mostrados.push_back(nombre + p().Parte<SeleccionCombinado>().TipoArticuloSeleccion);
      nucleo().Cancelado = cancela;
    });
  };
  muestra(kDialogoArticuloH, true);
  // The menu shows its courses' dialog only when it has courses.
  base_.Sql("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('500', '102', 1)");
  muestra(kDialogoCombinacion, false);
  muestra(kDialogoMenu, false);
  muestra(kDialogoComidaRapida, false);
  const std::string combinacion = kDialogoCombinacion;
  struct Caso {
    const char* tipo;
    std::string dialogo;
    size_t lineas;
  } casos[] = {{"H", kDialogoArticuloH, 0},
               {"Z", combinacion + "Z", 0},
               {"T", combinacion + "T", 0},
               {"M", kDialogoMenu, 1},
               {"L", combinacion + "L", 0},
               {"F", kDialogoComidaRapida, 1},
               {"V", combinacion + "V", 0},
               {"A", combinacion + "A", 0},
               {"m", "", 1},
               {"h", "", 1},
               {"", "", 1},
               {"N", "", 1},
               // A top-up the card does not take is no line.
               {"E", "", 0},
               {"P", "", 1},
               {"R", "", 1},
               {"MM", "", 1},
               {" M", "", 1}};
  size_t lineas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("'") + c.tipo + "'");
    mostrados.clear();
    tipo = c.tipo;
    p().Parte<SeleccionCombinado>().TipoArticuloSeleccion.clear();
    BotonArticulo a = EntradaTactilPrueba::Articulo("500", "Articulo", 2, c.tipo);
    base_.Entra(a);
    EXPECT_EQ(mostrados,
              c.dialogo.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.dialogo});
    lineas += c.lineas;
    EXPECT_EQ(Lineas(), lineas);
  }
}

TEST_F(VerificaTactilTest, AfterABlockTheCommonEndPutsBackTheStopForWantOfAWeight) {
  Escala("0", true, "0,00");
  base_.Dialogo(kDialogoCombinacion, [] {});
  BotonArticulo combinado = EntradaTactilPrueba::Articulo("600", "Combinado", 12, "Z");
  combinado.StockMax = true;
  base_.Entra(combinado);

  EXPECT_EQ(base_.Mostrado(kDialogoCombinacion), 1);
  EXPECT_EQ(Lineas(), 0u);
  EXPECT_TRUE(Guardadas().empty());
  // The stop switched on for want of a weight was put back.
  EXPECT_FALSE(combinado.PararCantidad);
}

TEST_F(VerificaTactilTest, ABlockMayAskForThePreBillOrLeaveAtOnce) {
  int cuentas = 0;
  p().Parte<PuertoDocumentos>().CmdF1_Click.ReemplazaEnPrueba([&] { ++cuentas; });
  // A premium gin that is itself a liquor, and the VIP bottle offered and
  // accepted after it.
  base_.Sql(
      "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
      "TipoArticulo, LugarPreparacion, PVP1, PararCantidad, Calificador, IVAarticulo, Puntos) "
      "VALUES ('830', '01', 'Ginebra premium', 'Gineb', 'L', '0', 9, 0, 0, 10, 0)");
  p().Parte<AjustesOfertasBonos>().UsoBonos = true;
  p().Parte<AjustesTarifasArticulos>().BotellasVipTipo = "2";
  p().Parte<AjustesTarifasArticulos>().BotellasVip = 2;
  base_.Dialogo(kDialogoBotellaVip, [this] { nucleo().Cancelado = false; });
  std::vector<std::string> elegidos;
  bool falla = false;
  base_.Dialogo(kDialogoCombinacion, [&] {
    if (falla) throw std::runtime_error("roto");
    nucleo().ComponentesCombinado = elegidos;
  });
  Escala("0", true, "0,00");

  elegidos = {"", "830"};
  BotonArticulo licor = EntradaTactilPrueba::Articulo("610", "Ron", 6, "L");
  base_.Entra(licor);
  EXPECT_EQ(cuentas, 1);
  EXPECT_EQ(Lineas(), 1u);

  // A chosen code that names no article leaves at once: no common end.
  elegidos = {"", "999"};
  BotonArticulo combinado = EntradaTactilPrueba::Articulo("620", "Combinado", 6, "Z");
  combinado.StockMax = true;
  base_.Entra(combinado);
  EXPECT_EQ(cuentas, 1);
  EXPECT_TRUE(combinado.PararCantidad);
  EXPECT_EQ(Lineas(), 1u);

  // A failing step is logged and the common end still runs; nothing
  // leaves the entry, and the next entry asks for no pre-bill.
  falla = true;
  BotonArticulo roto = EntradaTactilPrueba::Articulo("630", "Roto", 6, "T");
  roto.StockMax = true;
  base_.Entra(roto);
  EXPECT_FALSE(roto.PararCantidad);
  EXPECT_EQ(cuentas, 1);
  const std::vector<std::string> log = base_.prueba().Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "VerificaCodigoTactilroto");
}

}  // namespace
