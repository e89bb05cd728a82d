// The entry for several operators: the shares of quantity and points, the
// dispatch to the blocks with the call's context, the general path with
// its prompts, the end steps, and the orders key that chooses the
// operators, entered through the readers' slot on the sales screen over a
// test installation.

#include "entry/varios_operadores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dinero.h"
#include "core/estado_nucleo.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/entrada_tactil_prueba.h"
#include "entry/menus.h"
#include "entry/pasos_linea.h"
#include "entry/verifica_tactil.h"
#include "keyboard/graba_linea.h"
#include "keyboard/platos_menu.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/regional.h"
#include "platform/screen.h"
#include "tables/total_mesa.h"

namespace {

constexpr const char* kTeclado = kDialogoTecladoNumerico;

class VariosOperadoresTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  SesionVenta& sesion() { return base_.sesion(); }
  EstadoNucleo& nucleo() { return p().Nucleo(); }

  // The operators chosen on the dialog, by code.
  void Elegidos(const std::vector<std::string>& codigos) {
    nucleo().OperadoresSeleccionados.clear();
    for (const std::string& c : codigos) nucleo().OperadoresSeleccionados.push_back({c, "Op" + c});
  }
  // The article entered as a touched key enters it while VariosOperadores
  // is set.
  void Entra(BotonArticulo& articulo) {
    sesion().EligeVariosOperadores(true);
    p().Parte<ServiciosLectores>().VerificaCodigoTactilMulti(articulo);
  }

  // The lines of table 12 in the store, in the order they were written.
  struct Guardada {
    std::string operador;
    double cantidad = 0;
    double punitario = 0;
    double precio = 0;
    int puntos = 0;
    int calificador1 = 0;
    std::string descripcion;
  };
  std::vector<Guardada> Guardadas() {
    std::vector<Guardada> lineas;
    platform::Recordset rs = base_.Sql(
        "SELECT Operador, Cantidad, Punitario, Precio, puntos, Calificador1, Descripcion "
        "FROM mesas WHERE NMESA = '12' ORDER BY Nlinea");
    for (; !rs.Eof(); rs.MoveNext()) {
      lineas.push_back(
          {rs["Operador"].AsText(), rs["Cantidad"].AsDouble(), rs["Punitario"].AsDouble(),
           rs["Precio"].AsDouble(), static_cast<int>(rs["puntos"].AsDouble()),
           static_cast<int>(rs["Calificador1"].AsDouble()), rs["Descripcion"].AsText()});
    }
    return lineas;
  }
  // How many lines of the daily log begin with the text.
  int Registradas(const std::string& comienzo) {
    int n = 0;
    for (const std::string& l : base_.prueba().Log()) {
      n += l.find(comienzo) != std::string::npos ? 1 : 0;
    }
    return n;
  }
  // The end steps ran: the flag is down, the pointer back, the table's
  // operator the one it was before the call and the next line the table
  // waiter's.
  void ExpectEndStepsRan() {
    EXPECT_FALSE(sesion().VariosOperadores());
    EXPECT_EQ(p().Pantalla().MousePointer(), platform::kPointerDefault);
    EXPECT_EQ(sesion().OperadorMesa(), "4");
    EXPECT_FALSE(sesion().OperadorLineaActual().has_value());
  }

  EntradaTactilPrueba base_;
};

