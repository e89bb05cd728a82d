#include "ticketprinter/texto_ticket.h"

#include <algorithm>
#include <utility>

#include "platform/utf8.h"
#include "ticketprinter/pagina_impresora.h"

TextoTicket TextoTicket::Texto(std::string_view utf8) {
  TextoTicket t;
  t.Agrega(Clase::kTexto, utf8);
  return t;
}

TextoTicket TextoTicket::Acentos(std::string_view utf8) {
  TextoTicket t;
  t.Agrega(Clase::kAcentos, utf8);
  return t;
}

TextoTicket TextoTicket::Control(std::string_view bytes) {
  TextoTicket t;
  t.Agrega(Clase::kControl, bytes);
  return t;
}

TextoTicket& TextoTicket::operator+=(const TextoTicket& otro) {
  for (const Segmento& s : otro.segmentos_) Agrega(s.clase, s.contenido);
  return *this;
}

void TextoTicket::Agrega(Clase clase, std::string_view contenido) {
  if (contenido.empty()) return;
  if (!segmentos_.empty() && segmentos_.back().clase == clase) {
    segmentos_.back().contenido += contenido;
  } else {
    segmentos_.push_back(Segmento{clase, std::string(contenido)});
  }
}

namespace {

// One character of text as the printer gets it, or one control run.
struct Pieza {
  std::string bytes;
  // The columns it takes on paper.
  int columnas = 0;
  bool blanco = false;
  // A control run holding a line end: the row ends with it.
  bool fin_fila = false;
  // A blank that gave its column to a sign's letters.
  bool cedido = false;
};

// The columns printer bytes take on paper: one for every byte of text,
// none for a control sequence (ESC, GS or FS and the two bytes after it)
// or a control character.
int Columnas(std::string_view bytes) {
  int n = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B || b == 0x1D || b == 0x1C) {
      i += 2;
    } else if (b >= 0x20 && b != 0x7F) {
      ++n;
    }
  }
  return n;
}

// A run of blanks [desde, hasta) gives up to `falta` of its columns, and
// keeps one, so that the fields it parts stay apart. How many it gave.
int Cede(std::vector<Pieza>& piezas, size_t desde, size_t hasta, int falta) {
  int libres = 0;
  for (size_t k = desde; k < hasta; ++k) libres += piezas[k].cedido ? 0 : 1;
  int da = std::min(falta, libres - 1);
  const int dadas = std::max(da, 0);
  for (size_t k = hasta; k > desde && da > 0; --k) {
    if (piezas[k - 1].cedido) continue;
    piezas[k - 1].cedido = true;
    --da;
  }
  return dadas;
}

// The row [a, b) keeps the columns its layout counted, one a character:
// the letters a sign prints as beyond its own column take the place of
// blanks of its row, from the nearest run after it, then before it.
void AjustaFila(std::vector<Pieza>& piezas, size_t a, size_t b) {
  for (size_t i = a; i < b; ++i) {
    int falta = piezas[i].columnas - 1;
    for (size_t j = i + 1; falta > 0 && j < b;) {
      if (!piezas[j].blanco) {
        ++j;
        continue;
      }
      size_t k = j;
      while (k < b && piezas[k].blanco) ++k;
      falta -= Cede(piezas, j, k, falta);
      j = k;
    }
    for (size_t j = i; falta > 0 && j > a;) {
      if (!piezas[j - 1].blanco) {
        --j;
        continue;
      }
      size_t k = j;
      while (k > a && piezas[k - 1].blanco) --k;
      falta -= Cede(piezas, k, j, falta);
      j = k;
    }
  }
}

}  // namespace

std::string TextoTicket::Bytes(std::string_view euro) const {
  const int columnas_euro = Columnas(euro);
  std::vector<Pieza> piezas;
  for (const Segmento& s : segmentos_) {
    if (s.clase == Clase::kControl) {
      piezas.push_back(Pieza{.bytes = s.contenido,
                             .fin_fila = s.contenido.find_first_of("\r\n") != std::string::npos});
      continue;
    }
    // Character by character, so that the euro bytes are put in after the
    // conversion and no later step can take them for text.
    const std::string_view texto = s.contenido;
    size_t pos = 0;
    while (pos < texto.size()) {
      const platform::Utf8Char c = platform::DecodeUtf8(texto, pos);
      pos += c.length;
      if (c.valid && (c.code < 0x20 || c.code == 0x7F)) {
        // Text comes from the database and other stations; only control
        // runs may steer the printer.
        continue;
      } else if (c.valid && c.code == U'€') {
        piezas.push_back(Pieza{.bytes = std::string(euro), .columnas = columnas_euro});
      } else if (!c.valid) {
        piezas.push_back(Pieza{.bytes = "?", .columnas = 1});
      } else {
        // Each character in the printer's own text (the accent conversion's
        // too, ConvertirAcentosImpresora): a Windows-1252 byte would print
        // another.
        std::string letras = CaracterImpresora(c.code);
        const int ancho = static_cast<int>(letras.size());
        piezas.push_back(
            Pieza{.bytes = std::move(letras), .columnas = ancho, .blanco = c.code == U' '});
      }
    }
  }
  size_t inicio = 0;
  for (size_t i = 0; i <= piezas.size(); ++i) {
    if (i < piezas.size() && !piezas[i].fin_fila) continue;
    AjustaFila(piezas, inicio, i);
    inicio = i + 1;
  }
  std::string bytes;
  for (const Pieza& pieza : piezas) {
    if (!pieza.cedido) bytes += pieza.bytes;
  }
  return bytes;
}
