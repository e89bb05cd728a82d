#include "devices/vigilante_tarjetas.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mensajes.h"
#include "core/ventana_principal.h"
#include "devices/cobro_tarjeta.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/registro_tarjeta.h"
#include "devices/sucesos_carpeta.h"
#include "devices/tarjeta_prueba.h"
#include "platform/regional.h"

namespace {

class VigilanteTarjetasTest : public TarjetaTest {
 protected:
  VigilanteTarjetasTest() {
    platform::TimerControl& t = p().Parte<VentanaPrincipal>().Frm().Timer7;
    t.SetInterval(1000);
    t.SetEnabled(true);
    p().Parte<VigilanteTarjetas>().Arranca();
    // A refusal's message box answers at once: no one is at this screen.
    p().Pantalla().SetUnattended(true);
  }
  // The pinpad program answers what waits in the request folder.
  void Pinpad(std::vector<std::string> mas = {}) {
    std::vector<std::string> orden = {ZOV_PROGRAMA_ZOVPINPAD, Host("C:\\estrix\\T_ENVIO"),
                                      Host("C:\\estrix\\T_RECEP"), "--una"};
    orden.insert(orden.end(), mas.begin(), mas.end());
    platform::NewPosixProcessControl()->Run(orden);
  }
  // One sweep of the watcher.
  void Barrido() { p().Bucle().RunFor(5000); }
  platform::TimerControl& Estacion() { return p().Parte<VentanaPrincipal>().Frm().Timer7; }
  std::vector<std::string> Ventas() {
    return Columna("SELECT doc FROM TARJETA_VENTAS ORDER BY nlinea", "doc");
  }
  // A sale of the table `mesa` paid by card, in two lines.
  void VentaConTarjeta(const std::string& clave, int numero, const std::string& mesa,
                       double importe = 25.6) {
    Sql("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, nComensales, Operador, "
        "Cliente, Importe, Base, IVA, FormaPago, Caja, Z) VALUES (?, 'T', 'A', ?, ?, 2, 7, '0', ?, "
        "0, 0, 'TAR', 1, 0)",
        {clave, numero, mesa, importe});
    for (int i = 1; i <= 2; ++i) {
      Sql("INSERT INTO LineasVentasSinZeta (Documento, Linea, codigoarticulo, CodigoFamilia, "
          "DESCRIPCION, Cantidad, PUnitario, Numerico, Operador, TipoArticulo, IvaArticulo, Caja) "
          "VALUES (?, ?, ?, 'F1', ?, 1, ?, ?, 7, 'N', 10, 1)",
          {clave, i, "A" + std::to_string(i), "Plato " + std::to_string(i), importe / 2,
           importe / 2});
    }
  }
  // The card sale `doc` (its key `clave`) handed to the terminal, which
  // does not answer: the waiter, asked, says "No" and accepts the box that
  // says where the lines went. The sale is undone once and the document
  // still awaited. The screen is left attended.
  void CobraYAnulaAlPreguntar(const std::string& doc, const std::string& clave) {
    ASSERT_TRUE(EnviaCobroPinpad(p(), "25,60", doc));
    p().Pantalla().SetUnattended(false);
    int preguntas = 0;
    p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
      ++preguntas;
      static_cast<FrmMensaje&>(f).Command2.Click();
    });
    p().Pantalla().user().When(
        "MsgBox", [](platform::Form& f) { f.Get<platform::CommandButton>("CmdOK").Click(); });
    p().Bucle().RunFor(kEsperaTerminalMs + 20000);
    ASSERT_EQ(preguntas, 1);
    ASSERT_EQ(Anulaciones(clave), 1);
    EXPECT_TRUE(EstaDocumentoTratado(p(), doc)) << "an answer may still come";
  }
  // The documents that cancel the sale `clave`.
  int Anulaciones(const std::string& clave) {
    return std::stoi(
        Columna("SELECT count(*) AS n FROM VentasSinZeta WHERE DocumentoAnula = '" + clave + "'",
                "n")
            .at(0));
  }
  // The approval of the cancelled sale `clave` of table `mesa`, 25,60,
  // held.
  void RetieneAprobacion(const std::string& clave, int numero, const std::string& mesa) {
    VentaConTarjeta(clave, numero, mesa);
    Sql("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, Importe, FormaPago, "
        "DocumentoAnula) VALUES (?, 'T', 'A', ?, ?, -25.6, 'TAR', ?)",
        {"TA0000000000" + std::to_string(numero + 500), numero + 500, mesa, clave});
    Sql("INSERT INTO TARJETA_VENTAS (doc, importe, NTarjeta, MasDatos) VALUES (?, 2560, "
        "'************1234', ?)",
        {clave, std::string(kAprobacionRetenida)});
  }
  // The held approvals put to the waiter before a collection of `mesa` for
  // `importe`, as the screen's roads put them, each question answered `si`
  // and listed ("text|second line", " [si/no]" for a question); with
  // `pantalla` off nobody is at the screen.
  std::vector<AprobacionRetenida> Elige(const std::string& mesa, const std::string& importe,
                                        bool si, bool pantalla,
                                        std::vector<std::string>& preguntas) {
    p().Pantalla().SetUnattended(!pantalla);
    p().Pantalla().user().When("FrmMensaje", [&preguntas, si](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas.push_back(m.LblMensaje.Caption() + "|" + m.Texto2 +
                          (m.Command2.Visible() ? " [si/no]" : ""));
      (si ? m.Command1 : m.Command2).Click();
    });
    std::vector<AprobacionRetenida> elegidas = EligeAprobacionesRetenidas(p(), mesa, {importe});
    p().Pantalla().user().Clear();
    p().Pantalla().SetUnattended(true);
    return elegidas;
  }
  // The card sale `doc` recorded, the approvals chosen for it handed, and
  // its card handed over after the commit.
  void Cobra(const std::string& doc, const std::string& importe,
             const std::vector<AprobacionRetenida>& elegidas) {
    DE(p()).Connection1().BeginTrans();
    PreparaCobroPinpad(p(), {importe}, doc, elegidas);
    DE(p()).Connection1().CommitTrans();
    ASSERT_TRUE(EntregaCobroPinpad(p(), {importe}, doc));
  }
  // The terminal's silence about `doc` was put to the waiter.
  bool SinRespuesta(const std::string& doc) {
    const std::vector<std::string> log = prueba_.Log();
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find("no ha respondido al cobro del Doc " + doc + " ") != std::string::npos;
    });
  }
  std::vector<std::string> Cobros() {
    return Columna("SELECT cobrado FROM ControlTicketsCajonCobrosManuales", "cobrado");
  }
};