TEST_F(VariosOperadoresTest, TheOperatorsSharesOfQuantityAndAmountAddUpToTheArticle) {
  // Quantities in thousandths shared equally, the article's amount in
  // cents shared by them; each share's unit price is the article's when it
  // gives the share, else the nearest one with fewest decimals that does.
  struct Caso {
    const char* caja;
    double pvp;
    std::vector<std::string> operadores;
    std::vector<double> cantidades;
    std::vector<double> importes;
    std::vector<double> unitarios;
  } casos[] = {
      {"1", 2.2, {"7", "8", "9"}, {0.334, 0.333, 0.333}, {0.74, 0.73, 0.73}, {2.21, 2.2, 2.2}},
      {"", 2.2, {"7", "8"}, {0.5, 0.5}, {1.1, 1.1}, {2.2, 2.2}},
      {"1",
       2.2,
       {"7", "8", "9", "6"},
       {0.25, 0.25, 0.25, 0.25},
       {0.55, 0.55, 0.55, 0.55},
       {2.2, 2.2, 2.2, 2.2}},
      {"1",
       2.5,
       {"7", "8", "9", "6"},
       {0.25, 0.25, 0.25, 0.25},
       {0.63, 0.63, 0.62, 0.62},
       {2.5, 2.5, 2.49, 2.49}},
      {"1", 2, {"7", "8", "9"}, {0.334, 0.333, 0.333}, {0.67, 0.67, 0.66}, {2, 2, 1.99}},
      {"2", 2, {"7", "8", "9"}, {0.667, 0.667, 0.666}, {1.34, 1.33, 1.33}, {2.01, 2, 2}},
      {"2", 2.2, {"7", "8", "9"}, {0.667, 0.667, 0.666}, {1.47, 1.47, 1.46}, {2.2, 2.2, 2.19}},
      {"1",
       2,
       {"1", "2", "3", "5", "6", "7"},
       {0.167, 0.167, 0.167, 0.167, 0.166, 0.166},
       {0.34, 0.34, 0.33, 0.33, 0.33, 0.33},
       {2.01, 2.01, 2, 2, 2, 2}},
      // Above one unit a share's price may need a third decimal.
      {"5", 1.11, {"7", "8"}, {2.5, 2.5}, {2.78, 2.77}, {1.11, 1.109}},
      {"2,5",
       2,
       {"7", "8", "9", "6"},
       {0.625, 0.625, 0.625, 0.625},
       {1.25, 1.25, 1.25, 1.25},
       {2, 2, 2, 2}},
      {"3", 2.2, {"7"}, {3}, {6.6}, {2.2}},
  };
  size_t antes = 0;
  Centimos total_mesa = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " x " + std::to_string(c.pvp) + " / " +
                 std::to_string(c.operadores.size()));
    Elegidos(c.operadores);
    frm().txtCantidad.SetText(c.caja);
    BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", c.pvp);
    Entra(a);

    const std::vector<Guardada> g = Guardadas();
    ASSERT_EQ(g.size(), antes + c.operadores.size());
    int64_t milesimas = 0;
    Centimos centimos = 0;
    for (size_t i = 0; i < c.operadores.size(); ++i) {
      SCOPED_TRACE(i);
      const Guardada& l = g[antes + i];
      EXPECT_EQ(l.operador, c.operadores[i]);
      EXPECT_DOUBLE_EQ(l.cantidad, c.cantidades[i]);
      EXPECT_DOUBLE_EQ(l.precio, c.importes[i]);
      EXPECT_DOUBLE_EQ(l.punitario, c.unitarios[i]);
      // The amount is the line's quantity times its unit price, in cents.
      EXPECT_EQ(ACentimos(l.cantidad * l.punitario), ACentimos(l.precio));
      // The line in memory carries the same amount.
      EXPECT_DOUBLE_EQ(sesion().LineasMesa.at(antes + i + 1).Precio, c.importes[i]);
      milesimas += AMilesimas(l.cantidad);
      centimos += ACentimos(l.precio);
    }
    const double q = c.caja[0] ? platform::CDbl(c.caja) : 1.0;
    EXPECT_EQ(milesimas, AMilesimas(q));
    EXPECT_EQ(centimos, ACentimos(q * c.pvp));
    // The table's total grows by the article's amount exactly.
    total_mesa += ACentimos(q * c.pvp);
    EXPECT_EQ(ACentimos(DameTotalMesa(p())), total_mesa);
    ExpectEndStepsRan();
    antes = g.size();
  }
  // The lines in memory carry each operator too.
  EXPECT_EQ(sesion().LineasMesa.at(1).Operador, "7");
  EXPECT_EQ(sesion().LineasMesa.at(2).Operador, "8");
}

