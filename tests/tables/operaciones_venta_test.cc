/*
 * Pins down which payment codes count as cash, what a cash sale and a card top-up write to the
 * database, and which table is the first with a service place. Tests that need data build their
 * own MesaEnPantalla, set up the session, the form or the table rows, call the function with
 * m.p(), and check its answer or read the written row back with SQL. Nothing carries over between
 * cases.
 */
#include "tables/operaciones_venta.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/lugar_pedidos.h"

namespace {

// The first code decides alone unless it is XXX: CON with two TAR parts is cash, TAR with two CON
// parts is not. The parts count only under XXX, and the match is case-sensitive, so con is not
// cash.
TEST(EsCobroContadoTest, CashWhollyOrInEitherPartOfASplit) {
  struct Caso {
    const char* forma;
    const char* forma1;
    const char* forma2;
    bool contado;
  };
  const Caso casos[] = {
      {"XXX", "TAR", "CON", true},  {"XXX", "CON", "TAR", true},  {"CON", "TAR", "TAR", true},
      {"XXX", "TAR", "CRE", false}, {"con", "con", "con", false}, {"XXX", "con", "TAR", false},
      {"TAR", "CON", "CON", false}, {"", "CON", "CON", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + "/" + c.forma1 + "/" + c.forma2);
    EXPECT_EQ(EsCobroContado(c.forma, c.forma1, c.forma2), c.contado);
  }
}

TEST(GrabaCabeceraVentaContadoTest, RecordsTheTablesCashSaleOfToday) {
  MesaEnPantalla m;
  m.p().Parte<AjustesPedidos>().CajaDefecto = "2";
  m.Abre("14");
  m.s().CargaOperadorMesa("3");
  m.s().ClienteElegido("7");
  m.s().TotalMostrado("12,50");
  // Starts as TAR so that CON afterwards proves the function writes the payment form back to its
  // caller.
  std::string forma = "TAR";
  GrabaCabeceraVentaContado(m.p(), 1.14, "TA0000000000009", "A", "T", "9", "x", forma);
  EXPECT_EQ(forma, "CON");
  // One joined string checks twelve columns at once; a NULL in any of them would turn the whole
  // concatenation into NULL and fail the comparison.
  EXPECT_EQ(m.Valor("SELECT Mesa || '|' || Cliente || '|' || Operador || '|' || Caja || '|' || "
                    "Numero || '|' || Serie || '|' || Tipo || '|' || FormaPago || '|' || "
                    "FormaPago1 || '|' || FormaPago2 || '|' || nComensales || '|' || Z "
                    "FROM VentasSinZeta WHERE Documento = 'TA0000000000009'"),
            "14|7|3|2|9|A|T|CON|CON|CON|0|0");
  // The shown total 12,50 has a decimal comma and must be stored as the number 12.5.
  EXPECT_EQ(m.Valor("SELECT Importe FROM VentasSinZeta"), "12.5");
  EXPECT_EQ(m.Valor("SELECT Base FROM VentasSinZeta"), "12.5");
  EXPECT_EQ(m.Valor("SELECT IVA FROM VentasSinZeta"), "1.14");
}

TEST(GrabaCabeceraVentaContadoTest, ATotalThatIsNoNumberWritesNothing) {
  MesaEnPantalla m;
  m.Abre("14");
  m.s().TotalMostrado("");
  std::string forma;
  // An empty total must throw and leave no header behind, hence the count of 0 afterwards.
  EXPECT_ANY_THROW(GrabaCabeceraVentaContado(m.p(), 0, "TA1", "A", "T", "1", "", forma));
  EXPECT_EQ(m.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "0");
}

TEST(GrabaLineaVentaRecargaTest, TheQuantityJoinsTheDescriptionOnlyWhenItDiffersFromThePrice) {
  struct Caso {
    const char* cantidad;
    const char* precio;
    const char* descripcion;
  };
  // Quantity 1 against price 20 adds the suffix (1 ), space included; 20 against 20 adds none.
  // Cantidad is stored as 1.0 in both, while the price fills Numerico and PUnitario.
  const Caso casos[] = {{"1", "20", "Recarga tarjeta (1 )"}, {"20", "20", "Recarga tarjeta"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cantidad);
    MesaEnPantalla m;
    FrmVentasTactilSuper& frm = m.p().Parte<VentanaPrincipal>().Frm();
    m.s().CargaOperadorMesa("2");
    m.s().ArticuloTomado(m.s().TipoArticuloActual(), 21);
    frm.TxtCodigo.SetText("900");
    frm.TxtDescripcion.SetCaption("Recarga tarjeta");
    frm.txtCantidad.SetText(c.cantidad);
    frm.txtPrecio.SetText(c.precio);
    GrabaLineaVentaRecarga(m.p(), "TA0000000000010", "09");
    EXPECT_EQ(m.Valor("SELECT DESCRIPCION || '|' || codigoarticulo || '|' || CodigoFamilia || "
                      "'|' || Cantidad || '|' || Numerico || '|' || PUnitario || '|' || "
                      "TipoArticulo || '|' || IvaArticulo || '|' || Operador || '|' || Linea "
                      "FROM LineasVentasSinZeta WHERE Documento = 'TA0000000000010'"),
              std::string(c.descripcion) + "|900|09|1.0|20.0|20.0|E|21.0|2|1");
  }
}

TEST(ExistelaMesaTest, TheFirstTableWithAServicePlace) {
  struct Caso {
    const char* nombre;
    std::string antes;
    std::string mesa;
  };
  const Caso casos[] = {
      {"only one has a place", "UPDATE DefMesas SET Lugar = 'ZZZ' WHERE nMesa <> 21", "21"},
      {"none has", "UPDATE DefMesas SET Lugar = 'ZZZ'", ""},
      {"no tables", "DELETE FROM DefMesas", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    MesaEnPantalla m;
    m.Sql(c.antes);
    EXPECT_EQ(ExistelaMesa(m.p(), "x"), c.mesa);
    // Finding no table is an ordinary empty answer, so the log must stay empty, unlike when the
    // query itself fails.
    EXPECT_TRUE(m.Log().empty());
  }
}

TEST(ExistelaMesaTest, AnUnreadableTableListAnswersNothingAndIsLogged) {
  MesaEnPantalla m;
  m.Sql("DROP TABLE DefMesas");
  EXPECT_EQ(ExistelaMesa(m.p(), ""), "");
  ASSERT_FALSE(m.Log().empty());
  EXPECT_NE(m.Log().back().find("ExistelaMesa"), std::string::npos);
}

}  // namespace
