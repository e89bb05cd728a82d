#ifndef ZOV_TICKETPRINTER_QR_DOCUMENTO_GRAFICO_H_
#define ZOV_TICKETPRINTER_QR_DOCUMENTO_GRAFICO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/page_printer.h"

class Programa;

// Pictures on the page printer, for the QR and the logo printed with it.
// The page printer draws texts and lines only, so a picture is drawn as
// runs of half-point lines, one row of lines every half point, each run one
// colour of the picture; white is the paper and is not drawn.

// A Windows bitmap read whole: its pixels row by row from the top, each a
// colour as the page printer takes it (red in the low byte).
struct MapaBits {
  int ancho = 0;
  int alto = 0;
  std::vector<platform::Color> pixeles;

  platform::Color Pixel(int x, int y) const {
    return pixeles[static_cast<size_t>(y) * static_cast<size_t>(ancho) + static_cast<size_t>(x)];
  }
};

// Reads an uncompressed Windows bitmap of 1, 4, 8 (with palette), 24 or 32
// bits a pixel, stored bottom-up or top-down, from its bytes. Raises the
// runtime's Error(481, "Invalid picture") for anything else, a truncated
// file included.
MapaBits LeeMapaBits(const std::string& bytes);

// The picture primitive of the designed documents and the QR footer: the
// bitmap at Ruta (the program's path text) drawn on the printer, its top
// left corner at Columna x 567 and Fila x 567 twips, Alto x 567 twips wide
// and Largo x 567 twips high when both are non-zero, and otherwise at its
// own size, 15 twips a pixel as the screen shows it. It first logs "Col c
// Fila f Largo l Alto a Ruta r" (numbers with a decimal comma). A picture
// is read from the installation's folders only: a relative name is taken
// in the program folder, and a path that leads outside it is refused as
// one not found. The printer's current position stays where it was. A
// picture that cannot be read or drawn logs "error al imprimir grafico .
// Ruta logo " followed by Ruta, " ." and the error's description, and
// returns: never raises.
void ImprimirGrafico(Programa& p, platform::PagePrinter& impresora, double Columna, double Fila,
                     double Largo, double Alto, const std::string& Ruta);

#endif  // ZOV_TICKETPRINTER_QR_DOCUMENTO_GRAFICO_H_
