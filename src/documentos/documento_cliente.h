#ifndef ZOV_DOCUMENTOS_DOCUMENTO_CLIENTE_H_
#define ZOV_DOCUMENTOS_DOCUMENTO_CLIENTE_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/impresoras_documento.h"
#include "data/cliente_mesa_actual.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "documentos/servicios_documento.h"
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
struct EstadoEmergencia;
struct TextosTicket;

// One customer document at the printers' door: what every printing road
// of the bill, the ticket, the invoice and the delivery note reads and
// writes, built once by DocumentoClienteDe where the road starts. The
// printers read their settings from it and ask the house through its
// services (documentos/servicios_documento.h), nothing else: the
// document's data (doc, mesa, tipos_iva, grupos, clientes) is the document's own
// copy, taken from the live document (the program's print data and current
// table) or from a stored document printed again. A print works on a copy
// of its own (ImprimeYAplicaResultado takes one) and changes it as it
// prints; what the road needs of it afterwards is its result
// (ResultadoImpresion), which the road applies itself.
struct DocumentoCliente {
  // The document being printed: all its fields. The printers consume parts
  // of it as they print, so the copies printed from one document follow
  // one another as on paper: the cancelled number (DocumentoAnulado) and
  // the room-charge texts, the "P" letters of LineasImpresion (the port
  // tickets turn those with an amount into "O"), the designed footer's
  // ImporteDocumento, BaseImponibleDocumento and IvaDocumento, the date
  // with its time (ImprimeHora), the voucher's bar code flag.
  DocumentoImpresion doc;
  // The document's table: MesaActual, ClienteMesa, LugarServicioMesa,
  // PorcentajeDescuento, ImporteDescuentoMesa, TotalMesa, HoraPreparacion;
  // the designed headers set its customer and the customer's discount.
  CabeceraMesa mesa;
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
  // The Clientes rows of the table's customer and the document's, the
  // card balance of the table's customer and the table's customer order
  // number, read where the document is made: the printers read no
  // database.
  ClientesDocumento clientes;
  Leida<double> saldo_tarjeta;
  Leida<std::string> numero_pedido;
  // The printers the road hands for this document (a customer order's
  // copy on its own printer); none: each type on its printer setting.
  // Read through ImpresoraDelTipo.
  std::optional<ImpresorasDocumento> impresoras;
  // The report of the last route that failed ("Fallo al Imprimir ," CR and
  // why, or the printer not found), on the message list and in the daily
  // log already; "" while none failed.
  std::string fallo;
  // The settings the ticket printers read, and what the printers ask of
  // the house (the lookups, the daily log, the OPOS job's file): the one
  // way a print reaches the program.
  AjustesDocumentoTicket ajustes;
  std::shared_ptr<ServiciosDocumento> servicios;

  // The document as the ticket printers' sections take it.
  DatosDocumentoTicket Datos() {
    return DatosDocumentoTicket{doc,      mesa,          tipos_iva,    grupos, NumerarAlCobrar,
                                clientes, saldo_tarjeta, numero_pedido};
  }
};

// What a print leaves that the road that printed may need: whether it
// printed, the document as the printers left it, the customer and discount
// a designed header set, and a failure's report. A live document's road
// applies it to the program's parts (AplicaImpresion); a stored document
// printed again drops it.
struct ResultadoImpresion {
  bool impreso = false;
  DocumentoImpresion doc;
  ClienteMesaActual cliente;
  double descuento = 0;
  std::string fallo;
};
ResultadoImpresion ResultadoDe(const DocumentoCliente& d, bool impreso);
// The result of a print of the live document applied to the program: its
// print data as printed, the current table's customer and discount as the
// header left them, and a failure's report in TextoMensaje (TipoMensaje 1).
void AplicaImpresion(Programa& p, const ResultadoImpresion& r);
// `d`, a copy of the live document, printed by `imprime` (which changes
// this copy alone) and the result applied, also when the print raises
// (what went out stands); answers whether it printed.
bool ImprimeYAplicaResultado(Programa& p, DocumentoCliente d,
                             const std::function<bool(DocumentoCliente&)>& imprime);
// The live document printed by `imprime` (on the printers handed, or each
// type on its setting) and the result applied; answers whether it printed.
bool ImprimeDocumentoEnCurso(Programa& p, const std::function<bool(DocumentoCliente&)>& imprime);
bool ImprimeDocumentoEnCurso(Programa& p, const ImpresorasDocumento& impresoras,
                             const std::function<bool(DocumentoCliente&)>& imprime);
// The live document: the print data, the current table, the VAT breakdown
// in memory and the print groups.
DocumentoCliente DocumentoClienteDe(Programa& p);
// The document `datos` (what it read of the database as read there), with
// the program's settings.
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
