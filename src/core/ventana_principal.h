#ifndef ZOV_CORE_VENTANA_PRINCIPAL_H_
#define ZOV_CORE_VENTANA_PRINCIPAL_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms.h"

class Programa;

// The program's main window, the touch sales screen that also carries the
// print station's panel: every control it has, declared once, with its
// design values. Its behaviour comes from the handlers the subsystems
// attach (VentanaPrincipal::acopladores); the form itself holds no state of
// any subsystem.
class FrmVentasTactilSuper final : public platform::Form {
 public:
  // The newest entries the message list keeps; older ones are dropped so a
  // station running for weeks does not grow without bound.
  static constexpr int32_t kEntradasLista = 2000;

  // Fills the screen. The station's panel is a band along the bottom
  // (MarcoEstacion, from kAltoVentas down), so the sales screen keeps the
  // whole width above it: the ticket and its keys on the left, the family
  // keys in the middle, the article keys on the right.
  explicit FrmVentasTactilSuper(Programa& p);

  // The height, in twips, left to the sales screen above the panel.
  static constexpr int32_t kAltoVentas = 11760;

  // The message list, which is also the print station's on-screen log.
  platform::ListBox List1{this, "List1"};

  // The station panel.
  platform::TimerControl Timer7{this, "Timer7"};
  platform::Label Label10{this, "Label10"};
  platform::Label Label11{this, "Label11"};
  platform::Label Label19{this, "Label19"};
  platform::CommandButton Command9{this, "Command9"};
  platform::CheckBox Check1{this, "Check1"};
  platform::TextBox Text1{this, "Text1"};
  platform::TextBox Text2{this, "Text2"};
  platform::CommandButton Command12{this, "Command12"};
  platform::TimerControl TimerMensajeCocina{this, "TimerMensajeCocina"};
  platform::CommandButton Command10{this, "Command10"};
  platform::CommandButton Command11{this, "Command11"};
  platform::Label Label12{this, "Label12"};
  platform::Label Label15{this, "Label15"};
  platform::CheckBox Check2{this, "Check2"};
  platform::CheckBox Check3{this, "Check3"};
  platform::CheckBox Check4{this, "Check4"};
  platform::CheckBox Check5{this, "Check5"};
  platform::CheckBox Check6{this, "Check6"};
  platform::CheckBox Check7{this, "Check7"};
  platform::Label Label17{this, "Label17"};
  platform::Label Label18{this, "Label18"};
  platform::CommandButton SonicClickUltra3{this, "SonicClickUltra3"};
  // The band along the bottom that holds the panel, and the headings that
  // tell a person what the panel's boxes and countdown are.
  platform::Frame MarcoEstacion{this, "MarcoEstacion"};
  platform::Label EtiquetaConsulta{this, "EtiquetaConsulta"};
  platform::Label EtiquetaZonas{this, "EtiquetaZonas"};
  platform::Label EtiquetaLugares{this, "EtiquetaLugares"};
  // The hook the tray icon's notifications arrive at.
  platform::PictureBox picGancho{this, "picGancho"};
  // The sales screen's parts the load sets.
  platform::CommandButton CmdPax{this, "CmdPax"};
  platform::TimerControl TmrTarifa{this, "TmrTarifa"};

