/*
 * Runs a touch keypad for numbers whose mode can rule out negatives, cancelling and decimals.
 * Form_Load derives negativos_, cancelar_ and decimales_ from ParametroDialogo, and these flags
 * decide which keys show and which typed characters pass. Teclea and CambiaSigno edit the text,
 * and Acepta repeats the rules on the complete number before handing it back through Nucleo. Until
 * that succeeds, Cancelado stays as Form_Load set it.
 */
#include "dialogos/teclado_numerico.h"

#include <cmath>
#include <string>

#include "core/disposicion_tactil.h"
#include "core/estado_nucleo.h"
#include "core/limite_importe.h"
#include "core/programa.h"
#include "core/teclado.h"
#include "core/ventanas.h"
#include "platform/regional.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "tables/teclas_mesa.h"

namespace t = teclas_tactiles;

namespace {

constexpr int32_t kFondoTeclado = 0x804000;
constexpr int32_t kRojoAvisoTeclado = 0x0000FF;

// The free places of the digits' bottom row, beside the 0.
constexpr int32_t kFilaInferiorTeclado = kFilasTeclado[3];
constexpr int32_t kColumnaComaTeclado = kColumnasTeclado[1];
constexpr int32_t kColumnaSignoTeclado = kColumnasTeclado[2];

bool ContieneTeclado(const std::string& texto, const char* parte) {
  return texto.find(parte) != std::string::npos;
}

}  // namespace

FrmTecladoNumerico::FrmTecladoNumerico(Programa& p)
    : platform::Form(p.Pantalla(), "FrmTecladoNumerico"), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, 5040, 6240);
  SetCaption("Teclado");
  SetBackColor(kFondoTeclado);
  ColocaCabeceraTeclado(FrameCentrado, LblTitulo, txtNumero, LblAviso);
  LblAviso.SetForeColor(kRojoAvisoTeclado);
  ColocaDigitosTeclado(FrameCentrado, Numeros);
  for (int16_t i = 0; i < Numeros.Count(); ++i) {
    // i is both the key's index and the digit it types; it is captured by value because the loop
    // ends before any click.
    Numeros[i].Click = [this, i] { Teclea(std::to_string(i)); };
    t::Letra(Numeros[i], 16);
  }
  ColocaMandosTeclado(FrameCentrado, Aceptarr[0], Aceptarr[1], CmdSalir);
  CmdComa.SetContainer(&FrameCentrado);
  CmdComa.SetCaption(std::string(1, platform::kDecimalSeparator));
  CmdComa.Move(kColumnaComaTeclado, kFilaInferiorTeclado, kLadoTecla, kLadoTecla);
  CmdSigno.SetContainer(&FrameCentrado);
  CmdSigno.SetCaption("-");
  CmdSigno.Move(kColumnaSignoTeclado, kFilaInferiorTeclado, kLadoTecla, kLadoTecla);
  for (platform::CommandButton* tecla :
       {&Aceptarr[0], &Aceptarr[1], &CmdSalir, &CmdComa, &CmdSigno}) {
    t::Letra(*tecla, 12);
  }
  Aceptarr[0].Click = [this] { Acepta(); };
  // Cuts the last character whether or not text is selected: a selected "120" becomes "12".
  Aceptarr[1].Click = [this] {
    const std::string texto = txtNumero.Text();
    if (!texto.empty()) txtNumero.SetText(texto.substr(0, texto.size() - 1));
  };
  CmdSalir.Click = [this] { Cancela(); };
  CmdComa.Click = [this] {
    // One comma at most, except when a selection will be replaced, since any comma in the old text
    // then goes with it.
    if (!ContieneTeclado(txtNumero.Text(), ",") || txtNumero.SelLength() != 0) Teclea(",");
  };
  CmdSigno.Click = [this] { CambiaSigno(); };
  txtNumero.KeyPress = [this](int16_t& KeyAscii) {
    if (KeyAscii == kTeclaIntro) {
      KeyAscii = 0;
      Acepta();
    } else if (KeyAscii == kTeclaEscape) {
      KeyAscii = 0;
      // Escape is swallowed in either case but closes the form only where the mode allows
      // cancelling.
      if (cancelar_) Cancela();
    } else if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == kTeclaBorrar ||
                 (KeyAscii == ',' && decimales_) || (KeyAscii == '-' && negativos_))) {
      KeyAscii = 0;
    }
  };
}

void FrmTecladoNumerico::Form_Load() {
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  EstadoNucleo& n = p_.Nucleo();
  const std::string& modo = n.ParametroDialogo;
  // Both words are searched for anywhere in the mode, so they can be combined in either order.
  negativos_ = !ContieneTeclado(modo, "NONEGATIVOS");
  cancelar_ = !ContieneTeclado(modo, "NOCANCELAR");
  // Compared as a whole, unlike the two words above: a mode that merely contains kModoComensales
  // still allows decimals.
  decimales_ = modo != TeclasMesa::kModoComensales;
  CmdSigno.SetVisible(negativos_);
  CmdSalir.SetVisible(cancelar_);
  CmdComa.SetVisible(decimales_);
  LblTitulo.SetCaption(n.TextoMensaje);
  txtNumero.SetText(n.ValorIntroducido);
  LblAviso.SetCaption("");
  // Set at load so that closing the window without a key counts as cancelled.
  n.Cancelado = true;
  Selecciona();
}

// Appends at the end, or replaces the whole text if something is selected. Clearing the selection
// afterwards matters: after a selected "8", typing 1 and 2 must give "12" and not "2".
void FrmTecladoNumerico::Teclea(const std::string& texto) {
  txtNumero.SetText(txtNumero.SelLength() == 0 ? txtNumero.Text() + texto : texto);
  txtNumero.SetSelStart(platform::Len(txtNumero.Text()));
  txtNumero.SetSelLength(0);
}

void FrmTecladoNumerico::CambiaSigno() {
  const std::string texto = txtNumero.Text();
  txtNumero.SetText(!texto.empty() && texto[0] == '-' ? texto.substr(1) : "-" + texto);
  txtNumero.SetSelStart(platform::Len(txtNumero.Text()));
  txtNumero.SetSelLength(0);
}

void FrmTecladoNumerico::Acepta() {
  const std::string texto = platform::Trim(txtNumero.Text());
  bool valido = platform::IsNumeric(texto);
  bool fuera = false;
  if (valido) {
    const double numero = platform::CDbl(texto);
    valido = (negativos_ || numero >= 0) && (decimales_ || std::floor(numero) == numero);
    // A price, quantity or amount no till holds is never taken in.
    fuera = !ImporteAdmisible(numero);
    valido = valido && !fuera;
  }
  if (!valido) {
    LblAviso.SetCaption(fuera ? "Número fuera de límites" : "Número no válido");
    // Keeps the form open with the text selected, ready to be overtyped.
    Selecciona();
    return;
  }
  EstadoNucleo& n = p_.Nucleo();
  n.ValorIntroducido = texto;
  n.Cancelado = false;
  Unload();
}

void FrmTecladoNumerico::Cancela() {
  p_.Nucleo().Cancelado = true;
  Unload();
}

// Selecting everything is what makes Teclea replace the text on the next key.
void FrmTecladoNumerico::Selecciona() {
  txtNumero.SetSelStart(0);
  txtNumero.SetSelLength(platform::Len(txtNumero.Text()));
}
