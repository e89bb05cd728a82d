/*
 * Opens the shop's size-and-colour dialog through the dialog host and checks its grid, its labels
 * and the component codes it leaves behind. A test builds the master article with Maestro, writes
 * the request with Pide and then shows the dialog. What the user does runs while the dialog is up;
 * the codes are read afterwards from ComponentesCombinado, which outlives the form. Maestro
 * inserts fixed extras, so it runs once per test, while Pide comes again before each showing.
 */
#include "dialogos/combinado_tienda.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comun/errores_prueba.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/teclas_prueba.h"
#include "masterdata/familias_articulos.h"
#include "masterdata/maestros_prueba.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "platform/variant.h"

namespace {

using platform::Variant;
using Celda = std::pair<int32_t, int32_t>;

// A shop installation: the master article CAM (CAMISETA) in the sizes of
// extras group 1 (rows S, M, L, by article order) and the colours of group
// 2 (columns ROJO, AZUL). Of the six combinations, CAMMA and CAMLR are not
// articles. Each combination's price of tariff n is n + 0.5.
class CombinadoTiendaTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  DatosCombinadoTienda& Datos() { return p().Parte<DatosCombinadoTienda>(); }

  // Every article gets the same ten prices, so the price in a cell tells which tariff was read,
  // not which article.
  void Articulo(const std::string& codigo, const std::string& descripcion, int orden) {
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, "
        "Vendible, orden, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10) VALUES (?, "
        "?, ?, 'N', 1, ?, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5)",
        {codigo, descripcion, descripcion, orden});
  }
  // An extra is an article as well: Extras holds only the group and the code, so the heading text
  // and the sort order come from the article's row.
  void Extra(int grupo, const std::string& codigo, const std::string& descripcion, int orden) {
    Articulo(codigo, descripcion, orden);
    base_.Ejecuta("INSERT INTO Extras (codextras, CodArticulo) VALUES (?, ?)", {grupo, codigo});
  }
  // The master article `codigo` with its sizes and colours, and the
  // articles in memory as the start-up leaves them.
  void Maestro(const std::string& codigo, Variant tallas = 1, Variant colores = 2) {
    Articulo(codigo, "CAMISETA", 0);
    // codextras names the size group, which gives the rows, and loca the colour group, which gives
    // the columns.
    base_.Ejecuta("INSERT INTO escandallos (codigo, codextras, loca) VALUES (?, ?, ?)",
                  {codigo, tallas, colores});
    // Inserted out of order on purpose: the grid can show S, M, L and ROJO, AZUL only by sorting
    // on the article order.
    Extra(1, "L", "TALLA L", 3);
    Extra(1, "S", "TALLA S", 1);
    Extra(1, "M", "TALLA M", 2);
    Extra(2, "A", "AZUL", 5);
    Extra(2, "R", "ROJO", 4);
    // A combination's code is the master code, the size code and the colour code joined: CAM + S +
    // R is CAMSR.
    for (const char* combinacion : {"SR", "SA", "MR", "LA"}) {
      Articulo(codigo + combinacion, codigo + combinacion, 9);
    }
    // Comes after the inserts, because it loads the articles from the database into memory.
    ProgresoGrabado progreso;
    CargaFamiliasArticulos(p(), progreso);
  }
  // The tariff is passed as text, so a test can also ask for one that is not a number.
  void Pide(const std::string& codigo, double cantidad, const std::string& tarifa = "1") {
    Datos().CodigoArticulo = codigo;
    Datos().DescripcionArticuloMaster = "CAMISETA";
    Datos().CantidadArticulo = cantidad;
    Datos().TarifaAplicar = tarifa;
  }

  // Shows the dialog through the dialog host; the user does `accion` on
  // it. A dialog the action leaves open is closed and the test fails.
  void Muestra(std::function<void(FrmCombinadoTienda&)> accion) {
    // Registered before the dialog is shown: the modal call runs the action and returns once the
    // dialog is gone.
    p().Pantalla().user().When("FrmCombinadoTienda", [accion](platform::Form& f) {
      accion(static_cast<FrmCombinadoTienda&>(f));
      FallaSiSigueAbierto(f);
    });
    p().Parte<AnfitrionDialogos>().MuestraModal("FrmCombinadoTienda");
  }
  // The dialog's answer: slot 0 stays empty and the units follow from slot 1, one code each,
  // repeated when a cell is pressed twice.
  std::vector<std::string>& Componentes() { return p().Nucleo().ComponentesCombinado; }

  BaseMaestros base_;
};