TEST_F(VigilanteTarjetasTest, AnAcceptedSaleIsRecordedArchivedAndPaid) {
  for (const bool minusculas : {false, true}) {
    SCOPED_TRACE(minusculas ? "lower-case name" : "upper-case name");
    const std::string doc = minusculas ? "TA124" : "TA123";
    ASSERT_TRUE(EnviaCobroPinpad(p(), "25,60", doc));
    EXPECT_EQ(Lee("C:\\estrix\\T_ENVIO\\V" + doc + ".txt"), "2560\r\n");
    Pinpad(minusculas ? std::vector<std::string>{"--minusculas"} : std::vector<std::string>{});
    Barrido();
    EXPECT_EQ(Ventas().back(), "TA0000000000" + doc.substr(2));
    EXPECT_EQ(Cobros().back(), "25.6");
    EXPECT_EQ(Mensajes().back(), doc + " Ok");
    const std::string nombre = minusculas ? "vta124.ok" : "VTA123.OK";
    EXPECT_FALSE(Existe("C:\\estrix\\T_RECEP\\" + nombre));
    // The kept copy holds no whole card number.
    const std::string copia = LeerTodo(prueba_.Fichero("seg_tarjetas/" + nombre));
    EXPECT_NE(copia.find("#************1234#"), std::string::npos) << copia;
    EXPECT_EQ(copia.find("4548123412341234"), std::string::npos);
    EXPECT_NE(copia.find("\r\n127.0.0.1#8888#V#"), std::string::npos);
    EXPECT_TRUE(EstaDocumentoTratado(p(), doc));
  }
  EXPECT_EQ(Columna("SELECT importe FROM movimiento", "importe"),
            (std::vector<std::string>{"2560", "2560"}));
  const std::vector<std::string> log = prueba_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "doc cerrado Tarjeta Ok"), log.end());
  for (const std::string& linea : log) EXPECT_EQ(linea.find("4548123412341234"), std::string::npos);
  EXPECT_EQ(Estacion().Interval(), 1000);
  EXPECT_TRUE(Estacion().Enabled());
}

TEST_F(VigilanteTarjetasTest, AResultWhoseCopyCannotBeKeptIsRecordedOnce) {
  struct Caso {
    const char* que;
    const char* doc;
    // Puts something in the way of the kept copy.
    std::function<void(const std::string& carpeta, const std::string& nombre)> estorbo;
  };
  const Caso casos[] = {
      {"the archive folder is a file", "TA31",
       [](const std::string& carpeta, const std::string&) {
         std::filesystem::remove_all(carpeta);
         EscribirTodo(carpeta, "no soy una carpeta");
       }},
      {"a folder in the copy's place", "TA32",
       [](const std::string& carpeta, const std::string& nombre) {
         std::filesystem::remove_all(carpeta);
         std::filesystem::create_directories(carpeta + "/" + nombre + "/dentro");
       }},
  };
  size_t cobros = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::string nombre = "V" + std::string(c.doc) + ".OK";
    const std::string resultado = "C:\\estrix\\T_RECEP\\" + nombre;
    c.estorbo(prueba_.Fichero("seg_tarjetas"), nombre);
    ASSERT_TRUE(EnviaCobroPinpad(p(), "25,60", c.doc));
    Pinpad();
    const std::string bytes = Lee(resultado);
    ASSERT_FALSE(bytes.empty());
    Barrido();
    ++cobros;
    ASSERT_EQ(Ventas().size(), cobros);
    EXPECT_FALSE(Existe(resultado));
    const std::vector<std::string> log = prueba_.Log();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "No se pudo guardar la copia del resultado de tarjeta " + nombre),
              log.end());
    // Later sweeps find nothing to record; nor does the same result found
    // again, as when its file could not be taken away or after a restart.
    Barrido();
    Escribe(resultado, bytes);
    Barrido();
    Barrido();
    EXPECT_FALSE(Existe(resultado));
    EXPECT_EQ(Ventas().size(), cobros);
    EXPECT_EQ(Cobros().size(), cobros);
    EXPECT_EQ(Columna("SELECT importe FROM movimiento", "importe").size(), cobros);
    EXPECT_TRUE(EstaDocumentoTratado(p(), c.doc));
  }
  EXPECT_EQ(Columna("SELECT doc FROM ControlTicketsCajonCobrosManuales ORDER BY nlinea", "doc"),
            (std::vector<std::string>{"TA31", "TA32"}));
}

