#include "station/impresion_lotes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/page_printer_recording.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/reparto.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Kitchen printers COCINA (0) and BARRA (1) of profile 1, both installed
// on the recording printer list, with notices of order 340 for table 12
// handed to them as the intake does.
class ImpresionLotesTest : public ::testing::Test {
 protected:
  ImpresionLotesTest() {
    base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
    base_.prueba().grabacion().AddPrinter("COCINA");
    base_.prueba().grabacion().AddPrinter("BARRA");
    base_.p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  }

  int32_t Recibe(const AvisoPrueba& aviso = {}) {
    const int32_t id = base_.InsertaAviso(aviso);
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "select * from avisococina where id = ?", {platform::Variant(id)});
    EntregaAImpresoras(base_.p(), LeeFilaAvisoCocina(rs));
    return id;
  }

  // The printers of the documents taken, in order.
  std::vector<std::string> Documentos() {
    std::vector<std::string> impresoras;
    for (const auto& d : base_.prueba().grabacion().documents()) impresoras.push_back(d.printer);
    return impresoras;
  }

  std::string Envios() {
    return base_.Consulta("select cantidadenviococina from DefMesas where nMesa = 12")[0][0];
  }

  EstacionPrueba base_;
};

TEST_F(ImpresionLotesTest, AnOrderForTwoPlacesPrintsTwoSlipsInPrinterOrderAndCountsTwoSends) {
  AvisoPrueba bebida;
  bebida.Descripcion = "Caña";
  bebida.LugarPreparacion = "BARRA";
  const int32_t bar = Recibe(bebida);
  const int32_t cocina = Recibe();
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), ElementsAre("COCINA", "BARRA"));
  EXPECT_THAT(base_.Mensajes(), ElementsAre("Imprimiendo  pedido 340", "Imprimiendo  pedido 340"));
  EXPECT_EQ(Envios(), "2");
  EXPECT_EQ(base_.EstadoFila(cocina), "1/0");
  EXPECT_EQ(base_.EstadoFila(bar), "1/0");
  // Printed orders leave the batches.
  EXPECT_THAT(base_.Impresora(0).Pedidos, IsEmpty());
  EXPECT_THAT(base_.Impresora(1).Pedidos, IsEmpty());
}

TEST_F(ImpresionLotesTest, NothingPendingPrintsLogsAndCountsNothing) {
  Recibe();
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  const size_t documentos = Documentos().size();
  const std::vector<std::string> mensajes = base_.Mensajes();
  const std::string envios = Envios();
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_EQ(Documentos().size(), documentos);
  EXPECT_EQ(base_.Mensajes(), mensajes);
  EXPECT_EQ(Envios(), envios);
}

TEST_F(ImpresionLotesTest, ARefusedSlipLeavesItsRowsPendingAndPrintsOnceWhenAccepted) {
  const int32_t id = Recibe();
  base_.prueba().grabacion().SetRefusing("COCINA");
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), IsEmpty());
  EXPECT_EQ(base_.EstadoFila(id), "0/0");
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 1u);
  EXPECT_FALSE(base_.Impresora(0).Pedidos[0].Lineas.at(0).Impreso);

  base_.prueba().grabacion().SetRefusing("COCINA", false);
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
}

TEST_F(ImpresionLotesTest, ARowWhoseMarkingFailedIsMarkedByACycleWithNothingNewToPrint) {
  const int32_t id = Recibe();
  base_.FallaSi([](const std::string& sql) { return sql.rfind("update avisococina", 0) == 0; });
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base_.EstadoFila(id), "0/0");

  base_.FallaSi(nullptr);
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
}

TEST_F(ImpresionLotesTest, APrinterNameIsMatchedWholeIgnoringCaseOnly) {
  struct Caso {
    std::string nombre;
    std::string impresora;
    bool registrado;
  };
  for (const Caso& caso : std::vector<Caso>{
           {"barra", "BARRA", false}, {"BARRA ", "COCINA", true}, {"", "COCINA", true}}) {
    SCOPED_TRACE("'" + caso.nombre + "'");
    EstacionPrueba base;
    base.Impresoras({{"COCINA", 1}});
    base.Impresora(0).Impresora = caso.nombre;
    base.prueba().grabacion().AddPrinter("COCINA");
    base.prueba().grabacion().AddPrinter("BARRA");
    const int32_t id = base.InsertaAviso();
    platform::Recordset rs = DE(base.p()).Connection1().Execute(
        "select * from avisococina where id = ?", {platform::Variant(id)});
    EntregaAImpresoras(base.p(), LeeFilaAvisoCocina(rs));
    ImprimeLotesCocina(base.p(), ImpresionLotesDe(base.p()));
    ASSERT_EQ(base.prueba().grabacion().documents().size(), 1u);
    // The default printer (the first installed) takes what matches nothing.
    EXPECT_EQ(base.prueba().grabacion().documents()[0].printer, caso.impresora);
    const std::vector<std::string> log = base.Log();
    const bool registrado = std::find(log.begin(), log.end(),
                                      "Impresora " + caso.nombre + " no encontrada") != log.end();
    EXPECT_EQ(registrado, caso.registrado);
  }
}

TEST(HayLineasPendientesTest, AnyUnprintedLineMakesTheOrderPending) {
  LineaLote impresa;
  impresa.Impreso = true;
  EXPECT_FALSE(HayLineasPendientes({}));
  EXPECT_FALSE(HayLineasPendientes({impresa, impresa}));
  EXPECT_TRUE(HayLineasPendientes({impresa, impresa, LineaLote{}}));
}

}  // namespace
