#ifndef ZOV_FISCAL_TICKETBAI_UTILES_H_
#define ZOV_FISCAL_TICKETBAI_UTILES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/tipos_iva.h"

class Programa;

// The small pieces the TicketBAI document is written with: its VAT
// breakdown, the amount without VAT of a price, its number texts and its
// text escape, plus the checks the numbering and the program starts use.
// None keeps state; none traps errors except EsIdDocumentoValido and
// DameRutaCorta.

// The document's VAT breakdown into the VAT rows (TiposIvaEnMemoria,
// entries 1 on) from the print copy of its recorded lines (LineasImpresion,
// entries 1 on; Precio the recorded line amount), by the one breakdown of
// the sales rules (DesglosaLineasRegistradas): TotalesMesa's CodigoIva,
// Base, Cuota and Total become 0 and its Descripcion "0"; each rate's
// amounts summed in cents and its derived column rounded once, whole cents
// in every row; a line whose rate has no row is declared at a row of its
// own; each line's RecargoImporte added to its row's CuotaRecargo and
// TotalConRecargo and its Recargo taken as CodigoRecargo. The answer is
// the rates that had no TiposIva row. Rows or lines never dimensioned (no
// entry at all) raise kSubscriptOutOfRange (9).
std::vector<double> DesgloseIvaTicketBai(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                         TotalesIva& TotalesMesa,
                                         const std::vector<LineaPedido>& LineasImpresion,
                                         bool IvaIncluido);

// The same, and without IvaIncluido the rows adjusted to the header's
// recorded VAT `CuotaRegistrada` (AjustaCuotaDocumento): a share of a
// table split without VAT declares the VAT it recorded.
std::vector<double> DesgloseIvaTicketBai(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                         TotalesIva& TotalesMesa,
                                         const std::vector<LineaPedido>& LineasImpresion,
                                         bool IvaIncluido, double CuotaRegistrada);

// importe / (tipo / 100 + 1) when quitar_iva, else importe: the declared
// unit price, exact to its eighth decimal (half away from zero) and not
// rounded to cents.
double ImporteSinIva(double importe, bool quitar_iva, double tipo);

// "##,##0.00" and "##,##0.00000000" under the Spanish settings: 1234.5
// gives "1.234,50".
std::string FormateaImporte(double valor);
std::string FormateaPrecioUnitario(double valor);

// A number text of the two formatters with "." as decimal separator and no
// thousands separator: "1.234,50" gives "1234.50", "-0,50" gives "-0.50".
// It converts in every dialect, so the document's numbers never depend on
// which database the installation runs on.
std::string ConPuntoDecimal(const std::string& valor);

// The text as XML content that reads back as the same text: "&" becomes
// "&amp;", "<" "&lt;", ">" "&gt;", the double quote "&quot;" and "'"
// "&apos;". The characters XML 1.0 does not allow (controls other than
// tab, line feed and carriage return, U+FFFE, U+FFFF) and bytes that are
// not UTF-8 are left out, so the document is never malformed; a new sale
// holding them is refused before it is recorded (CabeEnTextoXml).
std::string EscapaTextoXml(const std::string& texto);

// Every character of the text is one XML 1.0 can hold, in valid UTF-8:
// EscapaTextoXml leaves nothing of it out.
bool CabeEnTextoXml(const std::string& texto);

// The characters of a UTF-8 text, as the schema counts a text's length
// (a byte that is not UTF-8 counts as one).
size_t CaracteresTexto(const std::string& texto);

// How a customer's tax id is declared: the plain form of what was typed
// (blanks, dots and dashes left out, upper-cased). A Spanish NIF or NIE
// (a letter, 7 digits and a letter; 8 digits and a letter; a letter and 8
// digits: the schema's NIF), also after an "ES" prefix, goes as `NIF`; an
// EU VAT number (two letters of its country and 2 to 18 letters or digits)
// as IDOtro of type "02"; anything else the schema cannot take is not
// admitted.
struct IdFiscalTicketBai {
  bool admitido = false;
  bool nif = false;
  std::string id;
};
IdFiscalTicketBai IdFiscalDeclarado(const std::string& dni);

// Whether a Spanish tax id in its plain form (nine characters, as
// IdFiscalDeclarado gives one it declares as `NIF`) ends in the check
// character its number gives. A person's: 8 digits and a letter (DNI), an
// NIE (X, Y or Z, standing for 0, 1 and 2 before its 7 digits, and a
// letter), or K, L or M, 7 digits and a letter (the 7 digits alone); the
// letter is the number modulo 23 in TRWAGMYFPDXBNJZSQVHLCKE. A legal
// entity's (EsNifEntidad): its digits' control (each odd place doubled and
// its digits added, the even places as they are, 10 less the sum's last
// digit, 0 for 10), written as that digit or as the letter of JABCDEFGHI,
// a letter for N, P, Q, R, S and W, a digit for A, B, E and H, either for
// the others. Any other form has no check character that holds: false.
bool ControlNifCorrecto(const std::string& nif);

// The id begins with the letter of a legal entity's NIF (one of
// ABCDEFGHJNPQRSUVW) and has its form: the letter, 7 digits and a check
// character.
bool EsNifEntidad(const std::string& nif);

// The characters of a signature value the published identifier carries
// (its first 13).
inline constexpr size_t kFirmaEnIdentificador = 13;

// A signature value the next document can chain to and the identifier can
// be made of: only the characters of base64 (and blanks between them), at
// least kFirmaEnIdentificador of them; a shorter one is no signature, as a
// blank one. A Null signature of the signer's row is another matter: its
// signer keeps none there.
bool FirmaLegible(const std::string& firma);

// A document identifier that can name a sale: longer than 12 characters,
// neither its type letter nor its series a digit, and its number, read as
// Val reads it, not 0. Type, series and number as PartesClaveDocumento
// takes them apart: a key without a series (T0000000000001) has the first
// digit of its number second and is well formed; TA0000000000000 is not.
// Any error gives false.
bool EsIdDocumentoValido(const std::string& id);

// The path by which an outside program is started: here there are no
// short names, so it is the path itself when the file it names exists and
// the path fits the 164 characters of the old buffer, and "" otherwise
// (no such file, a path too long). Any error gives the path unchanged.
std::string DameRutaCorta(Programa& p, const std::string& ruta);

#endif  // ZOV_FISCAL_TICKETBAI_UTILES_H_