TEST_F(VigilanteTarjetasTest, AnotherOperationOfTheSameDocumentIsStillRecorded) {
  ASSERT_TRUE(EnviaCobroPinpad(p(), "25,60", "TA33"));
  Pinpad();
  Barrido();
  ASSERT_EQ(Ventas().size(), 1u);
  // A second accepted result for the document, with its own
  // authorisation: a payment of its own.
  const std::string copia = LeerTodo(prueba_.Fichero("seg_tarjetas/VTA33.OK"));
  std::string otra = copia;
  const size_t aut = otra.find("#AUT123#");
  ASSERT_NE(aut, std::string::npos) << copia;
  otra.replace(aut, 8, "#AUT124#");
  Escribe("C:\\estrix\\T_RECEP\\VTA33.OK", otra);
  Barrido();
  EXPECT_EQ(Columna("SELECT Nautorizacion FROM TARJETA_VENTAS ORDER BY nlinea", "Nautorizacion"),
            (std::vector<std::string>{"AUT123", "AUT124"}));
  EXPECT_EQ(Cobros().size(), 2u);
}

TEST_F(VigilanteTarjetasTest, AResultNotWholeYetWaitsForItsSecondLine) {
  ASSERT_TRUE(EnviaCobroPinpad(p(), "10", "TA7"));
  Pinpad({"--solo-linea1"});
  Barrido();
  EXPECT_TRUE(Ventas().empty());
  EXPECT_TRUE(Existe("C:\\estrix\\T_RECEP\\VTA7.OK"));
  Pinpad({"--termina"});
  Barrido();
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA0000000000007"});
  EXPECT_FALSE(Existe("C:\\estrix\\T_RECEP\\VTA7.OK"));
}

TEST_F(VigilanteTarjetasTest, RefundsAndOtherOutcomesOnlyShowTheirLine) {
  ASSERT_TRUE(EnviaCobroPinpad(p(), "10", "TA8"));
  Pinpad({"--letra", "D"});
  Escribe("C:\\estrix\\T_RECEP\\VTA8.X.OK", "x\r\ny\r\n");
  Barrido();
  Barrido();
  EXPECT_TRUE(Ventas().empty());
  EXPECT_TRUE(Existe("C:\\estrix\\T_RECEP\\DTA8.OK"));
  EXPECT_TRUE(Existe("C:\\estrix\\T_RECEP\\VTA8.X.OK"));
  const std::vector<std::string> m = Mensajes();
  EXPECT_EQ(std::count(m.begin(), m.end(), std::string("TA8 Ok")), 4);
}

TEST_F(VigilanteTarjetasTest, AResultOfADocumentNotListedIsLeftAndTheStationKeepsItsState) {
  Estacion().SetInterval(0);
  Estacion().SetEnabled(false);
  Escribe("C:\\estrix\\T_RECEP\\VTA9.OK", "000 A#V\r\nx\r\n");
  Barrido();
  EXPECT_TRUE(Existe("C:\\estrix\\T_RECEP\\VTA9.OK"));
  // A listed one stops the station while it is handled and leaves it as it was.
  ASSERT_TRUE(EnviaCobroPinpad(p(), "1", "TA10"));
  Pinpad();
  Barrido();
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA0000000000010"});
  EXPECT_EQ(Estacion().Interval(), 0);
  EXPECT_FALSE(Estacion().Enabled());
}

