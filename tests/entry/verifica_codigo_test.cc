// The typed-code road: a code typed into the code box and entered becomes
// the current table's lines by the article's type letter.

#include "entry/verifica_codigo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "data/conexion.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "entry/tecleado_prueba.h"
#include "keyboard/graba_linea.h"
#include "keyboard/teclas_familias.h"
#include "mainwindow/balanza.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/puerto_documentos.h"
#include "platform/regional_format.h"

namespace {

using VerificaCodigoTest = TecleadoPrueba;

TEST_F(VerificaCodigoTest, ATypedOrdinaryArticleOpensTheTableAndRecordsOneLine) {
  Inserta(Articulo("101"));
  TecleaIntro("101");

  platform::Recordset mesa =
      Sql("SELECT MesaAbierta, hora, horaFin FROM DefMesas WHERE nMesa = 12");
  EXPECT_TRUE(mesa["MesaAbierta"].AsBool());
  EXPECT_EQ(mesa["horaFin"].AsText(), "SinHora");
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Codigo"].AsText(), "101");
  EXPECT_EQ(rs["Descripcion"].AsText(), "Caña");
  EXPECT_EQ(rs["Cantidad"].AsDouble(), 1);
  EXPECT_EQ(rs["Punitario"].AsDouble(), 2.5);
  EXPECT_EQ(rs["TipoArticulo"].AsText(), "N");
  EXPECT_EQ(rs["LugarPreparacion"].AsText(), "1");
  EXPECT_EQ(rs["CodigoFamilia"].AsText(), "01");
  EXPECT_EQ(rs["IvaArticulo"].AsDouble(), 10);
  EXPECT_EQ(rs["puntos"].AsInt(), 3);

  const SesionVenta& s = Sesion();
  ASSERT_EQ(s.LineasMesa.size(), 2u);
  EXPECT_EQ(s.LineasMesa[1].DescripcionTactil, "Caña T");
  EXPECT_EQ(Ventana().Prueba.TextMatrix(1, 1), "Caña");
  FrmVentasTactilSuper& frm = Ventana();
  for (const std::string& texto : {frm.TxtCodigo.Text(), frm.TxtDescripcion.Caption(),
                                   frm.txtCantidad.Text(), frm.txtPrecio.Text()}) {
    EXPECT_EQ(texto, "");
  }
}

TEST_F(VerificaCodigoTest, ACodeTypedAfterTheStationReleasedTheConnectionIsStillEntered) {
  Inserta(Articulo("101"));
  // The station's cycle ends by releasing the connection it shares.
  LiberaConexion(p());
  TecleaIntro("101");
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Codigo"].AsText(), "101");
  EXPECT_TRUE(LogQueEmpieza("VerificaCodigo").empty());
}

// The database, not the screen's copy, says whether the table is open: an
// open table with lines is not stamped again, one whose row is closed is
// opened by its next article.
TEST_F(VerificaCodigoTest, AnArticleOpensTheTableWhenTheDatabaseHoldsItClosed) {
  Inserta(Articulo("101"));
  TecleaIntro("101");
  Sql("UPDATE DefMesas SET hora = '09:00' WHERE nMesa = 12");
  TecleaIntro("101");
  EXPECT_EQ(Sql("SELECT hora FROM DefMesas WHERE nMesa = 12")["hora"].AsText(), "09:00:00");
  Sql("UPDATE DefMesas SET MesaAbierta = 0 WHERE nMesa = 12");
  TecleaIntro("101");
  EXPECT_EQ(NumeroLineas(), 3);
  EXPECT_TRUE(Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12")["MesaAbierta"].AsBool());
  EXPECT_EQ(Sesion().LineasMesa.size(), 4u);
}

// Another terminal collected the table while this screen still showed its
// line: the next article reads the table again, goes onto it alone, opens
// it and says so.
TEST_F(VerificaCodigoTest, AnArticleOnATableCollectedElsewhereOpensItAfresh) {
  Inserta(Articulo("101"));
  TecleaIntro("101");
  Sql("DELETE FROM mesas WHERE NMESA = 12");
  Sql("UPDATE DefMesas SET MesaAbierta = 0, Comensales = 0 WHERE nMesa = 12");
  TecleaIntro("101");
  EXPECT_EQ(NumeroLineas(), 1);
  EXPECT_TRUE(Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12")["MesaAbierta"].AsBool());
  EXPECT_EQ(Sesion().LineasMesa.size(), 2u);
  EXPECT_EQ(Ventana().Prueba.TextMatrix(1, 1), "Caña");
  EXPECT_EQ(Ventana().Prueba.TextMatrix(2, 1), "");
  EXPECT_EQ(UltimoMensaje(), "Mesa 12 cerrada en otro terminal: se abre de nuevo");
}

// The table collected elsewhere while the modifiers dialog was up: the
// line still goes onto the table opened afresh, never onto a closed one.
TEST_F(VerificaCodigoTest, ATableCollectedWhileTheEntryWaitedOpensAfreshForItsLine) {
  Inserta(Articulo("101"));
  ArticuloPrueba a = Articulo("403");
  a.Calificador = true;
  Inserta(a);
  TecleaIntro("101");
  Dialogo(kDialogoCalificadores, [&] {
    Sql("DELETE FROM mesas WHERE NMESA = 12");
    Sql("UPDATE DefMesas SET MesaAbierta = 0 WHERE nMesa = 12");
    Sesion().EligeCalificadores({4, 0, 0, 0, 0});
  });
  TecleaIntro("403");
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Codigo"].AsText(), "403");
  EXPECT_TRUE(Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12")["MesaAbierta"].AsBool());
  ASSERT_EQ(Sesion().LineasMesa.size(), 2u);
  EXPECT_EQ(Sesion().LineasMesa[1].Codigo, "403");
  EXPECT_EQ(Ventana().Prueba.TextMatrix(2, 1), "");
  EXPECT_EQ(UltimoMensaje(), "Mesa 12 cerrada en otro terminal: se abre de nuevo");
}

// The stored lines of the table: code|quantity|unit price|type letter.
std::vector<std::string> LineasEscritas(Programa& p) {
  std::vector<std::string> lineas;
  platform::Recordset rs = SqlEntreCiclos(
      p,
      "SELECT Codigo, Cantidad, Punitario, TipoArticulo FROM mesas WHERE NMESA = 12 ORDER BY "
      "Nlinea");
  for (; !rs.Eof(); rs.MoveNext()) {
    lineas.push_back(rs["Codigo"].AsText() + "|" + platform::CStr(rs["Cantidad"].AsDouble()) + "|" +
                     platform::CStr(rs["Punitario"].AsDouble()) + "|" +
                     (rs["TipoArticulo"].IsNull() ? "NULL" : rs["TipoArticulo"].AsText()));
  }
  return lineas;
}

TEST_F(VerificaCodigoTest, TheTypeLetterChoosesTheBlock) {
  // The letters are compared exactly: lower case, another letter or none
  // is an ordinary article. Each block shows its own dialog (the
  // combination's told the letter) and writes its own lines: the chosen
  // component for "T", "A", "V" and "L" ("A" and "L" once, the others at
  // the typed quantity), the article's own line for "F", "M" and the
  // ordinary article; none says its letter cannot be entered.
  struct Caso {
    const char* tipo;
    BloqueTecleado bloque;
    const char* dialogo;
    const char* seleccion;
    std::vector<std::string> lineas;  // "#" stands for the article's code
  };
  const Caso casos[] = {
      {"T", BloqueTecleado::kCombinadoComponentes, kDialogoCombinacion, "T", {"K1|2|4|T"}},
      {"F", BloqueTecleado::kMenuComidaRapida, kDialogoComidaRapida, "", {"#|2|3|F"}},
      {"M", BloqueTecleado::kMenuPlatos, kDialogoMenu, "", {"#|2|3|M"}},
      {"A", BloqueTecleado::kCombinadoSegundo, kDialogoCombinacion, "A", {"K1|1|4|A"}},
      {"L", BloqueTecleado::kLicorConRefresco, kDialogoCombinacion, "L", {"K1|1|4|L"}},
      {"V", BloqueTecleado::kCombinadoTercero, kDialogoCombinacion, "V", {"K1|2|4|V"}},
      {"", BloqueTecleado::kOrdinario, "", "", {"#|2|3|"}},
      {"N", BloqueTecleado::kOrdinario, "", "", {"#|2|3|N"}},
      {"K", BloqueTecleado::kOrdinario, "", "", {"#|2|3|K"}},
      {"t", BloqueTecleado::kOrdinario, "", "", {"#|2|3|t"}},
      {"l", BloqueTecleado::kOrdinario, "", "", {"#|2|3|l"}},
      {"v", BloqueTecleado::kOrdinario, "", "", {"#|2|3|v"}},
  };
  ArticuloPrueba componente = Articulo("K1");
  componente.Pvp1 = 4;
  Inserta(componente);
  std::vector<std::string> mostrados;
  std::string seleccion;
  Dialogo(kDialogoCombinacion, [&] {
    mostrados.push_back(kDialogoCombinacion);
    seleccion = p().Parte<SeleccionCombinado>().TipoArticuloSeleccion;
    p().Nucleo().ComponentesCombinado = {"", "K1"};
  });
  Dialogo(kDialogoComidaRapida, [&] { mostrados.push_back(kDialogoComidaRapida); });
  Dialogo(kDialogoMenu, [&] { mostrados.push_back(kDialogoMenu); });
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string("tipo '") + caso.tipo + "'");
    EXPECT_EQ(BloqueDeTipo(caso.tipo), caso.bloque);
    ArticuloPrueba a = Articulo("C" + std::to_string(++n));
    a.TipoArticulo = caso.tipo;
    a.Pvp1 = 3;
    Inserta(a);
    MesaVacia();
    Ventana().List1.Clear();
    mostrados.clear();
    seleccion.clear();
    Ventana().txtCantidad.SetText("2");
    TecleaIntro(a.Codigo);
    std::vector<std::string> esperadas;
    for (std::string l : caso.lineas) {
      if (l[0] == '#') l = a.Codigo + l.substr(1);
      esperadas.push_back(l);
    }
    EXPECT_EQ(LineasEscritas(p()), esperadas);
    EXPECT_EQ(mostrados, *caso.dialogo == '\0' ? std::vector<std::string>{}
                                               : std::vector<std::string>{caso.dialogo});
    EXPECT_EQ(seleccion, caso.seleccion);
    EXPECT_EQ(Ventana().List1.ListCount(), 0);
    EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  }
}

TEST_F(VerificaCodigoTest, TheRoadsEndFollowsTheBlock) {
  // The liquor's block ends each way: a drink written ends the road; the
  // bottle dialog accepted after a liquor drink asks for the pre-bill; a
  // chosen code without article leaves at once, that code in the box.
  ArticuloPrueba licor = Articulo("601");
  licor.TipoArticulo = "L";
  Inserta(licor);
  ArticuloPrueba tonica = Articulo("611");
  tonica.Pvp1 = 2;
  Inserta(tonica);
  ArticuloPrueba premium = Articulo("630");
  premium.TipoArticulo = "L";
  premium.Pvp1 = 9;
  Inserta(premium);
  int precuentas = 0;
  p().Parte<PuertoDocumentos>().CmdF1_Click.ReemplazaEnPrueba([&] { ++precuentas; });
  p().Parte<AjustesTarifasArticulos>().BotellasVipTipo = "2";
  p().Parte<AjustesTarifasArticulos>().BotellasVip = 2;
  Dialogo(kDialogoBotellaVip, [&] { p().Nucleo().Cancelado = false; });
  struct Caso {
    FinBloque fin;
    const char* elegido;
    bool bonos;
    int precuentas;
    const char* caja;
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {FinBloque::kFin, "611", false, 0, "", {"611|1|2|L"}},
      {FinBloque::kFinPrecuenta, "630", true, 1, "", {"630|1|9|L"}},
      // A block that leaves at once keeps the entry where the user sees it.
      {FinBloque::kSalidaInmediata, "999", true, 0, "999", {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.fin));
    MesaVacia();
    precuentas = 0;
    p().Parte<AjustesOfertasBonos>().UsoBonos = caso.bonos;
    const std::string elegido = caso.elegido;
    Dialogo(kDialogoCombinacion, [&, elegido] {
      p().Nucleo().ComponentesCombinado = {"", elegido};
    });
    Ventana().TxtCodigo.SetText("");
    TecleaIntro("601");
    EXPECT_EQ(precuentas, caso.precuentas);
    EXPECT_EQ(Ventana().TxtCodigo.Text(), caso.caja);
    EXPECT_EQ(LineasEscritas(p()), caso.lineas);
  }
}

TEST_F(VerificaCodigoTest, ACodeWithoutArticleAndNoFamilyShownSaysHowToCreateIt) {
  AjustesTarifasArticulos& ajustes = p().Parte<AjustesTarifasArticulos>();
  ajustes.ArticuloNuevoAuto = true;
  TecleaIntro("999");
  EXPECT_EQ(UltimoMensaje(),
            "El articulo no existe 999\rsi quiere crear el articulo, necesita seleccionar una "
            "familia");
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
  EXPECT_EQ(NumeroLineas(), 0);
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  EXPECT_TRUE(ajustes.ArticuloNuevoAuto);
}

TEST_F(VerificaCodigoTest, ACodeWithoutArticleWithAFamilyShownIsDroppedQuietly) {
  AjustesTarifasArticulos& ajustes = p().Parte<AjustesTarifasArticulos>();
  ajustes.ArticuloNuevoAuto = true;
  Sesion().MuestraFamilia("01");
  TecleaIntro("999");
  EXPECT_EQ(Ventana().List1.ListCount(), 0);
  EXPECT_EQ(NumeroLineas(), 0);
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  // One code not found never switches the new-article form off.
  EXPECT_TRUE(ajustes.ArticuloNuevoAuto);
  EXPECT_EQ(Sesion().UltimoCodigoTecleado(), "");
}

TEST_F(VerificaCodigoTest, TheNewArticleKeyOpensTheNewArticleForm) {
  Sesion().MuestraFamilia("01");
  Sesion().PulsaNuevoArticulo(true);
  Sesion().PulsaFamilia(9);
  Ventana().TmrPulsacionLarga.SetTag("");
  // The form is not part of this program: its showing is logged.
  TecleaIntro("  777");
  EXPECT_EQ(Sesion().UltimoCodigoTecleado(), "777");
  EXPECT_EQ(LogQueEmpieza("VerificaCodigo").size(), 1u);
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  // The first family key is pressed.
  EXPECT_EQ(Sesion().FamiliaPulsada(), 0);
  EXPECT_EQ(Ventana().TmrPulsacionLarga.Tag(), kEtiquetaPulsacionFamilia);
  EXPECT_EQ(NumeroLineas(), 0);
}

TEST_F(VerificaCodigoTest, AnArticleCreatedInTheNewArticleFormIsEnteredAtOnce) {
  Sesion().MuestraFamilia("01");
  Sesion().PulsaNuevoArticulo(true);
  Sesion().PulsaFamilia(9);
  std::string dado;
  Dialogo(kDialogoNuevoArticulo, [&] {
    dado = Sesion().UltimoCodigoTecleado();
    Inserta(Articulo(dado));
    Sesion().PulsaNuevoArticulo(false);
  });
  TecleaIntro("778");
  EXPECT_EQ(dado, "778");
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Codigo"].AsText(), "778");
  EXPECT_EQ(Sesion().FamiliaPulsada(), 0);
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
}

TEST_F(VerificaCodigoTest, ADatabaseErrorIsReportedAndNeverTakenForAMissingArticle) {
  AjustesTarifasArticulos& ajustes = p().Parte<AjustesTarifasArticulos>();
  ajustes.ArticuloNuevoAuto = true;
  Sesion().MuestraFamilia("01");
  Sesion().PulsaNuevoArticulo(true);
  Sql("DROP TABLE MaestroArticulos");
  TecleaIntro("101");
  const std::vector<std::string> log = LogQueEmpieza("VerificaCodigo");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_GT(log[0].size(), std::string("VerificaCodigo").size());
  EXPECT_EQ(UltimoMensaje().rfind("No se ha podido buscar el articulo 101: ", 0), 0u)
      << UltimoMensaje();
  // No new-article road, no setting switched off, the code kept to try
  // again.
  EXPECT_EQ(p().Pantalla().ModalShows(), std::vector<std::string>{});
  EXPECT_EQ(Sesion().UltimoCodigoTecleado(), "");
  EXPECT_TRUE(ajustes.ArticuloNuevoAuto);
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "101");
}

TEST_F(VerificaCodigoTest, ABarcodeFindsOnlyASaleableArticle) {
  ArticuloPrueba vendible = Articulo("101");
  vendible.CodigoBarras = "8410001";
  Inserta(vendible);
  ArticuloPrueba retirado = Articulo("102");
  retirado.CodigoBarras = "8410002";
  retirado.Vendible = false;
  Inserta(retirado);

  TecleaIntro("8410001");
  TecleaIntro("8410002");
  EXPECT_EQ(UltimoMensaje().rfind("El articulo no existe 8410002\r", 0), 0u) << UltimoMensaje();
  TecleaIntro("102");
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 2);
  // The barcode gives way to the article's own code.
  EXPECT_EQ(rs["Codigo"].AsText(), "101");
  rs.MoveNext();
  EXPECT_EQ(rs["Codigo"].AsText(), "102");
}

