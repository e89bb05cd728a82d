#include "fiscal/instalacion.h"

#include "config/parametros_globales.h"
#include "core/programa.h"
#include "fiscal/arranque_ticketbai.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/frm_version.h"
#include "fiscal/numeracion_documentos.h"
#include "fiscal/qr_ticketbai.h"
#include "fiscal/recargo_equivalencia.h"
#include "startup/inicio_estado.h"

void InstalaFiscal(Programa& p) {
  p.Registra<EstadoFacturacionCertificada>();
  p.Registra<EstadoNumeracionDocumentos>();
  // The TicketBAI document's issuer data, kept for the run.
  p.Registra<EstadoTicketBai>();
  // The identifier and QR of the document being printed.
  p.Registra<EstadoQrTicketBai>();
  // The empty signatures said already.
  p.Registra<FirmasIlegiblesDichas>();
  // The answers of the signing program the station's cycle takes in.
  p.Registra<RespuestasFirmador>();
  p.Parte<ServiciosArranque>().PreparaTicketBai = [&p] { PreparaTicketBai(p); };
  p.Parte<ServiciosParametrosGlobales>().ActualizaEsquemaRecargo = [&p] {
    ActualizaEsquemaRecargo(p);
  };
  RegistraFrmVersion(p);
}
