// The card scanner and the operator wristband reader: what they read, and
// where it goes once they went quiet.

#include "mainwindow/lectores_serie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "mainwindow/manejador_prueba.h"
#include "platform/pseudo_terminal.h"
#include "salesrules/mesas_camareros.h"
#include "station/estacion_prueba.h"

namespace {

// A window of the given name with a code box Text1, as the voucher search
// dialog has.
class FrmConCaja final : public platform::Form {
 public:
  FrmConCaja(Programa& p, const std::string& nombre) : Form(p.Pantalla(), nombre) {
    Move(0, 0, 4000, 3000);
    Text1.Move(100, 100, 2000, 400);
  }
  platform::TextBox Text1{this, "Text1"};
};

// Each test starts with the main window loaded and both readers on pseudo terminals, on a clock
// that moves when the test runs the loop. An empty codigos_ means that no reading reached article
// entry.
class LectoresSerieTest : public ::testing::Test {
 protected:
  // The device paths and port numbers go in before Show, because opening the readers uses them:
  // port "3" leads to the path saved under COM3, and "4" to the one under COM4.
  LectoresSerieTest() {
    p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM3", escaner_.device());
    p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM4", pulsera_.device());
    AjustesDispositivos& ajustes = p().Parte<AjustesDispositivos>();
    ajustes.PuertoScaner = "3";
    ajustes.PuertoPulseraOper = "4";
    p().Nucleo().HayConexion = true;
    p().Parte<CamarerosMemoria>().LongitudCodigoOperador = 6;
    ServiciosLectores& servicios = p().Parte<ServiciosLectores>();
    // Replaces the article check by a recorder. It reads TxtCodigo at the moment of the call, so a
    // recorded code also shows that the box was filled before the check ran.
    servicios.VerificaCodigo = [this] { codigos_.push_back(frm().TxtCodigo.Text()); };
    // The window opens the readers once it has loaded.
    frm().Show();
    p().Bucle().DoEvents();
  }

  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  LectoresSerie& lectores() { return Manejador<LectoresSerie>(p()); }
  // The reader sends the bytes, and the clock runs to the port's next
  // look, which takes them; the quiet time starts there.
  void Lee(platform::PseudoTerminal& lector, const std::string& bytes) {
    const std::string& buffer =
        &lector == &escaner_ ? lectores().BufferScaner : lectores().BufferPulsera;
    // A copy, since buffer refers to the live string that the port's handler changes; the loop
    // below stops on the first difference.
    const std::string antes = buffer;
    lector.SendToPort(bytes);
    // One ms at a time, so the clock stops close to the moment the bytes were taken and later
    // waits can be exact. A reading that leaves the buffer as it was uses up the whole polling
    // interval.
    for (int64_t ms = 0; ms < PuertoCom::kIntervaloSondeoMs && buffer == antes; ++ms) {
      p().Bucle().RunFor(1);
    }
  }
  void Espera(int64_t ms) { p().Bucle().RunFor(ms); }

