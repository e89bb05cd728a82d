#ifndef ZOV_CORE_VISOR_H_
#define ZOV_CORE_VISOR_H_

#include <functional>
#include <string>

class Programa;

// The customer display's settings (p.Parte<AjustesVisor>()), filled from
// the local parameters VISOR and VISOR_TIPO at start-up.
struct AjustesVisor {
  explicit AjustesVisor(Programa&) {}

  // A display is present; EscribeVisor switches it off when it fails.
  bool VisorActivo = false;
  // The port or file the display's text is written to, opened as a file:
  // a port name ("COM3", "LPT1", through the installation's port map) or a
  // path the Windows way.
  std::string Visor;
  // The display's model: "1" takes two lines of 20 characters after its
  // control codes, any other model plain text.
  std::string VisorTipo;
  // The display's full writer, by display type, which the sales screen's
  // folder installs; EscribeVisor hands every text to it once it is set.
  std::function<void(const std::string&)> Escritor;
};

// The display's codes before the two lines of a model "1" display: ESC "@",
// which initialises the display, clearing it and putting the cursor at the
// start of the first line; the 40 characters then fill both lines.
inline constexpr char kCodigosVisorTipo1[] = "\x1B@";

// Writes a text of up to 40 characters to the customer display, when
// VisorActivo: through Escritor when it is set (its errors reach the
// caller as that writer says). Without it (a program without the sales
// screen): A text of 40 asterisks is written as 40 blanks. Model "1"
// gets kCodigosVisorTipo1 and then the text cut or filled with blanks to
// exactly 40 characters (the first 20 on the upper line, the next 20 on the
// lower); other models get the text as it is. The text goes as
// Windows-1252 bytes, the port's line settings left as they are. Any error
// switches VisorActivo off; nothing is reported and nothing is raised.
void EscribeVisor(Programa& p, const std::string& texto);

#endif  // ZOV_CORE_VISOR_H_
