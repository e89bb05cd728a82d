/*
 * Two touch forms that take the waiter's answers for a collection: one marks which of the table's
 * lines are collected, the other takes payment form, document type, equal parts, amount handed and
 * room. Both build their keys in the constructor, start afresh in Form_Load and keep the answers
 * in their own fields, redrawing the screen from them. Only Acepta writes the answers to
 * EstadoCobro for the caller. Cancelado is the result: it is true from the load on and turns false
 * just before an accepted form unloads, so the caller must read it before using any answer.
 */
#include "cobro/formularios_cobro.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "cobro/estado_cobro.h"
#include "cobro/hotel.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/ventanas.h"
#include "data/sesion_venta.h"
#include "dialogos/eleccion_tactil.h"
#include "fiscal/datos_fiscales.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/codigos_forma_pago.h"
#include "platform/regional.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/documento_impresion.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kAmarilloCobro = 0x00FFFF;
constexpr int32_t kVerdeCobro = 0x0000C000;
constexpr int32_t kGrisCobro = 0x00C0C0C0;
constexpr int32_t kAltoTeclaCobro = 900;
constexpr int32_t kAnchoTeclaCobro = 1500;
constexpr int32_t kAltoRotuloCobro = 600;
// Sets the letter size to 13, so a caller that wants another size must set it after this call, as
// the line keys (11) and the number keys (18) do.
void Tecla(platform::CommandButton& b, const char* texto, int32_t x, int32_t y, int32_t ancho,
           int32_t alto) {
  b.Move(x, y, ancho, alto);
  b.SetCaption(texto);
  t::Letra(b, 13);
}

void Rotulo(platform::Label& l, int32_t x, int32_t y, int32_t ancho, int32_t alto, double tamano,
            int32_t color) {
  l.Move(x, y, ancho, alto);
  l.SetBackColor(t::kFondo);
  l.SetForeColor(color);
  t::Letra(l, tamano);
}

// Shown by PideCliente when no customer was chosen; it stays until a number key is pressed, a
// customer is chosen or another notice replaces it.
constexpr char kSinClienteFactura[] = "Elija el cliente de la factura";

// "12,50" of an amount, as the screens show it.
std::string Importe(double valor) { return FormatoImporte(valor); }

}  // namespace

// --- The line choice.

