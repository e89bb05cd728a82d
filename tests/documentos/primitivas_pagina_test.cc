/*
 * Checks the functions that put texts, figures and pictures on a page, by what reaches the
 * printer. Most tests draw on a printer that records its operations, then compare their
 * descriptions or values; these add up over a test, so a later check also sees what earlier calls
 * drew. Layout positions are given in centimetres and recorded in twips, 567 to the centimetre.
 * The last test writes a real PDF and reads the position of its words back with pdftotext.
 */
#include "documentos/primitivas_pagina.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "comun/carpeta_temporal.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "platform/error.h"
#include "platform/page_printer_file.h"
#include "platform/page_printer_recording.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A 24-bit bitmap of one row of pixels, each given as red-first.
std::string BmpUnaFila(const std::vector<platform::Color>& pixeles) {
  const int ancho = static_cast<int>(pixeles.size());
  // Bitmap rows are padded to a multiple of four bytes: two pixels take 6 bytes and are stored in
  // 8.
  const int por_fila = (ancho * 3 + 3) / 4 * 4;
  // The pixels start after 54 bytes, a 14-byte file header and a 40-byte information header.
  // Everything starts at zero, so the fields not written below, such as the compression, stay
  // zero.
  std::string b(54 + static_cast<size_t>(por_fila), '\0');
  // Writes a number with its lowest byte first, the order bitmap headers use.
  auto pon = [&](size_t donde, uint32_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i)
      b[donde + static_cast<size_t>(i)] = static_cast<char>(valor >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  pon(2, static_cast<uint32_t>(b.size()), 4);
  pon(10, 54, 4);
  pon(14, 40, 4);
  pon(18, static_cast<uint32_t>(ancho), 4);
  pon(22, 1, 4);
  pon(26, 1, 2);
  pon(28, 24, 2);
  for (int x = 0; x < ancho; ++x) {
    const platform::Color c = pixeles[static_cast<size_t>(x)];
    // A colour here has red in its lowest byte, while a bitmap stores blue first. Red and blue
    // change places: 0x0000FF becomes 0xFF0000, written as 00 00 FF.
    pon(54 + static_cast<size_t>(x) * 3, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF), 3);
  }
  return b;
}

// Holds a test installation with one recording printer, "Facturas", on A4 paper. The printer is
// added to the recording first and then opened by its name.
class PrimitivasPaginaTest : public ::testing::Test {
 protected:
  PrimitivasPaginaTest() {
    prueba_.grabacion().AddPrinter("Facturas", platform::Paper{210, 297});
    impresora_ = p().Impresoras().Open("Facturas");
  }

  Programa& p() { return prueba_.p(); }
  platform::PagePrinter& impresora() { return *impresora_; }
  std::vector<std::string> Operaciones() { return prueba_.grabacion().Described("Facturas"); }
  // The texts printed, "x,y text", in the order printed.
  std::vector<std::string> Textos() {
    std::vector<std::string> r;
    for (const std::string& op : Operaciones()) {
      if (op.starts_with("text ")) r.push_back(op.substr(5));
    }
    return r;
  }
  // Where a printed text's decimal comma falls, in twips: its x plus the
  // width of what comes before the comma, in its font.
  double XComa(const platform::PrinterOperation& op) {
    // Measures on a second printer of the same name, so that the font set on the one under test
    // does not change.
    auto medida = p().Impresoras().Open("Facturas");
    medida->SetFontName(op.item.font.name);
    medida->SetFontSize(op.item.font.size);
    return op.item.x + medida->TextWidth(op.item.text.substr(0, op.item.text.find(',')));
  }
  // The recorded texts with their position and font as values, for checks that need a tolerance or
  // a measurement rather than a description.
  std::vector<platform::PrinterOperation> OperacionesTexto() {
    std::vector<platform::PrinterOperation> r;
    for (const auto& op : prueba_.grabacion().operations()) {
      if (op.kind == platform::PrinterOperation::Kind::kText) r.push_back(op);
    }
    return r;
  }
  // A number field at column 2 and row 1, in a monospaced font. The width counts characters, not
  // centimetres.
  TextoPosicion Numero(const std::string& texto, double ancho, bool decimal = true) {
    return {.Columna = 2,
            .Fila = 1,
            .EsNumero = true,
            .Texto = texto,
            .Fuente = "Courier New",
            .Ancho = ancho,
            .Tamano = 10,
            .FormatoDecimal = decimal};
  }

