#include "fiscal/instalacion.h"

#include "core/programa.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/numeracion_documentos.h"

void InstalaFiscal(Programa& p) {
  p.Registra<EstadoFacturacionCertificada>();
  p.Registra<EstadoNumeracionDocumentos>();
}
