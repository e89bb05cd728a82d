#include "devices/cajon_reciclador.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/mensajes.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "devices/dispositivos_prueba.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/sucesos_carpeta.h"
#include "platform/database.h"
#include "platform/screen.h"

namespace {

class CajonRecicladorTest : public DispositivosTest {
 protected:
  void Modelo(const std::string& tipo) {
    p().Parte<AjustesDispositivosGlobales>().CajonTipo = tipo;
  }
  // The recycler's driver stand-in answering one request.
  void Driver(const std::string& modelo, std::vector<std::string> mas = {}) {
    std::vector<std::string> orden = {ZOV_PROGRAMA_ZOVCAJON, Host("C:\\cash"),
                                      Host("C:\\cash\\resp"), modelo, "--una"};
    orden.insert(orden.end(), mas.begin(), mas.end());
    Lanza(orden);
    AlPrimerEvento();
  }
  std::vector<std::string> Lista() { return p().Parte<EstadoCajonAutomatico>().DocumentosTratados; }
};

TEST_F(CajonRecicladorTest, SaleWritesTheCentsAndTheBackgroundAndListsTheDocument) {
  for (const char* modelo : {"2", "3"}) {
    SCOPED_TRACE(modelo);
    Modelo(modelo);
    // The second round sells the same document, and a request still in the folder is added to:
    // without this the file would hold 1235 and 1 twice.
    std::filesystem::remove(Host("C:\\cash\\VTA123.txt"));
    EXPECT_TRUE(CobraVentaCajon(p(), "12,35", "TA123"));
    EXPECT_EQ(Lee("C:\\cash\\VTA123.txt"), "1235\r\n1\r\n");
    // The lock of the models that take it is gone once the request is whole.
    EXPECT_FALSE(Existe("C:\\cash\\bloqueo_cg.blc"));
    EXPECT_TRUE(EstaDocumentoTratado(p(), "TA123"));
  }
}

TEST_F(CajonRecicladorTest, SaleAmountsZeroNegativeAndDrawerOff) {
  Modelo("2");
  // A sale of zero counts as collected and is listed, yet no request is written for the driver.
  EXPECT_TRUE(CobraVentaCajon(p(), "0,00", "TA1"));
  EXPECT_FALSE(Existe("C:\\cash\\VTA1.txt"));
  // An empty entry follows the last document, so the list has two elements after one sale.
  EXPECT_EQ(Lista(), (std::vector<std::string>{"TA1", ""}));
  EXPECT_TRUE(CobraVentaCajon(p(), "-5,00", "TA2"));
  EXPECT_EQ(Lee("C:\\cash\\VTA2.txt"), "-500\r\n1\r\n");
  const std::vector<std::string> log = prueba_.Log();
  // An assertion that stops the test, since size() - 2 would wrap around on a shorter log.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Cobramos nagativo al cajon . Raro raro");
  EXPECT_EQ(log.back(), "TA2");
  // A second cash part before the driver took the request joins its file.
  EXPECT_TRUE(CobraVentaCajon(p(), "1,5", "TA2"));
  EXPECT_EQ(Lee("C:\\cash\\VTA2.txt"), "-500\r\n1\r\n150\r\n1\r\n");
  // With the drawer off the sale returns false and leaves neither request nor list entry, unlike
  // the zero sale above, which returns true.
  p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = false;
  EXPECT_FALSE(CobraVentaCajon(p(), "3,00", "TA3"));
  EXPECT_FALSE(Existe("C:\\cash\\VTA3.txt"));
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA3"));
}

TEST_F(CajonRecicladorTest, TheDriverHoldsASaleWhileTheLockIsThere) {
  Modelo("3");
  Escribe("C:\\cash\\bloqueo_cg.blc", "1\r\n");
  Escribe("C:\\cash\\VTA9.txt", "100\r\n1\r\n");
  // A time limit takes the place of --una, because with the lock present no request gets answered.
  platform::NewPosixProcessControl()->Run(
      {ZOV_PROGRAMA_ZOVCAJON, Host("C:\\cash"), Host("C:\\cash\\resp"), "3", "--segundos", "1"});
  EXPECT_TRUE(Existe("C:\\cash\\VTA9.txt"));
  EXPECT_FALSE(Existe("C:\\cash\\resp\\VTA9.OK"));
}

TEST_F(CajonRecicladorTest, MoneyQueryReadsTheReplyOfEachModel) {
  // The XML reply's reader window reads it 20 ms after it opens.
  struct Caso {
    const char* modelo;
    bool archivada;
    int64_t espera_ms;
  };
  // The same 12345 cents must come back as 123.45 from each type. Types 2 and 3 have the answer
  // moved to seg_CAJON once read; type 1 leaves it in the reply folder.
  for (const Caso& c : {Caso{"1", false, 270}, Caso{"2", true, 250}, Caso{"3", true, 250}}) {
    SCOPED_TRACE(c.modelo);
    Modelo(c.modelo);
    // The id ends in the model, so the answer type 1 leaves behind cannot be taken for that of a
    // later round.
    const std::string id = std::string("15122026_10300") + c.modelo;
    Driver(c.modelo, {"--importe", "12345"});
    const int64_t antes = Ahora();
    EXPECT_DOUBLE_EQ(ConsultaDineroCajon(p(), id), 123.45);
    EXPECT_EQ(Ahora() - antes, c.espera_ms);
    EXPECT_EQ(Existe("C:\\cash\\resp\\I" + id + ".OK"), !c.archivada);
    EXPECT_EQ(Existe(prueba_.Fichero("seg_CAJON/I" + id + ".OK")), c.archivada);
  }
}

TEST_F(CajonRecicladorTest, ModelTwoTakesTheWholeLineAndModelThreeItsSecondField) {
  Escribe("C:\\cash\\resp\\a.OK", "A#12345#B\r\n");
  Modelo("3");
  // The field comes back as it stands, 12345 and not 123.45: the division by 100 belongs to the
  // money query, not to this reader.
  EXPECT_DOUBLE_EQ(LeeImporteRespuestaCajon(p(), "C:\\cash\\resp\\a.OK"), 12345);
  Modelo("2");
  // The whole line A#12345#B is no number and gives 0, the same value as the missing file below.
  EXPECT_DOUBLE_EQ(LeeImporteRespuestaCajon(p(), "C:\\cash\\resp\\a.OK"), 0);
  EXPECT_DOUBLE_EQ(LeeImporteRespuestaCajon(p(), "C:\\cash\\resp\\none.OK"), 0);
}

TEST_F(CajonRecicladorTest, AReplyThatIsNoMoneyATillCanHoldIsRefusedAndMovedAside) {
  struct Caso {
    const char* modelo;
    const char* respuesta;
  };
  // Amounts are in cents, so 100000001 is one cent over the limit accepted at the end of the test.
  // The type 3 case carries its bad amount in the second field, the type 1 case in Cantidad.
  const Caso casos[] = {
      {"2", "1e300\r\n"},
      {"2", "-500\r\n"},
      {"2", "100000001\r\n"},
      {"2", "doce\r\n"},
      {"3", "A#1e300#B\r\n"},
      {"1",
       "<r><Pieza>50000</Pieza><Cantidad>1e300</Cantidad><ImporteCassette>0</ImporteCassette></r>"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " " + c.respuesta);
    Modelo(c.modelo);
    // Ids start at M1, which leaves M0 free for the accepted answer.
    const std::string id = "M" + std::to_string(++n);
    Escribe("C:\\cash\\resp\\I" + id + ".OK", c.respuesta);
    EXPECT_DOUBLE_EQ(ConsultaDineroCajon(p(), id), -1);
    EXPECT_FALSE(Existe("C:\\cash\\resp\\I" + id + ".OK"));
    EXPECT_TRUE(std::filesystem::exists(prueba_.Fichero("seg_CAJON/ilegibles/I" + id + ".OK")));
    const std::vector<std::string> log = prueba_.Log();
    const std::string linea = "Respuesta ilegible apartada C:\\cash\\resp\\I" + id + ".OK";
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find(linea) != std::string::npos;
    }));
  }
  // The most a till holds is still money.
  Modelo("2");
  Escribe("C:\\cash\\resp\\IM0.OK", "100000000\r\n");
  EXPECT_DOUBLE_EQ(ConsultaDineroCajon(p(), "M0"), 1000000);
}

