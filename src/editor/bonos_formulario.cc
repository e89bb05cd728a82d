/*
 * Runs the touch window that finds a voucher card by its code and applies it to one line or to
 * each unmarked line of the table. Keys and Timer1 lead to BuscaBono, which looks the card up,
 * shows it, checks it against the line held in DatosBuscaCodigoBono and, when asked, uses it. That
 * record is shared with the code that opens the window, so PorLineas copies lines into it and
 * afterwards restores the edited one. Results leave through EstadoNucleo, as Cancelado and the
 * message fields.
 */
#include "editor/bonos_formulario.h"

#include <optional>
#include <string>

#include "core/dialogos.h"
#include "core/disposicion_tactil.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventanas.h"
#include "data/sesion_venta.h"
#include "editor/bonos.h"
#include "editor/bonos_tarjeta.h"
#include "platform/regional.h"

namespace {

constexpr int32_t kFondoFormBono = 0x000080;
constexpr int32_t kMargenBono = 240;
constexpr int32_t kAnchoFrameBono = 7320;
constexpr int32_t kTopFilasBono = 2100;
constexpr int32_t kAltoFilaBono = 480;
constexpr int32_t kAnchoTituloBono = 2400;
// Four rows of 480 starting at 2100 end at 4020, which leaves one margin of 240 above the keys.
constexpr int32_t kTopTeclasBono = 4260;
// Three keys of 2160 and two gaps of 180 make 6840, the frame's 7320 less a margin on each side.
constexpr int32_t kAnchoTeclaBono = 2160;
constexpr int32_t kAltoTeclaBono = 900;
constexpr char kRegistroBono[] = "BuscaBono ";

// One row of the value fields: its title on the left, the value beside it.
void FilaBono(platform::Frame& marco, platform::Label& titulo, platform::Label& valor, int fila,
              const char* texto) {
  const int32_t top = kTopFilasBono + fila * kAltoFilaBono;
  titulo.SetContainer(&marco);
  titulo.Move(kMargenBono, top, kAnchoTituloBono, kAltoFilaBono);
  titulo.SetCaption(texto);
  teclas_tactiles::Letra(titulo, 11);
  valor.SetContainer(&marco);
  valor.Move(kMargenBono + kAnchoTituloBono, top,
             kAnchoFrameBono - 2 * kMargenBono - kAnchoTituloBono, kAltoFilaBono);
  valor.SetFontName("Arial");
  valor.SetFontSize(11);
}

// The mark is found anywhere in the description, not just at its start.
bool LineaConBono(const std::string& descripcion) {
  return descripcion.find(kMarcaBonoBuscada) != std::string::npos;
}

}  // namespace