TEST_F(VariosOperadoresTest, EachLineOfEveryKindOfArticleIsSharedSoThatItsSharesAddUpToIt) {
  // The components and the menu's dish in the article master: one price
  // that divides among 2, 3 and 4 operators and one that does not.
  const std::vector<std::vector<platform::Variant>> articulos = {
      {"201", "Hamburguesa", 6.0}, {"202", "Refresco", 2.55}, {"D1", "Sopa", 7.0}};
  for (const auto& a : articulos) {
    SqlEntreCiclos(p(),
                   "INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo, "
                   "CodigoFamilia, LugarPreparacion, PVP1, Vendible, Puntos, IVAarticulo) "
                   "VALUES (?, ?, 'N', '01', '1', ?, 1, 0, 10)",
                   a);
  }
  SqlEntreCiclos(p(),
                 "INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) "
                 "VALUES ('M1', 'D1', '1')");
  base_.Dialogo(kDialogoCombinacion, [&] { nucleo().ComponentesCombinado = {"", "201", "202"}; });
  std::vector<std::string> menus_pedidos;
  base_.Dialogo(kDialogoMenu, [&] {
    menus_pedidos.push_back(nucleo().TextoMensaje);
    LineaPedido sopa;
    sopa.Codigo = "D1";
    sopa.Cantidad = 1;
    sopa.Grupo = "1";
    p().Parte<PlatosMenu>().MenuComponentes(1, 1) = sopa;
  });
  struct Articulo {
    const char* letra;
    const char* codigo;
    double pvp;
    // The priced lines one operator's entry writes, in order, with their
    // prices.
    std::vector<std::pair<std::string, double>> lineas;
  } tipos[] = {
      {"Z", "900", 12, {{"201", 6}, {"202", 2.55}}},
      {"T", "900", 12, {{"201", 6}, {"202", 2.55}}},
      {"V", "900", 12, {{"201", 6}, {"202", 2.55}}},
      {"A", "900", 12, {{"201", 6}, {"202", 2.55}}},
      {"L", "900", 12, {{"201", 6}, {"202", 2.55}}},
      {"M", "M1", 6, {{"M1", 6}}},
      {"M", "M1", 2.55, {{"M1", 2.55}}},
  };
  for (const Articulo& t : tipos) {
    for (const char* caja : {"", "2"}) {
      for (const std::vector<std::string>& operadores :
           {std::vector<std::string>{"7", "8"}, {"7", "8", "9"}, {"7", "8", "9", "6"}}) {
        const size_t n = operadores.size();
        SCOPED_TRACE(std::string(t.letra) + " " + std::to_string(t.pvp) + " box '" + caja +
                     "' among " + std::to_string(n));
        base_.MesaVacia();
        menus_pedidos.clear();
        Elegidos(operadores);
        frm().txtCantidad.SetText(caja);
        BotonArticulo a = EntradaTactilPrueba::Articulo(t.codigo, "Compuesto", t.pvp, t.letra);
        Entra(a);

        platform::Recordset rs = base_.Sql(
            "SELECT Codigo, Operador, Cantidad, Punitario, Precio FROM mesas WHERE NMESA = '12' "
            "AND Precio <> 0 ORDER BY Nlinea");
        const double q = caja[0] ? platform::CDbl(caja) : 1.0;
        std::vector<int64_t> milesimas(t.lineas.size());
        std::vector<Centimos> centimos(t.lineas.size());
        size_t escritas = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++escritas) {
          const size_t operador = escritas / t.lineas.size();
          const size_t k = escritas % t.lineas.size();
          SCOPED_TRACE(escritas);
          ASSERT_LT(operador, n);
          EXPECT_EQ(rs["Codigo"].AsText(), t.lineas[k].first);
          EXPECT_EQ(rs["Operador"].AsText(), operadores[operador]);
          const double cantidad = rs["Cantidad"].AsDouble();
          // Each operator takes an equal share of the line, the earlier
          // ones the thousandths left over.
          const double entera = k == 0 ? q : 1.0;
          EXPECT_EQ(AMilesimas(cantidad),
                    ReparteIgual(AMilesimas(entera), static_cast<int64_t>(n))[operador]);
          // Each share's amount is its quantity times its unit price.
          EXPECT_EQ(ACentimos(cantidad * rs["Punitario"].AsDouble()),
                    ACentimos(rs["Precio"].AsDouble()));
          milesimas[k] += AMilesimas(cantidad);
          centimos[k] += ACentimos(rs["Precio"].AsDouble());
        }
        EXPECT_EQ(escritas, n * t.lineas.size());
        // Every line's shares add up to its quantity and its amount: the
        // first line's is the quantity touched, a later one's one unit.
        for (size_t k = 0; k < t.lineas.size(); ++k) {
          SCOPED_TRACE(t.lineas[k].first);
          const double entera = k == 0 ? q : 1.0;
          EXPECT_EQ(milesimas[k], AMilesimas(entera));
          EXPECT_EQ(centimos[k], ACentimos(entera * t.lineas[k].second));
        }
        if (std::string(t.letra) == "M") {
          // Each operator's dialog is told the menus of that operator's
          // menu line, and each one's dish follows it.
          ASSERT_EQ(menus_pedidos.size(), n);
          const std::vector<int64_t> partes = ReparteIgual(AMilesimas(q), static_cast<int64_t>(n));
          for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(AMilesimas(platform::CDbl(menus_pedidos[i])), partes[i]);
          }
          EXPECT_EQ(base_
                        .Sql("SELECT COUNT(*) AS n FROM mesas WHERE NMESA = '12' AND Codigo = "
                             "'D1'")["n"]
                        .AsDouble(),
                    static_cast<double>(n));
        }
        ExpectEndStepsRan();
      }
    }
  }
}

