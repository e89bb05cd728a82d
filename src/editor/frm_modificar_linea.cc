/*
 * Builds the touch form that offers the operations on one table line. The constructor lays out the
 * keys and wires their clicks to botonmodifica_Click; Form_Load sets captions, keeps the line's
 * mode and takes a copy of the line as it was. Each activation restarts the pulse timer and has
 * PreparaBotonesLinea work out again which keys are enabled or shown, from the mode, the settings
 * and the edited line.
 */
#include "editor/frm_modificar_linea.h"

#include <array>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/ventanas.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "dialogos/eleccion_tactil.h"
#include "dialogos/platos.h"
#include "editor/despacho_linea.h"
#include "editor/estado_editor.h"
#include "keyboard/clic_linea.h"
#include "platform/regional_numbers.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kAnchoBoton = 2535;
constexpr int32_t kAltoBoton = 975;
// Two columns of keys fit the frame: 120 + 2535 ends at 2655, before the right column, and 2880 +
// 2535 ends at 5415, inside the frame's width of 5535.
constexpr int32_t kColumnaIzquierda = 120;
constexpr int32_t kColumnaDerecha = 2880;
// The rows of the keys, from the first, inside FrameCentrado.
constexpr int32_t kFilas[] = {1080, 2160, 3240, 4320, 5400, 6480, 7560};
constexpr int32_t kRojo = 255;

// `fila` is an index into kFilas, while `izquierda` is already a coordinate.
struct SitioBoton {
  int32_t fila;
  int32_t izquierda;
};
// Where each key of botonmodifica stands, by its index.
constexpr std::array<SitioBoton, FrmModificarLinea::kBotones> kSitios = {{
    {0, kColumnaIzquierda},
    {0, kColumnaDerecha},
    {1, kColumnaIzquierda},
    {1, kColumnaDerecha},
    {2, kColumnaIzquierda},
    {2, kColumnaDerecha},
    {3, kColumnaIzquierda},
    {3, kColumnaDerecha},
    {4, kColumnaIzquierda},
    {4, kColumnaDerecha},
    {6, kColumnaIzquierda},
    {5, kColumnaDerecha},
    {5, kColumnaIzquierda},
}};

// A text shorter than the prefix compares as different, so it needs no length check.
bool EmpiezaPor(const std::string& texto, const std::string& prefijo) {
  return texto.compare(0, prefijo.size(), prefijo) == 0;
}

void Habilita(FrmModificarLinea& frm, std::initializer_list<int16_t> botones, bool si) {
  for (int16_t b : botones) frm.botonmodifica[b].SetEnabled(si);
}

// The line as the kitchen's change notices print it as the original.
LineaPedido LineaAlCargar(Programa& p) {
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  const SesionVenta& s = p.Parte<SesionVenta>();
  LineaPedido l;
  l.Grupo = s.GrupoActual();
  l.Codigo = editor.Codigo;
  l.Descripcion = editor.Producto;
  l.DescripcionTactil = editor.Producto;
  // The quantity arrives as text; one that is not a number counts as 0 instead of failing the
  // load.
  l.Cantidad = platform::IsNumeric(editor.Cantidad) ? platform::CDbl(editor.Cantidad) : 0;
  // The chosen modifiers are numbered from 1; slot 0 is not read.
  const auto& c = s.CalificadoresElegidos();
  l.Calificador1 = c[1];
  l.Calificador2 = c[2];
  l.Calificador3 = c[3];
  l.Calificador4 = c[4];
  l.Calificador5 = c[5];
  return l;
}

}  // namespace

FrmModificarLinea::FrmModificarLinea(Programa& p)
    : platform::Form(p.Pantalla(), kEditorLinea), p_(p) {
  SetCaption("Modificaciones en la linea");
  // A client area of 5745 by 8880 under the caption bar.
  Move(0, 0, 5745, 8880 + teclas_tactiles::kBarraTitulo);
  SetBackColor(kRojo);
  // The white frame is a little smaller than the form, so the red background shows as a rim around
  // it.
  FrameCentrado.Move(120, 120, 5535, 8655);
  FrameCentrado.SetBackColor(t::kBlanco);
  Label22.SetContainer(&FrameCentrado);
  Label22.Move(kColumnaIzquierda, 120, 5295, 375);
  Label22.SetCaption("Modificacion para:");
  Label22.SetFontBold(true);
  Label2.SetContainer(&FrameCentrado);
  Label2.Move(kColumnaIzquierda, 480, 5295, 555);
  for (platform::Control* c :
       {static_cast<platform::Control*>(&Label22), static_cast<platform::Control*>(&Label2)}) {
    c->SetFontName("Arial");
    c->SetFontSize(12);
  }
  for (int16_t b = 0; b < kBotones; ++b) {
    platform::CommandButton& boton = botonmodifica[b];
    boton.SetContainer(&FrameCentrado);
    boton.Move(kSitios[b].izquierda, kFilas[kSitios[b].fila], kAnchoBoton, kAltoBoton);
    t::Letra(boton, 12);
    // `b` is captured by value, so each key keeps its own index after the loop ends.
    boton.Click = [this, b] { botonmodifica_Click(p_, b); };
  }
  Command2.SetContainer(&FrameCentrado);
  // The right-hand place of the last row, which kSitios leaves free: key 10 stands alone on its
  // left.
  Command2.Move(kColumnaDerecha, kFilas[6], kAnchoBoton, kAltoBoton);
  Command2.SetCaption("Salir");
  t::Letra(Command2, 12);
  Command2.Click = [this] { CerrarEditorLinea(p_); };
  // Only wired here; the ticks start with Form_Activate and stop in CerrarEditorLinea.
  Timer1.Timer = [this] {
    ParpadeaFondo(*this, p_.Parte<EstadoEditorLinea>().NumeroColor);
    Refresh();
  };
  OnActivate = [this] { Form_Activate(); };
}

