#include "station/progreso_impresoras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/page_printer_recording.h"
#include "station/ciclo.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/marcado.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::IsEmpty;

// Kitchen printers COCINA (0) and BARRA (1) of profile 1, installed on the
// recording printer list; notices are taken as the intake takes them and
// printed by the printing step. A restart forgets everything the station
// holds in memory, as a new run starts with it.
class ProgresoTest : public ::testing::TestWithParam<bool> {
 protected:
  ProgresoTest() : base_(GetParam()) {
    Reinicia();
    base_.prueba().grabacion().AddPrinter("COCINA");
    base_.prueba().grabacion().AddPrinter("BARRA");
    base_.p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  }

  void Reinicia() {
    base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
    base_.p().Parte<ImpresorasLotes>().Retenidas = FilasRetenidas{};
  }

  // Every pending row, in id order, to the printers.
  void LeePendientes() {
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "select * from avisococina where impreso=0 order by id");
    for (; !rs.Eof(); rs.MoveNext()) EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
  }

  bool Imprime() { return ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p())); }

  // The printers of the documents taken, in order.
  std::vector<std::string> Documentos() {
    std::vector<std::string> impresoras;
    for (const auto& d : base_.prueba().grabacion().documents()) impresoras.push_back(d.printer);
    return impresoras;
  }

  std::string Progreso() {
    std::string texto;
    for (const auto& fila :
         base_.Consulta("select Id, Estado, Lugar, Impresora from AvisoCocinaImpresoras "
                        "order by Id, Lugar")) {
      texto += fila[0] + "/" + fila[1] + "/" + fila[2] + "/" + fila[3] + ";";
    }
    return texto;
  }

  std::string Envios() {
    return base_.Consulta(
        "select coalesce(cantidadenviococina, 0) from DefMesas where nMesa = 12")[0][0];
  }

  EstacionPrueba base_;
};

// A notice for both places and one for the kitchen alone, of one order,
// while BARRA refuses: however many restarts follow, COCINA prints its
// slip once and BARRA its own once it takes slips again.
TEST_P(ProgresoTest, ATwoPlaceNoticePrintsOnEachPrinterOnceAcrossRestarts) {
  AvisoPrueba ambos;
  ambos.LugarPreparacion = "COCINA#BARRA";
  const int32_t compartido = base_.InsertaAviso(ambos);
  const int32_t cocina = base_.InsertaAviso();
  base_.prueba().grabacion().SetRefusing("BARRA");
  LeePendientes();
  EXPECT_TRUE(Imprime());
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base_.EstadoFila(cocina), "1/0");
  EXPECT_EQ(base_.EstadoFila(compartido), "0/0");
  EXPECT_EQ(Progreso(), std::to_string(compartido) + "/n0/COCINA/COCINA;");
  for (int vez = 0; vez < 3; ++vez) {
    Reinicia();
    LeePendientes();
    EXPECT_TRUE(base_.IdsEnLote(0).empty());
    EXPECT_THAT(base_.IdsEnLote(1), ElementsAre(compartido));
    Imprime();
  }
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  base_.prueba().grabacion().SetRefusing("BARRA", false);
  EXPECT_TRUE(Imprime());
  EXPECT_THAT(Documentos(), ElementsAre("COCINA", "BARRA"));
  EXPECT_EQ(base_.EstadoFila(compartido), "1/0");
  EXPECT_EQ(Progreso(), "");
  EXPECT_EQ(Envios(), "2");
}

// A cancellation set on the shared row after COCINA printed it is another
// state of the row: it prints on both printers, and the row is marked once
// both did.
TEST_P(ProgresoTest, ACancellationAfterARestartPrintsOnEveryPrinter) {
  AvisoPrueba ambos;
  ambos.LugarPreparacion = "COCINA#BARRA";
  const int32_t id = base_.InsertaAviso(ambos);
  base_.prueba().grabacion().SetRefusing("BARRA");
  LeePendientes();
  Imprime();
  base_.Ejecuta("update avisococina set estado = 2 where id = ?", {id});
  Reinicia();
  base_.prueba().grabacion().SetRefusing("BARRA", false);
  LeePendientes();
  EXPECT_TRUE(Imprime());
  EXPECT_THAT(Documentos(), ElementsAre("COCINA", "COCINA", "BARRA"));
  EXPECT_EQ(base_.EstadoFila(id), "1/2");
}

// Progress recorded for every printer of a row that is still pending (its
// marking never came): the row is marked by the printing step, printing
// nothing.
TEST_P(ProgresoTest, ARowPrintedEverywhereBeforeTheRestartIsMarkedWithoutPrinting) {
  AvisoPrueba ambos;
  ambos.LugarPreparacion = "COCINA#BARRA";
  const int32_t id = base_.InsertaAviso(ambos);
  for (const char* lugar : {"COCINA", "BARRA"}) {
    base_.Ejecuta(
        "insert into AvisoCocinaImpresoras (Id, Estado, Lugar, Impresora) values (?, 'n0', ?, ?)",
        {id, lugar, lugar});
  }
  LeePendientes();
  EXPECT_TRUE(Imprime());
  EXPECT_THAT(Documentos(), IsEmpty());
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
  EXPECT_EQ(Progreso(), "");
}

