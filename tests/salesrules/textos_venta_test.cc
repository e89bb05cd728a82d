/*
 * Checks the text helpers of the sale with tables of cases: each loop feeds one row to the
 * function and SCOPED_TRACE names the row that fails. The helpers take plain strings or vectors,
 * apart from the printer match, which reads its search text from a setting and so needs a test
 * program. The last test builds up an email body by hand, since there the result depends on the
 * calls before it.
 */
#include "salesrules/textos_venta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "platform/error.h"

namespace {

TEST(TextosVentaTest, ZeroPaddingKeepsTheLastThirteenCharacters) {
  struct Caso {
    const char* texto;
    const char* relleno;
  };
  // Shorter texts gain zeros on the left, longer ones lose their first characters:
  // "A0000000012345" has fourteen, so the A goes.
  const Caso casos[] = {
      {"", "0000000000000"},
      {"1234", "0000000001234"},
      {"A0000000012345", "0000000012345"},
      {"1234567890123", "1234567890123"},
      {"T-A/7", "00000000T-A/7"},
      // Characters, not bytes: ñ is one of the thirteen.
      {"ñ1", "00000000000ñ1"},
      {"ñ234567890123", "ñ234567890123"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(RellenaCeros13(c.texto), c.relleno);
  }
}

TEST(TextosVentaTest, CharacterTestComparesWholeCharactersExactly) {
  struct Caso {
    const char* caracter;
    const char* texto;
    bool contiene;
  };
  // The first argument has to be exactly one character: "" and "ab" give false although the second
  // text contains them.
  const Caso casos[] = {
      {"S", "LMXJVSD", true}, {"s", "LMXJVSD", false}, {"D", "", false},      {"ñ", "año", true},
      {"n", "año", false},    {"", "abc", false},      {"ab", "xaby", false}, {" ", "a b", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caracter) + " in " + c.texto);
    EXPECT_EQ(ContieneCaracter(c.caracter, c.texto), c.contiene);
  }
}

TEST(TextosVentaTest, OperatorKeySequenceUpperCasesTheBufferInPlace) {
  struct Caso {
    const char* buffer;
    const char* queda;
    bool contiene;
  };
  // The buffer ends in upper case whether or not the sequence is found, as "12zvMa3" shows. The
  // space in "ytd g" breaks the sequence.
  const Caso casos[] = {
      {"12ytDg3", "12YTDG3", true}, {"YTDG", "YTDG", true},       {"12zvMa3", "12ZVMA3", false},
      {"ytd g", "YTD G", false},    {"añoytdg", "AÑOYTDG", true}, {"", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.buffer);
    std::string buffer = c.buffer;
    EXPECT_EQ(ContieneSecuenciaOperador(buffer), c.contiene);
    EXPECT_EQ(buffer, c.queda);
  }
}

TEST(TextosVentaTest, TicketSizedInvoicePrinterIsFoundByPartOfItsName) {
  ProgramaPrueba prueba;
  // A reference to the setting itself, so assigning it in the loop changes what the next call
  // reads.
  std::string& parte = prueba.p().Parte<AjustesImpresion>().TicketNombreWin2;
  struct Caso {
    const char* parte;
    const char* impresora;
    bool es;
  };
  // An empty setting accepts any name here, even an empty one. Case is ignored but spaces count:
  // "caja 2" is not in "caja2".
  const Caso casos[] = {
      {"", "Oficina A4", true},          {"", "", true},
      {"tick", "EPSON TICKET 80", true}, {"TICKET", "Factura A4", false},
      {"80mm", "Caja 80MM", true},       {"caja 2", "caja2", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.parte) + " / " + c.impresora);
    parte = c.parte;
    EXPECT_EQ(EsImpresoraFacturaTicket(prueba.p(), c.impresora), c.es);
  }
}

TEST(TextosVentaTest, EmailLinesGrowTheBodyByOne) {
  // The first element stays empty because lines are added after it: three calls leave four
  // elements. A body without that element raises an error instead and is left empty.
  std::vector<std::string> cuerpo(1);
  AgregaLineaEmail(cuerpo, "Caja 1");
  AgregaLineaEmail(cuerpo, "");
  AgregaLineaEmail(cuerpo, "Total 12,50");
  EXPECT_EQ(cuerpo, (std::vector<std::string>{"", "Caja 1", "", "Total 12,50"}));
  std::vector<std::string> nunca;
  EXPECT_EQ(ErrorDe([&] { AgregaLineaEmail(nunca, "x"); }), platform::kSubscriptOutOfRange);
  EXPECT_TRUE(nunca.empty());
}

}  // namespace
