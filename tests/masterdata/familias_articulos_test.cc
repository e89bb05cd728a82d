/*
 * Loads families, till keys and articles from a database into the program's memory with
 * CargaFamiliasArticulos and compares the caches with the rows. Tests write rows with Familia,
 * EnCaja and Articulo, run the load and then read ArticulosMemoria and FamiliasMemoria, which
 * belong to the program in base_. Entry 0 of a cache is a blank placeholder, so its size is one
 * more than the number of rows loaded. progreso_ takes the place of the label and the bar and
 * checks the order in which they are set.
 */
#include "masterdata/familias_articulos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/familias.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/linea_pedido.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"

namespace {

using platform::Variant;

class FamiliasArticulosTest : public ::testing::Test {
 protected:
  FamiliasArticulosTest() {
    std::filesystem::create_directories(base_.prueba().Fichero("imagenes"));
    // foto_ is a Windows path as the database stores it, while the file is written through Fichero
    // with forward slashes; both must lead to the same file for the picture to count as existing.
    foto_ = RutaAplicacion(p()) + "\\imagenes\\Foto Caña.jpg";
    EscribirTodo(base_.prueba().Fichero("imagenes/Foto Caña.jpg"), "jpg");
  }

  Programa& p() { return base_.p(); }
  ArticulosMemoria& M() { return p().Parte<ArticulosMemoria>(); }
  std::vector<DatosFamilia>& Tactil() { return p().Parte<FamiliasMemoria>().FamiliasTactil; }

  void Familia(const std::string& codigo, const Variant& descripcion, const Variant& dtactil,
               const Variant& dibujo = "", const Variant& padre = Variant::Null()) {
    base_.Ejecuta(
        "INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, "
        "TipoCalifica, Padre, VerENBarra, invent) VALUES (?, ?, ?, ?, '255', '0', 2, ?, 1, 0)",
        {codigo, descripcion, dtactil, dibujo, padre});
  }
  void EnCaja(int caja, const std::string& codigo, int orden) {
    base_.Ejecuta("INSERT INTO FamiliaCaja (ncaja, Codigo, norden) VALUES (?, ?, ?)",
                  {caja, codigo, orden});
  }
  // An article with every column set; the test changes the ones it needs.
  void Articulo(const std::string& codigo, const std::string& familia,
                const std::string& descripcion, const std::string& tactil,
                const std::string& tipo = "N") {
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, CodigoBarras, Descripcion, "
        "DescripcionTactil, TipoArticulo, LugarPreparacion, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, "
        "PVP7, PVP8, PVP9, PVP10, PararCantidad, IVAarticulo, Foto, Puntos, StockMax, IvaCompra, "
        "Stock, costo, EsCompra, Codigobarras2, Codigobarras3, Codigobarras4, Codigobarras5, "
        "Codigobarras6, RecargoEquivalencia) VALUES (?, ?, '84', ?, ?, ?, 'COCINA', 1, 2, 3, 4, "
        "5, 6, 7, 8, 9, 10.5, 1, 10, '', 3, 0, 21, 12, 0.75, 0, 'B2', 'B3', 'B4', 'B5', 'B6', "
        "1.4)",
        {codigo, familia, descripcion, tactil, tipo});
  }
  // Starts at 1 to leave out the placeholder, so a table with only that entry gives an empty list.
  // It serves TablaFamilias too, whose entries are also DatosArticulo.
  static std::vector<std::string> Codigos(const std::vector<DatosArticulo>& tabla) {
    std::vector<std::string> r;
    for (size_t i = 1; i < tabla.size(); ++i) r.push_back(tabla[i].Codigo);
    return r;
  }

  BaseMaestros base_;
  ProgresoGrabado progreso_;
  std::string foto_;
};

