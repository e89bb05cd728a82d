#ifndef ZOV_STATION_TEXTO_COCINA_H_
#define ZOV_STATION_TEXTO_COCINA_H_

#include <map>
#include <optional>
#include <string>

#include "data/linea_pedido.h"

class Programa;

// What the article query gave for one code: the article's own kitchen
// text, or none (the line keeps its own), or the error its answer raised
// (a code with no article), logged again at every use.
struct TextoCocinaLeido {
  std::optional<std::string> Propio;
  std::optional<std::string> Error;
};

// The answers of the article query kept for one station cycle, by code as
// given; only while Activa (a living TextosCocinaDeUnCiclo). A query that
// failed is not kept.
struct TextosCocinaCiclo {
  bool Activa = false;
  std::map<std::string, TextoCocinaLeido> PorCodigo;
};

// Keeps the answers in `textos` for as long as it lives (one cycle),
// starting empty, and forgets them when it ends, so that an article
// changed between cycles is seen by the next. Raises nothing.
class TextosCocinaDeUnCiclo {
 public:
  explicit TextosCocinaDeUnCiclo(TextosCocinaCiclo& textos);
  ~TextosCocinaDeUnCiclo();
  TextosCocinaDeUnCiclo(const TextosCocinaDeUnCiclo&) = delete;
  TextosCocinaDeUnCiclo& operator=(const TextosCocinaDeUnCiclo&) = delete;

 private:
  TextosCocinaCiclo& textos_;
};

// The text under which an article goes to the kitchen: the article's
// TextoImpresoraRemota from MaestroArticulos (read on Connection1, the code
// bound) when it is neither Null nor empty, unless the article's
// Descripcion or descripciontactil, upper-cased, is "VARIOS"; else `texto`.
// A code with no article, or a failing read, writes "Devuelvetactil "
// followed by the error text to the daily log and gives `texto`. During a
// station cycle (the TextosCocinaCiclo of EstadoEstacion active) each code
// is read once and its answer reused, its log line included. Raises
// nothing.
std::string Devuelvetactil(Programa& p, const std::string& codigo, const std::string& texto);

// What the kitchen reads for a table line: an ingredient's ("W") or a menu
// dish's ("P") own Descripcion, else the article's kitchen text
// (Devuelvetactil), the Descripcion when that reads "VARIOS". Raises
// nothing.
std::string TextoCocinaLinea(Programa& p, const LineaPedido& linea);

#endif  // ZOV_STATION_TEXTO_COCINA_H_
