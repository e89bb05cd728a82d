/*
 * Lets the waiter type a table number on a keypad and accepts it only if the tables cache knows
 * it. The constructor lays out the keys with the shared keypad helpers and ties the command keys
 * to Acepta and Cancela. Form_Load puts the current code in txtMesa and presets Cancelado, which
 * only a successful Acepta turns off.
 */
#include "dialogos/plano_numero.h"

#include <string>

#include "core/disposicion_tactil.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/teclado.h"
#include "core/ventanas.h"
#include "platform/regional_text.h"
#include "salesrules/mesas_camareros.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kFondoNumero = 0x804000;
// The warning's text, on the frame's own colour.
constexpr int32_t kRojoNumero = 0x0000FF;

// The keypad's keys inside FrameCentrado, under the title, the number and
// the warning line: three columns of digits and a fourth of commands.
constexpr int32_t kLado = kLadoTecla;
// A reference to the shared keypad's columns, not a copy, so both keep the same layout.
constexpr const int32_t (&kColumnas)[4] = kColumnasTeclado;

}  // namespace

FrmPlaningNumero::FrmPlaningNumero(Programa& p)
    : platform::Form(p.Pantalla(), "FrmPlaningNumero"), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, 5040, 6240);
  SetCaption("Mesa");
  SetBackColor(kFondoNumero);
  ColocaCabeceraTeclado(FrameCentrado, LblTitulo, txtMesa, LblAviso);
  LblTitulo.SetCaption("Número de mesa");
  LblAviso.SetForeColor(kRojoNumero);
  ColocaDigitosTeclado(FrameCentrado, Numeros);
  for (int16_t i = 0; i < Numeros.Count(); ++i) {
    Numeros[i].Click = [this, i] { TecleaDigito(txtMesa, i); };
  }
  ColocaMandosTeclado(FrameCentrado, Aceptarr[0], Aceptarr[1], CmdSalir);
  for (int16_t i = 0; i < Numeros.Count(); ++i) t::Letra(Numeros[i], 16);
  for (platform::CommandButton* tecla : {&Aceptarr[0], &Aceptarr[1], &CmdSalir}) {
    t::Letra(*tecla, 12);
  }
  ConectaMandosDigitos(
      txtMesa, Aceptarr[0], Aceptarr[1], CmdSalir, [this] { Acepta(); }, [this] { Cancela(); });
}

void FrmPlaningNumero::Form_Load() {
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  EstadoNucleo& n = p_.Nucleo();
  txtMesa.SetText(n.ValorIntroducido);
  LblAviso.SetCaption("");
  n.Cancelado = true;
  // Comes after SetText, because the selection length is taken from the text then in the box.
  Selecciona();
}

void FrmPlaningNumero::Selecciona() {
  txtMesa.SetSelStart(0);
  txtMesa.SetSelLength(platform::Len(txtMesa.Text()));
}

// A refused number leaves the dialog open with the text selected, so the next digit starts a new
// one.
void FrmPlaningNumero::Acepta() {
  const std::string texto = txtMesa.Text();
  bool cifras = !texto.empty();
  // One character outside 0 to 9 turns cifras off for good: "12a" and an empty text are refused
  // without a search in the cache.
  for (char c : texto) cifras = cifras && c >= '0' && c <= '9';
  const RegistroMesa* mesa = cifras ? MesaEnCache(p_, texto) : nullptr;
  if (mesa == nullptr || mesa->NMesa.empty()) {
    LblAviso.SetCaption("No existe la mesa " + texto);
    Selecciona();
    return;
  }
  EstadoNucleo& n = p_.Nucleo();
  // The code handed back is the cache's own, not the typed text.
  n.ValorIntroducido = mesa->NMesa;
  n.Cancelado = false;
  Unload();
}

void FrmPlaningNumero::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}
