#ifndef ZOV_SALESRULES_DOCUMENTO_IMPRESION_H_
#define ZOV_SALESRULES_DOCUMENTO_IMPRESION_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/datetime.h"

class Programa;

// The document being printed, p.Parte<DocumentoImpresion>(): what the bill,
// closing and reprint roads fill before a customer document prints, and
// what the printers leave changed on it. One document is printed at a time.
struct DocumentoImpresion {
  explicit DocumentoImpresion(Programa&) {}

  // "T" ticket, "F" invoice, "A" delivery note; any other prints as a
  // ticket without a title line.
  std::string TipoDocumento;
  // The full code: type letter first, series second.
  std::string CodigoDocumento;
  // The code of a recorded document printed again; "" otherwise.
  std::string CodigoDocumentoOriginal;
  // The numeric part as text; "0" while the document has no number.
  std::string NumeroDocumento = "0";
  // "dd/mm/yy"; the printers may append the time. The document's issue:
  // when it was collected, or recorded.
  std::string FechaDocumento;
  platform::DateTime HoraDocumento;
  // With IMPRIME_HORA_APER, the opening of the document's table, "dd/mm/yy
  // hh:mm", which the printers put on a line of its own under the date;
  // "" when none is printed.
  std::string AperturaDocumento;
  std::string MesaDocumento;
  std::string ComensalesDocumento;
  // The operator (waiter) code.
  std::string OperadorDocumento;
  // The document this one cancels, its key (or, as some roads leave it,
  // its number alone); "0" or "" when none.
  std::string DocumentoAnulado = "0";
  // The payment form's description, such as "Forma de cobro CREDITO".
  std::string FormaPagoDocumento;
  double ImporteDocumento = 0;
  // The document's global discount percentage as the closing road gives it.
  double DescuentoDocumento = 0;
  // The print copy of the lines at LineasImpresion[1] onwards, sorted and
  // merged; entry 0 is unused.
  std::vector<LineaPedido> LineasImpresion;
  // The equal parts the document is split into; 1 when not split.
  int16_t PartesDocumento = 1;

  // Paid with two payment forms, and their amounts as text ("0" when
  // empty).
  bool PagoMixto = false;
  std::string ImportePago1 = "0";
  std::string ImportePago2 = "0";
  // The names the payment lines of a split print for its first and second
  // form, as the road that made the document names them.
  std::string NombrePago1;
  std::string NombrePago2;

  // A hotel room charge: guest code or name, guest name, room ("" or "0"
  // when none); emptied once a room charge is printed.
  std::string NombreHuespedCargo;
  std::string NombreHuespedHotel;
  std::string HabitacionCargo;

  // The customer name taken by the payment forms; "" when none.
  std::string NombreTitularTarjeta;
  // The till of a reprinted or cancelled document.
  std::string CajaDocumento;

  // Working state of the fixed-format printers: the usable line width and
  // whether the voucher barcode is due at the end.
  int16_t AnchoUtilTicket = 0;
  bool ImprimirCodigoBarrasVale = false;

  // The amount the document's discount takes off, and the loyalty points
  // the document earns; both set by the offers passes of the bill.
  double ImporteDescuentoDocumento = 0;
  int32_t PuntosDocumento = 0;
  // --- What the options menu prepares and a quotation leaves.
  // The operator's name, the type of the sale being closed, and the VAT
  // amount of a quotation. (The document's VAT amount as text is
  // SesionVenta::CuotaIvaTexto, beside its total.)
  std::string NombreOperadorDocumento;
  std::string TipoDocumentoVenta;
  double IvaDocumento = 0;
  // The taxable base of the document being printed, as the printer that
  // works it out leaves it (the text-grid document: the total at the sales
  // rate).
  double BaseImponibleDocumento = 0;
  // --- The pre-bill of customer orders (tables and session) fills these.
  // The customer printed instead of the table's; "" for none.
  std::string ClienteAlternativo;
  // The amount tendered and the change, as the layouts print them; a
  // pre-bill empties both.
  std::string ImporteEntregado;
  std::string ImporteDevolucion;
  // The document carries the equivalence surcharge.
  bool HayRecargoEquivalencia = false;
  // --- What the collection road leaves for the customer documents.
  // The payment form of the sale being closed: "CON" cash, "COS" own
  // consumption, "XXX" split over the two forms below.
  std::string FormaPagoVenta;
  std::string FormaPagoVenta1 = kFormaPagoContado;
  std::string FormaPagoVenta2 = kFormaPagoContado;
  // Which of the PartesDocumento parts the collection ticket prints, from
  // 1; the last one takes what the division leaves over.
  int16_t ParteDocumento = 1;
  // The address the PDF copy of the document is for; "" for no copy.
  std::string EmailFacturaCliente;
  // The fiscal identifier and verification address of a signed document,
  // as the road that prints it read them from the signer's record (the
  // repetition of a recorded document); "" when that road read none, and
  // the layouts then look them up by the document's code.
  std::string HuellaTicketBai;
  std::string UrlTicketBai;
};

// The print copy of a table line (LineasImpresion): its description,
// quantity, points, code, family, amount, unit price, type, caption and
// operator; every other field empty.
inline LineaPedido CopiaImpresion(const LineaPedido& l) {
  LineaPedido c;
  c.Descripcion = l.Descripcion;
  c.Cantidad = l.Cantidad;
  c.Puntos = l.Puntos;
  c.Codigo = l.Codigo;
  c.CodigoFamilia = l.CodigoFamilia;
  c.Precio = l.Precio;
  c.Punitario = l.Punitario;
  c.TipoArticulo = l.TipoArticulo;
  c.DescripcionTactil = l.DescripcionTactil;
  c.Operador = l.Operador;
  return c;
}

// The main window's state of its own kitchen send that the slip reads. The
// window comes after the printers that read it, so the flag lives here; the
// sales screen's kitchen send sets it and the window's load clears it.
struct EnvioCocinaVentana {
  explicit EnvioCocinaVentana(Programa&) {}

  // The order being sent is for take-away: only while it is on does the
  // slip print the take-away banner of a take-away order, and the
  // customer document the take-away text.
  bool EstePedidoParaLlevar = false;
};

#endif  // ZOV_SALESRULES_DOCUMENTO_IMPRESION_H_
