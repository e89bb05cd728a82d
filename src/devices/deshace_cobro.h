#ifndef ZOV_DEVICES_DESHACE_COBRO_H_
#define ZOV_DEVICES_DESHACE_COBRO_H_

#include <cstdint>
#include <functional>
#include <string>

class Programa;

// The undoing of a sale whose card payment the pinpad cancelled. A recorded
// sale is never deleted: it is answered by a cancelling document of the
// same type and series (under certified invoicing, a ticket's or invoice's
// is a rectifying invoice, of the series' own rectifying series: TAR for
// TA), numbered under the counter lock all tills share
// (the next number), whose DocumentoAnula names the sale and whose amounts,
// quantities and payments are the sale's negated; in the same transaction
// the sale's lines go back to their table (the table reopened) or, when the
// table is in use again, become a parked order. Under certified invoicing
// the cancelling document is chained and signed as a collected sale is: its
// chain row in that transaction, its hand-over to the signing program after
// the commit.

// The code of the document that cancels the sale `clave` (its
// DocumentoAnula); "" when none does. Errors reach the caller.
std::string DocumentoQueAnula(Programa& p, const std::string& clave);

// Records, in the transaction the caller opened on the main connection
// (IniciaTransaccion), the cancelling document of the open day's sale
// `clave`: numbered as the next document of its type in `serie` (under
// certified invoicing, a ticket or invoice in its rectifying series,
// SerieRectificativa) under the counter lock (SiguienteNumeroDocumento,
// stored by GrabaSiguienteCodigo),
// its header, lines and payments the sale's with every amount and quantity
// negated, dated now, DocumentoAnula naming the sale, recorded under the
// till `caja`; with an empty `caja`, the sale's own series and till. Under
// certified invoicing its chain row is written too (RegistraCierreFiscal);
// the caller declares it after the commit (DeclaraCierreFiscal). Answers
// its code. Raises, leaving the rollback and the freeing of the lock
// (SueltaBloqueo) to the caller, when the sale is not in the open day,
// another document cancels it already, no number or chain row could be
// had, or a write failed.
std::string GrabaDocumentoAnulacion(Programa& p, const std::string& clave, const std::string& serie,
                                    const std::string& caja);

// This station among those that share the main database, as its owed
// prints name it (ImpresionesPendientes, cobro/por_imprimir.h): its
// computer and its program folder.
std::string PuestoImpresiones(Programa& p);

// Records, in the transaction open on the main connection, that the paper
// of the recorded document `codigo` is owed: its row of
// ImpresionesPendientes, which the print station's owed-print pass prints
// once on the printer of its type, as a till's ticket, and then deletes;
// a kill or a printer away loses nothing and prints nothing twice. A
// failing write is logged ("Documento <code> sin impresion pendiente
// anotada"), the document stands without its paper, and the answer is
// false.
bool AnotaImpresionPendiente(Programa& p, const std::string& codigo);

// Undoes the sale of the document code (TA123): reads its header in
// VentasSinZeta by its key and, in one transaction on the main connection,
// numbers and writes the cancelling document, owes its paper
// (AnotaImpresionPendiente: it prints where the sale's ticket would) and
// returns the lines; only
// after the commit the document leaves the day's list, the result file at
// `resultado` is deleted, the log and the message list say where the lines
// went and, after a parking, the parked-orders counter is brought up to
// date. A sale not among the open day's (or already cancelled) only says it
// cannot be recovered (twice on the message list, the second through
// `repite`, the watcher's half-second message) and the document leaves the
// list with its file deleted. A failure rolls everything back, frees the
// counter lock and reaches the caller, the document still listed; so does
// a cancelling document that cannot be chained. Answers what the waiter is
// told: "Se ha cancelado el pago del Doc <code>" and, after a carriage
// return, " Este documento se mueve al parking " or " Este documento se
// mueve a <table>"; or the text that it cannot be recovered. With
// `mesa_devuelta`, the table the lines went back to is left there ("" when
// they were parked or nothing was recovered). With `sigue_listado` (a
// payment the waiter cancelled, which the terminal may still approve) a
// sale undone stays in the day's list, so that its answer is still read,
// also after a restart.
std::string DeshaceCobroCancelado(Programa& p, const std::string& documento,
                                  const std::string& resultado, const std::function<void()>& repite,
                                  std::string* mesa_devuelta = nullptr, bool sigue_listado = false);

// The table's lines are in the line store (always so on Access).
bool MesaTieneLineas(Programa& p, const std::string& mesa);
// The smallest parking number from 1 up that no Aparcados row uses.
int32_t PrimerAparcadoLibre(Programa& p);
// The parked orders (distinct Aparcado values; only this till's when
// ParkingSepara2Caja is on).
int32_t CuentaAparcados(Programa& p);
// Shows CuentaAparcados on the main window's Label4: empty for none, else
// the number in green (1 to 5), yellow (6 to 10) or red.
void MuestraAparcados(Programa& p);

#endif  // ZOV_DEVICES_DESHACE_COBRO_H_
