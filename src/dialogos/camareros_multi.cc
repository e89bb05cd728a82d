/*
 * Offers the operators marked Reparto as touch keys, fifteen to a page, and lets several be chosen
 * together. The load copies them from the operators in memory into operadores_, which also holds
 * each one's mark, so a choice outlasts a change of page; the keys are redrawn from it.
 * PulsaOperador flips a mark and keeps the running count that shows or hides the accept key.
 * Acepta copies the marked operators into the program's shared state, and Cancela reports the
 * cancel alone.
 */
#include "dialogos/camareros_multi.h"

#include <string>

#include "core/disposicion_tactil.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventanas.h"
#include "salesrules/mesas_camareros.h"

namespace t = teclas_tactiles;

namespace {

// Fifteen keys at five a row make the three rows written as a plain 3 in kTopTeclasInferiores, so
// the three figures must change together.
constexpr int16_t kPorPagina = 15;
constexpr int16_t kPorFila = 5;

// Colours carry red in the lowest byte, then green, then blue: 33023 is 0x0080FF, red 255 with
// green 128.
constexpr int32_t kNaranja = 33023;
constexpr int32_t kRojo = 255;
constexpr int32_t kNegro = 0;

// A pair: the name key over its strip; without a photo the key alone takes
// the height of both.
constexpr int32_t kAnchoTecla = 2055;
constexpr int32_t kAltoTecla = 1815;
constexpr int32_t kAltoTira = 375;
constexpr int32_t kAltoTeclaSinFoto = 2175;
constexpr int32_t kAltoTeclaInferior = 1095;
constexpr int32_t kAnchoTeclaPagina = 1455;

constexpr int32_t kAnchoFormulario =
    2 * t::kMargen + kPorFila * kAnchoTecla + (kPorFila - 1) * t::kHueco;
constexpr int32_t kTopTeclasInferiores = t::kMargen + 3 * (kAltoTeclaSinFoto + t::kHueco);
constexpr int32_t kAltoFormulario =
    kTopTeclasInferiores + kAltoTeclaInferior + t::kMargen + t::kBarraTitulo;

constexpr int16_t kInformacion = 1;

}  // namespace

FrmCamareroGraficoMulti::FrmCamareroGraficoMulti(Programa& p)
    : platform::Form(p.Pantalla(), "FrmCamareroGraficoMulti"), p_(p) {
  t::Formulario(*this, kAnchoFormulario, kAltoFormulario, "Operadores");
  for (int16_t k = 0; k < kPorPagina; ++k) {
    const int32_t left = t::kMargen + (k % kPorFila) * (kAnchoTecla + t::kHueco);
    // Rows are spaced by the height of a key without a photo. Key 7 stands in column 2 of row 1,
    // counted from 0.
    const int32_t top = t::kMargen + (k / kPorFila) * (kAltoTeclaSinFoto + t::kHueco);
    platform::CommandButton& nombre = Nombres[k];
    nombre.Move(left, top, kAnchoTecla, kAltoTecla);
    nombre.SetBackColor(kNaranja);
    nombre.SetForeColor(t::kBlanco);
    t::Letra(nombre, 14);
    nombre.Click = [this, k] { PulsaOperador(k); };
    platform::CommandButton& tira = fOTO[k];
    tira.Move(left, top + kAltoTecla, kAnchoTecla, kAltoTira);
    tira.SetBackColor(kNegro);
    tira.SetForeColor(t::kBlanco);
    t::Letra(tira, 10);
    // The strip answers with the same position as its name key, so touching either part of a pair
    // flips the same operator.
    tira.Click = [this, k] { PulsaOperador(k); };
  }
  // The installation has no pictures for the page keys; their captions
  // stand in.
  Command1.Move(t::kMargen, kTopTeclasInferiores, kAnchoTeclaPagina, kAltoTeclaInferior);
  Command1.SetCaption("<");
  Command1.SetVisible(false);
  Command2.Move(t::kMargen + kAnchoTeclaPagina + t::kHueco, kTopTeclasInferiores, kAnchoTeclaPagina,
                kAltoTeclaInferior);
  Command2.SetCaption(">");
  Command2.SetVisible(false);
  Command4.Move(kAnchoFormulario - t::kMargen - kAnchoTecla, kTopTeclasInferiores, kAnchoTecla,
                kAltoTeclaInferior);
  Command4.SetCaption("Cancelar");
  // Placed from Command4's left edge, so Command4 has to be moved first.
  Command3.Move(Command4.Left() - t::kHueco - kAnchoTecla, kTopTeclasInferiores, kAnchoTecla,
                kAltoTeclaInferior);
  Command3.SetCaption("Aceptar");
  Command3.SetVisible(false);
  for (platform::CommandButton* tecla : {&Command1, &Command2, &Command3, &Command4}) {
    t::Letra(*tecla, 14);
  }
  Command1.Click = [this] { PaginaAnterior(); };
  Command2.Click = [this] { PaginaSiguiente(); };
  Command3.Click = [this] { Acepta(); };
  Command4.Click = [this] { Cancela(); };
}