TEST_F(FamiliasArticulosTest, EveryFieldOfAnArticleFollowsItsColumnAndRule) {
  Familia("0001", "BEBIDAS", "Bebidas");
  Articulo("100", "0001", "CAÑA DE CERVEZA", "Caña");
  // Without a WHERE this changes just article 100, because 200 is inserted afterwards.
  base_.Ejecuta(
      "UPDATE MaestroArticulos SET StockMax = 5, Foto = ?, Codigobarras4 = NULL, "
      "RecargoEquivalencia = NULL, LugarPreparacion = NULL",
      {foto_});
  Articulo("200", "0009", "SIN FAMILIA", "Sin");
  base_.Ejecuta("UPDATE MaestroArticulos SET StockMax = -1, Foto = '  ' WHERE Codigo = '200'");
  CargaFamiliasArticulos(p(), progreso_);

  ASSERT_EQ(M().ArticulosEnMemoria.size(), 3u);
  const DatosArticulo& a = M().ArticulosEnMemoria[1];
  EXPECT_TRUE(a.PararCantidad);
  EXPECT_EQ(a.Puntos, 3);
  EXPECT_EQ(a.Codigo, "100");
  EXPECT_EQ(a.Descripcion, "CAÑA DE CERVEZA");
  EXPECT_EQ(a.DescripcionTactil, "Caña");
  EXPECT_EQ(a.CodigoFamilia, "0001");
  EXPECT_EQ(a.NombreFamilia, "BEBIDAS");
  EXPECT_EQ(a.TipoArticulo, "N");
  EXPECT_EQ(std::vector<double>(
                {a.Pvp1, a.Pvp2, a.Pvp3, a.Pvp4, a.Pvp5, a.Pvp6, a.Pvp7, a.Pvp8, a.Pvp9, a.Pvp10}),
            std::vector<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5}));
  EXPECT_EQ(a.IvaCompra, 21);
  EXPECT_EQ(a.IvaArticulo, 10);
  EXPECT_EQ(a.Stock, 12);
  EXPECT_EQ(a.Costo, 0.75);
  EXPECT_FALSE(a.EsCompra);
  EXPECT_EQ(a.CodigoBarras, "84");
  // Joined to check five fields at once: the Null Codigobarras4 becomes "0", which gives B2, B3,
  // 0, B5, B6.
  EXPECT_EQ(a.CodigoBarras2 + a.CodigoBarras3 + a.CodigoBarras4 + a.CodigoBarras5 + a.CodigoBarras6,
            "B2B30B5B6");
  EXPECT_TRUE(a.TieneStockMax);
  EXPECT_EQ(a.RecargoEquivalencia, 0);
  EXPECT_EQ(a.LugarPreparacion, "");
  EXPECT_EQ(a.Foto, foto_);

  const DatosArticulo& b = M().ArticulosEnMemoria[2];
  EXPECT_EQ(b.NombreFamilia, "");
  // A maximum of -1 counts as set, like the 5 of the first article, so the flag is not a test for
  // positive numbers.
  EXPECT_TRUE(b.TieneStockMax);
  EXPECT_EQ(b.Foto, "SINFOTO");
  EXPECT_EQ(b.RecargoEquivalencia, 1.4);
  EXPECT_EQ(b.LugarPreparacion, "COCINA");
  // The Null rules are no fault of the row.
  EXPECT_TRUE(base_.Log().empty());

  EXPECT_EQ(DameRegistroArticulo(p(), "200").Descripcion, "SIN FAMILIA");
  EXPECT_EQ(DameRegistroArticulo(p(), "999").Codigo, "");
  EXPECT_EQ(BuscaNombreFamilia(p(), "0001"), "BEBIDAS");
  // Codes are compared as text: "1" does not find "0001".
  EXPECT_EQ(BuscaNombreFamilia(p(), "1"), "");
}

