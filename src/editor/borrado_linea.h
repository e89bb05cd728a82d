#ifndef ZOV_EDITOR_BORRADO_LINEA_H_
#define ZOV_EDITOR_BORRADO_LINEA_H_

class Programa;

// The line editor's "Borrar linea": the edited line (CodigoInterno of
// Mesa, DatosModificarLinea) leaves the table, with the course or
// component lines staged for it (LineasMenuFastFood) when the editor was
// opened on a menu (EsLineaMenu) or a fast-food menu (EsLineaFastFood) of
// EstadoEditorLinea; a course or component chosen on its own goes alone.
//
// Whether it may go, by the stored line's Impreso (on a bill) and Cocina
// (sent to the kitchen) flags:
// - a printed line needs PermiteBorrado: "No se puede Borrar esta linea ya
//   ha sido impresa. Anule el documento" otherwise;
// - a printed fast-food line, and a printed other line, also needs
//   PuedeBorrarseLineaImpresa; an other line that fails it gets "No se
//   puede Borrar esta linea por ser la ultima impresa del documento.", and
//   so does a menu line that was not sent (a fast-food line the first
//   message);
// - an unprinted other line is refused with the second message only while
//   PermiteBorrado is on, the table holds a document number and
//   PuedeBorrarseLineaImpresa fails.
//
// In one transaction, every line that goes gets its row of Anulaciones
// (GrabaAnulacionLinea: its own quantity, its real printed flag, the
// family "MENU", "FASTFOOD" or the line's family name as the kind asks),
// leaves the store and gives its day stock back (ControlStockDia); a
// staged line the store no longer holds is skipped. An other line of type
// "R" on a table with "K" lines takes as many units off them as its
// Cantidad, rounded half to even (DescontarUnidadLineaK, once per unit),
// in the same transaction. A table left without
// lines gets customer "0" and discount "0" in DefMesas. After the commit:
// a line the kitchen had is cancelled at its places and the office
// (AvisaLineaAnulada), announced on the message list and, for a fast-food
// or other line, confirmed when every route took it ("Producto Anulado en
// cocina . Correctamente"); a menu's sent courses of a place other than
// "0" are cancelled each; a notice that fails is reported and undoes
// nothing. The camera feed gets one event per line as its kind says.
// MesaCambiada is set (also after a refusal), and cleared with ClienteMesa,
// ClienteDocumento and PorcentajeDescuento when no line is left; the editor
// closes. A line the store no longer holds ("Este producto ya ha sido
// borrado por otro usuario"), or a failing step, leaves lines, log, stock
// and header as they were and MesaCambiada untouched, and closes the
// editor (FalloOperacionEditor).
void BorrarLineaEditada(Programa& p);

#endif  // ZOV_EDITOR_BORRADO_LINEA_H_