void FrmCamareroGraficoMulti::Form_Load() {
  RedondeaFormulario(*this, 25);
  platform::Screen& pantalla = p_.Pantalla();
  pantalla.SetMousePointer(platform::kPointerHourglass);
  PaginaActual = 0;
  UltimaPagina = 0;
  NumeroSeleccionados = 0;
  // The list is filled by appending, so without this a second load would show each operator twice.
  operadores_.clear();
  OcultaBotonesOperadores();
  CargaOperadoresMultiples();
  if (!operadores_.empty()) MuestraPaginaOperadores();
  // Needed for an empty list; otherwise drawing the page has already put the pointer back.
  pantalla.SetMousePointer(platform::kPointerDefault);
}

void FrmCamareroGraficoMulti::CargaOperadoresMultiples() {
  const std::vector<RegistroCamarero>& cache = p_.Parte<CamarerosMemoria>().CamarerosPorCodigo;
  // Entry 0 of the cache is not looked at.
  for (size_t i = 1; i < cache.size(); ++i) {
    const RegistroCamarero& c = cache[i];
    if (c.Reparto) operadores_.push_back({c.Nombre, c.Codigo, c.Foto, false});
  }
  if (!operadores_.empty()) {
    // Rounds up: 15 operators give 29 / 15 = 1 page, 16 give 30 / 15 = 2. UltimaPagina counts from
    // 0, so it is 0 and 1 there. An empty list would make it -1, which the test above keeps out.
    const auto paginas = static_cast<int16_t>((operadores_.size() + kPorPagina - 1) / kPorPagina);
    UltimaPagina = static_cast<int16_t>(paginas - 1);
    if (UltimaPagina > 0) Command2.SetVisible(true);
    return;
  }
  // With nobody to offer, the reason goes to the message list and the form stays open with its
  // operator keys hidden.
  EstadoNucleo& n = p_.Nucleo();
  n.TipoMensaje = kInformacion;
  n.TextoMensaje =
      "No se han definido Operadores multiples\r"
      "Active el campo operador multiple en Ficheros Maestos->operadores";
  AgregaMensajeLista(p_);
}

// Hiding the strips matters beyond looks: PulsaOperador tells from a strip's visibility whether
// its operator is shown with a photo.
void FrmCamareroGraficoMulti::OcultaBotonesOperadores() {
  for (int16_t k = 0; k < kPorPagina; ++k) {
    Nombres[k].SetVisible(false);
    fOTO[k].SetVisible(false);
    Nombres[k].SetBackColor(kNaranja);
    fOTO[k].SetBackColor(kNegro);
  }
}

