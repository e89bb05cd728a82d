/*
 * Pins the exact bytes sent to a ticket printer for cuts, buzzer pulses, logos, the euro sign,
 * accents and styles, and how runs of text and control bytes join into one job. Most tests walk a
 * table of cases, with a trace naming the row that failed. The byte functions take plain values or
 * an AjustesBytesTicket filled by hand, so they need no program. Only the settings test at the end
 * builds one, to check that AjustesBytesTicket::De gathers its values from several loaded parts.
 * The TextoTicket tests build runs with Texto, Acentos and Control, then call Bytes with the
 * sequence that replaces a euro sign.
 */
#include "ticketprinter/bytes_control.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/programa_prueba.h"
#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "ticketprinter/lector_escpos.h"
#include "ticketprinter/texto_ticket.h"

namespace {

using M = ModeloImpresoraTicket;

// Appends code by code so that a 0 stays in the string; a plain string literal would end at its
// first NUL. The length is thus the number of codes listed, which lets the cases tell {27, 116}
// from {27, 116, 0}.
std::string B(std::initializer_list<unsigned char> codigos) {
  std::string s;
  for (unsigned char c : codigos) s.push_back(static_cast<char>(c));
  return s;
}

// A trailing blank, small letters, a mere beginning ("TMT") or an extra letter ("SINCORTEX") falls
// to kGenerico, as does an empty setting. SINCORTE is also the beginning of SINCORTEPARCIAL, so a
// comparison by prefix would mix up two models that cut differently.
TEST(PrinterModelTest, TheSettingIsComparedWholeAndExactly) {
  const struct {
    const char* ajuste;
    M modelo;
  } casos[] = {
      {"SINCORTE", M::kSinCorte},  {"SINCORTEPARCIAL", M::kSinCorteParcial},
      {"TMT70", M::kTmt70},        {"SEIKO", M::kSeiko},
      {"CUSTON", M::kCuston},      {"TOSHIBA", M::kToshiba},
      {"TMT88V", M::kTmt88v},      {"TMT20", M::kTmt20},
      {"EPSON", M::kGenerico},     {"TMT70 ", M::kGenerico},
      {"tmt70", M::kGenerico},     {"TMT", M::kGenerico},
      {"SINCORTEX", M::kGenerico}, {"", M::kGenerico},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ajuste);
    EXPECT_EQ(ModeloDe(c.ajuste), c.modelo);
  }
}

// The port and hybrid cuts are separate columns because they differ for kSinCorteParcial: 27, 105
// on the port but 29, 105 in the hybrid form. kSinCorte must give empty strings in all three, and
// kTmt70 and kSeiko use one sequence for full and partial cuts alike.
TEST(ControlBytesTest, CutsByModel) {
  const struct {
    M modelo;
    std::string corte_puerto, corte_hibrido, parcial_puerto;
  } casos[] = {
      {M::kSinCorte, "", "", ""},
      {M::kSinCorteParcial, B({27, 105}), B({29, 105}), B({27, 105})},
      {M::kTmt70, B({29, 86, 0}), B({29, 86, 0}), B({29, 86, 0})},
      {M::kSeiko, B({29, 86, 0}), B({29, 86, 0}), B({29, 86, 0})},
      {M::kGenerico, B({27, 105}), B({27, 105}), B({27, 109})},
      {M::kCuston, B({27, 105}), B({27, 105}), B({27, 109})},
      {M::kTmt20, B({27, 105}), B({27, 105}), B({27, 109})},
  };
  for (const auto& c : casos) {
    // The trace shows the enumerator's number, which is its value in the enum and not the row's
    // position in this table.
    SCOPED_TRACE(static_cast<int>(c.modelo));
    EXPECT_EQ(BytesCortePuerto(c.modelo), c.corte_puerto);
    EXPECT_EQ(BytesCorteHibrido(c.modelo), c.corte_hibrido);
    EXPECT_EQ(BytesCorteParcialPuerto(c.modelo), c.parcial_puerto);
  }
}