TEST_F(VigilanteTarjetasTest, AnAcceptedNameWithARefusedOrForeignResultRecordsNoPayment) {
  struct Caso {
    const char* que;
    const char* doc;
    std::vector<std::string> pinpad;
  };
  const Caso casos[] = {
      {"code 001", "TA11", {"--codigo", "001"}},
      {"another amount", "TA12", {"--importe", "999"}},
      {"another document", "TA13", {"--documento", "TA99"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_TRUE(EnviaCobroPinpad(p(), "5", c.doc));
    Pinpad(c.pinpad);
    Barrido();
    EXPECT_TRUE(Ventas().empty());
    EXPECT_TRUE(Cobros().empty());
    EXPECT_TRUE(Columna("SELECT importe FROM movimiento", "importe").empty());
    // Handled as refused: the sale is undone (here none was recorded), the
    // document leaves the list.
    EXPECT_FALSE(EstaDocumentoTratado(p(), c.doc));
    EXPECT_EQ(Mensajes().back(),
              " El documento " + std::string(c.doc) +
                  " ha sido cancelado por el PINPAD , pero no se puede recuperar");
  }
}

TEST_F(VigilanteTarjetasTest, ACancelledSaleIsUndoneAndItsMessageRepeatedHalfASecondLater) {
  ASSERT_TRUE(EnviaCobroPinpad(p(), "5", "TA14"));
  Pinpad({"--ko"});
  Barrido();
  const std::string aviso =
      " El documento TA14 ha sido cancelado por el PINPAD , pero no se puede recuperar";
  std::vector<std::string> m = Mensajes();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[m.size() - 2], "TA14 Ko");
  EXPECT_EQ(m.back(), aviso);
  p().Bucle().RunFor(500);
  EXPECT_EQ(Mensajes().back(), aviso);
  EXPECT_EQ(Mensajes().size(), m.size() + 1);
  EXPECT_FALSE(Existe("C:\\estrix\\T_RECEP\\VTA14.KO"));
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA14"));
}

TEST_F(VigilanteTarjetasTest, AChargeTheTerminalNeverAnswersIsPutToTheWaiterWhoWaitsOnOrCancels) {
  ASSERT_TRUE(EnviaCobroPinpad(p(), "5", "TA14"));
  p().Pantalla().SetUnattended(false);
  std::vector<std::string> preguntas;
  for (bool sigue : {true, false}) {
    p().Pantalla().user().When("FrmMensaje", [this, &preguntas, sigue](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas.push_back(m.LblMensaje.Caption());
      // The refusal's box after the cancel answers at once.
      if (!sigue) p().Pantalla().SetUnattended(true);
      (sigue ? m.Command1 : m.Command2).Click();
    });
  }
  // Within the wait nothing is asked.
  p().Bucle().RunFor(kEsperaTerminalMs - 10000);
  EXPECT_TRUE(preguntas.empty());
  // The first sweep saw it waiting; the question comes once the sweep
  // that finds it waited for that long is over.
  p().Bucle().RunFor(20000);
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0],
            "El terminal de tarjetas no ha respondido al cobro del Doc TA14 en 120 s. ¿Seguir "
            "esperando? (No: se anula el cobro)");
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA14")) << "waited on";
  // Asked again as long after; cancelled, the request is taken back and the
  // sale undone as a refusal is.
  p().Bucle().RunFor(kEsperaTerminalMs + 5000);
  ASSERT_EQ(preguntas.size(), 2u);
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA14"));
  EXPECT_FALSE(Existe("C:\\estrix\\T_ENVIO\\VTA14.txt"));
  const std::vector<std::string> m = Mensajes();
  EXPECT_NE(std::find(m.begin(), m.end(),
                      " El documento TA14 ha sido cancelado por el PINPAD , pero no se puede "
                      "recuperar"),
            m.end());
  p().Bucle().RunFor(3 * kEsperaTerminalMs);
  EXPECT_EQ(preguntas.size(), 2u) << "a charge undone is asked no more";
}

// The pinpad answers while the waiter is asked whether to wait on: the
// question is needless and closes itself, without the waiter's answer
// undoing anything; an approval is then said in a notice, a refusal by
// the refusal's own box.
TEST_F(VigilanteTarjetasTest, AResultThatComesWhileTheWaiterIsAskedClosesTheQuestion) {
  struct Caso {
    const char* doc;
    bool acepta;
  };
  for (const Caso& c : {Caso{"TA16", true}, Caso{"TA17", false}}) {
    SCOPED_TRACE(c.doc);
    ASSERT_TRUE(EnviaCobroPinpad(p(), "5", c.doc));
    p().Pantalla().SetUnattended(false);
    std::vector<std::string> vistos;
    bool pregunta_abierta_tras_respuesta = false;
    p().Pantalla().user().When("FrmMensaje", [&, c](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      vistos.push_back(m.LblMensaje.Caption());
      // Nobody answers; the pinpad does, and the sweeps go on meanwhile.
      Pinpad(c.acepta ? std::vector<std::string>{} : std::vector<std::string>{"--ko"});
      // A refusal's box answers at once.
      if (!c.acepta) p().Pantalla().SetUnattended(true);
      // Well after the next sweeps took the result: the question is gone.
      auto plazo = std::make_shared<platform::EventLoop::TimerId>();
      *plazo = p().Bucle().SetTimer(20000, [this, &m, &pregunta_abierta_tras_respuesta, plazo] {
        p().Bucle().KillTimer(*plazo);
        pregunta_abierta_tras_respuesta = m.IsModal();
        if (m.IsModal()) m.Command1.Click();
      });
    });
    p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      vistos.push_back(m.LblMensaje.Caption() + (m.Command2.Visible() ? " [si/no]" : ""));
      m.Command1.Click();
    });
    p().Bucle().RunFor(kEsperaTerminalMs + 30000);
    EXPECT_FALSE(pregunta_abierta_tras_respuesta);
    ASSERT_FALSE(vistos.empty());
    EXPECT_EQ(vistos[0], "El terminal de tarjetas no ha respondido al cobro del Doc " +
                             std::string(c.doc) +
                             " en 120 s. ¿Seguir esperando? (No: se anula el cobro)");
    if (c.acepta) {
      EXPECT_EQ(vistos,
                (std::vector<std::string>{
                    vistos[0], "El terminal de tarjetas ha aprobado el cobro del Doc TA16"}));
      EXPECT_EQ(Ventas(), std::vector<std::string>{"TA0000000000016"});
      EXPECT_TRUE(EstaDocumentoTratado(p(), c.doc)) << "paid, not undone";
    } else {
      EXPECT_EQ(vistos.size(), 1u) << "the refusal says itself";
      EXPECT_FALSE(EstaDocumentoTratado(p(), c.doc)) << "undone as refused";
    }
    for (const std::string& l : prueba_.Log()) {
      EXPECT_EQ(l.find("anulado por el camarero"), std::string::npos) << l;
    }
    p().Pantalla().user().Clear();
    p().Pantalla().SetUnattended(true);
    p().Bucle().RunFor(3 * kEsperaTerminalMs);
  }
}

