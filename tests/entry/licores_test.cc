// The liquor with its mixer on its three roads (typed, touched, several
// operators), over a test installation's catalogue, with the combination,
// size-and-colour and VIP bottle dialogs scripted.

#include "entry/licores.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "entry/combinados.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/entre_ciclos.h"
#include "entry/escandallo_licor.h"
#include "entry/pasos_linea.h"
#include "entry/tecleado_prueba.h"
#include "entry/varios_operadores.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/combinados.h"

namespace {

// The bar's catalogue: the gin 801 (the touched or typed liquor, VAT 21,
// with the recipe 801 of two tonics), a premium gin that is itself a
// liquor, the tonic (a mixer), a juice without price that asks for its
// quantity, and the same juice marked as a mixer's kind.
void Catalogo(Programa& p) {
  // Takes the mixer mark before the points, while the bound list below puts the points first, to
  // follow the column order of the INSERT. PVP2 is 50 and the VAT rate 10 in each row, so a price
  // read from the second tariff would show at once as 50.
  auto inserta = [&p](const std::string& codigo, const std::string& descripcion,
                      const std::string& tipo, double pvp1, bool parar, const std::string& licor,
                      int puntos) {
    SqlEntreCiclos(
        p,
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
        "TipoArticulo, LugarPreparacion, PVP1, PVP2, PararCantidad, Calificador, IVAarticulo, "
        "Puntos, Foto, tipolicor) VALUES (?, 'LC', ?, ?, ?, 'BARRA', ?, 50, ?, 0, 10, ?, "
        "'gin.jpg', ?)",
        {codigo, descripcion, descripcion.substr(0, 5), tipo, pvp1, parar, puntos, licor});
  };
  // The last two arguments are the mixer mark and the points. An "R" there marks what is poured
  // into a liquor, and that mark decides whether a touched component is free; the type in the
  // third argument does not.
  inserta("801", "Ginebra", "L", 7, false, "", 2);
  inserta("830", "Ginebra premium", "L", 9, false, "", 4);
  inserta("811", "Tónica", "R", 2, false, "R", 0);
  inserta("850", "Zumo", "N", 0, true, "", 1);
  inserta("851", "Zumo mezcla", "N", 0, true, "R", 1);
  // Two tonics in the recipe of 801 are what later comes out as the line "{2} Tónica", with
  // quantity 0, the tonic's price 2 and type K.
  SqlEntreCiclos(
      p,
      "INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES "
      "('801', '811', 2, -1)");
}

// The VIP bottle settings and the scripted user's answer to its dialog.
enum class Botella { kSinDialogo, kAcepta, kCancela };
// The defaults stand for a bar with no offer: no vouchers, kind "0", no bottles, and a dialog
// nobody answers. A case that wants the bottle offered sets vouchers, kind "2" and a number of
// bottles above zero.
struct Vip {
  bool bonos = false;
  std::string tipo = "0";
  uint8_t botellas = 0;
  Botella dialogo = Botella::kSinDialogo;
};

// Writes the three settings every time but scripts the dialog only when the case has an answer for
// it. An earlier script is not taken away here, so a test that runs several cases on one
// installation must remove it first.
void PreparaVip(Programa& p, const Vip& vip) {
  p.Parte<AjustesOfertasBonos>().UsoBonos = vip.bonos;
  p.Parte<AjustesTarifasArticulos>().BotellasVipTipo = vip.tipo;
  p.Parte<AjustesTarifasArticulos>().BotellasVip = vip.botellas;
  if (vip.dialogo == Botella::kSinDialogo) return;
  const bool cancela = vip.dialogo == Botella::kCancela;
  // The answer is written both ways, true or false, so a cancel left by an earlier dialog cannot
  // pass for this one's. The flag is copied into the script because that runs after this function
  // has returned.
  GuionDialogo(p, kDialogoBotellaVip, [&p, cancela] { p.Nucleo().Cancelado = cancela; });
}

// The combination dialog's stand-in: it chooses `codigos` (from index 1).
void EligeEnCombinacion(Programa& p, const std::vector<std::string>& codigos) {
  // Replaces the whole former choice: index 0 is a blank filler and the codes follow it, so
  // {"830", "811"} becomes {"", "830", "811"}. The codes are captured by value, as the script
  // outlives the argument.
  GuionDialogo(p, kDialogoCombinacion, [&p, codigos] {
    p.Nucleo().ComponentesCombinado.assign(1, "");
    for (const std::string& c : codigos) p.Nucleo().ComponentesCombinado.push_back(c);
  });
}

struct LineaEsperada {
  std::string codigo;
  std::string descripcion;
  double cantidad;
  double punitario;
  std::string tipo;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages, which
// then show the line's values instead of raw bytes.
void PrintTo(const LineaEsperada& l, std::ostream* os) {
  *os << l.codigo << " " << l.descripcion << " " << l.cantidad << "x" << l.punitario << " "
      << l.tipo;
}

// Reads back what was stored for table 12, not what the session holds in memory. The order by
// Nlinea matters, since the tests compare whole lists and so also check the order in which the
// lines were written.
std::vector<LineaEsperada> Escritas(Programa& p) {
  std::vector<LineaEsperada> lineas;
  platform::Recordset rs = SqlEntreCiclos(
      p,
      "SELECT Codigo, Descripcion, Cantidad, Punitario, TipoArticulo, IvaArticulo FROM mesas "
      "WHERE NMESA = '12' ORDER BY Nlinea");
  for (; !rs.Eof(); rs.MoveNext()) {
    lineas.push_back({rs["Codigo"].AsText(), rs["Descripcion"].AsText(), rs["Cantidad"].AsDouble(),
                      rs["Punitario"].AsDouble(), rs["TipoArticulo"].AsText()});
  }
  return lineas;
}

// The doubles are compared exactly. A share of 0.334 or a price of 8.99 must therefore come out of
// the entry rounded to the very value of the literal, not merely close to it.
bool operator==(const LineaEsperada& a, const LineaEsperada& b) {
  return a.codigo == b.codigo && a.descripcion == b.descripcion && a.cantidad == b.cantidad &&
         a.punitario == b.punitario && a.tipo == b.tipo;
}

// --- The touched liquor -------------------------------------------------

struct CasoTactil {
  // One row of the table below: the codes the dialog gives back, the VIP settings, the lines that
  // must be stored, and how many times the bill button must have been pressed by the entry.
  const char* nombre;
  std::vector<std::string> elegidos;
  Vip vip;
  std::vector<LineaEsperada> lineas;
  int cuentas;
};

void PrintTo(const CasoTactil& c, std::ostream* os) { *os << c.nombre; }

class LicorTactilTest : public ::testing::TestWithParam<CasoTactil> {
 protected:
  LicorTactilTest() {
    Catalogo(p());
    // The bill button only counts its presses here, so an accepted bottle can be checked through
    // cuentas_ without a real bill being made.
    p().Parte<PuertoDocumentos>().CmdF1_Click.ReemplazaEnPrueba([this] { ++cuentas_; });
    // The number keypad prices a component asked for its price at 3.
    GuionDialogo(p(), kDialogoTecladoNumerico, [this] {
      // Only the prompt for a price is answered. The juice 850 is also marked to stop for its
      // quantity, and a 3 given to that prompt too would be mistaken for units; its line is
      // expected with quantity 1 and price 3.
      if (p().Nucleo().TextoMensaje == kTextoIntroducePrecio) p().Nucleo().ValorIntroducido = "3";
    });
  }
  Programa& p() { return base_.p(); }
  // The button says VAT 21 where the catalogue row of 801 says 10. The difference lets the tests
  // tell a rate taken from the touched button from one read in the catalogue.
  BotonArticulo Ginebra() {
    BotonArticulo a = EntradaTactilPrueba::Articulo("801", "Ginebra", 7, "L");
    a.IvaArticulo = 21;
    a.Foto = "gin.jpg";
    return a;
  }