  // Declared before the printer opened from it, so it is destroyed after that printer.
  ProgramaPrueba prueba_;
  std::unique_ptr<platform::PagePrinter> impresora_;
};

TEST_F(PrimitivasPaginaTest, ATextGoesToItsPlaceInTwipsInItsFontAndLeavesItsHeight) {
  ImprimirTextoPosicion(
      p(), impresora(),
      {.Columna = 2, .Fila = 3, .Negrita = true, .Texto = "HOLA", .Fuente = "Arial"});
  // Column 2 is 2 x 567 = 1134 twips and row 3 is 1701. The whole list is compared, so the order
  // of the settings counts too; the size, not given, comes out as 9.
  EXPECT_EQ(Operaciones(), (std::vector<std::string>{"x 1134", "y 1701", "font name Arial",
                                                     "font bold 1", "font size 9", "fore color 0",
                                                     "text 1134,1701 Arial 9 bold \"HOLA\""}));
  // The printer still has the font of the text just printed, so measuring now gives the height
  // that text had.
  EXPECT_DOUBLE_EQ(p().Parte<EstadoPrimitivas>().AltoUltimoCampo, impresora().TextHeight("HOLA"));
  EXPECT_GT(p().Parte<EstadoPrimitivas>().AltoUltimoCampo, 0);
}

TEST_F(PrimitivasPaginaTest, NumbersOfOneFieldHaveTheirCommasUnderEachOther) {
  for (const char* n : {"12,5", "1234,5", "7"})
    ImprimirTextoPosicion(p(), impresora(), Numero(n, 8));
  const auto textos = OperacionesTexto();
  ASSERT_EQ(textos.size(), 3u);
  EXPECT_THAT(textos[0].item.text, StartsWith("12,50"));
  // The leading 1 is left out, because a thousands separator may stand after it.
  EXPECT_THAT(textos[1].item.text, HasSubstr("234,50"));
  EXPECT_EQ(textos[2].item.text, "7,00");
  for (const auto& t : textos) EXPECT_NEAR(XComa(t), XComa(textos[0]), 0.01) << t.item.text;
  // The widest fills the field from the column.
  EXPECT_GE(textos[1].item.x, 1134);
  EXPECT_GT(textos[0].item.x, textos[1].item.x);
}

TEST_F(PrimitivasPaginaTest, InShopModeQuantitiesTakeThreeDecimalsAndPricesTheirOwn) {
  p().Parte<AjustesSistema>().EsTienda = true;
  TextoPosicion cantidad = Numero("2,5", 8);
  cantidad.EsCantidad = true;
  // The quantity goes first, so the prices after it show that its three decimals do not carry
  // over: "3,5" is filled to two, while "2,125" keeps the three it came with.
  ImprimirTextoPosicion(p(), impresora(), cantidad);
  ImprimirTextoPosicion(p(), impresora(), Numero("3,5", 8));
  ImprimirTextoPosicion(p(), impresora(), Numero("2,125", 8));
  const auto textos = OperacionesTexto();
  ASSERT_EQ(textos.size(), 3u);
  EXPECT_EQ(textos[0].item.text, "2,500");
  EXPECT_EQ(textos[1].item.text, "3,50");
  EXPECT_EQ(textos[2].item.text, "2,125");
  EXPECT_NEAR(XComa(textos[0]), XComa(textos[1]), 0.01);
}

