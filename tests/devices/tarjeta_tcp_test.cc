#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devices/ajustes_tarjeta.h"
#include "devices/cobro_tarjeta.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_tarjetas_vuviz.h"
#include "devices/tarjeta_prueba.h"
#include "devices/trama_emv.h"
#include "platform/event_loop.h"
#include "platform/regional.h"
#include "platform/screen.h"

namespace {

class TarjetaTcpTest : public TarjetaTest {
 protected:
  // The terminal stand-in on loopback, its port in the settings file.
  void Terminal(std::vector<std::string> mas = {}) {
    const std::string puerto = prueba_.Fichero("puerto.txt");
    // Another stand-in's port, left by an earlier case, is no port to wait for.
    std::filesystem::remove(puerto);
    std::vector<std::string> orden = {ZOV_PROGRAMA_ZOVTERMINAL,     puerto,       "--trama",
                                      prueba_.Fichero("trama.bin"), "--segundos", "3"};
    orden.insert(orden.end(), mas.begin(), mas.end());
    Lanza(orden);
    for (int i = 0; i < 500 && !std::filesystem::exists(puerto); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string numero = LeerTodo(puerto);
    // A line end left on the number would break the PUERTO line of the settings written next.
    numero.erase(numero.find_last_not_of("\r\n") + 1);
    // ESPERA_RESPUESTA limits the wait for a reply to one second; without it a silent terminal
    // would be waited for without limit.
    EscribirTodo(prueba_.Fichero("Vuviz.ini"), "[PAYMENTS]\r\nIP=127.0.0.1\r\nPUERTO=" + numero +
                                                   "\r\nCODIGO_LECTOR=74200018\r\nTCOD=7\r\n"
                                                   "ESPERA_RESPUESTA=1000\r\n");
  }
  // The operator presses a key of the terminal's window `ms` after it
  // opened.
  void PulsaEnVentana(int64_t ms, platform::CommandButton Frm_TarjetasVuviz::*tecla) {
    // The charge call does not return while its window is open, so the key press has to be
    // arranged beforehand: the hook runs when the window shows and the timer fires during the
    // wait.
    p().Pantalla().user().When(kFrmTarjetasVuviz, [this, ms, tecla](platform::Form& f) {
      auto* frm = static_cast<Frm_TarjetasVuviz*>(&f);
      // The callback needs the timer's id, which SetTimer returns only after the callback has been
      // built; the shared pointer lets it read the id later.
      auto id = std::make_shared<platform::EventLoop::TimerId>(0);
      *id = p().Bucle().SetTimer(ms, [this, frm, id, tecla] {
        // Stopped before the click, so that the key is pressed once.
        p().Bucle().KillTimer(*id);
        (frm->*tecla).Click();
      });
    });
  }
  std::vector<std::string> Ventas() {
    return Columna("SELECT doc FROM TARJETA_VENTAS ORDER BY nlinea", "doc");
  }
};

TEST(TramaEmvTest, TheRequestIsTwoHundredFiftySixCharactersAtTheirPlaces) {
  const std::vector<std::string> campos = {"127.0.0.1", "8888", "d", "74200018", "2560",
                                           "F1",        "7",    "",  ""};
  // The widths add up to 256: 7 for the mark, 1 for the operation letter, 10 for the reader code
  // with its blanks, 134 blanks, 10 for the cents filled with zeros, 84 for the document and 10
  // for the last field, set to the right. The lower-case "d" is sent as "D".
  const std::string esperada = "#EMV01#D74200018  " + std::string(134, ' ') + "0000002560F1" +
                               std::string(82, ' ') + std::string(9, ' ') + "7";
  EXPECT_EQ(TramaEmv(campos), esperada);
  EXPECT_EQ(esperada.size(), 256u);
  std::vector<std::string> venta = campos;
  // A "T" operation goes out as the letter V.
  venta[2] = "T";
  EXPECT_EQ(TramaEmv(venta)->substr(7, 1), "V");
  // The document has 84 places; with 85 characters no frame is made, rather than a cut one.
  venta[5] = std::string(85, 'x');
  EXPECT_FALSE(TramaEmv(venta));
}

TEST(TramaEmvTest, TheResultLetterMakesFieldZero) {
  // The result letter is at offset 50 and the text at 122. A, D and F put the codes 000, 001 and
  // 003 before the text; another letter, such as Z, adds no code.
  std::string respuesta(239, ' ');
  respuesta.replace(122, 5, "HECHO");
  for (auto [letra, campo0] :
       {std::pair{'A', "000 HECHO"}, {'D', "001 HECHO"}, {'F', "003 HECHO"}, {'Z', "HECHO"}}) {
    respuesta[50] = letra;
    EXPECT_EQ(platform::RTrim(RespuestaEmv(respuesta)[0]), campo0);
  }
  // A short reply leaves the fields beyond its end empty.
  EXPECT_EQ(RespuestaEmv("#EMV01#V")[1], "V");
  EXPECT_EQ(RespuestaEmv("#EMV01#V")[21], "");
}

TEST_F(TarjetaTcpTest, AnAcceptedSaleSendsTheFrameAndIsRecordedWithItsMovement) {
  Terminal();
  EXPECT_EQ(VentaTarjetaTcp(p(), "25,60", "TA5", "TA5"), "OK");
  EsperaPares();
  const std::string trama = LeerTodo(prueba_.Fichero("trama.bin"));
  // "25,60" travels as 2560 cents, "TA5" and 81 blanks fill the 84 places of the document, and the
  // closing 7 is the TCOD of the settings file. The movement below keeps the amount in whole
  // units, 25.6.
  EXPECT_EQ(trama, "#EMV01#V74200018  " + std::string(134, ' ') + "0000002560TA5" +
                       std::string(81, ' ') + std::string(9, ' ') + "7");
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA5"});
  EXPECT_EQ(Columna("SELECT importe FROM movimiento", "importe"), std::vector<std::string>{"25.6"});
  EXPECT_EQ(Columna("SELECT Descripcion FROM movimiento", "Descripcion"),
            std::vector<std::string>{"VENTA PAY"});
}

TEST_F(TarjetaTcpTest, AReplyInTwoPiecesIsJoined) {
  Terminal({"--partido"});
  // Also the plain refund case: its movement is described as DEVOLUCION PAY where a sale has VENTA
  // PAY.
  EXPECT_EQ(DevolucionTarjetaTcp(p(), "7,50", "TA6", "TA6"), "OK");
  EXPECT_EQ(Columna("SELECT Descripcion FROM movimiento", "Descripcion"),
            std::vector<std::string>{"DEVOLUCION PAY"});
}

TEST_F(TarjetaTcpTest, RefusalsAndSilencesAreNeverRecorded) {
  struct Caso {
    const char* que;
    std::vector<std::string> terminal;
  };
  const Caso casos[] = {
      {"refused", {"--resultado", "D"}},
      {"closed without reply", {"--cierra"}},
      {"never answers", {"--calla"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Terminal(c.terminal);
    const int64_t antes = Ahora();
    EXPECT_EQ(VentaTarjetaTcp(p(), "25,60", "TA5", "TA5"), "FALLO");
    // The silent terminal uses up the whole second of ESPERA_RESPUESTA; 100 ms are left as margin.
    EXPECT_LE(Ahora() - antes, 1100);
    EsperaPares();
    EXPECT_TRUE(Ventas().empty());
    EXPECT_TRUE(Columna("SELECT importe FROM movimiento", "importe").empty());
    EXPECT_EQ(Mensajes().back(), p().Nucleo().TextoMensaje);
  }
}

// An accepted reply is the terminal's word that the money moved: it is
// recorded as the terminal gives it, and its receipt printed, even when it
// is not for the operation or the amount asked.
TEST_F(TarjetaTcpTest, AnAcceptedReplyForAnotherAmountOrOperationIsRecorded) {
  struct Caso {
    const char* que;
    std::vector<std::string> terminal;
    const char* tipo;
    const char* cobrado;
  };
  const Caso casos[] = {
      {"another amount", {"--importe", "2500"}, "V", "2500"},
      {"another operation", {"--letra", "D"}, "D", "2560"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The cases share the document TA5 and the checks compare whole columns, so rows of the case
    // before would make them fail.
    Sql("DELETE FROM TARJETA_VENTAS");
    Sql("DELETE FROM movimiento");
    // The recorded printouts pile up from case to case, so the receipt's copies are counted from
    // here.
    const size_t recibos = prueba_.grabacion().DocumentsOf("EPSON").size();
    Terminal(c.terminal);
    EXPECT_EQ(VentaTarjetaTcp(p(), "25,60", "TA5", "TA5"), "OK");
    EsperaPares();
    EXPECT_EQ(Ventas(), std::vector<std::string>{"TA5"});
    EXPECT_EQ(Columna("SELECT Tipo FROM TARJETA_VENTAS", "Tipo"), std::vector<std::string>{c.tipo});
    EXPECT_EQ(Columna("SELECT importe FROM TARJETA_VENTAS", "importe"),
              std::vector<std::string>{c.cobrado});
    // The card row keeps the cents the terminal charged, the movement the
    // amount the sale asked for.
    EXPECT_EQ(Columna("SELECT importe FROM movimiento", "importe"),
              std::vector<std::string>{"25.6"});
    // The card receipt's two copies, not the one short failure copy.
    const std::vector<platform::PrintedDocument> docs = prueba_.grabacion().DocumentsOf("EPSON");
    EXPECT_EQ(docs.size(), recibos + 2);
    bool anotada = false;
    // The line names what was asked, V 2560, not what the terminal answered, and may stand
    // anywhere in the log.
    for (const std::string& l : prueba_.Log()) {
      anotada = anotada || l.rfind("Respuesta del terminal que no es la pedida: V 2560", 0) == 0;
    }
    EXPECT_TRUE(anotada);
  }
}

// A terminal that leaves out its empty trailing fields and keeps the line
// open has answered: the wait for the rest ends after a short pause, not
// at the reply's limit of one second, nor when the terminal hangs up three
// seconds on.
TEST_F(TarjetaTcpTest, AShortReplyOnALineKeptOpenIsReadWithEmptyTrailingFields) {
  Terminal({"--corto", "177", "--abierto"});
  const int64_t antes = Ahora();
  EXPECT_EQ(DevolucionTarjetaTcp(p(), "25,60", "TA6", "TA6"), "OK");
  // The pause and the half second the window shows the reply.
  EXPECT_LT(Ahora() - antes, kFinRespuestaEmvMs + 1000);
  const std::vector<std::string>& r = p().Parte<EstadoTarjeta>().RespuestaTarjeta;
  // Must stop the test on a mismatch, since the lines below index up to field 21.
  ASSERT_EQ(r.size(), 22u);
  EXPECT_EQ(r[0].substr(0, 4), "000 ");
  EXPECT_EQ(r[10], "0000002560");
  EXPECT_EQ(r[16], "C");
  for (size_t i = 18; i < 22; ++i) EXPECT_EQ(r[i], "") << i;
  EsperaPares();
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA6"});
  EXPECT_EQ(Columna("SELECT importe FROM movimiento", "importe"), std::vector<std::string>{"25.6"});
}

TEST_F(TarjetaTcpTest, NoTerminalListeningGivesTheSocketsReason) {
  EscribirTodo(prueba_.Fichero("Vuviz.ini"), "[PAYMENTS]\r\nIP=127.0.0.1\r\nPUERTO=1\r\n");
  EXPECT_EQ(DevolucionTarjetaTcp(p(), "1", "TA1", "TA1"), "FALLO");
  const std::vector<std::string>& r = p().Parte<EstadoTarjeta>().RespuestaTarjeta;
  // A failed connection leaves two fields, not the 22 of a terminal's reply, so the code in field
  // 0 has to be looked at before any later field is read.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].substr(0, 4), "003 ");
}

TEST_F(TarjetaTcpTest, TheSettingsFileIsWrittenWithItsDefaultsWhenMissing) {
  CargaAjustesTarjeta(p());
  EXPECT_EQ(LeerTodo(prueba_.Fichero("Vuviz.ini")),
            "[PAYMENTS]\r\nIP=127.0.0.1\r\nPUERTO=8888\r\nCODIGO_LECTOR=74200018\r\nTCOD=\r\n"
            "NOMBRE_LOCAL=PAYTEF\r\nPOBLACION=28223 MADRID\r\n");
  // Same order as TramaEmv takes them. Fields 2, 4 and 5, the operation, the amount and the
  // document, are empty because they belong to a charge and not to the settings.
  EXPECT_EQ(p().Parte<EstadoTarjeta>().CamposTarjeta,
            (std::vector<std::string>{"127.0.0.1", "8888", "", "74200018", "", "", "", "PAYTEF",
                                      "28223 MADRID", ""}));
  // With the file present, missing keys get their defaults in memory only and the file stays byte
  // for byte as it was. The section name is found in lower case too.
  EscribirTodo(prueba_.Fichero("Vuviz.ini"), "[payments]\r\nIP=10.0.0.5\r\nTCOD=\r\n");
  const EsperasTarjeta esperas = CargaAjustesTarjeta(p());
  EXPECT_EQ(p().Parte<EstadoTarjeta>().CamposTarjeta,
            (std::vector<std::string>{"10.0.0.5", "8888", "", "74200018", "", "", "", "PAYTEF",
                                      "28223 MADRID", ""}));
  EXPECT_EQ(LeerTodo(prueba_.Fichero("Vuviz.ini")), "[payments]\r\nIP=10.0.0.5\r\nTCOD=\r\n");
  // The reply is waited for without a limit unless the file gives one.
  EXPECT_EQ(esperas.respuesta_ms, 0);
  EscribirTodo(prueba_.Fichero("Vuviz.ini"), "[PAYMENTS]\r\nESPERA_RESPUESTA=90000\r\n");
  EXPECT_EQ(CargaAjustesTarjeta(p()).respuesta_ms, 90000);
}

TEST_F(TarjetaTcpTest, TheOperatorsCancelEndsTheWaitAndRecordsNothing) {
  Terminal({"--calla", "--segundos", "1"});
  // 300 ms leave time for the request to go out, as the 256 characters checked below show, and
  // fall well short of the one second limit on the reply.
  PulsaEnVentana(300, &Frm_TarjetasVuviz::Command1);
  const int64_t antes = Ahora();
  EXPECT_EQ(VentaTarjetaTcp(p(), "25,60", "TA5", "TA5"), "FALLO");
  EXPECT_LT(Ahora() - antes, 1000) << "the cancel, not the reply's wait, ended it";
  EXPECT_EQ(p().Parte<EstadoTarjeta>().RespuestaTarjeta, RespuestaCancelada());
  EXPECT_EQ(p().Pantalla().ModalShows().back(), kFrmTarjetasVuviz);
  EsperaPares();
  // The request had gone out: the cancel came during the wait.
  EXPECT_EQ(LeerTodo(prueba_.Fichero("trama.bin")).size(), 256u);
  EXPECT_TRUE(Ventas().empty());
  EXPECT_TRUE(Columna("SELECT importe FROM movimiento", "importe").empty());
}

TEST_F(TarjetaTcpTest, TheProgramsEndClosesTheWindowAndEndsTheWait) {
  Terminal({"--calla", "--segundos", "1"});
  // The timer starts when the window shows, so the program begins to close in the middle of the
  // wait. The outcome must be the same as for the operator's cancel.
  p().Pantalla().user().When(kFrmTarjetasVuviz, [this](platform::Form&) {
    auto id = std::make_shared<platform::EventLoop::TimerId>(0);
    *id = p().Bucle().SetTimer(300, [this, id] {
      p().Bucle().KillTimer(*id);
      p().Pantalla().BeginClosing();
    });
  });
  const int64_t antes = Ahora();
  EXPECT_EQ(VentaTarjetaTcp(p(), "25,60", "TA5", "TA5"), "FALLO");
  EXPECT_LT(Ahora() - antes, 1000);
  EXPECT_EQ(p().Parte<EstadoTarjeta>().RespuestaTarjeta, RespuestaCancelada());
  EsperaPares();
  EXPECT_TRUE(Ventas().empty());
}

TEST_F(TarjetaTcpTest, AWindowClosedBeforeAnyReplyNeverReadsAnEarlierAcceptance) {
  // Nothing listens; the window is closed before it sends.
  EscribirTodo(prueba_.Fichero("Vuviz.ini"), "[PAYMENTS]\r\nIP=127.0.0.1\r\nPUERTO=1\r\n");
  // An earlier acceptance that matches this very sale, V for 2560: if it were still there when the
  // window closes, the sale would pass for paid. RespuestaCancelada() has to take its place.
  std::vector<std::string> aceptada(22);
  aceptada[0] = "000 OPERACION ACEPTADA";
  aceptada[1] = "V";
  aceptada[10] = "2560";
  p().Parte<EstadoTarjeta>().RespuestaTarjeta = aceptada;
  p().Pantalla().user().When(kFrmTarjetasVuviz, [](platform::Form& f) {
    static_cast<Frm_TarjetasVuviz&>(f).btSalir.Click();
  });
  EXPECT_EQ(VentaTarjetaTcp(p(), "25,60", "TA5", "TA5"), "FALLO");
  EXPECT_EQ(p().Parte<EstadoTarjeta>().RespuestaTarjeta, RespuestaCancelada());
  EXPECT_TRUE(Ventas().empty());
}

}  // namespace
