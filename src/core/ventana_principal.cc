#include "core/ventana_principal.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "platform/regional_numbers.h"

namespace {

constexpr int32_t Px(int32_t pixeles) { return pixeles * platform::kTwipsPerPixel; }

// The window's colours (0x00BBGGRR): a dark back behind the touch keys, a
// red that a person cannot miss for the blocked documents.
constexpr int32_t kFondoVentana = 0x00503E2C;
constexpr int32_t kAzulOscuro = 0x00802000;
constexpr int32_t kRojoVentana = 0x000000FF;

void Coloca(platform::Control& c, platform::Control& contenedor, int32_t left, int32_t top,
            int32_t width, int32_t height) {
  c.SetContainer(&contenedor);
  c.Move(Px(left), Px(top), Px(width), Px(height));
}

// A control placed on the window itself, in pixels.
void Situa(platform::Control& c, int32_t left, int32_t top, int32_t width, int32_t height) {
  c.Move(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace

FrmVentasTactilSuper::FrmVentasTactilSuper(Programa& p)
    : platform::Form(p.Pantalla(), "FrmVentasTactilSuper") {
  SetCaption("ZupRestaurantes");
  Move(0, 0, p.Pantalla().Width(), p.Pantalla().Height());
  SetBackColor(kFondoVentana);
  List1.SetMaxItems(kEntradasLista);
  Timer7.SetInterval(1000);
  Label10.SetCaption("10");
  Label19.SetCaption("Perfil X");
  Command9.SetCaption("||");
  Check1.SetCaption("Minimizar");
  Command12.SetCaption("Borrar todos los daton pendientes de procesar.");
  TimerMensajeCocina.SetEnabled(false);
  Command10.SetCaption("Borrar");
  Check2.SetCaption("Programa de firmas presente");
  Check3.SetCaption("Programa de firmas activo");
  Check5.SetCaption("Generador Qr presente");
  Check4.SetCaption("Cajón automatico activo");
  Check6.SetCaption("Pago por tarjetas");
  Check7.SetCaption("Modo kiosko(Kiosko.dat)");
  SonicClickUltra3.SetCaption("Versión");
  EtiquetaConsulta.SetCaption("Próxima consulta en");
  EtiquetaZonas.SetCaption("Zonas servidas");
  EtiquetaLugares.SetCaption("Lugares sin aviso de siguiente plato");
  MarcoEstacion.SetCaption("Estación de impresión");

  // The panel's band: the page draws a caption bar inside the window's
  // height, so the band ends clear of the screen's last 24 pixels.
  MarcoEstacion.Move(Px(4), kAltoVentas, Px(1272), Px(216));
  platform::Frame& m = MarcoEstacion;
  // The log and, under it, the database, the station file and the signing
  // program in use.
  Coloca(List1, m, 8, 18, 400, 134);
  Coloca(Label12, m, 8, 156, 400, 16);
  Coloca(Label15, m, 8, 174, 400, 16);
  Coloca(Label18, m, 8, 192, 400, 16);
  // The station's controls: countdown (a touch polls now), pause, clear.
  Coloca(EtiquetaConsulta, m, 416, 30, 120, 18);
  Coloca(Label10, m, 540, 22, 40, 30);
  Coloca(Command9, m, 584, 18, 52, 40);
  Coloca(Command10, m, 642, 18, 60, 40);
  Coloca(Check1, m, 416, 64, 110, 22);
  Coloca(Label19, m, 530, 68, 110, 18);
  Coloca(Label11, m, 644, 68, 58, 18);
  Coloca(EtiquetaZonas, m, 416, 92, 286, 16);
  Coloca(Text1, m, 416, 108, 286, 24);
  Coloca(EtiquetaLugares, m, 416, 136, 286, 16);
  Coloca(Text2, m, 416, 152, 286, 24);
  Coloca(Label17, m, 416, 180, 286, 28);
  // The installation's status boxes, then the purge and version keys.
  int32_t fila = 18;
  for (platform::CheckBox* c : {&Check2, &Check3, &Check5, &Check4, &Check6, &Check7}) {
    Coloca(*c, m, 712, fila, 296, 21);
    fila += 21;
  }
  Coloca(Command12, m, 712, 150, 196, 56);
  Coloca(Command11, m, 914, 150, 94, 26);
  Coloca(SonicClickUltra3, m, 914, 180, 94, 26);

  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &List1,        &Label12,       &Label15,   &Label18,         &EtiquetaConsulta,
           &Label10,      &Command9,      &Command10, &Check1,          &Label19,
           &Label11,      &EtiquetaZonas, &Text1,     &EtiquetaLugares, &Text2,
           &Label17,      &Check2,        &Check3,    &Check5,          &Check4,
           &Check6,       &Check7,        &Command12, &Command11,       &SonicClickUltra3,
           &MarcoEstacion}) {
    c->SetFontName("Arial");
    c->SetFontSize(9);
  }
  for (platform::Control* c : std::initializer_list<platform::Control*>{&Label10, &Command9}) {
    c->SetFontSize(14);
    c->SetFontBold(true);
  }
  Label10.SetForeColor(kAzulOscuro);
  Label17.SetForeColor(kRojoVentana);
  Label17.SetFontBold(true);

  // The diners of the table, a key of the sales screen under the ticket.
  CmdPax.SetCaption("Comensales");
  CmdPax.Move(Px(8), kAltoVentas - Px(60), Px(120), Px(52));
  CmdPax.SetFontName("Arial");
  CmdPax.SetFontSize(12);
  CmdPax.SetFontBold(true);
  // The tray icon's hook is a window nobody sees.
  picGancho.Move(0, 0, Px(32), Px(32));
  picGancho.SetVisible(false);

  // The housekeeping tick comes once a minute while a road has it on (the
  // installation's "IntervaloTarifaMs" may say otherwise: the whole-program
  // tests shorten it); the idle timer is off, the camera, drawer and
  // long-press timers on without an interval until someone gives them one.
  const std::string intervalo = AjusteInstalacion(p, "IntervaloTarifaMs", "");
  TmrTarifa.SetInterval(platform::IsNumeric(intervalo) ? platform::CLng(intervalo) : 60000);
  tmrSalvapantallas.SetInterval(1000);
  tmrSalvapantallas.SetEnabled(false);
  for (platform::TimerControl* t : {&TmrCamara, &TmrEstadoCajon, &TmrPulsacionLarga}) {
    t->SetInterval(0);
    t->SetEnabled(true);
  }
  // The exit key in the sales screen's bottom right corner, the drawer's
  // state and its close key beside it; the quantity box in the row of the
  // code and weight boxes,
  // the family page's title over the article keys.
  Command1.SetCaption("Salir");
  Command1.Move(Px(1152), kAltoVentas - Px(60), Px(120), Px(52));
  FpCerrarCajon.SetCaption("Cerrar cajón");
  FpCerrarCajon.Move(Px(1026), kAltoVentas - Px(60), Px(120), Px(52));
  FpCerrarCajon.SetVisible(false);
  Label9.SetCaption("?");
  Label9.Move(Px(730), kAltoVentas - Px(48), Px(34), Px(30));
  txtCantidad.SetText("1");
  txtCantidad.Move(Px(604), kAltoVentas - Px(52), Px(80), Px(36));
  FpbFamilias.Move(Px(728), Px(8), Px(400), Px(36));
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &Command1, &FpCerrarCajon, &Label9, &txtCantidad, &FpbFamilias}) {
    c->SetFontName("Arial");
    c->SetFontSize(12);
    c->SetFontBold(true);
  }
  DisenoTeclasVentana();
  DisenoMesaActual();
  DisenoTeclasLaterales();
  DisenoTeclado();
  DisenoTeclasMesa();
  // The table-time tick comes every 30 s; the installation's
  // "IntervaloMesasMs" may say otherwise: the whole-program tests shorten it.
  const std::string mesas = AjusteInstalacion(p, "IntervaloMesasMs", "");
  if (platform::IsNumeric(mesas) && platform::CLng(mesas) > 0) {
    IntervaloTimer1 = static_cast<int32_t>(platform::CLng(mesas));
  }
  Timer1.SetInterval(IntervaloTimer1);
}

