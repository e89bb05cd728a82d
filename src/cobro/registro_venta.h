#ifndef ZOV_COBRO_REGISTRO_VENTA_H_
#define ZOV_COBRO_REGISTRO_VENTA_H_

#include <string>
#include <vector>

#include "data/linea_pedido.h"

class Programa;
class TransaccionCobro;
struct ParteCobro;
struct DatosCobro;
struct EstadoCobro;

// The writers of a collected sale's records, inside the collection's
// transaction: the header (VentasSinZeta) with the payment of a delivery
// note (Cobros), the reservation the table leaves and the devices' hand-
// overs, and the lines (LineasVentasSinZeta). Each records the amounts of
// its own document, as handed: a part of a collection comes with its own
// share, never divided again. Every outside effect (the recycler's
// and the card terminal's requests, the payment receipt, the digital
// receipt) is queued on the transaction for after its commit; the two
// devices' requests are also prepared on the disk just before it
// (TransaccionCobro::AntesDeConfirmar), so that a power cut never leaves
// a sale recorded as handed to a device whose request is lost. A header
// writer is handed the program `p` by its road for the stores and devices
// it writes through; the line writers write on the bundle's database. None
// traps an error: the first failure reaches the road, whose
// transaction then leaves nothing recorded.

// The card amounts a document of the collection hands to the card
// terminal: `total`, or each card part of a split (`importe1`,
// `importe2`), as EntregaPinpad hands them; none for a customer order's.
std::vector<std::string> ImportesTarjeta(const DatosCobro& d, const std::string& total,
                                         const std::string& importe1, const std::string& importe2);

// Made just before a screen collection's transaction, never inside it (no
// question holds the database): asks the waiter about the card approvals
// held for the table of `importes` (EligeAprobacionesRetenidas,
// devices/cobro_tarjeta.h) and leaves those chosen in the collection's
// AprobacionesElegidas, which its documents' card hand-overs take; cleared
// when it goes, so that no later collection takes them. A road of no
// screen asks nothing and no held approval pays it. Held approvals that
// cannot be read are logged and pay nothing.
class AprobacionesPreguntadas {
 public:
  AprobacionesPreguntadas(Programa& p, const DatosCobro& d,
                          const std::vector<std::string>& importes);
  ~AprobacionesPreguntadas();
  AprobacionesPreguntadas(const AprobacionesPreguntadas&) = delete;
  AprobacionesPreguntadas& operator=(const AprobacionesPreguntadas&) = delete;

 private:
  EstadoCobro& c_;
};

// The header of the table's sale (the closing, cash and remote roads).
// The date and time are now, its issue, whenever the table opened (the
// opening is DiaInicio and HoraInicio); a delivery note paid at once
// (AlbaranPagoContado) gets its Cobros row and receipt; a ticket or invoice
// hands cash to the recycler (CajonAutomaticoActivo) and card amounts to
// the card terminal; a customer with a receipt identity gets the digital
// receipt; the table's reservation is marked collected and unlinked.
void GrabaCabeceraVenta(Programa& p, const DatosCobro& d, TransaccionCobro& t, double iva,
                        const std::string& documento, const std::string& serie,
                        const std::string& tipo, const std::string& numero);

// The header of a sale on account dated `fecha` ("DD/MM/YYYY") and `hora`
// ("HH:MM"): as GrabaCabeceraVenta, without the card terminal, the digital
// receipt and the reservation.
void GrabaCabeceraVentaCredito(Programa& p, const DatosCobro& d, TransaccionCobro& t, double iva,
                               const std::string& documento, const std::string& serie,
                               const std::string& tipo, const std::string& numero,
                               const std::string& fecha, const std::string& hora);

// The header of a partial collection's document, one of its equal parts
// or the whole (partes_cobro.h): the part's own total, base, VAT, split
// amounts, discount and amount due, not divided again; no diners, today's
// date and time; its card amount (or card part) to the card terminal and,
// with `entrega_cajon` (once a collection), the cash handed for a ticket or
// invoice to the recycler (TotalCobrado, or the cash part of a split).
void GrabaCabeceraVentaParcial(const DatosCobro& d, TransaccionCobro& t, const ParteCobro& parte,
                               const std::string& documento, const std::string& serie,
                               const std::string& tipo, const std::string& numero,
                               bool entrega_cajon);

// Every line of LineasMesa as a line of the document: the table's
// discount taken once off the lines' sum and shared over them
// (ImportesConDescuento), the equivalence surcharge. Each line credits its
// own operator; one of none ("" or "0") the table's (OperadorDefecto when
// the table has none), in place, and with VentasOperaCierre every line the
// table's. The description loses its text up to "}", in place;
// BonoCliente becomes "0".
void GrabaLineasVenta(const DatosCobro& d, const std::string& documento);

// Every line of LineasMesa as a line of one document of a close order
// shared among customers (ReparteLineasEntrada): its Precio and Cantidad
// are already the document's, the discount taken; its unit price is
// discounted as GrabaLineasVenta does. Otherwise as GrabaLineasVenta.
void GrabaLineasVentaRepartidas(const DatosCobro& d, const std::string& documento);

// The lines of a partial collection's document as they stand (their
// amounts and unit prices already discounted, partes_cobro.h): each line's
// operator as GrabaLineasVenta credits it, the description cut to 50 characters, the surcharge as
// the line holds it; BonoCliente "0".
void GrabaLineasVentaParcial(const DatosCobro& d, const std::string& documento,
                             const std::vector<LineaPedido>& lineas);

// The VAT rows (TiposIvaEnMemoria), TotalesMesa and the total the printers
// read (SesionVenta::TotalMesa) from the chosen lines as the sale records
// them, the table's discount already taken off (LineasDescontadas,
// partes_cobro.h), as the whole table's breakdown does.
void cargarimporteenivaparcial(Programa& p, const DatosCobro& d, bool IvaIncluido,
                               const std::vector<LineaPedido>& lineas);

// One document of a close order shared among customers: its lines (as
// LineasMesa holds them, element 0 none: Precio the document's share in
// whole cents with the discount taken, Cantidad its share in thousandths,
// the unit price the line's), and its amount, VAT and discount amount.
struct DocumentoReparto {
  std::vector<LineaPedido> Lineas;
  double Importe = 0;
  double Iva = 0;
  double Descuento = 0;
};

// The table's lines (`lineas`, element 0 none, before the discount of
// `porcentaje`) shared over documents of the amounts `importes` (with VAT;
// they add up to the table's total, its VAT `iva`, 0 for prices with VAT):
// the lines' discounted amounts (ImportesConDescuento), the VAT and the
// discount shared by the amounts (Reparte), and the lines over the
// documents' bases (ReparteTabla: rows the lines, columns the amounts less
// their VAT), so each document records its amount, each line's shares add
// up to the line and each rate's to the table's rate. Each line's quantity
// is shared in thousandths, in equal parts with `iguales`, else by its
// shares of the amount. Raises std::invalid_argument when the amounts do
// not add up to the table.
std::vector<DocumentoReparto> ReparteLineasEntrada(const std::vector<LineaPedido>& lineas,
                                                   const std::vector<double>& importes,
                                                   double porcentaje, double iva, bool iguales);

#endif  // ZOV_COBRO_REGISTRO_VENTA_H_
