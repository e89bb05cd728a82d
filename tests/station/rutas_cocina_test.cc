// Kitchen printers on a port and on a raw queue of a real CUPS scheduler
// that the suite starts itself: the batch order goes out as one ESC/POS
// slip, whole or not at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "data/entorno_datos.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/grupos_plato.h"
#include "ticketprinter/impresora_prueba.h"
#include "ticketprinter/planificador_cups.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

using ::testing::ElementsAre;

constexpr char kNombreCola[] = "COCINA_CRUDA";

enum class Ruta { kPuerto, kCola };

std::string NombreRuta(const testing::TestParamInfo<Ruta>& info) {
  return info.param == Ruta::kPuerto ? "Port" : "RawQueue";
}

// The kitchen printer of place COCINA on the route under test: port COM4
// (a file in the program folder standing for its device) or the raw queue
// COCINA_CRUDA (installed, while CocinaWindows is off). Notices of table 12
// are handed to it as the intake does.
class RutasCocinaTest : public testing::TestWithParam<Ruta> {
 protected:
  static void SetUpTestSuite() { planificador_ = Planificador::ConCola(kNombreCola).release(); }
  static void TearDownTestSuite() {
    delete planificador_;
    planificador_ = nullptr;
  }

  void SetUp() override {
    Programa& p = base_.p();
    p.Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "0"}};
    p.Parte<AjustesImpresion>().ImprimirComensales = true;
    p.Parte<AjustesGlobalesDatos>().PedidosActivos = true;
    p.Parte<AjustesImpresion>().CocinaWindows = false;
    if (GetParam() == Ruta::kPuerto) {
      base_.Impresoras({{"COCINA", 1}});
      base_.Impresora(0).Impresora = "COM4";
      p.Ajustes().Save(kAplicacionAjustes, "Puertos", "COM4", Puerto());
      Arranca();
      return;
    }
    if (planificador_ == nullptr) GTEST_SKIP() << "no CUPS scheduler can start on this machine";
    base_.Impresoras({{"COCINA", 1}});
    base_.Impresora(0).Impresora = kNombreCola;
    base_.prueba().grabacion().AddPrinter(kNombreCola);
    p.Parte<MapaImpresoras>().spooler = platform::NewCupsRawSpooler(planificador_->Socket());
    inicio_ = Recibido().size();
  }
  void TearDown() override {
    if (GetParam() == Ruta::kCola && planificador_) planificador_->Reanuda(kNombreCola);
  }

  std::string Puerto() { return base_.prueba().Fichero("com4.bin"); }
  // The printer goes away and comes back: the port's device disappears, the
  // queue is stopped.
  void Para() {
    if (GetParam() == Ruta::kPuerto) {
      std::filesystem::remove(Puerto());
    } else {
      ASSERT_TRUE(planificador_->Detiene(kNombreCola));
    }
  }
  void Arranca() {
    if (GetParam() == Ruta::kPuerto) {
      EscribirTodo(Puerto(), "");
    } else {
      ASSERT_TRUE(planificador_->Reanuda(kNombreCola));
    }
  }
  // Everything the printer received: the port's file holds the last slip,
  // the queue's device every job since the test began.
  std::string Recibido(size_t al_menos = 0) {
    if (GetParam() == Ruta::kPuerto) return LeerTodo(Puerto());
    return planificador_->Recibido(kNombreCola, inicio_ + al_menos).substr(inicio_);
  }

  int32_t Recibe(const AvisoPrueba& aviso = {}) {
    const int32_t id = base_.InsertaAviso(aviso);
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "select * from avisococina where id = ?", {platform::Variant(id)});
    EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
    return id;
  }
  void Imprime() { ImprimeLotesCocina(base_.p(), ImpresionLotesDe(base_.p())); }
  std::string Envios() {
    return base_.Consulta("select cantidadenviococina from DefMesas where nMesa = 12")[0][0];
  }

  static inline Planificador* planificador_ = nullptr;
  EstacionPrueba base_;
  size_t inicio_ = 0;
};

// The slip of an order of the fixture's notices (two of the article, the
// course PRIMEROS) at 10:30 on 15/12/2026; by default the fixture's own.
std::string SlipEnsalada(const std::string& pedido = "340",
                         const std::string& articulo = "Ensalada") {
  const std::string esc = "\x1b!";
  return esc + B({32}) + "COCINA\r\n" + esc + B({21}) + std::string(32, '-') + "\r\n" +
         "Ana 10:30   15/12/26\r\n" + esc + B({14}) + esc + B({32}) + "MESA 12 de TERRAZA\r\n" +
         esc + B({0}) + "Comensales 2\r\n" + esc + B({0}) + esc + B({0}) + esc + B({21}) + esc +
         B({32}) + "N" + B({0xA7}) + " pedido " + pedido + "\r\n\r\n" + esc + B({14}) + esc +
         B({21}) + "    PRIMEROS\r\n" + esc + B({14}) + "2  " + articulo + "\r\n" + " " +
         std::string(27, '-') + "\r\n" + "\r\n\r\n\r\n\r\n\r\n\r\n" + B({27, 109});
}

