/*
 * Lays receipt lines out in columns of characters. A line's texts, alignments and styles are split
 * at "#" and matched by position, each text that is not empty is given a width, and
 * FormatearCampoTicket cuts and pads it to that width. The count is made on the letters the
 * printer will write and before the style codes go round the field, so the codes take no part in
 * it. The fields are joined in order behind the left margin.
 */
#include "ticketprinter/lineas_fijas.h"

#include <cmath>
#include <vector>

#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/pagina_impresora.h"

namespace {

// Half to even, as the old runtime rounds (the default rounding mode).
int Redondea(double valor) { return static_cast<int>(std::nearbyint(valor)); }

// Splits at every "#" and keeps empty pieces, since the position of a piece is what ties text,
// alignment and style together: "A##B" gives "A", "" and "B", and an empty text gives one empty
// piece.
std::vector<std::string> Parte(std::string_view texto) {
  std::vector<std::string> items;
  size_t inicio = 0;
  while (true) {
    const size_t almohadilla = texto.find('#', inicio);
    if (almohadilla == std::string_view::npos) {
      items.emplace_back(texto.substr(inicio));
      return items;
    }
    items.emplace_back(texto.substr(inicio, almohadilla - inicio));
    inicio = almohadilla + 1;
  }
}

TextoTicket Run(std::string_view texto, TextoTicket::Clase clase) {
  return clase == TextoTicket::Clase::kAcentos ? TextoTicket::Acentos(texto)
                                               : TextoTicket::Texto(texto);
}

}  // namespace

TextoTicket FormatearCampoTicket(std::string_view texto, int16_t alineacion, int16_t ancho,
                                 std::string_view estilo, TextoTicket::Clase clase) {
  const int w = ancho < 0 ? 0 : ancho;
  // Cut and padded as the paper will hold it: a sign written as more
  // letters counts them all.
  const std::string cortado = platform::Left(LetrasImpresora(platform::Trim(texto)), w);
  // cortado has at most w characters, so w - largo below is not negative; a negative count would
  // become a huge string length.
  const int largo = platform::Len(cortado);
  std::string campo;
  switch (alineacion) {
    case 0:
      campo = cortado + std::string(w - largo, ' ');
      break;
    case 1:
      // With w 10, a text of 3 gives 3.5, rounded to 4 blanks before it and 3 after; a text of 5
      // gives 2.5, rounded to 2 before it and 3 after.
      campo = std::string(std::max(0, Redondea(w / 2.0 - largo / 2.0)), ' ') + cortado;
      break;
    case 2:
      campo = std::string(w - largo, ' ') + cortado;
      break;
    default:
      break;
  }
  campo = platform::Left(campo + std::string(30, ' '), w);
  const auto [antes, despues] = BytesEstilo(estilo);
  return TextoTicket::Control(antes) + Run(campo, clase) + TextoTicket::Control(despues);
}

TextoTicket ComponerLineaTicket(VariablesArranque& v, std::string_view textos,
                                std::string_view alineaciones, int16_t ancho,
                                std::string_view estilos, TextoTicket::Clase clase) {
  if (!platform::IsNumeric(v.MargenIzquierdoTicket)) v.MargenIzquierdoTicket = "0";
  // The cast picks the const overload; without it this function would call itself without end.
  return ComponerLineaTicket(static_cast<const VariablesArranque&>(v), textos, alineaciones, ancho,
                             estilos, clase);
}

TextoTicket ComponerLineaTicket(const VariablesArranque& v, std::string_view textos,
                                std::string_view alineaciones, int16_t ancho,
                                std::string_view estilos, TextoTicket::Clase clase) {
  const std::vector<std::string> t = textos.empty() ? std::vector<std::string>{} : Parte(textos);
  const size_t n = t.size();
  std::vector<std::string> a = Parte(alineaciones);
  std::vector<std::string> e = Parte(estilos);
  // Lists shorter than the texts are filled out with empty entries, so a[i] and e[i] exist for
  // every column.
  if (a.size() < n + 1) a.resize(n + 1);
  if (e.size() < n + 1) e.resize(n + 1);
  // Three texts over 40 characters get 13 each, and the last one takes 40 - 26 = 14, which absorbs
  // the rounding.
  const int c = Redondea(static_cast<double>(ancho) / (n == 0 ? 1 : static_cast<double>(n)));
  const int margen = platform::IsNumeric(v.MargenIzquierdoTicket)
                         ? Redondea(platform::CDbl(v.MargenIzquierdoTicket))
                         : 0;
  TextoTicket linea = TextoTicket::Texto(std::string(std::max(0, margen), ' '));
  int usado = 0;
  for (size_t i = 0; i < n; ++i) {
    if (t[i].empty()) continue;
    if (a[i].empty()) a[i] = "1";
    int w;
    if (i == n - 1) {
      w = ancho - usado;
    } else if (t[i + 1].empty()) {
      int k = 1;
      while (i + k < n && t[i + k].empty()) ++k;
      // For "A##B" over 40, k stops at 2, so A gets 26 and B the 14 left.
      w = k * c;
      usado += w;
    } else {
      w = c;
      usado += c;
    }
    // An alignment that is no number pads like any other unknown one.
    const int16_t alinea =
        platform::IsNumeric(a[i]) ? static_cast<int16_t>(Redondea(platform::CDbl(a[i]))) : -1;
    linea += FormatearCampoTicket(t[i], alinea, static_cast<int16_t>(w), e[i], clase);
  }
  return linea;
}
