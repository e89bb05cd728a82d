#ifndef ZOV_DOCUMENTOS_DOCUMENTO_CLIENTE_H_
#define ZOV_DOCUMENTOS_DOCUMENTO_CLIENTE_H_

#include <optional>
#include <string>
#include <vector>

#include "config/impresoras_documento.h"
#include "data/linea_pedido.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/documento_ticket.h"

class Programa;
struct AjustesCocinaEstacion;
struct AjustesDocumentos;
struct AjustesDispositivosGlobales;
struct AjustesFijadosAlLeer;
struct AjustesGlobalesDatos;
struct AjustesImpresion;
struct AjustesPedidos;
struct AjustesSistema;
struct AjustesTarifasArticulos;
struct AjustesVenta;
struct CabeceraMesa;
struct EstadoEmergencia;
struct EstadoNucleo;
struct TextosTicket;

// One customer document at the printers' door: what every printing road
// of the bill, the ticket, the invoice and the delivery note reads and
// writes, built once by DocumentoClienteDe where the road starts and
// handed down by const&. The printers look nothing else up: the document's
// own data (doc, mesa, tipos_iva, grupos) is the live document's, the
// program's print data and current table, or a stored document's copy
// printed again; nothing of the program is put in its place for a print.
struct DocumentoCliente {
  Programa& p;
  // The document being printed: all its fields; the port tickets turn the
  // "P" letters of LineasImpresion with an amount into "O".
  DocumentoImpresion& doc;
  // MesaActual, ClienteMesa, LugarServicioMesa, PorcentajeDescuento,
  // ImporteDescuentoMesa, TotalMesa, HoraPreparacion of the document's
  // table; the designed headers set the customer's discount.
  CabeceraMesa& mesa;
  // TextoMensaje, TipoMensaje (a failure's report), ParametroDialogo (the
  // second form of a split payment).
  EstadoNucleo& nucleo;
  // The printers by type (PuertoTicket, ImpresoraFactura,
  // ImpresoraAlbaranes, unless the road handed its own below;
  // ImpresoraFacturaPdf), TicketCorto, FacturasSlip,
  // LineasFinTicket, ImprimeLogo, ImprimirFCobro, ImprimirAtendido,
  // ImprimirComensales, PausaImp, ImprimirAgrupar, ImprimeEntradas,
  // TicketDefWindows, TicketNombreWin2.
  const AjustesImpresion& impresion;
  // ImprimePUnitario, TarjetaPuntos, Serie.
  const AjustesVenta& venta;
  // PincodeDireccion.
  const AjustesSistema& sistema;
  // TextoDocT/F/A, TextoNombImpuesto, TextoImpuestos, ImprimeHora,
  // ImprimeFirmaAlb, ImprimirGrupo, TickVerOpera.
  const AjustesDocumentos& documentos;
  // ImprimirPlatosMenu.
  const AjustesCocinaEstacion& cocina;
  // ConceptoTiempo.
  const AjustesTarifasArticulos& tarifas;
  // ImpresoraSiguienteDocumento, the one-shot printer of the next document.
  const AjustesFijadosAlLeer& fijados;
  // CajonAutomaticoActivo.
  const AjustesDispositivosGlobales& dispositivos;
  // PedidosActivos; PedidosMesa.
  const AjustesGlobalesDatos& globales;
  const AjustesPedidos& pedidos;
  // The document goes without its number, to be numbered when it is
  // collected: NumerarAlCobrar, unless the road numbered this one (the F1
  // bill moved to series X).
  bool NumerarAlCobrar;
  // ModoEmergencia.
  const EstadoEmergencia& emergencia;
  // The header and footer texts.
  const TextosTicket& textos;
  // The document's VAT breakdown, as the road worked it out, and its
  // print groups with the document's quantity and amount of each: the
  // document's own, taken when it is made; no printer changes them.
  std::vector<TotalesIva> tipos_iva;
  std::vector<LineaPedido> grupos;
  // The printers the road hands for this document (a customer order's
  // copy on its own printer); none: each type on its printer setting.
  // Read through ImpresoraDelTipo.
  std::optional<ImpresorasDocumento> impresoras;

  // The document as the ticket printers' sections take it.
  DatosDocumentoTicket Datos() const {
    return DatosDocumentoTicket{doc, mesa, tipos_iva, grupos, NumerarAlCobrar};
  }
};
// The live document: the print data, the current table, the VAT breakdown
// in memory and the print groups.
DocumentoCliente DocumentoClienteDe(Programa& p);
// The document `datos`, with the program's settings.
DocumentoCliente DocumentoClienteDe(Programa& p, const DatosDocumentoTicket& datos);
// The same, to be printed on the printers handed.
DocumentoCliente DocumentoClienteDe(Programa& p, const ImpresorasDocumento& impresoras);

// Whether the document gets its PDF copy, the invoice that is e-mailed:
// only when it is for an address (EmailFacturaCliente). Every road that
// prints a document, the bill, the collection and the close orders' reprint
// alike, asks this, so that no copy reads "enviada por correo" that nobody
// is to mail.
bool LlevaCopiaPdf(const DocumentoImpresion& doc);

#endif  // ZOV_DOCUMENTOS_DOCUMENTO_CLIENTE_H_