TEST_F(PrimitivasPaginaTest, WidthsCutTextsAndAlignOnlyNumbers) {
  struct Caso {
    TextoPosicion t;
    std::string impreso;
  };
  // Starts from an empty position, so the fields not set here, such as the row and the size, keep
  // their defaults.
  auto texto = [](const std::string& t, const std::string& fuente, double ancho, bool numero,
                  double columna = 0, bool decimal = false) {
    TextoPosicion r;
    r.Texto = t;
    r.Fuente = fuente;
    r.Ancho = ancho;
    r.EsNumero = numero;
    r.Columna = columna;
    r.FormatoDecimal = decimal;
    return r;
  };
  // Longer than the 50 characters that a number without width keeps.
  const std::string largo(60, '9');
  const std::vector<Caso> casos = {
      // A text with a width: its first characters.
      {texto("ABCDEFGHIJK", "Arial", 5, false), "0,0 Arial 9 \"ABCDE\""},
      // Marked as a number but none: a plain text, cut.
      {texto("ABCDEFGHIJK", "", 5.9, true), "0,0  9 \"ABCDE\""},
      // A number without width: at the column, cut to 50, no unit.
      {texto(largo, "Arial", 0, true, 1), "567,0 Arial 9 \"" + std::string(50, '9') + "\""},
      {texto("12,5", "Arial", 0, true, 1, true), "567,0 Arial 9 \"12,50\""},
      // A width that cannot cut, or that no 16-bit number holds: whole.
      {texto("ABCDEF", "Arial", -2, false), "0,0 Arial 9 \"ABCDEF\""},
      {texto("ABCDEF", "Arial", 1e9, false), "0,0 Arial 9 \"ABCDEF\""},
      // Without FormatoDecimal a number prints as given.
      {texto("12,5", "Courier New", 4, true), ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.t.Texto);
    // Earlier cases stay in the recording, so each one must add exactly one text, and the last
    // text is its own.
    const size_t antes = Textos().size();
    ImprimirTextoPosicion(p(), impresora(), c.t);
    ASSERT_EQ(Textos().size(), antes + 1);
    if (!c.impreso.empty()) {
      EXPECT_EQ(Textos().back(), c.impreso);
    } else {
      // The position of a number aligned in a field depends on the measured font, so only its text
      // is compared.
      EXPECT_THAT(Textos().back(), HasSubstr("\"12,5\""));
    }
  }
}

TEST_F(PrimitivasPaginaTest, ACentredTextIgnoresItsColumnAndMeasuresSizeZeroAsNine) {
  // The centre comes from the ticket format's paper width: 8 cm puts it at 4 cm, whatever the
  // column says.
  p().Parte<FormatosDocumento>().FormatoFacturaTicket.Dimensiones.AnchoPapel = 8;
  ImprimirTextoPosicion(
      p(), impresora(),
      {.Columna = 5, .Texto = "GRACIAS POR SU VISITA", .Fuente = "Arial", .Centrar = true});
  auto medida = p().Impresoras().Open("Facturas");
  medida->SetFontSize(9);
  const double ancho = medida->TextWidth("GRACIAS POR SU VISITA");
  const auto textos = OperacionesTexto();
  ASSERT_EQ(textos.size(), 1u);
  // Half the text's width, turned into centimetres, is taken from the centre. A text 1134 twips
  // wide is 2 cm, so it would start at 3 cm, or 1701 twips.
  EXPECT_NEAR(textos[0].item.x, (4 - ancho / 567 / 2) * 567, 0.01);
  // A font the printer refuses leaves the text at 1 cm.
  EXPECT_DOUBLE_EQ(CalculaColumnaCentrada(impresora(), "X", 8, "Arial", 5000, false), 1);
}

TEST_F(PrimitivasPaginaTest, ColoursAreNumbersAndOneThatIsNotKeepsTheLastColour) {
  TextoPosicion t{.Texto = "ROJO", .Fuente = "Arial"};
  t.Color = "255";
  ImprimirTextoPosicion(p(), impresora(), t);
  // Comes after a colour other than black, so that keeping the last colour can be told from
  // falling back to black.
  t.Color = "rojo";
  ImprimirTextoPosicion(p(), impresora(), t);
  // An empty colour is not kept from before: it prints in black, which the description leaves out.
  t.Color = "";
  ImprimirTextoPosicion(p(), impresora(), t);
  EXPECT_EQ(Textos(),
            (std::vector<std::string>{"0,0 Arial 9 color 255 \"ROJO\"",
                                      "0,0 Arial 9 color 255 \"ROJO\"", "0,0 Arial 9 \"ROJO\""}));
}

