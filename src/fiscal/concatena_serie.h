#ifndef ZOV_FISCAL_CONCATENA_SERIE_H_
#define ZOV_FISCAL_CONCATENA_SERIE_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"

class Programa;

// The chain of TicketBAI documents per series and its lock, in the shared
// table FCertificadaConcatena of the main database (Connection1): one row
// per registered ticket or invoice, ascending Id in registration order, and
// a lock per series written into the rows themselves (Bloqueado 1 and the
// holder's identity in QuienBloquea on every row of the series). Every
// value is bound; nothing here keeps state.
//
// The lock is that of the series named: a document's own series
// (SerieDocumento, empty for a till without one) wherever a document is at hand, this
// computer's series (Serie) where none is yet. A take is a compare-and-set:
// it changes the rows only while no other holder has them, unless the wait
// ran out and the lock is taken over; a release frees only this identity's
// holding (or one nobody claims), so a till never frees a lock another till
// still works under.

// The series of a document identifier, as PartesClaveDocumento takes it
// apart: its second character, or none (TA0000000000001 gives "A",
// T0000000000001 of a till without a series ""). A rectifying invoice's is
// its till's (TAR000000000001 gives "A"): a till has one chain.
std::string SerieDocumento(const std::string& documento);

// The holder identity: computer name, "-", program folder, "-", the
// executable's name, "-" and the document part.
std::string IdentidadBloqueo(Programa& p, const std::string& parte);

// The holder of the series' lock: QuienBloquea of its first locked row
// ("" for Null); `bloqueada` false when no row of the series is locked.
struct EstadoBloqueoSerie {
  bool bloqueada = false;
  std::string quien;
};
EstadoBloqueoSerie LeeBloqueoSerie(Programa& p, const std::string& serie);

// Takes the series' lock for `identidad`. Without `forzado` only while no
// other non-empty holder has it; true when, read back, no other holder has
// it (a series without rows has nothing to lock and counts as taken).
// Database errors reach the caller.
bool TomaBloqueoSerie(Programa& p, const std::string& serie, const std::string& identidad,
                      bool forzado);

// Waits until the series (not given: this computer's Serie; an empty one
// is the series of a till without one) is free or held by
// this identity, then takes its lock. Each reading that finds another
// holder logs "Fcertifica bloqueado por " + holder and pauses 1 s; fewer
// than 11 retries in a turn log "Esperando que termine " + holder and pause
// 0.5 s more (the pauses of EstadoFacturacionCertificada); after 11 the first turn logs "10 segundo
// y siguie bloqueado" and the second "20 segundos y nadie desbloque el equipo", and the lock is
// taken over. An empty holder passes ("Fcertificada sin bloqueo puedo
// pasar"), so does this identity ("Fcertificada bloqueada por mi. Puedo
// pasar"). A take another till won first goes back to waiting. Pauses run
// on the program's clock. Any error logs "Error en
// InsertaDocumentoConcatenaBloqueoPrevio" and its description and ends
// without the lock.
void InsertaDocumentoConcatenaBloqueoPrevio(Programa& p, const std::string& parte,
                                            const std::optional<std::string>& serie = std::nullopt);

// For a ticket or invoice (identifier beginning "T" or "F"): waits one
// turn for its series' lock (12 readings 1 s apart, as above, "Fcertifica bloqueado
// por " + holder each, then "10 segundo y sigue bloqueado" and on; an
// empty holder is another's; this identity, case ignored, passes), then
// inserts its chain row (the till of its sale, CajaDefecto when it has no
// sale row yet, the identifier, its series, today
// "dd-mm-yyyy", empty signature) unless it has one, and takes the lock.
// True when the row is there. False at once for other letters, and on any
// error, without a log line.
// Only tests call it: a collection registers its document inside the sale's
// transaction (RegistraCierreFiscal), so the chain follows the order in which
// the sales were recorded.
bool RegistraDocumentoConcatena(Programa& p, const std::string& documento,
                                const std::string& parte);