TEST_F(CajonRecicladorTest, RefusedQueryGivesMinusOneAndLeavesTheReply) {
  Modelo("2");
  Driver("2", {"--ko"});
  EXPECT_DOUBLE_EQ(ConsultaDineroCajon(p(), "X1"), -1);
  EXPECT_TRUE(Existe("C:\\cash\\resp\\IX1.KO"));
}

TEST_F(CajonRecicladorTest, NoReplyAsksAfterThreeMinutesAndNoGivesUp) {
  Modelo("2");
  std::string pregunta;
  int64_t cuando = -1;
  p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
    pregunta = p().Nucleo().TextoMensaje;
    cuando = Ahora();
    static_cast<FrmMensaje&>(f).Command2.Click();
  });
  EXPECT_DOUBLE_EQ(ConsultaDineroCajon(p(), "S1"), -1);
  EXPECT_EQ(pregunta, "El cajón esta tardando mucho en responder\r¿desea seguir esperando?");
  EXPECT_EQ(cuando, 3 * 60 * 1000);
  // Giving up withdraws the request, so a driver that starts later does not find it.
  EXPECT_FALSE(Existe("C:\\cash\\IS1.txt"));
  EXPECT_EQ(prueba_.Log().back(), "El cajon esta tardando mucho en responder");
}