void FrmCamareroGraficoMulti::MuestraPaginaOperadores() {
  platform::Screen& pantalla = p_.Pantalla();
  pantalla.SetMousePointer(platform::kPointerHourglass);
  // Clears the page before, so a shorter last page keeps none of its keys and the loop can stop at
  // the end of the list.
  OcultaBotonesOperadores();
  for (int16_t k = 0; k < kPorPagina; ++k) {
    const size_t e = static_cast<size_t>(PaginaActual) * kPorPagina + static_cast<size_t>(k);
    if (e >= operadores_.size()) break;
    const OperadorMultiple& o = operadores_[e];
    platform::CommandButton& nombre = Nombres[k];
    // An empty answer means the key is drawn without a photo. Each branch sets picture, caption
    // and height anew, since the same key may have shown an operator of the other kind on the page
    // before.
    if (ExisteFichero(p_, o.Foto).empty()) {
      nombre.SetPicture("");
      nombre.SetHeight(kAltoTeclaSinFoto);
      nombre.SetCaption(o.Nombre);
      nombre.SetBackColor(o.Seleccionado ? kRojo : kNaranja);
      nombre.SetVisible(true);
    } else {
      nombre.SetCaption("");
      nombre.SetPicture(o.Foto);
      nombre.SetHeight(kAltoTecla);
      fOTO[k].SetCaption(o.Nombre);
      fOTO[k].SetBackColor(o.Seleccionado ? kRojo : kNegro);
      nombre.SetVisible(true);
      fOTO[k].SetVisible(true);
    }
  }
  pantalla.SetMousePointer(platform::kPointerDefault);
}

void FrmCamareroGraficoMulti::PulsaOperador(int16_t k) {
  const size_t e = static_cast<size_t>(PaginaActual) * kPorPagina + static_cast<size_t>(k);
  if (e >= operadores_.size()) return;
  OperadorMultiple& o = operadores_[e];
  o.Seleccionado = !o.Seleccionado;
  // The count covers the choices on all pages, not just the one in view, and must move with each
  // mark.
  NumeroSeleccionados = static_cast<int16_t>(NumeroSeleccionados + (o.Seleccionado ? 1 : -1));
  // The strip shows the name of an operator shown with a photo.
  if (fOTO[k].Visible()) {
    fOTO[k].SetBackColor(o.Seleccionado ? kRojo : kNegro);
  } else {
    Nombres[k].SetBackColor(o.Seleccionado ? kRojo : kNaranja);
  }
  // Letting the last choice go hides the accept key again, so an accept by touch has at least one
  // operator.
  Command3.SetVisible(NumeroSeleccionados >= 1);
}

// Has no range check of its own: hiding Command2 on the last page is what keeps PaginaActual from
// passing UltimaPagina. With UltimaPagina 2, the step from page 1 to 2 hides it.
void FrmCamareroGraficoMulti::PaginaSiguiente() {
  Command1.SetVisible(true);
  ++PaginaActual;
  if (PaginaActual == UltimaPagina) Command2.SetVisible(false);
  MuestraPaginaOperadores();
}

// Likewise relies on Command1 being hidden on page 0, as a negative page would turn into a huge
// index.
void FrmCamareroGraficoMulti::PaginaAnterior() {
  Command2.SetVisible(true);
  --PaginaActual;
  if (PaginaActual == 0) Command1.SetVisible(false);
  MuestraPaginaOperadores();
}

void FrmCamareroGraficoMulti::Acepta() {
  EstadoNucleo& n = p_.Nucleo();
  // Drops an earlier choice first. The new one follows the order of the list, not the order of
  // touching.
  n.OperadoresSeleccionados.clear();
  for (const OperadorMultiple& o : operadores_) {
    if (o.Seleccionado) n.OperadoresSeleccionados.push_back({o.Codigo, o.Nombre});
  }
  n.Cancelado = false;
  Unload();
}

// Leaves OperadoresSeleccionados as it was, perhaps with an earlier choice, so a caller has to
// look at Cancelado before reading it.
void FrmCamareroGraficoMulti::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
