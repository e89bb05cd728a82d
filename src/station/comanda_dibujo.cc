/*
 * Draws the pieces a kitchen slip is made of on a page printer: article lines, extras, modifiers
 * and course headings. The pieces share one vertical position, Y, which only moves down the paper,
 * so they must be called in printing order. LineaArticulo sets the font and position and hands
 * over to TextoArticulo, which measures in the font in force, splits long text and leaves Y at its
 * last printed line. The sizes normal and mediano start at 0, so the slip has to set them before
 * the first piece is drawn.
 */
#include "station/comanda_dibujo.h"

#include "station/conversiones.h"

#include <utility>

#include "config/ajustes_globales.h"
#include "core/registro.h"
#include "platform/regional.h"
#include "station/comanda.h"
#include "station/texto_impresora.h"

DibujoComanda::DibujoComanda(Programa& p, const DatosComanda& datos,
                             platform::PagePrinter& impresora, std::vector<LineaLote> lineas_pedido)
    : lineas(std::move(lineas_pedido)), p_(p), datos_(datos), impresora_(impresora) {}

void DibujoComanda::Situa(double x) {
  // After a line end the printer stands at the left edge already.
  if (!(impresora_.CurrentX() == x)) impresora_.SetCurrentX(x);
  impresora_.SetCurrentY(Y * kTwips);
}

void DibujoComanda::AnadeId(int64_t id) { IdsImpresos += "#" + std::to_string(id); }

void DibujoComanda::Registra(const std::string& texto) {
  if (Retenidas) {
    Retenidas->push_back(texto);
  } else {
    EscribeLog(p_, texto);
  }
}

void DibujoComanda::Atiende(const LineaLote& linea) {
  if (linea.IdsAgrupados.empty()) {
    Atendidas.insert(linea.Id);
    return;
  }
  // A grouped line with IdsAgrupados "12#15" marks rows 12 and 15. Each part must begin with a
  // number, since std::stoll throws on a text it cannot convert.
  for (const std::string& id : Parte(linea.IdsAgrupados, '#')) Atendidas.insert(std::stoll(id));
}

namespace {

// The characters the page fitting measures at a time.
constexpr int kLargoPartido = 75;

}  // namespace

void DibujoComanda::LineaArticulo(const LineaLote& linea, const std::optional<std::string>& prefijo,
                                  bool registra) {
  Y += 0.5;
  AjustaFuente(impresora_, normal, false);
  Situa(0);
  TextoArticulo(linea, prefijo, registra);
}

void DibujoComanda::TextoArticulo(const LineaLote& linea, const std::optional<std::string>& prefijo,
                                  bool registra) {
  std::string texto = linea.Descripcion;
  if (linea.TipoArticulo == "P") {
    texto = datos_.documentos.TextoMenu + linea.Descripcion;
    if (registra) Registra("P" + texto);
  } else if (registra) {
    Registra(texto);
  }
  const std::string entera = prefijo ? *prefijo + "  " + texto : texto;

  TextosImpresora& textos = datos_.textos;
  // The width is read once per article, while the font measurements below depend on what the
  // caller set, so the font must be in force before this method is called.
  const double ancho = platform::CLng(impresora_.ScaleWidth());
  const std::string sangria = prefijo ? EspaciosDeLongitud(*prefijo + "   ") : "";
  auto mide_alto = [&] { textos.AltoLineaImpresora = AltoLinea(); };
  // The fitting measures 75 characters at a time: what lies beyond them,
  // and what does not fit, goes on the next lines, so the whole text
  // prints however long it is.
  std::string resto = entera;
  // Each pass prints one line and keeps the rest in resto. With 100 characters, the first pass
  // measures 75 and holds 25 in despues; if only 60 of the 75 fit, the other 15 go in front of
  // those 25 for the next pass.
  for (bool primera = true;; primera = false) {
    std::string a_partir = platform::Left(resto, kLargoPartido);
    const std::string despues = platform::Mid(resto, kLargoPartido + 1);
    // Continuation lines print the indent before the text, so its width comes off the room left
    // for them.
    double limite = primera ? ancho : ancho - impresora_.TextWidth(sangria);
    const int16_t partes = PartirTextoImpresora(
        impresora_, textos.TextoQueCabe, textos.TextoSobrante, a_partir, limite,
        impresora_.FontName(), platform::CStr(impresora_.FontSize()), false);
    const std::string impresa =
        partes == 1 ? (primera && despues.empty() ? entera : a_partir) : textos.TextoQueCabe;
    // Trimming keeps a continuation from starting with the blank it was split at, and ends the
    // loop when only blanks remain.
    std::string siguiente =
        platform::Trim((partes == 1 ? std::string() : textos.TextoSobrante) + despues);
    // A line already past the limit takes the rest as it is.
    if (partes != 1 && impresa.empty()) {
      siguiente.clear();
    }
    if (!primera) {
      // The line height used here was measured by mide_alto right after the first line printed. Y
      // itself moves, so the next element starts below the last continuation line.
      Y += 0.35 * textos.AltoLineaImpresora;
      impresora_.SetCurrentY(Y * kTwips);
    }
    impresora_.Print(primera ? impresa : sangria + (impresa.empty() ? resto : impresa));
    if (primera && registra) Registra(impresa);
    if (primera) mide_alto();
    if (siguiente.empty()) return;
    resto = siguiente;
  }
}

