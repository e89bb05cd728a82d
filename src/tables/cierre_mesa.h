#ifndef ZOV_TABLES_CIERRE_MESA_H_
#define ZOV_TABLES_CIERRE_MESA_H_

#include <string>
#include <vector>

class Programa;

// Closing a table, and whether there is anything on it.

// Logged, after "Mesa " and the table's code, when a table about to be
// freed holds a line in the store: it stays open.
inline constexpr char kAvisoMesaSigueAbierta[] =
    " con lineas en la base: no se cierra, sigue abierta";

// Marks the table closed once its order is gone, in one transaction of the
// main connection that first reads whether the store holds a line of it:
// when it does (another terminal put one on it since this screen read it),
// nothing is written, kAvisoMesaSigueAbierta is logged, the table stays
// open and, when it is MesaActual, the screen reads it again (CargarMesa,
// the grid, its cursor); false then. Otherwise HoraPreparacion emptied;
// an open table gets MesaAbierta off, OperadorMesa as its operator, the
// present date and time and no prepayment (and, with ArticulosTemporal,
// HoraFin "SinHora" and Avisado off); every table then loses its order
// number, customer, discount, modified and VAT-off marks, and MesaCambiada
// is cleared once committed; true. Its lines, printed mark, document
// number and diners stay. Any error first stops the window's timer
// (fpBtn4_Click); a lost connection recovers and runs the statement again;
// any other error is logged as "cierra mesa" and its description, rolls
// back what the transaction wrote and answers false.
bool CierraMesa(Programa& p, const std::string& mesa);

// CierraMesa for a table whose collection reset its header in the sale's
// own transaction (ReseteaMesaCobrada), which already wrote every value
// CierraMesa writes: only the session's part is left, HoraPreparacion
// emptied and MesaCambiada cleared; the store is neither read nor written.
void CierraMesaCobrada(Programa& p);

// True when LineasMesa holds no line; also, logged as "estalamesavacia"
// and the description, when it was never filled.
bool estalamesavacia(Programa& p);

// True when the line store holds no line of the table (a sum of Null; a
// table whose lines add up to 0 is not empty). When it has lines whose sum
// differs from the screen's at two decimals, the table is reloaded
// (CargarMesa, with `lineas_orden` the lines of the close order it is
// loaded for, the slot Cargagrid, LineaActualGrid = SiguienteLinea - 1).
// A lost connection logs "TavaciaMesa" and the description, recovers and
// runs the statement again; any other error logs the same, posts it
// (TipoMensaje 1) and goes on. An error while testing the sum answers
// false: a table that could not be looked at is never taken for empty.
bool TavaciaMesa(Programa& p, const std::string& mesa,
                 const std::vector<std::string>& lineas_orden = {});

// False when a line of LineasMesa meant for a place (LugarPreparacion not
// "0") has not been sent to the kitchen; true otherwise, also without
// lines. The code is not used. Reads memory only.
// Only tests call it: the roads ask TavaciaMesa or estalamesavacia.
bool EstaMesaEnviadaCocina(Programa& p, const std::string& mesa);

// Deletes every line of the table from the store; an error is logged as
// its description and "-BorrarContenidoMesa".
void BorrarContenidoMesa(Programa& p, const std::string& mesa);

#endif  // ZOV_TABLES_CIERRE_MESA_H_
