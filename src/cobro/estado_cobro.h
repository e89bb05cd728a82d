#ifndef ZOV_COBRO_ESTADO_COBRO_H_
#define ZOV_COBRO_ESTADO_COBRO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "devices/registro_tarjeta.h"
#include "masterdata/codigos_forma_pago.h"

class Programa;

// A room charge: the room number (HabitacionCargo, "" for none), the
// hotel's department (DepartamentoCargo), the guest's position, "0" the
// first and "1" the second (PosicionCargo), and the guest's name
// (NombreHuespedCargo).
struct CargoHabitacion {
  std::string HabitacionCargo;
  std::string DepartamentoCargo;
  std::string PosicionCargo;
  std::string NombreHuespedCargo;
};

// The state of the collection in hand, p.Parte<EstadoCobro>(): what each
// collection road sets before the sale's header and lines are written, what
// the payment form hands back, and the room charge. A close order's own
// data is no part of it: the order is handed to its road as a value
// (OrdenCierre). The document being printed is DocumentoImpresion.
struct EstadoCobro {
  explicit EstadoCobro(Programa&) {}

  // The type chosen for the collection (it also picks the printer) and the
  // type letter recorded and numbered: "T", "F", "A", or "X".
  std::string TipoDocumentoElegido;
  std::string TipoDocumentoVenta;
  // The sale's payment form ("XXX" a split) and the split's two forms and
  // amount texts; empty forms count as "CON" and empty amounts as "0".
  std::string FormaPagoVenta = kFormaPagoContado;
  std::string FormaPagoVenta1;
  std::string FormaPagoVenta2;
  std::string ImportePago1;
  std::string ImportePago2;
  // The amount handed, as text, and the change of the last collection.
  std::string TotalCobrado;
  std::string ImporteUltimoCobro = "0";
  // The print modifier of the header and its quantity; "0" for none.
  std::string ModificadorImpresionDocumento = "0";
  std::string CantidadModificadorImpresion = "0";

  // The room charge the payment form FrmCobro hands back (no room when
  // none was typed), reset before the form and taken at once by the
  // collection that showed it, into its bundle.
  CargoHabitacion CargoElegido;
  // Whether the documents of that collection print: the form's print key,
  // which starts from ImprimeTicket; reset before the form, like the room.
  bool ImprimeElegido = true;
  // The equal parts the form chose (1 to 9); reset to 1 before the form,
  // like the room, and handed down by that collection as a value of its
  // own.
  int16_t PartesElegidas = 1;

  // The lines a partial collection takes, at [1] onwards (entry 0 unused);
  // Nlinea names each in the line store, and a line taken in part keeps
  // the rest of its quantity there.
  std::vector<LineaPedido> LineasCobroParcial;

  // The held card approvals the waiter chose to pay this collection's card
  // amounts (AprobacionesPreguntadas, registro_venta.h): set before its
  // transaction, taken by its documents' card hand-overs, cleared after.
  std::vector<AprobacionRetenida> AprobacionesElegidas;
};

#endif  // ZOV_COBRO_ESTADO_COBRO_H_
