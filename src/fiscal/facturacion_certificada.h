#ifndef ZOV_FISCAL_FACTURACION_CERTIFICADA_H_
#define ZOV_FISCAL_FACTURACION_CERTIFICADA_H_

#include <cstdint>
#include <string>

class Programa;

// The switches of certified invoicing that the main window and the print
// station read (p.Parte<EstadoFacturacionCertificada>()). The fiscal road
// sets them when it is installed; until then they keep the values of an
// installation without certified invoicing.
struct EstadoFacturacionCertificada {
  explicit EstadoFacturacionCertificada(Programa&) {}

  // Certified invoicing is configured in the main database (its marker
  // table exists), and it is active: chain, signing and the TicketBAI QR.
  bool HayFacturacionCertificada = false;
  bool FacturacionCertificada = false;
  // The installation works against the tax authorities' test services.
  bool ModoPruebasTicketBai = false;
  // Path of the signing program, the Windows way.
  std::string RutaProgramaFirma;
  // The signing program's input folder, where the documents to sign go.
  std::string CarpetaEntradaFirmador;
  // Its output folder, where it leaves the signed copies.
  std::string CarpetaSalidaFirmador;
  // Its folder of refusals, where it leaves <id>.txt with the reason it
  // refused a document (and the document beside it).
  std::string CarpetaRechazosFirmador;
  // Documents may not be closed: with certified invoicing on, its signing
  // program or its QR generator is missing. Written by the main window's
  // status check, read by the closing roads.
  bool BloqueoCierreDocumentos = false;
  // Documents take their number when they are collected, so a pre-bill
  // carries none of its own (its title is the pre-bill text); set by the
  // fiscal road, read by the customer document.
  bool NumerarAlCobrar = false;
  // The series lock's pauses (concatena_serie.h) on the program's clock:
  // after a reading that finds another holder, and the longer wait of a
  // turn's first retries. The program keeps these; tests of tills in
  // several processes shorten them.
  int64_t PausaBloqueoSerieMs = 1000;
  int64_t PausaEsperaSerieMs = 500;
};

#endif  // ZOV_FISCAL_FACTURACION_CERTIFICADA_H_
