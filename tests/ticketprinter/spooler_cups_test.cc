// Raw jobs through a real CUPS scheduler that the test starts itself, with
// its own configuration in a temporary folder and a raw queue whose device
// is a file there: the bytes that reach the device are the golden bytes.

#include <gtest/gtest.h>

#include <string>

#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/impresora_disponible.h"
#include "ticketprinter/impresora_prueba.h"
#include "ticketprinter/planificador_cups.h"
#include "ticketprinter/rutas_impresora.h"

namespace {

constexpr char kColaTicket[] = "TICKETCAJA";

class CupsSpoolerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { planificador_ = Planificador::ConCola(kColaTicket).release(); }
  static void TearDownTestSuite() {
    delete planificador_;
    planificador_ = nullptr;
  }

  void SetUp() override {
    if (planificador_ == nullptr) {
      GTEST_SKIP() << "no CUPS scheduler can start on this machine";
    }
    impresora_.p().Parte<MapaImpresoras>().spooler =
        platform::NewCupsRawSpooler(planificador_->Socket());
    inicio_ = LeerTodo(planificador_->Dispositivo(kColaTicket)).size();
  }

  // A receipt's ending on the raw spooler: a line with the euro sign, the
  // logo, the pulse and the cut.
  void ImprimeFinal(const std::string& cola) {
    TrabajoSpooler trabajo(impresora_.p(), cola);
    EstadoSpooler& s = trabajo.Estado();
    EscribirLineaHibrido(s, TextoTicket::Control(std::string(kEstiloNegrita)) +
                                TextoTicket::Texto("TOTAL 12,50€") +
                                TextoTicket::Control(std::string(kFinEstilo)));
    ImprimirLogoHibrido(s, "T");
    ActivarAvisadorHibrido(s);
    CortarPapelHibrido(s);
    trabajo.Cerrar();
  }

  static inline Planificador* planificador_ = nullptr;
  ImpresoraPrueba impresora_;
  size_t inicio_ = 0;
};

TEST_F(CupsSpoolerTest, TheDeviceReceivesTheGoldenBytes) {
  const struct {
    const char* modelo;
    std::string logo, corte;
  } casos[] = {
      {"EPSON", B({28, 112, 1, 0}), B({27, 105})},
      {"TMT20", B({29, 40, 76, 6, 0, 48, 69, 40, 32, 1, 1}), B({27, 105})},
      {"SINCORTEPARCIAL", B({28, 112, 1, 0}), B({29, 105})},
      {"SEIKO", B({28, 112, 1, 0}), B({29, 86, 0})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    impresora_.Modelo(c.modelo);
    const std::string antes = LeerTodo(planificador_->Dispositivo(kColaTicket));
    ImprimeFinal(kColaTicket);
    const std::string esperado = std::string(kEstiloNegrita) + "TOTAL 12,50" +
                                 B({27, 116, 19, 213, 27, 116, 0}) + std::string(kFinEstilo) +
                                 "\r\n" + c.logo + "\r\n" + B({27, 109, 27, 112, 1, 60, 240}) +
                                 "\r\n" + c.corte + "\r\n";
    const std::string recibido =
        planificador_->Recibido(kColaTicket, antes.size() + esperado.size());
    ASSERT_EQ(recibido.size(), antes.size() + esperado.size()) << planificador_->Registro();
    EXPECT_EQ(recibido.substr(antes.size()), esperado);
  }
}

TEST_F(CupsSpoolerTest, AStoppedQueueIsReportedAndPrintsNothing) {
  ASSERT_TRUE(planificador_->Detiene(kColaTicket));
  EXPECT_THROW(ImprimeFinal(kColaTicket), platform::Error);
  EXPECT_EQ(impresora_.p().Parte<EstadoSpooler>().ResultadoImpresora, 0);
  ASSERT_TRUE(planificador_->Reanuda(kColaTicket));
  // Stopped after the open: the close reports it and the job is cancelled.
  {
    TrabajoSpooler trabajo(impresora_.p(), kColaTicket);
    EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto("PERDIDO"));
    ASSERT_TRUE(planificador_->Detiene(kColaTicket));
    EXPECT_THROW(trabajo.Cerrar(), platform::Error);
  }
  ASSERT_TRUE(planificador_->Reanuda(kColaTicket));
  ImprimeFinal(kColaTicket);
  const std::string recibido = planificador_->Recibido(kColaTicket, inicio_ + 1);
  EXPECT_EQ(recibido.substr(inicio_).find("PERDIDO"), std::string::npos);
  EXPECT_EQ(recibido.substr(inicio_).rfind(std::string(kEstiloNegrita) + "TOTAL", 0), 0u);
}

// A queue found ready is not asked again while its readiness is kept, until
// a job to it fails; kept for no time, it is asked at every question.
TEST_F(CupsSpoolerTest, AReadyQueueIsKeptUntilAJobToItFails) {
  Programa& p = impresora_.p();
  std::unique_ptr<platform::RawSpooler>& spooler = p.Parte<MapaImpresoras>().spooler;
  spooler = platform::NewCupsRawSpooler(planificador_->Socket(), 600'000);
  ASSERT_TRUE(ImpresoraTomaTrabajos(p, kColaTicket));
  ASSERT_TRUE(planificador_->Detiene(kColaTicket));
  EXPECT_TRUE(ImpresoraTomaTrabajos(p, kColaTicket));
  EXPECT_THROW(ImprimeFinal(kColaTicket), platform::Error);
  EXPECT_FALSE(ImpresoraTomaTrabajos(p, kColaTicket));
  ASSERT_TRUE(planificador_->Reanuda(kColaTicket));
  EXPECT_TRUE(ImpresoraTomaTrabajos(p, kColaTicket));

  spooler = platform::NewCupsRawSpooler(planificador_->Socket(), 0);
  ASSERT_TRUE(ImpresoraTomaTrabajos(p, kColaTicket));
  ASSERT_TRUE(planificador_->Detiene(kColaTicket));
  EXPECT_FALSE(ImpresoraTomaTrabajos(p, kColaTicket));
  ASSERT_TRUE(planificador_->Reanuda(kColaTicket));
  EXPECT_EQ(LeerTodo(planificador_->Dispositivo(kColaTicket)).size(), inicio_);
}

TEST_F(CupsSpoolerTest, AMissingQueueIsReported) {
  try {
    ImprimeFinal("TICKET_NO_HAY");
    ADD_FAILURE() << "a missing queue took the job";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kPrinterError);
    EXPECT_NE(e.description().find("TICKET_NO_HAY"), std::string::npos) << e.description();
  }
}

}  // namespace