FrmSeleccionLineasCobro::FrmSeleccionLineasCobro(Programa& p)
    : platform::Form(p.Pantalla(), "FrmSeleccionLineasCobro"), p_(p) {
  constexpr int32_t kPorFila = 3;
  constexpr int32_t kAncho = 2 * t::kMargen + kPorFila * 2400 + (kPorFila - 1) * t::kHueco;
  constexpr int32_t kTopLineas = t::kMargen + 2 * kAltoRotuloCobro;
  // The division drops any remainder, so kPorPagina must be a multiple of kPorFila: with 10 keys,
  // 10 / 3 gives 3 rows and the tenth key would lie on the command row.
  constexpr int32_t kTopMandos =
      kTopLineas + (kPorPagina / kPorFila) * (kAltoTeclaCobro + t::kHueco);
  t::Formulario(*this, kAncho, kTopMandos + kAltoTeclaCobro + t::kMargen + t::kBarraTitulo,
                "Líneas a cobrar");
  Rotulo(LblTitulo, t::kMargen, t::kMargen, kAncho - 2 * t::kMargen, kAltoRotuloCobro, 14,
         t::kBlanco);
  Rotulo(LblTotal, t::kMargen, t::kMargen + kAltoRotuloCobro, kAncho - 2 * t::kMargen,
         kAltoRotuloCobro, 14, kAmarilloCobro);
  for (int16_t k = 0; k < kPorPagina; ++k) {
    Tecla(BtLinea[k], "", t::kMargen + (k % kPorFila) * (2400 + t::kHueco),
          kTopLineas + (k / kPorFila) * (kAltoTeclaCobro + t::kHueco), 2400, kAltoTeclaCobro);
    BtLinea[k].SetFontSize(11);
    // k is captured by value because the handler runs long after the loop has ended; it is the
    // key's place on the page, and pagina_ tells which line that is.
    BtLinea[k].Click = [this, k] {
      if (teclas_tactiles::AlternaElegida(lineas_, kPorPagina, pagina_, k)) MuestraPagina();
    };
  }
  constexpr int32_t kMandos = 5;
  // The five command keys share the width of the three line keys: 3 * 2400 plus 2 gaps, less the 4
  // gaps between commands, divided by 5.
  constexpr int32_t kAnchoMando = (kAncho - 2 * t::kMargen - (kMandos - 1) * t::kHueco) / kMandos;
  platform::CommandButton* mandos[kMandos] = {&CmdAnterior, &CmdSiguiente, &CmdTodas, &CmdAceptar,
                                              &CmdSalir};
  const char* textos[kMandos] = {"<", ">", "Todas", "Cobrar", "Salir"};
  for (int32_t i = 0; i < kMandos; ++i) {
    Tecla(*mandos[i], textos[i], t::kMargen + i * (kAnchoMando + t::kHueco), kTopMandos,
          kAnchoMando, kAltoTeclaCobro);
  }
  teclas_tactiles::ConectaPaginas(CmdAnterior, CmdSiguiente, pagina_, [this] { MuestraPagina(); });
  // Marks the lines of every page, not just the visible one, and never unmarks; a line is left out
  // by pressing its own key.
  CmdTodas.Click = [this] {
    for (LineaElegible& l : lineas_) l.Elegida = true;
    MuestraPagina();
  };
  CmdAceptar.Click = [this] { Acepta(); };
  CmdSalir.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
}

void FrmSeleccionLineasCobro::Form_Load() {
  RedondeaFormulario(*this, 25);
  EstadoNucleo& n = p_.Nucleo();
  // Set before anything else, so a form closed without "Cobrar" counts as cancelled.
  n.Cancelado = true;
  // The caller leaves the table's name in ValorIntroducido before showing the form; it is read
  // here, at load.
  LblTitulo.SetCaption("Mesa " + n.ValorIntroducido + ": líneas a cobrar");
  const std::vector<LineaPedido>& todas = p_.Parte<SesionVenta>().LineasMesa.Todas();
  lineas_.clear();
  // Entry 0 of the table's lines is not a line, so the copy starts at 1. Each line is copied and
  // starts marked, which makes the whole table the default choice.
  for (size_t i = 1; i < todas.size(); ++i) lineas_.push_back({todas[i], true});
  pagina_ = 0;
  MuestraPagina();
}

// Redraws keys, total and "Cobrar" from lineas_, so it must run after each change of marks or
// page. The total covers the marked lines of all pages, not only those in view.
void FrmSeleccionLineasCobro::MuestraPagina() {
  double total = 0;
  for (const LineaElegible& l : lineas_) {
    // Precio is taken as the amount of the whole line and is not multiplied by Cantidad: a line of
    // 2 with Precio 3,00 adds 3,00.
    if (l.Elegida) total += l.Linea.Precio;
  }
  teclas_tactiles::MuestraPaginaTeclas(
      BtLinea, kPorPagina, pagina_, lineas_.size(), CmdAnterior, CmdSiguiente,
      [this](platform::CommandButton& tecla, size_t e) {
        // e is the index in the whole of lineas_, not the key's place on the page.
        const LineaElegible& l = lineas_[e];
        tecla.SetCaption(platform::CStr(l.Linea.Cantidad) + " " + l.Linea.Descripcion + "\n" +
                         Importe(l.Linea.Precio));
        tecla.SetBackColor(l.Elegida ? kColorElegida : kColorLinea);
      });
  // With no line marked there is nothing to collect, so the key disappears until one is marked
  // again.
  CmdAceptar.SetVisible(teclas_tactiles::AlgunaElegida(lineas_));
  LblTotal.SetCaption("A cobrar " + Importe(RedondeaImporte(total)));
}