void FrmVentasTactilSuper::DisenoTeclasMesa() {
  Situa(CmdPlaning, 8, 680, 110, 40);
  CmdPlaning.SetCaption("Mesas");
  Situa(lblMesaActual, 122, 684, 130, 32);
  lblMesaActual.SetCaption("MESA ");
  Situa(LblZona, 256, 684, 130, 32);
  LblZona.SetCaption("de Zona");
  Situa(CmdOperador, 390, 680, 100, 40);
  CmdOperador.SetCaption("Camarero");
  Situa(Label2, 494, 684, 106, 32);
  Situa(CmdGrupos, 608, 680, 100, 40);
  CmdGrupos.SetCaption("Grupos");
  Situa(CmdCaja, 712, 680, 100, 40);
  CmdCaja.SetCaption("Cajón");
  Situa(CmdCierre, 816, 680, 100, 40);
  CmdCierre.SetCaption("Cierre");
  Situa(Command2, 932, 680, 110, 40);
  Command2.SetCaption("Traspaso");
  Situa(CmdOpciones, 1046, 680, 110, 40);
  CmdOpciones.SetCaption("Opciones");
  // The total after the offers, under the family page keys.
  Situa(Label1, 608, 636, 200, 40);
  Situa(CmdCocina, 1046, 636, 110, 40);
  CmdCocina.SetCaption("Cocina");
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &CmdPlaning, &lblMesaActual, &LblZona, &CmdOperador, &Label2, &CmdGrupos, &CmdCaja,
           &CmdCierre, &Command2, &CmdOpciones, &Label1, &CmdCocina}) {
    c->SetFontName("Arial");
    c->SetFontSize(11);
    c->SetFontBold(true);
  }
}