// Just the exact texts "1" and "2" have a pulse of their own. Anything else tried here, even "1 "
// with a blank, gets the common sequence, which puts 27, 109 before the pulse.
TEST(ControlBytesTest, ThePulseFollowsTheBuzzerTypeNotTheModel) {
  const struct {
    const char* tipo;
    std::string bytes;
  } casos[] = {
      {"1", B({27, 112, 0, 60, 240})},          {"2", B({27, 112, 1, 100, 200})},
      {"0", B({27, 109, 27, 112, 1, 60, 240})}, {"", B({27, 109, 27, 112, 1, 60, 240})},
      {"7", B({27, 109, 27, 112, 1, 60, 240})}, {"1 ", B({27, 109, 27, 112, 1, 60, 240})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(BytesAvisador(c.tipo), c.bytes);
  }
}

// "T" picks LogoTicket, "F" LogoFacturas, and the other types tried ("A", "X" and empty)
// LogoAlbaran. kCuston and kTmt70 send a fixed sequence with no logo number in it. Port and hybrid
// forms part ways for kToshiba and kTmt20.
TEST(ControlBytesTest, LogosByModelFormAndDocumentType) {
  const std::string custon = B({27, 250, 1, 1, 1, 0, 250});
  const std::string tmt70 = B({29, 40, 76, 6, 0, 48, 69, 32, 32, 1, 1});
  const struct {
    M modelo;
    const char* tipo;
    std::string puerto, hibrido;
  } casos[] = {
      {M::kCuston, "T", custon, custon},
      {M::kCuston, "F", custon, custon},
      {M::kToshiba, "T", B({28, 112, 3, 0}), B({31, 48, 3, 1})},
      {M::kTmt88v, "F", B({28, 112, 5, 0}), B({28, 112, 5, 0})},
      {M::kTmt70, "A", tmt70, tmt70},
      {M::kTmt20, "F", B({28, 112, 5, 0}), B({29, 40, 76, 6, 0, 48, 69, 40, 32, 1, 1})},
      {M::kGenerico, "T", B({28, 112, 3, 0}), B({28, 112, 3, 0})},
      {M::kGenerico, "F", B({28, 112, 5, 0}), B({28, 112, 5, 0})},
      {M::kGenerico, "A", B({28, 112, 7, 0}), B({28, 112, 7, 0})},
      {M::kSinCorte, "X", B({28, 112, 7, 0}), B({28, 112, 7, 0})},
      {M::kSeiko, "", B({28, 112, 7, 0}), B({28, 112, 7, 0})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.modelo)) + c.tipo);
    AjustesBytesTicket a;
    a.modelo = c.modelo;
    // Three different numbers, so the byte in the result tells which setting was used: 28, 112, 5,
    // 0 can only come from LogoFacturas.
    a.LogoTicket = 3;
    a.LogoFacturas = 5;
    a.LogoAlbaran = 7;
    EXPECT_EQ(BytesLogoPuerto(a, c.tipo), c.puerto);
    EXPECT_EQ(BytesLogoHibrido(a, c.tipo), c.hibrido);
  }
}

// The currency is looked at first: "SOL" gives one blank whatever the page. Otherwise the page
// setting decides: "0" depends on the number passed (bytes for 9, nothing for 1), "1" gives the
// same for 1 and 3, and a comma list is sent as codes. A list that ends in 27, 116 gets just the 0
// that completes it, and one with a code over 255, such as "27,300", gives nothing.
TEST(ControlBytesTest, EuroSignByCurrencyArgumentAndPage) {
  const struct {
    const char* moneda;
    const char* pagina;
    int16_t numero;
    std::string bytes;
  } casos[] = {
      {"SOL", "1", 9, " "},
      {"SOL", "0", 1, " "},
      {"EURO", "0", 9, B({32, 27, 116, 19, 213, 27, 116})},
      {"EURO", "0", 1, ""},
      {"EURO", "1", 1, B({27, 116, 19, 213, 27, 116, 0})},
      {"EURO", "1", 3, B({27, 116, 19, 213, 27, 116, 0})},
      // The currency's text, in letters both tables hold.
      {"EURO", "9", 1, "EUR"},
      {"EURO", "27,116,19,213", 1, B({27, 116, 19, 213})},
      // Codes that leave the printer in another table put it back in 0.
      {"EURO", "27,116,16,128", 1, B({27, 116, 16, 128, 27, 116, 0})},
      {"EURO", "128,27,116", 1, B({128, 27, 116, 0})},
      {"", "27,,5", 1, B({27, 0, 5})},
      {"", "27,300", 1, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.moneda) + "/" + c.pagina + "/" + std::to_string(c.numero));
    AjustesBytesTicket a;
    a.TipoMoneda = c.moneda;
    a.PaginaCodigoEuro = c.pagina;
    EXPECT_EQ(ObtenerEuroImpresora(a, c.numero), c.bytes);
  }
}

