// The article keys' pages built from the real article master and quick
// products, and laid on the headless main window's 30 article keys.

#include "keyboard/paginas_articulos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/lugar_mesa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "keyboard/articulos_prueba.h"
#include "masterdata/horarios.h"
#include "platform/datetime.h"

namespace {

using platform::DateTime;
using platform::Variant;

// The accessors hand out parts of one program, so a switch set through ajustes() acts on the next
// DimensionaArticulos, and its result is read back through paginas(), frm() and base_. GoogleTest
// builds a new fixture for each test, so nothing laid by one test reaches the next.
class PaginasArticulosTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  AjustesTarifasArticulos& ajustes() { return p().Parte<AjustesTarifasArticulos>(); }
  PaginasArticulos& paginas() { return base_.paginas(); }

  ArticulosPrueba base_;
};

// A page holds 30 keys in 6 rows of 5. Boton(row, column) counts its columns on across the pages,
// so page 2 starts at column 5, while Enesimo(n) takes the zero-based place in laying order.
TEST_F(PaginasArticulosTest, KeysFillRowByRowAndTheNewArticleKeyFollowsTheLastArticle) {
  struct Caso {
    int articulos;
    bool nuevo;
    int16_t paginas;
  };
  // The new-article key counts as a key: 30 articles fill one page, 30 and the key make 31 and
  // need a second, 61 and the key make 62 and need three.
  const Caso casos[] = {
      {0, false, 0}, {0, true, 1}, {30, false, 1}, {30, true, 2}, {31, false, 2}, {61, true, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.articulos) + (c.nuevo ? " with the new-article key" : ""));
    // The cases share one database, so the articles of the case before must go first or the counts
    // would add up.
    base_.Ejecuta("DELETE FROM MaestroArticulos");
    base_.InsertaVarios(c.articulos);
    // A mixer and an article not for sale of the family get no key.
    ArticuloPrueba mezcla;
    mezcla.Codigo = "MEZ";
    mezcla.TipoArticulo = "C";
    base_.Inserta(mezcla);
    ArticuloPrueba retirado;
    retirado.Codigo = "RET";
    retirado.Vendible = 0;
    base_.Inserta(retirado);
    ajustes().ArticuloNuevoFam = c.nuevo;
    // A leftover offset and both paging keys shown, so the values checked below have to be set by
    // the call.
    paginas().DesplazamientoArticulos = 4;
    frm().Command6.SetVisible(true);
    frm().Command4.SetVisible(true);

    DimensionaArticulos(p(), "01");

    EXPECT_EQ(paginas().FilasArticulos, c.paginas);
    EXPECT_EQ(paginas().DesplazamientoArticulos, 0);
    // With no page to count, the table still has the size of one: 0 pages give 6, 3 pages give 18.
    EXPECT_EQ(paginas().ArticulosPagina->UltimaPosicion(), 6 * std::max<int>(c.paginas, 1));
    EXPECT_FALSE(frm().Command6.Visible());
    EXPECT_EQ(frm().Command4.Visible(), c.paginas > 1);
    for (int i = 0; i < c.articulos; ++i) {
      ASSERT_EQ(base_.Enesimo(i).Codigo, ArticulosPrueba::Codigo(i + 1)) << i;
    }
    // The place right after the last article holds the new-article key or nothing. For 30 articles
    // without the key it is place 30, row 0 and column 5, which lies beyond the one page counted
    // and must still read as empty.
    const BotonArticulo& siguiente = base_.Enesimo(c.articulos);
    EXPECT_EQ(siguiente.Codigo, c.nuevo ? kCodigoArticuloNuevo : "");
    if (c.nuevo) {
      EXPECT_EQ(siguiente.TipoArticulo, "NUEVO");
      EXPECT_EQ(siguiente.Descripcion, "NUEVO Articulo");
      EXPECT_EQ(siguiente.DescripcionTactil, "NUEVO Articulo");
      EXPECT_EQ(siguiente.CodigoFamilia, "00");
      EXPECT_EQ(siguiente.Foto, "SINFOTO");
      EXPECT_EQ(siguiente.Color, "255");
      EXPECT_EQ(siguiente.ColorTexto, "0");
      EXPECT_EQ(siguiente.Pvp1, 0);
      EXPECT_FALSE(siguiente.Calificador);
    }
    EXPECT_EQ(base_.LogDe("DimensionaArticulos"), std::vector<std::string>{});
  }
  // The 31st article is the first key of page 2.
  base_.Ejecuta("DELETE FROM MaestroArticulos");
  base_.InsertaVarios(31);
  DimensionaArticulos(p(), "01");
  EXPECT_EQ(base_.Boton(0, 5).Codigo, "A031");
}

