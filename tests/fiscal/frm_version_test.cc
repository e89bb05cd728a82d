/*
 * Opens the version screen as a modal form over a certified installation and checks what it shows
 * and what its sending button does. A test seeds rows first, then passes its checks to a helper
 * that runs them while the form is open and closes it afterwards. The sending test also scripts
 * the answers to the message boxes and reads the recorded process starts once the form has closed.
 */
#include "fiscal/frm_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dialogos.h"
#include "core/registro.h"
#include "fiscal/firmador.h"
#include "fiscal/fiscal_prueba.h"
#include "platform/process_recording.h"

namespace {

namespace fs = std::filesystem;

class FrmVersionTest : public ::testing::Test {
 protected:
  // f_ is already built when this body runs, so p() answers with a finished program.
  FrmVersionTest() {
    p().Parte<EstadoFacturacionCertificada>().RutaProgramaFirma = LeeRutaFirmador(p());
  }
  Programa& p() { return f_.p(); }
  // The screen as its load leaves it, handed to `mira` before it closes.
  void Muestra(const std::function<void(FrmVersion&)>& mira) {
    // The handler is registered before the modal call, and its Unload is what lets that call
    // return.
    p().Pantalla().user().When(kFrmVersion, [&](platform::Form& f) {
      mira(static_cast<FrmVersion&>(f));
      f.Unload();
    });
    p().Parte<AnfitrionDialogos>().MuestraModal(kFrmVersion);
  }
  FiscalPrueba f_;
};

TEST_F(FrmVersionTest, TheScreenShowsTheSettingsAndTheDocumentsWithoutAnswer) {
  // A document is pending while its answer is Null: TA1 counts and TA2 does not, hence the 1 in
  // the label.
  f_.Ejecuta("INSERT INTO FCertificadaDocumento (Doc, RespuestaXml) VALUES ('TA1', NULL)");
  f_.Ejecuta("INSERT INTO FCertificadaDocumento (Doc, RespuestaXml) VALUES ('TA2', 'ok')");
  bool visto = false;
  Muestra([&](FrmVersion& f) {
    // Proves that the handler ran; expectations inside a lambda that was not called would pass
    // unnoticed.
    visto = true;
    EXPECT_EQ(f.lblVersion.Caption(), "22.08.04");
    EXPECT_EQ(f.ChkActivar.Value(), 1);
    EXPECT_EQ(f.TxtTerritorio.Text(), "Gipuzkoa");
    EXPECT_EQ(f.TxtNombreEmpresa.Text(), "Bar Zazpi");
    EXPECT_EQ(f.TxtCifEmpresa.Text(), "B95123456");
    EXPECT_EQ(f.LblPendientes.Caption(), "Hay 1 documento pendientes de enviar");
    EXPECT_EQ(f.ChkProgramaFirmas.Value(), 0);
    EXPECT_EQ(f.ChkEnviaFirmas.Value(), 0);
  });
  EXPECT_TRUE(visto);
}

TEST_F(FrmVersionTest, WithoutSettingsTheBoxesKeepTheirPlaceholders) {
  // The fixture has inserted a settings row, so it must go to reach the state without one.
  f_.Ejecuta("DELETE FROM FCertificada");
  f_.Ejecuta("DELETE FROM FCertificadaDocumento");
  Muestra([&](FrmVersion& f) {
    EXPECT_EQ(f.TxtNombreEmpresa.Text(), "NombreEmpresa");
    EXPECT_EQ(f.TxtCifEmpresa.Text(), "CifEmpresa");
    EXPECT_EQ(f.LblPendientes.Caption(), "");
    EXPECT_EQ(f.ChkActivar.Value(), 0);
    EXPECT_EQ(f.TextoDocumentosSinEnviar(), "No hay documentos pendientes de envio");
  });
}

TEST_F(FrmVersionTest, SwitchingSendingRestartsTheSignerWithTheNewChoice) {
  const std::string durlix = f_.prueba().carpeta() + "/Durlix";
  fs::create_directories(durlix);
  EscribirTodo(durlix + "/Durlix.exe", "");
  auto& procesos = static_cast<platform::RecordingProcessControl&>(p().Procesos());
  std::vector<std::string> preguntas;
  for (const char* tecla : {"CmdYes", "CmdNo", "CmdYes"}) {
    // The key is captured by value because the loop variable is gone when the box opens. The
    // answers serve one box each, in the order they are registered.
    p().Pantalla().user().When("MsgBox", [&, tecla](platform::Form& f) {
      preguntas.push_back(f.Get<platform::Label>("LblPrompt").Caption());
      f.Get<platform::CommandButton>(tecla).Click();
    });
  }
  Muestra([&](FrmVersion& f) {
    f.CmdEnvio.Click();
    EXPECT_EQ(f.ChkEnviaFirmas.Value(), 1);
    EXPECT_TRUE(fs::exists(durlix + "/EnvioDatos.dat"));
    // Answered no: nothing changes.
    f.CmdEnvio.Click();
    EXPECT_EQ(f.ChkEnviaFirmas.Value(), 1);
    f.CmdEnvio.Click();
    EXPECT_EQ(f.ChkEnviaFirmas.Value(), 0);
    EXPECT_FALSE(fs::exists(durlix + "/EnvioDatos.dat"));
    EXPECT_EQ(f.ChkFirmadorCorriendo.Value(), 1);
  });
  EXPECT_EQ(preguntas,
            (std::vector<std::string>{"¿ ACTIVAR  el envio de datos desde este equipo?",
                                      "¿ DESACTIVAR  el envio de datos desde este equipo?",
                                      "¿ DESACTIVAR  el envio de datos desde este equipo?"}));
  // Three clicks start the signer twice, as the one answered no starts nothing. The assertion
  // stops the test before the indexing below if a start is lacking.
  ASSERT_EQ(procesos.started().size(), 2u);
  EXPECT_EQ(procesos.started()[0].command.back(), "True");
  EXPECT_EQ(procesos.started()[1].command.back(), "False");
}

}  // namespace
