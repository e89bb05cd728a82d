// The optional recipe line a VIP bottle brings into the open table: read
// from LineasEscandallos over a test installation, written to the line
// store, LineasMesa and the grid.

#include "entry/escandallo_licor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "entry/entrada_tactil_prueba.h"
#include "platform/cp1252.h"

namespace {

// Checks how the optional line of a bottle's recipe reaches the open table, for the invented
// bottle 821 and three components stored by the fixture. Each test writes recipe rows, calls
// BuscamosUanadimosEscandallosLicor and then compares what the call must keep in step: the mesas
// rows, LineasMesa with SiguienteLinea, and the grid. The parameterised test varies the recipe
// over an empty table. The tests of the derived fixture vary what the table holds beforehand, or
// make a component unreadable.
struct LineaReceta {
  std::string codigo;
  double cantidad;
  int opcional;
};

struct CasoReceta {
  const char* nombre;
  std::vector<LineaReceta> receta;
  // Empty when no line is expected.
  std::string descripcion;
  std::string codigo;
  double punitario;
};

// GoogleTest finds this overload by the parameter's namespace and prints the case name in failure
// messages, instead of the raw bytes of the struct.
void PrintTo(const CasoReceta& c, std::ostream* os) { *os << c.nombre; }

class EscandalloLicorTest : public ::testing::TestWithParam<CasoReceta> {
 protected:
  // base_ is already built when this body runs, so table 12 is current before the components are
  // stored. GoogleTest builds a new fixture for each test.
  EscandalloLicorTest() {
    // Two mixers and a syrup; the bottle 821's recipe is the case's.
    Componente("811", "Tónica", "2", "21");
    Componente("812", "Refresco de cola", "2.2", "21");
    Componente("813", "Sirope", "0.5", "10");
  }
  // pvp1 and iva go into the statement as unquoted numbers, so they are written with a decimal
  // point. PVP2 is fixed at 9, a price no case expects: a line priced from the wrong tariff would
  // show it.
  void Componente(const std::string& codigo, const std::string& descripcion,
                  const std::string& pvp1, const std::string& iva) {
    base_.Sql(
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, TipoArticulo, "
        "PVP1, PVP2, IVAarticulo) VALUES ('" +
        codigo + "', 'LC', '" + descripcion + "', 'R', " + pvp1 + ", 9, " + iva + ")");
  }
  // Adds rows to the recipe of 821 without removing earlier ones. In opcional, -1 marks an
  // optional line and 0 an ordinary one.
  void Receta(const std::vector<LineaReceta>& lineas) {
    for (const LineaReceta& l : lineas) {
      base_.Sql(
          "INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) "
          "VALUES ('821', '" +
          l.codigo + "', " + std::to_string(l.cantidad) + ", " + std::to_string(l.opcional) + ")");
    }
  }
  SesionVenta& sesion() { return base_.sesion(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }

  EntradaTactilPrueba base_;
};

TEST_P(EscandalloLicorTest, TheFirstOptionalLineBecomesAnEmptyKLineAtTheTariffPrice) {
  const CasoReceta& caso = GetParam();
  Receta(caso.receta);
  // Starts the flag at false, so that the true expected after the call can only come from the
  // call. It is expected in each case, even when the recipe gives no line.
  sesion().CargaLineasK(false);
  frm().TxtCodigo.SetText("801");
  // The 1 typed here must not reach the new line, whose quantity is expected to be 0; the recipe's
  // quantity appears only in braces in the description.
  frm().txtCantidad.SetText("1");

  BuscamosUanadimosEscandallosLicor(base_.p(), "821");

  EXPECT_TRUE(sesion().MesaConLineasK());
  platform::Recordset rs = base_.Sql("SELECT * FROM mesas WHERE NMESA = '12' ORDER BY Nlinea");
  if (caso.descripcion.empty()) {
    EXPECT_EQ(rs.RecordCount(), 0);
    // Element 0 of LineasMesa is not a line of the table: with no lines the size is 1 and the next
    // line is 1.
    EXPECT_EQ(sesion().LineasMesa.size(), 1u);
    EXPECT_EQ(sesion().SiguienteLinea(), 1);
    // Nothing added, nothing cleared.
    EXPECT_EQ(frm().TxtCodigo.Text(), "801");
    return;
  }
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["Descripcion"].AsText(), caso.descripcion);
  EXPECT_EQ(rs["Codigo"].AsText(), caso.codigo);
  EXPECT_EQ(rs["TipoArticulo"].AsText(), "K");
  EXPECT_EQ(rs["Cantidad"].AsDouble(), 0);
  EXPECT_EQ(rs["Precio"].AsDouble(), 0);
  EXPECT_DOUBLE_EQ(rs["Punitario"].AsDouble(), caso.punitario);
  EXPECT_EQ(rs["LugarPreparacion"].AsText(), "0");
  EXPECT_EQ(rs["CodigoFamilia"].AsText(), "LC");
  EXPECT_EQ(rs["Operador"].AsText(), "4");
  EXPECT_EQ(rs["puntos"].AsDouble(), 0);