TEST_F(VigilanteTarjetasTest, WithNobodyAtTheScreenAChargeWithoutAnswerIsLoggedAndWaitedFor) {
  ASSERT_TRUE(EnviaCobroPinpad(p(), "5", "TA15"));
  p().Bucle().RunFor(kEsperaTerminalMs + 10000);
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA15"));
  EXPECT_TRUE(Existe("C:\\estrix\\T_ENVIO\\VTA15.txt"));
  // Then the pinpad answers: taken as ever, and nothing more is asked.
  Pinpad();
  Barrido();
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA0000000000015"});
}

TEST_F(VigilanteTarjetasTest, AfterARestartTheSalesCardPartIsTheAmountAsked) {
  Sql("INSERT INTO DefMesas (nMesa) VALUES (5)");
  for (const char* doc : {"20", "21"}) {
    Sql("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, FormaPago, FormaPago1, "
        "Importe1, FormaPago2, Importe2) VALUES (?, 'T', 'A', ?, '5', 'XXX', 'CON', 10, 'TAR', "
        "25.6)",
        {std::string("TA00000000000") + doc, std::stoi(doc)});
    // The request of the run before: listed, its amount not remembered.
    AnotaDocumentoTratado(p(), std::string("TA") + doc);
  }
  Escribe("C:\\estrix\\T_ENVIO\\VTA20.txt", "2561\r\n");
  Escribe("C:\\estrix\\T_ENVIO\\VTA21.txt", "2560\r\n");
  platform::NewPosixProcessControl()->Run({ZOV_PROGRAMA_ZOVPINPAD, Host("C:\\estrix\\T_ENVIO"),
                                           Host("C:\\estrix\\T_RECEP"), "--segundos", "1"});
  Barrido();
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA0000000000021"});
  // The other is refused and its sale answered by a cancelling document.
  EXPECT_EQ(Columna("SELECT DocumentoAnula FROM VentasSinZeta WHERE DocumentoAnula IS NOT NULL",
                    "DocumentoAnula"),
            std::vector<std::string>{"TA0000000000020"});
  EXPECT_TRUE(EstaDocumentoTratado(p(), "TA21"));
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA20"));
}

TEST_F(VigilanteTarjetasTest, ACardRequestArrivesWhole) {
  std::filesystem::create_directories(Host("C:\\estrix\\T_ENVIO"));
  std::map<std::string, std::vector<uint32_t>> sucesos =
      SucesosCarpeta(Host("C:\\estrix\\T_ENVIO"), [&] {
        ASSERT_TRUE(EnviaCobroPinpad(p(), "22,53", "TA30"));
        ASSERT_TRUE(EnviaCobroPinpad(p(), "1", "TA30"));
      });
  EXPECT_EQ(Lee("C:\\estrix\\T_ENVIO\\VTA30.txt"), "2253\r\n100\r\n");
  // The pinpad program never sees the request empty or with half its
  // lines: it appears whole, by a rename, each time.
  EXPECT_EQ(sucesos["VTA30.txt"], (std::vector<uint32_t>{IN_MOVED_TO, IN_MOVED_TO}));
}

