#ifndef ZOV_DOCUMENTOS_DOCUMENTO_DISENADO_H_
#define ZOV_DOCUMENTOS_DOCUMENTO_DISENADO_H_

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/tipos_iva.h"
#include "platform/page_printer.h"
#include "ticketprinter/clientes_documento.h"

class Programa;
class ServiciosDocumento;
class ServiciosImpresion;
struct AjustesDocumentos;
struct AjustesImpresion;
struct CabeceraMesa;
struct DocumentoCliente;
struct DocumentoImpresion;
struct FormatosDocumento;
struct TextosTicket;

// The designed documents: a customer document drawn on a page printer from
// a layout set (diseno_formatos.h) in three steps, its header
// (cabecera_factura.h), its body with page overflow (cuerpo_factura.h) and
// its footer (pie_factura.h), with the drawing primitives of
// primitivas_pagina.h.

// The layout set a document is drawn with.
enum class ConjuntoDisenado {
  // FormatoFactura, on the Windows printer of the document's type.
  kFactura,
  // FormatoFacturaTicket, on a page printer the size of a ticket: the
  // document grows with its lines (cabecera_factura.h, pie_ticket.h).
  kFacturaTicket,
  // FormatoFacturaEmail, on the PDF printer, for the invoice sent by
  // e-mail.
  kEmail,
};

// Everything a designed document reads and writes, built once at its door
// by DocumentoDisenadoDe and handed to every step: no step looks anything
// else up.
struct DocumentoDisenado {
  // What the steps ask of the house (documentos/servicios_documento.h).
  std::shared_ptr<ServiciosDocumento> servicios;
  // The document being printed. The steps write DocumentoAnulado (the
  // first cancellation element consumes it), the marks "PP", "Z" and "O"
  // of LineasImpresion, ImporteDocumento, BaseImponibleDocumento,
  // IvaDocumento, and an empty ImporteEntregado or ImporteDevolucion of
  // the invoice footer ("0").
  DocumentoImpresion& doc;
  // The document's table: ClienteMesa, ClienteDocumento and
  // PorcentajeDescuento, which the headers set from the customer;
  // TotalMesa, read by the footers.
  CabeceraMesa& mesa;
  // The layout sets; the footers' VAT rows widen an element's Alto in
  // them.
  FormatosDocumento& formatos;
  // TextoDocT/F/A, TextoPreticket, ImprimeHora, DevolucionesDias,
  // ImprimirGrupo, SimboloMoneda.
  const AjustesDocumentos& documentos;
  // ImpresoraFacturaPdf.
  const AjustesImpresion& impresion;
  // The document's VAT breakdown at entries 1 on (TiposIvaEnMemoria), as
  // the road that prints it worked it out: the document's own.
  std::vector<TotalesIva> tipos_iva;
  // The print groups 1 to 5 with the document's quantity and amount of
  // each (GruposImpresion); empty when grouping is off. The document's own.
  std::vector<LineaPedido> grupos;
  // The Clientes rows of the table's customer and the document's, which
  // the headers print: the document's own, read where it is made.
  ClientesDocumento clientes;
  bool ImprimirPlatosMenu = false;
  // Shop mode: quantities with three decimals.
  bool EsTienda = false;
  bool NumerarAlCobrar = false;
  bool FacturacionCertificada = false;
  bool GeneradorQrActivo = false;
  bool ModoEmergencia = false;

  // The ticket's header and footer texts (LineasCabeceraTicket).
  const TextosTicket& textos;

  // Where the body starts, in centimetres: the invoice set's header
  // height, or the height the ticket set's header worked out for this
  // document (never written into the set, so a document that follows
  // starts its body where its own set says).
  double CabeceraAltoDocumento = 0;
  // The body's working values, which its pages and the footers read: the
  // row of the next line in centimetres, the sum of the lines' amounts so
  // far (the carried total) and of the unit discounts shown.
  double PosicionFilaDocumento = 0;
  double TotalArrastradoDocumento = 0;
  double TotalDescuentosDocumento = 0;
  // A stored document printed again: its header of repeated documents
  // (ImprimirCabeceraCopiaFactura) sets it, and every later page gets that
  // header too, not the invoice set's, so all pages number it alike.
  bool PaginasDeCopia = false;
  // Prints the lines without prices. Nothing sets it on.
  bool ImprimirSinPrecios = false;
};

// The bundle of the document now being printed: the program's own print
// data and current table, which its steps write, and the table's
// customers' rows, read now.
DocumentoDisenado DocumentoDisenadoDe(Programa& p);
// The bundle of the customer document `d`: its own data, its settings.
DocumentoDisenado DocumentoDisenadoDe(Programa& p, DocumentoCliente& d);

// One document on a page printer: Termina ends it (EndDoc). Leaving the
// scope any other way ends it as well, a failure of that end dropped, so
// that a failing step never leaves a document open for the next one to be
// appended to.
class AmbitoDocumentoPagina {
 public:
  explicit AmbitoDocumentoPagina(platform::PagePrinter& impresora) : impresora_(impresora) {}
  ~AmbitoDocumentoPagina();
  AmbitoDocumentoPagina(const AmbitoDocumentoPagina&) = delete;
  AmbitoDocumentoPagina& operator=(const AmbitoDocumentoPagina&) = delete;

  // Raises the printer's refusal.
  void Termina();

 private:
  platform::PagePrinter& impresora_;
  bool terminado_ = false;
};

// One document drawn on a page printer in `pasos`, as one document scope:
// each step's failure is written to the daily log as `registro` followed
// by its description, the next step running still. A document a step of
// which failed is dropped unsent (KillDoc) and answers false, so a print
// owed stays owed instead of being taken for printed; otherwise it is
// ended, and true answers that the printer took it (a refusal is logged
// the same way). `fallo`, when given, gets the description of the first
// failure ("" when none).
bool ImprimePasosPagina(Programa& p, platform::PagePrinter& impresora, const std::string& registro,
                        std::initializer_list<std::function<void()>> pasos,
                        std::string* fallo = nullptr);
// The same, the failures written through `servicios`.
bool ImprimePasosPagina(ServiciosImpresion& servicios, platform::PagePrinter& impresora,
                        const std::string& registro,
                        std::initializer_list<std::function<void()>> pasos,
                        std::string* fallo = nullptr);

// The customer document on the page printer with a layout set
// (ImprimePasosPagina): the set's header, body and footer, failures
// logged as "imprimir factura" (the e-mail set: "imprimir factura pdf").
// True when the printer took the whole document; a document a step of
// which failed is sent in no part. Pre: a pre-bill, before collection.
bool ImprimeDocumentoDisenado(DocumentoDisenado& d, platform::PagePrinter& impresora,
                              ConjuntoDisenado conjunto, bool IvaIncluido, bool Pre);

// The invoice sent by e-mail: for a document that gets it (LlevaCopiaPdf,
// documento_cliente.h; any other answers true and prints nothing), the
// document with the e-mail set on the PDF printer that ImpresoraFacturaPdf
// names (trimmed, any case), never on any other printer. A blank setting or
// a printer not installed prints nothing, logs "imprimir factura pdf" and
// the reason, and answers false.
bool ImprimeFacturaPdfDisenada(DocumentoDisenado& d, bool IvaIncluido, bool Pre);

#endif  // ZOV_DOCUMENTOS_DOCUMENTO_DISENADO_H_