void FrmVentasTactilSuper::DisenoTeclado() {
  // The family keys in the middle, 64 pixels a column and 70 a row: the
  // caption line sits at the foot of a cell whose key is the reduced one.
  // None shows until the family pages are laid on them.
  for (int16_t k = 0; k < kTeclasPagina; ++k) {
    const int32_t x = 608 + 64 * (k % 5);
    const int32_t y = 52 + 70 * (k / 5);
    BtFamilia[k].Move(Px(x), Px(y), Px(62), kAltoTeclaFamilia);
    BtFamilia[k].SetVisible(false);
    LblTexto[k].Move(Px(x), Px(y) + kAltoTeclaFamiliaConTexto, Px(62),
                     kAltoTeclaFamilia - kAltoTeclaFamiliaConTexto);
    LblTexto[k].SetVisible(false);
    LblTexto[k].SetFontSize(7);
  }
  Situa(IMAGE1, 608, 476, 158, 44);
  IMAGE1.SetCaption("< Familias");
  Situa(IMAGE2, 770, 476, 158, 44);
  IMAGE2.SetCaption("Familias >");
  Situa(CmdRapidos, 608, 4, 112, 40);
  CmdRapidos.SetCaption("Rápidos");
  // The article keys on the right, in their frame: 68 pixels a column and
  // 88 a row, the key filling its cell but for a pixel.
  Situa(Frame4, 932, 52, 340, 528);
  for (int16_t k = 0; k < kTeclasPagina; ++k) {
    const int32_t x = 68 * (k % 5);
    const int32_t y = 88 * (k / 5);
    Coloca(BtArticulo[k], Frame4, x, y, 66, 0);
    BtArticulo[k].SetHeight(kAltoTeclaArticulo);
    BtArticulo[k].SetVisible(false);
    Coloca(LblTextoArti[k], Frame4, x, 0, 66, 0);
    LblTextoArti[k].SetTop(Px(y) + kAltoTeclaArticuloConTexto);
    LblTextoArti[k].SetHeight(kAltoTeclaArticulo - kAltoTeclaArticuloConTexto);
    LblTextoArti[k].SetVisible(false);
    LblTextoArti[k].SetFontSize(8);
  }
  Situa(Command6, 932, 584, 168, 44);
  Command6.SetCaption("< Artículos");
  Situa(Command4, 1104, 584, 168, 44);
  Command4.SetCaption("Artículos >");
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&IMAGE1, &IMAGE2, &Command6, &Command4}) {
    c->SetVisible(false);
  }
  // The collection keys in a row under the search and repeat keys.
  Situa(FpContado, 8, 524, 140, 52);
  FpContado.SetCaption("Contado");
  Situa(CmdF12, 152, 524, 140, 52);
  CmdF12.SetCaption("Cuenta");
  Situa(CmdF1, 296, 524, 140, 52);
  CmdF1.SetCaption("Imprimir");
  Situa(CmdParcial, 440, 524, 160, 52);
  CmdParcial.SetCaption("Cobro parcial");
  Situa(FpPedidos, 220, 636, 120, 40);
  FpPedidos.SetCaption("Pedido cliente");
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &IMAGE1, &IMAGE2, &CmdRapidos, &Command6, &Command4, &FpContado, &CmdF12, &CmdF1,
           &CmdParcial, &FpPedidos}) {
    c->SetFontName("Arial");
    c->SetFontSize(12);
    c->SetFontBold(true);
  }
  for (int16_t k = 0; k < kTeclasPagina; ++k) {
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &BtFamilia[k], &LblTexto[k], &BtArticulo[k], &LblTextoArti[k]}) {
      c->SetFontName("Arial");
      c->SetFontBold(true);
    }
    BtFamilia[k].SetFontSize(9);
    BtArticulo[k].SetFontSize(9);
  }
}

