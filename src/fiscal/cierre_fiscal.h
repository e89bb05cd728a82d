#ifndef ZOV_FISCAL_CIERRE_FISCAL_H_
#define ZOV_FISCAL_CIERRE_FISCAL_H_

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class Programa;

// The fiscal close of a recorded ticket or invoice under certified
// invoicing, in two halves around the sale's commit (RegistraCierreFiscal
// and DeclaraCierreFiscal, which the collection's transaction calls), and the start-up's
// recovery of the open day's documents that never completed theirs.
//
// The chain of a series never forks and never loses a link: the chain row
// is written in the sale's transaction, so the rows' order is the order in
// which the sales were recorded across tills; a document is chained only
// to the row just before it, once that one is signed, a row the signing
// program refused passed over (the authority never took it); the unsigned
// documents of a series are handed to the signing program oldest first,
// each only after the one before it is answered; and the series' lock is
// held from the registration until the hand-over ends, so two tills never
// hand the same document to two signing programs.

// The documents whose empty or unreadable signature was said already, so
// each is said once in a run however often it is handed over again.
struct FirmasIlegiblesDichas {
  explicit FirmasIlegiblesDichas(Programa&) {}
  std::set<std::string> documentos;
};

// What the hand-overs of this run leave for the station's cycle
// (AtiendeRespuestasFirmador, MuestraRechazosFirma).
struct RespuestasFirmador {
  explicit RespuestasFirmador(Programa&) {}
  // The series whose hand-over stopped at a document the signing program
  // did not answer in time, and that document: the rest of the series
  // waits for its answer.
  std::map<std::string, std::string> retenidas;
  // The refusals said in the daily log and not yet on the screen, in the
  // order they came.
  std::vector<std::string> por_mostrar;
};

// The text a refusal is said with: "Documento " + id + " rechazado por el
// programa de firma: " + reason.
std::string TextoRechazoFirma(const std::string& documento, const std::string& motivo);

// Inside the sale's transaction. Nothing (true) when certified invoicing is
// off or the document is no ticket or invoice. Otherwise writes the
// document's chain row (unless it has one) and takes its series' lock when
// it is free or this till's; one another till holds is waited for after
// the commit, never inside the transaction, which would keep that till
// from freeing it. False on a database error: the sale must not be
// recorded. A document whose data its fiscal document cannot carry
// (DatosFiscalesNoAdmitidos) gets no chain row and no lock: the reason is
// written to the daily log ("Documento <id> rechazado: " + reason) and
// raised as kApplicationDefined with the reason as its description, for
// the road to tell the waiter; the sale must not be recorded.
bool RegistraCierreFiscal(Programa& p, const std::string& documento);

// After the commit. Nothing when certified invoicing is off or the
// document is no ticket or invoice. Otherwise: waits for its series' lock
// when another till holds it (InsertaDocumentoConcatenaBloqueoPrevio),
// hands the series' unsigned documents to the signing program oldest first
// (EnviaDocumentosSerie), leaves the document's identifier and address in
// HuellaTicketBai and UrlTicketBai for the print, and frees the lock. A
// document left unsigned is said on the message list and in the daily log
// ("Documento <id> sin identificador fiscal: se imprime sin él y se
// enviará de nuevo") and stays pending for the next hand-over, unless the
// signer refused it (said as the hand-over says it). Errors are
// logged ("DeclaraCierreFiscal " + description); the lock is freed all the
// same.
void DeclaraCierreFiscal(Programa& p, const std::string& documento);

// First archives the signed copies that came after their closing's wait
// (ArchivaFirmadosPendientes) and takes in the refusals waiting in the
// signer's folder (as below). Then:
// Hands the unsigned documents of the series to the signing program,
// oldest first, each after the one before it is signed: a document that
// stands as a sale nowhere loses its chain rows and is passed over; one
// the signer already has its row for (DocumentoDeclarado) is never handed
// again: "Documento ya firmado " + id is logged and its chain row takes
// the signature from the signer's row when it lacks it; one
// other than `documento` logs "Hay un Doc sin firmar, lo intento firmar "
// + it; its TicketBAI document is written (GeneraXmlTicketBai) and its
// signature awaited (EsperaFirmaDocumento). A document the signer
// answered with an empty or unreadable signature is no signed one: it is
// handed over again, and said once in a run in the daily log ("Documento
// <id> firmado sin firma legible: se envía de nuevo al programa de firma")
// and on the message list ("Documento <id> firmado sin firma legible").
// A document the signer refused (LeeRechazoFirmador) is an answer: the
// refusal is kept in its chain row (AnotaRechazoDocumento), which takes it
// out of the chain, said once in the daily log (TextoRechazoFirma) and
// kept for the screen (RespuestasFirmador::por_mostrar), its files
// archived (ArchivaRechazoFirmador), and the hand-over goes on with the
// next one, chained to the last one signed. The first that stays
// unsigned, or whose document cannot be written (logged "No se pudo
// generar " + id + " " + description), ends the hand-over; one the signer
// did not answer at all holds the series back until it does
// (RespuestasFirmador::retenidas). True when none is left unsigned. The
// caller holds the series' lock.
bool EnviaDocumentosSerie(Programa& p, const std::string& serie, const std::string& documento);

// At start-up: every ticket or invoice of the open day (VentasSinZeta)
// that was never declared, neither its chain row nor the signer's row in
// FCertificadaDocumento, gets its chain row (oldest first, by series and
// number), so a signed one whose chain row was pruned is left as it is; and
// every series with unsigned documents is handed over under its lock. Only
// with certified invoicing on. Errors are logged ("Documentos pendientes "
// + description).
void DeclaraPendientesArranque(Programa& p);

// At the end of the station's cycle, with certified invoicing on: the
// answers the signing program gave after a hand-over stopped waiting. The
// signed copies are archived (ArchivaFirmadosPendientes) and the refusals
// taken in (as EnviaDocumentosSerie does); then each series held back by a
// document that is answered now (signed or refused) is handed over again
// at once (EnviaDocumentosSerie), logged "Respuesta del programa de firma
// a " + id + ": se envia lo que esperaba", under its lock when that lock
// is free or this till's: a series another till's hand-over holds is left
// to it. A series whose document's chain row is gone waits no more. While
// a road of this screen is under way (Ejecucion::ImpresionesEnCurso) the
// hand-overs wait for the next cycle. Errors are logged ("Respuestas del
// programa de firma " + description).
void AtiendeRespuestasFirmador(Programa& p);

// Shows each refusal kept for the screen, once, oldest first: listed and
// shown as a notice that waits for its key (MuestraAviso). The station
// cycle posts it to run after itself, so the cycle goes on while the notice
// waits. Nothing while a road of this screen is under way
// or the message dialog is open (a question that let the cycle run); a
// failing dialog is logged ("MuestraRechazosFirma " + description).
void MuestraRechazosFirma(Programa& p);

#endif  // ZOV_FISCAL_CIERRE_FISCAL_H_
