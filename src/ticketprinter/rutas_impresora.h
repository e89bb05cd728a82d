#ifndef ZOV_TICKETPRINTER_RUTAS_IMPRESORA_H_
#define ZOV_TICKETPRINTER_RUTAS_IMPRESORA_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

class Programa;

// The output route a printer name stands for. A printing road asks RutaDe
// once, at its door, and switches on the value: the name tests below live
// only behind it, so a new route is added here.
enum class RutaImpresora {
  kOpos,       // an OPOS job file handed to the printing agent
  kHibrido,    // the raw spooler
  kPuerto,     // a port opened as a file
  kImpresora,  // a page printer
};

// The order in which a road applies the name tests. The roads have always
// differed in it, and a name keeps on each road the route it had there.
enum class OrdenRuta {
  // Opos, then Hibrido, then Puerto, else Impresora: customer documents on
  // their printer, and the card terminal's receipts on the ticket printer.
  kComun,
  // The fixed-format receipts on the ticket printer: Puerto for a name
  // beginning exactly "COM" or "LPT" (capitals only), else Opos or Hibrido
  // for a ticket printer's name as it holds "OPOS" or not, else Impresora.
  kRecibo,
  // Opos for a name holding "OPOS" in any case, then as kRecibo: the
  // delivery order's slip and the question whether a printer takes jobs.
  kPedido,
};

// The name tests RutaDe applies; a road asks RutaDe, not these.

// The upper-cased name holds "OPOS" anywhere.
bool EsImpresoraOpos(std::string_view nombre);
// The upper-cased name holds "TICKET" or "OPOS" anywhere.
bool EsImpresoraTicket(std::string_view nombre);
// The name begins with "LPT" or "COM" in any case; or else both the remote
// computer and the virtual port of a kitchen printer differ from "-".
bool EsImpresoraPuerto(std::string_view nombre, std::string_view ordenador_remoto = "-",
                       std::string_view puerto_virtual = "-");
// The name is exactly "SLIP" (capitals): the slip printer of the matrix
// documents, which no road looks up as a device.
bool EsImpresoraSlip(std::string_view nombre);
// The route of the printer name on a road of the given order.
RutaImpresora RutaDe(std::string_view nombre, OrdenRuta orden = OrdenRuta::kComun);
// The route of a kitchen printer with its remote computer and virtual port
// (as EsImpresoraPuerto takes them): Puerto for a port, else Impresora,
// where the kitchen's settings choose between the page and the raw road. An
// empty remote computer or port counts as given, not as "-": the caller
// that means "no mapping" by it passes "-".
RutaImpresora RutaDe(std::string_view nombre, std::string_view ordenador_remoto,
                     std::string_view puerto_virtual);

// Writes one line to the open spooler job: the text with the printer's euro
// bytes (ObtenerEuroImpresora with 1) and CR LF after it, in one write whose
// bytes, count and result are recorded in the spooler state. An empty text
// writes CR LF alone.
void EscribirLineaHibrido(EstadoSpooler& spooler, const TextoTicket& texto);

// The line of one OPOS element: type, size, alignment and text joined by
// "#" as the agent reads them; the text is not escaped.
std::string LineaOpos(int32_t tipo, int32_t tamano, int32_t alineacion, std::string_view texto);
// Appends the element's line to the job file fichero in the program folder,
// creating it with the first element; an element that cannot be written is
// dropped. The mouse pointer is the default afterwards. The agent hands an
// element's text to the printer as it is, so a text is written as the
// printer's text (TextoTicket::Texto); the barcodes' data (types 5 and 6)
// and a picture's path (type 8) stay in the file's Windows page.
void EscribirLineaOpos(Programa& p, const std::string& fichero, int32_t tipo, int32_t tamano,
                       int32_t alineacion, const std::string& texto);
// The same with printer text: its runs as TextoTicket::Bytes gives them,
// the euro sign as EuroOpos.
void EscribirLineaOpos(Programa& p, const std::string& fichero, int32_t tipo, int32_t tamano,
                       int32_t alineacion, const TextoTicket& texto);
// 1 to 100, from a generator seeded with the clock at each call.
int32_t NumeroAleatorioCien(Programa& p);
// A new job file's name: "Ticket_opos_<computer>_<HHMMSS><n>.txt", n from
// NumeroAleatorioCien, or the next number free, so that no job of the same
// second in the program folder or the hand-over folder has the name.
std::string FicheroTicketOpos(Programa& p);
// Hands the job file fichero of the program folder to the agent in carpeta
// ("" the root of drive C:): "Espera.txt" is there while the job is copied,
// the job appears whole (copied under a hidden name, then renamed), and the
// program folder's copy is deleted. A failure is written to the daily log
// as "Generar copia opos" and its description, the steps after it are
// skipped, the wait marker is removed and the job stays in the program
// folder.
void GenerarCopiaOpos(Programa& p, const std::string& fichero, const std::string& carpeta);
// When carpeta ("" the root of drive C:) holds "error.txt": the message
// "Hay un error en la impresora. " and texto on the main window's list, and
// true. Otherwise false and nothing shown.
bool HayErrorImpresora(Programa& p, const std::string& carpeta, const std::string& texto);

#endif  // ZOV_TICKETPRINTER_RUTAS_IMPRESORA_H_