// d_ is a reference to the shared record, not a copy, so the checks read whatever line it holds at
// that moment. The controls are placed in Frame1's coordinates, and a change to one size constant
// moves the rows, keys and outer heights derived from it.
FrmBuscaCodigoBono::FrmBuscaCodigoBono(Programa& p)
    : platform::Form(p.Pantalla(), kBuscaCodigoBono), p_(p), d_(p.Parte<DatosBuscaCodigoBono>()) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, kAnchoFrameBono + 2 * kMargenBono,
       kTopTeclasBono + kAltoTeclaBono + 3 * kMargenBono + 600);
  SetCaption("Bonos");
  SetBackColor(kFondoFormBono);
  Frame1.Move(kMargenBono, kMargenBono, kAnchoFrameBono,
              kTopTeclasBono + kAltoTeclaBono + kMargenBono);
  Label1.SetContainer(&Frame1);
  Label1.Move(kMargenBono, kMargenBono, kAnchoFrameBono - 2 * kMargenBono, kAltoFilaBono);
  Label1.SetCaption("Introduzca codigo bono");
  teclas_tactiles::Letra(Label1, 14);
  Text1.SetContainer(&Frame1);
  Text1.Move(kMargenBono, 780, 5520, 600);
  teclas_tactiles::Letra(Text1, 16);
  Boton1.SetContainer(&Frame1);
  Boton1.Move(5880, 780, 1200, 600);
  Boton1.SetCaption("...");
  Check1.SetContainer(&Frame1);
  Check1.Move(kMargenBono, 1500, kAnchoFrameBono - 2 * kMargenBono, kAltoFilaBono);
  Check1.SetCaption("Aplicar a todo el documento");
  teclas_tactiles::Letra(Check1, 12);
  FilaBono(Frame1, Label2, LblSaldo, 0, "Saldo");
  FilaBono(Frame1, Label3, LblObservaciones, 1, "Observaciones");
  FilaBono(Frame1, Label4, LblCaducidad, 2, "Fecha Caducidad");
  FilaBono(Frame1, LblAmbito, LblArticuloBono, 3, "Articulo o familia ");
  struct Tecla {
    platform::CommandButton& boton;
    const char* texto;
  };
  int columna = 0;
  // The order here is the order on screen; the third key starts at 240 + 2 * 2340 = 4920 and ends
  // at 7080, one margin inside the frame.
  for (const Tecla& t : {Tecla{Command1, "Cerrar"}, Tecla{Command2, "Consulta"},
                         Tecla{SonicClickUltra1, "Aplicar Bono"}}) {
    t.boton.SetContainer(&Frame1);
    t.boton.Move(kMargenBono + columna * (kAnchoTeclaBono + 180), kTopTeclasBono, kAnchoTeclaBono,
                 kAltoTeclaBono);
    t.boton.SetCaption(t.texto);
    teclas_tactiles::Letra(t.boton, 14);
    ++columna;
  }
  teclas_tactiles::Letra(Boton1, 14);
  // Hidden until a look-up finds a card that covers the line.
  SonicClickUltra1.SetVisible(false);
  Timer2.SetInterval(250);

  Command1.Click = [this] {
    p_.Nucleo().Cancelado = true;
    Unload();
  };
  Boton1.Click = [this] { BuscaBono(Text1.Text(), false); };
  Command2.Click = [this] { Consulta(); };
  SonicClickUltra1.Click = [this] { AplicaBono(); };
  // Typing only arms the timer, so a code that arrives character by character is not looked up
  // while incomplete.
  Text1.Change = [this] {
    Timer1.SetInterval(300);
    Timer1.SetEnabled(true);
  };
  // The whole text is selected on focus, so the next code typed or read replaces the old one.
  Text1.GotFocus = [this] {
    Text1.SetSelStart(0);
    Text1.SetSelLength(platform::Len(Text1.Text()));
  };
  Timer1.Timer = [this] { BuscaTrasEscribir(); };
  Timer2.Timer = [this] { ParpadeaFondo(*this, NumeroColor); };
  // Taking the focus may fail, and that must not stop the window from opening.
  OnActivate = [this] { IgnoraError([&] { Text1.SetFocus(); }); };
}

void FrmBuscaCodigoBono::Form_Load() {
  RedondeaFormulario(*this, 25);
  RedondeaControl(Frame1, false);
  NumeroColor = 0;
}

// The card is looked up and validated again on each call, also when applying, so a use never rests
// on an earlier check. Exceptions end here, which lets PorLineas go on to its next line and
// restore the edited one.
void FrmBuscaCodigoBono::BuscaBono(const std::string& codigo, bool aplicar) {
  try {
    std::optional<TarjetaBono> t = ExisteBono(p_, codigo);
    if (!t) {
      AnotaRechazo("No existe la tarjeta nº " + codigo);
    } else {
      MuestraTarjeta(*t);
      FalloBono fallo = ValidaBono(p_, d_, *t);
      // Only a look-up decides whether the key shows; while applying it is left alone, since
      // AplicaBono closes the window afterwards.
      if (!aplicar) SonicClickUltra1.SetVisible(fallo == FalloBono::kNinguno);
      if (aplicar && fallo == FalloBono::kNinguno) {
        // Using the card can be refused even after validation passed, so its result replaces fallo
        // and is reported below like any other refusal.
        fallo = AplicaBonoLinea(p_, d_, codigo, *t);
        if (fallo != FalloBono::kNinguno) MuestraTarjeta(*t);
      }
      if (fallo != FalloBono::kNinguno) Rechaza(fallo, codigo, *t, aplicar);
    }
  } catch (const std::exception& e) {
    EscribeLog(p_, kRegistroBono + DescripcionError(e));
    AnotaRechazo(kRegistroBono + DescripcionError(e));
  }
  p_.Nucleo().Cancelado = true;
}