void FrmSeleccionLineasCobro::Acepta() {
  std::vector<LineaPedido>& elegidas = p_.Parte<EstadoCobro>().LineasCobroParcial;
  // Replaces any earlier choice and puts an empty entry at 0, since the readers of
  // LineasCobroParcial start at 1. Two marked lines therefore give a size of 3.
  elegidas.assign(1, LineaPedido{});
  for (const LineaElegible& l : lineas_) {
    if (l.Elegida) elegidas.push_back(l.Linea);
  }
  // A size of 1 is the unused entry alone: no line is marked, so the form stays open and Cancelado
  // stays true.
  if (elegidas.size() == 1) return;
  p_.Nucleo().Cancelado = false;
  Unload();
}

// --- The payment form.

FrmCobro::FrmCobro(Programa& p) : platform::Form(p.Pantalla(), "FrmCobro"), p_(p) {
  constexpr int32_t kColumnas = 3;
  constexpr int32_t kIzquierdaMandos =
      2 * t::kMargen + kColumnas * kAnchoTeclaCobro + (kColumnas - 1) * t::kHueco;
  constexpr int32_t kAnchoMando = 2400;
  constexpr int32_t kAncho = kIzquierdaMandos + 2 * (kAnchoMando + t::kHueco) + t::kMargen;
  constexpr int32_t kTopTeclas = t::kMargen + 5 * kAltoRotuloCobro + t::kHueco;
  constexpr int32_t kFilas = 4;
  // Five rows of keys: the four of the number pad and the "Cobrar" key under it. The ten commands
  // beside them, two to a row, fill the same five, so an eleventh would need a taller form.
  const int32_t alto = kTopTeclas + (kFilas + 1) * (kAltoTeclaCobro + t::kHueco) + t::kMargen;
  t::Formulario(*this, kAncho, alto + t::kBarraTitulo, "Cobro");
  const int32_t ancho_rotulo = kAncho - 2 * t::kMargen;
  Rotulo(LblTotal, t::kMargen, t::kMargen, ancho_rotulo, kAltoRotuloCobro, 20, t::kBlanco);
  Rotulo(LblEntregado, t::kMargen, t::kMargen + kAltoRotuloCobro, ancho_rotulo, kAltoRotuloCobro,
         16, t::kBlanco);
  Rotulo(LblCambio, t::kMargen, t::kMargen + 2 * kAltoRotuloCobro, ancho_rotulo, kAltoRotuloCobro,
         16, kAmarilloCobro);
  Rotulo(LblPago, t::kMargen, t::kMargen + 3 * kAltoRotuloCobro, ancho_rotulo / 2, kAltoRotuloCobro,
         12, t::kBlanco);
  Rotulo(LblAviso, t::kMargen + ancho_rotulo / 2, t::kMargen + 3 * kAltoRotuloCobro,
         ancho_rotulo / 2, kAltoRotuloCobro, 12, kAmarilloCobro);
  Rotulo(LblReparto, t::kMargen, t::kMargen + 4 * kAltoRotuloCobro, ancho_rotulo, kAltoRotuloCobro,
         14, t::kBlanco);
  // The captions are also the input: Teclea reads the pressed key's caption and appends it, so
  // changing a text here changes what is typed. "," and "C" are handled apart.
  const char* teclas[kTeclas] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "C"};
  for (int16_t k = 0; k < kTeclas; ++k) {
    Tecla(CmdTecla[k], teclas[k], t::kMargen + (k % kColumnas) * (kAnchoTeclaCobro + t::kHueco),
          kTopTeclas + (k / kColumnas) * (kAltoTeclaCobro + t::kHueco), kAnchoTeclaCobro,
          kAltoTeclaCobro);
    CmdTecla[k].SetFontSize(18);
    CmdTecla[k].Click = [this, k] { Teclea(k); };
  }
  struct Mando {
    platform::CommandButton& tecla;
    const char* texto;
  };
  // The order here is the order on screen, left to right in two columns, so moving an entry moves
  // its key.
  const Mando mandos[] = {
      {CmdContado, "Efectivo"}, {CmdTarjeta, "Tarjeta"},   {CmdMixto, "Efectivo + Tarjeta"},
      {CmdPartes, "Partes"},    {CmdTicket, "Ticket"},     {CmdFactura, "Factura"},
      {CmdAlbaran, "Albarán"},  {CmdImprimir, "Imprimir"}, {CmdHabitacion, "Habitación"},
      {CmdCancelar, "Salir"}};
  int32_t i = 0;
  for (const Mando& m : mandos) {
    Tecla(m.tecla, m.texto, kIzquierdaMandos + (i % 2) * (kAnchoMando + t::kHueco),
          kTopTeclas + (i / 2) * (kAltoTeclaCobro + t::kHueco), kAnchoMando, kAltoTeclaCobro);
    ++i;
  }
  Tecla(CmdAceptar, "Cobrar", t::kMargen, kTopTeclas + kFilas * (kAltoTeclaCobro + t::kHueco),
        kColumnas * kAnchoTeclaCobro + (kColumnas - 1) * t::kHueco, kAltoTeclaCobro);
  CmdAceptar.SetBackColor(kVerdeCobro);
  // This key and the other choice keys change only the form's own fields and redraw, so leaving
  // with "Salir" discards the choices without having touched EstadoCobro.
  CmdContado.Click = [this] {
    forma_ = kFormaPagoContado;
    Muestra();
  };
  CmdTarjeta.Click = [this] {
    forma_ = kFormaPagoTarjeta;
    Muestra();
  };
  CmdMixto.Click = [this] {
    forma_ = kFormaPagoMixta;
    Muestra();
  };
  CmdPartes.Click = [this] {
    // Goes round from 1 to 9: 1 gives 2, 8 gives 9, and 9 % 9 + 1 gives 1 again.
    partes_ = static_cast<int16_t>(partes_ % 9 + 1);
    Muestra();
  };
  CmdTicket.Click = [this] {
    tipo_ = "T";
    Muestra();
  };
  CmdFactura.Click = [this] {
    // The type changes only once a customer is chosen; if the choice is cancelled the former type
    // stays and the notice tells why.
    if (PideCliente()) tipo_ = "F";
    Muestra();
  };
  CmdAlbaran.Click = [this] {
    tipo_ = "A";
    Muestra();
  };
  CmdImprimir.Click = [this] {
    imprime_ = !imprime_;
    Muestra();
  };
  CmdHabitacion.Click = [this] {
    // Only switches where the number keys write. A room already typed is kept when the mode is
    // switched off and still counts in Acepta; "C" in room mode removes it.
    modo_habitacion_ = !modo_habitacion_;
    Muestra();
  };
  CmdAceptar.Click = [this] { Acepta(); };
  CmdCancelar.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
}

