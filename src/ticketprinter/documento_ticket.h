#ifndef ZOV_TICKETPRINTER_DOCUMENTO_TICKET_H_
#define ZOV_TICKETPRINTER_DOCUMENTO_TICKET_H_

#include <string>
#include <vector>

#include "ticketprinter/clientes_documento.h"
#include "ticketprinter/lectura_documento.h"

class ClienteMesaActual;
class DataEnvironment1;
class Programa;
class ServiciosImpresion;
struct AjustesDocumentoTicket;
class TrabajoSpooler;
struct CabeceraMesa;
struct DocumentoImpresion;
struct LineaPedido;
struct TotalesIva;

// The customer document (ticket, invoice, delivery note, and the voucher or
// gift ticket printed with them) in the fixed text format of ticket
// printers. The caller fills the document being printed
// (DocumentoImpresion), the current table's values (SesionVenta), the
// VAT breakdown (TiposIvaEnMemoria) and the print groups before the call;
// one call prints one copy. IvaIncluido chooses the layout of the totals;
// Pre marks a document printed before it is settled (a pre-bill or a
// partial collection); NombreImpresora is the printer the QR picture goes
// to. Errors are not trapped: they end the document and reach the caller.

// The document one print reads and writes: the print data (the document
// empties DocumentoAnulado and the room-charge texts as it prints them and
// turns the "P" letters of LineasImpresion into "O"), the table values its
// sections read (MesaActual, ClienteMesa, LugarServicioMesa,
// PorcentajeDescuento, ImporteDescuentoMesa, TotalMesa, HoraPreparacion),
// its VAT breakdown (entries 1 on), its print groups and its customers'
// rows. A customer
// document prints its own copy of them (documentos/documento_cliente.h);
// DatosDocumentoEnCurso is the program's own parts, written as it prints.
struct DatosDocumentoTicket {
  DocumentoImpresion& doc;
  CabeceraMesa& mesa;
  const std::vector<TotalesIva>& tipos_iva;
  const std::vector<LineaPedido>& grupos;
  // The document goes without its number, to be numbered when it is
  // collected (EstadoFacturacionCertificada::NumerarAlCobrar, unless the
  // road numbered this one: a bill moved to series X).
  bool NumerarAlCobrar;
  // The customers' rows of `mesa`, read where the data is made
  // (ClientesDocumentoDe), the card balance of its customer and its
  // customer order's number (SaldoTarjetaDe, NumeroPedidoDe).
  ClientesDocumento clientes;
  Leida<double> saldo_tarjeta;
  Leida<std::string> numero_pedido;
};
// The document now being printed: the print data, the current table, the
// VAT breakdown in memory, the print groups and the table's customers.
DatosDocumentoTicket DatosDocumentoEnCurso(Programa& p);
// The Clientes rows (BuscaCliente on `de`) of the table's customer and the
// document's, each one that is neither "" nor "0": the printers ask for no
// other, a designed header turning the table's customer into the
// document's or into "" at most. A failed reading is kept, not raised.
ClientesDocumento ClientesDocumentoDe(DataEnvironment1& de, const ClienteMesaActual& cliente);
// The card balance of the customer `cliente` (DameSaldoTarjeta on `de`),
// read when a printer may print it: with TarjetaEmpresaActiva
// (`tarjeta_empresa`), or for a customer whose rows in `clientes` have no
// SaldoActual column; otherwise none.
Leida<double> SaldoTarjetaDe(DataEnvironment1& de, const ClientesDocumento& clientes,
                             const std::string& cliente, bool tarjeta_empresa);
// The customer order's number of the table `mesa` (DameNumeroPedidoMesa on
// `de`), read with customer orders on (`pedidos_activos`); otherwise none.
Leida<std::string> NumeroPedidoDe(DataEnvironment1& de, const std::string& mesa,
                                  bool pedidos_activos);
// The three of the table `mesa`, with the settings of `p`.
void LeeDelDocumento(Programa& p, const CabeceraMesa& mesa, DatosDocumentoTicket& datos);

// The raw-spooler rendering into the job the caller opened on the printer;
// the document closes it, and the close raises when the printer lost any of
// it (TrabajoSpooler::Cerrar). A copy that raises leaves DocumentoAnulado
// and the room-charge texts as they were, for the copy printed again. The
// sections read `ajustes` and ask `servicios` (ticketprinter/servicios_impresion.h).
void ImprimirDocumentoHibrido(const AjustesDocumentoTicket& ajustes, ServiciosImpresion& servicios,
                              const DatosDocumentoTicket& datos, TrabajoSpooler& trabajo,
                              bool IvaIncluido, bool Pre, const std::string& NombreImpresora);

// The OPOS rendering: one new job file, handed over to DestinoOpos.
void ImprimirDocumentoOpos(const AjustesDocumentoTicket& ajustes, ServiciosImpresion& servicios,
                           const DatosDocumentoTicket& datos, bool IvaIncluido, bool Pre,
                           const std::string& NombreImpresora);

#endif  // ZOV_TICKETPRINTER_DOCUMENTO_TICKET_H_
