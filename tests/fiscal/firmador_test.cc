#include "fiscal/firmador.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/dialogos.h"
#include "core/registro.h"
#include "data/recupera_conexion.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/fiscal_prueba.h"
#include "platform/process_recording.h"

namespace {

namespace fs = std::filesystem;

class FirmadorTest : public ::testing::Test {
 protected:
  FirmadorTest() {
    p().Parte<AjustesSistema>().RutaServidorSql = "SERVIDOR";
    p().Parte<RutasYNombreBase>().NombreBase = "ZUPBASE";
    // Nobody at the screen: the box answers at once.
    p().Parte<EstadoFacturacionCertificada>().RutaProgramaFirma = LeeRutaFirmador(p());
  }
  Programa& p() { return f_.p(); }
  std::string Carpeta() { return f_.prueba().carpeta(); }
  std::string Durlix() { return Carpeta() + "/Durlix"; }
  platform::RecordingProcessControl& Procesos() {
    return static_cast<platform::RecordingProcessControl&>(p().Procesos());
  }
  void PonPrograma() {
    fs::create_directories(Durlix());
    EscribirTodo(Durlix() + "/Durlix.exe", "programa");
  }
  void Firmado(const std::string& id, bool con_firma = true) {
    fs::create_directories(Durlix() + "/output");
    EscribirTodo(Durlix() + "/output/" + id + ".xml", "firmado");
    if (con_firma) EscribirTodo(Durlix() + "/output/" + id + "_firma.txt", "firma");
  }
  FiscalPrueba f_;
};

TEST_F(FirmadorTest, TheLocationFileNamesTheSignersFolder) {
  const std::string fichero = Carpeta() + "/Zovedadoz_Ruta_FCertificada.dat";
  // Written with the default at the first start.
  EXPECT_EQ(LeerTodo(fichero), RutaAplicacion(p()) + "\\Durlix\r\n");
  EXPECT_EQ(p().Parte<EstadoFacturacionCertificada>().RutaProgramaFirma,
            RutaAplicacion(p()) + "\\Durlix\\Durlix.exe");
  EscribirTodo(fichero, "D:\\firmas\r\n");
  EXPECT_EQ(LeeRutaFirmador(p()), "D:\\firmas\\Durlix.exe");
  EXPECT_EQ(p().Parte<EstadoFacturacionCertificada>().CarpetaEntradaFirmador, "D:\\firmas\\input");
  EXPECT_EQ(p().Parte<EstadoFacturacionCertificada>().CarpetaSalidaFirmador, "D:\\firmas\\output");
  // An empty file is deleted and the default serves this run.
  EscribirTodo(fichero, "");
  EXPECT_EQ(LeeRutaFirmador(p()), RutaAplicacion(p()) + "\\Durlix\\Durlix.exe");
  EXPECT_FALSE(fs::exists(fichero));
}

TEST_F(FirmadorTest, ASignedCopyIsArchivedAndTheWaitEnds) {
  Firmado("TA0000000000001");
  const int64_t antes = f_.prueba().reloj().MonotonicMs();
  EXPECT_TRUE(EsperaFirmaDocumento(p(), "TA0000000000001"));
  EXPECT_EQ(f_.prueba().reloj().MonotonicMs() - antes, 200);
  EXPECT_EQ(LeerTodo(Carpeta() + "/XmlCertificados/TA0000000000001.xml"), "firmado");
  EXPECT_EQ(LeerTodo(Carpeta() + "/XmlCertificados/TA0000000000001_firma.txt"), "firma");
  EXPECT_TRUE(fs::is_empty(Durlix() + "/output"));
  EXPECT_EQ(f_.Log().back(), "Fin resultado firma. Tardo 0 seg");
  // Without its signature file the copy stays in the output folder too.
  Firmado("TA0000000000002", false);
  EXPECT_TRUE(EsperaFirmaDocumento(p(), "TA0000000000002"));
  EXPECT_TRUE(fs::exists(Carpeta() + "/XmlCertificados/TA0000000000002.xml"));
  EXPECT_TRUE(fs::exists(Durlix() + "/output/TA0000000000002.xml"));
}

// The signed copies a closing stopped waiting for are archived by the
// sweep: every <id>.xml of the output folder with its signature file; a
// file being written (the signer's other name) and other files stay.
TEST_F(FirmadorTest, TheSweepArchivesEverySignedCopyWaitingInTheOutputFolder) {
  Firmado("TA0000000000001");
  Firmado("FA0000000000002");
  EscribirTodo(Durlix() + "/output/TA0000000000003.xml.nuevo", "a medias");
  EscribirTodo(Durlix() + "/output/notas.txt", "otra cosa");
  ArchivaFirmadosPendientes(p());
  for (const char* id : {"TA0000000000001", "FA0000000000002"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(LeerTodo(Carpeta() + "/XmlCertificados/" + std::string(id) + ".xml"), "firmado");
    EXPECT_EQ(LeerTodo(Carpeta() + "/XmlCertificados/" + std::string(id) + "_firma.txt"), "firma");
    EXPECT_FALSE(fs::exists(Durlix() + "/output/" + std::string(id) + ".xml"));
    EXPECT_EQ(f_.VecesLog("Copia firmada archivada " + std::string(id)), 1);
  }
  EXPECT_TRUE(fs::exists(Durlix() + "/output/TA0000000000003.xml.nuevo"));
  EXPECT_TRUE(fs::exists(Durlix() + "/output/notas.txt"));
  EXPECT_FALSE(fs::exists(Carpeta() + "/XmlCertificados/TA0000000000003.xml"));
  // An empty folder: nothing more.
  const size_t lineas = f_.Log().size();
  fs::remove(Durlix() + "/output/TA0000000000003.xml.nuevo");
  fs::remove(Durlix() + "/output/notas.txt");
  ArchivaFirmadosPendientes(p());
  EXPECT_EQ(f_.Log().size(), lineas);
}

// A copy the signer left without its signature file is archived once, as
// the wait archives it, and not copied again at every sweep.
TEST_F(FirmadorTest, ACopyWithoutItsSignatureFileIsArchivedOnce) {
  Firmado("TA0000000000001", false);
  ArchivaFirmadosPendientes(p());
  const std::string archivado = Carpeta() + "/XmlCertificados/TA0000000000001.xml";
  EXPECT_EQ(LeerTodo(archivado), "firmado");
  EXPECT_TRUE(fs::exists(Durlix() + "/output/TA0000000000001.xml"));
  EscribirTodo(archivado, "archivado antes");
  ArchivaFirmadosPendientes(p());
  EXPECT_EQ(LeerTodo(archivado), "archivado antes");
  EXPECT_EQ(f_.VecesLog("Copia firmada archivada TA0000000000001"), 1);
  // Its signature file comes: both are archived now.
  EscribirTodo(Durlix() + "/output/TA0000000000001_firma.txt", "firma");
  ArchivaFirmadosPendientes(p());
  EXPECT_EQ(LeerTodo(archivado), "firmado");
  EXPECT_TRUE(fs::is_empty(Durlix() + "/output"));
}

TEST_F(FirmadorTest, NothingIsSweptWithCertifiedInvoicingOffOrWithoutAnOutputFolder) {
  // No output folder at all.
  ArchivaFirmadosPendientes(p());
  EXPECT_FALSE(fs::exists(Carpeta() + "/XmlCertificados"));
  Firmado("TA0000000000001");
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = false;
  ArchivaFirmadosPendientes(p());
  EXPECT_TRUE(fs::exists(Durlix() + "/output/TA0000000000001.xml"));
  EXPECT_FALSE(fs::exists(Carpeta() + "/XmlCertificados"));
}

// The next hand-over of the series archives a document signed after its
// closing stopped waiting, though nothing of the series is left to sign.
TEST_F(FirmadorTest, TheNextHandOverOfTheSeriesArchivesACopySignedAfterItsWait) {
  f_.Venta("TA0000000000001");
  f_.Cadena("TA0000000000001", std::string(256, 'f'));
  Firmado("TA0000000000001");
  EXPECT_TRUE(EnviaDocumentosSerie(p(), "A", ""));
  EXPECT_EQ(LeerTodo(Carpeta() + "/XmlCertificados/TA0000000000001.xml"), "firmado");
  EXPECT_TRUE(fs::is_empty(Durlix() + "/output"));
}

TEST_F(FirmadorTest, ASilentSignerIsStartedAgainOnceFromItsOwnFolderWithItsArguments) {
  PonPrograma();
  fs::create_directories(Durlix() + "/output");
  // A program of another folder that only shares the name is left alone.
  Procesos().AddRunning("Durlix.exe");
  Procesos().AddRunningExecutable(Durlix() + "/Durlix.exe");
  const int64_t antes = f_.prueba().reloj().MonotonicMs();
  EXPECT_FALSE(EsperaFirmaDocumento(p(), "TA0000000000001"));
  EXPECT_EQ(f_.prueba().reloj().MonotonicMs() - antes, 31 * 200 + 500 + 1000 + 31 * 200);
  ASSERT_EQ(Procesos().started().size(), 1u);
  EXPECT_EQ(Procesos().started()[0].command,
            (std::vector<std::string>{Durlix() + "/Durlix.exe", "SERVIDOR", "ZUPBASE", "False"}));
  EXPECT_EQ(Procesos().started()[0].working_folder, Durlix());
  int con_nombre = 0;
  for (const platform::ProcessInfo& pr : Procesos().Running()) {
    if (pr.program == "Durlix.exe") ++con_nombre;
  }
  // The other program and the new copy.
  EXPECT_EQ(con_nombre, 2);
  EXPECT_TRUE(EstaFirmadorActivo(p()));
  EXPECT_FALSE(fs::exists(Carpeta() + "/Durlix.bat"));
  for (const char* linea :
       {"Salimios sin respuesta del programa de firma", "Intentamos arrancar durlix.exe",
        "No se esta pudiendo firmar los documentos.", "Fin resultado firma. Tardo 13 seg"}) {
    EXPECT_EQ(f_.VecesLog(linea), 1) << linea;
  }
}

// The installation's pause reads the output folder more often; a silent
// signer is still given as long as with the program's own pause.
TEST_F(FirmadorTest, TheInstallationsPauseShortensTheReadingsNotThePhases) {
  const struct {
    const char* ajuste;
    int64_t pausa;
  } casos[] = {{"", 200}, {"20", 20}, {"0", 200}, {"x", 200}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ajuste);
    p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "PausaFirmaMs", c.ajuste);
    const std::string id = "TA000000000000" + std::to_string(++n);
    Firmado(id);
    const int64_t antes = f_.prueba().reloj().MonotonicMs();
    EXPECT_TRUE(EsperaFirmaDocumento(p(), id));
    EXPECT_EQ(f_.prueba().reloj().MonotonicMs() - antes, c.pausa);
  }
  PonPrograma();
  p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "PausaFirmaMs", "20");
  const int64_t antes = f_.prueba().reloj().MonotonicMs();
  EXPECT_FALSE(EsperaFirmaDocumento(p(), "TA0000000000009"));
  EXPECT_EQ(f_.prueba().reloj().MonotonicMs() - antes, 31 * 200 + 500 + 1000 + 31 * 200);
}

