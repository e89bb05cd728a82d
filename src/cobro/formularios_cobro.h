#ifndef ZOV_COBRO_FORMULARIOS_COBRO_H_
#define ZOV_COBRO_FORMULARIOS_COBRO_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/forms.h"

class Programa;

// The two touch forms a waiter collects a table through, opened by name by
// the partial collection (cobro_parcial.h).

// The line choice: shown with the table's code in ValorIntroducido, over
// the current table's lines (LineasMesa), every line chosen at the load.
// A key drops its line or takes it again; "Todas" takes every line.
// "Cobrar" (while a line is chosen) puts the chosen lines into
// EstadoCobro::LineasCobroParcial at [1] onwards, in table order, sets
// Cancelado off and closes; "Salir", or a close by other means, leaves
// Cancelado on (the load sets it) and nothing chosen.
class FrmSeleccionLineasCobro final : public platform::Form {
 public:
  static constexpr int16_t kPorPagina = 12;
  static constexpr int32_t kColorLinea = 0x00C0C0C0;
  static constexpr int32_t kColorElegida = 0x0000C000;

  explicit FrmSeleccionLineasCobro(Programa& p);

  platform::Label LblTitulo{this, "LblTitulo"};
  platform::Label LblTotal{this, "LblTotal"};
  platform::ControlArray<platform::CommandButton> BtLinea{this, "BtLinea", kPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::CommandButton CmdTodas{this, "CmdTodas"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

 protected:
  void Form_Load() override;

 private:
  void MuestraPagina();
  void Acepta();

  // A table line and whether it is picked (all are, at first).
  struct LineaElegible {
    LineaPedido Linea;
    bool Elegida = true;
  };

  Programa& p_;
  std::vector<LineaElegible> lineas_;
  int16_t pagina_ = 0;
};

// The customer choice of an invoice, a dialog registered under this name
// (the customer-orders' choice in its invoice form): shown with no
// arguments, it hands back the chosen customer's code in ValorIntroducido
// with Cancelado off, and leaves Cancelado on when none was chosen.
inline constexpr char kClienteFactura[] = "FrmClienteFactura";

// The payment form. The road leaves the sale's total in TotalTexto and the
// place's document type in TipoDocumentoElegido, and sets the properties
// below. It shows the total; the keypad types the amount handed (or, after
// "Habitación", the room) and the change follows it; the keys choose cash,
// card, or a split (the amount handed in cash, the rest by card), the
// equal parts (1 to 9), the document type, and whether the sale prints.
// "Cobrar" hands back: Cancelado off, TipoDocumentoVenta, PartesElegidas,
// FormaPagoVenta ("XXX" for the split, with FormaPagoVenta1 "CON" and
// FormaPagoVenta2 "TAR" and their amounts ImportePago1/2), TotalCobrado
// (the amount handed; the total when none was typed), ImporteUltimoCobro
// (the change), DocumentoImpresion::ImporteDocumento (the total),
// ImporteEntregado and ImporteDevolucion, EstadoCobro::ImprimeElegido (the
// print key, which starts from ImprimeTicket),
// and, for a room, EstadoCobro::CargoElegido (the room and its first
// guest). Cash short of the total is refused on LblAviso and the form
// stays; so is, under certified invoicing, a ticket (or one of its equal
// parts) above the ceiling of a simplified invoice (kTopeTicketCentimos),
// "Un ticket no puede pasar de 3.000,00 €: pulse Factura", whose customer
// is owed an invoice. "Salir", or a close by other means, leaves Cancelado
// on.
// An invoice is always to a customer: the table's own (ClienteMesa) when
// it has one, else the one chosen in the customer choice (kClienteFactura)
// that "Factura" opens, and that "Cobrar" opens for an invoice still
// without one. A cancelled choice changes nothing but says "Elija el
// cliente de la factura" on LblAviso; "Cobrar" then records nothing and
// the form stays. LblPago names the customer; "Cobrar" hands it back as
// the table's and the document's customer (SesionVenta::ClienteDeDocumento),
// which the sale records and the invoice prints.
class FrmCobro final : public platform::Form {
 public:
  static constexpr int16_t kTeclas = 12;

  explicit FrmCobro(Programa& p);

  // Set by the road before the form is shown.
  bool PAgoParcial = false;
  bool ComoTaIva = false;
  bool TipoImpresionEsAlbaran = false;
  std::string TicketAsignado;

  platform::Label LblTotal{this, "LblTotal"};
  platform::Label LblEntregado{this, "LblEntregado"};
  platform::Label LblCambio{this, "LblCambio"};
  platform::Label LblPago{this, "LblPago"};
  platform::Label LblAviso{this, "LblAviso"};
  // What each payment takes of the total, in whole cents as charged: in a
  // split the cash handed and the card's share (the total less the cash,
  // never below 0); in equal parts each part's amount, the first parts
  // taking the leftover cents (ReparteIgual). Empty for one payment whole.
  platform::Label LblReparto{this, "LblReparto"};
  platform::ControlArray<platform::CommandButton> CmdTecla{this, "CmdTecla", kTeclas};
  platform::CommandButton CmdContado{this, "CmdContado"};
  platform::CommandButton CmdTarjeta{this, "CmdTarjeta"};
  platform::CommandButton CmdMixto{this, "CmdMixto"};
  platform::CommandButton CmdPartes{this, "CmdPartes"};
  platform::CommandButton CmdTicket{this, "CmdTicket"};
  platform::CommandButton CmdFactura{this, "CmdFactura"};
  platform::CommandButton CmdAlbaran{this, "CmdAlbaran"};
  platform::CommandButton CmdImprimir{this, "CmdImprimir"};
  platform::CommandButton CmdHabitacion{this, "CmdHabitacion"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};

 protected:
  void Form_Load() override;

 private:
  void Teclea(int16_t k);
  void Muestra();
  void Acepta();
  double Entregado() const;
  // The customer choice of an invoice; true when a customer was chosen
  // (then cliente_), false when cancelled, said on LblAviso.
  bool PideCliente();

  Programa& p_;
  double total_ = 0;
  std::string entrada_;
  std::string habitacion_;
  bool modo_habitacion_ = false;
  std::string forma_ = kFormaPagoContado;
  int16_t partes_ = 1;
  std::string tipo_ = "T";
  bool imprime_ = true;
  // The sale's customer and its name; "" for none.
  std::string cliente_;
  std::string nombre_cliente_;
};

#endif  // ZOV_COBRO_FORMULARIOS_COBRO_H_