  EntradaTactilPrueba base_;
  int cuentas_ = 0;
};

// The settings and both scripts must be in place before the entry, because the dialogs open inside
// Entra. The stored lines, the bill count and the session's VAT rates are then checked against the
// same case.
TEST_P(LicorTactilTest, EachChosenComponentIsALineOfTheLiquor) {
  const CasoTactil& caso = GetParam();
  PreparaVip(p(), caso.vip);
  EligeEnCombinacion(p(), caso.elegidos);
  BotonArticulo ginebra = Ginebra();

  base_.Entra(ginebra);

  EXPECT_EQ(Escritas(p()), caso.lineas);
  EXPECT_EQ(cuentas_, caso.cuentas);
  // Every component line carries the liquor's VAT rate, whatever its
  // component's; the recipe line its own.
  for (size_t i = 1; i < base_.sesion().LineasMesa.size(); ++i) {
    // The loop starts at 1 because element 0 of LineasMesa is no line of the table. The type K
    // picks out the recipe line, which keeps the 10 of its own article.
    const LineaPedido& l = base_.sesion().LineasMesa[i];
    EXPECT_EQ(l.IvaArticulo, l.TipoArticulo == "K" ? 10 : 21) << i;
  }
  EXPECT_EQ(base_.Mostrado(kDialogoCombinacion), 1);
}

const Vip kSinOferta;
// Kind "1" brings the recipe instead of a dialog, and does so with the number of bottles at zero.
const Vip kRecetaVip{true, "1", 0, Botella::kSinDialogo};

// Components take type L whatever their own. A mixer is free: the tonic costs 2 in the catalogue
// and is stored at 0, and the juice 851 stays at 0 without a prompt, while 850, the same juice
// without the mark, is asked and stored at 3. The recipe line stands right after the liquor
// component 830 and before the tonic, which brings none. The offer cases start from one that asks
// for the bill and change a single condition each.
INSTANTIATE_TEST_SUITE_P(
    Componentes, LicorTactilTest,
    ::testing::Values(
        CasoTactil{"ALiquorAndAMixerTheMixerFree",
                   {"830", "811"},
                   kSinOferta,
                   {{"830", "Ginebra premium", 1, 9, "L"}, {"811", "Tónica", 1, 0, "L"}},
                   0},
        CasoTactil{
            "AnEmptyEntryIsSkipped", {"", "811"}, kSinOferta, {{"811", "Tónica", 1, 0, "L"}}, 0},
        CasoTactil{"ANoPriceComponentIsAskedItsPrice",
                   {"850"},
                   kSinOferta,
                   {{"850", "Zumo", 1, 3, "L"}},
                   0},
        CasoTactil{"AMixersKindIsNeverAskedItsPrice",
                   {"851"},
                   kSinOferta,
                   {{"851", "Zumo mezcla", 1, 0, "L"}},
                   0},
        CasoTactil{"TheRecipeOfTheTouchedLiquorFollowsALiquorComponent",
                   {"830", "811"},
                   kRecetaVip,
                   {{"830", "Ginebra premium", 1, 9, "L"},
                    {"811", "{2} Tónica", 0, 2, "K"},
                    {"811", "Tónica", 1, 0, "L"}},
                   0},
        CasoTactil{"AnAcceptedVipBottleAsksForTheBill",
                   {"830"},
                   Vip{true, "2", 2, Botella::kAcepta},
                   {{"830", "Ginebra premium", 1, 9, "L"}},
                   1},
        CasoTactil{"ACancelledVipBottleAsksNothing",
                   {"830"},
                   Vip{true, "2", 2, Botella::kCancela},
                   {{"830", "Ginebra premium", 1, 9, "L"}},
                   0},
        CasoTactil{"AnAbsentVipBottleDialogAsksNothing",
                   {"830"},
                   Vip{true, "2", 2, Botella::kSinDialogo},
                   {{"830", "Ginebra premium", 1, 9, "L"}},
                   0},
        CasoTactil{"NoVouchersNoOffer",
                   {"830"},
                   Vip{false, "2", 2, Botella::kAcepta},
                   {{"830", "Ginebra premium", 1, 9, "L"}},
                   0},
        CasoTactil{"AMixerBringsNoOffer",
                   {"811"},
                   Vip{true, "2", 2, Botella::kAcepta},
                   {{"811", "Tónica", 1, 0, "L"}},
                   0}),
    [](const ::testing::TestParamInfo<CasoTactil>& i) { return std::string(i.param.nombre); });

// GoogleTest does not allow TEST_F and TEST_P in one suite, so the unparameterised tests get a
// class of their own. GetParam has no value in them and must not be called.
class LicorTactilFaltasTest : public LicorTactilTest {};

// The first code, 830, is good, yet neither its line nor its 4 points may remain when the second
// is not found. The box is left with "999" and a selection of 3, its whole length, so that the
// next code typed replaces it.
TEST_F(LicorTactilFaltasTest, AChosenCodeWithoutArticleWritesNoLineAtAll) {
  EligeEnCombinacion(p(), {"830", "999", "811"});
  BotonArticulo ginebra = Ginebra();
  base_.Entra(ginebra);
  EXPECT_TRUE(Escritas(p()).empty());
  ASSERT_FALSE(base_.Mensajes().empty());
  EXPECT_EQ(base_.Mensajes().back(), "Combinado no generado");
  EXPECT_EQ(base_.frm().TxtCodigo.Text(), "999");
  EXPECT_EQ(base_.frm().TxtCodigo.SelLength(), 3);
  EXPECT_EQ(base_.sesion().PuntosActual(), 0);
}

// An absent or cancelled dialog never enters the components chosen for the
// drink before.
TEST_F(LicorTactilFaltasTest, OnlyWhatThisDialogChoseIsEntered) {
  BotonArticulo ginebra = Ginebra();
  // Left over from a former drink. No dialog is scripted for this first entry, so nothing renews
  // the list, and the two codes must not be taken for a choice.
  p().Nucleo().ComponentesCombinado = {"", "830", "811"};
  base_.Entra(ginebra);
  EXPECT_TRUE(Escritas(p()).empty());

  // Here the dialog does leave a component behind but ends cancelled, and the cancel must win over
  // the filled list.
  GuionDialogo(p(), kDialogoCombinacion, [this] {
    p().Nucleo().ComponentesCombinado = {"", "830"};
    p().Nucleo().Cancelado = true;
  });
  base_.Entra(ginebra);
  EXPECT_TRUE(Escritas(p()).empty());
}

// The liquor is what the combination dialog offers in the free entry.
TEST_F(LicorTactilFaltasTest, TheLiquorTakesTheFreeEntryOfTheCombinedArticles) {
  // A reference to the program's own list, so the checks after the entry see what the entry wrote
  // in it. The "X" marks a free place; with two of them, only the first may be taken.
  std::vector<DatosCombinado>& categorias = p().Parte<CombinadosMemoria>().CategoriasCombinados;
  categorias = {{"0003", "Refrescos", "Refr", ""}, {"X", "", "", ""}, {"X", "", "", ""}};
  EstadoNucleo& n = p().Nucleo();
  std::string texto, parametro, valor;
  // The three values are copied while the dialog is open, because that is the moment when they
  // must be right; the entry may use the same fields for something else afterwards.
  GuionDialogo(p(), kDialogoCombinacion, [&] {
    texto = n.TextoMensaje;
    parametro = n.ParametroDialogo;
    valor = n.ValorIntroducido;
  });
  BotonArticulo ginebra = Ginebra();
  base_.frm().txtCantidad.SetText("2");
  base_.Entra(ginebra);
  EXPECT_EQ(categorias[1].Descripcion, "Ginebra");
  // Six letters of the name, where the catalogue row holds only the five of "Gineb", so the short
  // name was not read from that row.
  EXPECT_EQ(categorias[1].DescripcionTactil, "Ginebr");
  EXPECT_EQ(categorias[1].Foto, "gin.jpg");
  EXPECT_EQ(categorias[2].Descripcion, "");
  EXPECT_EQ(categorias[0].Descripcion, "Refrescos");
  EXPECT_EQ(texto, "Ginebra");
  EXPECT_EQ(parametro, "801");
  EXPECT_EQ(valor, "2");
  EXPECT_EQ(p().Pantalla().MousePointer(), platform::kPointerDefault);
}

// In shop mode the size-and-colour form chooses, told the tariff in force
// and the units asked, at every showing: units that are no number ask for
// one, and never leave the form with the liquor and units of the one before.
TEST_F(LicorTactilFaltasTest, InShopModeTheSizeAndColourFormChooses) {
  p().Parte<AjustesSistema>().EsTienda = true;
  struct Dado {
    std::string tarifa, descripcion, codigo;
    double unidades;
  };
  std::vector<Dado> dados;
  // Stands in for the call that prepares the form and keeps its arguments. It captures the test's
  // locals by reference, which holds only because the entries run inside this test.
  p().Parte<ServiciosLicores>().PreparaCombinadoTienda =
      [&](const std::string& t, const std::string& d, const std::string& c, double u) {
        dados.push_back({t, d, c, u});
      };
  GuionDialogo(p(), kDialogoCombinadoTienda, [this] {
    p().Nucleo().ComponentesCombinado = {"", "830", "830"};
  });
  BotonArticulo ginebra = Ginebra();
  const struct {
    const char* cantidad;
    double unidades;
  } casos[] = {{"2", 2}, {",", 1}};
  // The second pass is the one that matters: after an entry for 2 units, a lone comma must give 1,
  // not the 2 from before. Emptying dados on each pass makes the size check mean one preparation
  // per showing.
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string("quantity box '") + caso.cantidad + "'");
    dados.clear();
    base_.frm().txtCantidad.SetText(caso.cantidad);
    base_.Entra(ginebra);
    ASSERT_EQ(dados.size(), 1u);
    EXPECT_EQ(dados[0].tarifa, "1");
    EXPECT_EQ(dados[0].descripcion, "Ginebra");
    EXPECT_EQ(dados[0].codigo, "801");
    EXPECT_EQ(dados[0].unidades, caso.unidades);
  }
  EXPECT_EQ(base_.Mostrado(kDialogoCombinacion), 0);
  EXPECT_EQ(base_.Mostrado(kDialogoCombinadoTienda), 2);
}