TEST_F(PrimitivasPaginaTest, LinesEndAtTheirColumnAndBoxesSpanTheirSize) {
  // The same numbers give different ends. A line takes 19 as the column where it ends, 19 x 567 =
  // 10773, and stays on its row; a box takes it as its width from column 1, ending at 20 cm,
  // 11340, and goes 2 cm down to 2835.
  ImprimirFigura(impresora(), true, 1, 3, 2, 19, "0", "SinRelleno");
  ImprimirFigura(impresora(), false, 1, 3, 2, 19, "255", "SinRelleno");
  ImprimirFigura(impresora(), false, 1, 3, 2, 19, "65280", "");
  // Unlike a text, a figure throws when its colour is not a number, and it does so before drawing:
  // the list below has only three figures.
  EXPECT_THROW(ImprimirFigura(impresora(), false, 1, 3, 2, 19, "verde", ""), platform::Error);
  std::vector<std::string> figuras;
  for (const std::string& op : Operaciones()) {
    if (op.starts_with("line") || op.starts_with("box")) figuras.push_back(op);
  }
  EXPECT_EQ(figuras, (std::vector<std::string>{"line 567,1701-10773,1701 0",
                                               "box 567,1701-11340,2835 255 outline",
                                               "box 567,1701-11340,2835 65280 filled"}));
}

TEST_F(PrimitivasPaginaTest, PicturesOfTheInstallationArePaintedAtTheirSizeOrScaled) {
  {
    // The inner block closes the file, so its bytes are written before the picture is read.
    std::ofstream f(prueba_.Fichero("logo.bmp"), std::ios::binary);
    f << BmpUnaFila({0x0000FF, 0xFFFFFF});
  }
  // A Largo of 0 selects the picture's own size, even with an Alto of 3.
  ImprimirGrafico(p(), impresora(), 1, 2, 0, 3, "logo.bmp");
  ImprimirGrafico(p(), impresora(), 1, 2, 0, 3, "logo.bmp");
  ImprimirGrafico(p(), impresora(), 1, 2, 1, 2, "logo.bmp");
  std::vector<std::string> lineas;
  for (const std::string& op : Operaciones()) {
    if (op.starts_with("line")) lineas.push_back(op);
  }
  // Own size: 15 twips a pixel, the red pixel of two drawn and the white
  // one not, in rows of half-point lines. Scaled: 2 cm wide, so the red
  // half ends at 2 cm, in rows filling 1 cm.
  int propio = 0;
  int escalado = 0;
  for (const std::string& l : lineas) {
    EXPECT_THAT(l, StartsWith("line 567,"));
    EXPECT_THAT(l, ::testing::EndsWith(" 255"));
    if (l.find("-582,") != std::string::npos) ++propio;
    if (l.find("-1134,") != std::string::npos) ++escalado;
  }
  // One pixel is 15 twips high and the rows are 10 twips apart, so each of the two calls draws 2
  // lines. The scaled picture fills 567 twips, which takes 57 rows.
  EXPECT_EQ(propio, 4);
  EXPECT_EQ(escalado, 57);
  // 4 + 57: no line is left over for the white pixel.
  EXPECT_EQ(lineas.size(), 61u);
  // Two identical calls in a row log their line once.
  EXPECT_EQ(prueba_.Log(), (std::vector<std::string>{"Col 1 Fila 2 Largo 0 Alto 3 Ruta logo.bmp",
                                                     "Col 1 Fila 2 Largo 1 Alto 2 Ruta logo.bmp"}));
}

