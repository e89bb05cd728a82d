#ifndef ZOV_DEVICES_CAJON_RECICLADOR_H_
#define ZOV_DEVICES_CAJON_RECICLADOR_H_

#include <cstdint>
#include <string>
#include <vector>

class Programa;

// The cash recycler, driven by its driver program through two folders: a
// request file "<letter><id>.txt" in the request folder CajonRuta, a reply
// "<letter><id>.OK" or ".KO" in the reply folder CajonRutaResult (the
// request folder when empty); reply names are matched ignoring case. The
// model is CajonTipo: "1" answers in XML, "2" with the cents on the first
// line, "3" to "6" with the cents in the second "#" field of it (or the
// line itself), and those four take the lock file "bloqueo_cg.blc" of the
// request folder while a sale request is written. Amount lines are the
// amount (regional text) times 100 in the general number form (12,35 gives
// 1235). Every request is written whole: under a hidden name first, then
// renamed to its own, so a driver that takes no lock never reads half of
// one, and on the disk before the call returns. Every folder is created
// when missing.

// The reply folder.
std::string CarpetaRespuestasCajon(Programa& p);

// A sale's cash handed to the recycler without waiting, in two steps
// around the sale's commit (carpetas_dispositivos.h), so that a power cut
// or a kill at any moment leaves the request of every sale recorded as
// handed to it, and of no other. Each non-zero amount (a cash part, or the
// collection's cash) is two lines of "V<documento>.txt": the cents and
// CajonBackground.
//
// Before the commit, inside the sale's transaction: with the automatic
// drawer on and a line to ask, the request is prepared on the disk. One
// that cannot be written is logged ("PreparaVentaCajon " and the path) and
// raises Error(kPathFileAccessError) "No se puede preparar el cobro del
// cajon del Doc <documento>": the sale is then not recorded.
void PreparaVentaCajon(Programa& p, const std::vector<std::string>& importes,
                       const std::string& documento);
// After the commit: a negative amount logs "Cobramos nagativo al cajon .
// Raro raro" and the document; the prepared request is handed over (after
// the lines of a request of that name the driver has not taken yet), the
// lock taken meanwhile; then, also for 0, the document joins the day's
// list. False, and nothing listed, when the drawer is off or the request
// could not be handed (logged; it stays prepared, for the start-up; the
// lock is cleared).
bool EntregaVentaCajon(Programa& p, const std::vector<std::string>& importes,
                       const std::string& documento);
// A sale that was not committed: its prepared request taken back.
void DescartaVentaCajon(Programa& p, const std::string& documento);
// At start-up: each sale request still prepared in CajonRuta is handed
// over as above, logged "Cobro del cajon del Doc <documento> enviado al
// arrancar", when the document's recorded sale, still standing, took cash
// (PartesVentaVigente); otherwise it is taken back, logged "Cobro del
// cajon del Doc <documento> sin venta grabada: no se envia". Nothing with
// the drawer off. Raises nothing.
void EntregaVentasCajonPreparadas(Programa& p);

// Both steps at once for one amount, with no commit between. False,
// logged as "CobraVentaCajon " and the reason, when the drawer is off or
// the request could not be prepared.
// Only tests call it: the sale's road prepares before its commit.
bool CobraVentaCajon(Programa& p, const std::string& importe, const std::string& documento);

// The money the recycler holds, in euros: writes "I<peticion>.txt" with
// "0" and looks for its reply every PausaCajon ms (250 when unset) on the
// program's clock, letting events run in between (the print station's
// poll waits meanwhile). ".OK": its amount (LeeRespuestaCajon); ".KO": -1,
// the reply left. From 3 minutes on, each look asks "El cajón esta
// tardando mucho en responder" CR "¿desea seguir esperando?" (logged the
// first time): no (or nobody at the screen) deletes the request and gives
// -1. Any error gives -1. The sweep leaves the awaited replies alone.
double ConsultaDineroCajon(Programa& p, const std::string& peticion);

// Pays a refund out: with the drawer on and a non-zero amount writes
// "P<peticion>.txt" with the absolute cents and "1", and waits as above,
// asking after each further minute; no deletes the request unless the
// ".OK" came meanwhile. True when the recycler answered ".OK".
bool PagaDevolucionCajon(Programa& p, const std::string& importe, const std::string& peticion);

// The recycler is busy: a "*.blc" file in the reply folder. Raises when
// the folder cannot be read.
bool CajonOcupado(Programa& p);

// The lock file of models "3" to "6": on creates it with "1", off deletes
// it. A failure is logged "Error al crear BloqueTemporalCajon " and its
// description.
void BloqueTemporalCajon(Programa& p, bool activo);

// The most money a reply may say the recycler holds: a till's notes and
// coins come to a few thousand euros, so a million is beyond any machine
// and a reply above it (or below 0, or no number) is a misread, never an
// opening cash.
inline constexpr double kMaximoCajaEuros = 1000000;
// The amount of the ".OK" reply named nombre in the reply folder: model
// "1" through the XML reader, the others the first line / 100, the reply
// then archived. A reply that gives no number, or an amount outside 0 to
// kMaximoCajaEuros, is refused: -1, the reply moved aside with a log line
// (ApartaRespuestaIlegible).
double LeeRespuestaCajon(Programa& p, const std::string& nombre);
// The first line of the reply as a number (its second "#" field for
// models "3" to "6"); 0 when it is no number or cannot be read.
// Only tests call it: LeeRespuestaCajon must tell a reply without an amount
// from an amount of 0, so it reads the number itself.
double LeeImporteRespuestaCajon(Programa& p, const std::string& ruta);

#endif  // ZOV_DEVICES_CAJON_RECICLADOR_H_
