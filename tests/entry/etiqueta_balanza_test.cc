// The code look-up of shop mode: in-store labels with a weight or a price,
// and plain codes and barcodes, over the articles in memory.

#include "entry/etiqueta_balanza.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "entry/entrada_tactil_prueba.h"
#include "masterdata/articulos_memoria.h"

namespace {

// Checks how LeeEtiquetaBalanza turns a scanned code into an article, using a small article cache
// and three label prefixes set by the fixture. A 13-digit label carries a prefix, a five-digit
// article number, a five-digit value and a last digit; other codes are compared with the articles'
// codes and barcodes. The result comes back in a BotonArticulo, while the quantity goes to the
// window's txtCantidad and complaints go to its message list, so tests set or read those around
// each call. The last test passes the result on to become a line of the table.
class EtiquetaBalanzaTest : public ::testing::Test {
 protected:
  EtiquetaBalanzaTest() {
    AjustesDocumentos& a = p().Parte<AjustesDocumentos>();
    a.CodigoBarrDept = "20";
    a.CodigoBarrArti = "21";
    a.CodigoBarrAlba = "22";
    std::vector<DatosArticulo>& cache = p().Parte<ArticulosMemoria>().ArticulosEnMemoria;
    // The cache begins with a blank element, and the articles follow from index 1.
    cache.assign(1, DatosArticulo{});
    // Sold by weight at 12 a kilo; it also asks for its quantity.
    DatosArticulo queso = Articulo("123", "Queso", 12);
    queso.TieneStockMax = true;
    queso.PararCantidad = true;
    queso.Puntos = 2.5;
    cache.push_back(queso);
    // The zeros belong to the code: a label's 00124 finds it, and so does the plain code "00124",
    // but plain "124" does not.
    cache.push_back(Articulo("00124", "Jamón", 12));
    // With no price of its own, this article makes a label's value count as a price instead of a
    // quantity.
    cache.push_back(Articulo("125", "Pan", 0));
    cache.push_back(Articulo("126", "Chicle", 0.5));
    DatosArticulo leche = Articulo("777", "Leche", 1);
    leche.CodigoBarras = "8412345678901";
    leche.CodigoBarras3 = "0001234";
    leche.CodigoBarras6 = " ABC ";
    leche.TieneStockMax = true;
    leche.Puntos = 3.5;
    cache.push_back(leche);
    DatosArticulo corto = Articulo("555", "Corto", 2);
    // Has a label's prefix and Queso's number but only 12 characters, so it must be found as a
    // barcode and not read as a label.
    corto.CodigoBarras2 = "200012301250";
    cache.push_back(corto);
    // Empties the list so that Mensajes returns only what the look-ups add.
    base_.frm().List1.Clear();
  }

  Programa& p() { return base_.p(); }
  platform::TextBox& Cantidad() { return base_.frm().txtCantidad; }

  // An article of the cache, its ten prices from pvp1 up by a tenth each
  // (all 0 for none), its barcodes Null.
  static DatosArticulo Articulo(const std::string& codigo, const std::string& descripcion,
                                double pvp1) {
    DatosArticulo a;
    a.Codigo = codigo;
    a.Descripcion = descripcion;
    a.DescripcionTactil = "T" + descripcion;
    a.CodigoFamilia = "07";
    a.TipoArticulo = "N";
    a.IvaArticulo = 21;
    double* pvp[] = {&a.Pvp1, &a.Pvp2, &a.Pvp3, &a.Pvp4, &a.Pvp5,
                     &a.Pvp6, &a.Pvp7, &a.Pvp8, &a.Pvp9, &a.Pvp10};
    for (int i = 0; i < 10; ++i) *pvp[i] = pvp1 == 0 ? 0 : pvp1 + i / 10.0;
    // These barcodes hold "0" when unset, yet looking up "0" must find no article. CodigoBarras is
    // not in the loop and keeps its default.
    for (std::string* b : {&a.CodigoBarras2, &a.CodigoBarras3, &a.CodigoBarras4, &a.CodigoBarras5,
                           &a.CodigoBarras6}) {
      *b = "0";
    }
    return a;
  }
  static std::vector<double> Precios(const BotonArticulo& r) {
    return {r.Pvp1, r.Pvp2, r.Pvp3, r.Pvp4, r.Pvp5, r.Pvp6, r.Pvp7, r.Pvp8, r.Pvp9, r.Pvp10};
  }
  // Takes the code by value because the look-up trims the string it is given. The old description
  // is there to be overwritten: an empty one afterwards shows that a failed look-up clears it.
  BotonArticulo Lee(std::string codigo) {
    BotonArticulo r;
    r.Descripcion = "de antes";
    p().Parte<ServiciosLectores>().LeeEtiquetaBalanza(codigo, r);
    return r;
  }