  // The exit key, the idle, camera, drawer and long-press timers, the
  // drawer's state and its close key, and the sales screen's parts they
  // read: the quantity box and the family page's title.
  platform::CommandButton Command1{this, "Command1"};
  platform::TimerControl tmrSalvapantallas{this, "tmrSalvapantallas"};
  platform::TimerControl TmrCamara{this, "TmrCamara"};
  platform::TimerControl TmrEstadoCajon{this, "TmrEstadoCajon"};
  platform::TimerControl TmrPulsacionLarga{this, "TmrPulsacionLarga"};
  platform::CommandButton FpCerrarCajon{this, "FpCerrarCajon"};
  platform::Label Label9{this, "Label9"};
  platform::TextBox txtCantidad{this, "txtCantidad"};
  platform::Label FpbFamilias{this, "FpbFamilias"};
  // The window's own keys, labels and small timers: the article search,
  // the total key and its timer, the reservations notice, the drawer-watch
  // switch, the repeat key, the test frame, the parked-order counters and
  // the app-payment key; and the ticket grid and total they clear.
  platform::FlexGrid Prueba{this, "Prueba"};
  platform::Label LblTotal{this, "LblTotal"};
  platform::CommandButton fpBtn1{this, "fpBtn1"};
  platform::CommandButton FpbTotal{this, "FpbTotal"};
  platform::CommandButton Command8{this, "Command8"};
  platform::Label Label5{this, "Label5"};
  platform::Label lblclock{this, "lblclock"};
  platform::CommandButton SonicClickUltra2{this, "SonicClickUltra2"};
  platform::Frame MarcoTest{this, "MarcoTest"};
  platform::CommandButton fpBtn3{this, "fpBtn3"};
  platform::CommandButton fpBtn4{this, "fpBtn4"};
  platform::TimerControl UnTimer{this, "UnTimer"};
  platform::TimerControl Timer2{this, "Timer2"};
  platform::TimerControl Timer3{this, "Timer3"};
  platform::TimerControl Timer4{this, "Timer4"};
  platform::TimerControl Timer5{this, "Timer5"};
  platform::TimerControl Timer6{this, "Timer6"};
  platform::CommandButton Command3{this, "Command3"};
  platform::Label Label3{this, "Label3"};
  platform::Label Label4{this, "Label4"};
  // The ticket-parking key of the default table.
  platform::CommandButton Command5{this, "Command5"};
  platform::CommandButton SonicClickUltra1{this, "SonicClickUltra1"};
  // How often Timer5 looks at the parked orders and the app payments.
  static constexpr int32_t kIntervaloTimer5 = 5000;
  // The time the current table has been open ("HH:MM"), a key beside the
  // quantity box.
  platform::CommandButton LblTiempoMesa{this, "LblTiempoMesa"};

  // The ticket grid's keys, after the grid so that they lie over it: the
  // description key that DimensionarGrid lays over the grid's heading, the
  // price query and the two scroll keys beside the grid.
  platform::CommandButton CmdDescripcion{this, "CmdDescripcion"};
  platform::CommandButton CmdConsultaPrecio{this, "CmdConsultaPrecio"};
  platform::CommandButton cmdArriba{this, "cmdArriba"};
  platform::CommandButton CmdAbajo{this, "CmdAbajo"};
  // The grid's rows: the heading's height and a line's in twips (a line
  // stays finger-high on a tablet that shows the screen at three quarters),
  // and the rows of its empty frame (the heading and the line rows a person
  // sees at once).
  static constexpr int32_t kAltoFilaRejilla = 480;
  static constexpr int32_t kAltoLineaRejilla = 570;
  static constexpr int32_t kFilasRejilla = 10;
  // The entry line the line writer records: the code box (typed, scanned
  // or filled by a key), the article's description and its unit price;
  // the day type of the tariff in force, shown on a day that is not
  // normal; the touch key that runs the code box's click.
  platform::TextBox TxtCodigo{this, "TxtCodigo"};
  platform::Label TxtDescripcion{this, "TxtDescripcion"};
  platform::TextBox txtPrecio{this, "txtPrecio"};
  platform::Label LblTarifa{this, "LblTarifa"};
  platform::CommandButton fpBtn2{this, "fpBtn2"};
  // The line-modify key: hands the line under the grid cursor to the line
  // editor.
  platform::CommandButton Command7{this, "Command7"};

  // The keyboard's side keys, in the row over the table's time: the
  // quantity keys (no index 1: the quantity box starts at 1), the key that
  // puts the quantity back to 1, which later shows the last sale, and the
  // tariff key with the chosen tariff's name.
  platform::ControlArray<platform::CommandButton> Numeros{this, "Numeros", {0, 2, 3, 4, 5}};
  platform::Label LblUltimaVenta{this, "LblUltimaVenta"};
  platform::CommandButton FpbTarifas{this, "FpbTarifas"};

