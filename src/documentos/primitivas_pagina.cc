/*
 * Draws texts, lines and boxes on the page printer, converting centimetres to twips at the last
 * moment. A layout element becomes a TextoPosicion, which the text primitive prints step by step,
 * each step failing on its own without stopping the others. The height it measures is left in
 * EstadoPrimitivas for callers that stack lines. Figures are stricter: their errors reach the
 * caller.
 */
#include "documentos/primitivas_pagina.h"

#include <cmath>
#include <string>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace {

constexpr double kCm = platform::kTwipsPerCentimetre;
// The size a size of 0 stands for.
double TamanoEfectivo(double tamano) { return tamano == 0 ? 9 : tamano; }

// Raises on a text that is no number; the text primitive ignores that error, while ImprimirFigura
// lets it through.
platform::Color NumeroColor(const std::string& color) {
  return static_cast<platform::Color>(platform::CLng(color));
}

// The whole-number part of a width, as the old Int of a positive number.
int16_t AnchoEntero(double ancho) { return platform::CInt(std::floor(ancho)); }

}  // namespace

TextoPosicion TextoDeCampo(const CampoFormato& campo) {
  TextoPosicion t;
  t.Columna = campo.Columna;
  t.Fila = campo.Fila;
  t.Negrita = campo.Negrita;
  t.EsNumero = campo.EsNumero;
  t.Color = campo.Color;
  t.Texto = campo.Texto;
  t.Fuente = campo.Fuente;
  // The element's Alto serves as a width in characters here, whereas for a shape the callers pass
  // it as centimetres.
  t.Ancho = campo.Alto;
  t.Tamano = campo.Tamano;
  t.FormatoDecimal = campo.FormatoDecimal;
  return t;
}

// The guard matters because widths below 3 reach here as negative numbers, and a negative count
// would become a huge string size.
std::string GeneraCadenaX(int16_t n) { return n <= 0 ? "" : std::string(n, 'X'); }

double CalculaColumnaCentrada(platform::PagePrinter& impresora, const std::string& texto,
                              double AnchoPapel, const std::string& Fuente, double Tamano,
                              bool Negrita) {
  try {
    // The font must be set before measuring, as the width depends on it. On paper of 8 cm, a text
    // of 1701 twips is 3 cm wide and starts at 4 - 1.5 = 2.5.
    impresora.SetFontName(Fuente);
    impresora.SetFontSize(TamanoEfectivo(Tamano));
    impresora.SetFontBold(Negrita);
    return AnchoPapel / 2 - impresora.TextWidth(texto) / kCm / 2;
  } catch (const std::exception&) {
    return 1;
  }
}

void ImprimirTextoPosicion(Programa& p, platform::PagePrinter& impresora, const TextoPosicion& t) {
  const bool tienda = p.Parte<AjustesSistema>().EsTienda;
  std::string texto = t.Texto;
  double columna = t.Columna;

  // 1. The unit after a number's first blank.
  std::string sufijo;
  if (t.EsNumero) {
    // InStr counts from 1 and gives 0 when there is no blank. For "12,5 kg" the suffix is " kg";
    // texto itself is not shortened.
    const int blanco = platform::InStr(texto, " ");
    if (blanco > 0) sufijo = " " + platform::Trim(platform::Mid(texto, blanco + 1));
  }
  // 2 to 5. Place, font and colour, each on its own.
  if (t.Centrar) {
    columna = CalculaColumnaCentrada(
        impresora, texto, p.Parte<FormatosDocumento>().FormatoFacturaTicket.Dimensiones.AnchoPapel,
        t.Fuente, t.Tamano, t.Negrita);
  }
  // Each setting is wrapped separately, so an unknown font, for example, still leaves the
  // position, size and colour applied.
  IgnoraError([&] { impresora.SetCurrentX(columna * kCm); });
  IgnoraError([&] { impresora.SetCurrentY(t.Fila * kCm); });
  IgnoraError([&] { impresora.SetFontName(t.Fuente); });
  IgnoraError([&] { impresora.SetFontBold(t.Negrita); });
  IgnoraError([&] { impresora.SetFontSize(TamanoEfectivo(t.Tamano)); });
  IgnoraError([&] { impresora.SetForeColor(t.Color.empty() ? 0 : NumeroColor(t.Color)); });

  // 6 to 8. What is printed.
  std::string impreso = texto;
  // Stays 0 if the width cannot be converted, and a text is then printed uncut.
  int16_t ancho = 0;
  IgnoraError([&] { ancho = AnchoEntero(t.Ancho); });
  if (t.EsNumero && platform::IsNumeric(texto)) {
    if (t.Ancho == 0) {
      IgnoraError([&] { impreso = t.FormatoDecimal ? TextoImporte(p, texto) : texto; });
      impreso = platform::Left(impreso, 50);
      sufijo.clear();
    } else {
      const std::string fin = tienda ? ",XXX" : ",XX";
      IgnoraError([&] {
        const int16_t largo = static_cast<int16_t>(platform::Len(TextoImporte(p, texto)));
        // The 3 stands for the comma and two decimals. With a width of 10, "12,50" measures as
        // "XX,XX" against "XXXXXXX,XX", so it moves right by five "X". Both samples share the same
        // ending, which makes the commas line up.
        const double campo = impresora.TextWidth(GeneraCadenaX(ancho - 3) + fin);
        const double propio = impresora.TextWidth(GeneraCadenaX(largo - 3) + fin);
        impresora.SetCurrentX((columna + (campo - propio) / kCm) * kCm);
      });
      if (t.FormatoDecimal) {
        IgnoraError([&] {
          const double valor = platform::CDbl(texto);
          // Outside shop mode this is always false. In shop mode a price of 1,234 differs once
          // rounded to two decimals and keeps three, while 1,5 prints with two.
          const bool tres =
              tienda && (t.EsCantidad || RedondeaImporte(valor) != RedondeaCantidad(valor));
          impreso = (tres ? TextoCantidad(p, texto) : TextoImporte(p, texto)) + sufijo;
        });
      }
    }
  } else if (ancho != 0) {
    // A negative width cannot cut: the whole text prints.
    IgnoraError([&] { impreso = platform::Left(texto, ancho); });
  }
  // 9 and 10.
  IgnoraError([&] { p.Parte<EstadoPrimitivas>().AltoUltimoCampo = impresora.TextHeight(impreso); });
  IgnoraError([&] { impresora.Print(impreso); });
}

void ImprimirFigura(platform::PagePrinter& impresora, bool EsLinea, double Columna, double Fila,
                    double Alto, double Ancho, const std::string& Color,
                    const std::string& Relleno) {
  // Comes first so that a bad colour raises before anything is drawn, and because the line below
  // takes its colour from the printer.
  impresora.SetForeColor(NumeroColor(Color));
  if (EsLinea) {
    impresora.Line(Columna * kCm, Fila * kCm, Ancho * kCm, Fila * kCm, impresora.ForeColor());
    return;
  }
  // The far corner is computed from the size: column 1, row 2, width 3 and height 4 end at (4, 6).
  impresora.Box(Columna * kCm, Fila * kCm, (Columna + Ancho) * kCm, (Fila + Alto) * kCm,
                NumeroColor(Color), Relleno.empty());
}
