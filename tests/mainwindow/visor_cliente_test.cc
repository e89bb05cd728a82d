// The customer pole display: the exact bytes each model gets.

#include "mainwindow/visor_cliente.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/errores_prueba.h"
#include "comun/programa_prueba.h"
#include "core/visor.h"
#include "platform/error.h"
#include "platform/pseudo_terminal.h"

namespace {

// Forty asterisks are the text that blanks the display: the cases below expect spaces in their
// place, not asterisks.
const std::string kAsteriscos(40, '*');

class VisorClienteTest : public ::testing::Test {
 protected:
  VisorClienteTest() {
    // Drive c: of the program is this folder of the test, so c:\visor.txt lands in fichero_.
    // Without the folder the write would fail and switch the display off.
    std::filesystem::create_directories(prueba_.carpeta() + "/unidades/c");
    visor_.Visor = "c:\\visor.txt";
    visor_.VisorActivo = true;
  }

  void Escribe(const std::string& texto) {
    EscribeVisor(visor_, prueba_.p().Ajustes(), prueba_.p().Rutas(), texto);
  }
  // What the display got at the last write; "<nada>" when nothing was
  // ever written.
  std::string Escrito() {
    if (!std::filesystem::exists(fichero_)) return "<nada>";
    return LeerTodo(fichero_);
  }

  // Declared first because the two members below are initialised from it, in declaration order.
  ProgramaPrueba prueba_;
  AjustesVisor visor_{prueba_.p()};
  const std::string fichero_ = prueba_.carpeta() + "/unidades/c/visor.txt";
};

TEST_F(VisorClienteTest, EachModelGetsItsBytes) {
  const std::string modo = "\x1BR\x07";
  const std::string borra = "\x1B[2J";
  const std::string linea1 = "\x1B[1;1H";
  const std::string linea2 = "\x1B[2;1H";
  const std::string veinte = "Primera linea de 20c";
  const std::string segunda = "Segunda linea de 20cy la de 40 que sobra";
  struct Caso {
    const char* tipo;
    std::string texto;
    std::string bytes;
  } casos[] = {
      {"1", veinte, modo + borra + linea1 + veinte},
      {"1", "   Total 12,50 €  ", modo + borra + linea1 + "Total 12,50 \x80"},
      {"1", veinte + "Segunda", modo + linea1 + veinte + linea2 + "Segunda"},
      {"1", veinte + segunda + "XYZ", modo + linea1 + veinte + linea2 + segunda},
      {"1", kAsteriscos, modo + linea1 + std::string(20, ' ') + linea2 + std::string(20, ' ')},
      {"0", "       12,50", "       12,50\r\n"},
      {"0", "   ", "   \r\n"},
      {"0", kAsteriscos, std::string(40, ' ') + "\r\n"},
      {"3", "  Hola  ", "Hola\r\n"},
      {"0", "Año Niño", "A\xA4o Ni\xA4o\r\n"},
      {"1", "Ñandú",
       modo + borra + linea1 +
           "\xA5"
           "and\xA3"},
      {"2", "  Año  ", "  A\xF1o  \r\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.tipo) + " [" + caso.texto + "]");
    visor_.VisorTipo = caso.tipo;
    Escribe(caso.texto);
    EXPECT_EQ(Escrito(), caso.bytes);
    EXPECT_TRUE(visor_.VisorActivo);
  }
}

TEST_F(VisorClienteTest, ATextLeftEmptyOpensNothing) {
  struct Caso {
    const char* tipo;
    std::string texto;
  } casos[] = {{"1", "    "}, {"0", ""}, {"3", " "}, {"2", ""}};
  // Emptiness is judged after a type's own trimming: spaces alone count as empty for types 1 and
  // 3, while type 0 writes them, as the test above shows.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    visor_.VisorTipo = caso.tipo;
    Escribe(caso.texto);
    EXPECT_EQ(Escrito(), "<nada>");
    EXPECT_TRUE(visor_.VisorActivo);
  }
}

TEST_F(VisorClienteTest, AModelThatIsNoNumberRaisesAndKeepsTheDisplayOn) {
  // The type is turned into a number before the display is opened, and that error goes to the
  // caller, unlike a device that fails.
  visor_.VisorTipo = "";
  EXPECT_EQ(ErrorDe([&] { Escribe("Hola"); }), platform::kTypeMismatch);
  EXPECT_EQ(Escrito(), "<nada>");
  EXPECT_TRUE(visor_.VisorActivo);
}

TEST_F(VisorClienteTest, AFailingDisplayGoesQuietForTheRestOfTheRun) {
  prueba_.p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM9", prueba_.Fichero("no/ttyS8"));
  visor_.VisorTipo = "0";
  for (const char* puerto : {"COM9", "", "c:\\no\\existe\\visor.txt"}) {
    SCOPED_TRACE(puerto);
    visor_.Visor = puerto;
    visor_.VisorActivo = true;
    EXPECT_NO_THROW(Escribe("Hola"));
    EXPECT_FALSE(visor_.VisorActivo);
  }
  // The target is writable again, but the flag is still off from the last failure, and that alone
  // keeps the text from being written.
  visor_.Visor = "c:\\visor.txt";
  Escribe("Hola");
  EXPECT_EQ(Escrito(), "<nada>");
}

TEST_F(VisorClienteTest, APortNameWritesToItsDevice) {
  platform::PseudoTerminal pty;
  prueba_.p().Ajustes().Save("ZupRestaurantes", "Puertos", "COM6", pty.device());
  visor_.Visor = "COM6";
  visor_.VisorTipo = "1";
  Escribe("Bienvenido");
  const std::string esperado = "\x1BR\x07\x1B[2J\x1B[1;1HBienvenido";
  EXPECT_EQ(pty.ReadSent(esperado.size()), esperado);
}

TEST(RepiteTextoVisorTest, RepeatsTheTextOrGivesNothing) {
  // A count of zero or less gives an empty text, so a negative one raises no error.
  struct Caso {
    std::string texto;
    int16_t veces;
    std::string resultado;
  } casos[] = {{"ab", 3, "ababab"}, {" ", 1, " "}, {" ", 0, ""}, {"x", -2, ""}, {"", 5, ""}};
  for (const Caso& caso : casos) {
    EXPECT_EQ(RepiteTextoVisor(caso.texto, caso.veces), caso.resultado) << caso.texto;
  }
}

}  // namespace