  // The touch keyboard: 30 family keys (6 rows of 5) with the caption line
  // under a picture key, the family pages' keys and the quick-products
  // key; the frame of the 30 article keys with their caption lines, and
  // the article pages' keys. A key's height is its cell (kAltoTeclaFamilia,
  // kAltoTeclaArticulo) or, with its caption line shown, the reduced one.
  static constexpr int32_t kAltoTeclaFamilia = 1020;
  static constexpr int32_t kAltoTeclaFamiliaConTexto = 870;
  static constexpr int32_t kAltoTeclaArticulo = 1305;
  static constexpr int32_t kAltoTeclaArticuloConTexto = 1065;
  static constexpr int16_t kTeclasPagina = 30;
  platform::ControlArray<platform::CommandButton> BtFamilia{this, "BtFamilia", kTeclasPagina};
  platform::ControlArray<platform::Label> LblTexto{this, "LblTexto", kTeclasPagina};
  platform::CommandButton IMAGE1{this, "IMAGE1"};
  platform::CommandButton IMAGE2{this, "IMAGE2"};
  platform::CommandButton CmdRapidos{this, "CmdRapidos"};
  platform::Frame Frame4{this, "Frame4"};
  platform::ControlArray<platform::CommandButton> BtArticulo{this, "BtArticulo", kTeclasPagina};
  platform::ControlArray<platform::Label> LblTextoArti{this, "LblTextoArti", kTeclasPagina};
  platform::CommandButton Command4{this, "Command4"};
  platform::CommandButton Command6{this, "Command6"};
  // The collection keys under the ticket: cash sale, bill, print and
  // partial collection; the key styles may hide the first and third and
  // move the others into their places.
  platform::CommandButton FpContado{this, "FpContado"};
  platform::CommandButton CmdF12{this, "CmdF12"};
  platform::CommandButton CmdF1{this, "CmdF1"};
  platform::CommandButton CmdParcial{this, "CmdParcial"};
  // The customer-orders key, which chooses several operators for the next
  // article where they share the sales.
  platform::CommandButton FpPedidos{this, "FpPedidos"};

  // The table's keys, in the row over the code box: the table plan, the
  // current table and its zone (touched, they go back to the default
  // table), the operator key with the operator's name, the course groups,
  // the drawer without a sale, the cash closing, the transfer and the
  // options menu; the total after the offers of the bill beside the side
  // keys; and the housekeeping tick of the table time (every 30 s).
  platform::CommandButton CmdPlaning{this, "CmdPlaning"};
  platform::Label lblMesaActual{this, "lblMesaActual"};
  platform::Label LblZona{this, "LblZona"};
  platform::CommandButton CmdOperador{this, "CmdOperador"};
  platform::Label Label2{this, "Label2"};
  platform::CommandButton CmdGrupos{this, "CmdGrupos"};
  platform::CommandButton CmdCaja{this, "CmdCaja"};
  platform::CommandButton CmdCierre{this, "CmdCierre"};
  platform::CommandButton Command2{this, "Command2"};
  platform::CommandButton CmdOpciones{this, "CmdOpciones"};
  platform::Label Label1{this, "Label1"};
  // The kitchen key: sends the table's new lines to their places.
  platform::CommandButton CmdCocina{this, "CmdCocina"};
  platform::TimerControl Timer1{this, "Timer1"};
  static constexpr int32_t kIntervaloTimer1 = 30000;
  // Timer1's interval: kIntervaloTimer1, or the installation's
  // "IntervaloMesasMs" when it is a positive number.
  int32_t IntervaloTimer1 = kIntervaloTimer1;

 private:
  // The design values of the block above.
  void DisenoTeclasVentana();
  // The design values of the current table's keys.
  void DisenoMesaActual();
  // The design values of the ticket grid and its keys.
  void DisenoRejilla();
  // The design values of the entry line.
  void DisenoLineaEntrada();
  // The design values of the keyboard's side keys.
  void DisenoTeclasLaterales();
  // The design values of the family and article keys and of the
  // collection keys.
  void DisenoTeclado();
  // The design values of the table's keys.
  void DisenoTeclasMesa();
};

// The main window of one program: created and loaded on first reference,
// as the old runtime creates a form the program refers to.
struct VentanaPrincipal {
  using Acoplador = std::function<void(Programa&, FrmVentasTactilSuper&)>;

  explicit VentanaPrincipal(Programa& p) : p_(p) {}

  // The window, created (not shown) and loaded when it does not exist yet.
  // A new window first gets its handlers from every attacher, in order, and
  // is kept only once they all ran: an attacher's error reaches the caller
  // and leaves no window. Errors of its load reach the caller, with the
  // window kept, loaded, as the old runtime leaves it.
  FrmVentasTactilSuper& Frm();
  bool Existe() const { return frm_ != nullptr; }

  // What each subsystem attaches to a new window, in install order;
  // appended by the install functions.
  std::vector<Acoplador> acopladores;

 private:
  Programa& p_;
  std::unique_ptr<FrmVentasTactilSuper> frm_;
};

// The program's main window: p.Parte<VentanaPrincipal>().Frm().
FrmVentasTactilSuper& Ventana(Programa& p);

#endif  // ZOV_CORE_VENTANA_PRINCIPAL_H_