TEST_F(VigilanteTarjetasTest, AResultThatCannotBeReadIsWaitedForAWhileThenMovedAsideNeverUndone) {
  const std::string linea2 = "127.0.0.1#8888#V#74200018#1000#TA40#TCOD1#PAYTEF#28223 MADRID";
  struct Caso {
    const char* que;
    std::string resto;  // after the pinpad's line 1
    bool vacio;         // the file emptied instead
  };
  const Caso casos[] = {
      {"line 1 only", "", false},
      {"line 2 not ended", linea2.substr(0, 30), false},
      {"empty file", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_TRUE(EnviaCobroPinpad(p(), "10", "TA40"));
    Pinpad({"--solo-linea1"});
    const std::string ruta = "C:\\estrix\\T_RECEP\\VTA40.OK";
    Escribe(ruta, c.vacio ? std::string() : Lee(ruta) + c.resto);
    for (int k = 0; k < kIntentosResultadoIlegible - 1; ++k) Barrido();
    // Still awaited, the sale neither recorded nor undone.
    EXPECT_TRUE(Existe(ruta));
    EXPECT_TRUE(Ventas().empty());
    EXPECT_TRUE(EstaDocumentoTratado(p(), "TA40"));
    Barrido();
    EXPECT_FALSE(Existe(ruta));
    EXPECT_TRUE(std::filesystem::exists(prueba_.Fichero("seg_tarjetas/ilegibles/VTA40.OK")));
    const std::vector<std::string> log = prueba_.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.find("Respuesta ilegible apartada C:\\estrix\\T_RECEP\\VTA40.OK") !=
             std::string::npos;
    }));
    EXPECT_TRUE(Ventas().empty());
    EXPECT_TRUE(EstaDocumentoTratado(p(), "TA40"));
    std::filesystem::remove(Host("C:\\estrix\\T_ENVIO\\VTA40.txt"));
  }
  // A line 2 that ends once the pinpad has finished it is recorded.
  ASSERT_TRUE(EnviaCobroPinpad(p(), "10", "TA40"));
  Pinpad({"--solo-linea1"});
  const std::string ruta = "C:\\estrix\\T_RECEP\\VTA40.OK";
  const std::string linea1 = Lee(ruta);
  Escribe(ruta, linea1 + linea2.substr(0, 30));
  Barrido();
  EXPECT_TRUE(Ventas().empty());
  Escribe(ruta, linea1 + linea2 + "\r\n");
  Barrido();
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA0000000000040"});
}

// The waiter says "No" to the wait question, and the terminal, which had
// taken the request, approves it afterwards: in this run, or while the till
// is down (the list and the amounts asked rebuilt as a start rebuilds
// them). The approval is recorded once, its card masked, held for the
// cancelled sale's table, logged and put to the waiter; the sale stays
// undone, nothing pays a document with it yet.
TEST_F(VigilanteTarjetasTest, AnApprovalAfterTheWaitersNoIsRecordedOnceAndPutToTheWaiter) {
  Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '50')");
  Sql("INSERT INTO DefMesas (nMesa, MesaAbierta, Impreso) VALUES (5, 0, 0)");
  Sql("INSERT INTO DefMesas (nMesa, MesaAbierta, Impreso) VALUES (6, 0, 0)");
  struct Caso {
    const char* doc;
    int numero;
    const char* mesa;
    bool reinicio;
  };
  for (const Caso& c : {Caso{"TA20", 20, "5", false}, Caso{"TA21", 21, "6", true}}) {
    SCOPED_TRACE(c.doc);
    const std::string doc = c.doc;
    const std::string clave = "TA00000000000" + std::to_string(c.numero);
    VentaConTarjeta(clave, c.numero, c.mesa);
    ASSERT_NO_FATAL_FAILURE(CobraYAnulaAlPreguntar(doc, clave));
    if (c.reinicio) {
      p().Parte<EstadoCajonAutomatico>().DocumentosTratados = {""};
      p().Parte<EstadoTarjeta>().Pedidos.clear();
      CargaDocumentosTratados(p());
    }
    // The terminal answers what it had taken.
    std::vector<std::string> avisos;
    p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      avisos.push_back(m.LblMensaje.Caption() + "|" + m.Texto2 +
                       (m.Command2.Visible() ? " [si/no]" : ""));
      m.Command1.Click();
    });
    Escribe("C:\\estrix\\T_ENVIO\\V" + doc + ".txt", "2560\r\n");
    Pinpad();
    const std::string resultado = "C:\\estrix\\T_RECEP\\V" + doc + ".OK";
    const std::string bytes = Lee(resultado);
    ASSERT_FALSE(bytes.empty());
    Barrido();
    // The notice once the sweep is over.
    p().Bucle().RunFor(1000);
    const std::string fila = "SELECT * FROM TARJETA_VENTAS WHERE doc = '" + clave + "'";
    EXPECT_EQ(Columna(fila, "MasDatos"), std::vector<std::string>{kAprobacionRetenida});
    EXPECT_EQ(Columna(fila, "NTarjeta"), std::vector<std::string>{"************1234"});
    EXPECT_FALSE(Existe(resultado));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("El terminal de tarjetas ha aprobado el cobro anulado del Doc " + doc +
                             ": 25,60"),
              std::string::npos)
        << avisos[0];
    EXPECT_NE(avisos[0].find("|Se cobrará Mesa "), std::string::npos) << avisos[0];
    EXPECT_EQ(avisos[0].find("[si/no]"), std::string::npos) << "a notice, not a question";
    const std::vector<std::string> log = prueba_.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find("Cobro con tarjeta del Doc " + doc + " aprobado tras su anulacion: 25,60") !=
             std::string::npos;
    }));
    // Found again (its file outlived its archiving, another sweep, a
    // restart): never recorded nor told twice.
    Escribe(resultado, bytes);
    Barrido();
    Barrido();
    EXPECT_FALSE(Existe(resultado));
    EXPECT_EQ(Columna(fila, "doc").size(), 1u);
    EXPECT_EQ(avisos.size(), 1u);
    // Undone once, and no document is paid by it yet.
    EXPECT_EQ(Anulaciones(clave), 1);
    EXPECT_TRUE(Cobros().empty());
    p().Pantalla().user().Clear();
    p().Pantalla().SetUnattended(true);
  }
  EXPECT_EQ(Columna("SELECT importe FROM movimiento", "importe"),
            (std::vector<std::string>{"2560", "2560"}));
  for (const std::string& l : prueba_.Log()) {
    EXPECT_EQ(l.find("4548123412341234"), std::string::npos) << l;
  }
}