// --- The typed liquor ---------------------------------------------------

class LicorTecleadoTest : public TecleadoPrueba {
 protected:
  LicorTecleadoTest() {
    Catalogo(p());
    p().Parte<PuertoDocumentos>().CmdF1_Click.ReemplazaEnPrueba([this] { ++cuentas_; });
  }
  int cuentas_ = 0;
};

// On the typed road the quantity box does not multiply the components: 2 is typed and both lines
// have quantity 1. The mixer is charged too, the tonic at its 2, where the touched road gives it
// free.
TEST_F(LicorTecleadoTest, EveryComponentLineHasQuantityOneAtItsTariffPrice) {
  EligeEnCombinacion(p(), {"830", "", "811"});
  Ventana().txtCantidad.SetText("2");
  TecleaIntro("801");
  const std::vector<LineaEsperada> esperadas{{"830", "Ginebra premium", 1, 9, "L"},
                                             {"811", "Tónica", 1, 2, "L"}};
  EXPECT_EQ(Escritas(p()), esperadas);
  EXPECT_EQ(Sesion().LineasMesa.at(2).IvaArticulo, 10);
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "");
  EXPECT_EQ(cuentas_, 0);
}

TEST_F(LicorTecleadoTest, TheVipBottleStepRunsAfterEachEntryEmptyOnesIncluded) {
  struct Caso {
    std::vector<std::string> elegidos;
    Vip vip;
    int dialogos;
    int cuentas;
    size_t lineas;
  };
  // The bottle is offered once for {"830", "811"}, as the mixer brings no offer. An empty entry
  // writes no line but still gets its offer, and zero bottles or an unscripted dialog give no
  // bill.
  const std::vector<Caso> casos{
      // The empty entry reads the liquor's own row.
      {{""}, Vip{true, "2", 2, Botella::kAcepta}, 1, 1, 0},
      {{"830", "811"}, Vip{true, "2", 2, Botella::kAcepta}, 1, 1, 2},
      {{"830"}, Vip{true, "2", 2, Botella::kCancela}, 1, 0, 1},
      {{"830"}, Vip{true, "2", 0, Botella::kAcepta}, 0, 0, 1},
      {{"830"}, Vip{true, "2", 2, Botella::kSinDialogo}, 0, 0, 1},
      // Kind 1: the liquor's recipe line comes in, no dialog.
      {{"830"}, Vip{true, "1", 2, Botella::kAcepta}, 0, 0, 2},
  };
  for (size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(i);
    const Caso& c = casos[i];
    MesaVacia();
    cuentas_ = 0;
    // Takes away the script of the case before. Without this, the case with no dialog would still
    // be answered by the one scripted for the cancelled bottle.
    p().Parte<AnfitrionDialogos>().Sustituye(kDialogoBotellaVip, nullptr);
    PreparaVip(p(), c.vip);
    // The list of shown dialogs grows through the whole test, so only those after this mark belong
    // to the current case.
    const size_t antes = p().Pantalla().ModalShows().size();
    EligeEnCombinacion(p(), c.elegidos);
    TecleaIntro("801");
    int vip = 0;
    const std::vector<std::string>& mostrados = p().Pantalla().ModalShows();
    for (size_t m = antes; m < mostrados.size(); ++m) vip += mostrados[m] == kDialogoBotellaVip;
    EXPECT_EQ(vip, c.dialogos);
    EXPECT_EQ(cuentas_, c.cuentas);
    EXPECT_EQ(NumeroLineas(), static_cast<int64_t>(c.lineas));
  }
}

