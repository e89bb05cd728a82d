// The cash recycler driver's settings file.

#include "mainwindow/config_cajon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"

namespace {

// Runs the writers of the cash recycler's settings file against a temporary program folder and
// compares the result byte for byte. The fixture fills the device settings first, then each test
// picks the recycler with Tipo, which decides the file: type 3 writes ConfigCashGuard.dat, types 1
// and 2 write ConfigCajon.dat. The tests also cover stale files, repeated texts and a failed
// write.
class ConfigCajonTest : public ::testing::Test {
 protected:
  ConfigCajonTest() {
    AjustesDispositivos& d = p().Parte<AjustesDispositivos>();
    d.CajonRuta = "c:\\cash";
    d.CajonRutaResult = "c:\\cash\\result";
    d.CajonBackground = "0";
    d.Pantalla2Cajon = "S";
    d.Pantalla2CajonX = "1024";
    d.Pantalla2CajonY = "0";
    d.CajonEnvioEstado = "1";
    p().Parte<AjustesSistema>().RutaBackoffice = "\\\\SERVIDOR\\back";
  }

  Programa& p() { return prueba_.p(); }
  void Tipo(const std::string& tipo) { p().Parte<AjustesDispositivosGlobales>().CajonTipo = tipo; }
  std::string Fichero(const std::string& nombre) { return LeerTodo(prueba_.Fichero(nombre)); }

  ProgramaPrueba prueba_;
};

// Each line is key@value ended by CR LF. The fixture's background "0" comes out as N, and the size
// line joins its X and Y, 1024 and 0, with 800,600, which no setting here supplies.
const char kEsperado[] =
    "ENVIO@c:\\cash\r\n"
    "recepcion@c:\\cash\\result\r\n"
    "BACKGROUND@N\r\n"
    "SegundaPantalla@S\r\n"
    "DimensionesPantalla@1024,0,800,600\r\n"
    "EnvioEstado@1\r\n"
    "RutaBack@\\\\SERVIDOR\\back\r\n";

TEST_F(ConfigCajonTest, EscribeConfigCashGuardReplacesTheFileOfRecyclerThree) {
  Tipo("3");
  EscribirTodo(prueba_.Fichero("ConfigCashGuard.dat"), "antiguo\r\n");
  EscribeConfigCashGuard(p());
  EXPECT_EQ(Fichero("ConfigCashGuard.dat"), kEsperado);
  // A second run writes the same file afresh, not after the first.
  EscribeConfigCashGuard(p());
  EXPECT_EQ(Fichero("ConfigCashGuard.dat"), kEsperado);
}

TEST_F(ConfigCajonTest, OtherRecyclersGetTheLinesInConfigCajonAndLoseConfigCashGuard) {
  Tipo("2");
  // The stale file is in lower case here, unlike in the type 3 test, and must go all the same.
  EscribirTodo(prueba_.Fichero("configcashguard.dat"), "antiguo\r\n");
  p().Parte<AjustesDispositivos>().CajonBackground = "1";
  EscribeConfigCashGuard(p());
  EXPECT_FALSE(std::filesystem::exists(prueba_.Fichero("configcashguard.dat")));
  std::string esperado = kEsperado;
  // Twelve is the length of "BACKGROUND@N", so only the flag changes and the line's CR LF stays.
  esperado.replace(esperado.find("BACKGROUND@N"), 12, "BACKGROUND@S");
  EXPECT_EQ(Fichero("ConfigCajon.dat"), esperado);
}

TEST_F(ConfigCajonTest, EscribeConfigCajonDoesNotWriteTheSameTextTwiceInARow) {
  Tipo("1");
  // Only the last text written counts as a repeat: the second and fifth are dropped, but A@1 is
  // written again after B@2, giving three lines.
  for (const char* texto : {"A@1", "A@1", "B@2", "A@1", "A@1"}) EscribeConfigCajon(p(), texto);
  EXPECT_EQ(Fichero("ConfigCajon.dat"), "A@1\r\nB@2\r\nA@1\r\n");
}

TEST_F(ConfigCajonTest, AFileThatCannotBeWrittenIsLoggedAndNothingIsRaised) {
  Tipo("3");
  // A directory under the file's own name makes opening it for writing fail.
  std::filesystem::create_directory(prueba_.Fichero("ConfigCashGuard.dat"));
  EXPECT_NO_THROW(EscribeConfigCashGuard(p()));
  EXPECT_THAT(LineasLog(LeerTodo(prueba_.Fichero("log_impresoras_151226.dat"))),
              ::testing::ElementsAre("Error al escribir log cg"));
  // The failed text was not taken as written.
  std::filesystem::remove(prueba_.Fichero("ConfigCashGuard.dat"));
  // This is the first line of kEsperado; had the failure been remembered as a write, it could be
  // skipped as a repeat and no file would appear.
  EscribeConfigCajon(p(), "ENVIO@c:\\cash");
  EXPECT_EQ(Fichero("ConfigCashGuard.dat"), "ENVIO@c:\\cash\r\n");
}

}  // namespace
