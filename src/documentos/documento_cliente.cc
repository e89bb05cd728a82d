#include "documentos/documento_cliente.h"

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"

DocumentoCliente DocumentoClienteDe(Programa& p) {
  return DocumentoClienteDe(p, DatosDocumentoEnCurso(p));
}

DocumentoCliente DocumentoClienteDe(Programa& p, const DatosDocumentoTicket& datos) {
  return DocumentoCliente{p,
                          datos.doc,
                          datos.mesa,
                          p.Nucleo(),
                          p.Parte<AjustesImpresion>(),
                          p.Parte<AjustesVenta>(),
                          p.Parte<AjustesSistema>(),
                          p.Parte<AjustesDocumentos>(),
                          p.Parte<AjustesCocinaEstacion>(),
                          p.Parte<AjustesTarifasArticulos>(),
                          p.Parte<AjustesFijadosAlLeer>(),
                          p.Parte<AjustesDispositivosGlobales>(),
                          p.Parte<AjustesGlobalesDatos>(),
                          p.Parte<AjustesPedidos>(),
                          datos.NumerarAlCobrar,
                          p.Parte<EstadoEmergencia>(),
                          p.Parte<TextosTicket>(),
                          datos.tipos_iva,
                          datos.grupos,
                          std::nullopt};
}

DocumentoCliente DocumentoClienteDe(Programa& p, const ImpresorasDocumento& impresoras) {
  DocumentoCliente d = DocumentoClienteDe(p);
  d.impresoras = impresoras;
  return d;
}

bool LlevaCopiaPdf(const DocumentoImpresion& doc) { return !doc.EmailFacturaCliente.empty(); }
