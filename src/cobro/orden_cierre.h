#ifndef ZOV_COBRO_ORDEN_CIERRE_H_
#define ZOV_COBRO_ORDEN_CIERRE_H_

#include <string>
#include <vector>

class Programa;

// One document of a close order: its amount (rounded to cents), customer
// ("0" none), print modifier (its code, "0" none, its description and
// quantity) and payment form.
struct EntradaOrdenCierre {
  double Importe = 0;
  std::string Cliente = "0";
  std::string CantidadModificador = "0";
  std::string CodigoModificador = "0";
  std::string DescripcionModificador = "0";
  std::string FormaPago;
};

// Whether a close order may record documents of the type letter `tipo`:
// "T" ticket, "F" invoice, "A" delivery note. Any other letter has no
// counter to number it (an X document is a ticket or invoice the payment
// made so, never what an order asks for), and the order is refused.
bool TipoDocumentoOrdenCierre(const std::string& tipo);

// Reads a close order's customer text before anything is recorded. Without
// "#" it is one customer code (digits; "0" none) for one document of the
// whole `total`, paid by `pago.Forma`. With "#" it is a list of entries
// separated by ",", one document each, each of exactly five fields
// separated by "#": amount (digits with a point as decimal separator),
// customer code (digits), modifier quantity (a number), modifier code
// (digits; other than 0 it must be a row of modificadoresImpresion) and a
// payment form. A payment form is "CON", "TAR", "CRE", "COS" (courtesy), a
// code of FormasPago, or "XXX", the split over the order's two forms
// (`pago.Forma1`, `pago.Forma2`; empty is "CON"), each of them a single
// form. The amounts must add up to `total` to the cent; with
// `partes_iguales` (a table with a discount, whose documents are equal
// parts of it) each must also be its share of `total` to the cent.
// Returns an empty text and fills `entradas`, or the reason the order is
// refused (and `entradas` empty). A failing query of the modifiers raises.
struct PagoOrdenCierre {
  std::string Forma;
  std::string Forma1;
  std::string Forma2;
};
std::string LeeOrdenCierre(Programa& p, const std::string& clientes, double total,
                           const PagoOrdenCierre& pago, bool partes_iguales,
                           std::vector<EntradaOrdenCierre>& entradas);

#endif  // ZOV_COBRO_ORDEN_CIERRE_H_
