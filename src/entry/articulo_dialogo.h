#ifndef ZOV_ENTRY_ARTICULO_DIALOGO_H_
#define ZOV_ENTRY_ARTICULO_DIALOGO_H_

class Programa;
struct BotonArticulo;
struct FinEntradaTactil;

// A touched article of type "H" is completed in a dialog of its own before
// its line is recorded.

// The dialog (another program's, shown by name through the dialog host).
// It is given TextoMensaje = the article's description, ParametroDialogo =
// its code and ValorIntroducido = its tariff price, and sets Cancelado.
// Accepted, it hands back the line's quantity in ValorIntroducido, a text
// to add to the description (or "") in ParametroDialogo and the line's
// amount in TextoMensaje; cancelled, a new first price for the article in
// ValorIntroducido, or "" for none.
inline constexpr char kDialogoArticuloH[] = "FrmArticuloCompleto";

// The "H" block of the touch entry: the dialog is shown with Cancelado
// reset; accepted, the line is recorded (GrabaLineaMesa) with the dialog's
// quantity, the tariff price as unit price, the dialog's amount, the
// description followed by two blanks and the added text when there is one,
// the article's touch description, points, places ("0" when none) and
// family. Cancelled with a number, that number becomes the record's Pvp1,
// which the key keeps until its page is built again; no line. A dialog
// that could not be shown records nothing and abandons the entry
// (borrarlinea). TextoMensaje
// and ParametroDialogo are emptied at the end. Each failing step is logged
// as "VerificaCodigoTactil" and its description and the next one runs.
void ArticuloEnDialogo(Programa& p, BotonArticulo& articulo, FinEntradaTactil& fin);

#endif  // ZOV_ENTRY_ARTICULO_DIALOGO_H_
