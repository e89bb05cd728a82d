#ifndef ZOV_STATION_PAGINA_PRUEBA_H_
#define ZOV_STATION_PAGINA_PRUEBA_H_

#include <string>

#include "platform/datetime.h"
#include "platform/page_printer.h"

class Programa;
struct LoteImpresora;

// The test page that the kitchen printers installed as page printers get
// when the program starts.

// Whether the printer's place is one of those listed in `lista` (the
// setting InicImpRemot): its Codigo occurs, with the same case, anywhere
// inside the text, so "1" is found in "10" and an empty Codigo in any
// text. Nothing is listed in an empty text.
bool LugarEnListaInicio(const std::string& lista, const LoteImpresora& lote);

// Prints the test page on `impresora` and ends the document, in ARIAL
// bold: "Inicializando impresora " + nombre, the date of `ahora` as
// "dddd ddd-mmmm-yyyy" (Spanish names) and its time as "hh:mm", each line
// below the one before by its height, from Y 0, at X 567 (a tenth of the
// page's width when that is less). The size is 12 points, or the largest
// below it by half points (6 at least) at which every line fits the
// page's width. The printer's errors reach the caller.
void ImprimePaginaInicio(platform::PagePrinter& impresora, const platform::DateTime& ahora,
                         const std::string& nombre);

// For each kitchen printer of ImpresorasLotes in list order whose place is
// listed in InicImpRemot, and each installed printer, in the order listed,
// whose device name upper-cased equals the kitchen printer's Impresora
// upper-cased: that printer becomes the current page printer
// (ImpresoraPagina) and gets the test page under its name upper-cased.
// Nothing at all when InicImpRemot is empty; a port or a name no installed
// printer has gets nothing. An error of one printer drops its page, is
// logged as "InicializaImpresoras " + its name + " " + the description,
// and the next printer goes on: the program's start never stops on it.
void InicializaImpresoras(Programa& p);

#endif  // ZOV_STATION_PAGINA_PRUEBA_H_
