#ifndef ZOV_TABLES_MESA_ACTUAL_H_
#define ZOV_TABLES_MESA_ACTUAL_H_

#include <optional>
#include <string>
#include <vector>

class Programa;
struct MesaEnCurso;
namespace platform {
class Recordset;
}

// Making a table current (SesionVenta, data/sesion_venta.h): its header,
// its lines, the kitchen-information lines taken out, the ticket grid and
// its cursor. Every road that puts a table on the sales screen goes
// through cambiomesa; roads that only re-read the current table call
// AbrirMesa and CargarMesa (carga_mesa.h) themselves.

// MesaActual := mesa; AbrirMesa; CargarMesa (with `lineas_orden`, the
// lines a close order names, only those; empty: every line); BorrarOrdenesCocina (with
// BotonCocina on, the type "I" lines leave LineasMesa and the store);
// after such a removal SiguienteLinea is the remaining lines + 1, so the
// next line never leaves a hole; the table shown (MuestraMesaActual); the
// grid refilled (the slot Cargagrid);
// LineaActualGrid := SiguienteLinea - 1; the cursor placed (Colocacursor).
// Each statement is trapped: any error first stops the window's timer
// (fpBtn4_Click); a lost connection logs "No hay conexion con base de
// datos Carga mesa", posts kAvisoSinConexion, waits a second, recovers and
// runs the statement again; any other error is logged as its description
// and "-cambiomesa", and the next statement runs. The table is made
// current with `camarero` (AbrirMesa), by default the waiter chosen at
// this screen.
void cambiomesa(Programa& p, const std::string& mesa,
                const std::vector<std::string>& lineas_orden = {},
                const std::optional<std::string>& camarero = std::nullopt);

// The screen's own table read again as the store holds it (cambiomesa of
// MesaActual), after a road of another table at work changed it there.
void RecargaMesaEnPantalla(Programa& p);

// The sales window, when there is one, shows the current table:
// lblMesaActual "MESA " and MesaActual, LblZona "de " and the zone's name
// (LugarServicio). cambiomesa runs it once the table is read.
void MuestraMesaActual(Programa& p);

// Reads the table's header (stored command Mesas) into the session: the
// waiter OperadorMesa always ("" for Null); for an open table
// OperadorActual ("1" for Null), ComensalesMesa ("0" for Null; "1" is
// "0" on the default bar table) and the opening time and date (now and
// today for Null); for
// every table, open or free, its own customer and discount ("0" and 0 when
// its row names none); then the place's name, code, tariffs, the
// document kinds of F1/F8/F12 ("F" 0, "A" 2, anything else 1), MesaImpresa
// and MesaCambiada, the place's series into AjustesVenta::Serie when
// SeriePorLugares is on and it is not Null, the operator's name, and the
// open time on LblTiempoMesa (when the main window exists). A table that is not open keeps the
// previous table's open-only values, with ComensalesMesa "0". Each statement is trapped: a lost
// connection posts kAvisoSinConexion, waits a second, logs "AbrirMesa" and the description,
// recovers and runs it again; any other error is logged as "AbrirMesa " and the description,
// posts "Error al abrir mesas \r" and the error in plain words (MotivoLlano; TipoMensaje 1) and
// the next statement runs, so a code without a row posts one message per column. Last, the waiter
// the table is made current with, `camarero` (by default the one chosen at this screen,
// OperadorElegido; "" none), becomes its OperadorMesa, and its OperadorActual too when the table is
// free or open under no waiter; the screen's chosen waiter is only read.
// On the screen's roads (no `camarero` handed) with none chosen, an open
// table is served by its own waiter: the header's, or when the header
// names none ("", "0", Null or no number) the first of its lines in the store that
// names one; it becomes OperadorMesa and, for a header of none,
// OperadorActual too. A free table is served by none, whatever waiter
// last closed it. On those roads the waiter label Label2 shows the name
// of OperadorMesa (blank for none); a `camarero` "" handed keeps the
// header's waiter and leaves the label.
// With `cabecera`, the header's row is handed there instead of closed, for
// a road that reads it next.
void AbrirMesa(Programa& p, const std::string& mesa,
               const std::optional<std::string>& camarero = std::nullopt,
               platform::Recordset* cabecera = nullptr);

// A table at work for a road of no screen (a print-station order): `m`
// becomes the table `mesa` as cambiomesa makes it current with no waiter
// ("" handed): its header read as AbrirMesa reads it, its lines as
// CargarMesa loads them (`lineas_orden` as there), the kitchen-information
// lines taken out (BorrarOrdenesCocina), the cursor after the last line.
// The prices are brought to cents and, with ControlTiempoMesas, the timed
// lines re-priced (RecalculaMesa), as the screen's grid does. The place's
// series is kept in the header (LugarMesa::SerieLugar) and no setting is
// written; nothing of the screen is read or changed: its
// table, grid, labels and group entry stay as they are. Each statement is
// trapped as in cambiomesa (without the window's timer).
void CargaMesaEnCurso(Programa& p, MesaEnCurso& m, const std::string& mesa,
                      const std::vector<std::string>& lineas_orden = {});

// The new operator when CambiaOperAbre is on and it is not "0", else the
// table's.
// Only tests call it: no road of this program asks it.
std::string DameOperadorApertura(Programa& p, const std::string& operador_mesa,
                                 const std::string& operador_nuevo);

#endif  // ZOV_TABLES_MESA_ACTUAL_H_