// An empty item counts as code 0, so "27,,5" is 27, 0, 5, "27," is 27, 0, and the empty list is a
// single 0 byte. One bad item (over 255, a letter, a blank or a minus sign) voids the whole list
// instead of being skipped, so half a command never reaches the printer.
TEST(ControlBytesTest, CodeListsGiveOneBytePerCodeOrNothing) {
  const struct {
    const char* codigos;
    std::string bytes;
  } casos[] = {
      {"27,116,19,213", B({0x1B, 0x74, 0x13, 0xD5})},
      {"27,,5", B({0x1B, 0x00, 0x05})},
      {"255", B({255})},
      {"", B({0})},
      {"27,", B({27, 0})},
      {"27,300", ""},
      {"256", ""},
      {"27,a", ""},
      {"27, 5", ""},
      {"-1", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigos);
    EXPECT_EQ(CodigosATexto(c.codigos), c.bytes);
  }
}

// The length may change both ways: "Ñandú" is seven bytes in UTF-8 and five for the printer, while
// the euro sign becomes the three letters EUR. Column widths therefore have to be counted on the
// converted text. A character cut short gives one question mark for each of its two bytes instead
// of an error.
TEST(ControlBytesTest, AccentedLettersBecomeThePrintersBytes) {
  const struct {
    const char* texto;
    std::string bytes;
  } casos[] = {
      {"Ñandú", B({0xA5, 0x61, 0x6E, 0x64, 0xA3})},
      // Each letter as itself where table 0 has it, a capital it lacks as
      // its plain letter (not as the small one, nor º as a degree sign).
      {"ñÁáÉéÍíÓóÚúº", B({164, 'A', 160, 0x90, 130, 'I', 161, 'O', 162, 'U', 163, 0xA7})},
      {"  ", "  "},
      {"", ""},
      // Not in the table: the byte both pages hold them at, or their plain
      // letters.
      {"üàçª", B({0x81, 0x85, 0x87, 0xA6})},
      {" 5 € ", " 5 EUR "},
      {"—Łœ", "-Loe"},
      {"\xE2\x82", "??"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(ConvertirAcentosImpresora(c.texto), c.bytes);
  }
}

// BytesEstilo returns a pair: the bytes before the field and those after it. A style it gives no
// start for must give no end either, so both strings are empty together.
TEST(ControlBytesTest, StylesWrapTheirField) {
  const struct {
    const char* estilo;
    std::string antes, despues;
  } casos[] = {
      {"1", B({27, 33, 8}), B({27, 33, 0})},
      {"2", B({27, 33, 20}), B({27, 33, 0})},
      {"3", B({27, 33, 128}), B({27, 33, 0})},
      {"Doblegrande", "", ""},
      {"Minimizado", "", ""},
      {"", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estilo);
    EXPECT_EQ(BytesEstilo(c.estilo), std::make_pair(c.antes, c.despues));
  }
  EXPECT_EQ(kEstiloExpandido, B({27, 33, 32}));
  EXPECT_EQ(kEstiloNegrita, B({27, 33, 8}));
  // This constant ends in a 0 byte, so the comparison also fails if it was built from a literal
  // cut at the NUL.
  EXPECT_EQ(kFinEstilo, B({27, 33, 0}));
}

TEST(TicketTextTest, ControlBytesAreNeverTakenForTheEuroSign) {
  // ESC ! 128 holds 0x80, the euro sign's byte: only the text's euro is
  // replaced.
  const TextoTicket t = TextoTicket::Control(B({27, 33, 128})) + TextoTicket::Texto("5 €") +
                        TextoTicket::Control(std::string(kFinEstilo));
  // The argument "E" is a one-letter marker for the euro sequence, easy to spot in the result. The
  // 128 of the control run comes through unchanged while the sign in the text becomes E.
  EXPECT_EQ(t.Bytes("E"), B({27, 33, 128, '5', ' ', 'E', 27, 33, 0}));
}

// Both classes turn ñ into 164. The euro sequence holds ESC and 0 bytes and must arrive whole, so
// it has to be put in after control characters are taken out of the text, or be spared from that
// step.
TEST(TicketTextTest, TextRunsConvertByTheirClass) {
  const TextoTicket t = TextoTicket::Texto("Año ") + TextoTicket::Acentos("Año €");
  EXPECT_EQ(t.Bytes(B({27, 116, 19, 213, 27, 116, 0})),
            B({'A', 164, 'o', ' ', 'A', 164, 'o', ' ', 27, 116, 19, 213, 27, 116, 0}));
}

// LeeTrabajoEscPos reads the bytes back into text, so the rows state what the paper shows rather
// than codes. The first row has letters after the euro sign on purpose: they read right only if
// the printer is back in its usual table once the sign is printed.
TEST(TicketTextTest, EveryCharacterPrintsWhatTheScreenShows) {
  AjustesBytesTicket a;
  a.PaginaCodigoEuro = "1";
  const std::string euro = ObtenerEuroImpresora(a, 1);
  const struct {
    const char* texto;
    const char* papel;
  } casos[] = {
      {"€ — « » ü ª", "€ - « » ü ª"},
      {"Ñandú ¿ ¡ Ç", "Ñandú ¿ ¡ Ç"},
      // Letters the page lacks print as their plain letters.
      {"Łódź “œ” …", "Lódz \"oe\" ..."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(LeeTrabajoEscPos(TextoTicket::Texto(c.texto).Bytes(euro)), c.papel);
    EXPECT_EQ(LeeTrabajoEscPos(TextoTicket::Acentos(c.texto).Bytes(euro)), c.papel);
  }
}

// ESC, 0x05, CR, LF, tab and 0x7F vanish from both text classes, but the printable letter behind
// an ESC stays: "\x1bi" in Acentos leaves a plain i, and the same two bytes in Control remain a
// command. The literal is split after \x1b because d is a hexadecimal digit and would be read as
// part of the escape.
TEST(TicketTextTest, TextFromOutsideCannotSteerThePrinter) {
  // A description another station stored with an escape sequence and a
  // line break inside it prints as plain text; the control run still counts.
  const TextoTicket t = TextoTicket::Texto(
                            "PAN\x1b"
                            "d\x05\r\nX\x7f") +
                        TextoTicket::Acentos("\x1bi\tÑ") + TextoTicket::Control("\x1bi");
  EXPECT_EQ(t.Bytes("E"), B({'P', 'A', 'N', 'd', 'X', 'i', 165, 27, 'i'}));
}

TEST(TicketTextTest, RunsOfOneClassJoinAndEmptyOnesVanish) {
  TextoTicket t = TextoTicket::Texto("a") + TextoTicket::Control("") + TextoTicket::Texto("b");
  t += TextoTicket::Control("\x1b");
  // Two runs: the empty control run leaves nothing between "a" and "b", so they join as "ab", and
  // the ESC forms the second. ASSERT stops the test here if the count is wrong, before the list is
  // indexed.
  ASSERT_EQ(t.Segmentos().size(), 2u);
  EXPECT_EQ(t.Segmentos()[0], (TextoTicket::Segmento{TextoTicket::Clase::kTexto, "ab"}));
  EXPECT_TRUE((TextoTicket::Texto("") + TextoTicket::Control("")).empty());
}

// Each value differs from the others, so two swapped fields would show, above all the logos 4, 5
// and 6. The blank in " S/" must survive, which means that the symbol is not trimmed on its way.
TEST(ControlBytesSettingsTest, TheSettingsComeFromTheLoadedParts) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  auto& impresion = p.Parte<AjustesImpresion>();
  impresion.ImpresoraTicket = "TMT20";
  impresion.PaginaCodigoEuro = "9";
  impresion.LogoTicket = 4;
  impresion.LogoFacturas = 5;
  impresion.LogoAlbaran = 6;
  p.Parte<AjustesCocinaEstacion>().CocinaAvisadorTipo = "2";
  p.Parte<AjustesGlobalesAnadidos>().TipoMoneda = "SOL";
  p.Parte<AjustesDocumentos>().SimboloMoneda = " S/";
  // Called after the parts are filled, since it is here that their values are gathered and the
  // text "TMT20" becomes a model.
  const AjustesBytesTicket a = AjustesBytesTicket::De(p);
  EXPECT_EQ(a.modelo, M::kTmt20);
  EXPECT_EQ(a.PaginaCodigoEuro, "9");
  EXPECT_EQ(a.CocinaAvisadorTipo, "2");
  EXPECT_EQ(a.TipoMoneda, "SOL");
  EXPECT_EQ(a.SimboloMoneda, " S/");
  EXPECT_EQ(a.LogoTicket, 4);
  EXPECT_EQ(a.LogoFacturas, 5);
  EXPECT_EQ(a.LogoAlbaran, 6);
}

}  // namespace
