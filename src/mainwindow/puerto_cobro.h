#ifndef ZOV_MAINWINDOW_PUERTO_COBRO_H_
#define ZOV_MAINWINDOW_PUERTO_COBRO_H_

#include <string>

#include "core/ranura.h"

class Programa;

// The collection's services that the main window and the tables call
// (p.Parte<PuertoCobro>()): the charge on account and an owed paper's
// print. Filled by cobro/.
struct PuertoCobro {
  explicit PuertoCobro(Programa&) {}

  // The charge of the current table on account as a document of that date
  // and time. Empty: skipped, nothing is charged (and a list of quotations
  // brought in is refused before anything is numbered).
  Ranura<void(const std::string& fecha, const std::string& hora)> CobraMesaCredito{
      "CobraMesaCredito", "cobro", NadaQueHacer()};
  // Prints now the owed paper of the recorded document of that code
  // (ImpresionesPendientes), as the owed-print pass would; it stays owed
  // when it did not print or printed as provisional. Empty: skipped, the
  // pass prints it.
  Ranura<void(const std::string& Codigo)> ImprimeDocumentoPendiente{"ImprimeDocumentoPendiente",
                                                                    "cobro", NadaQueHacer()};
  RanurasPuerto Ranuras() const { return {&CobraMesaCredito, &ImprimeDocumentoPendiente}; }
};

#endif  // ZOV_MAINWINDOW_PUERTO_COBRO_H_
