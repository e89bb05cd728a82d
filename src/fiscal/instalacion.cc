#include "fiscal/instalacion.h"

#include "core/programa.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"
#include "fiscal/puerto_firmas.h"

void InstalaFiscal(Programa& p) {
  p.Registra<EstadoFacturacionCertificada>();
  p.Registra<EstadoNumeracionDocumentos>();
  // The TicketBAI document's issuer data, kept for the run.
  p.Registra<EstadoTicketBai>();
  // Certified invoicing's port, which its later code fills.
  p.Registra<PuertoFirmas>();
}
