#include "station/cambios_mesa.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "data/conexion.h"
#include "masterdata/articulos_memoria.h"
#include "platform/cp1252.h"
#include "platform/datetime.h"
#include "platform/page_printer_recording.h"
#include "station/ciclo.h"
#include "station/estacion_prueba.h"
#include "station/estado_estacion.h"
#include "station/grupos_plato.h"
#include "station/zonas_estacion.h"

namespace {

using platform::DateTime;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A flag column as "1" or "0", however the engine shows it.
std::string Bandera(const std::string& valor) {
  return valor == "True" || valor == "1" ? "1" : "0";
}

// A kitchen-order article with its place.
DatosArticulo ArticuloOrden(const std::string& codigo, const std::string& lugar) {
  DatosArticulo articulo;
  articulo.Codigo = codigo;
  articulo.LugarPreparacion = lugar;
  return articulo;
}

// The station's tables and queue (tables 12 and 15 of TERRAZA, 1 of
// SALON), with the helpers that write what a sales station writes.
class CambiosMesaTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  EstadoEstacion& estado() { return p().Parte<EstadoEstacion>(); }

  // A table-change notice: the order moved from `vieja` to `nueva`.
  int32_t Cambio(int vieja, const std::string& nueva, double pedido = 340.0) {
    AvisoPrueba a;
    a.NMesa = vieja;
    a.Descripcion = nueva;
    a.TIPOORDEN = 3;
    a.LugarPreparacion = "";
    a.TipoArticulo = "N";
    a.Codigo = "";
    a.NumeroPedido = pedido;
    return base_.InsertaAviso(a);
  }
  // A next-course request of the table, with the article `codigo`.
  int32_t Siguientes(int mesa, const std::string& codigo = "SIG") {
    AvisoPrueba a;
    a.NMesa = mesa;
    a.Descripcion = "SIGUIENTES PLATOS";
    a.TIPOORDEN = 5;
    a.LugarPreparacion = "";
    a.TipoArticulo = "I";
    a.Codigo = codigo;
    return base_.InsertaAviso(a);
  }
  // An order line of the table in the line store.
  void Linea(int mesa, const std::string& lugar, bool cocina = true,
             const std::string& tipo = "N") {
    base_.Ejecuta(
        "INSERT INTO mesas (NMESA, DESCRIPCION, Lugarpreparacion, cocina, TipoArticulo) VALUES "
        "(?, 'linea', ?, ?, ?)",
        {std::to_string(mesa), lugar, cocina, tipo});
  }
  // The request's place and printed flag, "place/1".
  std::string Lugar(int32_t id) {
    Filas f = base_.Consulta("select lugarpreparacion, impreso from avisococina where id = " +
                             std::to_string(id));
    return f.at(0)[0] + "/" + Bandera(f.at(0)[1]);
  }
  // The table's information lines in the line store, "place/cocina" each.
  std::vector<std::string> LineasInformacion(int mesa) {
    std::vector<std::string> lineas;
    for (const auto& f : base_.Consulta(
             "select Lugarpreparacion, cocina from mesas where TipoArticulo = 'I' and NMESA = '" +
             std::to_string(mesa) + "' order by Nlinea")) {
      lineas.push_back(f[0] + "/" + Bandera(f[1]));
    }
    return lineas;
  }
  // nmesa, descripcionmesa, descripcionlugar, descripcion, tipoorden,
  // tipoarticulo, estado, impreso of the row.
  std::vector<std::string> Fila(int32_t id) {
    std::vector<std::string> f =
        base_
            .Consulta(
                "select nmesa, descripcionmesa, descripcionlugar, descripcion, tipoorden, "
                "tipoarticulo, estado, impreso from avisococina where id = " +
                std::to_string(id))
            .at(0);
    f[7] = Bandera(f[7]);
    return f;
  }
  std::string Descarte(int32_t id, const std::string& lugar, const std::string& motivo) {
    return "Aviso de cocina " + std::to_string(id) + " descartado (pedido 340, mesa 12, lugar " +
           lugar + "): " + motivo;
  }
  void Excluye(const std::string& lugares) {
    estado().Text2 = lugares;
    CargaListasZonas(estado());
  }

  EstacionPrueba base_;
};