void FrmCobro::Form_Load() {
  RedondeaFormulario(*this, 25);
  p_.Nucleo().Cancelado = true;
  const std::string& texto = p_.Parte<SesionVenta>().TotalTexto();
  // An empty total text counts as 0 and is not handed to the conversion.
  total_ = texto.empty() ? 0 : platform::CDbl(texto);
  const std::string& elegido = p_.Parte<EstadoCobro>().TipoDocumentoElegido;
  tipo_ = TipoImpresionEsAlbaran && elegido.empty() ? "A" : (elegido.empty() ? "T" : elegido);
  // Only the starting value is read from the setting; the print key then changes this copy alone.
  imprime_ = p_.Parte<AjustesImpresion>().ImprimeTicket;
  entrada_.clear();
  habitacion_.clear();
  modo_habitacion_ = false;
  forma_ = kFormaPagoContado;
  partes_ = 1;
  const std::string& de_la_mesa = p_.Parte<SesionVenta>().ClienteMesa();
  // "0" is the table's code for no customer. It is turned into an empty text because the rest of
  // the form tests cliente_ with empty().
  cliente_ = de_la_mesa == "0" ? std::string() : de_la_mesa;
  nombre_cliente_ = cliente_.empty() ? std::string() : DameNombreCliente(p_, cliente_).Nombre;
  LblAviso.SetCaption("");
  Muestra();
}

