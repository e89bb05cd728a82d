#include "cobro/datos_cobro.h"

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"

DatosCobro DatosCobroDe(Programa& p) {
  return DatosCobro{p,
                    p.Parte<SesionVenta>(),
                    p.Parte<EstadoCobro>(),
                    p.Parte<DocumentoImpresion>(),
                    p.Nucleo(),
                    p.Parte<TiposIvaMemoria>(),
                    p.Parte<TotalesMesaMemoria>(),
                    p.Parte<AjustesVenta>(),
                    p.Parte<AjustesPedidos>(),
                    p.Parte<AjustesImpresion>(),
                    p.Parte<AjustesImpresion>().ImprimeContado,
                    p.Parte<AjustesSistema>(),
                    p.Parte<AjustesDocumentos>(),
                    p.Parte<AjustesDispositivosGlobales>(),
                    p.Parte<EstadoFacturacionCertificada>(),
                    p.Parte<AjustesPedidos>().CajaDefecto,
                    false,
                    CargoHabitacion{},
                    p.Parte<AjustesImpresion>().ImprimeTicket};
}
