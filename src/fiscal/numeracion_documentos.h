#ifndef ZOV_FISCAL_NUMERACION_DOCUMENTOS_H_
#define ZOV_FISCAL_NUMERACION_DOCUMENTOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"

class Programa;

// The numbering of the sale documents: one counter per type letter and
// series in ContadorDocumentos of the main database, shared by every till,
// and one lock row ('BL') that serialises take-and-store across computers.
// The lock's Numero is "0" when free (any text that reads as 0 counts as
// free) and otherwise the till code (CajaDefecto) of its holder.
//
// The lock is taken and forced free only by compare-and-set statements,
// so two tills can never both hold it: a take changes the row only while
// it still holds the value just read, and a forced release only while it
// still holds the stale holder seen.

// A closing's transaction is pending on the main connection.
struct EstadoNumeracionDocumentos {
  explicit EstadoNumeracionDocumentos(Programa&) {}
  bool TransaccionTicketBaiAbierta = false;
};

// The lock row's statements.
inline const ComandoAlmacenado kCreaBloqueo{
    "CreaBloqueo",
    "INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT 'BL', '0' "
    "WHERE NOT EXISTS (SELECT Codigo FROM ContadorDocumentos WHERE Codigo = 'BL')",
    1};
// (value): frees ("0") the lock whoever holds it.
inline const ComandoAlmacenado kActualizaBloqueo{
    "ActualizaBloqueo", "UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = 'BL'", 1};
// (till code, value read): takes the lock only while it still reads so.
inline const ComandoAlmacenado kTomaBloqueo{
    "TomaBloqueo",
    "UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = 'BL' AND COALESCE(Numero, '0') = ?",
    1};
// (holder seen): frees the lock only while that holder still has it.
inline const ComandoAlmacenado kLiberaBloqueoCaducado{
    "LiberaBloqueoCaducado",
    "UPDATE ContadorDocumentos SET Numero = '0' WHERE codigo = 'BL' AND Numero = ?", 1};
// (number, code).
inline const ComandoAlmacenado kActualizaCodigo{
    "ActualizaCodigo", "UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = ?", 1};

// The lock's holder as its row reads ("0" for Null); the row is created
// free when missing. Database errors reach the caller.
std::string TitularBloqueo(Programa& p);
// Runs the stored command with its values; the rows it changed (0 when a
// compare-and-set found the row changed by another till).
int64_t FilasCambiadas(Programa& p, const ComandoAlmacenado& comando,
                       const std::vector<platform::Variant>& valores);

// The pause between two readings of a lock another till holds, and how
// long one holder may keep it unchanged before a waiter takes it for
// abandoned (a till that stopped between numbering and storing).
inline constexpr int64_t kPausaBloqueoMs = 50;
inline constexpr int64_t kBloqueoCaducadoMs = 5000;

// One reservation: waits for the lock (see above), takes it with this
// till's code and returns the counter of the type's letter and the series
// plus one, as digits without leading zeros; a missing counter row is
// created at 0 (so the first number is 1), a missing lock row at "0". The
// type is a code digit or a letter: "0"/"F" F, "1"/"T" T, "2"/"A" A, "3"
// and "4"/"P" P, "5"/"X" X, anything else the first letter of the last
// document recorded ("T" when none).
// While another holder keeps the lock, each reading after the first adds
// "Espere por favor ..." to the message list and waits kPausaBloqueoMs on
// the program's clock; a holder unchanged for kBloqueoCaducadoMs is forced
// free. A lost connection (E_FAIL, 0x80040E37, 3704) is logged as "error
// obtener documento" with its description, recovered (RecuperaConexion)
// and the failed statement run again. Any other error frees the lock if
// this reservation took it, puts "Error al asignar nº de <TextoDocF> ", CR
// and the description on the message list (message mode 1, default mouse
// pointer), logs it, and returns "". Blocks; no event runs meanwhile.
std::string ReservaNumeroDocumento(Programa& p, const std::string& serie, const std::string& tipo);

// Reserves until a number comes (after a failed reservation: 10 ms, then
// RecuperaConexion). With certified invoicing on, numbers that already
// name a document of the open day are passed over, each logged "Colision
// temporal " + letter + series + the next number; the counter is not
// written. On return the lock is held by this till: the caller writes its
// document and then calls GrabaSiguienteCodigo.
std::string SiguienteNumeroDocumento(Programa& p, const std::string& serie,
                                     const std::string& tipo);

// Stores the number as the counter `codigo` (letter + series, or 'PD') and
// frees the lock, whoever holds it. A failure of either statement is
// logged as "GrabaSiguienteCodigo" + its description and the other still
// runs; nothing raises.
void GrabaSiguienteCodigo(Programa& p, const std::string& numero, const std::string& codigo);

// The identifier letter + series + RellenaCeros13(numero) stands in
// VentasSinZeta. Database errors reach the caller.
bool DocumentoYaExiste(Programa& p, const std::string& numero, const std::string& serie,
                       const std::string& letra);

// The identifier for the document being closed: letter + series + the
// last 13 characters of the zero-filled number (a bare number or a whole
// identifier). While it is taken in VentasSinZeta or malformed (its number
// part is 0), a new number is taken and stored, and "Colision " + the
// number given + "->" + the new identifier is logged. Database errors
// reach the caller.
std::string ResuelveColisionDocumento(Programa& p, const std::string& numero,
                                      const std::string& serie, const std::string& letra);

// The transaction of a closing on Connection1. IniciaTransaccion sets
// TransaccionTicketBaiAbierta, begins and logs "Transaccion Ini"; its
// errors reach the caller. DeshaceTransaccion clears the flag and rolls
// back ("Transaccion ko", or "Transaccion ko. Pero :" and the error);
// ConfirmaTransaccion does nothing without the flag, else clears it and
// commits ("Transaccion ok", or "Transaccion ok. Pero :" and the error).
// Neither of the last two raises.
void IniciaTransaccion(Programa& p);
void DeshaceTransaccion(Programa& p);
void ConfirmaTransaccion(Programa& p);

#endif  // ZOV_FISCAL_NUMERACION_DOCUMENTOS_H_
