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
//   - one read of them, with the intake's query as the program runs it on
//     the embedded server (the same indexed shape, every column of every
//     row copied out), grouped by order;
//   - per order, one slip: cairo draws it as PDF (the texts, fonts and
//     places of the program's slip) and it is written as the file printer
//     writes it (a hidden temporary name, synced, then renamed);
//   - per order, after its slip, one transaction that marks its rows as
//     the program marks them and counts the table's kitchen send. One
//     transaction per slip, not one for the cycle: a kill must leave each
//     slip's rows all pending or all marked, so the program cannot commit
//     less often than it prints.
// Without slips to draw (the recording printer, whose documents stay in
// memory) only the read and the marking are done.
class LimiteCiclo {
 public:
  // Works on the catalog file through a connection of its own, kept open
  // between rounds. `comandas` are the slips to draw, one per order in the
  // order read (none: none drawn); the files go to a temporary folder of
  // their own.
  LimiteCiclo(const std::string& catalogo, std::vector<platform::PrintedDocument> comandas);
  ~LimiteCiclo();

  // Does the work once over the pending rows above id `desde` or written
  // after `ayer` (a stored date text), as the intake reads them. Returns
  // the milliseconds it took; the files written are removed afterwards,
  // untimed. Raises std::runtime_error when a step fails, when not every
  // row read was marked, or when there are not as many slips as orders.
  double Mide(int64_t desde, const std::string& ayer);

 private:
  ConexionCatalogo conexion_;
  const std::vector<platform::PrintedDocument> comandas_;
  CarpetaTemporal carpeta_{"zov_banco_limite_"};
  long numero_ = 0;
};

#endif  // ZOV_BENCH_LIMITE_CICLO_H_