// The signer's refusal is its answer: the wait ends at the reading that
// finds it, and its reason reads as one line of the program's text.
TEST_F(FirmadorTest, ARefusalEndsTheWaitAndItsReasonIsRead) {
  EXPECT_EQ(p().Parte<EstadoFacturacionCertificada>().CarpetaRechazosFirmador,
            RutaAplicacion(p()) + "\\Durlix\\rechazados");
  const std::string rechazos = Durlix() + "/rechazados";
  fs::create_directories(rechazos);
  EXPECT_FALSE(LeeRechazoFirmador(p(), "TA0000000000001").has_value());
  const struct {
    const char* caso;
    std::string bytes;
    std::string motivo;
  } casos[] = {
      {"UTF-8 over lines",
       "Factura TA/1 con c\xC3\xB3"
       "digo R1\r\n  de una simplificada\n",
       "Factura TA/1 con c\xC3\xB3"
       "digo R1 de una simplificada"},
      {"with its byte-order mark", "\xEF\xBB\xBFNIF err\xC3\xB3neo", "NIF err\xC3\xB3neo"},
      {"the system's code page", "Fecha err\xF3nea\r\n", "Fecha err\xC3\xB3nea"},
      {"no reason given", " \r\n", "sin motivo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EscribirTodo(rechazos + "/TA0000000000001.txt", c.bytes);
    EXPECT_EQ(LeeRechazoFirmador(p(), "TA0000000000001").value_or("-"), c.motivo);
  }
  const int64_t antes = f_.prueba().reloj().MonotonicMs();
  EXPECT_FALSE(EsperaFirmaDocumento(p(), "TA0000000000001"));
  EXPECT_EQ(f_.prueba().reloj().MonotonicMs() - antes, 0);
  EXPECT_EQ(f_.VecesLog("Salimios sin respuesta del programa de firma"), 0);
  EXPECT_EQ(f_.Log().back(), "Fin resultado firma. Tardo 0 seg");
}

// The refusals waiting in the signer's folder are listed by name and
// archived with their documents; a document the signer moved only after
// its reason was archived follows it there.
TEST_F(FirmadorTest, TheRefusalsWaitingAreListedAndArchivedWithTheirDocuments) {
  const std::string rechazos = Durlix() + "/rechazados";
  const std::string archivo = Carpeta() + "/XmlCertificados/rechazados";
  EXPECT_TRUE(RechazosFirmadorPendientes(p()).empty());
  fs::create_directories(rechazos);
  for (const char* id : {"TA0000000000002", "FA0000000000001"}) {
    EscribirTodo(rechazos + "/" + std::string(id) + ".txt", "motivo");
    EscribirTodo(rechazos + "/" + std::string(id) + ".xml", "documento");
  }
  EscribirTodo(rechazos + "/TA0000000000003.txt.nuevo", "a medias");
  EXPECT_EQ(RechazosFirmadorPendientes(p()),
            (std::vector<std::string>{"FA0000000000001", "TA0000000000002"}));
  ArchivaRechazoFirmador(p(), "TA0000000000002");
  EXPECT_EQ(LeerTodo(archivo + "/TA0000000000002.txt"), "motivo");
  EXPECT_EQ(LeerTodo(archivo + "/TA0000000000002.xml"), "documento");
  EXPECT_FALSE(fs::exists(rechazos + "/TA0000000000002.txt"));
  EXPECT_FALSE(fs::exists(rechazos + "/TA0000000000002.xml"));
  EXPECT_EQ(RechazosFirmadorPendientes(p()), std::vector<std::string>{"FA0000000000001"});
  // The signer moves a document whose reason is archived already.
  EscribirTodo(rechazos + "/TA0000000000002.xml", "movido tarde");
  EscribirTodo(rechazos + "/TA0000000000009.xml", "sin motivo archivado");
  RechazosFirmadorPendientes(p());
  EXPECT_EQ(LeerTodo(archivo + "/TA0000000000002.xml"), "movido tarde");
  EXPECT_TRUE(fs::exists(rechazos + "/TA0000000000009.xml"));
  // Certified invoicing off: nothing is looked at.
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = false;
  EXPECT_TRUE(RechazosFirmadorPendientes(p()).empty());
}

TEST_F(FirmadorTest, TheSendingMarkerGivesTheLastArgument) {
  PonPrograma();
  EscribirTodo(Durlix() + "/EnvioDatos.dat", "");
  EXPECT_TRUE(EnvioDesdeEsteEquipo(p()));
  ReiniciaFirmador(p());
  ASSERT_EQ(Procesos().started().size(), 1u);
  EXPECT_EQ(Procesos().started()[0].command.back(), "True");
}

TEST_F(FirmadorTest, ARelativeOrMissingProgramStartsAndEndsNothing) {
  auto& fc = p().Parte<EstadoFacturacionCertificada>();
  fc.RutaProgramaFirma = "Durlix\\Durlix.exe";
  Procesos().AddRunning("Durlix.exe");
  ReiniciaFirmador(p());
  EXPECT_FALSE(EstaFirmadorActivo(p()));
  EXPECT_TRUE(Procesos().started().empty());
  EXPECT_TRUE(Procesos().end_requests().empty());
  EXPECT_EQ(f_.VecesLog("Ruta del programa de firmas no valida: Durlix\\Durlix.exe"), 1);
  // An absolute path to no file: the notice, nothing started.
  fc.RutaProgramaFirma = LeeRutaFirmador(p());
  EXPECT_FALSE(ExisteProgramaFirmas(p()));
  ReiniciaFirmador(p());
  EXPECT_TRUE(Procesos().started().empty());
  EXPECT_EQ(f_.VecesLog("No se ha podido arrancar la certificacion " + fc.RutaProgramaFirma), 1);
}

}  // namespace
