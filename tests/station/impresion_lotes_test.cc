/*
 * Checks the printing of the kitchen batches: which printer gets a slip, when its rows are marked
 * as printed, when a send is counted and what is reported. Most tests hand notices to the batches
 * directly and call ImprimeLotesCocina once per simulated cycle; the missing printer test runs
 * whole station cycles. The recording printers keep their documents from call to call, so a slip
 * printed twice shows up as an extra document. Lines wait in the batch until their printer accepts
 * them, which is why calling again is the retry.
 */
#include "station/impresion_lotes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/page_printer_recording.h"
#include "station/ciclo.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "station/reparto.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stores the notice and hands it to the kitchen printers as the intake
// does; its id.
int32_t RecibeEn(EstacionPrueba& base, const AvisoPrueba& aviso) {
  const int32_t id = base.InsertaAviso(aviso);
  platform::Recordset rs = DE(base.p()).Connection1().Execute(
      "select * from avisococina where id = ?", {platform::Variant(id)});
  // The row's place and the profile choose the printer here, so a test directs a notice by setting
  // LugarPreparacion.
  EntregaAImpresoras(base.p(), LeeFila(base.p(), rs));
  return id;
}

// How many of `lineas` are `texto`, or hold it when `dentro`.
int Cuenta(const std::vector<std::string>& lineas, const std::string& texto, bool dentro = false) {
  return static_cast<int>(std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) {
    return dentro ? l.find(texto) != std::string::npos : l == texto;
  }));
}

// Kitchen printers COCINA (0) and BARRA (1) of profile 1, both installed
// on the recording printer list, with notices of order 340 for table 12
// handed to them as the intake does.
class ImpresionLotesTest : public ::testing::Test {
 protected:
  ImpresionLotesTest() {
    // Two separate lists must agree: this one holds the printers the station sends to, and
    // AddPrinter below makes those names exist on the recording side.
    base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
    base_.prueba().grabacion().AddPrinter("COCINA");
    base_.prueba().grabacion().AddPrinter("BARRA");
    // Course 1 is the one AvisoPrueba uses by default.
    base_.p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  }

  int32_t Recibe(const AvisoPrueba& aviso = {}) { return RecibeEn(base_, aviso); }

  // The printers of the documents taken, in order.
  std::vector<std::string> Documentos() {
    std::vector<std::string> impresoras;
    for (const auto& d : base_.prueba().grabacion().documents()) impresoras.push_back(d.printer);
    return impresoras;
  }

  // The sends counted for table 12, which is the table of the default notice.
  std::string Envios() {
    return base_.Consulta("select cantidadenviococina from DefMesas where nMesa = 12")[0][0];
  }

  EstacionPrueba base_;
};

// The bar's notice arrives first, yet COCINA prints first: the slips follow the printer list and
// not the arrival. One order on two printers counts as two sends, one per slip.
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
  // Nothing arrived since the first call, so the documents, messages and sends noted above must
  // stay as they were.
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_EQ(Documentos().size(), documentos);
  EXPECT_EQ(base_.Mensajes(), mensajes);
  EXPECT_EQ(Envios(), envios);
}

TEST_F(ImpresionLotesTest, ARefusedSlipLeavesItsRowsPendingAndPrintsOnceWhenAccepted) {
  const int32_t id = Recibe();
  // Noted before the refusal so that the check compares against whatever the column starts with.
  const std::string antes = Envios();
  base_.prueba().grabacion().SetRefusing("COCINA");
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), IsEmpty());
  EXPECT_EQ(base_.EstadoFila(id), "0/0");
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 1u);
  EXPECT_FALSE(base_.Impresora(0).Pedidos[0].Lineas.at(0).Impreso);
  // A refused slip is no send to the kitchen.
  EXPECT_EQ(Envios(), antes);

  base_.prueba().grabacion().SetRefusing("COCINA", false);
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  // The second call finds nothing pending; a slip left in the batch after printing would come out
  // again here.
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
  EXPECT_EQ(Envios(), "1");
}

