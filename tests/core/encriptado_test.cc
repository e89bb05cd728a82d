#include "core/encriptado.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "platform/cp1252.h"
#include "platform/error.h"

namespace {

const std::string kClave = "K3y";

int32_t ErrorEncriptando(const std::string& texto, const std::string& clave) {
  try {
    EncriptaTexto(texto, clave);
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

TEST(EncriptadoTest, EachCharacterTakesTheKeyInTurnAndTheSumComesLast) {
  // 'A' ^ 'K' = 0x0A, 'B' ^ '3' = 0x71, 'C' ^ 'y' = 0x3A, 'D' ^ 'K' = 0x0F:
  // the key starts again from its first character; 65+66+67+68 = 266.
  EXPECT_EQ(EncriptaTexto("ABCD", kClave), "0A713A0F00000266");
  EXPECT_EQ(SumaControl("ABCD"), "00000266");
}

TEST(EncriptadoTest, AnEmptyTextGivesEightZeros) {
  EXPECT_EQ(EncriptaTexto("", kClave), "00000000");
  EXPECT_EQ(EncriptaTexto("", ""), "00000000");
  EXPECT_EQ(DesencriptaTexto("00000000", kClave), "");
}

TEST(EncriptadoTest, CharactersCountByTheirWindows1252Byte) {
  // 'ñ' is 0xF1 and '€' is 0x80: 0xF1 ^ 'K' = 0xBA, 0x80 ^ '3' = 0xB3.
  EXPECT_EQ(EncriptaTexto("ñ€", kClave), "BAB300000369");
  EXPECT_EQ(SumaControl("ñ€"), "00000369");
}

TEST(EncriptadoTest, RoundTrip) {
  const std::string textos[] = {"B12345678", "Restaurante La Peña, S.L.", "Ñandú € 5 'x'",
                                "una cadena más larga que la clave"};
  for (const std::string& texto : textos) {
    SCOPED_TRACE(texto);
    const std::string cifrado = EncriptaTexto(texto, "Cl4veDi3z0");
    EXPECT_EQ(cifrado.size(), 2 * platform::ToCp1252(texto).size() + 8);
    EXPECT_EQ(cifrado.substr(cifrado.size() - 8), SumaControl(texto));
    EXPECT_EQ(DesencriptaTexto(cifrado, "Cl4veDi3z0"), texto);
  }
}

TEST(EncriptadoTest, ErrorsOfTheEncryptionReachTheCaller) {
  EXPECT_EQ(ErrorEncriptando("abc", ""), 11);
  // 'z' is 122: 268 of them sum 32696, 269 sum 32818.
  EXPECT_EQ(ErrorEncriptando(std::string(268, 'z'), kClave), 0);
  EXPECT_EQ(ErrorEncriptando(std::string(269, 'z'), kClave), platform::kOverflow);
}

TEST(DesencriptadoTest, ReadsLowerCaseHexadecimal) {
  EXPECT_EQ(DesencriptaTexto("0a713a0f00000266", kClave), "ABCD");
}

TEST(DesencriptadoTest, AnyFailureGivesAnEmptyTextAndNoError) {
  const std::string bueno = EncriptaTexto("ABCD", kClave);
  const struct {
    std::string texto;
    std::string clave;
  } casos[] = {
      {"", kClave},
      {"   ", kClave},
      {" 0 ", kClave},
      {bueno, "otra"},
      {bueno, ""},
      {"0A713A0F000002", kClave},  // shorter check text
      {"0A713A0F"
       "0"
       "00000266",
       kClave},                      // odd digit count: last pair overlaps the check
      {"0A713G0F00000266", kClave},  // not hexadecimal
      {"0A713A0F0000026x", kClave},  // check text not a number
      {"0A713A0F00000267", kClave},  // wrong check
      {"1234567", kClave},           // shorter than a check text
      {std::string(400, 'F') + "00000000", kClave},  // sum beyond 32767
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto + " / " + c.clave);
    EXPECT_EQ(DesencriptaTexto(c.texto, c.clave), "");
  }
}

}  // namespace

namespace {

TEST(ClaveCertificacionTest, TheKeyComesFromTheInstallationsSettings) {
  ProgramaPrueba prueba;
  EXPECT_EQ(ClaveCertificacion(prueba.p()), "");
  prueba.p().Ajustes().Save("ZupRestaurantes", "Instalacion", "ClaveCertificacion", "K3y9Q7zW1m");
  const std::string clave = ClaveCertificacion(prueba.p());
  EXPECT_EQ(DesencriptaTexto(EncriptaTexto("B12345678", clave), clave), "B12345678");
}

}  // namespace