TEST_F(FamiliasArticulosTest, PictureIsKeptOnlyWhenItsFileExists) {
  // Null, empty text and a path to no file give the same marker. The last case has a space on both
  // sides and must come back trimmed, equal to foto_.
  const std::pair<Variant, std::string> casos[] = {
      {Variant::Null(), "SINFOTO"},
      {"", "SINFOTO"},
      {RutaAplicacion(p()) + "\\no hay.jpg", "SINFOTO"},
      {" " + foto_ + " ", "SINFOTO"},
  };
  for (const auto& [columna, foto] : casos) {
    SCOPED_TRACE(columna.IsNull() ? "Null" : columna.AsText());
    // Each case starts from an empty table, so entry 1 is the article under test and the UPDATE
    // needs no WHERE.
    base_.Ejecuta("DELETE FROM MaestroArticulos");
    Articulo("1", "0001", "A", "A");
    base_.Ejecuta("UPDATE MaestroArticulos SET Foto = ?", {columna});
    CargaFamiliasArticulos(p(), progreso_);
    EXPECT_EQ(M().ArticulosEnMemoria[1].Foto, foto);
  }
  EXPECT_EQ(DameFotoValida(p(), foto_), foto_);
  EXPECT_EQ(DameFotoValida(p(), "   "), "SINFOTO");
}

TEST_F(FamiliasArticulosTest, PictureOutsideThePictureFolderIsRefused) {
  EscribirTodo(base_.prueba().Fichero("fuera.jpg"), "jpg");
  // The link lies inside imagenes but leads to a file outside it, so a comparison of the path's
  // text alone would accept it; the target has to be resolved.
  std::filesystem::create_symlink(base_.prueba().Fichero("fuera.jpg"),
                                  base_.prueba().Fichero("imagenes/enlace.jpg"));
  // Four different refusals: a file directly in the application folder, a path that starts in
  // imagenes and climbs out with "..", the link, and the folder itself, which exists but is not a
  // picture file.
  const std::pair<std::string, std::string> casos[] = {
      {RutaAplicacion(p()) + "\\fuera.jpg", "SINFOTO"},
      {RutaAplicacion(p()) + "\\imagenes\\..\\fuera.jpg", "SINFOTO"},
      {RutaAplicacion(p()) + "\\imagenes\\enlace.jpg", "SINFOTO"},
      {RutaAplicacion(p()) + "\\imagenes", "SINFOTO"},
  };
  for (const auto& [ruta, foto] : casos) {
    SCOPED_TRACE(ruta);
    EXPECT_EQ(DameFotoValida(p(), ruta), foto);
  }
}