// A lasting refusal must not fill the log. Three refused cycles leave two messages, the attempt
// and the notice that COCINA is not available; the retries are silent. Once the printer accepts,
// two more follow, its return and the slip, which makes four.
TEST_F(ImpresionLotesTest, ARefusingPrinterIsReportedWhenItStartsAndWhenItPrintsAgainOnly) {
  Recibe();
  base_.prueba().grabacion().SetRefusing("COCINA");
  for (int ciclo = 0; ciclo < 3; ++ciclo)
    ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  std::vector<std::string> mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[0], "Imprimiendo  pedido 340");
  EXPECT_EQ(Cuenta(mensajes, "Impresora COCINA no disponible: ", true), 1);
  const std::string log = base_.prueba().TextoLog();
  const auto veces = [](const std::string& texto, const std::string& parte) {
    int n = 0;
    // Moves on one character after each match, so overlapping matches count too.
    for (size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
    return n;
  };
  EXPECT_EQ(veces(log, "ImprimirCocinaPantallaPruebas"), 1);
  EXPECT_EQ(veces(log, " Error\r\n"), 1);

  // The slip that comes out again is logged whole, its trace included.
  const int trazas = veces(log, "*****\r\n");
  base_.prueba().grabacion().SetRefusing("COCINA", false);
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  mensajes = base_.Mensajes();
  ASSERT_EQ(mensajes.size(), 4u);
  EXPECT_EQ(mensajes[2], "Impresora COCINA disponible");
  EXPECT_EQ(mensajes[3], "Imprimiendo  pedido 340");
  // One more trace than during the refusal: the slip that finally prints is not silenced like its
  // failed retries.
  EXPECT_EQ(veces(base_.prueba().TextoLog(), "*****\r\n"), trazas + 1);
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
}

TEST_F(ImpresionLotesTest, ARowWhoseMarkingFailedIsMarkedByACycleWithNothingNewToPrint) {
  const int32_t id = Recibe();
  // Fails the statements that begin with this text, since rfind from position 0 can match nowhere
  // else. Printing works and only the marking is lost.
  base_.FallaSi([](const std::string& sql) { return sql.rfind("update avisococina", 0) == 0; });
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base_.EstadoFila(id), "0/0");

  base_.FallaSi(nullptr);
  // The slip is already on paper, so this call must mark the row without printing it again. Tying
  // the marking to a new slip would leave the row pending.
  ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p()));
  EXPECT_THAT(Documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
}

// "barra" finds BARRA, but a trailing space, an empty name or the beginning "COCI" finds no
// printer. In those cases the row stays pending and the missing name is reported once.
TEST_F(ImpresionLotesTest, APrinterNameIsMatchedWholeIgnoringCaseOnly) {
  struct Caso {
    std::string nombre;
    // Empty: no printer takes the slip and its row stays pending.
    std::string impresora;
  };
  for (const Caso& caso :
       std::vector<Caso>{{"barra", "BARRA"}, {"BARRA ", ""}, {"", ""}, {"COCI", ""}}) {
    SCOPED_TRACE("'" + caso.nombre + "'");
    // A program of its own per case, so documents and messages from one name do not count for the
    // next.
    EstacionPrueba base;
    base.Impresoras({{"COCINA", 1}});
    // Just the printer's name changes; its place is still COCINA, so the notice still reaches this
    // batch and the name is tested on its own.
    base.Impresora(0).Impresora = caso.nombre;
    base.prueba().grabacion().AddPrinter("COCINA");
    base.prueba().grabacion().AddPrinter("BARRA");
    const int32_t id = RecibeEn(base, {});
    ImprimeLotesCocina(base.p(), ImpresionLotesDe(base.p()));
    std::vector<std::string> impresoras;
    for (const auto& d : base.prueba().grabacion().documents()) impresoras.push_back(d.printer);
    const bool encontrada = !caso.impresora.empty();
    EXPECT_EQ(impresoras,
              encontrada ? std::vector<std::string>{caso.impresora} : std::vector<std::string>{});
    EXPECT_EQ(base.EstadoFila(id), encontrada ? "1/0" : "0/0");
    EXPECT_EQ(Cuenta(base.Mensajes(), "Impresora " + caso.nombre + " no encontrada"),
              encontrada ? 0 : 1);
  }
}

