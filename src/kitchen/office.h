#ifndef ZOV_KITCHEN_OFFICE_H_
#define ZOV_KITCHEN_OFFICE_H_

#include <cstdint>
#include <string>

class Programa;
struct MesaEnCurso;
struct ParaLlevarEnvio;

// The office slip of the kitchen send: the current table's lines the
// kitchen has not had yet (SesionVenta::LineasMesa, copied first into
// EstadoEnvioCocina::CopiaLineasMesa), those of a place other than "0" that
// LineaFueraOffice does not keep off, course by course in GruposPlato order
// and then the lines of no course type (ReparteSecciones), each with its
// quantity, kitchen text and modifiers, under the table and its service
// place, the operator (OperadorActual), the time and date, the diners
// (unless "1"), the order number (PedidosActivos) and, on the customer
// orders table with ActivarParaLlevar, the take-away or eat-in mark.
//
// Everything the slip shows is read before its first output, so a failed
// read prints nothing at all. With no line for the office nothing happens:
// no port, document or job is opened and nothing is logged. Neither routine
// marks lines or writes to the database, and neither raises: a failure (a
// read, the port, the spooler, the page printer or its end of document)
// ends the slip, is written to the daily log as "Error Imprime Office:" and
// its description, and goes to the message list as "No se pudo imprimir en
// <printer> la mesa <MesaActual>: <description>", so the office can be
// served again; the caller goes on with its next printer.

// EsImpresoraWindows true: drawn on the page printer NombreImpresora, made
// the current one (ImpresoraPagina) when it is not yet; a name that is not
// installed is a failure as above, never the default printer; the
// document is ended on every way out, and a line too wide for the page
// goes on as many rows as it needs. False: ESC/POS bytes to the port
// NombreImpresora, written as one document when the slip is complete
// (after a failure, what was written up to it).
void ImprimirOfficeImpresora(Programa& p, bool EsImpresoraWindows,
                             const std::string& NombreImpresora);
// The same with the take-away the send hands (the one above takes
// ParaLlevarDe: the setting and the window's answer as they stand).
void ImprimirOfficeImpresora(Programa& p, bool EsImpresoraWindows,
                             const std::string& NombreImpresora, const ParaLlevarEnvio& llevar);
// The same for the table at work `m` (the screen's own is SesionVenta).
void ImprimirOfficeImpresora(Programa& p, const MesaEnCurso& m, bool EsImpresoraWindows,
                             const std::string& NombreImpresora, const ParaLlevarEnvio& llevar);

// The same as one raw spooler job "TICKET" to the printer NombreImpresora,
// with the order's barcode when CocinaCodBarras; Indicador is not used. A
// job the spooler could not open, take or close is reported as above once
// the slip is written.
void ImprimirOfficeHibrido(Programa& p, bool Indicador, const std::string& NombreImpresora);
// The same with the take-away the send hands (the one above takes
// ParaLlevarDe: the setting and the window's answer as they stand).
void ImprimirOfficeHibrido(Programa& p, bool Indicador, const std::string& NombreImpresora,
                           const ParaLlevarEnvio& llevar);
// The same for the table at work `m`.
void ImprimirOfficeHibrido(Programa& p, const MesaEnCurso& m, bool Indicador,
                           const std::string& NombreImpresora, const ParaLlevarEnvio& llevar);

#endif  // ZOV_KITCHEN_OFFICE_H_
