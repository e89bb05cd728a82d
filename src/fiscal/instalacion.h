#ifndef ZOV_FISCAL_INSTALACION_H_
#define ZOV_FISCAL_INSTALACION_H_

class Programa;

// Certified invoicing (TicketBAI) and the equivalence surcharge:
//   facturacion_certificada.h  the switches other folders read
//   numeracion_documentos.h    the numbering under the counter lock, the
//                              closing's transaction
//   ticketbai_utiles.h         the document's breakdown, number texts, checks
//   escritor_ticketbai.h       the document and its purpose-made writer
//   documento_ticketbai.h      the document of a sale, into the signer's input
//   concatena_serie.h          the chain per series and its lock
//   firmador.h                 the signing program: paths, wait, restart,
//                              its refusals
//   cierre_fiscal.h            the fiscal close of a recorded document,
//                              which the closings call, and the start-up's
//                              recovery
//   tablas_certificacion.h     the fiscal tables and their upkeep
//   arranque_ticketbai.h       the start-up step PreparaTicketBai
//   qr_ticketbai.h             the identifier and QR of a printed document
//   frm_version.h              the version screen FrmVersion
//   recargo_equivalencia.h     the surcharge's upkeep

// Registers the parts of certified invoicing, fills the start form's
// PreparaTicketBai and the parameters' ActualizaEsquemaRecargo, and
// registers FrmVersion with the dialog host. The program's composition root
// runs it once, in building order.
void InstalaFiscal(Programa& p);

#endif  // ZOV_FISCAL_INSTALACION_H_
