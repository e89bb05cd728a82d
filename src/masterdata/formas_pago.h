#ifndef ZOV_MASTERDATA_FORMAS_PAGO_H_
#define ZOV_MASTERDATA_FORMAS_PAGO_H_

#include <string>
#include <vector>

class Programa;

// One payment form of FormasPago as the sales and document code look it up
// by its code.
struct RegistroFormaPago {
  std::string Codigo;
  // "Sin definir" for a form whose description is Null.
  std::string Descripcion;
  // The print type letter; "N" for a form whose description is Null.
  std::string TipoImpresion;
};

// The payment forms in memory (TablaFormasPago), read once at start-up.
struct FormasPagoMemoria {
  explicit FormasPagoMemoria(Programa&) {}

  // Entries 1 to n, one per row of FormasPago by orden and then
  // descripcion; entry 0 is the runtime array's unused first entry. Empty
  // until loaded.
  std::vector<RegistroFormaPago> TablaFormasPago;
};

// Creates the order payment form "PED" / "PEDIDO" / "N" / orden 100 when no
// row has the code "PED". Errors are ignored statement by statement: a
// failed query counts as no row, a failed insert is skipped.
void CompruebaFormaPagoPedido(Programa& p);

// CompruebaFormaPagoPedido, then TablaFormasPago sized to the rows of
// FormasPago and filled in query order. A form whose description is Null
// is cached as "Sin definir" / "N" and reported in the main window's
// message list ("Acceda al backoffice y borre o complete las forma de pago
// codigo " and its code, mode 1), one message per such form. Any other
// error (a Null code, a Null print type, a lost connection) raises to the
// loader with the entries before the failing row filled and the later ones
// empty.
void CargaFormasPago(Programa& p);

#endif  // ZOV_MASTERDATA_FORMAS_PAGO_H_
