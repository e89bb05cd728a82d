#ifndef ZOV_FISCAL_PUERTO_FIRMAS_H_
#define ZOV_FISCAL_PUERTO_FIRMAS_H_

#include <string>

#include "core/ranura.h"

class Programa;

// Certified invoicing's checks that the main window's status boxes call,
// and the fiscal close that every road recording a ticket or invoice calls
// (p.Parte<PuertoFirmas>()). Filled by fiscal/ (cierre_fiscal.h, firmador.h).
struct PuertoFirmas {
  explicit PuertoFirmas(Programa&) {}

  // The signing program's file exists, the QR generator exists, the
  // signing program is running. Empty: false.
  Ranura<bool()> ExisteProgramaFirmas{"ExisteProgramaFirmas", "fiscal", [] { return false; }};
  Ranura<bool()> ExisteGeneradorQr{"ExisteGeneradorQr", "fiscal", [] { return false; }};
  Ranura<bool()> EstaFirmadorActivo{"EstaFirmadorActivo", "fiscal", [] { return false; }};

  // The fiscal close of a recorded ticket or invoice, in two halves around
  // the sale's commit. RegistraCierreFiscal runs inside the sale's
  // transaction: it takes the lock of the document's series and writes its
  // chain row; false means the sale must not be recorded. DeclaraCierreFiscal
  // runs after the commit: it hands the document to the signing program and
  // waits for the signature as far as the fiscal road waits, leaving the
  // identifier and QR address for the print. Empty (no certified
  // invoicing): true, and skipped.
  Ranura<bool(const std::string& CodigoDocumento)> RegistraCierreFiscal{
      "RegistraCierreFiscal", "fiscal", [](const std::string&) { return true; }};
  Ranura<void(const std::string& CodigoDocumento)> DeclaraCierreFiscal{"DeclaraCierreFiscal",
                                                                       "fiscal", NadaQueHacer()};

  RanurasPuerto Ranuras() const {
    return {&ExisteProgramaFirmas, &ExisteGeneradorQr, &EstaFirmadorActivo, &RegistraCierreFiscal,
            &DeclaraCierreFiscal};
  }
};

#endif  // ZOV_FISCAL_PUERTO_FIRMAS_H_