TEST_F(PaginasArticulosTest, EveryFieldComesFromItsColumnAndNullColumnsTakeTheirDefaults) {
  // The day stock columns reach the key only while this switch is on; the end of the test turns it
  // off and expects zeros from the same rows.
  ajustes().ControlStockDia = true;
  ArticuloPrueba lleno;
  lleno.Foto = base_.Foto();
  lleno.StockMax = 1;
  lleno.PararCantidad = 1;
  base_.Inserta(lleno);
  ArticuloPrueba nulos;
  nulos.Codigo = "102";
  nulos.orden = 2;
  // A Null in one of these columns must not raise the error that a Null price does.
  for (Variant* v : {&nulos.Color, &nulos.ColorTexto, &nulos.Foto, &nulos.LugarPreparacion,
                     &nulos.Puntos, &nulos.StockMax, &nulos.StockDia, &nulos.MinimoDia}) {
    *v = Variant::Null();
  }
  base_.Inserta(nulos);

  DimensionaArticulos(p(), "01");

  const BotonArticulo& a = base_.Boton(0, 0);
  EXPECT_EQ(a.Codigo, "101");
  EXPECT_EQ(a.CodigoFamilia, "01");
  EXPECT_EQ(a.Descripcion, "Ensalada verde");
  EXPECT_EQ(a.DescripcionTactil, "Ensalada");
  EXPECT_EQ(a.TipoArticulo, "N");
  EXPECT_EQ(a.LugarPreparacion, "COCINA");
  EXPECT_EQ(a.Foto, base_.Foto());
  EXPECT_EQ(a.Color, "65280");
  EXPECT_EQ(a.ColorTexto, "16777215");
  const double pvp[] = {a.Pvp1, a.Pvp2, a.Pvp3, a.Pvp4, a.Pvp5,
                        a.Pvp6, a.Pvp7, a.Pvp8, a.Pvp9, a.Pvp10};
  // The ten prices differ, from 8.5 for PVP1 up to 17.5 for PVP10, so a price read from another's
  // column would show.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pvp[i], 8.5 + i) << "PVP" << i + 1;
  EXPECT_TRUE(a.PararCantidad);
  EXPECT_TRUE(a.Calificador);
  EXPECT_TRUE(a.Perecedero);
  EXPECT_TRUE(a.StockMax);
  EXPECT_EQ(a.IvaArticulo, 10);
  EXPECT_EQ(a.Puntos, 3);
  EXPECT_EQ(a.StockDia, 20);
  EXPECT_EQ(a.CantidadRestarDia, 1);
  EXPECT_EQ(a.MinimoDia, 5);
  EXPECT_EQ(a.StockActualDia, 12);

  const BotonArticulo& b = base_.Boton(0, 1);
  EXPECT_EQ(b.Codigo, "102");
  EXPECT_EQ(b.Color, "5237992");
  EXPECT_EQ(b.ColorTexto, "0");
  EXPECT_EQ(b.Foto, "SINFOTO");
  EXPECT_EQ(b.LugarPreparacion, "0");
  EXPECT_EQ(b.Puntos, 0);
  EXPECT_FALSE(b.StockMax);
  // A Null day stock zeroes all four, whatever the others hold.
  EXPECT_EQ(b.StockDia, 0);
  EXPECT_EQ(b.CantidadRestarDia, 0);
  EXPECT_EQ(b.StockActualDia, 0);
  // Null columns with a default are no error.
  EXPECT_EQ(base_.LogDe("DimensionaArticulos"), std::vector<std::string>{});
  EXPECT_EQ(base_.Mensajes(), std::vector<std::string>{});

  // Without the day stock control the four stay 0 whatever the columns.
  ajustes().ControlStockDia = false;
  DimensionaArticulos(p(), "01");
  EXPECT_EQ(base_.Boton(0, 0).StockDia, 0);
  EXPECT_EQ(base_.Boton(0, 0).MinimoDia, 0);
  EXPECT_EQ(base_.Boton(0, 0).StockActualDia, 0);
  EXPECT_EQ(base_.Boton(0, 0).CantidadRestarDia, 0);
}

