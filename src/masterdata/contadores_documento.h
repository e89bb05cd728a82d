#ifndef ZOV_MASTERDATA_CONTADORES_DOCUMENTO_H_
#define ZOV_MASTERDATA_CONTADORES_DOCUMENTO_H_

#include "data/entorno_datos.h"

class Programa;

// The document counters of the main database (ContadorDocumentos: Codigo,
// Numero as text, the last number issued).

inline const ComandoAlmacenado kSiguienteCodigo{
    "SiguienteCodigo", "Select * from ContadorDocumentos where codigo = ?", 1};
// (code, number, code): inserts nothing when the code has a row, so a till
// that starts together with another and finds its row just made goes on.
inline const ComandoAlmacenado kCreaContador{
    "CreaContador",
    "INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT ?, ? "
    "WHERE NOT EXISTS (SELECT Codigo FROM ContadorDocumentos WHERE Codigo = ?)",
    1};

// The thirteen standard counters, in the order of the check.
inline constexpr const char* kContadoresEstandar[] = {"TX", "FX", "TB", "TC", "FC", "Z1", "Z2",
                                                      "Z3", "Z4", "X1", "X2", "X3", "X4"};

// Creates each standard counter that has no row, with Numero "0"; a counter
// that exists is never touched, also one another till creates between the
// check and the insert. The first error ends the check (the codes
// after it wait for the next start): the mouse pointer goes back to the
// arrow and the main window's message list gets "Error al realizar
// comprobacion de contadores ", a carriage return and the error's
// description (message mode 1). Nothing is logged and nothing raises.
void ComprobarContadorDocumento(Programa& p);

#endif  // ZOV_MASTERDATA_CONTADORES_DOCUMENTO_H_
