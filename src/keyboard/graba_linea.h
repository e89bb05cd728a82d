#ifndef ZOV_KEYBOARD_GRABA_LINEA_H_
#define ZOV_KEYBOARD_GRABA_LINEA_H_

#include <string>

#include "data/entorno_datos.h"

class Programa;
struct SesionVenta;
class FrmVentasTactilSuper;

// The line writer: the line prepared in the entry controls of the main
// window and in the entry fields of SesionVenta becomes a line of the
// current table, in the line store, in LineasMesa, in the ticket grid, on
// the pole display and on the camera feed.

// Lowers the article's day stock by the units one sale takes, times the
// quantity (the quantity and the article code, in that order); a negative
// quantity gives stock back.
inline const ComandoAlmacenado kModificaStockDia{
    "ModificaStockDia",
    "UPDATE MaestroArticulos SET StockActualDia = StockActualDia - (cantidadrestardia * ?) WHERE "
    "codigo = ?",
    1};

// True when texto begins with the invitation text TInvitacion, letters
// compared without regard to case; an empty TInvitacion means that there
// is no invitation, so no text is one.
bool EsInvitacion(Programa& p, const std::string& texto);

// Raises by one the quantity of the first line of type "K" of LineasMesa
// that is below its capacity (the number in braces at the start of its
// description), its amount with it, in memory and in the table's line
// store. Errors, and a line the store no longer holds (another till took
// it), are logged as "ModificaSiEsNecesario" and the description.
void ModificaSiEsNecesario(Programa& p, const std::string& mesa);

// The grid and the entry once a new line is in LineasMesa[SiguienteLinea]:
// the line in its row, carrying the cursor mark alone, shown; SiguienteLinea
// and the cursor moved on; the entry line and the pending modifiers
// cleared.
void MuestraLineaGrabada(Programa& p, FrmVentasTactilSuper& frm, SesionVenta& sesion);

// The five pending modifier codes become 0.
void BorraCalificadoresPendientes(SesionVenta& sesion);

// Records the line in the entry controls (TxtCodigo, TxtDescripcion,
// txtCantidad, txtPrecio) and SesionVenta's entry fields as the next line
// of MesaActual, opened first when the database holds it closed
// (AbreMesaSiCerradaEnBase: a table another terminal closed meanwhile is
// read again, so the line goes onto it alone), that check and the insert
// in one transaction of the main connection, so that no collection
// committed elsewhere falls between them: the store gives it its number, the day stock is
// lowered (ControlStockDia), the line goes to LineasMesa[SiguienteLinea], to the pole display
// (VisorActivo), the camera feed (CamarasActivas) and the grid's row SiguienteLinea, and the entry
// is cleared for the next article. An invitation (EsInvitacion of the description, unless
// `texto_libre` says the waiter typed it for a "VARIOS" article) costs 0; a
// line of type "H" costs the number in TextoMensaje when it holds one; a
// top-up ("E") is recorded only when RecargaTarjetaCliente (tarjeta_cliente.h)
// says so; an "R" line fills a "K" line of the table (ModificaSiEsNecesario)
// once per unit; a voucher ("B") asks ParaACrearBono at the end. An entry whose
// tariff price could not be worked out is refused instead
// (RechazaEntradaSinPrecio, linea_entrada.h), and so is one no till holds:
// a quantity, unit price or amount beyond the till's bound, or one that
// takes the table's total beyond it, is refused with "No se graba " the
// description ": " and why ("Cantidad fuera de limites (1e+20)") on the
// message list and in the daily log, nothing written and the entry
// abandoned (borrarlinea). A lost connection
// is recovered and the failed step run again; any other failure is logged
// as "GrabaLineaMesa " and its description, put on the message list as
// "No se ha podido grabar la linea " the description ": " and the error
// in plain words (MotivoLlano), and
// the table is read back from the store (CargarMesa, Cargagrid), so the
// grid, LineasMesa and the store agree. Raises nothing.
void GrabaLineaMesa(Programa& p, bool texto_libre = false);

#endif  // ZOV_KEYBOARD_GRABA_LINEA_H_