// A held approval pays the next card sale of its table for that very
// amount, once, when the waiter asked says so, instead of the terminal
// being asked again. Another table or amount asks nothing; nobody at the
// screen (a road of no screen) asks nothing and takes nothing; a sale not
// committed leaves it held; one another till's sale took between the
// question and the sale asks the terminal.
TEST_F(VigilanteTarjetasTest, AHeldApprovalPaysTheNextCardSaleOfItsTableWhenTheWaiterSaysSo) {
  RetieneAprobacion("TA0000000000020", 20, "5");
  struct Caso {
    const char* doc;
    const char* mesa;
    const char* importe;
    bool pantalla;  // a waiter at the screen
    size_t preguntas;
    bool pedido;  // the terminal asked
  };
  const Caso casos[] = {
      {"TA22", "6", "25,60", true, 0, true},  {"TA23", "5", "10", true, 0, true},
      {"TA24", "5", "25,60", false, 0, true}, {"TA25", "5", "25,60", true, 1, false},
      {"TA26", "5", "25,60", true, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.doc);
    const std::string doc = c.doc;
    const int numero = std::stoi(doc.substr(2));
    VentaConTarjeta("TA00000000000" + doc.substr(2), numero, c.mesa, platform::CDbl(c.importe));
    std::vector<std::string> preguntas;
    if (c.preguntas > 0) {
      // Rolled back: still held for the sale that is recorded.
      const std::vector<AprobacionRetenida> elegidas =
          Elige(c.mesa, c.importe, true, c.pantalla, preguntas);
      DE(p()).Connection1().BeginTrans();
      PreparaCobroPinpad(p(), {c.importe}, doc, elegidas);
      DE(p()).Connection1().RollbackTrans();
      DescartaCobroPinpad(p(), doc);
      EXPECT_EQ(Columna("SELECT MasDatos FROM TARJETA_VENTAS", "MasDatos"),
                std::vector<std::string>{kAprobacionRetenida});
      preguntas.clear();
    }
    Cobra(doc, c.importe, Elige(c.mesa, c.importe, true, c.pantalla, preguntas));
    ASSERT_EQ(preguntas.size(), c.preguntas);
    if (c.preguntas > 0) {
      EXPECT_EQ(preguntas[0],
                "¿Cobrar con el pago ya aprobado del Doc TA20 (25,60 €)?|No si lo devolvió en "
                "el terminal [si/no]");
    }
    EXPECT_EQ(Existe("C:\\estrix\\T_ENVIO\\V" + doc + ".txt"), c.pedido);
    EXPECT_EQ(EstaDocumentoTratado(p(), doc), c.pedido) << "an answer awaited";
  }
  EXPECT_EQ(Columna("SELECT MasDatos FROM TARJETA_VENTAS", "MasDatos"),
            std::vector<std::string>{std::string(kAprobacionTomada) + "TA0000000000025"});
  EXPECT_EQ(Columna("SELECT doc FROM ControlTicketsCajonCobrosManuales", "doc"),
            std::vector<std::string>{"TA25"});
  EXPECT_EQ(Cobros(), std::vector<std::string>{"25.6"});
  const std::vector<std::string> m = Mensajes();
  EXPECT_NE(std::find_if(m.begin(), m.end(),
                         [](const std::string& l) {
                           return l.find(
                                      "Cobro con tarjeta del Doc TA25 con el pago aprobado del "
                                      "Doc TA20: 25,60") == 0;
                         }),
            m.end());
  // Nothing asked, nothing awaited: the terminal's silence is never put
  // to the waiter for it, as it is for the others.
  p().Bucle().RunFor(kEsperaTerminalMs + 20000);
  EXPECT_TRUE(SinRespuesta("TA24"));
  EXPECT_FALSE(SinRespuesta("TA25"));

  // Chosen, then taken by another till's sale before this one commits:
  // the terminal is asked, the other sale's mark stays.
  RetieneAprobacion("TA0000000000030", 30, "7");
  VentaConTarjeta("TA0000000000031", 31, "7");
  std::vector<std::string> preguntas;
  const std::vector<AprobacionRetenida> elegidas = Elige("7", "25,60", true, true, preguntas);
  ASSERT_EQ(elegidas.size(), 1u);
  Sql("UPDATE TARJETA_VENTAS SET MasDatos = 'Cobra TA0000000000099' WHERE doc = "
      "'TA0000000000030'");
  Cobra("TA31", "25,60", elegidas);
  EXPECT_TRUE(Existe("C:\\estrix\\T_ENVIO\\VTA31.txt"));
  EXPECT_EQ(
      Columna("SELECT MasDatos FROM TARJETA_VENTAS WHERE doc = 'TA0000000000030'", "MasDatos"),
      std::vector<std::string>{"Cobra TA0000000000099"});
  EXPECT_EQ(Cobros().size(), 1u);
}