TEST_F(VerificaCodigoTest, AWeightArticleTakesTheScalesWeight) {
  ArticuloPrueba a = Articulo("201");
  a.StockMax = 1;
  Inserta(a);
  Inserta(Articulo("202"));
  Balanza& balanza = *Ventana().Handler<Balanza>();
  AjustesDispositivos& dispositivos = p().Parte<AjustesDispositivos>();

  // A positive weight in the box is the quantity; the box goes back to 0.
  dispositivos.BalanzaTipo = "2";
  balanza.TxtCantidadPeso.SetText("0,750");
  TecleaIntro("201");
  EXPECT_EQ(balanza.TxtCantidadPeso.Text(), "0");
  // With the box at 0, a scale of model 0 gives the weight it shows.
  dispositivos.BalanzaTipo = "0";
  balanza.Label7.SetCaption(" 1,25 ");
  TecleaIntro("201");
  EXPECT_EQ(balanza.TxtCantidadPeso.Text(), "1,250");
  // An article not sold by weight leaves the scale alone.
  balanza.TxtCantidadPeso.SetText("0,5");
  TecleaIntro("202");
  EXPECT_EQ(balanza.TxtCantidadPeso.Text(), "0,5");
  // An empty weight box keeps a quantity typed before the code.
  balanza.TxtCantidadPeso.SetText("");
  balanza.Label7.SetCaption("0,000");
  Ventana().txtCantidad.SetText("2");
  TecleaIntro("201");

  platform::Recordset rs = LineasGuardadas();
  std::vector<double> cantidades;
  for (; !rs.Eof(); rs.MoveNext()) cantidades.push_back(rs["Cantidad"].AsDouble());
  EXPECT_EQ(cantidades, (std::vector<double>{0.75, 1.25, 1, 2}));
}