TEST_F(LicorTecleadoTest, AMissingComponentStopsTheRoadWithTheCodeInTheBox) {
  EligeEnCombinacion(p(), {"830", "999"});
  TecleaIntro("801");
  EXPECT_EQ(NumeroLineas(), 0);
  EXPECT_EQ(UltimoMensaje(), "Combinado no generado");
  EXPECT_EQ(Ventana().TxtCodigo.Text(), "999");
}

// --- Several operators --------------------------------------------------

class LicorVariosTest : public LicorTactilTest {};

TEST_F(LicorVariosTest, ThreeOperatorsShareTheDrinksOfOneChoice) {
  EstadoNucleo& n = p().Nucleo();
  std::string unidades;
  GuionDialogo(p(), kDialogoCombinacion, [&] {
    unidades = n.ValorIntroducido;
    n.ComponentesCombinado = {"", "830", "811"};
  });
  // The VIP offer stays out of this entry.
  PreparaVip(p(), Vip{true, "1", 2, Botella::kAcepta});
  BotonArticulo ginebra = Ginebra();
  // One context serves all the operators, as it carries the entry's state from one pass to the
  // next. Only the operator's index and the mark that his quantity has been shared out are set
  // again each time.
  ContextoMulti ctx;
  ctx.Operadores = 3;
  ctx.CantidadGuardada = "";
  ctx.Q = 1;
  const std::vector<std::string> operadores{"3", "5", "7"};
  for (int16_t i = 0; i < 3; ++i) {
    ctx.Operador = i;
    ctx.CantidadRepartida = false;
    base_.sesion().CargaOperadorMesa(operadores[static_cast<size_t>(i)]);
    base_.frm().TxtCodigo.SetText("801");
    base_.frm().txtCantidad.SetText(ctx.CantidadGuardada);
    // What the entry sets for every operator before the block.
    base_.sesion().ArticuloTomado("L", 21);
    ASSERT_TRUE(LicorVariosOperadores(p(), ginebra, ctx));
  }
  EXPECT_EQ(base_.Mostrado(kDialogoCombinacion), 1);
  EXPECT_EQ(base_.Mostrado(kDialogoBotellaVip), 0);
  EXPECT_EQ(unidades, ParteOperador(p(), ctx, 1));
  // The shares add up to one drink, 0.334 + 0.333 + 0.333, and the prices are adjusted so that the
  // rounded amounts add up as well. For the gin, 0.334 at 9 would give 3.01; at 8.99 it gives
  // 3.00, and three times 3.00 is 9. The tonic gives 0.67, 0.67 and, at 1.99, 0.66, which makes 2.
  const std::vector<LineaEsperada> esperadas{
      {"830", "Ginebra premium", 0.334, 8.99, "L"}, {"811", "Tónica", 0.334, 2, "L"},
      {"830", "Ginebra premium", 0.333, 9, "L"},    {"811", "Tónica", 0.333, 2, "L"},
      {"830", "Ginebra premium", 0.333, 9, "L"},    {"811", "Tónica", 0.333, 1.99, "L"}};
  EXPECT_EQ(Escritas(p()), esperadas);
  const std::vector<LineaPedido>& lineas = base_.sesion().LineasMesa;
  ASSERT_EQ(lineas.size(), 7u);
  EXPECT_EQ(lineas[1].Operador, "3");
  EXPECT_EQ(lineas[6].Operador, "7");
  // 4 points among three: 1 each.
  EXPECT_EQ(lineas[1].Puntos, 1);
}