// The waiter refunded the held approval at the terminal and says so: its
// row is marked refunded, logged, the terminal asked for the sale, and no
// later collection of the table is asked about it or paid by it.
TEST_F(VigilanteTarjetasTest, AHeldApprovalTheWaiterSaysWasRefundedIsNeverTakenAgain) {
  RetieneAprobacion("TA0000000000020", 20, "5");
  for (const char* doc : {"TA22", "TA23"}) {
    SCOPED_TRACE(doc);
    const std::string d = doc;
    VentaConTarjeta("TA00000000000" + d.substr(2), std::stoi(d.substr(2)), "5");
    std::vector<std::string> preguntas;
    const std::vector<AprobacionRetenida> elegidas = Elige("5", "25,60", false, true, preguntas);
    EXPECT_TRUE(elegidas.empty());
    EXPECT_EQ(preguntas.size(), d == "TA22" ? 1u : 0u);
    Cobra(d, "25,60", elegidas);
    EXPECT_TRUE(Existe("C:\\estrix\\T_ENVIO\\V" + d + ".txt"));
    EXPECT_TRUE(EstaDocumentoTratado(p(), d));
    EXPECT_EQ(Columna("SELECT MasDatos FROM TARJETA_VENTAS", "MasDatos"),
              std::vector<std::string>{kAprobacionDevuelta});
  }
  EXPECT_TRUE(Cobros().empty());
  const std::vector<std::string> log = prueba_.Log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.find(
                                       "Pago con tarjeta del Doc TA20 aprobado tras su "
                                       "anulacion devuelto en el terminal: 25,60") !=
                                   std::string::npos;
                          }),
            1);
}

// A refusal that comes after the waiter's "No" finds the sale undone
// already: it is only logged and taken out of the folder, the document out
// of the list; nothing is undone twice and no box says it.
TEST_F(VigilanteTarjetasTest, ARefusalAfterTheWaitersNoUndoesNothingTwice) {
  Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '50')");
  Sql("INSERT INTO DefMesas (nMesa, MesaAbierta, Impreso) VALUES (5, 0, 0)");
  VentaConTarjeta("TA0000000000020", 20, "5");
  ASSERT_NO_FATAL_FAILURE(CobraYAnulaAlPreguntar("TA20", "TA0000000000020"));
  p().Pantalla().user().Clear();
  const size_t mensajes = Mensajes().size();
  Escribe("C:\\estrix\\T_ENVIO\\VTA20.txt", "2560\r\n");
  Pinpad({"--ko"});
  Barrido();
  p().Bucle().RunFor(1000);
  EXPECT_FALSE(Existe("C:\\estrix\\T_RECEP\\VTA20.KO"));
  EXPECT_FALSE(EstaDocumentoTratado(p(), "TA20"));
  EXPECT_EQ(Anulaciones("TA0000000000020"), 1);
  EXPECT_TRUE(Ventas().empty());
  const std::vector<std::string> m = Mensajes();
  EXPECT_EQ(std::vector<std::string>(m.begin() + static_cast<long>(mensajes), m.end()),
            std::vector<std::string>{"TA20 Ko"});
  const std::vector<std::string> log = prueba_.Log();
  EXPECT_NE(
      std::find(log.begin(), log.end(), "Resultado de tarjeta VTA20.KO de una venta ya anulada"),
      log.end());
  p().Pantalla().SetUnattended(true);
}

TEST_F(VigilanteTarjetasTest, AnUnknownCardholderVerificationKeepsTheCardRecord) {
  ASSERT_TRUE(EnviaCobroPinpad(p(), "10", "TA41"));
  Pinpad();
  const std::string ruta = "C:\\estrix\\T_RECEP\\VTA41.OK";
  std::string bytes = Lee(ruta);
  // Reply field 17, "P" from the stand-in, becomes a mode no list names.
  const size_t campo = bytes.find("#C#P#HCP1#");
  ASSERT_NE(campo, std::string::npos);
  bytes.replace(campo + 3, 1, "Q");
  Escribe(ruta, bytes);
  Barrido();
  EXPECT_EQ(Ventas(), std::vector<std::string>{"TA0000000000041"});
  EXPECT_EQ(Columna("SELECT Firma FROM TARJETA_VENTAS", "Firma"), std::vector<std::string>{"2"});
}

}  // namespace