TEST_F(PaginasArticulosTest, OnlyAStockMaxOfOneSellsByWeightAndOnlyPicturesInTheFolderShow) {
  // The file exists, but beside the imagenes folder and not in it, so its refusal below is due to
  // where it lies and not to a missing file.
  EscribirTodo(base_.prueba().Fichero("fuera.jpg"), "jpg");
  struct Caso {
    Variant stock_max;
    Variant foto;
    bool por_peso;
    std::string foto_boton;
  };
  // StockMax counts as true for 1, integer or floating, but not for -1, 2, 0 or Null, so it is no
  // plain nonzero test. The pictures refused include a file that is not there, one outside the
  // folder, and a path that begins with the folder but climbs out through "..".
  const Caso casos[] = {
      {1, base_.Foto(), true, base_.Foto()},
      {-1, "SINFOTO", false, "SINFOTO"},
      {2, Variant::Null(), false, "SINFOTO"},
      {0, RutaAplicacion(p()) + "\\imagenes\\falta.jpg", false, "SINFOTO"},
      {Variant::Null(), RutaAplicacion(p()) + "\\fuera.jpg", false, "SINFOTO"},
      {1.0, RutaAplicacion(p()) + "\\imagenes\\..\\fuera.jpg", true, "SINFOTO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(platform::DebugString(c.stock_max) + " " + platform::DebugString(c.foto));
    base_.Ejecuta("DELETE FROM MaestroArticulos");
    ArticuloPrueba a;
    a.StockMax = c.stock_max;
    a.Foto = c.foto;
    base_.Inserta(a);
    DimensionaArticulos(p(), "01");
    EXPECT_EQ(base_.Boton(0, 0).StockMax, c.por_peso);
    EXPECT_EQ(base_.Boton(0, 0).Foto, c.foto_boton);
  }
}

// An unreadable column is skipped on its own: its field stays at 0, while the fields read after it
// and the next article are still filled. The quick products behave otherwise and stop at the first
// one.
TEST_F(PaginasArticulosTest, AColumnThatCannotBeReadLeavesItsFieldEmptyAndTheBuildGoesOn) {
  ArticuloPrueba a;
  a.PVP[2] = Variant::Null();
  base_.Inserta(a);
  ArticuloPrueba b;
  b.Codigo = "102";
  b.orden = 2;
  base_.Inserta(b);

  DimensionaArticulos(p(), "01");

  EXPECT_EQ(base_.Boton(0, 0).Pvp3, 0);
  EXPECT_EQ(base_.Boton(0, 0).Pvp4, 11.5);
  EXPECT_EQ(base_.Boton(0, 0).TipoArticulo, "N");
  EXPECT_EQ(base_.Boton(0, 1).Codigo, "102");
  EXPECT_EQ(base_.Boton(0, 1).Pvp3, 10.5);
  // One bad column gives one log entry, the procedure's name and the error text joined without a
  // space. The message on the screen keeps the runtime's wording out.
  ASSERT_EQ(base_.LogDe("DimensionaArticulos").size(), 1u);
  EXPECT_EQ(base_.LogDe("DimensionaArticulos")[0], "DimensionaArticulosInvalid use of Null");
  EXPECT_EQ(base_.Mensajes(),
            std::vector<std::string>{"No se pueden mostrar los articulos de la familia: fallo "
                                     "interno del programa"});
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
}

TEST_F(PaginasArticulosTest, AFailedQueryCountsNoPageButStillLaysTheNewArticleKey) {
  base_.InsertaVarios(3);
  ajustes().ArticuloNuevoFam = true;
  // The family's query names a column the table no longer has.
  base_.Ejecuta("ALTER TABLE MaestroArticulos RENAME COLUMN Vendible TO Retirado");

  DimensionaArticulos(p(), "01");

  // The new-article key is laid at the first place although no page is counted for it, and the
  // three articles in the table are not shown.
  EXPECT_EQ(paginas().FilasArticulos, 0);
  EXPECT_EQ(base_.Boton(0, 0).Codigo, kCodigoArticuloNuevo);
  // Each step that needs the result reports; nothing reads as a lost
  // connection.
  EXPECT_EQ(base_.Mensajes(),
            (std::vector<std::string>{
                "No se pueden mostrar los articulos de la familia: error en la base de datos",
                "No se pueden mostrar los articulos de la familia: el dato ya no está en la base "
                "de datos",
                "No se pueden mostrar los articulos de la familia: el dato ya no está en la base "
                "de datos"}));
  EXPECT_EQ(base_.LogDe("DimensionaArticulos").front(),
            "DimensionaArticulosInvalid column name 'vendible'.");
}

TEST_F(PaginasArticulosTest, AnotherFamilyReplacesEveryKeyAndTheOrderMayFollowTheTouchText) {
  // 35 articles put keys on a second page, which the shorter family 02 has to clear.
  base_.InsertaVarios(35, "01");
  ArticuloPrueba b;
  b.CodigoFamilia = "02";
  b.Codigo = "B1";
  b.Descripcion = "Zumo";
  b.DescripcionTactil = "Agua";
  base_.Inserta(b);
  // Both articles have the same order value, so the text decides: by Descripcion "Agua" puts B2
  // first, by DescripcionTactil it puts B1 first.
  b.Codigo = "B2";
  b.Descripcion = "Agua";
  b.DescripcionTactil = "Zumo";
  base_.Inserta(b);
  DimensionaArticulos(p(), "01");
  paginas().DesplazamientoArticulos = 1;

  DimensionaArticulos(p(), "02");
  EXPECT_EQ(paginas().DesplazamientoArticulos, 0);
  EXPECT_EQ(paginas().FilasArticulos, 1);
  EXPECT_EQ(base_.Boton(0, 0).Codigo, "B2");
  EXPECT_EQ(base_.Boton(0, 1).Codigo, "B1");
  EXPECT_EQ(base_.Boton(0, 2).Codigo, "");
  EXPECT_EQ(base_.Boton(1, 0).Codigo, "");

  p().Parte<AjustesGlobalesDatos>().OrdenacionDtactil = true;
  DimensionaArticulos(p(), "02");
  EXPECT_EQ(base_.Boton(0, 0).Codigo, "B1");
  EXPECT_EQ(base_.Boton(0, 1).Codigo, "B2");
}

// --- The quick products. ---

class ArticulosRapidosTest : public PaginasArticulosTest {
 protected:
  ArticulosRapidosTest() {
    // The place of the current table is 002; products are matched against it, and those marked "T"
    // pass as well.
    CargaLugarCon(base_.sesion(), [&](LugarMesa& l) { l.LugarServicioMesa = "002"; });
    // Window "M" from 10:00 to 12:00, window "N" from 20:00.
    auto hora = [](int h) { return DateTime::FromCivil(1899, 12, 30, h, 0); };
    p().Parte<HorariosMemoria>().HorariosRapidos = {
        {}, {hora(10), hora(12), "M"}, {hora(20), hora(23), "N"}};
  }
};

TEST_F(ArticulosRapidosTest, TheHourAndThePlaceChooseTheProductsAndNoneMayBeForSale) {
  ArticuloPrueba a;
  const char* codigos[] = {"R1", "R2", "R3", "R4", "R5"};
  // R1 is not for sale and R2 is of type C, both of which DimensionaArticulos leaves out; here
  // they get a key all the same.
  for (int i = 0; i < 5; ++i) {
    a.Codigo = codigos[i];
    a.orden = i;
    a.CodigoFamilia = "09";
    a.Vendible = i == 0 ? 0 : 1;
    a.TipoArticulo = i == 1 ? "C" : "N";
    // No product reads Perecedero: a Null there stops nothing.
    a.Perecedero = Variant::Null();
    base_.Inserta(a);
  }
  base_.Rapido("R1", "M", "002");
  base_.Rapido("R2", "M", "T");
  base_.Rapido("R3", "M", "001");
  base_.Rapido("R4", "N", "002");
  base_.Rapido("R5", "N", "T");
  struct Caso {
    int hora;
    std::vector<std::string> codigos;
  };
  // At 11 window M holds: R1 matches the place, R2 passes with "T", and R3 belongs to place 001
  // and stays out. At 21 window N leaves R4 and R5.
  const Caso casos[] = {
      {11, {"R1", "R2"}},
      {21, {"R4", "R5"}},
      // No window holds the time: every product, whatever its window and place.
      {15, {"R1", "R2", "R3", "R4", "R5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hora);
    // The clock's date is far from the windows' 1899 one, so a match rests on the time of day.
    base_.prueba().reloj().SetNow(DateTime::FromCivil(2026, 12, 15, c.hora, 0, 0));
    frm().TxtCodigo.SetText("999");
    DimensionaArticulosRapidos(p());
    std::vector<std::string> vistos;
    for (int i = 0; i < 30 && !base_.Enesimo(i).Codigo.empty(); ++i) {
      vistos.push_back(base_.Enesimo(i).Codigo);
      EXPECT_FALSE(base_.Enesimo(i).Perecedero);
      EXPECT_EQ(base_.Enesimo(i).Puntos, 3);
    }
    EXPECT_EQ(vistos, c.codigos);
    EXPECT_EQ(paginas().FilasArticulos, 1);
    EXPECT_EQ(frm().TxtCodigo.Text(), "");
  }
  EXPECT_EQ(base_.LogDe("DimensionaArticulosRapidos"), std::vector<std::string>{});
}

TEST_F(ArticulosRapidosTest, SixtyOneProductsMakeThreePagesAndNoneMakesOneEmptyPage) {
  DimensionaArticulosRapidos(p());
  EXPECT_EQ(paginas().FilasArticulos, 0);
  EXPECT_EQ(paginas().ArticulosPagina->UltimaPosicion(), 6);
  EXPECT_FALSE(frm().Command4.Visible());

  base_.InsertaVarios(61, "07");
  for (int i = 1; i <= 61; ++i) base_.Rapido(ArticulosPrueba::Codigo(i), "M", "T");
  // The new-article key never joins the quick products.
  ajustes().ArticuloNuevoFam = true;
  frm().Command6.SetVisible(true);
  DimensionaArticulosRapidos(p());
  EXPECT_EQ(paginas().FilasArticulos, 3);
  EXPECT_TRUE(frm().Command4.Visible());
  EXPECT_FALSE(frm().Command6.Visible());
  // A061 is place 60, two full pages on: row 0, column 10. A060 is place 59, the last of page 2:
  // row 5, column 9.
  EXPECT_EQ(base_.Boton(0, 10).Codigo, "A061");
  EXPECT_EQ(base_.Boton(0, 11).Codigo, "");
  EXPECT_EQ(base_.Boton(5, 9).Codigo, "A060");
}

TEST_F(ArticulosRapidosTest, TheFirstUnreadableColumnEndsTheBuildAndAFailedQueryKeepsTheKeys) {
  base_.InsertaVarios(14, "07");
  // The Null sits in the middle of the twelfth product, with two more after it, which separates
  // what was read before the stop from what was not.
  base_.Ejecuta("UPDATE MaestroArticulos SET PVP3 = NULL WHERE Codigo = 'A012'");
  for (int i = 1; i <= 14; ++i) base_.Rapido(ArticulosPrueba::Codigo(i), "M", "T");
  DimensionaArticulosRapidos(p());
  // A011 is complete up to PVP10. A012 keeps what was read before PVP3, its type, read later, is
  // empty, and A013 gets no key.
  EXPECT_EQ(base_.Enesimo(10).Pvp10, 17.5);
  EXPECT_EQ(base_.Enesimo(11).Codigo, "A012");
  EXPECT_EQ(base_.Enesimo(11).Pvp2, 9.5);
  EXPECT_EQ(base_.Enesimo(11).Pvp3, 0);
  EXPECT_EQ(base_.Enesimo(11).TipoArticulo, "");
  EXPECT_EQ(base_.Enesimo(12).Codigo, "");
  EXPECT_EQ(base_.LogDe("DimensionaArticulosRapidos"),
            std::vector<std::string>{"DimensionaArticulosRapidosInvalid use of Null"});
  EXPECT_EQ(base_.Mensajes(),
            std::vector<std::string>{"Articulos Rapidos .fallo interno del programa"});

  // A query that fails leaves what the keys held.
  const auto antes = paginas().ArticulosPagina;
  // A build that gets its result resets the offset and clears the code box, so these two values
  // show that neither is touched before the query succeeds.
  paginas().DesplazamientoArticulos = 1;
  frm().TxtCodigo.SetText("A003");
  base_.Ejecuta("DROP TABLE ProductosRapidos");
  DimensionaArticulosRapidos(p());
  EXPECT_EQ(paginas().ArticulosPagina, antes);
  EXPECT_EQ(paginas().DesplazamientoArticulos, 1);
  EXPECT_EQ(frm().TxtCodigo.Text(), "A003");
  EXPECT_EQ(base_.Mensajes().size(), 2u);
}

}  // namespace
