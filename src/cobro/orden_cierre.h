#ifndef ZOV_COBRO_ORDEN_CIERRE_H_
#define ZOV_COBRO_ORDEN_CIERRE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/impresoras_documento.h"
#include "masterdata/codigos_forma_pago.h"

class Programa;

// A close order of another till as the print station read it from its row,
// handed whole to the collection: its number (nlinea, which names it in the
// log), who is charged (`Clientes`: one customer code, or entries
// "amount#customer#quantity#modifier#payment" joined by ","), the payment
// forms (Null gives "CON" for the first two), the amounts of the split over
// the two forms (`Importe1`, `Importe2`, Null 0), the document type, the
// ordering till the sale is recorded on ("" is this station's own), and
// the lines it names ("quantity#nlinea" each; none: every line).
struct OrdenCierre {
  int64_t Numero = 0;
  std::string Clientes = "0";
  std::string FormaPago = kFormaPagoContado;
  std::string FormaPago1 = kFormaPagoContado;
  std::string FormaPago2;
  double Importe1 = 0;
  double Importe2 = 0;
  std::string TipoDocumento = "T";
  std::string Caja;
  std::vector<std::string> Lineas;
  // The printers its documents print on, as the profile of its table gave
  // them when the order was taken; none: each type on its printer setting.
  std::optional<ImpresorasDocumento> Impresoras;
  // The table is made current again once its sale is recorded; false when
  // the caller makes another table current right after, so that the table
  // just emptied is not read back only to be left.
  bool MuestraMesa = true;
};

// One document of a close order: its amount (rounded to cents), customer
// ("0" none), print modifier (its code, "0" none, its description and
// quantity), payment form and, paid "XXX", its amount in each of the
// order's two forms.
struct EntradaOrdenCierre {
  double Importe = 0;
  std::string Cliente = "0";
  std::string CantidadModificador = "0";
  std::string CodigoModificador = "0";
  std::string DescripcionModificador = "0";
  std::string FormaPago;
  double ImportePago1 = 0;
  double ImportePago2 = 0;
};

// Whether a close order may record documents of the type letter `tipo`:
// "T" ticket, "F" invoice, "A" delivery note. Any other letter has no
// counter to number it, and the order is refused.
bool TipoDocumentoOrdenCierre(const std::string& tipo);

// Reads a close order's customer text before anything is recorded. Without
// "#" it is one customer code (digits; "0" none) for one document of the
// whole `total`, paid by the order's FormaPago. With "#" it is a list of
// entries separated by ",", one document each, each of exactly five fields
// separated by "#": amount (digits with a point as decimal separator),
// customer code (digits), modifier quantity (a number), modifier code
// (digits; other than 0 it must be a row of modificadoresImpresion) and a
// payment form. A payment form is "CON", "TAR", "CRE", "COS" (courtesy), a
// code of FormasPago, or "XXX", the split over the order's two forms
// (FormaPago1, FormaPago2; empty is "CON"), each of them a single form.
// The amounts must add up to `total` to the cent, whatever each of them
// is (a discounted table's discount is shared over them). The order's Importe1 and
// Importe2 are what its documents paid "XXX" take in the first and the
// second form: they must add up to those documents' amounts to the cent,
// none below 0, and are shared out in document order, each document
// taking of the first form's amount what is left of it up to its own
// amount, the rest of it in the second form.
// Under certified invoicing each document of the order's type must be one
// the regulation lets be issued (DocumentoNoAdmitido: its amount and its
// customer), "entrada <n>: " before the reason when the order has several.
// Returns an empty text and fills `entradas`, or the reason the order is
// refused (and `entradas` empty). A failing query of the modifiers or the
// customers raises.
std::string LeeOrdenCierre(Programa& p, const OrdenCierre& orden, double total,
                           std::vector<EntradaOrdenCierre>& entradas);

// Whether a close order's documents of `importes` are equal parts of
// their sum: each less than a cent from the exact share (n times it within
// n cents of the sum).
bool SonPartesIguales(const std::vector<double>& importes);

#endif  // ZOV_COBRO_ORDEN_CIERRE_H_
