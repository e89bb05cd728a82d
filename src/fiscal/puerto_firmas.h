#ifndef ZOV_FISCAL_PUERTO_FIRMAS_H_
#define ZOV_FISCAL_PUERTO_FIRMAS_H_

#include "core/ranura.h"

class Programa;

// Certified invoicing's checks that the main window's status boxes call
// (p.Parte<PuertoFirmas>()). Filled by fiscal/, by code still to come.
struct PuertoFirmas {
  explicit PuertoFirmas(Programa&) {}

  // The signing program's file exists, the QR generator exists, the
  // signing program is running. Empty: false.
  Ranura<bool()> ExisteProgramaFirmas{"ExisteProgramaFirmas", "fiscal", [] { return false; }};
  Ranura<bool()> ExisteGeneradorQr{"ExisteGeneradorQr", "fiscal", [] { return false; }};
  Ranura<bool()> EstaFirmadorActivo{"EstaFirmadorActivo", "fiscal", [] { return false; }};

  RanurasPuerto Ranuras() const {
    return {&ExisteProgramaFirmas, &ExisteGeneradorQr, &EstaFirmadorActivo};
  }
};

#endif  // ZOV_FISCAL_PUERTO_FIRMAS_H_
