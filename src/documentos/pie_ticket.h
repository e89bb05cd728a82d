#ifndef ZOV_DOCUMENTOS_PIE_TICKET_H_
#define ZOV_DOCUMENTOS_PIE_TICKET_H_

#include "platform/page_printer.h"

struct DocumentoDisenado;

// The footer of the ticket set (FormatoFacturaTicket), below the body: the
// topmost element (not QR, QR2, LOGO nor a "PIE" one in any case) prints a
// centimetre below the body's last row (PosicionFilaDocumento) and every
// other keeps its designed distance from it. It does not end the
// document: the document's scope does (documento_disenado.h).
//
// The totals as the invoice set's footer works them out (pie_factura.h),
// the payment QR asked of the QR generator under its conditions, then the
// elements (IvaIncluido clear: "the excluded mode"):
//   TEXTO; TOTAL "<total> T"; SUBTOTAL, DESCUENTO, DTO_UNITARIO, BASE, IVA,
//   RECARGO, OPCCLIENTE as in the invoice footer; FORMAPAGO "Albaran" on a
//   delivery note with a payment form, "Pendiente de pago" on a pre-bill,
//   else the payment form's description (excluded: the form's text as it
//   is); ENTREGADO "Entregado 20 T Devolución : 4,5 T" when something was
//   tendered (excluded: the amounts with two decimals, also for 0), an
//   empty or non-numeric amount reading as 0; LINEA, CUADRADO,
//   CUADRADORELLENO the shapes at their row; QR the payment QR picture
//   (certified invoicing off) and QR2 the same with certified invoicing on,
//   at their row, under the payment QR's conditions and only when the
//   generator's picture is there; QR with certified invoicing on the fiscal
//   identifier and its QR at its row (ImprimeHuellaPie, qr_certificado.h)
//   of CodigoDocumentoOriginal, else CodigoDocumento (excluded: the other
//   way round), the lowest row then below them; LOGO with "LOGOZAZARE" (any case) the
//   mobile-payment logo at its row under the same conditions, any other
//   picture at its own designed row. Nothing but TEXTO, DTO_UNITARIO,
//   FORMAPAGO, the shapes and pictures prints while ImprimirSinPrecios is
//   on. The excluded mode prints no SUBTOTAL, DTO_UNITARIO, box nor LOGO.
// With certified invoicing on, a footer without a QR element still prints
// the identifier and its QR (CampoHuellaSinElemento, of the code the QR
// element would take) half a centimetre below the bottom of its lowest
// placing element, at its leftmost column (0.5 cm without any), the rows
// after it below them; never on a pre-bill.
// Then, on a delivery note holding a "D" or "J" line, the voucher's expiry
// centred half a centimetre below the lowest element (with a gift-ticket
// line, only the voucher barcode is asked for, ImprimirCodigoBarrasVale);
// then PIE1 to PIE6, each its own Texto centred one below the other, for
// the ticket text lines 1 to 6 that have a text. ImprimirSinPrecios is
// off afterwards. Traps nothing: a failure reaches the caller.
void ImprimirPieFacturaTicket(DocumentoDisenado& d, platform::PagePrinter& impresora,
                              bool IvaIncluido, bool Pre);

#endif  // ZOV_DOCUMENTOS_PIE_TICKET_H_
