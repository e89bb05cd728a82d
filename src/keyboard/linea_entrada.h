#ifndef ZOV_KEYBOARD_LINEA_ENTRADA_H_
#define ZOV_KEYBOARD_LINEA_ENTRADA_H_

#include <string>

#include "salesrules/tarifas.h"

class Programa;
struct BotonArticulo;

// The entry line's own helpers, shared by the article entry and the
// line-modify key: abandoning an entry, the modifier hand-over into the
// pending modifiers or into the current line, and the tariff price of an
// article being entered.

// Abandons the entry: TxtDescripcion's caption and the texts of
// txtCantidad and txtPrecio become empty (TxtCodigo stays), and so do the
// pending modifiers and the failure of its tariff price, so that the next
// line never carries an abandoned entry's modifiers nor is refused for its
// price. Each step logged as "borrarlinea" and its description and the
// next one run.
void borrarlinea(Programa& p);

// Pending modifier i (1 to 5) takes entry i of CalificadoresElegidos. Each
// copy logged as "añadecalificadores" on failure and the next one run.
void anadecalificadores(Programa& p);

// Modifier slot i (Calificador1 to Calificador5) of the LineasMesa element
// at the grid cursor takes entry i of CalificadoresElegidos; only the line
// in memory changes. A cursor outside LineasMesa logs each of the five
// copies as "AñadeCalificadores2" and changes nothing.
void AnadeCalificadores2(Programa& p);

// An article record's ten prices as the tariff lookup takes them, each
// written as text in the regional format.
PreciosTarifa PreciosDe(const BotonArticulo& articulo);

// The tariff price of an article being entered: damepreciotarifa with the
// day type in LblTarifa's caption, the current place's four schedules
// (SesionVenta's TarifaMesa ...), the tariff chosen by hand and the prices.
std::string PrecioTarifaEntrada(Programa& p, const PreciosTarifa& pvp);

// The line writer's check before it records the entry line: a price
// PrecioTarifaEntrada could not work out (TarifaVigente::ErrorPrecio set,
// txtPrecio still holding the "0" it gave, not a price the person typed
// since) is never recorded. Such an entry is refused: "No se graba " the
// description ": no se puede calcular su precio en la mesa " MesaActual
// " (" the error ")" on the message list and in the daily log, and the
// entry abandoned (borrarlinea). True when it was refused.
bool RechazaEntradaSinPrecio(Programa& p);

#endif  // ZOV_KEYBOARD_LINEA_ENTRADA_H_