TEST_F(CajonRecicladorTest, TheSweepDuringAWaitLeavesTheAwaitedReply) {
  Modelo("2");
  Driver("2", {"--importe", "500"});
  // The housekeeping sweep runs between two looks of the wait.
  p().Bucle().Post([this] { ArchivaRespuestasCajon(p(), "C:\\cash\\resp"); });
  EXPECT_DOUBLE_EQ(ConsultaDineroCajon(p(), "W1"), 5);
}

TEST_F(CajonRecicladorTest, RefundWritesTheAbsoluteCentsAndWaitsForTheReply) {
  Modelo("4");
  Driver("4");
  EXPECT_TRUE(PagaDevolucionCajon(p(), "-7,50", "TA5"));
  EXPECT_TRUE(Existe("C:\\cash\\resp\\PTA5.OK"));
  Escribe("C:\\cash\\PTA6.txt", "");
  EXPECT_FALSE(PagaDevolucionCajon(p(), "0", "TA6"));
}

// A cancelled sale's cash, 25,60, reaches the driver as 2560 cents: the
// amount read back from the stored sale goes through the local format.
TEST_F(CajonRecicladorTest, TheCashOfAStoredSaleIsPaidOutInItsCents) {
  Modelo("2");
  // The 40.6 is 15 by TAR plus 25.6 by CON; paying out the total would show as 4060 in the file
  // read below.
  DE(p()).Connection1().Execute(
      "INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, FormaPago1, Importe1, "
      "FormaPago2, Importe2) VALUES ('TA0000000000007', 'XXX', 40.6, 'TAR', 15, 'CON', 25.6)");
  const std::string pedidos = prueba_.Fichero("pedidos.txt");
  Driver("2", {"--pedidos", pedidos});
  const std::string efectivo = DameEfectivoDocumento(p(), "T", "A", "7");
  EXPECT_TRUE(PagaDevolucionCajon(p(), efectivo, "TA7"));
  EsperaPares();
  EXPECT_EQ(LeerTodo(pedidos), "PTA7.txt: 2560|1\n");
}

// What a reader of the request folder sees of each request: under its own
// name a file only ever arrives whole (renamed into place), never created
// empty and then written, also when a second cash part joins a request the
// driver has not taken.
TEST_F(CajonRecicladorTest, EveryRequestArrivesWhole) {
  Modelo("2");
  std::filesystem::create_directories(Host("C:\\cash"));
  std::map<std::string, std::vector<uint32_t>> sucesos = SucesosCarpeta(Host("C:\\cash"), [&] {
    EXPECT_TRUE(CobraVentaCajon(p(), "25,60", "TA8"));
    EXPECT_TRUE(CobraVentaCajon(p(), "4,35", "TA8"));
  });
  EXPECT_EQ(Lee("C:\\cash\\VTA8.txt"), "2560\r\n1\r\n435\r\n1\r\n");
  // One move for each sale: the second replaces the file with one that holds both parts.
  EXPECT_EQ(sucesos["VTA8.txt"], (std::vector<uint32_t>{IN_MOVED_TO, IN_MOVED_TO}));
  // Nothing else is left in the folder: the hidden names are gone.
  std::vector<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(Host("C:\\cash"))) {
    if (e.is_regular_file()) nombres.push_back(e.path().filename().string());
  }
  EXPECT_EQ(nombres, std::vector<std::string>{"VTA8.txt"});
  // And the driver stand-in reads it whole.
  const std::string pedidos = prueba_.Fichero("pedidos.txt");
  platform::NewPosixProcessControl()->Run({ZOV_PROGRAMA_ZOVCAJON, Host("C:\\cash"),
                                           Host("C:\\cash\\resp"), "2", "--una", "--pedidos",
                                           pedidos});
  EXPECT_EQ(LeerTodo(pedidos), "VTA8.txt: 2560|1|435|1\n");
}

TEST_F(CajonRecicladorTest, BusyMarkerOfTheDriver) {
  Modelo("3");
  EXPECT_FALSE(CajonOcupado(p()));
  Escribe("C:\\cash\\resp\\zovcajon.BLC", "1");
  EXPECT_TRUE(CajonOcupado(p()));
}

TEST_F(CajonRecicladorTest, AnUnansweredRefundAsksEveryMinuteUntilNo) {
  Modelo("2");
  std::vector<int64_t> preguntas;
  p().Pantalla().user().Whenever("FrmMensaje", [&](platform::Form& f) {
    preguntas.push_back(Ahora());
    auto& m = static_cast<FrmMensaje&>(f);
    (preguntas.size() == 1 ? m.Command1 : m.Command2).Click();
  });
  EXPECT_FALSE(PagaDevolucionCajon(p(), "7,50", "TA7"));
  // A refund asks after one minute, not the three of a money query, and a yes buys one more
  // minute: 60000, then 120000.
  EXPECT_EQ(preguntas, (std::vector<int64_t>{60 * 1000, 120 * 1000}));
  EXPECT_FALSE(Existe("C:\\cash\\PTA7.txt"));
}

}  // namespace
