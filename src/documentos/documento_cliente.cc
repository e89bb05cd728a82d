/*
 * Gathers what a customer document needs into one bundle, runs a print function on it and stores
 * the outcome in the program. DocumentoClienteDe builds the bundle from the document in progress
 * and the settings; ImprimeYAplicaResultado passes it to the print function, draws the result out
 * with ResultadoDe and hands it to AplicaImpresion, also when printing throws.
 */
#include "documentos/documento_cliente.h"

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "documentos/servicios_programa.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"

DocumentoCliente DocumentoClienteDe(Programa& p) {
  return DocumentoClienteDe(p, DatosDocumentoEnCurso(p));
}

DocumentoCliente DocumentoClienteDe(Programa& p, const DatosDocumentoTicket& datos) {
  // The values are matched to the members of DocumentoCliente by position, so their order here
  // must follow the order of declaration there.
  return DocumentoCliente{datos.doc,
                          datos.mesa,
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
                          datos.clientes,
                          datos.saldo_tarjeta,
                          datos.numero_pedido,
                          std::nullopt,
                          {},
                          AjustesDocumentoTicketDe(p),
                          std::make_shared<ServiciosImpresionPrograma>(p)};
}

DocumentoCliente DocumentoClienteDe(Programa& p, const ImpresorasDocumento& impresoras) {
  DocumentoCliente d = DocumentoClienteDe(p);
  // Replaces only the printers; the rest of the bundle is that of the document in progress.
  d.impresoras = impresoras;
  return d;
}

// The cast keeps only the customer part of the table, so no other change to the table travels in
// the result.
ResultadoImpresion ResultadoDe(const DocumentoCliente& d, bool impreso) {
  return ResultadoImpresion{impreso, d.doc, static_cast<const ClienteMesaActual&>(d.mesa),
                            d.mesa.PorcentajeDescuento(), d.fallo};
}

void AplicaImpresion(Programa& p, const ResultadoImpresion& r) {
  p.Parte<DocumentoImpresion>() = r.doc;
  SesionVenta& s = p.Parte<SesionVenta>();
  s.ClienteDeImpresion(r.cliente);
  s.DescuentoDelCliente(r.descuento);
  // Without a failure the program's current message stays as it was. With one, only its text and
  // type are set; nothing is added to the message list here.
  if (r.fallo.empty()) return;
  EstadoNucleo& n = p.Nucleo();
  n.TextoMensaje = r.fallo;
  n.TipoMensaje = 1;
}

// The bundle is this call's own parameter and the print function changes it by reference, so the
// result must be drawn from it after that function ends.
bool ImprimeYAplicaResultado(Programa& p, DocumentoCliente d,
                             const std::function<bool(DocumentoCliente&)>& imprime) {
  bool impreso = false;
  try {
    impreso = imprime(d);
  } catch (...) {
    // What was printed before the error stands, as on paper.
    AplicaImpresion(p, ResultadoDe(d, false));
    // The same error goes on to the caller, once the document, the customer and the discount are
    // stored.
    throw;
  }
  const ResultadoImpresion r = ResultadoDe(d, impreso);
  AplicaImpresion(p, r);
  return r.impreso;
}

bool ImprimeDocumentoEnCurso(Programa& p, const std::function<bool(DocumentoCliente&)>& imprime) {
  return ImprimeYAplicaResultado(p, DocumentoClienteDe(p), imprime);
}

bool ImprimeDocumentoEnCurso(Programa& p, const ImpresorasDocumento& impresoras,
                             const std::function<bool(DocumentoCliente&)>& imprime) {
  return ImprimeYAplicaResultado(p, DocumentoClienteDe(p, impresoras), imprime);
}

// Only an empty address means no PDF copy; the form of the address is not checked.
bool LlevaCopiaPdf(const DocumentoImpresion& doc) { return !doc.EmailFacturaCliente.empty(); }