// Shows the customer choice over this form and returns whether one was picked. Both dialogs answer
// through the same Cancelado and ValorIntroducido, so these are cleared before the call, to keep
// an old answer from being taken for a new one, and Cancelado is set back to true afterwards. When
// the choice is cancelled, the customer already held is kept.
bool FrmCobro::PideCliente() {
  EstadoNucleo& n = p_.Nucleo();
  n.ValorIntroducido.clear();
  n.Cancelado = true;
  try {
    p_.Parte<AnfitrionDialogos>().MuestraModal(kClienteFactura);
  } catch (const std::exception&) {
    // A till without the customer choice has no customer to give.
    n.Cancelado = true;
  }
  const bool elegido = !n.Cancelado && !n.ValorIntroducido.empty();
  if (elegido) {
    cliente_ = n.ValorIntroducido;
    nombre_cliente_ = DameNombreCliente(p_, cliente_).Nombre;
  }
  // The payment form's own answer stays "not collected" until "Cobrar".
  n.Cancelado = true;
  LblAviso.SetCaption(elegido ? "" : kSinClienteFactura);
  return elegido;
}

double FrmCobro::Entregado() const {
  // Nothing typed, or a comma with no digit yet, counts as 0.
  return entrada_.empty() || entrada_ == "," ? 0 : platform::CDbl(entrada_);
}

void FrmCobro::Teclea(int16_t k) {
  // The same keys fill the room number or the amount handed, depending on the room key; the other
  // text is left as it was.
  std::string& destino = modo_habitacion_ ? habitacion_ : entrada_;
  const std::string tecla = CmdTecla[k].Caption();
  if (tecla == "C") {
    destino.clear();
  } else if (tecla == ",") {
    // A room number takes no decimals, and an amount takes a single comma.
    if (!modo_habitacion_ && destino.find(',') == std::string::npos) destino += ",";
  } else if (destino.size() < 8) {
    // Digits stop at eight characters, the comma included: after 12345,67 a further digit is
    // ignored.
    destino += tecla;
  }
  LblAviso.SetCaption("");
  Muestra();
}