TEST_F(VerificaCodigoTest, ATopUpTakesItsCreditAndTheCardIsAskedWhereNobodyAnswers) {
  struct Caso {
    double pvp2;
    const char* cantidad;
  };
  // Pvp1 is 20: the quantity is Pvp2 only when it is positive and not
  // below Pvp1. The card is asked for the price on the message list, so
  // the top-up never becomes a line and the entry is reset.
  const Caso casos[] = {{25, "25"}, {0, "20"}, {15, "20"}, {20, "20"}};
  std::vector<std::string> cajas;
  Ventana().txtCantidad.Change = [&] { cajas.push_back(Ventana().txtCantidad.Text()); };
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.pvp2);
    ArticuloPrueba a = Articulo("E" + std::to_string(++n));
    a.TipoArticulo = "E";
    a.Pvp1 = 20;
    a.Pvp2 = caso.pvp2;
    Inserta(a);
    Sesion().ClienteElegido("44");
    Ventana().txtCantidad.SetText("");
    Ventana().List1.Clear();
    cajas.clear();
    TecleaIntro(a.Codigo);
    EXPECT_EQ(NumeroLineas(), 0);
    EXPECT_NE(std::find(cajas.begin(), cajas.end(), caso.cantidad), cajas.end());
    EXPECT_EQ(UltimoMensaje(), "¿Desea incrementar la tarjeta en  20 ?");
    EXPECT_EQ(Ventana().txtCantidad.Text(), "1");
    EXPECT_EQ(Ventana().txtPrecio.Text(), "0");
    EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
    EXPECT_EQ(Sesion().ClienteMesa(), "0");
  }
  Ventana().txtCantidad.Change = nullptr;
}