TEST(PartesArticuloTest, AShareCarriesAUnitPriceThatGivesItsAmountNearestTheArticles) {
  struct Caso {
    double precio;
    int64_t milesimas;
    Centimos importe;
    double unidad;
  } casos[] = {
      // The article's price when it already gives the share.
      {2.2, 333, 73, 2.2},
      {2.2, 334, 74, 2.21},
      // A return: both negative, the price stays positive.
      {2.2, -334, -74, 2.21},
      {2.2, -333, -73, 2.2},
      // A negative price (a discount article).
      {-2.2, 334, -74, -2.21},
      // Above one unit no price of two decimals may give it.
      {1.11, 2500, 277, 1.109},
      {1.11, 12000, 1333, 1.111},
      {1.11, 120000, 13321, 1.1101},
      // A tiny share, far from the article's price.
      {2.2, 1, 1, 5},
      // An amount of nothing, and a quantity of nothing.
      {0.004, 1000, 0, 0.004},
      {2.2, 5, 0, 0.99},
      {2.2, 0, 0, 2.2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.precio) + " " + std::to_string(c.milesimas) + " " +
                 std::to_string(c.importe));
    const double unidad = PrecioDeParte(c.precio, c.milesimas, c.importe);
    EXPECT_DOUBLE_EQ(unidad, c.unidad);
    if (c.milesimas != 0) {
      EXPECT_EQ(ACentimos(DeMilesimas(c.milesimas) * unidad), c.importe);
    }
  }
  // Quantity and amount both add up, a return's too.
  const PartesArticulo devuelta = RepartoArticulo(-1, 2.2, 3);
  EXPECT_EQ(Suma(devuelta.Milesimas), -1000);
  EXPECT_EQ(Suma(devuelta.Importes), -220);
  const PartesArticulo nada = RepartoArticulo(0, 2.2, 3);
  EXPECT_EQ(nada.Milesimas, (std::vector<int64_t>{0, 0, 0}));
  EXPECT_EQ(nada.Importes, (std::vector<Centimos>{0, 0, 0}));
}

TEST_F(VariosOperadoresTest, ThePointsAreSharedRoundedDownAndBlockVRoundsToEven) {
  struct Caso {
    double puntos;
    int16_t operadores;
    int32_t abajo;
    int32_t bloque_v;
  } casos[] = {
      {5, 3, 1, 2}, {10, 3, 3, 3}, {5, 2, 2, 2}, {7, 2, 3, 4},
      {9, 2, 4, 4}, {0, 3, 0, 0},  {4, 1, 4, 4}, {2, 3, 0, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.puntos) + " / " + std::to_string(c.operadores));
    ContextoMulti ctx;
    ctx.Operadores = c.operadores;
    EXPECT_EQ(PuntosOperador(ctx, c.puntos), c.abajo);
    EXPECT_EQ(PuntosOperadorV(ctx, c.puntos), c.bloque_v);
  }
  // The general path records each operator's line with the share.
  Elegidos({"7", "8", "9"});
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.Puntos = 5;
  Entra(a);
  const std::vector<Guardada> g = Guardadas();
  ASSERT_EQ(g.size(), 3u);
  for (const Guardada& l : g) EXPECT_EQ(l.puntos, 1);
}

TEST_F(VariosOperadoresTest, ALinesShareGoesIntoTheQuantityBoxAndItsAmountIntoThePrice) {
  struct Caso {
    double q;
    int16_t operador;
    int16_t operadores;
    // The operator's first line was shared already.
    bool repartida;
    double linea;
    double caja;
    const char* precio;
    double unidad;
  } casos[] = {
      {1, 0, 3, false, 1, 0.334, "2,2", 2.21},
      {1, 2, 3, false, 1, 0.333, "2,2", 2.2},
      // A later line of the operator is a share of one unit.
      {2, 1, 3, true, 1, 0.333, "2,2", 2.2},
      {2, 0, 3, false, 2, 0.667, "2,2", 2.2},
      {0.5, 1, 2, false, 0.5, 0.25, "2,5", 2.49},
      {3, 0, 1, false, 3, 3, "2,2", 2.2},
      {1, 3, 4, false, 1, 0.25, "2,55", 2.53},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.q) + " " + std::to_string(c.operador) + " of " +
                 std::to_string(c.operadores));
    ContextoMulti ctx;
    ctx.Q = c.q;
    ctx.Operador = c.operador;
    ctx.Operadores = c.operadores;
    ctx.CantidadRepartida = c.repartida;
    frm().txtCantidad.SetText("7");
    CantidadDeParte(p(), ctx);
    EXPECT_TRUE(ctx.CantidadRepartida);
    EXPECT_EQ(ctx.CantidadLinea, c.linea);
    EXPECT_EQ(AMilesimas(platform::CDbl(frm().txtCantidad.Text())), AMilesimas(c.caja));
    frm().txtPrecio.SetText(c.precio);
    PrecioDeParteLinea(p(), ctx);
    EXPECT_DOUBLE_EQ(platform::CDbl(frm().txtPrecio.Text()), c.unidad);
  }
  // A price that is no number yet, or a box a prompt changed, keeps its
  // price.
  ContextoMulti ctx;
  ctx.Operadores = 3;
  CantidadDeParte(p(), ctx);
  frm().txtPrecio.SetText("0");
  frm().txtCantidad.SetText("1");
  PrecioDeParteLinea(p(), ctx);
  EXPECT_EQ(frm().txtPrecio.Text(), "0");
  frm().txtPrecio.SetText("");
  PrecioDeParteLinea(p(), ctx);
  EXPECT_EQ(frm().txtPrecio.Text(), "");
  // The dialogs are told the share of a number in two decimals.
  ContextoMulti tres;
  tres.Operadores = 3;
  EXPECT_EQ(ParteOperador(p(), tres, 1), "0,33");
  EXPECT_EQ(ParteOperador(p(), tres, 2), "0,67");
}

