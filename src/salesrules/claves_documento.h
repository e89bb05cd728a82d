#ifndef ZOV_SALESRULES_CLAVES_DOCUMENTO_H_
#define ZOV_SALESRULES_CLAVES_DOCUMENTO_H_

#include <string>

#include "data/entorno_datos.h"

class Programa;

// The key of a sale document (type letter, series, 13-digit number), its
// printed barcode, the two status questions about a key, the counter rows
// of each series, and the renumbering of a document of the open day. None
// keeps state between calls.

// Headers of the open day, and of the days already closed by a Z.
inline const ComandoAlmacenado kDevuelveCabecera{
    "DevuelveCabecera", "SELECT * FROM VentasSinZeta WHERE Documento = ?", 1};
inline const ComandoAlmacenado kDevuelveCabeceraZeta{"DevuelveCabeceraZeta",
                                                     "SELECT * FROM Ventas WHERE Documento = ?", 1};
// (new key, old key): the open day's lines of the old key.
inline const ComandoAlmacenado kRemplazaLinDoc{
    "RemplazaLinDoc", "UPDATE LineasVentasSinZeta SET Documento = ? WHERE Documento = ?", 1};
// (new key, series, number, old key): the open day's header of the old key.
inline const ComandoAlmacenado kRemplazaDoc{
    "RemplazaDoc",
    "UPDATE VentasSinZeta SET Documento = ?, Serie = ?, Numero = ? WHERE Documento = ?", 1};

// (code, code): a counter row at "0", unless the code has one already. One
// statement, so two tills creating the same row at once never collide.
inline const ComandoAlmacenado kCreaContadorSiFalta{
    "CreaContadorSiFalta",
    "INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT ?, '0' "
    "WHERE NOT EXISTS (SELECT Codigo FROM ContadorDocumentos WHERE Codigo = ?)",
    1};

// The rectifying invoices of a till's series (under certified invoicing,
// a series of their own): the series followed by "R", so that TA's are
// declared as TAR, FA's as FAR. A till without a series has "R", which
// reads as an ordinary series of that name. Series are one character, so
// a two-character series ending in "R" is always a rectifying one.
std::string SerieRectificativa(const std::string& serie);
bool EsSerieRectificativa(const std::string& serie);
// The till's series a document's series belongs to: AR gives A, an
// ordinary series itself. A till's documents of both share its chain.
std::string SerieDeCaja(const std::string& serie);

// Type letter, series and the number through RellenaCeros13, without
// separators: ("T", "A", "123") gives TA0000000000123. The number text is
// taken as it is, so a longer one keeps its last 13 characters. A
// rectifying series keeps the key at 15 characters, as every key of the
// chain is: ("T", "AR", "1") gives TAR000000000001, its number in 12.
std::string ClaveDocumento(const std::string& tipo, const std::string& serie,
                           const std::string& numero);

// A document key or code taken apart: its type letter, its series (one
// character, or none on a till without a series; two for a rectifying
// series, TAR000000000001 and TAR1 giving AR) and its number as
// written. Keys carry the number in 13 digits (TA0000000000123, and
// T0000000000123 without a series), codes without the zeros (TA123,
// T123): there a digit right after the type letter begins the number, so
// only the 13-digit key tells a digit series. `valido` is false for an
// empty text and for a number that is empty or not all digits.
struct PartesDocumento {
  std::string tipo;
  std::string serie;
  std::string numero;
  bool valido = false;
};
PartesDocumento PartesClaveDocumento(const std::string& clave);

// The document code of a key or code, as the payment devices and the
// camera feed name a document: type letter, series and the number without
// its zeros (TA0000000000123 gives TA123, T0000000000123 T123). A number
// that is no number reads as 0.
std::string CodigoCortoDocumento(const std::string& clave);

// The digits of the document's EAN-13 symbol: the type digit (0 T, 1 F,
// 2 A), the ANSI code of the trimmed series' first character, the number
// padded with zeros to 9 digits, and the check digit of the first 12.
// `numero` is rewritten in place as the text of its numeric value (007
// becomes 7; a text that is no number becomes 0). A number of more than 9
// digits is kept whole, and "No se pueden generar los codigo de barras",
// CR, "poner contadores de <TextoDocT> a 0" goes to the message list
// (message mode 1); the code then has 14 digits, as it has for a series
// whose first character's code has three. Raises kInvalidProcedureCall
// for an empty series and kTypeMismatch for a type other than T, F and A
// (the code is then too short for its check digit); message-list errors
// reach the caller too.
std::string GeneraCodigoBarrasDocumento(Programa& p, const std::string& tipo,
                                        const std::string& serie, std::string& numero);

// "SINZETA" when the key stands in VentasSinZeta (whatever Ventas holds),
// else "ZETA" when it stands in Ventas, else "NO". Leaves the record sets
// of DevuelveCabecera and DevuelveCabeceraZeta closed. Database errors
// reach the caller.
std::string DameEstadoZetaDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                                    const std::string& numero);

// "HAYCOBRO" when Cobros has a row for the key (even one in no sales
// table), otherwise the answer of DameEstadoZetaDocumento.
// Only tests call it: no road of this program asks it.
std::string DameEstadoCobroDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                                     const std::string& numero);

// The counter rows "T", "F" and "A" followed by the series, each inserted
// with Numero "0" when ContadorDocumentos has no row of that code, by one
// conditional statement (kCreaContadorSiFalta), so tills starting together
// never collide; rows that exist keep their number. The first database error ends it and
// reaches the caller; rows inserted before it stay.
void CreaContadoresSerie(Programa& p, const std::string& serie);

// CreaContadoresSerie for the station's Serie and then for the Serie of
// every service place where it is not Null (an empty text makes the rows
// without series). Run at start-up, after the global parameters. Errors
// reach the caller.
void CreaContadoresSeries(Programa& p);

// Gives a document of the open day a new key, in one transaction on
// Connection1: its lines (LineasVentasSinZeta) first, then its header
// (VentasSinZeta: key, series and number). The days closed by a Z (Ventas,
// LineasVentas) are never touched. A new key that a header or line of the
// open day or a header closed by a Z already has is refused: nothing
// changes, "RenumeraDocumentoAbierto <new key> en uso" is logged. Any error
// rolls the whole change back, silently: both tables change or neither.
// True when the document took the new key.
bool RenumeraDocumentoAbierto(Programa& p, const std::string& clave_vieja,
                              const std::string& clave_nueva, const std::string& serie,
                              const std::string& numero_nuevo);

#endif  // ZOV_SALESRULES_CLAVES_DOCUMENTO_H_