  ASSERT_EQ(sesion().LineasMesa.size(), 2u);
  const LineaPedido& l = sesion().LineasMesa[1];
  EXPECT_EQ(l.Nlinea, rs["Nlinea"].AsText());
  EXPECT_EQ(l.Descripcion, caso.descripcion);
  // The touch description is the text after the first space, without the braces: "{4} Refresco de
  // cola" gives "Refresco de cola".
  EXPECT_EQ(l.DescripcionTactil, caso.descripcion.substr(caso.descripcion.find(' ') + 1));
  EXPECT_EQ(l.TipoArticulo, "K");
  EXPECT_EQ(l.Cantidad, 0);
  EXPECT_DOUBLE_EQ(l.Punitario, caso.punitario);
  EXPECT_EQ(l.Operador, "4");
  EXPECT_EQ(l.FechaHora, "15/12/2026-10:30:00");
  EXPECT_EQ(sesion().SiguienteLinea(), 2);
  EXPECT_EQ(sesion().LineaActualGrid(), 1);
  EXPECT_EQ(frm().Prueba.TextMatrix(1, 0), "#");
  EXPECT_EQ(frm().Prueba.TextMatrix(1, 1), caso.descripcion);
  EXPECT_EQ(frm().TxtCodigo.Text(), "");
  EXPECT_EQ(frm().txtCantidad.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Recetas, EscandalloLicorTest,
    ::testing::Values(CasoReceta{"NoOptionalLine", {{"811", 2, 0}}, "", "", 0},
                      CasoReceta{"EmptyRecipe", {}, "", "", 0},
                      CasoReceta{"TwoTonics", {{"811", 2, -1}}, "{2} Tónica", "811", 2},
                      CasoReceta{"OnlyTheOptionalOfTwo",
                                 {{"811", 2, 0}, {"812", 4, -1}},
                                 "{4} Refresco de cola",
                                 "812",
                                 2.2},
                      CasoReceta{
                          "FractionalQuantity", {{"813", 1.5, -1}}, "{1,5} Sirope", "813", 0.5}),
    [](const ::testing::TestParamInfo<CasoReceta>& i) { return std::string(i.param.nombre); });

// Reuses the components and helpers for tests run with TEST_F. These have no parameter, so
// GetParam must not be called in them.
class EscandalloLicorFilasTest : public EscandalloLicorTest {};

TEST_F(EscandalloLicorFilasTest, TwoOptionalLinesGiveOneLine) {
  Receta({{"811", 2, -1}, {"812", 3, -1}});
  BuscamosUanadimosEscandallosLicor(base_.p(), "821");
  EXPECT_EQ(base_.Guardadas().size(), 1u);
  EXPECT_EQ(sesion().LineasMesa.size(), 2u);
}

// The grid scrolls to the new line from row 10 on; an element already
// past SiguienteLinea is written afresh in place.
TEST_F(EscandalloLicorFilasTest, TheCursorMarkAndTheFirstRowShownFollowTheNewLine) {
  Receta({{"811", 2, -1}});
  // siguiente is the row the new line must take, elementos the size of LineasMesa before the call,
  // and primera_fila the expected TopRow. The last case runs after one that left TopRow at 10, so
  // its 1 also shows that the scroll goes back.
  struct Caso {
    int32_t siguiente;
    size_t elementos;
    int32_t primera_fila;
  };
  for (const Caso& c : {Caso{9, 9, 1}, Caso{10, 10, 10}, Caso{3, 6, 1}}) {
    SCOPED_TRACE(c.siguiente);
    base_.Sql("DELETE FROM mesas");
    // Stores siguiente - 1 lines, which AbreMesa then loads: for 9, eight lines and a size of 9
    // with element 0.
    for (int32_t i = 1; i < c.siguiente; ++i) base_.GuardaLinea("vieja");
    base_.AbreMesa();
    if (c.elementos > static_cast<size_t>(c.siguiente)) {
      // Memory holds elements past SiguienteLinea that the store does not.
      std::vector<LineaPedido> lineas = sesion().LineasMesa.Todas();
      lineas.resize(c.elementos);
      for (size_t i = c.siguiente; i < c.elementos; ++i) lineas[i].Descripcion = "vieja";
      sesion().LineasMesa.Carga(lineas);
    }
    frm().Prueba.SetRows(40);
    // Puts the cursor mark by hand on the row before the new one, so that the call has a mark to
    // remove.
    frm().Prueba.SetTextMatrix(c.siguiente - 1, 0, "#");

    BuscamosUanadimosEscandallosLicor(base_.p(), "821");

    // An append grows the size by one, from 9 to 10. In the last case the new line overwrites
    // element 3 of six, and the size stays max(6, 4) = 6.
    EXPECT_EQ(sesion().LineasMesa.size(), std::max<size_t>(c.elementos, c.siguiente + 1));
    EXPECT_EQ(frm().Prueba.TextMatrix(c.siguiente, 1), "{2} Tónica");
    EXPECT_EQ(sesion().LineasMesa[c.siguiente].Descripcion, "{2} Tónica");
    EXPECT_EQ(frm().Prueba.TextMatrix(c.siguiente - 1, 0), "");
    EXPECT_EQ(frm().Prueba.TextMatrix(c.siguiente, 0), "#");
    EXPECT_EQ(frm().Prueba.TopRow(), c.primera_fila);
    EXPECT_EQ(sesion().SiguienteLinea(), c.siguiente + 1);
  }
}

// A row that cannot be read writes nothing anywhere and is logged.
TEST_F(EscandalloLicorFilasTest, AnUnreadableRowLeavesTheTableAsItWas) {
  // A Null VAT rate makes the component's row unreadable, although the recipe row itself is
  // complete.
  base_.Sql("UPDATE MaestroArticulos SET IVAarticulo = NULL WHERE Codigo = '811'");
  Receta({{"811", 2, -1}});
  BuscamosUanadimosEscandallosLicor(base_.p(), "821");
  EXPECT_TRUE(base_.Guardadas().empty());
  EXPECT_EQ(sesion().LineasMesa.size(), 1u);
  EXPECT_EQ(sesion().SiguienteLinea(), 1);
  bool registrado = false;
  for (const std::string& l : base_.prueba().Log()) {
    // The log is in code page 1252 and this literal is not, so the ñ would not match without the
    // conversion. The error text follows the routine's name with no separator.
    registrado |= platform::FromCp1252(l).find(
                      "BuscamosUañadimosEscandallosLicorInvalid use of Null") != std::string::npos;
  }
  EXPECT_TRUE(registrado);
}

}  // namespace