// What a block's dialog was shown with.
struct Mostrado {
  std::string dialogo;
  std::string caja;
  std::string codigo;
  // The waiter the line being entered is written for, and the table's.
  std::string operador_linea;
  std::string operador_mesa;
  int32_t puntos;
  std::array<int16_t, 6> elegidos;
};

TEST_F(VariosOperadoresTest, EachLetterGoesToItsBlockOncePerOperator) {
  // The component 201 the combinations and the liquor choose; the menus'
  // dialogs choose nothing, so each operator gets the menu's own line.
  base_.Sql(
      "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
      "TipoArticulo, LugarPreparacion, PVP1, PararCantidad, Calificador, IVAarticulo, Puntos) "
      "VALUES ('201', '01', 'Tonica', 'Tonica', 'N', '0', 2, 0, 0, 10, 0)");
  std::vector<Mostrado> mostrados;
  auto muestra = [&](const std::string& nombre) {
    base_.Dialogo(nombre, [&, nombre] {
      mostrados.push_back({nombre, frm().txtCantidad.Text(), frm().TxtCodigo.Text(),
                           sesion().OperadorLineaActual().value_or("none"), sesion().OperadorMesa(),
                           sesion().PuntosActual(), sesion().CalificadoresElegidos()});
      if (nombre == kDialogoCombinacion) nucleo().ComponentesCombinado = {"", "201"};
    });
  };
  muestra(kDialogoCombinacion);
  // The menu shows its courses' dialog only when it has courses.
  base_.Sql("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('300', '201', 1)");
  muestra(kDialogoMenu);
  muestra(kDialogoComidaRapida);
  Elegidos({"7", "8", "9"});
  struct Caso {
    const char* letra;
    const char* dialogo;
    // The menus ask every operator, once his menu line is written (the
    // boxes emptied); the combinations and the liquor the first, before
    // any line, the later ones taking the same components.
    size_t veces;
    const char* caja;
    const char* codigo;
    const char* primera;  // the first line's description
    // Each operator's line: his share of the three, or a whole fast-food
    // menu each.
    double cantidad;
  } casos[] = {{"Z", kDialogoCombinacion, 1, "3", "300", "Tonica", 1},
               {"T", kDialogoCombinacion, 1, "3", "300", "Tonica", 1},
               {"M", kDialogoMenu, 3, "", "", "Combinado", 1},
               {"L", kDialogoCombinacion, 1, "1,00", "300", "Tonica", 1},
               {"F", kDialogoComidaRapida, 3, "", "", "Combinado", 3},
               {"V", kDialogoCombinacion, 1, "3", "300", "Tonica", 1},
               {"A", kDialogoCombinacion, 1, "3", "300", "Tonica", 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.letra);
    base_.MesaVacia();
    mostrados.clear();
    frm().txtCantidad.SetText("3");
    BotonArticulo a = EntradaTactilPrueba::Articulo("300", "Combinado", 6, c.letra);
    Entra(a);

    ASSERT_EQ(mostrados.size(), c.veces);
    for (size_t i = 0; i < c.veces; ++i) {
      const Mostrado& m = mostrados[i];
      EXPECT_EQ(m.dialogo, c.dialogo);
      // Every operator starts from no points and no modifiers chosen.
      EXPECT_EQ(m.caja, c.caja);
      EXPECT_EQ(m.codigo, c.codigo);
      // The line is the operator's; the table keeps its own waiter.
      EXPECT_EQ(m.operador_linea, std::string(1, static_cast<char>('7' + i)));
      EXPECT_EQ(m.operador_mesa, "4");
      EXPECT_EQ(m.puntos, 0);
      EXPECT_EQ(m.elegidos, (std::array<int16_t, 6>{}));
    }
    // One line per operator, in their order.
    const std::vector<Guardada> g = Guardadas();
    ASSERT_EQ(g.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(g[i].operador, std::string(1, static_cast<char>('7' + i)));
      EXPECT_DOUBLE_EQ(g[i].cantidad, c.cantidad);
    }
    EXPECT_EQ(g[0].descripcion, c.primera);
    // The blocks wrote their own copy of the record, never the caller's.
    EXPECT_FALSE(a.PararCantidad);
    EXPECT_EQ(a.Pvp1, 6);
    ExpectEndStepsRan();
  }

  // H and a letter of another case take the general path.
  for (const char* letra : {"H", "m", "", "N"}) {
    SCOPED_TRACE(letra);
    mostrados.clear();
    const size_t antes = Guardadas().size();
    BotonArticulo a = EntradaTactilPrueba::Articulo("301", "Plato", 4, letra);
    Entra(a);
    EXPECT_TRUE(mostrados.empty());
    EXPECT_EQ(Guardadas().size(), antes + 3);
  }
}

