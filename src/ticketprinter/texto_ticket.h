#ifndef ZOV_TICKETPRINTER_TEXTO_TICKET_H_
#define ZOV_TICKETPRINTER_TEXTO_TICKET_H_

#include <string>
#include <string_view>
#include <vector>

// Printer output as the roads build it: runs of text (UTF-8) and runs of
// control bytes, kept apart until a writer turns them into the printer's
// bytes. A control byte is never touched by a text replacement: 0x80 is a
// letter of the printer's page and also a style byte (ESC ! 128).
class TextoTicket {
 public:
  enum class Clase {
    // Written in the printer's text (TextoImpresora).
    kTexto,
    // The texts the accent conversion takes (ConvertirAcentosImpresora),
    // which writes them in the printer's text too.
    kAcentos,
    // Written as they are.
    kControl,
  };
  struct Segmento {
    Clase clase = Clase::kTexto;
    std::string contenido;
    bool operator==(const Segmento&) const = default;
  };

  TextoTicket() = default;
  static TextoTicket Texto(std::string_view utf8);
  static TextoTicket Acentos(std::string_view utf8);
  static TextoTicket Control(std::string_view bytes);

  // Appends; a run of the same class as the last one joins it.
  TextoTicket& operator+=(const TextoTicket& otro);
  friend TextoTicket operator+(TextoTicket a, const TextoTicket& b) { return a += b; }
  bool operator==(const TextoTicket&) const = default;

  bool empty() const { return segmentos_.empty(); }
  const std::vector<Segmento>& Segmentos() const { return segmentos_; }

  // The printer's bytes: each text run converted by its class, every euro
  // sign "€" of a text run replaced by euro (the printer's euro bytes,
  // ObtenerEuroImpresora), control characters (below 32, and 127) of a
  // text run dropped, control runs unchanged.
  //
  // A row (up to a control run holding CR or LF) keeps the columns its
  // layout counted, one a character: a sign the printer's table lacks and
  // prints as more letters ("®" "(R)", "™" "TM", the euro as the
  // currency's text "EUR"), takes the columns beyond its own from the
  // blanks of its row, the nearest run after it first and then before it,
  // each run keeping one blank; a row with no such blanks (a text not
  // laid out to a width) prints the letters whole.
  std::string Bytes(std::string_view euro) const;

 private:
  void Agrega(Clase clase, std::string_view contenido);

  std::vector<Segmento> segmentos_;
};

// ESC ! n, the print mode the following bytes take (0 is the normal mode),
// as a control run.
inline TextoTicket ModoImpresion(unsigned char n) {
  return TextoTicket::Control(std::string{'\x1b', '!', static_cast<char>(n)});
}

#endif  // ZOV_TICKETPRINTER_TEXTO_TICKET_H_