float DibujoComanda::AltoLinea() {
  std::string fuente = impresora_.FontName();
  const double tamano = impresora_.FontSize();
  const bool negrita = impresora_.FontBold();
  // Only the latest font is remembered: going back to an earlier size measures again and replaces
  // the entry.
  if (alto_ && alto_->tamano == tamano && alto_->negrita == negrita && alto_->fuente == fuente) {
    return alto_->alto;
  }
  const auto alto = static_cast<float>(impresora_.TextHeight("Mid(Linea1, 1, 5)") / 230);
  alto_ = AltoMedido{std::move(fuente), tamano, negrita, alto};
  return alto;
}

void DibujoComanda::Extras(const std::string& extras) {
  for (const std::string& texto : TextosExtras(extras)) {
    Y += 0.5;
    AjustaFuente(impresora_, normal, false);
    Situa(567);
    impresora_.Print(texto);
  }
}

void DibujoComanda::Calificadores(const std::array<std::string, 5>& calificadores, bool sin_ceros,
                                  bool registra_primero) {
  for (size_t i = 0; i < calificadores.size(); ++i) {
    const std::string& calificador = calificadores[i];
    // A skipped modifier takes no height, so the printed ones stay on consecutive lines.
    if (calificador.empty() || (sin_ceros && calificador == "0")) continue;
    // The trace depends on the first position: when Calificador1 is empty nothing is logged, even
    // if later modifiers print.
    if (registra_primero && i == 0) Registra("calificador1");
    Y += 0.5;
    AjustaFuente(impresora_, normal, false);
    Situa(567);
    impresora_.Print("> " + calificador);
  }
}

void DibujoComanda::TituloGrupo(const std::string& nombre) {
  Y += 0.5;
  impresora_.SetFontName("ARIAL");
  impresora_.SetFontSize(mediano);
  impresora_.SetFontBold(true);
  Situa(283.5);
  impresora_.Print(nombre);
  impresora_.SetFontSize(normal);
  impresora_.SetFontBold(false);
  // The rule is drawn below the heading without moving Y. From Y = 3, the heading prints at 3.5,
  // the rule at 4, and Y stays 3.5, so the next element's half centimetre brings it to the rule's
  // height.
  impresora_.Line(0, (Y + 0.5) * kTwips, 5670, (Y + 0.5) * kTwips, 0);
}

std::array<std::string, 5> CalificadoresDe(const LineaLote& linea) {
  return {linea.Calificador1, linea.Calificador2, linea.Calificador3, linea.Calificador4,
          linea.Calificador5};
}

std::array<std::string, 5> CalificadoresAnterioresDe(const LineaLote& linea) {
  return {linea.Calificador1Anterior, linea.Calificador2Anterior, linea.Calificador3Anterior,
          linea.Calificador4Anterior, linea.Calificador5Anterior};
}

std::vector<std::string> TextosExtras(const std::string& extras) {
  std::vector<std::string> textos;
  if (extras.empty()) return textos;
  size_t desde = 0;
  // The bound includes extras.size() so that a final "#" yields one last empty part, which is
  // skipped; after the last part desde is past the end and the loop stops.
  while (desde <= extras.size()) {
    size_t hasta = extras.find('#', desde);
    if (hasta == std::string::npos) hasta = extras.size();
    const std::string parte = extras.substr(desde, hasta - desde);
    desde = hasta + 1;
    if (parte.empty()) continue;
    // In a part, the first character is the sign, the second the portion and the rest the name:
    // "A1Queso" gives the word "Porc.1", the word for "A" and "Queso". A portion other than "1" or
    // "2" adds no word, and its character is not printed.
    const std::string porcion = platform::Mid(parte, 2, 1);
    const std::string palabra = porcion == "1" ? "Porc.1" : porcion == "2" ? "Porc.2" : "";
    textos.push_back(" " + palabra + SignoCalificador(platform::Mid(parte, 1, 1)) + " " +
                     platform::Mid(parte, 3));
  }
  return textos;
}