TEST_F(LicorVariosTest, AComponentWithoutPriceSharesTheAmountAskedOfEachOperator) {
  EligeEnCombinacion(p(), {"830", "850"});
  // Replaces the fixture's answer of 3 with a price of 1, given to whatever the keypad asks.
  GuionDialogo(p(), kDialogoTecladoNumerico, [&] { p().Nucleo().ValorIntroducido = "1"; });
  BotonArticulo ginebra = Ginebra();
  ContextoMulti ctx;
  ctx.Operadores = 3;
  ctx.Q = 1;
  for (int16_t i = 0; i < 3; ++i) {
    ctx.Operador = i;
    ctx.CantidadRepartida = false;
    base_.frm().TxtCodigo.SetText("801");
    base_.frm().txtCantidad.SetText("");
    base_.sesion().TipoDeLinea("L");
    ASSERT_TRUE(LicorVariosOperadores(p(), ginebra, ctx));
  }
  EXPECT_EQ(base_.Mostrado(kDialogoTecladoNumerico), 3);
  const std::vector<LineaPedido>& lineas = base_.sesion().LineasMesa;
  ASSERT_EQ(lineas.size(), 7u);
  // The juice has no price: each operator is asked, and his line is his
  // share of one juice at the price he gave.
  const double unitarios[] = {1.01, 1, 1};
  // At a plain price of 1 each share would round to 0.33 and one cent would be lost. With 1.01 the
  // first operator's 0.334 gives 0.34, and the three amounts make 1.00.
  const double importes[] = {0.34, 0.33, 0.33};
  for (size_t i = 0; i < 3; ++i) {
    // Each operator has two lines, the gin and then the juice, and the lines start at index 1. The
    // juices are therefore at 2, 4 and 6.
    const LineaPedido& zumo = lineas[2 * i + 2];
    EXPECT_EQ(zumo.Codigo, "850");
    EXPECT_DOUBLE_EQ(zumo.Cantidad, i == 0 ? 0.334 : 0.333);
    EXPECT_DOUBLE_EQ(zumo.Punitario, unitarios[i]);
    EXPECT_DOUBLE_EQ(zumo.Precio, importes[i]);
  }
}

TEST_F(LicorVariosTest, AMissingComponentStopsTheEntry) {
  EligeEnCombinacion(p(), {"999"});
  BotonArticulo ginebra = Ginebra();
  ContextoMulti ctx;
  ctx.Operadores = 2;
  // False tells the loop over the operators not to go on with the next one.
  EXPECT_FALSE(LicorVariosOperadores(p(), ginebra, ctx));
  EXPECT_EQ(base_.Mensajes().back(), "Combinado no generado");
  EXPECT_TRUE(Escritas(p()).empty());
}

}  // namespace
