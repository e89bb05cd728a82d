#ifndef ZOV_BENCH_ESTACION_BANCO_H_
#define ZOV_BENCH_ESTACION_BANCO_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogo_banco.h"
#include "comun/carpeta_temporal.h"
#include "core/programa.h"
#include "platform/page_printer_document.h"

namespace platform {
class PrinterRecording;
}  // namespace platform

// Where the station's slips go.
enum class Impresora {
  // The recording printer of the unit tests: documents kept in memory.
  kGrabacion,
  // A file printer of the installation, as the program runs it: each slip
  // a PDF that cairo draws, written under <program folder>/impresoras/COCINA.
  kFicheros,
};

// A print station on the embedded server, as the program runs it, for one
// benchmark: a temporary program folder holding a copy of
// CatalogoConImpresos(impresos), the zones of the station tests (tables 1
// and 2 in SALON, 12 and 15 in TERRAZA), one kitchen printer COCINA
// (profile 1, dish group 1) and a virtual clock at 10:30 of 15/12/2026.
// Unlike the unit tests' fixture, no statement is recorded on the way.
class EstacionBanco {
 public:
  EstacionBanco(Impresora impresora, int64_t impresos);
  ~EstacionBanco();
  EstacionBanco(const EstacionBanco&) = delete;
  EstacionBanco& operator=(const EstacionBanco&) = delete;

  Programa& p() { return *programa_; }
  // Host path of the catalog's file.
  std::string Catalogo() const;

  // Makes the queue as every round starts it: the rows of the last round
  // deleted, kAvisosPorCiclo new pending notices written (orders
  // numbered on from the last round's), the write-ahead log emptied into
  // the file, the slips printed so far forgotten (the file printer's PDFs
  // removed, the recording printer's documents and operations dropped). Returns the id below the
  // first new row.
  int64_t NuevaRonda();
  // Whether the cycle did all the round's work: no row pending, one slip
  // per order printed since NuevaRonda.
  bool RondaTerminada();
  // Puts the round's rows back to pending, for the same work done bare,
  // and empties the write-ahead log again.
  void DevuelvePendientes();
  // The slips printed since NuevaRonda (the recording printer only).
  std::vector<platform::PrintedDocument> Comandas() const;

 private:
  std::string CarpetaImpresora() const;
  // Checkpoints the write-ahead log and truncates it, so that the cycle and
  // the limit each start on the same file, not halfway to the next
  // automatic checkpoint.
  void VaciaRegistro();

  // Declared first: removed once the program has ended.
  CarpetaTemporal carpeta_{"zov_banco_estacion_"};
  const Impresora impresora_;
  std::shared_ptr<platform::PrinterRecording> grabacion_;
  std::unique_ptr<Programa> programa_;
  std::unique_ptr<ConexionCatalogo> cargador_;
  // The highest id of the prepared catalog; every row above is a round's.
  int64_t base_ = 0;
  int64_t pedido_ = 0;
  size_t documentos_previos_ = 0;
};

// The slips of one cycle over a round's notices, as the program draws
// them: taken once per run from a recording printer.
const std::vector<platform::PrintedDocument>& ComandasDeReferencia();

#endif  // ZOV_BENCH_ESTACION_BANCO_H_
