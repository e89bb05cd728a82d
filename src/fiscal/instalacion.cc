#include "fiscal/instalacion.h"

#include "core/programa.h"
#include "fiscal/facturacion_certificada.h"

void InstalaFiscal(Programa& p) { p.Registra<EstadoFacturacionCertificada>(); }