TEST_F(VariosOperadoresTest, ABlockThatStopsLeavesTheEarlierLinesAndTheEndStepsStillRun) {
  // The fast-food dialog, shown to each operator, chooses for the second
  // a component that is not in the article master.
  int veces = 0;
  base_.Dialogo(kDialogoComidaRapida, [&] {
    if (++veces != 2) return;
    LineaPedido& hueco = p().Parte<PlatosMenu>().ComponentesFastFood(1, 1);
    hueco.Codigo = "999";
    hueco.Cantidad = 1;
    hueco.Descripcion = "Pepinillos";
  });
  Elegidos({"7", "8", "9"});
  p().Pantalla().SetMousePointer(platform::kPointerHourglass);
  frm().txtCantidad.SetText("1");
  BotonArticulo a = EntradaTactilPrueba::Articulo("300", "Menu rapido", 6, "F");
  Entra(a);

  EXPECT_EQ(veces, 2);
  const std::vector<Guardada> g = Guardadas();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].operador, "7");
  ExpectEndStepsRan();
}

TEST_F(VariosOperadoresTest, AFailingBlockIsLoggedAndTheNextOperatorGoesOn) {
  // The menu dialog fails for the second operator.
  base_.Sql("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('300', '301', 1)");
  std::vector<std::string> operadores;
  base_.Dialogo(kDialogoMenu, [&] {
    operadores.push_back(sesion().OperadorLineaActual().value_or("none"));
    if (operadores.size() == 2) throw std::runtime_error("fallo del bloque");
  });
  Elegidos({"7", "8", "9"});
  BotonArticulo a = EntradaTactilPrueba::Articulo("300", "Menu", 6, "M");
  Entra(a);
  EXPECT_EQ(operadores, (std::vector<std::string>{"7", "8", "9"}));
  EXPECT_EQ(Registradas("fallo del bloque"), 1);
  ExpectEndStepsRan();
}

TEST_F(VariosOperadoresTest, TheModifiersDialogIsShownForEveryOperator) {
  int16_t codigo = 20;
  base_.Dialogo(kDialogoCalificadores, [&] {
    EXPECT_EQ(nucleo().ValorIntroducido, "NOGRABAR");
    EXPECT_EQ(sesion().CalificadoresPendientes(), (std::array<int16_t, 6>{}));
    sesion().EligeCalificadores({++codigo, 0, 0, 0, 0});
  });
  Elegidos({"7", "8", "9"});
  sesion().EligeCalificadores({8, 8, 8, 8, 8});
  sesion().EsperanCalificadoresElegidos();
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.Calificador = true;
  Entra(a);
  EXPECT_EQ(base_.Mostrado(kDialogoCalificadores), 3);
  const std::vector<Guardada> g = Guardadas();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].calificador1, 21);
  EXPECT_EQ(g[1].calificador1, 22);
  EXPECT_EQ(g[2].calificador1, 23);
}

TEST_F(VariosOperadoresTest, AnAbsentModifiersDialogIsLoggedAsThisEntryAndTheLinesGoOn) {
  Elegidos({"7", "8"});
  // An earlier dialog left a choice behind; it goes with no line.
  sesion().EligeCalificadores({6, 6, 6, 6, 6});
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  a.Calificador = true;
  Entra(a);
  const std::vector<Guardada> g = Guardadas();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].calificador1, 0);
  EXPECT_EQ(g[1].calificador1, 0);
  EXPECT_GE(Registradas("VerificaCodigoTactilMulti"), 1);
  EXPECT_EQ(Registradas("VerificaCodigo"), Registradas("VerificaCodigoTactilMulti"));
}

