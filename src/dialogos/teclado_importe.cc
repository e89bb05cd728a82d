/*
 * Runs a touch keypad for entering an amount, driven by values in Nucleo. Form_Load turns
 * ParametroDialogo into negativos_ and cancelable_, which govern both the visible keys and what
 * the keyboard handler lets through. Touch digits and the comma go through Teclea, which replaces
 * a selected text and otherwise appends. Acepta checks the finished text and is the one place that
 * writes ValorIntroducido and turns Cancelado off.
 */
#include "dialogos/teclado_importe.h"

#include <string>

#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/teclado.h"
#include "core/ventanas.h"
#include "dialogos/letra.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace {

constexpr int32_t kFondoTecladoImporte = 0x404000;
constexpr int32_t kRojoTecladoImporte = 0x0000FF;

constexpr int32_t kLadoImporte = kLadoTecla;
// References to the shared keypad's positions, so the comma and sign keys follow the digits if
// that layout changes.
constexpr const int32_t (&kColumnasImporte)[4] = kColumnasTeclado;
constexpr const int32_t (&kFilasImporte)[4] = kFilasTeclado;

}  // namespace

FrmTecladoNumerico::FrmTecladoNumerico(Programa& p)
    : platform::Form(p.Pantalla(), "FrmTecladoNumerico"), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, 5040, 6240);
  SetCaption("Importe");
  SetBackColor(kFondoTecladoImporte);
  FrameCentrado.Move(240, 240, 4560, 5400);
  // The prompt may take two lines.
  LblTitulo.SetContainer(&FrameCentrado);
  LblTitulo.Move(120, 120, 4320, 615);
  LetraNegrita(LblTitulo, 11);
  txtValor.SetContainer(&FrameCentrado);
  txtValor.Move(kColumnasImporte[0], 780, kColumnasImporte[3] + kLadoImporte - kColumnasImporte[0],
                495);
  LetraNegrita(txtValor, 16);
  LblAviso.SetContainer(&FrameCentrado);
  LblAviso.Move(120, 1335, 4320, 465);
  LetraNegrita(LblAviso, 11);
  LblAviso.SetForeColor(kRojoTecladoImporte);
  ColocaDigitosTeclado(FrameCentrado, Numeros);
  for (int16_t i = 0; i < Numeros.Count(); ++i) {
    LetraNegrita(Numeros[i], 16);
    Numeros[i].Click = [this, i] { Teclea(std::to_string(i)); };
  }
  // The comma and the sign share the last row with the 0.
  CmdComa.SetContainer(&FrameCentrado);
  CmdComa.Move(kColumnasImporte[1], kFilasImporte[3], kLadoImporte, kLadoImporte);
  CmdComa.SetCaption(",");
  CmdSigno.SetContainer(&FrameCentrado);
  CmdSigno.Move(kColumnasImporte[2], kFilasImporte[3], kLadoImporte, kLadoImporte);
  CmdSigno.SetCaption("+/-");
  LetraNegrita(CmdComa, 16);
  LetraNegrita(CmdSigno, 12);
  CmdComa.Click = [this] {
    // Refuses a second comma, unless a selection is about to be replaced along with the comma it
    // may hold.
    if (txtValor.SelLength() == 0 && txtValor.Text().find(',') != std::string::npos) return;
    // "12" becomes "12,", while an empty or selected text becomes "0,", so the number does not
    // start with a bare comma.
    Teclea(txtValor.SelLength() == 0 && !txtValor.Text().empty() ? "," : "0,");
  };
  CmdSigno.Click = [this] { CambiaSigno(); };
  ColocaMandosTeclado(FrameCentrado, Aceptarr[0], Aceptarr[1], CmdSalir);
  for (platform::CommandButton* tecla : {&Aceptarr[0], &Aceptarr[1], &CmdSalir})
    LetraNegrita(*tecla, 12);
  Aceptarr[0].Click = [this] { Acepta(); };
  // With a selection the whole text goes; otherwise the last character does, so "125" becomes
  // "12".
  Aceptarr[1].Click = [this] {
    const std::string texto = txtValor.Text();
    txtValor.SetText(txtValor.SelLength() > 0 || texto.empty() ? ""
                                                               : texto.substr(0, texto.size() - 1));
  };
  CmdSalir.Click = [this] { Cancela(); };
  // Setting KeyAscii to 0 swallows the key. Escape is swallowed even where cancelling is not
  // allowed. The filter looks at single characters, not at their place, so a text such as "1-2" is
  // left for Acepta to judge.
  txtValor.KeyPress = [this](int16_t& KeyAscii) {
    if (KeyAscii == kTeclaIntro) {
      KeyAscii = 0;
      Acepta();
    } else if (KeyAscii == kTeclaEscape) {
      KeyAscii = 0;
      if (cancelable_) Cancela();
    } else if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ',' ||
                 (KeyAscii == '-' && negativos_) || KeyAscii == kTeclaBorrar)) {
      KeyAscii = 0;
    }
  };
}

void FrmTecladoNumerico::Form_Load() {
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  EstadoNucleo& n = p_.Nucleo();
  const std::string modo = n.ParametroDialogo;
  // NONEGATIVOS counts only at the start of the mode, while NOCANCELAR counts anywhere in it;
  // "NONEGATIVOS NOCANCELAR" sets both limits.
  negativos_ = modo.rfind("NONEGATIVOS", 0) != 0;
  cancelable_ = modo.find("NOCANCELAR") == std::string::npos;
  CmdSigno.SetVisible(negativos_);
  CmdSalir.SetVisible(cancelable_);
  LblTitulo.SetCaption(n.TextoMensaje);
  LblAviso.SetCaption("");
  txtValor.SetText(n.ValorIntroducido);
  n.Cancelado = true;
  // Must follow SetText, since the selection length is taken from the text just loaded.
  Selecciona();
}

void FrmTecladoNumerico::Teclea(const std::string& texto) {
  txtValor.SetText(txtValor.SelLength() == 0 ? txtValor.Text() + texto : texto);
  txtValor.SetSelStart(platform::Len(txtValor.Text()));
  txtValor.SetSelLength(0);
  LblAviso.SetCaption("");
}

// Toggles a leading minus: "5" becomes "-5" and then "5" again. An empty text becomes "-", ready
// for digits. The selection is dropped, so the next digit extends the number instead of replacing
// it.
void FrmTecladoNumerico::CambiaSigno() {
  std::string texto = txtValor.Text();
  if (!texto.empty() && texto[0] == '-') {
    texto.erase(0, 1);
  } else {
    texto.insert(0, "-");
  }
  txtValor.SetText(texto);
  txtValor.SetSelStart(platform::Len(texto));
  txtValor.SetSelLength(0);
}

void FrmTecladoNumerico::Selecciona() {
  txtValor.SetSelStart(0);
  txtValor.SetSelLength(platform::Len(txtValor.Text()));
}

void FrmTecladoNumerico::Acepta() {
  const std::string texto = txtValor.Text();
  // IsNumeric comes first because CDbl raises an error on text that is not a number.
  if (!platform::IsNumeric(texto) || (!negativos_ && platform::CDbl(texto) < 0)) {
    LblAviso.SetCaption(kNoEsNumero);
    // Selecting the rejected text lets the next digit replace it.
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
