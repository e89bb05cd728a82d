#ifndef ZOV_MAINWINDOW_PUERTO_COBRO_H_
#define ZOV_MAINWINDOW_PUERTO_COBRO_H_

#include <string>

#include "core/ranura.h"

class Programa;

// The collection's services that the main window and the tables call
// (p.Parte<PuertoCobro>()): the charge on account. Filled by cobro/.
struct PuertoCobro {
  explicit PuertoCobro(Programa&) {}

  // The charge of the current table on account as a document of that date
  // and time. Empty: skipped, nothing is charged (and a list of quotations
  // brought in is refused before anything is numbered).
  Ranura<void(const std::string& fecha, const std::string& hora)> CobraMesaCredito{
      "CobraMesaCredito", "cobro", NadaQueHacer()};
  // The cash collection of the current table in one go with that payment
  // form ("" is cash), without the payment form shown: numbered, recorded,
  // printed by its type when `imprime` (the caller's choice, in place of
  // ImprimeContado), emptied and closed, ending on the default table.
  // True when the table was recorded and closed. Empty: false, nothing is
  // collected (a parked order brought back for it is parked again).
  Ranura<bool(const std::string& forma_pago, bool imprime)> CobraMesaContado{
      "CobraMesaContado", "cobro", [](const std::string&, bool) { return false; }};
  RanurasPuerto Ranuras() const { return {&CobraMesaCredito, &CobraMesaContado}; }
};

#endif  // ZOV_MAINWINDOW_PUERTO_COBRO_H_
