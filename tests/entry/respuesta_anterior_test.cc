// No answer left by an earlier dialog decides an entry: after the drawer,
// table-plan or closing key has left Cancelado set, every kind of article
// typed or touched on the code box is written as its own prompts answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "data/conexion.h"
#include "entry/combinados.h"
#include "entry/tecleado_prueba.h"
#include "masterdata/articulos_memoria.h"
#include "platform/regional_numbers.h"
#include "tables/sesion_caja.h"

namespace {

// How the earlier dialog is left cancelled: the key a waiter pressed
// before the entry, each left as it leaves Cancelado in the running program.
enum class Anterior { kCajon, kPlano, kCierre };

const char* Nombre(Anterior a) {
  switch (a) {
    case Anterior::kCajon:
      return "drawer key";
    case Anterior::kPlano:
      return "table-plan key";
    case Anterior::kCierre:
      return "closing key";
  }
  return "";
}

// One entry: what is typed on the code box (the shop mode's touch entry or
// the typed road), and the line it must write.
struct CasoEntrada {
  const char* descripcion;
  bool tienda;
  const char* tecleado;
  const char* codigo_escrito;
  double cantidad;
  double punitario;
};

const CasoEntrada kCasosEntrada[] = {
    {"ordinary article, quantity typed", false, "3x401", "401", 3, 2.5},
    {"ordinary article, quantity asked", false, "401", "401", 1, 2.5},
    {"priced article", false, "3x405", "405", 3, 0},
    {"weighed article", false, "2x406", "406", 2, 12},
    {"combination", false, "3xCT", "402", 3, 6},
    {"menu", false, "3xM1", "M1", 3, 12},
    {"fast-food menu", false, "3xF1", "F1", 3, 9.5},
    {"touched article, quantity typed", true, "3x401", "401", 3, 2.5},
    {"touched article, quantity asked", true, "401", "401", 1, 2.5},
    {"touched priced article", true, "3x405", "405", 3, 0},
    {"touched weighed article", true, "2x406", "406", 2, 12},
    {"touched combination", true, "3xCT", "402", 3, 6},
    {"touched timed combination", true, "3xCA", "402", 1, 6},
    {"touched menu", true, "3xM1", "M1", 3, 12},
    {"touched fast-food menu", true, "3xF1", "F1", 3, 9.5},
};

class RespuestaAnteriorTest : public TecleadoPrueba {
 protected:
  RespuestaAnteriorTest() {
    // Every article stops for its quantity.
    Alta("401", "Caña", "N", 2.5, 0);
    Alta("402", "Paella", "N", 6, 0);
    Alta("405", "Pan", "N", 0, 0);
    Alta("406", "Queso", "N", 12, 1);
    Alta("CT", "Plato y bebida", "T", 10, 0);
    Alta("CA", "Billar", "A", 0, 0);
    Alta("M1", "Menú del día", "M", 12, 0);
    Alta("F1", "Menú hamburguesa", "F", 9.5, 0);
    Dialogo(kDialogoCombinacion, [this] { p().Nucleo().ComponentesCombinado = {"", "402"}; });
    // The till's cash session open, as the start leaves it, so the closing
    // key asks for no session key.
    CalculaEstadoSesion(p());
    LiberaConexion(p());
  }

  // An article in the catalogue and in the shop mode's articles in memory.
  void Alta(const std::string& codigo, const std::string& descripcion, const std::string& tipo,
            double pvp, double stockmax) {
    ArticuloPrueba a = TecleadoPrueba::Articulo(codigo);
    a.Descripcion = descripcion;
    a.TipoArticulo = tipo;
    a.Pvp1 = pvp;
    a.PararCantidad = true;
    a.StockMax = stockmax;
    Inserta(a);
    std::vector<DatosArticulo>& memoria = p().Parte<ArticulosMemoria>().ArticulosEnMemoria;
    if (memoria.empty()) memoria.emplace_back();
    DatosArticulo d;
    d.Codigo = codigo;
    d.Descripcion = descripcion;
    d.DescripcionTactil = a.DescripcionTactil;
    d.CodigoFamilia = a.CodigoFamilia;
    d.TipoArticulo = tipo;
    d.Pvp1 = d.Pvp2 = d.Pvp3 = d.Pvp4 = d.Pvp5 = pvp;
    d.Pvp6 = d.Pvp7 = d.Pvp8 = d.Pvp9 = d.Pvp10 = pvp;
    d.IvaArticulo = a.IvaArticulo;
    d.PararCantidad = true;
    d.TieneStockMax = stockmax != 0;
    d.LugarPreparacion = a.LugarPreparacion;
    for (std::string* b : {&d.CodigoBarras2, &d.CodigoBarras3, &d.CodigoBarras4, &d.CodigoBarras5,
                           &d.CodigoBarras6}) {
      *b = "0";
    }
    memoria.push_back(d);
  }

  // The waiter's key before the entry, as the running program leaves it:
  // no automatic drawer, no table plan of this program, no cash-closing
  // form; then the print station's cycle.
  void PulsaAnterior(Anterior a) {
    FrmVentasTactilSuper& frm = Ventana();
    p().Nucleo().Cancelado = false;
    switch (a) {
      case Anterior::kCajon:
        frm.CmdCaja.Click.Raise();
        break;
      case Anterior::kPlano:
        frm.CmdPlaning.Click.Raise();
        break;
      case Anterior::kCierre:
        frm.CmdCierre.Click.Raise();
        break;
    }
    LiberaConexion(p());
  }

  // The empty table 12 again, with the entry line's boxes cleared.
  void MesaYEntradaVacias() {
    MesaVacia();
    FrmVentasTactilSuper& frm = Ventana();
    frm.TxtCodigo.SetText("");
    frm.txtCantidad.SetText("");
    frm.txtPrecio.SetText("");
    frm.TxtDescripcion.SetCaption("");
  }
};

TEST_F(RespuestaAnteriorTest, AnEarlierDialogsCancelNeverDiscardsAnEntry) {
  for (Anterior anterior : {Anterior::kCajon, Anterior::kPlano, Anterior::kCierre}) {
    for (const CasoEntrada& c : kCasosEntrada) {
      SCOPED_TRACE(std::string(c.descripcion) + " after the " + Nombre(anterior));
      MesaYEntradaVacias();
      p().Parte<AjustesSistema>().EsTienda = c.tienda;
      PulsaAnterior(anterior);
      ASSERT_TRUE(p().Nucleo().Cancelado) << "the earlier key left no cancel to go stale";
      TecleaIntro(c.tecleado);

      platform::Recordset lineas =
          Sql("SELECT Codigo, Cantidad, Punitario FROM mesas WHERE NMESA = 12 ORDER BY Nlinea");
      if (lineas.Eof()) {
        ADD_FAILURE() << "no line was written";
        continue;
      }
      EXPECT_EQ(lineas["Codigo"].AsText(), c.codigo_escrito);
      EXPECT_DOUBLE_EQ(lineas["Cantidad"].AsDouble(), c.cantidad);
      EXPECT_DOUBLE_EQ(lineas["Punitario"].AsDouble(), c.punitario);
      EXPECT_EQ(Ventana().txtCantidad.Text(), "");
    }
  }
}

}  // namespace
