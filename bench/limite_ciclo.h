#ifndef ZOV_BENCH_LIMITE_CICLO_H_
#define ZOV_BENCH_LIMITE_CICLO_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogo_banco.h"
#include "comun/carpeta_temporal.h"
#include "platform/page_printer_document.h"

// The bare limit of a station cycle: the work a cycle cannot do without,
// done straight on SQLite's and cairo's own interfaces, with nothing of
// the program in between. For one round's pending notices:
//   - the catalog opened, its schema read, and closed at the end: the
//     station may hold no handle on it between cycles;
//   - one read of them, with the intake's query as the program runs it on
//     the embedded server (the same indexed shape, every column of every
//     row copied out), grouped by order;
//   - per order, before its slip, one transaction that claims its rows
//     (a row each in AvisoCocinaReclamos), committed without a sync: a
//     station whose zones overlap another's may print no slip it has not
//     claimed, so no kitchen prints a dish twice;
//   - per order, one slip: cairo draws it as PDF (the texts, fonts and
//     places of the program's slip) and it is written as the file printer
//     writes it, under a hidden temporary name then renamed;
//   - per order, after its slip is in place, one transaction that marks
//     its rows as the program marks them, each only while its claim is
//     still the station's (the claim goes with it), and counts the table's kitchen
//     send, committed and its write-ahead log synced before the next slip.
//     One transaction per slip, not one for the cycle: a kill must
//     leave each slip's rows all pending or all marked, so the program
//     cannot commit less often than it prints; and one sync per slip: a
//     power cut must repeat at most the slip last out, as a kill does;
//   - the syncs of the policy (Sincronia).
// Without slips to draw (the recording printer, whose documents stay in
// memory) only the read, the claims, the marking and the log's sync are
// done.
enum class Sincronia {
  // The program's own: each slip's bytes synced before its rename and its
  // folder after it, before its rows are marked (a mark never outlives
  // its slip in a power loss); the log synced after each marking.
  kSegura,
  // The lean one, now the same work: it once synced no slip on its own,
  // but each slip on disk before its rows are marked is a promise of the
  // program and no policy a leaner station could drop (a mark must never
  // outlive its slip), and each marking on the disk before the next slip
  // is another. Kept so that a run still reports both counters; their gap
  // is the machine's noise.
  kLigera,
};

class LimiteCiclo {
 public:
  // Works on the catalog file through a connection of its own, opened
  // and closed in each round (Mide). `comandas` are the slips to draw, one per order in the
  // order read (none: none drawn); the files go to a temporary folder of
  // their own.
  LimiteCiclo(const std::string& catalogo, std::vector<platform::PrintedDocument> comandas);
  ~LimiteCiclo();

  // Does the work once with the syncs of `sincronia` over the pending rows
  // above id `desde` or written after `ayer` (a stored date text), as the
  // intake reads them. Returns the milliseconds it took; the files written
  // are removed afterwards, untimed. Raises std::runtime_error when a step
  // fails, when not every row read was marked, or when there are not as
  // many slips as orders.
  double Mide(int64_t desde, const std::string& ayer, Sincronia sincronia);

 private:
  const std::string catalogo_;
  const std::vector<platform::PrintedDocument> comandas_;
  CarpetaTemporal carpeta_{"zov_banco_limite_"};
  // The folder, open for its syncs.
  const int carpeta_fd_;
  long numero_ = 0;
};

#endif  // ZOV_BENCH_LIMITE_CICLO_H_
