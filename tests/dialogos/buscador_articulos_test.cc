// The article search opened by the sales screen's search key: the article
// touched is entered as a typed code; a cancelled search enters nothing.

#include "dialogos/buscador_articulos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/estado_nucleo.h"
#include "entry/entrada_tactil_prueba.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/articulos_memoria.h"
#include "platform/screen.h"

namespace {

class BuscadorArticulosTest : public ::testing::Test {
 protected:
  BuscadorArticulosTest() {
    base_.Sql(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, "
        "CodigoFamilia, LugarPreparacion, PVP1, Vendible, PararCantidad, Calificador, StockMax, "
        "Puntos, IVAarticulo) VALUES ('401', 'Caña', 'Caña', 'N', '01', '0', 2.5, 1, 0, 0, 0, 0, "
        "10), ('402', 'Tostada', 'Tosta', 'N', '01', '0', 3, 1, 0, 0, 0, 0, 10)");
    std::vector<DatosArticulo>& memoria = p().Parte<ArticulosMemoria>().ArticulosEnMemoria;
    memoria = {DatosArticulo{}, Articulo("401", "Caña", "Caña"),
               Articulo("402", "Tostada", "Tosta"), Articulo("510", "Café solo", "Cafe")};
  }
  static DatosArticulo Articulo(const std::string& codigo, const std::string& descripcion,
                                const std::string& tactil) {
    DatosArticulo a;
    a.Codigo = codigo;
    a.Descripcion = descripcion;
    a.DescripcionTactil = tactil;
    return a;
  }

  Programa& p() { return base_.p(); }
  // The search key pressed; the user does `usuario` on the search, which
  // must close it.
  void Busca(std::function<void(FrmBuscarArticulos&)> usuario) {
    p().Pantalla().user().When(kBuscadorArticulos, [usuario](platform::Form& f) {
      usuario(static_cast<FrmBuscarArticulos&>(f));
    });
    base_.frm().fpBtn1.Click();
  }
  static std::vector<std::string> Vistos(const FrmBuscarArticulos& f) {
    std::vector<std::string> vistos;
    for (int16_t k = 0; k < FrmBuscarArticulos::kArticulosPorPagina; ++k) {
      if (f.Articulos[k].Visible()) vistos.push_back(f.Articulos[k].Caption());
    }
    return vistos;
  }
  // Key of the touch keyboard that types `c` (row by row, ten a row).
  static int16_t Tecla(char c) {
    const std::string filas = "1234567890QWERTYUIOP";
    return static_cast<int16_t>(filas.find(c));
  }

  EntradaTactilPrueba base_;
};

TEST_F(BuscadorArticulosTest, TheArticleTouchedIsEnteredAsATypedCode) {
  std::vector<std::string> todos, filtrados;
  int16_t puntero = -1;
  p().Pantalla().SetMousePointer(platform::kPointerHourglass);
  Busca([&](FrmBuscarArticulos& f) {
    puntero = p().Pantalla().MousePointer();
    todos = Vistos(f);
    // "TO" then "S" on the keyboard, the last one deleted and typed again.
    f.Teclas[Tecla('T')].Click();
    f.Teclas[Tecla('O')].Click();
    f.TxtBusqueda.SetText(f.TxtBusqueda.Text() + "s");
    f.Teclas[FrmBuscarArticulos::kTeclas - 1].Click();
    f.TxtBusqueda.SetText(f.TxtBusqueda.Text() + "S");
    filtrados = Vistos(f);
    f.Articulos[0].Click();
  });
  EXPECT_EQ(puntero, platform::kPointerDefault) << "the search gives the pointer back";
  EXPECT_EQ(todos, (std::vector<std::string>{"Caña\n401", "Tostada\n402", "Café solo\n510"}));
  EXPECT_EQ(filtrados, std::vector<std::string>{"Tostada\n402"});
  EXPECT_FALSE(p().Nucleo().Cancelado);
  const std::vector<EntradaTactilPrueba::LineaGuardada> lineas = base_.Guardadas();
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0].descripcion, "Tostada");
  EXPECT_EQ(lineas[0].precio, 3);
}

TEST_F(BuscadorArticulosTest, ACancelledSearchEmptiesTheCodeBoxAndEntersNothing) {
  for (const bool por_salir : {true, false}) {
    SCOPED_TRACE(por_salir ? "Salir" : "closed");
    // What an earlier dialog left must not read as a choice.
    p().Nucleo().Cancelado = false;
    base_.frm().TxtCodigo.SetText("402");
    Busca([&](FrmBuscarArticulos& f) {
      if (por_salir) {
        f.CmdSalir.Click();
      } else {
        f.Dismiss();
      }
    });
    EXPECT_TRUE(p().Nucleo().Cancelado);
    EXPECT_EQ(base_.frm().TxtCodigo.Text(), "");
    EXPECT_TRUE(base_.Guardadas().empty());
  }
}

}  // namespace