// Writes every caption and key colour that depends on the answers from the fields alone, so
// handlers only change a field and call it. LblAviso is left out, which lets a notice outlive the
// redraw.
void FrmCobro::Muestra() {
  const std::string moneda = " €";
  LblTotal.SetCaption("Total " + Importe(total_) + moneda);
  const double entregado = Entregado();
  LblEntregado.SetCaption("Entregado " + Importe(entregado) + moneda);
  // Change exists only for cash above the total: 20,00 handed for 12,50 shows 7,50, while a
  // smaller amount, or another payment form, shows 0,00.
  const double cambio = EsPagoContado(forma_) && entregado > total_ ? entregado - total_ : 0;
  LblCambio.SetCaption("Cambio " + Importe(RedondeaImporte(cambio)) + moneda);
  const char* forma =
      EsPagoContado(forma_) ? "Efectivo" : (EsPagoTarjeta(forma_) ? "Tarjeta" : "Mixto");
  const char* tipo = tipo_ == "F" ? "Factura" : (tipo_ == "A" ? "Albarán" : "Ticket");
  std::string pago = std::string(forma) + " · " + tipo + " · " + std::to_string(partes_) +
                     (partes_ == 1 ? " parte" : " partes") + (imprime_ ? "" : " · sin imprimir");
  if (!habitacion_.empty() || modo_habitacion_) pago += " · Hab. " + habitacion_;
  if (!cliente_.empty()) pago += " · " + nombre_cliente_;
  LblPago.SetCaption(pago);
  std::vector<std::string> reparto;
  if (EsPagoMixto(forma_)) {
    const Centimos efectivo = ACentimos(entregado);
    // Worked out in whole cents so the two amounts add up to the total: 30,00 with 12,50 in cash
    // leaves 17,50 for the card. Cash typed above the total shows 0 for the card, not a negative
    // amount; Acepta refuses it.
    const Centimos tarjeta = std::max<Centimos>(ACentimos(total_) - efectivo, 0);
    reparto.push_back("Efectivo " + Importe(AEuros(efectivo)) + moneda + " · Tarjeta " +
                      Importe(AEuros(tarjeta)) + moneda);
  }
  if (partes_ > 1) {
    std::string cada = std::to_string(partes_) + " partes:";
    const char* mas = " ";
    // The same split that Acepta measures against the ticket ceiling, so the waiter sees the very
    // amounts that are checked.
    for (const Centimos parte : ReparteIgual(ACentimos(total_), partes_)) {
      cada += mas + Importe(AEuros(parte)) + moneda;
      mas = " + ";
    }
    reparto.push_back(cada);
  }
  std::string texto_reparto;
  for (const std::string& r : reparto) texto_reparto += (texto_reparto.empty() ? "" : " · ") + r;
  LblReparto.SetCaption(texto_reparto);
  // The group is greyed first and then one key is turned green, so no earlier choice stays lit.
  // The document type keys below work the same way.
  for (platform::CommandButton* b : {&CmdContado, &CmdTarjeta, &CmdMixto}) {
    b->SetBackColor(kGrisCobro);
  }
  (EsPagoContado(forma_) ? CmdContado : (EsPagoTarjeta(forma_) ? CmdTarjeta : CmdMixto))
      .SetBackColor(kVerdeCobro);
  for (platform::CommandButton* b : {&CmdTicket, &CmdFactura, &CmdAlbaran}) {
    b->SetBackColor(kGrisCobro);
  }
  (tipo_ == "F" ? CmdFactura : (tipo_ == "A" ? CmdAlbaran : CmdTicket)).SetBackColor(kVerdeCobro);
  CmdPartes.SetCaption("Partes " + std::to_string(partes_));
  CmdImprimir.SetBackColor(imprime_ ? kVerdeCobro : kGrisCobro);
  CmdHabitacion.SetBackColor(modo_habitacion_ ? kVerdeCobro : kGrisCobro);
}