  EntradaTactilPrueba base_;
};

struct CasoEtiqueta {
  const char* codigo;
  const char* descripcion;
  const char* cantidad;
  std::vector<double> precios;
};

TEST_F(EtiquetaBalanzaTest, ALabelGivesItsWeightOrItsPriceAsTheQuantity) {
  // A weight label puts Pvp1 in all ten prices: Queso's own run from 12 to 12.9, but 12 is
  // expected throughout. Chicle, below one unit, keeps its own ten.
  const std::vector<double> queso(10, 12);
  const std::vector<double> chicle{0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4};
  const CasoEtiqueta casos[] = {
      // A weight label (the article has a price), grams for one sold by
      // weight, whatever prefix.
      {"2000123012505", "Queso", "1,250", queso},
      {"2100123000509", "Queso", "0,050", queso},
      // Units otherwise.
      {"2200124000034", "Jamón", "3,000", std::vector<double>(10, 12)},
      // A price label: the price in hundredths.
      {"2000125004501", "Pan", "1", std::vector<double>(10, 4.5)},
      // A price below one unit counts as none: the quantity is the price
      // over it, at the article's own prices.
      {"2000126001502", "Chicle", "3,000", chicle},
  };
  // Worked values: 2000123012505 splits into 20, 00123, 01250 and 5, so 1250 grams give 1,250. For
  // Pan, 00450 is a price of 4.50 with quantity 1. For Chicle, 00150 is 1.50, and 1.50 / 0.5 gives
  // 3,000.
  for (const CasoEtiqueta& c : casos) {
    SCOPED_TRACE(c.codigo);
    Cantidad().SetText("");
    const BotonArticulo r = Lee(c.codigo);
    EXPECT_EQ(r.Descripcion, c.descripcion);
    EXPECT_EQ(Cantidad().Text(), c.cantidad);
    EXPECT_EQ(Precios(r), c.precios);
    // Queso has both flags set in the cache, yet they come back false, since the label already
    // brings the quantity.
    EXPECT_FALSE(r.PararCantidad);
    EXPECT_FALSE(r.StockMax);
    EXPECT_EQ(r.CodigoFamilia, "07");
    EXPECT_EQ(r.DescripcionTactil, std::string("T") + c.descripcion);
    EXPECT_EQ(r.IvaArticulo, 21);
    EXPECT_EQ(r.TipoArticulo, "N");
    EXPECT_EQ(r.Foto, "");
    EXPECT_EQ(r.LugarPreparacion, "");
  }
  // Points to the even neighbour.
  EXPECT_EQ(Lee("2000123012505").Puntos, 2);
  EXPECT_EQ(Lee("2000123012505").Codigo, "123");
}

TEST_F(EtiquetaBalanzaTest, ALabelOfNoArticleOrWithLettersFindsNothing) {
  Cantidad().SetText("5");
  EXPECT_EQ(Lee("2099999012505").Descripcion, "");
  EXPECT_EQ(Cantidad().Text(), "5");
  EXPECT_TRUE(base_.Mensajes().empty());

  // The value's letters are noted and the whole code is then a plain code.
  EXPECT_EQ(Lee("2000123AB1250").Descripcion, "");
  EXPECT_EQ(Lee("2000125AB1250").Descripcion, "");
  // Queso has a price, so its bad value is reported as a weight; Pan has none, so its is reported
  // as a price. The texts are compared exactly, double space included.
  EXPECT_EQ(base_.Mensajes(),
            (std::vector<std::string>{"La etiqueta no tiene un peso correcto",
                                      "La etiqueta no tiene  un precio correcto"}));
  EXPECT_EQ(Cantidad().Text(), "5");
}

TEST_F(EtiquetaBalanzaTest, AShortCodeWithALabelPrefixIsAPlainCode) {
  Cantidad().SetText("");
  const BotonArticulo r = Lee("200012301250");
  EXPECT_EQ(r.Descripcion, "Corto");
  EXPECT_EQ(Cantidad().Text(), "");
  EXPECT_EQ(r.Pvp1, 2);
  EXPECT_DOUBLE_EQ(r.Pvp10, 2.9);
  // With no prefix set, no code is a label.
  p().Parte<AjustesDocumentos>().CodigoBarrDept.clear();
  // Only the prefix 20 was removed, the one this code begins with. The whole code is then compared
  // as a plain one and matches nothing.
  EXPECT_EQ(Lee("2000123012505").Descripcion, "");
}

TEST_F(EtiquetaBalanzaTest, APlainCodeMatchesABarcodeByItsNumberAndTheCodeByItsText) {
  struct Caso {
    const char* codigo;
    const char* descripcion;
  } casos[] = {
      {"8412345678901", "Leche"},
      {"008412345678901", "Leche"},
      {"1234", "Leche"},
      {"0001234", "Leche"},
      {"ABC", "Leche"},
      {" ABC ", "Leche"},
      {"777", "Leche"},
      {"0777", ""},
      {"555", "Corto"},
      {"0555", ""},
      {"00124", "Jamón"},
      {"124", ""},
      {"0", ""},
      {"", ""},
      {"   ", ""},
      {"nada", ""},
  };
  for (const Caso& c : casos) {
    // The quotes keep the empty and blank codes visible in a failure message.
    SCOPED_TRACE(std::string("'") + c.codigo + "'");
    EXPECT_EQ(Lee(c.codigo).Descripcion, c.descripcion);
  }
  const BotonArticulo leche = Lee("8412345678901");
  EXPECT_TRUE(leche.StockMax);
  EXPECT_FALSE(leche.PararCantidad);
  // 3.5 goes up to 4 while Queso's 2.5 goes down to 2, which tells rounding to even from rounding
  // halves up.
  EXPECT_EQ(leche.Puntos, 4);
  // A plain code keeps the article's own prices, here 1 + 0.1, and its flags too, as the next
  // check shows for Queso.
  EXPECT_DOUBLE_EQ(leche.Pvp2, 1.1);
  EXPECT_TRUE(Lee("123").PararCantidad);
}

TEST_F(EtiquetaBalanzaTest, TheCallersCodeIsTrimmed) {
  std::string codigo = "  2000123012505  ";
  BotonArticulo r;
  p().Parte<ServiciosLectores>().LeeEtiquetaBalanza(codigo, r);
  EXPECT_EQ(codigo, "2000123012505");
  EXPECT_EQ(r.Descripcion, "Queso");
}

TEST_F(EtiquetaBalanzaTest, AWeightLabelEnteredBecomesALineOfItsAmount) {
  std::string codigo = "2000123012505";
  BotonArticulo r;
  p().Parte<ServiciosLectores>().LeeEtiquetaBalanza(codigo, r);
  // Must follow the look-up, which has left 1,250 in txtCantidad. The line then costs 1.25 × 12 =
  // 15, stored as a number and shown in the grid as "15,00".
  base_.Entra(r);

  const SesionVenta& s = base_.sesion();
  ASSERT_EQ(s.LineasMesa.size(), 2u);
  EXPECT_EQ(s.LineasMesa[1].Codigo, "123");
  EXPECT_DOUBLE_EQ(s.LineasMesa[1].Cantidad, 1.25);
  EXPECT_EQ(s.LineasMesa[1].Punitario, 12);
  const std::vector<EntradaTactilPrueba::LineaGuardada> g = base_.Guardadas();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].precio, 15);
  EXPECT_EQ(base_.frm().Prueba.TextMatrix(1, 3), "15,00");
}

}  // namespace