void FrmModificarLinea::Form_Load() {
  // By the line-modify key of the main window, which has no centring frame
  // of its own.
  if (p_.Parte<VentanaPrincipal>().Existe()) {
    // Lines the editor up with the left edge of the main window's Command7.
    SetLeft(p_.Parte<VentanaPrincipal>().Frm().Command7.Left());
  }
  SetTop(0);
  for (int16_t b : {2, 0, 1, 3, 4, 5, 6, 7, 9, 10, 8, 11, 12}) {
    botonmodifica[b].SetCaption(kRotulosBotonesLinea[b]);
  }
  // Copied at load, because TextoMensaje is shared and later activations still need the mode the
  // editor was opened with.
  modo_linea_ = p_.Nucleo().TextoMensaje;
  // Cleared once per opening, not at each activation: the activation that
  // follows a sub-form's close would wipe what the sub-form reported.
  p_.Parte<EstadoEditorLinea>().ModificadoAlgo = false;
  p_.Parte<EstadoModificarLinea>().ModificadoAlgo = false;
  // Taken before any key can run, so the notices can still print the line as it stood before the
  // changes.
  p_.Parte<DatosModificarLinea>().LineaOriginal = LineaAlCargar(p_);
}

void FrmModificarLinea::Form_Activate() {
  Timer1.SetInterval(250);
  Timer1.SetEnabled(true);
  PreparaBotonesLinea(p_, *this);
}

// The order of the steps matters: the listed keys are first enabled again, then the mode adjusts
// them, and last the settings and the kind of article take keys away. A rule moved above the
// mode's could be undone by it, as FASTFOOD enables keys 0 and 2.
void PreparaBotonesLinea(Programa& p, FrmModificarLinea& frm) {
  EstadoEditorLinea& estado = p.Parte<EstadoEditorLinea>();
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  const AjustesVenta& venta = p.Parte<AjustesVenta>();
  const AjustesOfertasBonos& bonos = p.Parte<AjustesOfertasBonos>();
  estado.NumeroColor = 0;
  RedondeaFormulario(frm, 25);
  RedondeaControl(frm.FrameCentrado, false);
  Habilita(frm, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}, true);
  frm.Label2.SetCaption(editor.Producto + "\r Cant.: " + editor.Cantidad + " P.V.P: " + editor.PVP);
  // Captions an earlier pass may have changed go back to their defaults before the mode is looked
  // at.
  frm.botonmodifica[7].SetCaption(kRotuloInvitaTodo);
  frm.botonmodifica[2].SetCaption(kRotuloCantidadPrecio);

  const std::string& modo = frm.ModoLinea();
  estado.EsLineaMenu = modo == "MENU";
  estado.EsLineaFastFood = modo == "FASTFOOD";
  if (modo == "RECARGA") {
    Habilita(frm, {0, 1, 2, 3, 4, 5, 6, 7}, false);
  } else if (modo == "FASTFOOD") {
    Habilita(frm, {0, 2}, true);
  } else if (modo == "PLATOFAST") {
    Habilita(frm, {0, 2}, false);
  } else if (modo == "MENU") {
    // BotonCocina aside, this caption also decides what key 7 does: the click compares it with
    // kRotuloModificaMenu to choose between editing the menu and inviting everything.
    frm.botonmodifica[7].SetCaption(kRotuloModificaMenu);
    Habilita(frm, {4, 5}, false);
  } else if (modo == "PLATO") {
    Habilita(frm, {0, 1, 2, 6, 7}, false);
  } else {
    if (modo == "TEMPORIZADOR") frm.botonmodifica[3].SetCaption(kRotuloPararTiempo);
    Habilita(frm, {4, 5}, true);
  }

  if (!p.Parte<AjustesGlobalesDatos>().BotonCocina) {
    // Hiding these four empties rows 2 and 4's neighbours, so the keys below move up: 6 and 7 from
    // 4320 to 3240, 8 and 9 from 5400 to 4320.
    for (int16_t b : {4, 5, 12, 11}) frm.botonmodifica[b].SetVisible(false);
    // The design's rows, so an activation after another moves nothing twice.
    for (int16_t b : {8, 9}) frm.botonmodifica[b].SetTop(kFilas[kSitios[6].fila]);
    for (int16_t b : {6, 7}) frm.botonmodifica[b].SetTop(kFilas[kSitios[4].fila]);
  }
  if (venta.NoBorraLinea) Habilita(frm, {0, 3}, false);
  if (venta.NoModificaPvp) Habilita(frm, {1}, false);
  if (venta.NoModifCant) Habilita(frm, {2}, false);
  if (venta.NoInvita) Habilita(frm, {6, 7}, false);
  if (!bonos.UsoBonos) {
    frm.botonmodifica[9].SetVisible(false);
  } else if (EmpiezaPor(editor.Producto, ".BONO. ")) {
    // A voucher line keeps its price, quantity and existence: keys 0, 1 and 2 go off along with
    // the voucher key itself.
    Habilita(frm, {9, 0, 1, 2}, false);
  }
  frm.botonmodifica[10].SetVisible(bonos.DescuentoLinea);
  // Runs last, so no mode or setting above can enable these keys again for such an article.
  if (editor.ElTipoArticulo == "K") Habilita(frm, {0, 2, 1, 6, 7, 10}, false);
}