TEST_F(VerificaCodigoTest, AnArticleWithoutPriceOfTypeYWaitsInTheEntryLine) {
  ArticuloPrueba a = Articulo("301");
  a.TipoArticulo = "Y";
  a.Pvp1 = 0;
  Inserta(a);
  TecleaIntro("301");
  EXPECT_EQ(NumeroLineas(), 0);
  FrmVentasTactilSuper& frm = Ventana();
  EXPECT_EQ(frm.TxtCodigo.Text(), "301");
  EXPECT_EQ(frm.TxtDescripcion.Caption(), "Caña");
  EXPECT_EQ(frm.txtCantidad.Text(), "1");
  EXPECT_EQ(frm.txtPrecio.Text(), "0");
  EXPECT_EQ(p().Nucleo().TextoMensaje, "Introduzca el Precio");
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "0");
}

// The keypad asks a "Y" article's price: a price given writes the line at
// it; a cancel or a 0 leaves the article waiting as without a keypad.
TEST_F(VerificaCodigoTest, TheKeypadAsksTheEntryLineForTheYArticlesPrice) {
  ArticuloPrueba a = Articulo("301");
  a.TipoArticulo = "Y";
  a.Pvp1 = 0;
  Inserta(a);
  struct Caso {
    bool cancela;
    const char* respuesta;
    int lineas;
  };
  EstadoNucleo& n = p().Nucleo();
  FrmVentasTactilSuper& frm = Ventana();
  int lineas = 0;
  for (const Caso& caso :
       {Caso{false, "4,35", 1}, Caso{true, "4,35", 0}, Caso{false, "0", 0}, Caso{false, "2", 1}}) {
    SCOPED_TRACE(std::string(caso.respuesta) + (caso.cancela ? " cancelled" : ""));
    std::vector<std::string> vistos;
    Dialogo(kDialogoTecladoNumerico, [&] {
      vistos.push_back(n.TextoMensaje + "=" + n.ValorIntroducido);
      n.ValorIntroducido = caso.respuesta;
      n.Cancelado = caso.cancela;
    });
    // The article left waiting is typed again.
    frm.TxtCodigo.SetText("");
    frm.txtCantidad.SetText("");
    TecleaIntro("301");
    EXPECT_EQ(vistos, std::vector<std::string>{"Introduzca el Precio=0"});
    lineas += caso.lineas;
    ASSERT_EQ(NumeroLineas(), lineas);
    if (caso.lineas == 1) {
      EXPECT_EQ(frm.TxtCodigo.Text(), "");
      EXPECT_EQ(frm.txtPrecio.Text(), "");
    } else {
      EXPECT_EQ(frm.TxtCodigo.Text(), "301");
      EXPECT_EQ(frm.txtPrecio.Text(), "0");
    }
  }
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs["Punitario"].AsDouble(), 4.35);
  EXPECT_EQ(rs["TipoArticulo"].AsText(), "Y");
  rs.MoveNext();
  EXPECT_EQ(rs["Punitario"].AsDouble(), 2);
}

