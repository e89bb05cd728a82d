#ifndef ZOV_TABLES_SERIE_X_H_
#define ZOV_TABLES_SERIE_X_H_

#include <string>

class Programa;

// Series X: inside the time bands of this till (HorariosMemoria::
// HorarioReutilizaCaja, loaded at start-up) documents are numbered in the
// separate series "X". The series is chosen when a document takes its
// number, before anything is recorded, so no series is left with a gap and
// no recorded sale is ever re-keyed; an X document is then recorded and
// closed like any other.

// The present time (the program's clock, as "HH:MM") lies in a band whose
// Caja equals CajaDefecto exactly: HoraIni <= now <= HoraFin, both compared
// as times of day, both ends inside. A band that crosses midnight (its end
// before its start) never matches; no bands, false. Traps nothing. With
// `caja`, the bands of that till (the one a sale is recorded on).
bool EstaEnFranjaHorariaCaja(Programa& p);
bool EstaEnFranjaHorariaCaja(Programa& p, const std::string& caja);

// The document roads number in series X now: the start-up found bands
// (HayHorarioReutiliza), the till (CajaDefecto, or `caja`) is inside one of
// them and the current table is not the customer-order table (PedidosMesa).
bool TocaSerieX(Programa& p);
bool TocaSerieX(Programa& p, const std::string& caja);
// The same for the table `mesa` in place of the current one.
bool TocaSerieX(Programa& p, const std::string& caja, const std::string& mesa);

// The number of the document of type letter `tipo` (the counter's letter:
// "F", "T", "A", ...) in `serie`: the next number of the counter tipo +
// serie taken under the counter lock shared by every till
// (SiguienteNumeroDocumento) and stored at once (GrabaSiguienteCodigo,
// which frees the lock), so the counter holds the last number given. Raises
// when the number cannot be taken, after freeing the lock only when this
// till holds it; the counter is then unchanged.
std::string TomaNumeroDocumento(Programa& p, const std::string& tipo, const std::string& serie);

// The numbering step of series X, which a document road calls before it
// records the document. When TocaSerieX holds, takes the next number of the
// counter TipoDocumento + "X" (TomaNumeroDocumento), and sets Serie to "X",
// Numero to that number and Documento to TipoDocumento, "X" and the number
// in 13 digits (TX0000000000042); true. Otherwise false, nothing taken and
// the four texts unchanged: the road numbers in its own series. A failure
// to take the number is logged as "PasaASerieX" and its description and
// gives false with the texts unchanged. Raises nothing.
bool PasaASerieX(Programa& p, const std::string& TipoDocumento, std::string& Serie,
                 std::string& Numero, std::string& Documento);

#endif  // ZOV_TABLES_SERIE_X_H_
