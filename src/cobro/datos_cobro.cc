/*
 * Builds the bundle of parts, settings and ports that a collection works on, asking the program
 * for each one. Its reference fields lead to the program's own live objects, so what a step writes
 * through them is seen outside the bundle, and the program must outlive it.
 */
#include "cobro/datos_cobro.h"

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/pago_tarjetas.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/formas_pago.h"
#include "masterdata/horarios.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "startup/inicio_estado.h"
#include "startup/servicios_apagado.h"

// The values match the fields of DatosCobro by position, so a field added or moved there needs the
// same change here. ImprimeContado, CajaDefecto and ImprimeTicket are copied at this moment: a
// road can change its copy without touching the setting, and a later change of the setting does
// not reach a bundle already built. The bundle starts as no customer order's document and with no
// room.
DatosCobro DatosCobroDe(Programa& p) {
  return DatosCobro{DE(p),
                    p.Reloj(),
                    p.Parte<VentanaPrincipal>(),
                    p.Parte<SesionVenta>(),
                    p.Parte<EstadoCobro>(),
                    p.Parte<DocumentoImpresion>(),
                    p.Nucleo(),
                    p.Parte<TiposIvaMemoria>(),
                    p.Parte<TotalesMesaMemoria>(),
                    p.Parte<ArticulosMemoria>(),
                    p.Parte<GruposImpresionMemoria>(),
                    p.Parte<FormasPagoMemoria>(),
                    p.Parte<CamarerosMemoria>(),
                    p.Parte<HorariosMemoria>(),
                    p.Parte<InterruptoresServicios>(),
                    p.Parte<EstadoPagoTarjetas>(),
                    p.Parte<VariablesArranque>(),
                    p.Parte<AjustesVenta>(),
                    p.Parte<AjustesPedidos>(),
                    p.Parte<AjustesImpresion>(),
                    p.Parte<AjustesImpresion>().ImprimeContado,
                    p.Parte<AjustesSistema>(),
                    p.Parte<AjustesDocumentos>(),
                    p.Parte<AjustesDispositivosGlobales>(),
                    p.Parte<EstadoFacturacionCertificada>(),
                    p.Parte<AjustesAspectoVentas>(),
                    p.Parte<AjustesGlobalesDatos>(),
                    p.Parte<AjustesPedidos>().CajaDefecto,
                    false,
                    CargoHabitacion{},
                    p.Parte<AjustesImpresion>().ImprimeTicket};
}
