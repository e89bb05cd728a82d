#ifndef ZOV_DOCUMENTOS_INSTALACION_H_
#define ZOV_DOCUMENTOS_INSTALACION_H_

class Programa;

// Registers the parts of the designed and customer documents: the layouts and their drawing, the
// bill, ticket and invoice with their text layouts (they fill the window's documents port), and
// fills the slots of earlier folders they implement. The composition root runs it once, in building
// order.
void InstalaDocumentos(Programa& p);

// The designed layouts:
// - diseno_formatos.h: the layout sets (FormatosDocumento) and their loaders
//   at start-up, in the start form's step "Cabecera Pie Factura";
// - primitivas_pagina.h: the drawing primitives on the page printer, texts,
//   lines and boxes in centimetres (pictures: ticketprinter/qr_documento_grafico.h);
// - rejilla_documento.h: the text-grid document of the invoice layout on a
//   slip printer's port (its fill in rejilla_carga.cc).

#endif  // ZOV_DOCUMENTOS_INSTALACION_H_