// BARRA is not installed while notices for both printers arrive, through
// whole station cycles; then it is installed.
TEST(MissingPrinterTest, ItsSlipsWaitUnprintedAndPrintOnceOnItWhenItIsBack) {
  EstacionPrueba base;
  Programa& p = base.p();
  base.Impresoras({{"COCINA", 1}, {"BARRA", 1}});
  base.prueba().grabacion().AddPrinter("COCINA");
  p.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
  AvisoPrueba bebida;
  bebida.Descripcion = "Caña";
  bebida.LugarPreparacion = "BARRA";
  const std::string falta = "Impresora BARRA no encontrada";
  const std::string vuelve = "Impresora BARRA disponible";
  // The connection is renewed after each cycle, so what is still unprinted has to survive that
  // too.
  const auto ciclo = [&p] {
    CicloEstacion(p);
    Reconectar(p);
  };
  const auto documentos = [&base] {
    std::vector<std::string> impresoras;
    for (const auto& d : base.prueba().grabacion().documents()) impresoras.push_back(d.printer);
    return impresoras;
  };

  // The drink is inserted before the salad, so a slip that cannot print comes first and must not
  // hold up the kitchen's.
  const int32_t bar = base.InsertaAviso(bebida);
  const int32_t cocina = base.InsertaAviso();
  ciclo();
  EXPECT_THAT(documentos(), ElementsAre("COCINA"));
  EXPECT_EQ(base.EstadoFila(cocina), "1/0");
  EXPECT_EQ(base.EstadoFila(bar), "0/0");
  EXPECT_EQ(Cuenta(base.Log(), falta), 1);
  EXPECT_EQ(Cuenta(base.Mensajes(), falta), 1);

  // Later cycles keep printing the kitchen's slips, and neither report nor
  // count the missing printer again.
  AvisoPrueba otro;
  otro.NumeroPedido = 341.0;
  const int32_t segunda = base.InsertaAviso(otro);
  ciclo();
  ciclo();
  EXPECT_THAT(documentos(), ElementsAre("COCINA", "COCINA"));
  EXPECT_EQ(base.EstadoFila(segunda), "1/0");
  EXPECT_EQ(base.EstadoFila(bar), "0/0");
  // Two slips came out for table 12, orders 340 and 341, both on COCINA. The drink's failed
  // attempts over three cycles add nothing.
  EXPECT_EQ(base.Consulta("select cantidadenviococina from DefMesas where nMesa = 12")[0][0], "2");
  EXPECT_EQ(Cuenta(base.Log(), falta), 1);
  EXPECT_EQ(Cuenta(base.Mensajes(), falta), 1);
  EXPECT_EQ(Cuenta(base.Log(), vuelve), 0);

  // The printer appears while the program runs, and the next cycle must find it without a restart.
  // The cycle after that shows that the drink is not printed twice.
  base.prueba().grabacion().AddPrinter("BARRA");
  ciclo();
  ciclo();
  EXPECT_THAT(documentos(), ElementsAre("COCINA", "COCINA", "BARRA"));
  EXPECT_EQ(base.EstadoFila(bar), "1/0");
  EXPECT_EQ(Cuenta(base.Log(), falta), 1);
  EXPECT_EQ(Cuenta(base.Log(), vuelve), 1);
  EXPECT_EQ(Cuenta(base.Mensajes(), vuelve), 1);
  // Each slip is on its own printer: the drink only ever on BARRA.
  for (const auto& d : base.prueba().grabacion().documents()) {
    SCOPED_TRACE(d.printer);
    // Compares two truths, so it fails both when the drink is missing from BARRA and when it
    // appears on COCINA.
    EXPECT_EQ(Cuenta(d.Texts(), "Caña", true) > 0, d.printer == "BARRA");
    EXPECT_EQ(Cuenta(d.Texts(), "Ensalada", true) > 0, d.printer == "COCINA");
  }
}

// An order without lines has nothing pending. In the last case the default LineaLote is the
// unprinted one, and a single such line after two printed ones is enough.
TEST(HayLineasPendientesTest, AnyUnprintedLineMakesTheOrderPending) {
  LineaLote impresa;
  impresa.Impreso = true;
  EXPECT_FALSE(HayLineasPendientes({}));
  EXPECT_FALSE(HayLineasPendientes({impresa, impresa}));
  EXPECT_TRUE(HayLineasPendientes({impresa, impresa, LineaLote{}}));
}

}  // namespace
