#ifndef ZOV_APARCADOS_SELECCION_APARCADOS_H_
#define ZOV_APARCADOS_SELECCION_APARCADOS_H_

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/forms.h"

class Programa;

// The three choice forms of the parking roads, touch forms of this program
// registered with the dialog host under these names. Each sets, at its
// load, every answer its road reads to "nothing chosen", so a close by any
// other means than its keys chooses nothing; a failed read leaves only the
// way out, with the reason on LblAviso and in the daily log (the form's
// name and the error's description).
inline constexpr char kSeleccionAparcado[] = "FrmSeleccionAparcado";
inline constexpr char kSeleccionPedidoAparcado[] = "FrmSeleccionPedidoAparcado";
inline constexpr char kSeleccionCliente[] = "FrmSeleccionCliente";

// One key of a list: what it hands back and what it shows.
struct EntradaLista {
  std::string Valor;
  std::string Texto;
};

// A page of list keys with the keys to page through them.
class PaginasLista {
 public:
  static constexpr int16_t kPorPagina = 8;

  PaginasLista(platform::ControlArray<platform::CommandButton>& teclas,
               platform::CommandButton& anterior, platform::CommandButton& siguiente)
      : teclas_(teclas), anterior_(anterior), siguiente_(siguiente) {}

  void Pon(std::vector<EntradaLista> entradas);
  const std::vector<EntradaLista>& Entradas() const { return entradas_; }
  // The entry under key k of the page shown; nullptr for none.
  const EntradaLista* DeTecla(int16_t k) const;
  // Shows a page (clamped), the keys of `marcados` in the chosen colour.
  void Muestra(int16_t pagina, const std::set<std::string>& marcados);
  int16_t Pagina() const { return pagina_; }

 private:
  platform::ControlArray<platform::CommandButton>& teclas_;
  platform::CommandButton& anterior_;
  platform::CommandButton& siguiente_;
  std::vector<EntradaLista> entradas_;
  int16_t pagina_ = 0;
};

// The parked tickets of every till, one key each (number, lines, total,
// table, operator). A key hands its number back in ValorIntroducido with
// Cancelado off; "Salir" closes with Cancelado on and ValorIntroducido "".
class FrmSeleccionAparcado final : public platform::Form {
 public:
  explicit FrmSeleccionAparcado(Programa& p);

  platform::ControlArray<platform::CommandButton> BtAparcado{this, "BtAparcado",
                                                             PaginasLista::kPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

  const std::vector<EntradaLista>& Aparcados() const { return paginas_.Entradas(); }

 protected:
  void Form_Load() override;

 private:
  void Elige(int16_t k);

  Programa& p_;
  PaginasLista paginas_{BtAparcado, CmdAnterior, CmdSiguiente};
};

// The parked customer orders of every till, one key each, which marks or
// unmarks it, and the payment forms (FormasPago, the first chosen). With
// one order marked, "Recuperar" hands it back with "DEVUELVEPEDIDO" and
// "Imprimir" with "IMPRIMEPEDIDO" in TextoMensaje; "Cobrar" hands the
// marked orders back as a comma list in their order with "COBRAPEDIDOS"
// and the payment form in ParametroDialogo. "Salir", or a close, hands back
// empty texts. A key that needs one order with none or several marked
// keeps the form open and says so on LblAviso.
class FrmSeleccionPedidoAparcado final : public platform::Form {
 public:
  static constexpr int16_t kFormasPago = 4;
  static constexpr char kCobraPedidos[] = "COBRAPEDIDOS";

  explicit FrmSeleccionPedidoAparcado(Programa& p);