TEST_F(VariosOperadoresTest, AnArticleWithoutPriceIsAskedForEachOperatorAndACancelSkipsOne) {
  std::vector<std::string> precios = {"3", "", "4,5"};
  size_t vez = 0;
  base_.Dialogo(kTeclado, [&] {
    EXPECT_EQ(nucleo().TextoMensaje, "Introduzca el Precio");
    EXPECT_EQ(nucleo().ValorIntroducido, "0");
    EXPECT_FALSE(nucleo().Cancelado);
    const std::string precio = precios[vez++];
    nucleo().ValorIntroducido = precio;
    nucleo().Cancelado = precio.empty();
  });
  Elegidos({"7", "8", "9"});
  // A stale cancel of an earlier dialog abandons nothing.
  nucleo().Cancelado = true;
  frm().txtCantidad.SetText("2");
  BotonArticulo a = EntradaTactilPrueba::Articulo("103", "Pan", 0);
  Entra(a);

  EXPECT_EQ(base_.Mostrado(kTeclado), 3);
  const std::vector<Guardada> g = Guardadas();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].operador, "7");
  EXPECT_EQ(g[0].punitario, 3);
  EXPECT_DOUBLE_EQ(g[0].cantidad, 0.667);
  // Each line is its share of the amount at the price it was given.
  EXPECT_DOUBLE_EQ(g[0].precio, 2);
  EXPECT_EQ(g[1].operador, "9");
  EXPECT_EQ(g[1].punitario, 4.5);
  // The last operator's share stands though the middle one has no line.
  EXPECT_DOUBLE_EQ(g[1].cantidad, 0.666);
  EXPECT_DOUBLE_EQ(g[1].precio, 3);
  ExpectEndStepsRan();
}

TEST_F(VariosOperadoresTest, TheGeneralPathHasNoneOfTheSingleEntrysSpecialCases) {
  int textos = 0;
  base_.Dialogo(kDialogoTextoLibre, [&] { ++textos; });
  // What the quantity box shows along the top-up's entry.
  std::vector<std::string> cajas;
  struct Caso {
    const char* descripcion;
    const char* tipo;
    double pvp1;
    double pvp2;
    bool parar;
    bool peso;
    double cantidad;
    double precio;
  } casos[] = {
      // A free concept keeps its own description, no prompt.
      {"VARIOS", "N", 5, 6, false, false, 0.5, 5},
      // A quantity stop asks nothing; a weighed article takes no weight.
      {"Caña", "N", 2, 3, true, false, 0.5, 2},
      {"Queso", "N", 12, 13, false, true, 0.5, 12},
      // A price rule without price is recorded at 0.
      {"Regalo", "Y", 0, 0, false, false, 0.5, 0},
      // A top-up is the share at the tariff, not Pvp2 for Pvp1, which the
      // card, asked on the message list where nobody answers, does not
      // take: no line.
      {"Recarga", "E", 20, 22, false, false, 0.5, 20},
  };
  base_.escala().Label7.SetVisible(true);
  base_.escala().Label7.SetCaption("1,250");
  Elegidos({"7", "8"});
  size_t n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.descripcion);
    BotonArticulo a = EntradaTactilPrueba::Articulo("500", c.descripcion, c.pvp1, c.tipo);
    a.Pvp2 = c.pvp2;
    a.PararCantidad = c.parar;
    a.StockMax = c.peso;
    const bool recarga = std::string(c.tipo) == "E";
    if (recarga) {
      frm().List1.Clear();
      frm().txtCantidad.Change = [&] { cajas.push_back(frm().txtCantidad.Text()); };
    }
    Entra(a);
    frm().txtCantidad.Change = nullptr;
    const std::vector<Guardada> g = Guardadas();
    if (recarga) {
      EXPECT_EQ(g.size(), n);
      EXPECT_EQ(base_.Mensajes(),
                std::vector<std::string>(2, "¿Desea incrementar la tarjeta en  20 ?"));
      EXPECT_NE(std::find(cajas.begin(), cajas.end(), "0,500"), cajas.end());
      EXPECT_EQ(std::find(cajas.begin(), cajas.end(), "22"), cajas.end());
      continue;
    }
    ASSERT_EQ(g.size(), n + 2);
    for (; n < g.size(); ++n) {
      EXPECT_EQ(g[n].descripcion, c.descripcion);
      EXPECT_DOUBLE_EQ(g[n].cantidad, c.cantidad);
      EXPECT_EQ(g[n].punitario, c.precio);
    }
    EXPECT_EQ(a.PararCantidad, c.parar);
  }
  EXPECT_EQ(textos, 0);
  EXPECT_EQ(base_.Mostrado(kTeclado), 0);
}