// Inserts the chain row of `documento` (as above) unless it has one; its
// lock columns copy the series' lock as it stands. Its Expedicion is the
// document's issue, to the second, as it is declared: `expedicion`, or now
// when not given, and never earlier than that of any row of its series
// (so no document is declared as issued before the one it is chained
// to); its Fecha that instant's date. Database errors reach the caller.
void InsertaFilaConcatena(Programa& p, const std::string& documento,
                          const std::optional<platform::DateTime>& expedicion = std::nullopt);

// The issue instant of a chain row, as Expedicion holds it
// ("yyyy-mm-dd hh:mm:ss", which sorts in time order).
std::string TextoExpedicion(const platform::DateTime& instante);

// An Expedicion as the declared document writes it: `fecha` "DD-MM-YYYY"
// and `hora` "HH:MM:SS". False, leaving both alone, for an empty or
// unreadable one (a row written before the column was).
bool LeeExpedicion(const std::string& expedicion, std::string& fecha, std::string& hora);

// Chain rows written when a key without a series was read as having one:
// a row of such a key (T0000000000001) stored under the digit its number
// begins with gets the empty series its document has, so that its chain
// goes on there. Rows of other keys are left alone; "Cadena sin serie " +
// the count is logged when any changed. Database errors reach the caller.
void CorrigeSerieCadenaSinSerie(Programa& p);

// Frees the series' lock (not given: this computer's Serie) where this
// identity holds it, or nobody claims it. Errors are ignored.
void DesbloqueaConcatena(Programa& p, const std::optional<std::string>& serie = std::nullopt);

// The unsigned documents of the series of `documento` other than itself,
// newest first, joined by "#" ("" when none). A row is unsigned when its
// SignatureValue is Null, blank or unreadable (not FirmaLegible): no
// signature; a row the signing program refused (RechazoDocumento) is no
// document to sign again. Database errors reach the caller.
// Only tests call it: the hand-over takes the series' unsigned documents oldest
// first (DocumentosSinFirmarSerie).
std::string DameDocumentosSinFirmar(Programa& p, const std::string& documento);

// The unsigned documents of a series, oldest first (the order they are
// submitted in), those the signing program refused left out. Database
// errors reach the caller.
std::vector<std::string> DocumentosSinFirmarSerie(Programa& p, const std::string& serie);

// Whether the document stands as a sale of the open day (VentasSinZeta)
// or, after logging "No existe el documento que queremos firmar " + it, of
// a closed day (Ventas). When it stands in neither its chain rows are
// deleted and the answer is false. Database errors reach the caller.
bool ExisteDocumentoAFirmar(Programa& p, const std::string& documento);

// Whether the document's chain row carries a signature.
bool DocumentoFirmado(Programa& p, const std::string& documento);

// A refused document keeps its chain row, with the signing program's
// reason in Rechazo: it is never handed over again and is no link of the
// chain (DocumentoAnteriorSerie passes over it), so the next document is
// chained to the last one the signer signed, as the authority's chain has
// it. The row stays when later ones are signed; it goes only with its sale.

// The reason the signing program refused `documento` with, "" when it did
// not. Database errors reach the caller.
std::string RechazoDocumento(Programa& p, const std::string& documento);

// Keeps the refusal in the document's chain row ("sin motivo" for an empty
// reason) when that row is unsigned and not refused yet. True when a row
// took it, so a refusal read twice is new once. Database errors reach the
// caller.
bool AnotaRechazoDocumento(Programa& p, const std::string& documento, const std::string& motivo);

// The refused documents that are sales of the open day (VentasSinZeta), in
// the order of their chain rows. Database errors reach the caller.
std::vector<std::string> DocumentosRechazadosDia(Programa& p);

#endif  // ZOV_FISCAL_CONCATENA_SERIE_H_