  EstacionPrueba base_;
  platform::PseudoTerminal escaner_;
  platform::PseudoTerminal pulsera_;
  std::vector<std::string> codigos_;
};

TEST_F(LectoresSerieTest, TheWindowOpensBothReadersAtTheirSettings) {
  EXPECT_TRUE(lectores().MSTarjetas.PortOpen());
  EXPECT_TRUE(lectores().MSPulseraOperador.PortOpen());
  EXPECT_EQ(lectores().MSTarjetas.Settings(), "9600,n,8,1");
  EXPECT_EQ(lectores().MSPulseraOperador.InputLen(), 1);
  EXPECT_EQ(lectores().TimerTarjetas2.Interval(), 0);
  EXPECT_EQ(lectores().TimerTarjetas.Interval(), 0);
}

TEST_F(LectoresSerieTest, AScannedCodeReachesArticleEntryAfterTheQuietTime) {
  Lee(escaner_, "8410");
  Espera(500);
  Lee(escaner_, "076");
  // The quiet time counts from the last character.
  Espera(p().Parte<AjustesDispositivosGlobales>().TiempoRespScaner - 10);
  EXPECT_TRUE(codigos_.empty());
  EXPECT_EQ(lectores().BufferScaner, "8410076");
  // Ten ms short of the quiet time the code is still in the buffer; these last ten complete it,
  // counted from "076" and not from "8410".
  Espera(10);
  EXPECT_EQ(codigos_, std::vector<std::string>{"8410076"});
  EXPECT_EQ(lectores().BufferScaner, "");
  EXPECT_EQ(lectores().TimerTarjetas2.Interval(), 0);
}

// Forty sevens come out as thirty, the blanks around 8410076 go, and five blanks trim to nothing,
// so the check is not called at all. The buffer is emptied in each case.
TEST_F(LectoresSerieTest, TheCodeBoxTakesThirtyCharactersTrimmed) {
  struct Caso {
    std::string lectura;
    std::vector<std::string> codigos;
  } casos[] = {
      {std::string(40, '7'), {std::string(30, '7')}},
      {"  8410076  ", {"8410076"}},
      {"     ", {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.lectura);
    codigos_.clear();
    Lee(escaner_, caso.lectura);
    Espera(800);
    EXPECT_EQ(codigos_, caso.codigos);
    EXPECT_EQ(lectores().BufferScaner, "");
  }
}

TEST_F(LectoresSerieTest, TheDiscardedReadingLeavesNothing) {
  Lee(escaner_, kLecturaDescartada);
  // The buffer is already empty when Lee returns, before the quiet time has run: this reading is
  // dropped on arrival, not when it would be routed.
  EXPECT_EQ(lectores().BufferScaner, "");
  Espera(800);
  EXPECT_TRUE(codigos_.empty());
  EXPECT_EQ(frm().TxtCodigo.Text(), "");
}

// The front window's name decides the destination: of sixty nines the voucher box takes fifty, and
// the other window gets none. Either way the buffer is emptied, so the reading does not turn up
// later in article entry.
TEST_F(LectoresSerieTest, OtherWindowsInFrontGetTheVoucherCodeOrNothing) {
  struct Caso {
    const char* ventana;
    std::string caja;
  } casos[] = {
      {"FrmBuscaCodigoBono", std::string(50, '9')},
      {"FrmOtraVentana", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ventana);
    FrmConCaja ventana(p(), caso.ventana);
    ventana.Show();
    Lee(escaner_, std::string(60, '9'));
    Espera(800);
    EXPECT_EQ(ventana.Text1.Text(), caso.caja);
    EXPECT_TRUE(codigos_.empty());
    EXPECT_EQ(lectores().BufferScaner, "");
    ventana.Unload();
  }
}

TEST_F(LectoresSerieTest, WithoutConnectionTheReadingWaitsInTheBuffer) {
  p().Nucleo().HayConexion = false;
  Lee(escaner_, "8410076");
  Espera(800);
  Lee(escaner_, "12");
  Espera(800);
  EXPECT_EQ(lectores().BufferScaner, "841007612");
  // The timer stays on while the connection is missing, and this is what delivers the reading
  // later without a new scan. Meanwhile "12" was added behind "8410076".
  EXPECT_NE(lectores().TimerTarjetas2.Interval(), 0);
  EXPECT_TRUE(codigos_.empty());
  p().Nucleo().HayConexion = true;
  Espera(800);
  EXPECT_EQ(codigos_, std::vector<std::string>{"841007612"});
}

TEST_F(LectoresSerieTest, InShopModeALabelGoesInAsItsArticle) {
  p().Parte<AjustesSistema>().EsTienda = true;
  std::vector<std::string> tactiles;
  ServiciosLectores& servicios = p().Parte<ServiciosLectores>();
  servicios.VerificaCodigoTactil = [&](BotonArticulo& a) {
    tactiles.push_back(a.Codigo + " " + a.Descripcion);
  };
  servicios.LeeEtiquetaBalanza = [](std::string& codigo, BotonArticulo& a) {
    if (codigo == "2100123012505") {
      a.Codigo = "QUESO";
      a.Descripcion = "Queso curado";
    }
  };
  Lee(escaner_, "2100123012505");
  Espera(800);
  EXPECT_EQ(tactiles, std::vector<std::string>{"QUESO Queso curado"});
  EXPECT_EQ(frm().TxtCodigo.Text(), "QUESO");

  Lee(escaner_, "2199999000000");
  Espera(800);
  EXPECT_EQ(frm().List1.List(frm().List1.ListCount() - 1),
            "No se encuentro el articulo. 2199999000000");
  // Still the one call from the first label: an unknown label ends as a line on the list and does
  // not fall back to the plain code check.
  EXPECT_EQ(tactiles.size(), 1u);
  EXPECT_TRUE(codigos_.empty());
}

TEST_F(LectoresSerieTest, AWristbandCodeOfFullLengthIsRoutedAtOnce) {
  struct Caso {
    std::string lectura;
    int32_t intervalo;
  } casos[] = {
      {"123456", LectoresSerie::kIntervaloCodigoCompleto},
      {"1234", 750},
      {"12345\r", LectoresSerie::kIntervaloCodigoCompleto},
  };
  // With a code length of 6, "123456" gets the short wait and "1234" gets 750 ms in case more
  // follows. Five digits with a CR get the short wait too.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.lectura);
    const int pitidos = p().Pantalla().BeepCount();
    Lee(pulsera_, caso.lectura);
    EXPECT_EQ(lectores().TimerTarjetas.Interval(), caso.intervalo);
    // One beep as the reading begins.
    EXPECT_EQ(p().Pantalla().BeepCount(), pitidos + 1);
    Espera(caso.intervalo);
    EXPECT_EQ(lectores().BufferPulsera, "");
    EXPECT_EQ(lectores().TimerTarjetas.Interval(), 0);
  }
}

TEST_F(LectoresSerieTest, AWristbandCodeAnswersTheCodeDialogWithoutItsCr) {
  // The answer has to be set up before PideClave, which runs the dialog. The code comes in two
  // pieces: "4321" is short of six characters and "7\r" completes them, so 20 ms are enough.
  p().Pantalla().user().When("FrmClave", [this](platform::Form&) {
    Lee(pulsera_, "4321");
    Lee(pulsera_, "7\r");
    Espera(20);
  });
  PideClave(p(), "Pase su pulsera");
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "43217");
  EXPECT_EQ(lectores().BufferPulsera, "");
}