TEST_F(VariosOperadoresTest, TheFirstArticleStampsTheTableAndAnEmptyChoiceEntersItOnce) {
  nucleo().OperadoresSeleccionados.clear();
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  Entra(a);
  std::vector<Guardada> g = Guardadas();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].operador, "");
  EXPECT_EQ(g[0].cantidad, 1);
  EXPECT_EQ(base_.Sql("SELECT horaFin FROM DefMesas")["horaFin"].AsText(), "SinHora");
  ExpectEndStepsRan();

  // The dialog's choice of nobody: one entry without a code.
  base_.Sql("UPDATE DefMesas SET horaFin = 'Otra'");
  Elegidos({""});
  Entra(a);
  g = Guardadas();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[1].operador, "");
  EXPECT_EQ(base_.Sql("SELECT horaFin FROM DefMesas")["horaFin"].AsText(), "Otra");
}

class TeclaPedidosTest : public VariosOperadoresTest {
 protected:
  TeclaPedidosTest() {
    p().Parte<PuertoAparcados>().PedidoCliente.ReemplazaEnPrueba([this] { ++pedidos_; });
    p().Parte<PuertoMesas>().CmdOperador.ReemplazaEnPrueba([this] { ++cambios_operador_; });
  }
  // Puts the dialog's stand-in in place: it accepts the operators 7 and 8
  // while acepta_, else cancels.
  void ConDialogo() {
    base_.Dialogo(kDialogoVariosOperadores, [this] {
      if (acepta_) Elegidos({"7", "8"});
      nucleo().Cancelado = !acepta_;
    });
  }
  void Pulsa() { frm().FpPedidos.Click.Raise(); }

  bool acepta_ = true;
  int pedidos_ = 0;
  int cambios_operador_ = 0;
};

TEST_F(TeclaPedidosTest, TheOrdersKeyChoosesSeveralOperatorsOnlyWhenTheDialogAccepts) {
  struct Caso {
    const char* nombre;
    bool dialogo;
    bool multi;
    bool acepta;
    bool antes;
    bool cancelado_antes;
    bool despues;
    int pedidos;
    int mostrado;
  } casos[] = {
      // Without the dialog nobody is chosen, whatever was answered before.
      {"absent", false, true, true, true, false, false, 0, 0},
      {"accepted", true, true, true, false, true, true, 0, 1},
      {"cancelled", true, true, false, true, false, false, 0, 1},
      {"withoutMulti", true, false, true, false, false, false, 1, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (c.dialogo) ConDialogo();
    p().Parte<AjustesModosTrabajo>().UsaMultiOper = c.multi;
    acepta_ = c.acepta;
    sesion().EligeVariosOperadores(c.antes);
    nucleo().Cancelado = c.cancelado_antes;
    const int mostrado = base_.Mostrado(kDialogoVariosOperadores);
    const int registrados = Registradas("FpPedidos_Click");
    pedidos_ = 0;
    Pulsa();
    EXPECT_EQ(sesion().VariosOperadores(), c.despues);
    EXPECT_EQ(pedidos_, c.pedidos);
    EXPECT_EQ(base_.Mostrado(kDialogoVariosOperadores) - mostrado, c.mostrado);
    EXPECT_EQ(Registradas("FpPedidos_Click") - registrados, c.dialogo ? 0 : 1);
  }
  EXPECT_EQ(cambios_operador_, 0);
}

TEST_F(TeclaPedidosTest, APendingOperatorChangeTakesTheKeyWhole) {
  ConDialogo();
  for (bool multi : {true, false}) {
    SCOPED_TRACE(multi);
    p().Parte<AjustesModosTrabajo>().UsaMultiOper = multi;
    p().Parte<AjustesDispositivos>().LlaveDallas = true;
    p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
    Pulsa();
    EXPECT_FALSE(sesion().VariosOperadores());
  }
  EXPECT_EQ(cambios_operador_, 2);
  EXPECT_EQ(pedidos_, 0);
  EXPECT_EQ(base_.Mostrado(kDialogoVariosOperadores), 0);
}

TEST_F(TeclaPedidosTest, TheChoiceAppliesToTheNextArticleOnly) {
  ConDialogo();
  p().Parte<AjustesModosTrabajo>().UsaMultiOper = true;
  Pulsa();
  ASSERT_TRUE(sesion().VariosOperadores());
  BotonArticulo a = EntradaTactilPrueba::Articulo("101", "Caña", 2);
  p().Parte<ServiciosLectores>().VerificaCodigoTactilMulti(a);
  EXPECT_FALSE(sesion().VariosOperadores());
  std::vector<Guardada> g = Guardadas();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].operador, "7");
  EXPECT_EQ(g[1].operador, "8");
  // The next touch is the single entry's, under the table's operator.
  p().Parte<ServiciosLectores>().VerificaCodigoTactil(a);
  g = Guardadas();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[2].operador, "4");
  EXPECT_EQ(g[2].cantidad, 1);
}

}  // namespace