TEST_F(CombinadoTiendaTest, TheGridShowsSizesByColoursAndBlackCellsForMissingOnes) {
  Maestro("CAM");
  Pide("CAM", 2);
  Muestra([](FrmCombinadoTienda& f) {
    EXPECT_EQ(f.CodTalla1, "1");
    EXPECT_EQ(f.CodTalla2, "2");
    const platform::FlexGrid& g = f.MshTallaColor;
    ASSERT_EQ(g.Rows(), 4);
    ASSERT_EQ(g.Cols(), 3);
    std::vector<std::vector<std::string>> textos;
    for (int32_t i = 0; i < g.Rows(); ++i) {
      textos.emplace_back();
      for (int32_t j = 0; j < g.Cols(); ++j) textos.back().push_back(g.TextMatrix(i, j));
    }
    EXPECT_EQ(textos, (std::vector<std::vector<std::string>>{{"", "ROJO", "AZUL"},
                                                             {"TALLA S", "Pvp 1,5", "Pvp 1,5"},
                                                             {"TALLA M", "Pvp 1,5", ""},
                                                             {"TALLA L", "", "Pvp 1,5"}}));
    // The cell properties read below belong to the current cell, so row and column are set first.
    // Cell (2, 2) is TALLA M in AZUL, the missing CAMMA, and is black; (2, 1) is CAMMR and is not.
    f.MshTallaColor.SetRow(2);
    f.MshTallaColor.SetCol(2);
    EXPECT_EQ(f.MshTallaColor.CellBackColor(), 0);
    f.MshTallaColor.SetCol(1);
    EXPECT_NE(f.MshTallaColor.CellBackColor(), 0);
    EXPECT_EQ(f.MshTallaColor.CellAlignment(), platform::FlexGrid::kAlignCenterCenter);
    // Heading column and row count too: three equal columns and four equal rows fill the grid.
    EXPECT_EQ(f.MshTallaColor.ColWidth(2), f.MshTallaColor.Width() / 3);
    EXPECT_EQ(f.MshTallaColor.RowHeight(3), f.MshTallaColor.Height() / 4);
    EXPECT_EQ(f.Label1.Caption(), " Tallas & colores de CAMISETA");
    EXPECT_EQ(f.Label2.Caption(), "0 de 2");
    EXPECT_EQ(f.SonicClickUltra1.Caption(), "Borrar");
    f.SonicClickUltra2.Click();
  });
}

TEST_F(CombinadoTiendaTest, TheCodesComeOutInCellOrderOnceTheUnitsAreChosen) {
  struct Caso {
    const char* nombre;
    double cantidad;
    std::vector<Celda> pulsaciones;
    // Presses after which the dialog had closed; 0 when it stayed open and
    // the user left with "Salir".
    size_t cerrado_tras;
    // The labels last seen while it was open.
    std::string contador;
    std::string titulo;
    std::vector<std::string> componentes;
  };
  // With 2.5 units the second press leaves 2, still short of 2.5, so a third is needed and three
  // codes come out. Leaving early gives blank slots instead: three for 2.5 as for 2, slot 0 and
  // two units. The title names only the last cell pressed, colour before size.
  const Caso casos[] = {
      {"one unit", 1, {{2, 1}}, 1, "0 de 1", " Tallas & colores de CAMISETA", {"", "CAMMR"}},
      {"row then column, not press order",
       3,
       {{3, 2}, {1, 1}, {3, 2}},
       3,
       "2 de 3",
       " Tallas & colores de CAMISETA ROJO TALLA S",
       {"", "CAMSR", "CAMLA", "CAMLA"}},
      {"a fractional quantity takes one unit more",
       2.5,
       {{1, 2}, {1, 1}, {1, 2}},
       3,
       "2 de 2,5",
       " Tallas & colores de CAMISETA ROJO TALLA S",
       {"", "CAMSR", "CAMSA", "CAMSA"}},
      {"headings and black cells change nothing",
       2,
       {{0, 1}, {1, 0}, {0, 0}, {2, 2}, {3, 1}},
       0,
       "0 de 2",
       " Tallas & colores de CAMISETA",
       {"", "", ""}},
      {"leaving with units chosen",
       2.5,
       {{1, 1}},
       0,
       "1 de 2,5",
       " Tallas & colores de CAMISETA ROJO TALLA S",
       {"", "", ""}},
  };
  Maestro("CAM");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Pide("CAM", caso.cantidad);
    // A leftover answer, which the dialog must replace even when the user leaves without choosing.
    Componentes() = {"VIEJO"};
    // Only "Salir" sets it, and nothing clears it.
    p().Nucleo().Cancelado = caso.cerrado_tras != 0;
    size_t cerrado_tras = 0;
    std::string contador;
    std::string titulo;
    Muestra([&](FrmCombinadoTienda& f) {
      contador = f.Label2.Caption();
      titulo = f.Label1.Caption();
      for (size_t k = 0; k < caso.pulsaciones.size(); ++k) {
        f.MshTallaColor.ClickCell(caso.pulsaciones[k].first, caso.pulsaciones[k].second);
        // The closing press ends the action here, so the labels kept are those from before it: a
        // single unit ends with "0 de 1".
        if (!f.HasWindow()) {
          cerrado_tras = k + 1;
          return;
        }
        contador = f.Label2.Caption();
        titulo = f.Label1.Caption();
      }
      f.SonicClickUltra2.Click();
    });
    EXPECT_EQ(cerrado_tras, caso.cerrado_tras);
    EXPECT_EQ(contador, caso.contador);
    EXPECT_EQ(titulo, caso.titulo);
    EXPECT_EQ(Componentes(), caso.componentes);
    // Holds for two reasons: after a closing press the flag keeps the true set above, and after
    // "Salir" it has gone from false to true.
    EXPECT_TRUE(p().Nucleo().Cancelado);
  }
}

