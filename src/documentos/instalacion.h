#ifndef ZOV_DOCUMENTOS_INSTALACION_H_
#define ZOV_DOCUMENTOS_INSTALACION_H_

class Programa;

// Registers the parts of the designed and customer documents: the layouts and their drawing, the
// bill, ticket and invoice with their text layouts (they fill the window's documents port), and
// fills the slots of earlier folders they implement. The composition root runs it once, in building
// order.
void InstalaDocumentos(Programa& p);

// The customer documents (instalacion_cliente.cc): the window's documents port filled with the F1
// bill (`CmdF1_Click`, `ImprimirPreticket`: cuenta_f1.h), the tickets on a port
// (`imprimirticket`, `ImprimirTicketEstrecho`, `ImprimirTicketCobroPuerto`: ticket_puerto.h),
// the document by printer type and its PDF copy (`ImprimirFactura`, `ImprimirFacturaPdf`:
// impresion_documento.h, the dispatcher `ImprimeDocumentoCliente` beside them). Every print takes
// the bundle `DocumentoCliente` (documento_cliente.h) built at its door.
void InstalaDocumentosCliente(Programa& p);
// The designed layouts:
// - diseno_formatos.h: the layout sets (FormatosDocumento) and their loaders
//   at start-up, in the start form's step "Cabecera Pie Factura";
// - primitivas_pagina.h: the drawing primitives on the page printer, texts,
//   lines and boxes in centimetres (pictures: ticketprinter/qr_documento_grafico.h);
// - rejilla_documento.h: the text-grid document of the invoice layout on a
//   slip printer's port (its fill in rejilla_carga.cc).
// - pagina_documento.h: a customer document drawn with a layout set on a
//   page printer, or as the text grids on the slip printer.
// - qr_certificado.h: the fiscal identifier and its QR on paper under
//   certified invoicing (the page printer's QR, the raw ticket's end, the
//   designed footers' "QR" element).

// The reprint of a recorded document (repite_documento.cc): the window's documents port's
// `REpiteUltimoDoc` and `UltimoDocumentoCaja` (repite_documento.h) filled.
void InstalaRepeticionDocumentos(Programa& p);

#endif  // ZOV_DOCUMENTOS_INSTALACION_H_
