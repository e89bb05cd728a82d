#ifndef ZOV_KITCHEN_AVISOS_CAMBIO_H_
#define ZOV_KITCHEN_AVISOS_CAMBIO_H_

#include <cstdint>
#include <string>

#include "data/linea_pedido.h"
#include "platform/database.h"

class Programa;

// The notices of an edited line that the kitchen already has, sent by the
// line editor: which kitchen printers, kitchen screens and office printers
// hear of it, and by which route. The kitchen printers (ImpresorasLotes)
// are walked in list order; an entry takes the line when one whole code of
// the line's places, upper-cased, is its place code upper-cased
// (LugarEnLista), and then gets, by the first route that applies:
// - a port (RutaDe of its name, remote computer and virtual
//   port): the port chit;
// - a kitchen screen (name "PANTALLA" in any case): the screen's rows
//   (pantalla_cambios.h);
// - an installed printer of its name (any case): with CocinaWindows that
//   printer becomes the current page printer for the page chit, else the
//   raw spooler chit.
// The office copy goes to every PuertoOffice entry (a name not beginning
// "LPT" or "COM" exactly, EsImpresoraNoPuerto, is looked up among the
// installed printers) only while ImprimeModifOffice is on, the line's place
// is not "0" and EstaEnListaLugares does not exclude it.
//
// Each entry is served under its own trap, so one printer that fails does
// not keep the others from the notice: its failure, and an entry of the
// line's place that is no port, no screen and no installed printer, is
// logged as the routine's name and the description and put on the message
// list as "No se pudo imprimir en <printer> la mesa <table>: <description>"
// (the editor's Mesa). Routes that trap their own errors report them their
// own way. The walk holds ImpresionEnCurso.

// The editor deletes one line the kitchen has (its Grupo, CodigoFamilia and
// number read from the line store): "Se procede a mandar un este producto
// en negativo a la cocina." on the message list, the cancellation to the
// entries of AuxCocina and to the office, "Producto Anulado en cocina .
// Correctamente" when every route took it, the row of Anulaciones
// (GuardarAnulaciones: Producto, AuxCocina, not printed, sent to the place
// only when every route took it, PVP, the family's name) and the line deleted from the store (Mesa,
// CodigoInterno). The chits print the editor's Cantidad and Producto. A
// failing message, look-up or delete reaches the caller; a failing route
// does not (see above).
void AnularLineaEnCocina(Programa& p, std::string& Grupo, std::string& CodigoFamilia,
                         int32_t& NumeroLinea);

// The editor deletes a whole order none of whose lines is printed: each of
// RecordCount rows of `Lineas` from its current row on (the table's lines
// sent to the kitchen) gets the cancellation with its own places, course
// group, quantity, description, line number and modifiers, which are left
// in CalificadoresElegidos 1 to 5 for the chits; its kitchen-screen row is
// found by the row as read (AvisaLineaAnulada), so the lines may have left
// the store already. "Se procede a mandar este
// producto en negativo a su lugar de preparación." goes to the message list
// once (AnotaMensaje). Writes no Anulaciones row and deletes nothing; the
// record set is left after its last row. A missing field reaches the
// caller.
void AnularLineaLugarPreparacion(Programa& p, platform::Recordset& Lineas);

// The cancellation of one line the kitchen has, told after the line editor
// has taken it from the store: to the entries of its LugarPreparacion and
// to the office as above, the chits printing its Grupo, Cantidad (as the
// grid shows it) and Descripcion, its modifiers left in
// CalificadoresElegidos 1 to 5 for them, and its kitchen-screen row found
// by its Nlinea, Codigo, Grupo and modifiers as given, not read from the
// store. Puts no message of its own and writes no Anulaciones row. True
// when every route of its places and of the office took it; a route that
// fails is reported as above and never raises. The walk holds
// ImpresionEnCurso.
bool AvisaLineaAnulada(Programa& p, const LineaPedido& linea);

// After the editor's modifiers or course form changed the line
// (CodigoInterno of Mesa): nothing when the stored line was never sent to
// the kitchen; otherwise "Producto Modificado en cocina . Correctamente"
// (AnotaMensaje) and the modification, with the stored line's course group
// and the editor's Cantidad and Producto, to the ports of its stored places
// and the screens and installed printers of AuxCocina, then the office. A
// line not in the store reaches the caller.
void ModificarLineaLugarPreparacion(Programa& p);

// The line editor's row of Anulaciones for a cancelled line: the editor's
// CamareroActual and Cantidad, the first 75 characters of Descripcion,
// today and the time now, the two flags ("-1" or "0"), LugarServicio Lugar
// when ImpresoLugar else "NO", the first 20 characters of
// AuxDefinicionMesaActual + " de " + AuxLugarServicio, Pvp, Z "0", the
// first 20 characters of Familia and this till (CajaDefecto). When the
// database refuses a value as too long for its column the column
// Lugarservicio is widened to 200 characters and the row written again,
// once. Never raises: any other failure, or a second one, puts "Fallo al
// guardar Anulaciones", a carriage return and the description on the
// message list.
void GuardarAnulaciones(Programa& p, const std::string& Descripcion, const std::string& Lugar,
                        bool Impreso, bool ImpresoLugar, const std::string& Pvp,
                        const std::string& Familia);

// The same row with the quantity of the line it logs, for a caller that
// writes it inside its own transaction: the one widening and retry as
// above, but any other failure, or a second one, reaches the caller, and
// then no row has been written.
void GrabaAnulacionLinea(Programa& p, const std::string& Cantidad, const std::string& Descripcion,
                         const std::string& Lugar, bool Impreso, bool ImpresoLugar,
                         const std::string& Pvp, const std::string& Familia);

#endif  // ZOV_KITCHEN_AVISOS_CAMBIO_H_
