#ifndef ZOV_FISCAL_NUMERACION_DOCUMENTOS_H_
#define ZOV_FISCAL_NUMERACION_DOCUMENTOS_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/entorno_datos.h"

class Programa;

// The numbering of the sale documents: one counter per type letter and
// series in ContadorDocumentos of the main database, shared by every till,
// and one lock row ('BL') that serialises take-and-store across computers.
// The lock's Numero is "0" when free (any text that reads as 0 counts as
// free) and otherwise the token of one holding: the holder's till code
// (CajaDefecto), ":" and a serial of that till, as in "3:418". Its numeric
// reading is still the till code, so a station that only knows till codes
// sees the lock held, by the same till, and one that compares the text sees
// each holding as a new holder. A till that keeps winning the lock is thus
// never taken for one that stopped holding it.
//
// Every write is a compare-and-set: a take changes the row only while it
// still holds the free value just read, a forced release only while it
// still holds the stale token seen, and a holding frees only its own token.
// The counter is stored only while this holding has the lock and the
// counter still holds the value the holding read, so a till that was
// forced out, or a store that fails, never hands a number out twice: its
// store raises instead, and the document that took the number fails.

// The pause between two readings of a lock another till holds, and how
// long one holder may keep it unchanged before a waiter takes it for
// abandoned (a till that stopped between numbering and storing).
inline constexpr int64_t kPausaBloqueoMs = 50;
inline constexpr int64_t kBloqueoCaducadoMs = 5000;

// A closing's transaction is pending on the main connection, and this
// program's holding of the counter lock.
struct EstadoNumeracionDocumentos {
  explicit EstadoNumeracionDocumentos(Programa&) {}
  // The lock's times this program waits with; the program keeps the
  // defaults, tests of tills in several processes shorten the stale time.
  int64_t PausaBloqueoMs = kPausaBloqueoMs;
  int64_t BloqueoCaducadoMs = kBloqueoCaducadoMs;
  bool TransaccionTicketBaiAbierta = false;
  // The token of the holding ("" when this program holds none), the
  // counter it read and the value it read (as stored; "0" for Null or a
  // row it created).
  std::string Testigo;
  std::string CodigoLeido;
  std::string NumeroLeido;
  // The serial of the last token; the first is drawn from the clock, so a
  // till started again never repeats a token of its earlier run.
  int64_t SerieTestigo = -1;
};

// The lock row's statements.
inline const ComandoAlmacenado kCreaBloqueo{
    "CreaBloqueo",
    "INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT 'BL', '0' "
    "WHERE NOT EXISTS (SELECT Codigo FROM ContadorDocumentos WHERE Codigo = 'BL')",
    1};
// (token, value read): takes the lock only while it still reads so.
inline const ComandoAlmacenado kTomaBloqueo{
    "TomaBloqueo",
    "UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = 'BL' AND COALESCE(Numero, '0') = ?",
    1};
// (token): frees the lock only while that holding still has it: a stale
// holding another till forces out, or this till's own.
inline const ComandoAlmacenado kLiberaBloqueoCaducado{
    "LiberaBloqueoCaducado",
    "UPDATE ContadorDocumentos SET Numero = '0' WHERE codigo = 'BL' AND Numero = ?", 1};
// (number, code, value read, token): stores the counter only while it
// still holds the value read and the holding still has the lock.
inline const ComandoAlmacenado kActualizaCodigo{
    "ActualizaCodigo",
    "UPDATE ContadorDocumentos SET Numero = ? WHERE codigo = ? AND COALESCE(Numero, '0') = ? "
    "AND EXISTS (SELECT Codigo FROM ContadorDocumentos WHERE codigo = 'BL' AND Numero = ?)",
    1};
// The lock's holder as its row reads ("0" for Null); the row is created
// free when missing. Database errors reach the caller.
std::string TitularBloqueo(Programa& p);
// Runs the stored command with its values; the rows it changed (0 when a
// compare-and-set found the row changed by another till).
int64_t FilasCambiadas(Programa& p, const ComandoAlmacenado& comando,
                       const std::vector<platform::Variant>& valores);

// Takes the lock read free as `visto` with a new token of this till and
// records the holding; false when another till took it first. Database
// errors reach the caller.
bool TomaBloqueo(Programa& p, const std::string& visto);
// Records the counter the holding read and its value as stored, which the
// holding's store compares against.
void AnotaContadorLeido(Programa& p, const std::string& codigo, const std::string& leido);
// Frees the lock while this holding still has it, and forgets the
// holding. Database errors reach the caller.
void SueltaBloqueo(Programa& p);