TEST_F(FamiliasArticulosTest, ArticleOrderFollowsTheTouchTextSetting) {
  // The family code sorts first, so article 3 of family 0000 leads in both runs despite its ZZZ
  // texts. Within 0001 the descriptions AGUA, BATIDO give 1, 2, and the touch texts Agua, Zumo
  // give 2, 1.
  Articulo("1", "0001", "AGUA", "Zumo");
  Articulo("2", "0001", "BATIDO", "Agua");
  Articulo("3", "0000", "ZZZ", "ZZZ");
  p().Parte<AjustesGlobalesDatos>().OrdenacionDtactil = false;
  CargaFamiliasArticulos(p(), progreso_);
  EXPECT_EQ(Codigos(M().ArticulosEnMemoria), (std::vector<std::string>{"3", "1", "2"}));
  p().Parte<AjustesGlobalesDatos>().OrdenacionDtactil = true;
  CargaFamiliasArticulos(p(), progreso_);
  EXPECT_EQ(Codigos(M().ArticulosEnMemoria), (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(FamiliasArticulosTest, TillKeysListAFamilyOncePerTillInTillAndButtonOrder) {
  Familia("0001", "BEBIDAS", "Bebidas", foto_, "0003");
  Familia("0002", "CAFES", "Cafes");
  Familia("0003", "BARRA", "Barra");
  Familia("0004", "SIN CAJA", "Sin caja");
  EnCaja(3, "0003", 1);
  EnCaja(2, "0001", 1);
  EnCaja(1, "0002", 2);
  EnCaja(1, "0001", 1);
  CargaFamiliasArticulos(p(), progreso_);

  std::vector<std::string> teclas;
  // Each key becomes "till/order code parent", for example "1/2 0002 XX" for order 2 of till 1.
  for (size_t i = 1; i < Tactil().size(); ++i) {
    const DatosFamilia& f = Tactil()[i];
    teclas.push_back(std::to_string(f.ncaja) + "/" + std::to_string(f.norden) + " " + f.Codigo +
                     " " + f.Padre);
  }
  // Family 0001 appears for tills 1 and 2, while 0004, which has no FamiliaCaja row, does not
  // appear. A Null parent reads "XX".
  EXPECT_EQ(teclas, (std::vector<std::string>{"1/1 0001 0003", "1/2 0002 XX", "2/1 0001 0003",
                                              "3/1 0003 XX"}));
  const DatosFamilia& f = Tactil()[1];
  EXPECT_EQ(f.Descripcion, "BEBIDAS");
  EXPECT_EQ(f.DTactil, "Bebidas");
  EXPECT_EQ(f.Dibujo, foto_);
  EXPECT_EQ(Tactil()[2].Dibujo, "SINFOTO");
  EXPECT_EQ(f.Color, "255");
  EXPECT_EQ(f.ColorTexto, "0");
  EXPECT_EQ(f.TipoCalifica, 2);
  EXPECT_TRUE(f.VerENBarra);
  EXPECT_FALSE(f.invent);
  EXPECT_EQ(Tactil()[0].Codigo, "");

  EXPECT_EQ(Codigos(M().TablaFamilias).size(), 4u);
  EXPECT_EQ(M().TablaFamilias[1].DescripcionTactil, "Bebidas");
}

TEST_F(FamiliasArticulosTest, IncompleteRowsTakeTheirNullDefaultsAndAreLogged) {
  Familia("0001", "BEBIDAS", Variant::Null(), Variant::Null());
  Familia("0002", Variant::Null(), "Cafes");
  EnCaja(1, "0001", 1);
  EnCaja(1, "0002", 2);
  Articulo("1", "0001", "AGUA", "Agua");
  Articulo("2", "0002", "CAFE", "Cafe");
  base_.Ejecuta("UPDATE MaestroArticulos SET PVP3 = NULL, EsCompra = NULL WHERE Codigo = '1'");
  Articulo("3", "0002", "TE", "Te");
  CargaFamiliasArticulos(p(), progreso_);

  EXPECT_EQ(Codigos(M().TablaFamilias), (std::vector<std::string>{"0001", "0002"}));
  ASSERT_EQ(Tactil().size(), 3u);
  EXPECT_EQ(Tactil()[1].Dibujo, "SINFOTO");
  EXPECT_EQ(Tactil()[1].DTactil, "");
  EXPECT_EQ(Tactil()[2].Descripcion, "");
  EXPECT_EQ(Codigos(M().ArticulosEnMemoria), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(M().ArticulosEnMemoria[1].Pvp3, 0);
  // Pvp4 keeps its 4, so the Null in PVP3 does not stop the columns after it from being read.
  EXPECT_EQ(M().ArticulosEnMemoria[1].Pvp4, 4);
  EXPECT_EQ(M().ArticulosEnMemoria[2].NombreFamilia, "");
  // Each loader writes one line per incomplete row, with the Null columns joined by commas in its
  // own spelling. Family 0001 is therefore reported twice, and its Null Dibujo only by
  // CargaFamiliasCaja. The Null Padre of both families is not listed.
  EXPECT_EQ(base_.Log(), (std::vector<std::string>{
                             "CargaFamiliasArticulos: familia 0001 con nulos en DTactil",
                             "CargaFamiliasArticulos: familia 0002 con nulos en Descripcion",
                             "CargaFamiliasCaja: familia 0001 con nulos en DTACTIL,Dibujo",
                             "CargaFamiliasCaja: familia 0002 con nulos en DESCRIPCION",
                             "CargaFamiliasArticulos: articulo 1 con nulos en Pvp3,EsCompra"}));
}

TEST_F(FamiliasArticulosTest, KitchenOrderArticlesAreTheInformationLines) {
  Articulo("1", "0001", "AGUA", "Agua");
  CargaFamiliasArticulos(p(), progreso_);
  EXPECT_EQ(M().ArticulosOrdenCocina.size(), 1u);

  Articulo("I1", "0001", "SIN SAL", "Sin sal", "I");
  Articulo("I2", "0001", "POCO HECHO", "Poco", "I");
  base_.Ejecuta("UPDATE MaestroArticulos SET LugarPreparacion = NULL WHERE Codigo = 'I2'");
  CargaFamiliasArticulos(p(), progreso_);
  ASSERT_EQ(M().ArticulosOrdenCocina.size(), 3u);
  // Joined as code and place for each entry: the Null place of I2 becomes empty text, hence the
  // bar at the end.
  EXPECT_EQ(M().ArticulosOrdenCocina[1].Codigo + "|" +
                M().ArticulosOrdenCocina[1].LugarPreparacion + "|" +
                M().ArticulosOrdenCocina[2].Codigo + "|" +
                M().ArticulosOrdenCocina[2].LugarPreparacion,
            "I1|COCINA|I2|");
  // Descripcion stays blank although the row has SIN SAL; this cache does not carry it.
  EXPECT_EQ(M().ArticulosOrdenCocina[1].Descripcion, "");
}

TEST_F(FamiliasArticulosTest, LabelAndBarShowTheStepsAndAreGivenBack) {
  Familia("0001", "BEBIDAS", "Bebidas");
  EnCaja(1, "0001", 1);
  for (const char* c : {"1", "2", "3"}) Articulo(c, "0001", c, c);
  // Assigned directly, without the checks of SetMax and SetValue. With Value at 95, a smaller Max
  // set before Value is lowered would trip the check in SetMax. On the way back the order turns
  // round: Value 95 must wait until Max is 100 again, or SetValue reports it.
  progreso_.max = 100;
  progreso_.value = 95;
  CargaFamiliasArticulos(p(), progreso_);
  EXPECT_EQ(progreso_.estados,
            (std::vector<std::string>{"Cargando Familias", "Cargando Familias subfamilias",
                                      "Cargando Articulos", " "}));
  EXPECT_EQ(progreso_.max, 100);
  EXPECT_EQ(progreso_.value, 95);
}

TEST_F(FamiliasArticulosTest, FailuresKeepWhatWasLoadedBeforeThem) {
  Familia("0001", "BEBIDAS", "Bebidas");
  EnCaja(1, "0001", 1);
  Articulo("1", "0001", "AGUA", "Agua");
  // The till keys' query fails: only that cache is emptied.
  base_.FallaSi([](const std::string& s) { return s.find("familiacaja") != std::string::npos; });
  CargaFamiliasArticulos(p(), progreso_);
  EXPECT_EQ(Tactil().size(), 1u);
  EXPECT_EQ(Codigos(M().ArticulosEnMemoria), (std::vector<std::string>{"1"}));

  // A failed article query reaches the caller, label and bar unrestored.
  base_.FallaSi(
      [](const std::string& s) { return s.find("order by codigofamilia") != std::string::npos; });
  progreso_.value = 50;
  EXPECT_THROW(CargaFamiliasArticulos(p(), progreso_), platform::Error);
  EXPECT_EQ(Codigos(M().TablaFamilias), (std::vector<std::string>{"0001"}));
  // These articles are left from the previous load, so the cache must not be cleared before its
  // query has succeeded.
  EXPECT_EQ(Codigos(M().ArticulosEnMemoria), (std::vector<std::string>{"1"}));
  EXPECT_NE(progreso_.estados.back(), " ");
}

}  // namespace