// Fills the fields from the card alone, before it is validated, so the user also sees the data of
// a card that is then refused.
void FrmBuscaCodigoBono::MuestraTarjeta(const TarjetaBono& t) {
  LblSaldo.SetCaption(platform::CStr(t.UsosLibres()));
  // The stock text for no observations is shown as an empty field.
  LblObservaciones.SetCaption(t.Observaciones == "Sin Observaciones" ? std::string()
                                                                     : t.Observaciones);
  if (!t.Caduca) {
    LblCaducidad.SetCaption("Sin caducidad");
  } else {
    // A card may be marked as expiring yet hold no date; the field is then blank, and the optional
    // is not read.
    LblCaducidad.SetCaption(t.FechaCaduca ? platform::FormatDate(*t.FechaCaduca, "ddd dd mmmm yyyy")
                                          : std::string());
  }
  LblAmbito.SetCaption(t.BonoFamilia ? "Aplicable a familia" : "Aplicable a articulo");
  LblArticuloBono.SetCaption(t.ArticuloBono);
}

void FrmBuscaCodigoBono::Rechaza(FalloBono fallo, const std::string& codigo, const TarjetaBono& t,
                                 bool aplicando) {
  // With the whole document ticked this runs for each refused line, so only the kinds
  // FalloAvisadoEnDocumento picks reach the message list.
  if (!EnDocumento() || FalloAvisadoEnDocumento(fallo)) {
    AnotaRechazo(TextoFalloBono(fallo, codigo, t));
  }
  // Decided apart from the message: the focus can return to the code box even when nothing was
  // listed.
  if (FalloDevuelveFoco(fallo, aplicando)) IgnoraError([&] { Text1.SetFocus(); });
}

// The type and text must be set before AnotaMensaje, which receives only the program and no text
// of its own.
void FrmBuscaCodigoBono::AnotaRechazo(const std::string& texto) {
  p_.Nucleo().TipoMensaje = 1;
  p_.Nucleo().TextoMensaje = texto;
  AnotaMensaje(p_);
}

// Mesa, Documento and SoloConsulta are not replaced per line, so busca sees the opener's values.
// Restoring the saved copy also drops any change busca made to the record.
template <class F>
void FrmBuscaCodigoBono::PorLineas(F busca) {
  if (!EnDocumento()) {
    busca();
    return;
  }
  // The edited line comes back afterwards: a later use with the box
  // unticked is for that line, not for the table's last one.
  const DatosBuscaCodigoBono editada = d_;
  const LineasMesaActual& lineas = p_.Parte<SesionVenta>().LineasMesa;
  // Lines count from 1, and the total is read again on each pass in case busca changes the table.
  for (int32_t i = 1; i <= lineas.Cuantas(); ++i) {
    const LineaPedido& l = lineas[static_cast<size_t>(i)];
    d_.Codigo = l.Codigo;
    d_.CodigoInterno = l.Nlinea;
    d_.Producto = l.Descripcion;
    d_.Cantidad = l.Cantidad;
    d_.Punitario = platform::CStr(l.Punitario);
    // Lines already paid with a voucher are skipped, so applying to the whole table does not use a
    // card on them again. l is not touched after busca, which may alter the lines.
    if (!LineaConBono(l.Descripcion)) busca();
  }
  d_ = editada;
}

void FrmBuscaCodigoBono::BuscaTrasEscribir() {
  // Stopped first so that one pause in typing gives one look-up instead of one every 300 ms.
  Timer1.SetEnabled(false);
  PorLineas([this] { BuscaBono(Text1.Text(), false); });
}

void FrmBuscaCodigoBono::AplicaBono() {
  // In consult mode the key just closes the window, as "Cerrar" does, and no card is used.
  if (d_.SoloConsulta) {
    p_.Nucleo().Cancelado = true;
    Unload();
    return;
  }
  PorLineas([this] { BuscaBono(Text1.Text(), true); });
  // The window closes whatever the outcome; refusals remain on the message list.
  Unload();
}

void FrmBuscaCodigoBono::Consulta() {
  EstadoNucleo& n = p_.Nucleo();
  // The list's answers, reset so that a list closed any other way chooses
  // nothing.
  n.Cancelado = true;
  n.ValorIntroducido.clear();
  if (!ConRegistro(p_, kRegistroBono,
                   [&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kListaBonos); })) {
    return;
  }
  // Still true unless the list cleared it, so leaving the list without a choice closes this window
  // too. A list that failed to open returned above and leaves the window open.
  if (n.Cancelado) {
    Unload();
    return;
  }
  // Copied because ValorIntroducido is shared program state that later calls could overwrite.
  const std::string codigo = n.ValorIntroducido;
  Text1.SetText(codigo);
  BuscaBono(codigo, false);
}