void FrmVentasTactilSuper::DisenoTeclasLaterales() {
  // Square touch keys right of the grid's column, above the table's time;
  // each quantity key shows the quantity it presets.
  const int16_t indices[] = {0, 2, 3, 4, 5};
  for (int32_t k = 0; k < 5; ++k) {
    platform::CommandButton& tecla = Numeros[indices[k]];
    Situa(tecla, 8 + 48 * k, 584, 44, 44);
    tecla.SetCaption(std::to_string(indices[k] == 0 ? 1 : indices[k]));
    tecla.SetFontName("Arial");
    tecla.SetFontSize(14);
    tecla.SetFontBold(true);
  }
  Situa(LblUltimaVenta, 248, 584, 80, 44);
  LblUltimaVenta.SetCaption("1ª Venta");
  Situa(FpbTarifas, 332, 584, 90, 44);
  FpbTarifas.SetCaption("Tarifa 1");
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&LblUltimaVenta, &FpbTarifas}) {
    c->SetFontName("Arial");
    c->SetFontSize(10);
    c->SetFontBold(true);
  }
  // The line-modify key, right of the table's time.
  Situa(Command7, 514, 584, 86, 44);
  Command7.SetCaption("Modificar");
  Command7.SetFontName("Arial");
  Command7.SetFontSize(12);
  Command7.SetFontBold(true);
}

void FrmVentasTactilSuper::DisenoMesaActual() {
  // In the row of the side keys, between the tariff key and the
  // line-modify key.
  Situa(LblTiempoMesa, 426, 584, 84, 44);
  LblTiempoMesa.SetCaption("00:00");
  LblTiempoMesa.SetFontName("Arial");
  LblTiempoMesa.SetFontSize(8);
  LblTiempoMesa.SetFontBold(true);
  DisenoRejilla();
}

void FrmVentasTactilSuper::DisenoRejilla() {
  // The grid is as wide as its columns (5480 twips) and its scroll bar;
  // ten rows of lines show under the heading, touch-high, as the cursor's
  // scrolling expects.
  Prueba.SetCols(7);
  Prueba.SetRows(kFilasRejilla);
  Prueba.SetRowHeight(0, kAltoFilaRejilla);
  for (int32_t fila = 1; fila < kFilasRejilla; ++fila) Prueba.SetRowHeight(fila, kAltoLineaRejilla);
  // No row is ever lower than the heading, whatever road adds it: past the
  // ten the grid scrolls rather than squash a line under a finger.
  Prueba.SetRowHeightMin(kAltoFilaRejilla);
  // The scroll keys and the price query in the column right of the grid.
  // The description key waits at the foot of that column until the grid's
  // layout lays it over the heading.
  Situa(cmdArriba, 400, 52, 200, 84);
  cmdArriba.SetCaption("Arriba");
  Situa(CmdAbajo, 400, 140, 200, 84);
  CmdAbajo.SetCaption("Abajo");
  Situa(CmdConsultaPrecio, 400, 236, 200, 80);
  CmdConsultaPrecio.SetCaption("Consultar");
  Situa(CmdDescripcion, 400, 416, 200, 44);
  CmdDescripcion.SetCaption("Descripción");
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &cmdArriba, &CmdAbajo, &CmdConsultaPrecio, &CmdDescripcion}) {
    c->SetFontName("Arial");
    c->SetFontSize(12);
    c->SetFontBold(true);
  }
  DisenoLineaEntrada();
}

void FrmVentasTactilSuper::DisenoLineaEntrada() {
  // The code box above the station's band, right of the diners key; the
  // description in the strip under the total, over the code box; the
  // price in the gap right of the quantity box.
  TxtCodigo.Move(Px(136), kAltoVentas - Px(52), Px(220), Px(36));
  TxtCodigo.SetFontName("Arial");
  TxtCodigo.SetFontSize(14);
  TxtDescripcion.Move(Px(8), Px(464), Px(584), Px(12));
  TxtDescripcion.SetFontName("Arial");
  TxtDescripcion.SetFontSize(7);
  txtPrecio.Move(Px(688), kAltoVentas - Px(52), Px(38), Px(36));
  txtPrecio.SetFontName("Arial");
  txtPrecio.SetFontSize(10);
  txtPrecio.SetFontBold(true);
  // Under the side keys: the day type, then the code box's touch key.
  Situa(LblTarifa, 8, 636, 100, 40);
  LblTarifa.SetCaption("Normal");
  LblTarifa.SetVisible(false);
  Situa(fpBtn2, 112, 636, 104, 40);
  fpBtn2.SetCaption("PLU");
  for (platform::Control* c : std::initializer_list<platform::Control*>{&LblTarifa, &fpBtn2}) {
    c->SetFontName("Arial");
    c->SetFontSize(12);
    c->SetFontBold(true);
  }
}