TEST_F(CambiosMesaTest, TableChangeRewritesTheRowAndMovesTheOrderOnlyOnTheOldTable) {
  AvisoPrueba impreso;
  impreso.Impreso = true;
  const int32_t enviada = base_.InsertaAviso(impreso);
  const int32_t pendiente = base_.InsertaAviso();
  AvisoPrueba otra_mesa;
  otra_mesa.NMesa = 13;
  otra_mesa.DescripcionMesa = "Mesa 13";
  const int32_t en_13 = base_.InsertaAviso(otra_mesa);
  AvisoPrueba otro_pedido;
  otro_pedido.NumeroPedido = 341.0;
  const int32_t de_341 = base_.InsertaAviso(otro_pedido);
  const int32_t cambio = Cambio(12, "15");

  TraduceCambiosMesa(p());

  EXPECT_THAT(base_.Mensajes(), ElementsAre("Cambio mesa  de nº12 a nº15"));
  EXPECT_THAT(Fila(cambio),
              ElementsAre("15", "Mesa 15", "TERRAZA",
                          " Cambio Mesa 12 en TERRAZA -> Mesa 15 en TERRAZA", "5", "I", "0", "0"));
  for (int32_t id : {enviada, pendiente}) {
    SCOPED_TRACE(id);
    const std::vector<std::string> f = Fila(id);
    EXPECT_THAT(std::vector<std::string>(f.begin(), f.begin() + 3),
                ElementsAre("15", "Mesa 15", "TERRAZA"));
    EXPECT_EQ(f[3], "Ensalada");
  }
  EXPECT_THAT(Fila(en_13), ElementsAre("13", "Mesa 13", "TERRAZA", "Ensalada", "0", "N", "0", "0"));
  EXPECT_EQ(Fila(de_341)[0], "12");
  // Rewritten, the row is no table change any more.
  TraduceCambiosMesa(p());
  EXPECT_EQ(base_.Mensajes().size(), 1u);
}

TEST_F(CambiosMesaTest, TableChangePrintsOnceInTheSameCycleWhereTheNewTableHasKitchenLines) {
  base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
  base_.prueba().grabacion().AddPrinter("COCINA");
  base_.prueba().grabacion().AddPrinter("BARRA");
  p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  Linea(15, "COCINA");
  Linea(15, "BARRA", false);
  Linea(12, "BARRA");
  const int32_t cambio = Cambio(12, "15");

  CicloEstacion(p());
  const auto& documentos = base_.prueba().grabacion().documents();
  ASSERT_EQ(documentos.size(), 1u);
  EXPECT_EQ(base_.prueba().grabacion().DocumentsOf("COCINA").size(), 1u);
  EXPECT_THAT(documentos[0].Texts(),
              Contains(HasSubstr("Cambio Mesa 12 en TERRAZA -> Mesa 15 en ")));
  // The daily log is Windows-1252.
  EXPECT_THAT(base_.Log(), Contains(platform::ToCp1252("Cambio mesa  de nº12 a nº15")));
  CicloEstacion(p());
  EXPECT_EQ(documentos.size(), 1u);
  Reconectar(p());
  EXPECT_EQ(Lugar(cambio), "COCINA/1");
}

TEST_F(CambiosMesaTest, NoticesOfAnUnservedZoneAreLeftUntouched) {
  estado().Text1 = "SALON";
  CargaListasZonas(estado());
  Linea(12, "COCINA");
  const int32_t cambio = Cambio(12, "1");
  const int32_t siguientes = Siguientes(12);
  TraduceCambiosMesa(p());
  ResuelveAvisosSinLugar(p());
  EXPECT_THAT(base_.Mensajes(), IsEmpty());
  EXPECT_EQ(Fila(cambio)[0], "12");
  EXPECT_EQ(Fila(cambio)[4], "3");
  EXPECT_EQ(Lugar(siguientes), "/0");
}

TEST_F(CambiosMesaTest, TableChangeToAnythingButATableNumberIsGivenUpOnce) {
  const int32_t otra = base_.InsertaAviso();
  const int32_t cambio = Cambio(12, "quince");
  TraduceCambiosMesa(p());
  TraduceCambiosMesa(p());
  EXPECT_THAT(base_.Mensajes(), ElementsAre("Cambio mesa  de nº12 a nºquince"));
  EXPECT_THAT(base_.Log(),
              ElementsAre(Descarte(cambio, "", "cambio a una mesa que no es un numero")));
  EXPECT_EQ(Fila(cambio)[7], "1");
  EXPECT_EQ(Fila(otra)[0], "12");
}

// One next-course request of table 12 (article SIG) and what it becomes.
struct CasoSiguientes {
  const char* nombre;
  // The table's lines in the line store: place, sent to the kitchen.
  std::vector<std::pair<std::string, bool>> lineas;
  std::string sin_siguientes;
  std::string office_excluidos;
  // The place of SIG in the kitchen-order articles.
  std::string lugar_articulo;
  // The request's "place/printed" and the table's information line.
  std::string lugar;
  std::string informacion;
};

class SiguientesTest : public CambiosMesaTest,
                       public ::testing::WithParamInterface<CasoSiguientes> {};