  platform::ControlArray<platform::CommandButton> BtPedido{this, "BtPedido",
                                                           PaginasLista::kPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::ControlArray<platform::CommandButton> BtFormaPago{this, "BtFormaPago", kFormasPago};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdRecuperar{this, "CmdRecuperar"};
  platform::CommandButton CmdImprimir{this, "CmdImprimir"};
  platform::CommandButton CmdCobrar{this, "CmdCobrar"};
  platform::CommandButton CmdSalir{this, "CmdSalir"};

  const std::vector<EntradaLista>& Pedidos() const { return paginas_.Entradas(); }

 protected:
  void Form_Load() override;

 private:
  void Marca(int16_t k);
  void EligeForma(int16_t k);
  void MuestraFormas();
  void DevuelveUno(const char* accion);
  void Cobra();

  Programa& p_;
  PaginasLista paginas_{BtPedido, CmdAnterior, CmdSiguiente};
  std::set<std::string> marcados_;
  std::vector<EntradaLista> formas_;
  std::string forma_;
};

// The customers (Clientes), those whose name, code or telephone holds the
// text of TxtBuscar ("Buscar"), one key each; the discount that goes with
// the order in TxtDescuento (a percentage, empty at the start, 0 when not a
// number). With a
// customer chosen, "Traer último pedido" marks that customer's last order
// (UltimoPedidoCliente: the newest open-day sale neither cancelling nor
// cancelled) to be brought into the order, and a second touch, or another
// customer, unmarks it; a customer without one is told so and nothing is
// marked. "Aceptar" hands back ClienteMesa and PorcentajeDescuento with
// Cancelado off; with a sale marked, also its articles in LineasImpresion
// at their prices before the sale's discount (LineasUltimoPedido), every
// one marked to bring (Calificador1 1), its key in ValorIntroducido and
// "TRAERDATOS" in ParametroDialogo (lines that cannot be read keep the
// form open and say so). "Cancelar", or a close, Cancelado on.
// Made for an invoice (registered as kClienteFactura, cobro/formularios_cobro.h)
// it chooses only who the invoice is for: no discount and no order to
// bring; a customer without a NIF cannot be chosen (a full invoice names
// its recipient), and "Aceptar" hands back the customer's code in
// ValorIntroducido with Cancelado off, leaving the table's customer,
// discount and print data to the payment form.
class FrmSeleccionCliente final : public platform::Form {
 public:
  static constexpr char kClienteSinNif[] = "El cliente no tiene NIF: no se le puede hacer factura";

  explicit FrmSeleccionCliente(Programa& p, bool para_factura = false);

  platform::TextBox TxtBuscar{this, "TxtBuscar"};
  platform::CommandButton CmdBuscar{this, "CmdBuscar"};
  platform::ControlArray<platform::CommandButton> BtCliente{this, "BtCliente",
                                                            PaginasLista::kPorPagina};
  platform::CommandButton CmdAnterior{this, "CmdAnterior"};
  platform::CommandButton CmdSiguiente{this, "CmdSiguiente"};
  platform::Label LblDescuento{this, "LblDescuento"};
  platform::TextBox TxtDescuento{this, "TxtDescuento"};
  platform::Label LblAviso{this, "LblAviso"};
  platform::CommandButton CmdAceptar{this, "CmdAceptar"};
  platform::CommandButton CmdCancelar{this, "CmdCancelar"};
  platform::CommandButton CmdTraer{this, "CmdTraer"};

  const std::vector<EntradaLista>& Clientes() const { return paginas_.Entradas(); }
  const std::string& Elegido() const { return elegido_; }
  // The document whose lines are to be brought; "" for none.
  const std::string& ATraer() const { return traer_; }

 protected:
  void Form_Load() override;

 private:
  void Busca();
  void Elige(int16_t k);
  void Acepta();
  void Traer();
  void MuestraTraer();

  Programa& p_;
  const bool para_factura_;
  PaginasLista paginas_{BtCliente, CmdAnterior, CmdSiguiente};
  std::set<std::string> sin_nif_;
  std::string elegido_;
  std::string traer_;
};

#endif  // ZOV_APARCADOS_SELECCION_APARCADOS_H_
