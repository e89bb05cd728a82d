#ifndef ZOV_MASTERDATA_CODIGOS_FORMA_PAGO_H_
#define ZOV_MASTERDATA_CODIGOS_FORMA_PAGO_H_

#include <string_view>

// The payment-form codes the sales code gives a meaning of its own, as they
// are stored in the sales, orders and documents (FormaPago, FormaPago1,
// FormaPago2 ...). Any other code is a form of FormasPago. Codes are
// compared exactly: "con" is no cash.

// Cash: every cash sale is recorded under it, whatever road collects it,
// and the till's cash-up counts as cash only the sales under it. An empty
// form counts as it wherever a form is read back.
inline constexpr char kFormaPagoContado[] = "CON";
// Card.
inline constexpr char kFormaPagoTarjeta[] = "TAR";
// On account (the customer pays later).
inline constexpr char kFormaPagoCredito[] = "CRE";
// Courtesy, the house's own consumption: no money comes in.
inline constexpr char kFormaPagoCortesia[] = "COS";
// The mark of a payment split over two forms, kept in FormaPago1 and
// FormaPago2 with their amounts.
inline constexpr char kFormaPagoMixta[] = "XXX";

// The descriptions that make a form of FormasPago cash under a code of its
// own, and the word a document's printed payment text holds when it is cash.
inline constexpr char kDescripcionEfectivo[] = "EFECTIVO";
inline constexpr char kDescripcionContado[] = "CONTADO";

// Whether `codigo` is exactly the cash, card, on-account, courtesy or split
// code. Pure.
inline bool EsPagoContado(std::string_view codigo) { return codigo == kFormaPagoContado; }
inline bool EsPagoTarjeta(std::string_view codigo) { return codigo == kFormaPagoTarjeta; }
inline bool EsPagoCredito(std::string_view codigo) { return codigo == kFormaPagoCredito; }
inline bool EsPagoCortesia(std::string_view codigo) { return codigo == kFormaPagoCortesia; }
inline bool EsPagoMixto(std::string_view codigo) { return codigo == kFormaPagoMixta; }

// Whether a form of FormasPago whose description is `descripcion` is cash:
// the description is "EFECTIVO" or "CONTADO", letter case and surrounding
// blanks aside. Pure; never raises.
bool EsPagoEfectivo(std::string_view descripcion);

// Whether a document's payment text holds "CONTADO" anywhere, in capitals
// (the printed tickets leave such a text out). Pure.
inline bool MencionaContado(std::string_view texto) {
  return texto.find(kDescripcionContado) != std::string_view::npos;
}

#endif  // ZOV_MASTERDATA_CODIGOS_FORMA_PAGO_H_