TEST_P(RutasCocinaTest, TheOrderPrintsAsOneGoldenSlipAndIsMarked) {
  const int32_t id = Recibe();
  Imprime();
  const std::string esperado = SlipEnsalada();
  EXPECT_EQ(Recibido(esperado.size()), esperado)
      << ::testing::PrintToString(base_.Mensajes()) << ::testing::PrintToString(base_.Log());
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
  EXPECT_EQ(Envios(), "1");
  EXPECT_THAT(base_.Mensajes(), ElementsAre("Imprimiendo  pedido 340"));
  EXPECT_TRUE(base_.Impresora(0).Pedidos.empty());
  EXPECT_TRUE(base_.prueba().grabacion().documents().empty()) << "nothing on a page printer";
}

TEST_P(RutasCocinaTest, ARefusedSlipStaysPendingAndPrintsOnceWhenThePrinterIsBack) {
  const int32_t id = Recibe();
  const std::string antes = Envios();
  Para();
  Imprime();
  Imprime();
  EXPECT_EQ(base_.EstadoFila(id), "0/0");
  EXPECT_EQ(Envios(), antes) << "a refused slip is no kitchen send";
  std::vector<std::string> panel = base_.Mensajes();
  ASSERT_EQ(panel.size(), 2u);
  EXPECT_EQ(panel[0], "Imprimiendo  pedido 340");
  EXPECT_EQ(panel[1].rfind("Impresora " + base_.Impresora(0).Impresora + " no disponible: ", 0), 0u)
      << panel[1];

  Arranca();
  Imprime();
  Imprime();
  const std::string esperado = SlipEnsalada();
  EXPECT_EQ(Recibido(esperado.size()), esperado) << "printed once, whole";
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
  EXPECT_EQ(Envios(), "1");
  panel = base_.Mensajes();
  ASSERT_EQ(panel.size(), 4u);
  EXPECT_EQ(panel[2], "Impresora " + base_.Impresora(0).Impresora + " disponible");
  EXPECT_EQ(panel[3], "Imprimiendo  pedido 340");
}

INSTANTIATE_TEST_SUITE_P(Rutas, RutasCocinaTest, testing::Values(Ruta::kPuerto, Ruta::kCola),
                         NombreRuta);

using ColaCocinaTest = RutasCocinaTest;

TEST_P(ColaCocinaTest, EachOrderIsOneJobWithItsOwnCut) {
  AvisoPrueba otro;
  otro.NumeroPedido = 341.0;
  otro.Descripcion = "Sopa";
  Recibe();
  Recibe(otro);
  Imprime();
  const std::string esperado = SlipEnsalada() + SlipEnsalada("341", "Sopa");
  EXPECT_EQ(Recibido(esperado.size()), esperado);
  EXPECT_EQ(Envios(), "2");
}

INSTANTIATE_TEST_SUITE_P(Rutas, ColaCocinaTest, testing::Values(Ruta::kCola), NombreRuta);

// While CocinaWindows is on, an installed printer keeps the page route.
TEST(RutaPaginaCocinaTest, WithCocinaWindowsOnAnInstalledPrinterPrintsOnThePage) {
  EstacionPrueba base;
  base.Impresoras({{"COCINA", 1}});
  base.prueba().grabacion().AddPrinter("COCINA");
  base.p().Parte<MapaImpresoras>().spooler =
      platform::NewFolderRawSpooler(base.prueba().Fichero("colas"));
  std::filesystem::create_directories(base.prueba().Fichero("colas/COCINA"));
  const int32_t id = base.InsertaAviso();
  platform::Recordset rs = DE(base.p()).Connection1().Execute(
      "select * from avisococina where id = ?", {platform::Variant(id)});
  EntregaAImpresoras(base.p(), LeeFila(base.p(), rs));
  ImprimeLotesCocina(base.p(), ImpresionLotesDe(base.p()));
  ASSERT_EQ(base.prueba().grabacion().documents().size(), 1u)
      << ::testing::PrintToString(base.Mensajes()) << ::testing::PrintToString(base.Log());
  EXPECT_TRUE(std::filesystem::is_empty(base.prueba().Fichero("colas/COCINA")));
  EXPECT_EQ(base.EstadoFila(id), "1/0");
}

}  // namespace
