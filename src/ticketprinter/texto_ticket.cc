#include "ticketprinter/texto_ticket.h"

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

std::string TextoTicket::Bytes(std::string_view euro) const {
  std::string bytes;
  for (const Segmento& s : segmentos_) {
    if (s.clase == Clase::kControl) {
      bytes += s.contenido;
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
        bytes += euro;
      } else if (!c.valid) {
        bytes += "?";
      } else {
        // Each character in the printer's own text (the accent conversion's
        // too, ConvertirAcentosImpresora): a Windows-1252 byte would print
        // another.
        bytes += CaracterImpresora(c.code);
      }
    }
  }
  return bytes;
}