// The database refuses every marking: the first slip prints and is held;
// no other slip prints and each later step tries only the held marking,
// once; when the database takes it again the held slip is marked first,
// with its send, then the others print.
TEST_P(ProgresoTest, NoSlipPrintsWhileTheMarkingOfAnEarlierOneFails) {
  std::vector<int32_t> ids;
  for (double numero : {340.0, 341.0, 342.0}) {
    AvisoPrueba aviso;
    aviso.NumeroPedido = numero;
    ids.push_back(base_.InsertaAviso(aviso));
  }
  LeePendientes();
  base_.FallaSi([](const std::string& sql) { return sql.rfind("update avisococina", 0) == 0; });
  EXPECT_FALSE(Imprime());
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  for (int vez = 0; vez < 2; ++vez) {
    base_.Sentencias();
    EXPECT_FALSE(Imprime());
    const std::vector<std::string> hechas = base_.Sentencias();
    EXPECT_EQ(
        std::count_if(hechas.begin(), hechas.end(),
                      [](const std::string& s) { return s.rfind("update avisococina", 0) == 0; }),
        1);
  }
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(Envios(), "0");
  base_.FallaSi(nullptr);
  EXPECT_TRUE(Imprime());
  EXPECT_THAT(Documentos(), ElementsAre("COCINA", "COCINA", "COCINA"));
  std::vector<std::string> estados;
  for (int32_t id : ids) estados.push_back(base_.EstadoFila(id));
  EXPECT_THAT(estados, Each(Eq("1/0")));
  EXPECT_EQ(Envios(), "3");
}

// The progress statement fails in the transaction of COCINA's slip: the
// slip is held whole, nothing recorded, and recorded once retried.
TEST_P(ProgresoTest, TheProgressGoesInTheSlipsTransaction) {
  AvisoPrueba ambos;
  ambos.LugarPreparacion = "COCINA#BARRA";
  const int32_t id = base_.InsertaAviso(ambos);
  base_.prueba().grabacion().SetRefusing("BARRA");
  LeePendientes();
  base_.FallaSi([](const std::string& sql) {
    return sql.rfind("insert into AvisoCocinaImpresoras", 0) == 0;
  });
  EXPECT_FALSE(Imprime());
  EXPECT_EQ(Progreso(), "");
  EXPECT_EQ(Envios(), "0");
  base_.FallaSi(nullptr);
  EXPECT_TRUE(Imprime());
  EXPECT_EQ(Progreso(), std::to_string(id) + "/n0/COCINA/COCINA;");
  EXPECT_EQ(Envios(), "1");
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
}

// A cycle while the held marking keeps failing takes no new notice and
// prints nothing; the next one, with the database back, does both.
TEST_P(ProgresoTest, ACycleWithAHeldMarkingThatFailsDoesNothingElse) {
  base_.InsertaAviso();
  LeePendientes();
  base_.FallaSi([](const std::string& sql) { return sql.rfind("update avisococina", 0) == 0; });
  EXPECT_FALSE(Imprime());
  AvisoPrueba otro;
  otro.NumeroPedido = 341.0;
  const int32_t nuevo = base_.InsertaAviso(otro);
  CicloEstacion(base_.p());
  const std::vector<std::string> mensajes = base_.Mensajes();
  EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), "Consulta n " + std::to_string(nuevo)), 0);
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  base_.FallaSi(nullptr);
  CicloEstacion(base_.p());
  EXPECT_THAT(Documentos(), ElementsAre("COCINA", "COCINA"));
  EXPECT_EQ(base_.EstadoFila(nuevo), "1/0");
}

TEST_P(ProgresoTest, TheTableIsMadeWhenMissingAndKeepsOnlyPendingRows) {
  const int32_t pendiente = base_.InsertaAviso();
  AvisoPrueba impreso;
  impreso.Impreso = true;
  const int32_t hecho = base_.InsertaAviso(impreso);
  for (int32_t id : {pendiente, hecho, 999}) {
    base_.Ejecuta(
        "insert into AvisoCocinaImpresoras (Id, Estado, Lugar, Impresora) values (?, 'n0', "
        "'COCINA', 'COCINA')",
        {id});
  }
  PreparaTablaProgreso(base_.p());
  EXPECT_EQ(Progreso(), std::to_string(pendiente) + "/n0/COCINA/COCINA;");
  base_.Ejecuta("drop table AvisoCocinaImpresoras");
  PreparaTablaProgreso(base_.p());
  AnotaImpresa(DE(base_.p()).Connection1(), FilaAviso{pendiente, 0}, {"BARRA", "BARRA"});
  EXPECT_EQ(Progreso(), std::to_string(pendiente) + "/n0/BARRA/BARRA;");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ProgresoTest, ::testing::Bool(), NombreDialectoSqlServer);

TEST(ClaveEstadoTest, NullAndZeroAreOneStateEveryOtherValueItsOwn) {
  using platform::Variant;
  struct Caso {
    Variant estado;
    std::string clave;
  };
  for (const Caso& caso : std::vector<Caso>{{Variant::Null(), "n0"},
                                            {Variant(0), "n0"},
                                            {Variant(0.0), "n0"},
                                            {Variant(2), "n2"},
                                            {Variant(2.0), "n2"},
                                            {Variant(2.5), "r2.5"},
                                            {Variant("2"), "t2"},
                                            {Variant(""), "t"}}) {
    EXPECT_EQ(ClaveEstado(caso.estado), caso.clave);
  }
}

}  // namespace