TEST_P(SiguientesTest, RequestTakesThePlacesOfItsTable) {
  const CasoSiguientes& caso = GetParam();
  Excluye(caso.sin_siguientes);
  p().Parte<AjustesImpresion>().PuertoOfficeExclu = caso.office_excluidos;
  p().Parte<ArticulosMemoria>().ArticulosOrdenCocina = {{},
                                                        ArticuloOrden("SIG", caso.lugar_articulo)};
  for (const auto& [lugar, cocina] : caso.lineas) Linea(12, lugar, cocina);
  Linea(12, "", false, "I");
  const int32_t id = Siguientes(12);
  ResuelveAvisosSinLugar(p());
  EXPECT_EQ(Lugar(id), caso.lugar);
  EXPECT_THAT(LineasInformacion(12), ElementsAre(caso.informacion));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SiguientesTest,
    ::testing::Values(
        CasoSiguientes{
            "ArticleWithItsOwnPlace", {{"COCINA", true}}, "", "", "PLANCHA", "PLANCHA/0", "/0"},
        CasoSiguientes{"PlaceWithoutNextCoursesIsLeftOut",
                       {{"COCINA", true}, {"PLANCHA", true}, {"HORNO", false}},
                       "plancha",
                       "",
                       "",
                       "COCINA/0",
                       "COCINA/1"},
        CasoSiguientes{"PlacesAreListedOnce",
                       {{"COCINA#PLANCHA#COCINA", true}},
                       "",
                       "",
                       "",
                       "COCINA#PLANCHA/0",
                       "COCINA#PLANCHA/1"},
        CasoSiguientes{"PlaceInsideTheOfficeSetting",
                       {{"office", true}, {"COCINA", true}},
                       "",
                       "OFFICE2",
                       "",
                       "COCINA/0",
                       "COCINA/1"},
        CasoSiguientes{"NothingInTheKitchen", {{"COCINA", false}}, "", "", "", "/1", "/0"},
        CasoSiguientes{"EveryPlaceLeftOut", {{"PLANCHA", true}}, "PLANCHA", "", "", "/1", "/0"}),
    [](const ::testing::TestParamInfo<CasoSiguientes>& caso) {
      return std::string(caso.param.nombre);
    });

TEST_F(CambiosMesaTest, NothingInTheKitchenIsLoggedWithTheTableAndEveryPlaceLeftOutOnce) {
  Excluye("PLANCHA");
  Linea(15, "PLANCHA");
  const int32_t vacia = Siguientes(12);
  const int32_t excluida = Siguientes(15);
  for (int ciclo = 0; ciclo < 2; ++ciclo) ResuelveAvisosSinLugar(p());
  EXPECT_THAT(base_.Mensajes(),
              ElementsAre("Tratando orden de SIGUIENTES PLATOS linea " + std::to_string(vacia),
                          "NO hay nada en cocina para enviar siguientes platos codigo mesa 12",
                          "Tratando orden de SIGUIENTES PLATOS linea " + std::to_string(excluida)));
  EXPECT_THAT(base_.Log(), ElementsAre("Aviso de cocina " + std::to_string(excluida) +
                                       " descartado (pedido 340, mesa 15, lugar ): todos los "
                                       "lugares de la mesa sin siguientes platos"));
}

TEST_F(CambiosMesaTest, TwoRequestsOfTwoTablesEachGetTheirOwnTablesPlaces) {
  Linea(12, "COCINA");
  Linea(15, "BARRA");
  const int32_t doce = Siguientes(12);
  const int32_t quince = Siguientes(15);
  ResuelveAvisosSinLugar(p());
  EXPECT_EQ(Lugar(doce), "COCINA/0");
  EXPECT_EQ(Lugar(quince), "BARRA/0");
}

TEST_F(CambiosMesaTest, RowsOlderThanADayAreNotRewritten) {
  p().Parte<ArticulosMemoria>().ArticulosOrdenCocina = {{}, ArticuloOrden("SIG", "BARRA")};
  Linea(12, "COCINA");
  const int32_t cambio = Cambio(12, "15");
  const int32_t con_articulo = Siguientes(12, "SIG");
  const int32_t de_la_mesa = Siguientes(12, "");
  base_.Ejecuta("update avisococina set FechaHora = ?",
                {DateTime::FromCivil(2026, 12, 14, 10, 29, 59)});
  TraduceCambiosMesa(p());
  ResuelveAvisosSinLugar(p());
  EXPECT_THAT(base_.Mensajes(), IsEmpty());
  EXPECT_EQ(Fila(cambio)[4], "3");
  EXPECT_EQ(Lugar(con_articulo), "/0");
  EXPECT_EQ(Lugar(de_la_mesa), "/0");
}

TEST_F(CambiosMesaTest, ArticlePlaceIsThatOfTheLastExactMatch) {
  ArticulosMemoria& articulos = p().Parte<ArticulosMemoria>();
  articulos.ArticulosOrdenCocina.resize(4);
  articulos.ArticulosOrdenCocina[1] = ArticuloOrden("SIG", "COCINA");
  articulos.ArticulosOrdenCocina[2] = ArticuloOrden("sig", "BARRA");
  articulos.ArticulosOrdenCocina[3] = ArticuloOrden("SIG", "PLANCHA");
  EXPECT_EQ(DameLugarArticulo(articulos, "SIG"), "PLANCHA");
  EXPECT_EQ(DameLugarArticulo(articulos, "OTRO"), "");
  EXPECT_EQ(DameLugarArticulo(articulos, ""), "");
}

}  // namespace
