#include "station/texto_impresora.h"

#include <exception>

#include "platform/regional.h"

namespace {

constexpr int kLargoMaximo = 75;

}  // namespace

int16_t PartirTextoImpresora(platform::PagePrinter& impresora, std::string& cabe,
                             std::string& sobrante, std::string& texto, double& limite,
                             const std::string& fuente, const std::string& tamano, bool negrita) {
  // A text no longer than the limit in bytes, without blanks at its ends,
  // is already what the cut and the trim would make of it.
  const bool ya_recortado = texto.size() <= static_cast<size_t>(kLargoMaximo) &&
                            (texto.empty() || (texto.front() != ' ' && texto.back() != ' '));
  if (!ya_recortado) texto = platform::Trim(platform::Left(texto, kLargoMaximo));
  try {
    if (impresora.FontName() != fuente) impresora.SetFontName(fuente);
    AjustaFuente(impresora, platform::CDbl(tamano), negrita);
    limite = (limite - impresora.CurrentX()) / platform::kTwipsPerCentimetre;
    const double queda = limite;
    auto ancho = [&](const std::string& parte) {
      return impresora.TextWidth(parte) / platform::kTwipsPerCentimetre;
    };
    if (queda - ancho(texto) >= 0) {
      cabe = texto;
      sobrante.clear();
      return 1;
    }
    const int largo = platform::Len(texto);
    int ultimo_blanco = 0;
    for (int i = 1; i <= largo; ++i) {
      if (platform::Mid(texto, i, 1) == " ") ultimo_blanco = i;
      if (queda - ancho(platform::Left(texto, i)) > 0) continue;
      // Cutting after a blank keeps words whole, unless that would leave
      // almost the whole text for the next line.
      const int corte = ultimo_blanco > largo / 3.0 ? ultimo_blanco : i;
      cabe = platform::Left(texto, corte);
      sobrante = platform::Mid(texto, corte + 1);
      return 2;
    }
    return 2;
  } catch (const std::exception&) {
    cabe = texto;
    sobrante.clear();
    return 1;
  }
}

void AjustaFuente(platform::PagePrinter& impresora, double tamano, bool negrita) {
  if (!(impresora.FontSize() == tamano)) impresora.SetFontSize(tamano);
  if (impresora.FontBold() != negrita) impresora.SetFontBold(negrita);
}

std::string EspaciosDeLongitud(const std::string& texto) {
  return std::string(static_cast<size_t>(platform::Len(texto)), ' ');
}