// One reservation: waits for the lock (see above), takes it with a token
// of this till and returns the counter of the type's letter and the series
// plus one, as digits without leading zeros; a missing counter row is
// created at 0 (so the first number is 1), a missing lock row at "0". The
// type is a code digit or a letter: "0"/"F" F, "1"/"T" T, "2"/"A" A, "3"
// and "4"/"P" P, "5"/"X" X, anything else the first letter of the last
// document recorded ("T" when none).
// While another holder keeps the lock, each reading after the first adds
// "Espere por favor ..." to the message list and waits PausaBloqueoMs on
// the program's clock; a holding (token) unchanged for BloqueoCaducadoMs
// is forced free (both of EstadoNumeracionDocumentos). A lost connection (E_FAIL, 0x80040E37, 3704)
// is logged as "error obtener documento" with its description, recovered (RecuperaConexion) and the
// failed statement run again. Any other error frees the lock if this reservation took it, puts
// "Error al asignar nº de <TextoDocF> ", CR and the error in plain words (MotivoLlano) on the
// message list (message mode 1, default mouse pointer), logs "Error al asignar nº de <TextoDocF> "
// and the description once, and returns "". Blocks; no event runs meanwhile.
std::string ReservaNumeroDocumento(Programa& p, const std::string& serie, const std::string& tipo);

// Reserves until a number comes (after a failed reservation: 10 ms, then
// RecuperaConexion). With certified invoicing on, numbers that already
// name a document of the open day are passed over, each logged "Colision
// temporal " + letter + series + the next number; the counter is not
// written. On return the lock is held by this till: the caller writes its
// document and then calls GrabaSiguienteCodigo. An error after the lock
// was taken frees it (SueltaBloqueo) and reaches the caller.
std::string SiguienteNumeroDocumento(Programa& p, const std::string& serie,
                                     const std::string& tipo);

// Stores the number as the counter `codigo` (letter + series, or 'PD')
// and frees the lock of this program's holding; a lock another till holds
// is left alone. The store changes the counter only while the holding
// still has the lock and the counter still holds the value the holding
// read (some callers store the number plus one, or a number of their own
// reading). When it cannot (no holding, another counter than the one read,
// forced out, the counter moved, or the statement failed) the number was
// not given: "GrabaSiguienteCodigo" + the description is logged, the lock
// is freed all the same, and the error is raised (the database's, or
// kApplicationDefined "Numero <number> de <codigo> no grabado"), so the
// document that took the number fails. A failure to
// free is logged the same way and does not raise.
void GrabaSiguienteCodigo(Programa& p, const std::string& numero, const std::string& codigo);

// The identifier letter + series + RellenaCeros13(numero) stands in
// VentasSinZeta. Database errors reach the caller.
bool DocumentoYaExiste(Programa& p, const std::string& numero, const std::string& serie,
                       const std::string& letra);

// The identifier for the document being closed: letter + series + the
// last 13 characters of the zero-filled number (a bare number or a whole
// identifier). While it is taken in VentasSinZeta or malformed (its number
// part is 0), a new number is taken and stored, and "Colision " + the
// number given + "->" + the new identifier is logged. An empty series is
// a series (T0000000000001). A letter or series that no number makes well
// formed (a digit) raises at once, before any number is taken. Database
// errors reach the caller.
std::string ResuelveColisionDocumento(Programa& p, const std::string& numero,
                                      const std::string& serie, const std::string& letra);

// The transaction of a closing on Connection1. IniciaTransaccion sets
// TransaccionTicketBaiAbierta, begins and logs "Transaccion Ini"; its
// errors reach the caller. DeshaceTransaccion clears the flag and rolls
// back ("Transaccion ko", or "Transaccion ko. Pero :" and the error);
// ConfirmaTransaccion does nothing without the flag, else clears it and
// commits ("Transaccion ok", or "Transaccion ok. Pero :" and the error,
// and then the transaction is rolled back); false when the commit failed.
// Neither of the last two raises.
void IniciaTransaccion(Programa& p);
void DeshaceTransaccion(Programa& p);
bool ConfirmaTransaccion(Programa& p);

// Records `graba` in one such transaction, for a document numbered under
// the counter lock inside it: what `graba` raises rolls everything back,
// frees the lock (SueltaBloqueo, its own failure ignored) and reaches the
// caller; a refused commit, after which nothing stands, frees the lock the
// same way and raises kApplicationDefined "<que> sin grabar". An error of
// IniciaTransaccion reaches the caller with nothing begun.
void GrabaBajoBloqueo(Programa& p, const std::string& que, const std::function<void()>& graba);

#endif  // ZOV_FISCAL_NUMERACION_DOCUMENTOS_H_