// Checks first and writes afterwards: a refused answer leaves its notice on screen, the form open
// and EstadoCobro as it was.
void FrmCobro::Acepta() {
  EstadoCobro& c = p_.Parte<EstadoCobro>();
  DocumentoImpresion& doc = p_.Parte<DocumentoImpresion>();
  const double total = RedondeaImporte(total_);
  double entregado = Entregado();
  std::string huesped;
  if (!habitacion_.empty()) {
    try {
      // The hotel is asked while the form is still open, so a missing link or an empty room can be
      // put right here, before anything is recorded.
      huesped = DameHuespedHabitacion(p_, static_cast<int16_t>(platform::Val(habitacion_)), 1);
    } catch (const std::exception&) {
      LblAviso.SetCaption("No hay enlace con el hotel");
      return;
    }
    if (huesped.empty()) {
      LblAviso.SetCaption("Habitación " + habitacion_ + " sin huésped");
      return;
    }
  }
  // Cash with nothing typed means the exact amount: for 12,50 the amount handed becomes 12,50 and
  // the change 0.
  if (EsPagoContado(forma_) && entrada_.empty()) entregado = total;
  // The half cent absorbs the rounding of doubles: for 12,50, an amount of 12,50 passes and 12,49
  // is refused. A room charge is let through, as nothing need be handed over.
  if (EsPagoContado(forma_) && habitacion_.empty() && entregado + 0.005 < total) {
    LblAviso.SetCaption("Falta importe: entregado menos que el total");
    return;
  }
  // Both parts must be above zero: for 20,00, cash of 0 or 20,00 is refused, and 19,99 is accepted
  // with 0,01 left for the card.
  if (EsPagoMixto(forma_) && (entregado <= 0 || entregado + 0.005 >= total)) {
    LblAviso.SetCaption("Teclee la parte en efectivo, menor que el total");
    return;
  }
  // Under certified invoicing a ticket (each of its equal parts) may not
  // pass the ceiling of a simplified invoice: the customer is owed an
  // invoice, which "Factura" makes.
  if (tipo_ == "T" && habitacion_.empty() &&
      p_.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) {
    // The ceiling applies to each part, so a total above it can still go out as tickets when split
    // into enough parts. A part exactly at the ceiling passes.
    const std::vector<Centimos> cada = ReparteIgual(ACentimos(total), partes_);
    if (std::any_of(cada.begin(), cada.end(),
                    [](Centimos parte) { return parte > kTopeTicketCentimos; })) {
      LblAviso.SetCaption("Un ticket no puede pasar de " + Importe(AEuros(kTopeTicketCentimos)) +
                          " €: pulse Factura");
      return;
    }
  }
  // A room's charge is a delivery note whatever the key; any other invoice
  // names its customer.
  if (tipo_ == "F" && habitacion_.empty() && cliente_.empty() && !PideCliente()) return;
  // No check can refuse from here on, so the answers are written together.
  c.TipoDocumentoVenta = tipo_;
  c.PartesElegidas = partes_;
  // Recorded under the code every road gives cash.
  c.FormaPagoVenta = CodigoFormaCobro(p_, forma_);
  // Emptied for every payment form, so a single payment does not carry the two halves of an
  // earlier split.
  c.FormaPagoVenta1.clear();
  c.FormaPagoVenta2.clear();
  c.ImportePago1.clear();
  c.ImportePago2.clear();
  double cambio = 0;
  if (EsPagoMixto(forma_)) {
    // A total of 50,00 with 20,00 typed records 20,00 as cash, 30,00 as card and 50,00 as
    // collected, with no change.
    c.FormaPagoVenta1 = kFormaPagoContado;
    c.ImportePago1 = Importe(entregado);
    c.FormaPagoVenta2 = kFormaPagoTarjeta;
    c.ImportePago2 = Importe(RedondeaImporte(total - entregado));
    c.TotalCobrado = Importe(total);
  } else if (EsPagoContado(forma_)) {
    // For 12,50 paid with 20,00, TotalCobrado is 20,00 and the change 7,50: the amount handed is
    // kept, not the total.
    cambio = RedondeaImporte(entregado - total);
    c.TotalCobrado = Importe(entregado);
  } else {
    // A card pays the exact total; an amount typed on the number keys is ignored.
    c.TotalCobrado = Importe(total);
  }
  c.ImporteUltimoCobro = Importe(cambio);
  // The document repeats the texts just set above, so these lines must stay after them.
  doc.ImporteDocumento = total;
  doc.ImporteEntregado = c.TotalCobrado;
  doc.ImporteDevolucion = c.ImporteUltimoCobro;
  c.ImprimeElegido = imprime_;
  // Written only when a room was typed; otherwise the caller's reset value stands. The guest asked
  // for as number 1 is position "0".
  if (!habitacion_.empty()) c.CargoElegido = CargoHabitacion{habitacion_, "", "0", huesped};
  // Whatever the document type, a customer held by the form, from the table or just chosen, is
  // passed on as the document's.
  if (!cliente_.empty()) p_.Parte<SesionVenta>().ClienteDeDocumento(cliente_);
  // The last answer given, just before unloading: this is what tells the caller to go on with the
  // collection.
  p_.Nucleo().Cancelado = false;
  Unload();
}