TEST_F(VerificaCodigoTest, AnEarlierDialogsCancelNeverDiscardsAnEntry) {
  ArticuloPrueba sin_precio = Articulo("401");
  sin_precio.Pvp1 = 0;
  Inserta(sin_precio);
  ArticuloPrueba con_cantidad = Articulo("402");
  con_cantidad.PararCantidad = true;
  Inserta(con_cantidad);
  EstadoNucleo& n = p().Nucleo();
  n.Cancelado = true;
  TecleaIntro("401");
  EXPECT_EQ(n.TextoMensaje, "Introduzca el Precio");
  n.Cancelado = true;
  TecleaIntro("402");
  EXPECT_EQ(n.TextoMensaje, "Cambio de cantidad");
  EXPECT_EQ(n.ParametroDialogo, "cantidad");

  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs["Punitario"].AsDouble(), 0);
  rs.MoveNext();
  EXPECT_EQ(rs["Cantidad"].AsDouble(), 1);
  EXPECT_EQ(rs["Punitario"].AsDouble(), 2.5);
}

TEST_F(VerificaCodigoTest, TheNumberKeypadAnswersThePrompts) {
  ArticuloPrueba cantidad = Articulo("411");
  cantidad.PararCantidad = true;
  Inserta(cantidad);
  ArticuloPrueba precio = Articulo("412");
  precio.Pvp1 = 0;
  Inserta(precio);
  EstadoNucleo& n = p().Nucleo();
  std::vector<std::string> vistos;
  Dialogo(kDialogoTecladoNumerico, [&] {
    vistos.push_back(n.TextoMensaje + "=" + n.ValorIntroducido);
    n.ValorIntroducido = n.TextoMensaje == "Cambio de cantidad" ? "4" : "3,5";
  });
  TecleaIntro("411");
  TecleaIntro("412");
  EXPECT_EQ(vistos, (std::vector<std::string>{"Cambio de cantidad=1", "Introduzca el Precio=0"}));
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs["Cantidad"].AsDouble(), 4);
  rs.MoveNext();
  EXPECT_EQ(rs["Punitario"].AsDouble(), 3.5);
}

