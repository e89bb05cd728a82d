#ifndef ZOV_KITCHEN_DESPACHO_COCINA_H_
#define ZOV_KITCHEN_DESPACHO_COCINA_H_

#include <cstdint>
#include <string>

class Programa;
struct ParaLlevarEnvio;
struct LoteImpresora;

// Which route each kitchen and office printer of the sales screen's send
// takes, for the current table (SesionVenta::MesaActual, LineasMesa).
//
// A kitchen printer is a port when RutaDe gives Puerto for its name,
// remote computer and virtual port; a kitchen display when its name,
// upper-cased, is "PANTALLA"; otherwise the installed printer whose device
// name equals its name (both upper-cased): the page printer with
// CocinaWindows, the raw spooler without.
//
// Every route call is guarded on its own: a route that raises, and a
// printer that is neither a port, a display nor installed, writes one line
// to the daily log (the dispatch's name and the description) and one entry
// to the message list, "No se pudo imprimir en <printer> la mesa <table>:
// <description>", and the next printer still gets its slip. The lines of
// a kitchen printer's place that it did not get are left undelivered
// (entregas_cocina.h); the routes that trap their own failures say which
// lines they missed. Port slips and page-printer slips of one send are
// kept PausaImp + 1000 ms apart on the program's clock.

// The send to every kitchen printer with lines of its place, in the order
// of ImpresorasLotes (a printer that is a port and also installed gets
// both slips); then, while TodoEnviadoCocina is false, the office slip on
// each office printer (ImprimeOffice), or, when nothing was new, the
// next-courses request (ImprimeOffice and SiguiPlatosOffice). Every route
// takes the send's take-away `llevar`, and the kitchen slips whether they
// are a re-send (ReenvioCocina); without them, the setting and the window's
// answer as they stand (ParaLlevarDe), and no re-send. Raises nothing.
void DespacharImpresorasCocina(Programa& p);
void DespacharImpresorasCocina(Programa& p, const ParaLlevarEnvio& llevar, bool ReenvioCocina);

// The send with one slip per item: only the port printers with lines of
// their place (ImprimirCocinaPuertoPartes), no pause; a port that fails is
// reported as above, logged as "ImprimirCocinaPuertoPartes", and the items
// its slips did not carry stay undelivered; then the office slips
// while EstaTodoImpreso is false and ImprimeOffice is on, an installed
// office printer always on the page printer; the take-away as above.
// Raises nothing.
void DespacharImpresorasCocinaPuertos(Programa& p);
void DespacharImpresorasCocinaPuertos(Programa& p, const ParaLlevarEnvio& llevar);

// Some line of LineasMesa, sent or not, names the printer's place as one
// whole code of its "#"-list (LugarEnLista); an empty place names nothing.
bool HayLineasParaLugar(Programa& p, const LoteImpresora& lote);

// The name does not begin with "LPT" or "COM" (capitals, as office entries
// are written).
bool EsImpresoraNoPuerto(const std::string& nombre);

// The name is one of the office printers (PuertoOffice), compared
// upper-cased.
// Only tests call it: the office walk of the send takes the entries of
// PuertoOffice themselves, and each passes this test.
bool EsImpresoraOffice(Programa& p, const std::string& nombre);

// The device name of the first installed printer whose name, upper-cased,
// is `nombre` upper-cased; "" when none is.
std::string ImpresoraInstalada(Programa& p, const std::string& nombre);

// Makes the installed printer of that name the current page printer
// (ImpresoraPagina); raises Error(kPrinterError) when it is not installed or
// cannot be opened, so a slip is never drawn on another printer.
void HazImpresoraActual(Programa& p, const std::string& nombre);

#endif  // ZOV_KITCHEN_DESPACHO_COCINA_H_
