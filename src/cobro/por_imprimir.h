#ifndef ZOV_COBRO_POR_IMPRIMIR_H_
#define ZOV_COBRO_POR_IMPRIMIR_H_

#include <functional>
#include <set>
#include <string>

#include "config/impresoras_documento.h"

class Programa;
class TransaccionCobro;

// The documents a collection recorded whose paper is still owed: a row of
// the station's own table ImpresionesPendientes of the main database per
// document, written in the transaction that records the sale and deleted
// once the printer took the document. So a kill between the sale's commit
// and its print, or a printer that takes no job, leaves the row, and the
// document prints once when this station next finds its printer taking
// jobs: nothing lost, nothing twice (a kill between the paper and the
// row's deletion aside, which prints it once more). The deletion's commit
// does not wait for the disk, the paper being out: a power loss before
// the next commit that waits may undo it, and the document prints once
// more. A row belongs to the
// station that recorded it (its computer and program folder): another
// station prints on its own printers, and two would print it twice.

inline constexpr char kTablaImpresionesPendientes[] = "ImpresionesPendientes";

// What the station said about the owed documents, and the table looked
// for once per run.
struct EstadoImpresionesPendientes {
  explicit EstadoImpresionesPendientes(Programa&) {}
  bool TablaVista = false;
  // The documents the panel was told are owed: their print is said too.
  std::set<std::string> Avisados;
  // Each text said about an owed document, said once a run.
  std::set<std::string> Dichos;
};

// Where a road has what it says about owed documents go: the panel and the
// daily log, or the panel alone for a road of the station's cycle, which
// keeps the panel's new lines in the daily log itself (a text logged too
// would be there twice).
enum class DichosPendientes { kPanelYRegistro, kSoloPanel };

// The printer a recorded document of type letter `tipo` goes to, as the
// settings stand: ImpresoraSiguienteDocumento when set, else PuertoTicket
// for "T", ImpresoraFactura for "F", ImpresoraAlbaranes for "A", "" for
// any other.
std::string ImpresoraDeDocumento(Programa& p, const std::string& tipo);
// The same from the printers a road was handed: ImpresoraSiguienteDocumento
// when set, else the one of the type's letter.
std::string ImpresoraDeDocumento(Programa& p, const std::string& tipo,
                                 const ImpresorasDocumento& impresoras);

// The sale `codigo` (its full code) waits for its card: the card terminal
// is on, the document is in the day's list of documents handed to a
// payment device and fewer of its card parts of a non-zero amount than it
// has are recorded as accepted (TARJETA_VENTAS). Its ticket is the ticket
// of a paid sale, so it is owed until then. Errors reach the caller.
bool EsperaPagoTarjeta(Programa& p, const std::string& codigo);

// Records in `t`'s transaction that the document `codigo` is owed (a
// failing write is logged and the sale goes on, printed as before, without
// the record), and after the commit, when `impresora` takes jobs
// (ImpresoraTomaTrabajos), prints it with `imprime`; when that answers
// true the record goes, unless the document is declared and had no fiscal
// identifier as the paper went out (read just before the print, so that
// only the record's write follows the paper): that paper was provisional,
// and the record stays
// (Provisional 1) for the paper with the identifier, said once ("Documento
// <code> impreso sin identificador fiscal: se imprimira con el cuando
// llegue la firma"), but for a document the signing program refused
// (RechazoDocumento), which no identifier follows. Otherwise the panel and
// the daily log say once a run "Documento <code> pendiente de imprimir:
// impresora <name> no disponible" when the printer is away, "Documento
// <code> pendiente de imprimir: no se ha podido imprimir" when it took
// jobs and the print failed (the log unless `dichos` keeps the texts to the panel), and
// ImprimeDocumentosPendientes prints it later. A recorded sale that
// waits for its card (EsperaPagoTarjeta) is not printed now: it stays
// owed until the card is accepted.
void ImprimeDocumentoTrasCobro(Programa& p, TransaccionCobro& t, const std::string& codigo,
                               const std::string& impresora, std::function<bool()> imprime,
                               DichosPendientes dichos = DichosPendientes::kPanelYRegistro);

// Prints this station's owed documents, oldest first, each as recorded
// (REpiteUltimoDoc, documentos/repite_documento.h) on the printer of its type once that
// printer takes jobs, and deletes the record of each that printed; one
// that printer takes jobs for and that did not print is said once a run
// as "Documento <code> pendiente de imprimir: no se ha podido imprimir: "
// and why (REpiteUltimoDoc's motive; without ": " and a motive when it
// gave none), its printer's absence as ImprimeDocumentoTrasCobro says it; one no
// longer among the open day's sales, or answered by a cancelling document
// (a card refused at the pinpad), is dropped with a log line; one that
// waits for its card (EsperaPagoTarjeta) waits on, and so does one whose
// provisional paper is out while it still has no identifier (one the
// signing program refused is dropped then: its provisional paper is all
// it gets); one printed without its identifier stays owed as
// ImprimeDocumentoTrasCobro leaves it. With certified invoicing on, the
// open day's documents the signing program refused
// (DocumentosRechazadosDia) follow, each once a run: "Documento <code> por
// corregir: no declarado, el programa de firma lo rechazo". Its texts go
// where `dichos` says. The table
// is created when missing, once per run. Logs its failures
// ("ImprimeDocumentosPendientes " and the description) and raises
// nothing but the program's end.
void ImprimeDocumentosPendientes(Programa& p,
                                 DichosPendientes dichos = DichosPendientes::kPanelYRegistro);

// Prints now the owed document `codigo` of this station, as
// ImprimeDocumentosPendientes prints each of its owed documents (its
// printer away, its print failed, its paper provisional: it stays owed as
// that pass leaves it), its print unsaid as a collection's own ticket's
// is; nothing when it is not owed. Logs its failures
// ("ImprimeDocumentoPendiente <code> " and the description) and raises
// nothing but the program's end.
void ImprimeDocumentoPendiente(Programa& p, const std::string& codigo);

// Creates ImpresionesPendientes on the main connection when it is missing,
// in the dialect in force, and adds its Provisional column to one made
// without it. Errors reach the caller.
void PreparaTablaImpresionesPendientes(Programa& p);

#endif  // ZOV_COBRO_POR_IMPRIMIR_H_
