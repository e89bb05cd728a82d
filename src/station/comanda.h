#ifndef ZOV_STATION_COMANDA_H_
#define ZOV_STATION_COMANDA_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/page_printer.h"
#include "salesrules/documento_impresion.h"
#include "station/lotes.h"

// The twips in a centimetre, the unit of the slips' layout.
inline constexpr double kTwips = platform::kTwipsPerCentimetre;

class Programa;
struct AjustesCocinaEstacion;
struct AjustesDocumentos;
struct AjustesFijadosAlLeer;
struct AjustesGlobalesDatos;
struct GruposPlatoDatos;
struct TextosImpresora;

// The kitchen slip of one batch order for one kitchen printer, laid out on
// a page printer: the head (place, take-away banner, table and zone,
// diners, time and date, waiter, order number), the new lines under their
// course headings, a rule of underscores, the change blocks (cancelled,
// modified, claimed lines, next courses: comanda_bloques.h), a rule of
// asterisks, the lines without a known course, the foot.

// The settings and program-wide state the slip reads, and the fitted-line
// results it writes, looked up by the caller.
struct DatosComanda {
  // TamanoCocina, CocinaNombre, CocinaLugar, CocinaDesde, CocinaLlevar.
  const AjustesCocinaEstacion& cocina;
  // TextoMenu, TextoMenuSinMen.
  const AjustesDocumentos& documentos;
  // PedidosActivos.
  const AjustesGlobalesDatos& globales;
  // CocinaAgrupacion.
  const AjustesFijadosAlLeer& fijados;
  // The course types, for the headings.
  const GruposPlatoDatos& grupos;
  const EnvioCocinaVentana& envio;
  TextosImpresora& textos;
};

struct ResultadoComanda {
  // At least one line of the order was printed on the slip.
  bool HayLineasImpresas = false;
  // The printer took the document (EndDoc succeeded). Only then may the
  // caller mark the rows the slip took up (marcado.h); otherwise nothing
  // of the slip came out and its lines are to print again, whole.
  bool Aceptada = false;
  // The rows the slip took up that no section printed (a kind of line or
  // a state no section knows), in line order: the caller logs them as
  // given up once the printer accepted the slip.
  std::vector<int64_t> SinImprimir;
  // The printer's error when the slip did not come out; empty otherwise.
  std::string Error;
  // The slip was dropped before it went out because `sale` said no.
  bool Retenida = false;
};

// Prints, on `impresora` (the kitchen printer made current by the caller),
// the slip of the order's lines that are not printed yet, for the
// preparation place `lugar`, `espacio_cab` cm below the top edge (when
// above 0) and with `espacio_pie` half centimetres of foot (when above 0),
// and ends the document. Reads `datos` and writes its TextosImpresora
// (texto_impresora.h); the time printed is that of the clock of `p`. The
// order and its rows are not changed: the caller marks them once Aceptada.
//
// A failing printer operation, EndDoc's refusal included, writes "Error"
// and "ImprimirCocinaPantallaPruebas" followed by the error text to the
// daily log of `p`, drops the document (KillDoc) unless the printer
// already did, and gives Aceptada false with the error's text. Raises
// nothing. With `reintento` (the printer refused before and the caller
// reported it), the slip's daily log lines are written only once the
// printer accepted it, and a refusal writes nothing to the log.
// With `sale`, it is asked right before the document ends: on false the
// document is dropped (KillDoc), nothing is logged, and Retenida is true.
ResultadoComanda ImprimirCocinaPantallaPruebas(Programa& p, const DatosComanda& datos,
                                               platform::PagePrinter& impresora,
                                               int16_t espacio_cab, int16_t espacio_pie,
                                               const std::string& lugar, const PedidoLote& pedido,
                                               bool reintento = false,
                                               const std::function<bool()>& sale = {});

// A number of the slip (a line's quantity, the diners, the order number)
// as it prints; "?" for one no text can show (infinite, or not a number),
// so the line and the rest of its order still print.
std::string TextoNumeroComanda(double cantidad);

// The word of an extra's sign: " Sin" for "-", " Con" for "+", "" for any
// other text.
std::string SignoCalificador(const std::string& signo);

#endif  // ZOV_STATION_COMANDA_H_
