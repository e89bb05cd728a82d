#ifndef ZOV_KITCHEN_COMANDA_PAGINA_H_
#define ZOV_KITCHEN_COMANDA_PAGINA_H_

#include <cstdint>
#include <string>
#include <vector>

#include "kitchen/comanda_cocina.h"
#include "platform/page_printer.h"

// The kitchen slip `comanda` of one kitchen printer on the page printer
// NombreImpresora, made the current one (ServiciosComanda::ImpresoraPagina)
// when it is not yet, for the current table of the sales session. A name that is not
// installed prints nothing anywhere (never on the default printer) and is
// reported as below, the place's lines left undelivered.
//
// The slip takes the lines of LineasMesa whose places name `Lugar`
// (LugarEnLista) and that the line store does not mark sent (EstaEnCocina;
// a line it cannot read counts as not sent): a header (title, take-away or
// eat-in banner, preparation time, table, diners, waiter with time and
// date, order number), then the lines course by course in the order of
// GruposPlato, the asterisk rule and the lines without a course
// (ReparteSecciones), each with its modifiers, and the foot "-" after
// EspacioCab / 2 cm more. A text too wide for the page goes on as many
// further lines as it needs, indented under the article. LineasMesa is
// copied into CopiaLineasMesa first.
//
// When the place has nothing unsent while nothing of the order is new (no
// line with a place other than "0" has Cocina clear) and `NombreImpresora`
// takes next-course requests (SiguientesPlatos, or the place of its
// kitchen printer), the request slip: the header, "SIGUIENTES PLATOS", a
// rule and ">" after EspacioPie cm. Otherwise nothing is printed and no
// document begun.
//
// True when an order line was printed. Each call prints one whole document.
// A failing step is logged as "imprimirCocina" and its description and the
// slip goes on; an article whose own line failed is left undelivered
// (LineaNoEntregada). A printer that refused the document (its end
// failed), or that took nothing at all, is logged the same way and
// reported in the message list as "No se pudo imprimir en <printer> la
// mesa <table>: <description>", and the slip's lines are left undelivered.
// Reads only: nothing is marked sent. Raises nothing.
// The place (`Lugar`) is the slip's, its take-away and re-send ("REENVIO
// para " and the place) too; everything it asks of the house goes through
// `servicios`.
bool imprimirCocina(const ComandaCocina& comanda, ServiciosComanda& servicios,
                    const std::string& NombreImpresora, int16_t EspacioCab, int16_t EspacioPie);

// The page slips' shared pieces.

// Where the slips' and chits' rules end: 10 cm, in twips.
inline constexpr double kFinReglaPagina = 5670;

// Sets the point size, unless it is below 1: a kitchen size of -1 or 0
// applied as it stands keeps the size in force. Other values the printer
// refuses raise as the printer does.
void TamanoPagina(platform::PagePrinter& impresora, double puntos);

// `texto`, trimmed, cut into the lines that each fit `ancho` twips from X 0
// in the printer's current font: the first as it is, each further one
// after `sangria`. A line breaks after its last blank when that lies beyond
// the first third of what was left, else after its last character that
// fits; every line takes at least one character, so nothing of the text is
// lost however narrow the page. A text that fits gives one line; "" gives
// {""}. Printer measuring errors reach the caller.
std::vector<std::string> PartirTextoEnLineas(const platform::PagePrinter& impresora,
                                             const std::string& texto, double ancho,
                                             const std::string& sangria);

#endif  // ZOV_KITCHEN_COMANDA_PAGINA_H_
