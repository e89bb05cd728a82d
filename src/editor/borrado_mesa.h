#ifndef ZOV_EDITOR_BORRADO_MESA_H_
#define ZOV_EDITOR_BORRADO_MESA_H_

#include <string>

#include "platform/database.h"

class Programa;

// The line editor's "Borrar TODO": the editor's table (Mesa) loses what
// has not been billed yet, and the editor closes.
//
// - No line of the table printed on a bill: every line goes but the
//   prepaid-card top-ups (type "E").
// - Some printed: the question "Solo se borraran los articulos que no han
//   sido impresos." is put on the message dialog; yes takes only the
//   unprinted lines (top-ups included), anything else changes nothing.
//
// In one transaction, the lines read and removed one by one so that
// exactly the lines logged are the lines taken: for each line but a top-up
// one row of Anulaciones (GrabaAnulacionLinea: its own description and
// quantity, place "NO", not printed, its Cocina flag, its amount, its
// family's name); a document line ("0097" of type "K") frees its sale
// document (LiberarDocumentoLinea); each line gives its day stock back
// (ControlStockDia); and a table left without lines gets customer "0",
// discount "0" and no VAT exemption in DefMesas (and ClienteMesa,
// ClienteDocumento and PorcentajeDescuento once committed). After the
// commit the kitchen hears of each removed line it had
// (AnularLineaLugarPreparacion) and, with the camera feed on, each such
// line is one camera event (EnviarLineasBorradasCamaras); a notice that
// fails is reported and undoes nothing. A failing step leaves lines, log,
// stock and header as they were, is reported (FalloOperacionEditor) and
// closes the editor.
void BorrarTodoMesa(Programa& p);

// Frees the sale document a document line names at the end of its
// description, ". (" + the document's type letter and series + its number
// + ")": procesado = 0 for the key (type, series, the number left-padded
// to 13 digits, RellenaCeros13) in ventas, ventasr and ventassinzeta, in
// that order, the key bound. A description without ". (" takes its whole
// text after the first character. Any failure ends it silently.
void LiberarDocumentoLinea(Programa& p, const std::string& descripcion);

// One camera event (code 6, "-") per line of `lineas` from its first row:
// its amount, quantity, unit price and description, the editor's
// CamareroActual and Mesa, this till.
void EnviarLineasBorradasCamaras(Programa& p, platform::Recordset& lineas);

#endif  // ZOV_EDITOR_BORRADO_MESA_H_