void FrmVentasTactilSuper::DisenoTeclasVentana() {
  // The top bar: the reservations notice on the left, the parked-order
  // counters beside it, the app-payment key (shown only when a payment
  // arrived) on the right; the test frame, hidden, beside the side keys.
  Situa(lblclock, 8, 8, 80, 32);
  lblclock.SetCaption("00:00");
  Situa(Label5, 96, 8, 200, 32);
  Label5.SetCaption("Reservas");
  // The parked-orders, total and search keys have no caption of their own
  // in the system (they show pictures there); a person here reads what
  // they do.
  Situa(Command3, 304, 4, 120, 40);
  Command3.SetCaption("Pedidos");
  Situa(Label3, 428, 8, 44, 32);
  Situa(Label4, 476, 8, 44, 32);
  Situa(Command5, 524, 4, 76, 40);
  Command5.SetCaption("Aparcar");
  Situa(MarcoTest, 424, 632, 176, 46);
  MarcoTest.SetCaption("Test");
  MarcoTest.SetVisible(false);
  Coloca(fpBtn3, MarcoTest, 6, 16, 78, 26);
  fpBtn3.SetCaption("Arranca");
  Coloca(fpBtn4, MarcoTest, 90, 16, 78, 26);
  fpBtn4.SetCaption("Parar");
  Situa(SonicClickUltra1, 1136, 4, 136, 40);
  SonicClickUltra1.SetVisible(false);
  // The ticket on the left, the heading and ten lines high; its total and
  // the total key in the column beside it, under the scroll keys.
  Situa(Prueba, 8, 52, 384, 412);
  Situa(LblTotal, 400, 322, 200, 44);
  LblTotal.SetCaption("0,00");
  Situa(FpbTotal, 400, 370, 200, 42);
  FpbTotal.SetCaption("Total");
  // Under the total: the search key, the repeat key and the drawer-watch
  // switch. The row above the station's band is the diners key, the code,
  // weight and quantity boxes and the exit.
  Situa(fpBtn1, 8, 476, 64, 40);
  fpBtn1.SetCaption("Buscar");
  Situa(Command8, 78, 476, 164, 40);
  Command8.SetCaption("REPITE ultimo documento");
  Situa(SonicClickUltra2, 248, 476, 168, 40);
  SonicClickUltra2.SetCaption("Desactivar control apertura cajon");
  for (platform::Control* c : std::initializer_list<platform::Control*>{
           &lblclock, &Label5, &Command3, &Label3, &Label4, &Command5, &MarcoTest, &fpBtn3, &fpBtn4,
           &SonicClickUltra1, &Prueba, &LblTotal, &FpbTotal, &fpBtn1, &Command8,
           &SonicClickUltra2}) {
    c->SetFontName("Arial");
    c->SetFontSize(10);
    c->SetFontBold(true);
  }
  for (platform::Control* c : std::initializer_list<platform::Control*>{&lblclock, &Label5}) {
    c->SetFontSize(14);
  }
  LblTotal.SetFontSize(20);

  // Timer2 also fires once 15 seconds after the load; Timer3 once after a
  // second. Timer5 is the only one given an interval no road of the
  // program gives it: the parked-order counters and the app-payment
  // notices are looked at every kIntervaloTimer5.
  Timer2.SetInterval(15000);
  Timer3.SetInterval(1000);
  Timer5.SetInterval(kIntervaloTimer5);
}

FrmVentasTactilSuper& Ventana(Programa& p) { return p.Parte<VentanaPrincipal>().Frm(); }

FrmVentasTactilSuper& VentanaPrincipal::Frm() {
  if (!frm_) {
    auto frm = std::make_unique<FrmVentasTactilSuper>(p_);
    for (const Acoplador& acopla : acopladores) acopla(p_, *frm);
    frm_ = std::move(frm);
    frm_->Load();
  }
  return *frm_;
}
