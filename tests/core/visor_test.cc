/*
 * Checks EscribeVisor, which sends a text to the display named in AjustesVisor. Visor is a COM
 * port, which the settings map to a device, or the path of a file, and VisorTipo decides the bytes
 * sent. A display that fails is switched off through VisorActivo instead of raising an error.
 */
#include "core/visor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/programa_prueba.h"
#include "platform/pseudo_terminal.h"

namespace {

class VisorTest : public ::testing::Test {
 protected:
  VisorTest() {
    // COM6 leads to a pseudo terminal, so the test can read back the bytes sent.
    prueba_.p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM6", pty_.device());
    visor_.Visor = "COM6";
    visor_.VisorActivo = true;
  }

  ProgramaPrueba prueba_;
  platform::PseudoTerminal pty_;
  AjustesVisor& visor_ = prueba_.p().Parte<AjustesVisor>();
};

TEST_F(VisorTest, WritesTheTextAsTheModelTakesIt) {
  // Type "1" puts ESC @ in front and sends exactly 40 characters: the 13 of "Total 12,50 €" get 27
  // blanks, and longer text is cut. The other types send the text as it is. Exactly 40 asterisks
  // become blanks in both types, while 39 stay.
  const std::string asteriscos(40, '*');
  const std::string blancos(40, ' ');
  struct Caso {
    const char* tipo;
    std::string texto;
    std::string bytes;
  } casos[] = {
      {"1", "Total 12,50 €", "\x1B@Total 12,50 \x80" + std::string(27, ' ')},
      {"1", "Primera linea de 20cSegunda linea de 20cSOBRA",
       "\x1B@Primera linea de 20cSegunda linea de 20c"},
      {"1", asteriscos, "\x1B@" + blancos},
      {"1", std::string(39, '*'), "\x1B@" + std::string(39, '*') + " "},
      {"0", "Total 12,50 €", "Total 12,50 \x80"},
      {"0", asteriscos, blancos},
      {"", "Año", "A\xF1o"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.tipo) + " " + caso.texto);
    visor_.VisorTipo = caso.tipo;
    EscribeVisor(prueba_.p(), caso.texto);
    EXPECT_EQ(pty_.ReadSent(caso.bytes.size()), caso.bytes);
    EXPECT_TRUE(visor_.VisorActivo);
  }
}

TEST_F(VisorTest, ADisplayOnAFileGetsTheTextOnlyWhileActive) {
  visor_.Visor = "c:\\visor.txt";
  visor_.VisorTipo = "0";
  const std::string fichero = prueba_.carpeta() + "/unidades/c/visor.txt";
  std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
  visor_.VisorActivo = false;
  EscribeVisor(prueba_.p(), "Hola");
  EXPECT_FALSE(std::filesystem::exists(fichero));
  visor_.VisorActivo = true;
  EscribeVisor(prueba_.p(), "Hola");
  EXPECT_EQ(LeerTodo(fichero), "Hola");
}

TEST_F(VisorTest, AFailingDisplayIsSwitchedOffSilently) {
  struct Caso {
    const char* visor;
  } casos[] = {{"COM9"}, {""}, {"c:\\no\\existe\\visor.txt"}};
  // COM9 leads to a device in a folder that does not exist, so opening it fails.
  prueba_.p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM9", prueba_.Fichero("no/ttyS8"));
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.visor);
    visor_.Visor = caso.visor;
    // Switched on again for each case, because the previous failure switched it off.
    visor_.VisorActivo = true;
    EXPECT_NO_THROW(EscribeVisor(prueba_.p(), "Hola"));
    EXPECT_FALSE(visor_.VisorActivo);
  }
  // Once off it stays off, even where it could write.
  visor_.Visor = "c:\\visor.txt";
  std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
  EscribeVisor(prueba_.p(), "Hola");
  EXPECT_FALSE(std::filesystem::exists(prueba_.carpeta() + "/unidades/c/visor.txt"));
}

}  // namespace
