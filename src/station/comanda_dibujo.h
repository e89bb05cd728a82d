#ifndef ZOV_STATION_COMANDA_DIBUJO_H_
#define ZOV_STATION_COMANDA_DIBUJO_H_

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/page_printer.h"
#include "station/lotes.h"

class Programa;
struct DatosComanda;

// The working state of one kitchen slip while it is laid out (comanda.h),
// shared by its sections and its change blocks, and the elements they all
// print with. Every element first moves Y down and then puts the printer's
// CurrentY at Y × 567; an element that sets no CurrentX prints at the left
// edge, where the line end of the print before it left the position.
// Printer failures are raised to the slip, which ends it. `p` is the
// program whose daily log the claim blocks write to; `datos` must outlive
// the drawer.
class DibujoComanda {
 public:
  DibujoComanda(Programa& p, const DatosComanda& datos, platform::PagePrinter& impresora,
                std::vector<LineaLote> lineas);
  DibujoComanda(const DibujoComanda&) = delete;
  DibujoComanda& operator=(const DibujoComanda&) = delete;

  Programa& p() { return p_; }
  const DatosComanda& datos() const { return datos_; }
  platform::PagePrinter& impresora() { return impresora_; }

  // The slip's copy of the order's lines; the sections set Impreso here.
  std::vector<LineaLote> lineas;
  // The vertical position in centimetres.
  double Y = 0;
  // The base size the printer took and the sizes derived from it.
  double grande = 0;
  double mediano = 0;
  double normal = 0;
  // Lines printed so far (a modification counts twice).
  int16_t impresas = 0;
  // The queue ids taken up by the slip, "#"-joined; the claim blocks log it.
  std::string IdsImpresos;

  // CurrentX = x, CurrentY = Y × 567.
  void Situa(double x);
  // "#" and the id appended to IdsImpresos.
  void AnadeId(int64_t id);
  // A section dealt with the line (printed it, or left it out on purpose):
  // its rows, all those a grouped line stands for, are in Atendidas.
  void Atiende(const LineaLote& linea);
  std::set<int64_t> Atendidas;

  // Writes a line of the slip's trace to the daily log, or keeps it in
  // Retenidas while that points to a list, for the caller to write.
  void Registra(const std::string& texto);
  std::vector<std::string>* Retenidas = nullptr;

  // An article line: Y + 0.5, normal size, not bold, at the left edge; then
  // TextoArticulo.
  void LineaArticulo(const LineaLote& linea, const std::optional<std::string>& prefijo,
                     bool registra = false);
  // The article text (TextoMenu before a menu dish's), after the prefix and
  // two blanks, printed where the printer stands, split over two lines when
  // it does not fit the page width; the second part indented under the
  // text. The split and the line height are left in the TextosImpresora of
  // `datos`. With `registra`, the text and the printed first line also go
  // to the daily log.
  void TextoArticulo(const LineaLote& linea, const std::optional<std::string>& prefijo,
                     bool registra = false);
  // One line at 1 cm per non-empty part of a "#"-joined extras text.
  void Extras(const std::string& extras);
  // "> " and the modifier at 1 cm, for each modifier that is not empty (nor
  // "0" with `sin_ceros`). With `registra_primero`, "calificador1" goes to
  // the daily log before the first modifier's line.
  void Calificadores(const std::array<std::string, 5>& calificadores, bool sin_ceros = false,
                     bool registra_primero = false);
  // A course heading half a centimetre down, in medium bold ARIAL half a
  // centimetre from the left, with a 10 cm rule half a centimetre below Y;
  // leaves the normal size, not bold, the font name ARIAL.
  void TituloGrupo(const std::string& nombre);

 private:
  // The height of one slip line in the font in force: the printer's
  // TextHeight of the text the slip has always measured, / 230. Measured
  // once per font of the slip: it depends on nothing else.
  float AltoLinea();

  Programa& p_;
  const DatosComanda& datos_;
  platform::PagePrinter& impresora_;
  // The last height measured and the font it was measured in.
  struct AltoMedido {
    std::string fuente;
    double tamano = 0;
    bool negrita = false;
    float alto = 0;
  };
  std::optional<AltoMedido> alto_;
};

std::array<std::string, 5> CalificadoresDe(const LineaLote& linea);

// The non-empty parts of a "#"-joined extras text, each as it prints: a
// blank, the portion word ("Porc.1", "Porc.2" or none), the sign's word
// (SignoCalificador), a blank and the extra's name. Shared by the page
// slip and the ESC/POS slip.
std::vector<std::string> TextosExtras(const std::string& extras);
std::array<std::string, 5> CalificadoresAnterioresDe(const LineaLote& linea);

#endif  // ZOV_STATION_COMANDA_DIBUJO_H_