TEST_F(PrimitivasPaginaTest, AMissingPictureOrOneOutsideTheInstallationIsLoggedAndSkipped) {
  {
    // This file does exist, beside the installation's folder, so it is skipped for where it lies
    // and not for being absent.
    std::ofstream f(prueba_.Fichero("../fuera_primitivas.bmp"), std::ios::binary);
    f << BmpUnaFila({0});
  }
  for (const std::string& ruta :
       {std::string("no_esta.bmp"), std::string("..\\fuera_primitivas.bmp"),
        std::string("\\etc\\passwd")}) {
    SCOPED_TRACE(ruta);
    ImprimirGrafico(p(), impresora(), 0, 0, 0, 0, ruta);
    EXPECT_THAT(prueba_.Log(),
                Contains(StartsWith("error al imprimir grafico . Ruta logo " + ruta + " .")));
  }
  // It lies outside the installation's folder, so the test removes it itself.
  std::filesystem::remove(prueba_.Fichero("../fuera_primitivas.bmp"));
  for (const std::string& op : Operaciones()) EXPECT_FALSE(op.starts_with("line")) << op;
}

// What a reader of a PDF sees, through poppler's pdftotext.
std::string Salida(const std::string& orden) {
  std::string salida;
  FILE* tubo = ::popen(orden.c_str(), "r");
  // A command that cannot be started gives an empty text; the word boxes then stay at zero and the
  // position checks fail.
  if (tubo == nullptr) return salida;
  char bufer[4096];
  size_t n;
  while ((n = fread(bufer, 1, sizeof bufer, tubo)) > 0) salida.append(bufer, n);
  ::pclose(tubo);
  return salida;
}

// The box of a word as pdftotext reports it, in points from the page's top left corner; all zeros
// when the word is not found.
struct Caja {
  double x_min = 0, y_min = 0, x_max = 0;
};
Caja CajaDe(const std::string& cajas, const std::string& palabra) {
  Caja c;
  // The angle brackets make the whole word match: "12,50" is not found inside a longer number. The
  // search then goes back to the tag that opens this word, which holds its coordinates.
  const size_t donde = cajas.find(">" + palabra + "<");
  if (donde == std::string::npos) return c;
  const size_t etiqueta = cajas.rfind("<word", donde);
  std::sscanf(cajas.c_str() + etiqueta, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\"", &c.x_min,
              &c.y_min, &c.x_max);
  return c;
}

TEST_F(PrimitivasPaginaTest, ThePdfShowsEachTextWhereTheLayoutPlacedIt) {
  CarpetaTemporal carpeta("zov_primitivas_");
  auto pdf = platform::NewFilePagePrinter(carpeta.ruta(), "Facturas", platform::Paper{210, 297});
  ImprimirTextoPosicion(p(), *pdf, {.Columna = 1, .Fila = 5, .Texto = "Mesa", .Fuente = "Arial"});
  ImprimirTextoPosicion(p(), *pdf, Numero("12,5", 8));
  TextoPosicion segundo = Numero("1234,5", 8);
  // One row below the first number, so the two can be compared without overlapping.
  segundo.Fila = 2;
  ImprimirTextoPosicion(p(), *pdf, segundo);
  ImprimirFigura(*pdf, false, 1, 6, 1, 5, "0", "SinRelleno");
  // The document is ended before pdftotext opens its file.
  pdf->EndDoc();
  const std::string cajas = Salida("pdftotext -bbox '" + carpeta.ruta() + "/000001.pdf' -");
  const Caja mesa = CajaDe(cajas, "Mesa");
  // A point is 20 twips, so column 1 lies at 567 / 20 = 28.35 points.
  EXPECT_NEAR(mesa.x_min, 567 / 20.0, 0.5) << cajas;
  EXPECT_NEAR(mesa.y_min, 5 * 567 / 20.0, 1.5);
  const Caja doce = CajaDe(cajas, "12,50");
  // The thousands separator depends on this setting, and the word must be searched for exactly as
  // printed.
  const Caja grande = CajaDe(cajas, p().Nucleo().EsSqlServer ? "1234,50" : "1.234,50");
  // Right-aligned in a monospaced field: both end at the same place, 2 cm
  // plus the field's eight characters.
  EXPECT_NEAR(doce.x_max, grande.x_max, 0.5) << cajas;
  EXPECT_GE(grande.x_min, 2 * 567 / 20.0 - 0.5);
  EXPECT_LT(grande.x_min, doce.x_min);
  EXPECT_NEAR(doce.y_min, 567 / 20.0, 1.5);
  EXPECT_NEAR(grande.y_min, 2 * 567 / 20.0, 1.5);
}

}  // namespace