TEST_F(VerificaCodigoTest, ACancelledPromptAbandonsTheEntryAndItsModifiers) {
  ArticuloPrueba cantidad = Articulo("421");
  cantidad.PararCantidad = true;
  cantidad.Calificador = true;
  Inserta(cantidad);
  ArticuloPrueba precio = Articulo("422");
  precio.Pvp1 = 0;
  precio.Calificador = true;
  Inserta(precio);
  int calificadores = 0;
  Dialogo(kDialogoCalificadores, [&] {
    ++calificadores;
    Sesion().EligeCalificadores({4, 0, 0, 0, 6});
  });
  Dialogo(kDialogoTecladoNumerico, [&] { p().Nucleo().Cancelado = true; });
  FrmVentasTactilSuper& frm = Ventana();
  for (const char* codigo : {"421", "422"}) {
    SCOPED_TRACE(codigo);
    TecleaIntro(codigo);
    EXPECT_EQ(NumeroLineas(), 0);
    EXPECT_EQ(frm.TxtDescripcion.Caption(), "");
    EXPECT_EQ(frm.txtCantidad.Text(), "");
    EXPECT_EQ(frm.txtPrecio.Text(), "");
    EXPECT_EQ(Sesion().CalificadoresPendientes(), (std::array<int16_t, 6>{}));
  }
  // The quantity's cancel comes before the modifiers; the price's after.
  EXPECT_EQ(calificadores, 1);
}

