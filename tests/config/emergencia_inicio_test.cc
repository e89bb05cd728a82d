/*
 * Drives an application start through InicioPrueba and checks what happens when the main database
 * cannot supply its parameters: the start goes on with the local emergency file, or the program
 * ends. The fixture arranges the failure beforehand, so its tests only decide where the emergency
 * file lies and then inspect the result of Arranca, the messages and the state held in Programa.
 * The other tests build their own InicioPrueba for the caption, the copy made during the start and
 * the replacement of printers, which is called directly without a start.
 */
#include "config/emergencia_inicio.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/inicio_prueba.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/servicios_inicio.h"

namespace {

// Compared whole with the recorded message, so the wording and the carriage return both count.
const char kDefectuosa[] =
    "La base a la que se quiere conectar esta defectuosa\rSe intenta conectar con la base de "
    "emergencias";
const char kSinEmergencias[] =
    "No se puede conectar con la base de emergencias \r\rIMPOSIBLE ARRANCAR LA APLICACION\r\r"
    "Contacte con su proveedor";

// A start whose installation-wide parameters cannot be read: the engine
// answers E_FAIL, as a damaged main database does.
class EmergenciaInicioTest : public ::testing::Test {
 protected:
  EmergenciaInicioTest() {
    inicio_.Parte<ServiciosPasoInicio>().LeerPubli = [this] { ++publi_; };
    // The match is a case-sensitive search in the SQL text, so a table whose name merely begins
    // with Parametros fails too.
    inicio_.FallaSentencias(
        [](const std::string& sql) { return sql.find("FROM Parametros") != std::string::npos; },
        platform::kEFail);
  }
  Programa& p() { return inicio_.p(); }
  std::string Rotulo() { return p().Parte<FormularioInicio>().Frm().LBLemergencias.Caption(); }