TEST_F(CombinadoTiendaTest, BorrarStartsTheCountAgainWithoutClosing) {
  Maestro("CAM");
  Pide("CAM", 2);
  Muestra([](FrmCombinadoTienda& f) {
    f.MshTallaColor.ClickCell(1, 1);
    EXPECT_EQ(f.Label2.Caption(), "1 de 2");
    f.SonicClickUltra1.Click();
    EXPECT_TRUE(f.HasWindow());
    EXPECT_EQ(f.Label2.Caption(), "0 de 2");
    EXPECT_EQ(f.Label1.Caption(), " Tallas & colores de CAMISETA");
    f.MshTallaColor.ClickCell(3, 2);
    EXPECT_TRUE(f.HasWindow()) << "the unit before Borrar no longer counts";
    f.MshTallaColor.ClickCell(1, 2);
  });
  // CAMSR, pressed before Borrar, is gone; the other two come in cell order although CAMLA was
  // pressed first.
  EXPECT_EQ(Componentes(), (std::vector<std::string>{"", "CAMSA", "CAMLA"}));
}

TEST_F(CombinadoTiendaTest, TheTariffChoosesThePriceAndAnyOtherTextShowsZero) {
  struct Caso {
    const char* tarifa;
    const char* texto;
  };
  // The text must match a tariff exactly: " 2" shows zero although it would convert to the number
  // 2.
  const Caso casos[] = {{"1", "Pvp 1,5"}, {"3", "Pvp 3,5"}, {"10", "Pvp 10,5"}, {"0", "Pvp 0"},
                        {"11", "Pvp 0"},  {"", "Pvp 0"},    {" 2", "Pvp 0"}};
  Maestro("CAM");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tarifa);
    Pide("CAM", 1, caso.tarifa);
    Muestra([&](FrmCombinadoTienda& f) {
      EXPECT_EQ(f.MshTallaColor.TextMatrix(1, 1), caso.texto);
      // A missing combination stays blank under every tariff and never shows "Pvp 0".
      EXPECT_EQ(f.MshTallaColor.TextMatrix(3, 1), "");
      f.SonicClickUltra2.Click();
    });
  }
}

TEST_F(CombinadoTiendaTest, AMasterCodeWithAQuoteReachesTheDatabaseAsAValue) {
  Maestro("O'B");
  // Discards the statements logged while setting up, so that the count below covers the dialog
  // alone.
  base_.Sentencias();
  Pide("O'B", 1);
  Muestra([](FrmCombinadoTienda& f) { f.MshTallaColor.ClickCell(1, 2); });
  EXPECT_EQ(Componentes(), (std::vector<std::string>{"", "O'BSA"}));
  const std::vector<std::string> sentencias = base_.Sentencias();
  ASSERT_EQ(sentencias.size(), 3u);
  EXPECT_EQ(sentencias[0], "select * from escandallos where codigo=?");
  // The code travels as a parameter; if it were pasted into the text, its quote would end the SQL
  // string early.
  for (const std::string& sql : sentencias) EXPECT_EQ(sql.find("O'B"), std::string::npos) << sql;
}

TEST_F(CombinadoTiendaTest, ALoadingFailureReachesTheCaller) {
  struct Caso {
    const char* nombre;
    std::string codigo;
    Variant colores;
    double cantidad;
    int32_t error;
    // Shows how far loading got: VIEJO means it failed before the answer was reset, {"", ""} that
    // the slots for one unit were already laid out.
    std::vector<std::string> componentes;
  };
  const Caso casos[] = {
      {"no row in escandallos", "OTRO", 2, 1, platform::kNoCurrentRecord, {"VIEJO"}},
      {"no colour group", "CAM", Variant::Null(), 1, platform::kInvalidUseOfNull, {"VIEJO"}},
      // The group is emptied before the grid is loaded.
      {"an empty colour group", "CAM", "", 1, platform::kCommandError, {"", ""}},
      {"a colour group that is no number", "CAM", "2 OR 1=1", 1, platform::kCommandError, {"", ""}},
      {"a negative quantity", "CAM", 2, -1, platform::kSubscriptOutOfRange, {"VIEJO"}},
  };
  Maestro("CAM");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Written on each round, so that no case inherits the colour group of the one before.
    base_.Ejecuta("UPDATE escandallos SET loca = ?", {caso.colores});
    Pide(caso.codigo, caso.cantidad);
    Componentes() = {"VIEJO"};
    // No user action is registered, since the error leaves the modal call before there is anything
    // to press.
    EXPECT_EQ(ErrorDe([&] { p().Parte<AnfitrionDialogos>().MuestraModal("FrmCombinadoTienda"); }),
              caso.error);
    EXPECT_EQ(Componentes(), caso.componentes);
  }
}

}  // namespace