TEST_F(VerificaCodigoTest, TheQuantityStopRunsOnlyForNoQuantityOrOne) {
  ArticuloPrueba a = Articulo("402");
  a.PararCantidad = true;
  Inserta(a);
  EstadoNucleo& n = p().Nucleo();
  struct Caso {
    const char* cantidad;
    bool para;
    double guardada;
  };
  const Caso casos[] = {{"", true, 1}, {"1", true, 1}, {"3", false, 3}, {"2,5", false, 2.5}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.cantidad);
    n.TextoMensaje.clear();
    Ventana().txtCantidad.SetText(caso.cantidad);
    TecleaIntro("402");
    EXPECT_EQ(n.TextoMensaje == "Cambio de cantidad", caso.para);
    EXPECT_EQ(Sesion().LineasMesa.Todas().back().Cantidad, caso.guardada);
  }
}

TEST_F(VerificaCodigoTest, TheModifiersChosenGoWithTheLine) {
  ArticuloPrueba a = Articulo("403");
  a.Calificador = true;
  Inserta(a);
  // A stale choice of an earlier entry never reaches the line.
  Sesion().EligeCalificadores({9, 9, 9, 9, 9});
  TecleaIntro("403");
  EXPECT_EQ(LogQueEmpieza("VerificaCodigo").size(), 1u);
  EXPECT_EQ(Sesion().LineasMesa.Todas().back().Calificador1, 0);

  std::string valor_visto;
  Dialogo(kDialogoCalificadores, [&] {
    valor_visto = p().Nucleo().ValorIntroducido;
    Sesion().EligeCalificadores({4, 0, 0, 0, 6});
  });
  TecleaIntro("403");
  EXPECT_EQ(valor_visto, "NOGRABAR");
  const LineaPedido& l = Sesion().LineasMesa.Todas().back();
  EXPECT_EQ(l.Calificador1, 4);
  EXPECT_EQ(l.Calificador5, 6);
  EXPECT_EQ(LineasGuardadas().RecordCount(), 2);
}