  InicioPrueba inicio_;
  // Calls to LeerPubli: 1 shows that the start got past the failure, 0 that it stopped there.
  int publi_ = 0;
};

TEST_F(EmergenciaInicioTest, TheLocalEmergencyFileSwitchesIntoEmergencyModeAndTheStepGoesOn) {
  EXPECT_EQ(BaseEmergenciasLocal(p()), "C:\\emergencias\\emergencias.mdb");
  inicio_.CreaFichero("C:\\emergencias\\emergencias.mdb");
  EXPECT_FALSE(inicio_.Arranca().has_value());
  // A single message, because kSinEmergencias is shown only when the file is not found.
  EXPECT_EQ(inicio_.Lista(), std::vector<std::string>{kDefectuosa});
  EXPECT_EQ(p().Parte<DialogosMensaje>().frmMensaje->EsImportante, 0) << "left as found";
  EXPECT_TRUE(p().Parte<EstadoEmergencia>().ModoEmergencia);
  EXPECT_EQ(Rotulo(), "EMERGENCIAS");
  EXPECT_EQ(publi_, 1);
  EXPECT_EQ(DE(p()).Connection1().State(), 1) << "the main connection is not touched";
}

TEST_F(EmergenciaInicioTest, WithoutTheFileTheProgramEndsAfterTwoMessages) {
  // In the program folder is not at the drive's root.
  inicio_.CreaFichero(inicio_.prueba().carpeta() + "\\emergencias\\emergencias.mdb");
  std::optional<FinPrograma> fin = inicio_.Arranca();
  // Ends the test on an empty optional, since fin is dereferenced next.
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(fin->codigo, 1);
  EXPECT_EQ(inicio_.Lista(), (std::vector<std::string>{kDefectuosa, kSinEmergencias}));
  EXPECT_FALSE(p().Parte<EstadoEmergencia>().ModoEmergencia);
  EXPECT_EQ(publi_, 0) << "nothing after the failure ran";
}

TEST(RotuloEmergenciasTest, TheCaptionShowsTheModeAtItsPointOfTheSequence) {
  InicioPrueba inicio;
  Programa& p = inicio.p();
  // With some text there beforehand, the empty caption at the end proves that the start wrote it.
  p.Parte<FormularioInicio>().Frm().LBLemergencias.SetCaption("antes");
  EXPECT_FALSE(inicio.Arranca().has_value());
  EXPECT_EQ(p.Parte<FormularioInicio>().Frm().LBLemergencias.Caption(), "");
  EXPECT_FALSE(p.Parte<EstadoEmergencia>().ModoEmergencia);
}

TEST(CopiaEmergenciaInicioTest, TheCopyRunsRightAfterTheConnectionOnlyWhileTheFeatureIsOn) {
  for (bool activo : {true, false}) {
    SCOPED_TRACE(activo);
    // A new start for each value, so nothing from the run with the copy reaches the run without
    // it.
    InicioPrueba inicio;
    inicio.Parte<EstadoEmergenciasInicio>().EmergenciasActivo = activo;
    std::string etiqueta;
    // Samples the label in the middle of the start, at the moment this hook is called. If the hook
    // never ran, etiqueta would stay empty and the comparison below would fail.
    inicio.Parte<ServiciosPasoInicio>().CArgaComboMovCAjaBelmo = [&] {
      etiqueta = inicio.p().Parte<FormularioInicio>().Frm().Label1.Caption();
    };
    EXPECT_FALSE(inicio.Arranca().has_value());
    // A station that is not the server and has no local copy yet says so.
    EXPECT_EQ(etiqueta, activo ? "Creando la base de datos de emergencia..."
                               : "Buscando la base de datos...");
    // The copy rewrites the main string for the emergency catalog's server.
    const std::string& cadena = inicio.Parte<EstadoConexion>().CadenaConexion;
    if (activo) {
      EXPECT_NE(cadena.find("Initial Catalog= ZUPBASE"), std::string::npos) << cadena;
    } else {
      EXPECT_EQ(cadena, "");
    }
    EXPECT_EQ(DE(inicio.p()).Connection1().State(), 1);
  }
}

TEST(ImpresorasEmergenciaTest, InEmergencyModeEachPrinterWithACounterpartTakesIt) {
  InicioPrueba inicio;
  Programa& p = inicio.p();
  AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  impresion.PuertoTicket = "COM1";
  impresion.ImpresoraFactura = "FACTURAS";
  impresion.ImpresoraAlbaranes = "ALBARANES";
  impresion.PuertoAnulacion = "COM2";
  impresion.ImpresoraFacturaAux = "SINIMPRESORA";
  p.Parte<AjustesDispositivos>().PuertoCajon = "COM3";
  EstadoEmergenciasInicio& e = p.Parte<EstadoEmergenciasInicio>();
  e.PuertoTicketE = "COM9";
  // A name made only of spaces counts as no counterpart, so FACTURAS has to stay.
  e.ImpresoraFacturaE = "   ";
  e.PuertoCajonE = "COM8";
  e.ImpresoraFacturaAuxE = "AUX";
  int errores = 0;
  // Counts errors and lets the step go on; the final check on zero shows that none came here.
  PasoInicio paso([&](const std::exception&) {
    ++errores;
    return PasoInicio::kSigue;
  });

  // The counterparts are already set, so this call shows that they have no effect without the mode
  // flag.
  ImpresorasEmergencia(p, paso);
  EXPECT_EQ(impresion.PuertoTicket, "COM1") << "not in emergency mode";

  p.Parte<EstadoEmergencia>().ModoEmergencia = true;
  // Now COM1 gives way to COM9, COM3 to COM8 and SINIMPRESORA to AUX, while printers with a blank
  // or unset counterpart keep their value.
  ImpresorasEmergencia(p, paso);
  EXPECT_EQ(impresion.PuertoTicket, "COM9");
  EXPECT_EQ(impresion.ImpresoraFactura, "FACTURAS");
  EXPECT_EQ(impresion.ImpresoraAlbaranes, "ALBARANES");
  EXPECT_EQ(impresion.PuertoAnulacion, "COM2");
  EXPECT_EQ(p.Parte<AjustesDispositivos>().PuertoCajon, "COM8");
  EXPECT_EQ(impresion.ImpresoraFacturaAux, "AUX");
  EXPECT_EQ(errores, 0);
}

}  // namespace