TEST_F(LectoresSerieTest, AFailingScannerPortIsReportedStepByStep) {
  lectores().MSTarjetas.SetPortOpen(false);
  p().Parte<AjustesDispositivos>().PuertoScaner = "x";
  lectores().AbrePuertoScaner();
  std::vector<std::string> avisos;
  for (int32_t i = 0; i < frm().List1.ListCount(); ++i) {
    if (frm().List1.List(i).rfind("Fallo con el scaner. ", 0) == 0) {
      avisos.push_back(frm().List1.List(i));
    }
  }
  // The port number and then the opening with the port left at its last
  // number, which is the scanner's own and still free: only the number.
  ASSERT_EQ(avisos.size(), 1u);
  // In plain words on the list; the error's own text in the log.
  EXPECT_EQ(avisos[0], "Fallo con el scaner. fallo interno del programa");
  EXPECT_THAT(base_.prueba().Log(), ::testing::Contains("Fallo con el scaner. Type mismatch"));

  // The path lies in a folder that does not exist, so the port number is valid and the opening
  // itself is what fails.
  p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM9", base_.prueba().Fichero("no/ttyS8"));
  p().Parte<AjustesDispositivos>().PuertoPulseraOper = "9";
  lectores().AbrePuertoPulsera();
  EXPECT_FALSE(lectores().MSPulseraOperador.PortOpen());
  EXPECT_EQ(base_.prueba().Log().back().rfind("Mspulseras ", 0), 0u);
}

}  // namespace