TEST_F(VerificaCodigoTest, MissingColumnsGiveAPlainLine) {
  ArticuloPrueba e = Articulo("E1");
  e.TipoArticulo = "E";
  Inserta(e);
  ArticuloPrueba a = Articulo("404");
  a.TipoArticulo = "";
  a.LugarPreparacion = "";
  Inserta(a);
  ArticuloPrueba b = Articulo("405");
  b.LugarPreparacion = " 2 ";
  Inserta(b);
  // The refused top-up leaves its letter behind; the next article without
  // a letter is no top-up.
  TecleaIntro("E1");
  TecleaIntro("404");
  TecleaIntro("405");
  platform::Recordset rs = LineasGuardadas();
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs["Codigo"].AsText(), "404");
  EXPECT_EQ(rs["TipoArticulo"].AsText(), "");
  EXPECT_EQ(rs["LugarPreparacion"].AsText(), "0");
  rs.MoveNext();
  EXPECT_EQ(rs["LugarPreparacion"].AsText(), " 2 ");
}

TEST_F(VerificaCodigoTest, TheReadersEnterTheCodeInTheBoxThroughTheirSlot) {
  Inserta(Articulo("101"));
  Ventana().TxtCodigo.SetText("101");
  p().Parte<ServiciosLectores>().VerificaCodigo();
  EXPECT_EQ(NumeroLineas(), 1);
}

TEST_F(VerificaCodigoTest, AComponentIsLookedUpByTheCodeInTheBox) {
  ArticuloPrueba a = Articulo("701");
  a.Descripcion = "Tónica";
  a.Vendible = false;
  Inserta(a);
  Ventana().TxtCodigo.SetText("701");
  platform::Recordset componente = BuscaComponente(p());
  ASSERT_FALSE(componente.Eof());
  EXPECT_EQ(componente["Descripcion"].AsText(), "Tónica");
  EXPECT_EQ(DE(p()).Rs(kComandoArticulo.Nombre).State(), 0);
  Ventana().TxtCodigo.SetText("799");
  EXPECT_TRUE(BuscaComponente(p()).Eof());
}

}  // namespace
