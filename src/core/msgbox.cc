#include "core/msgbox.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "core/programa.h"
#include "platform/utf8.h"

namespace {

// The prompt's font: a character is taken at its widest average, so a line
// never needs more room than it is given.
constexpr double kTamanoTexto = 12;
constexpr int32_t kAnchoCaracter = 120;
constexpr int32_t kAltoLinea = 300;
constexpr int32_t kMargen = 360;
constexpr int32_t kAnchoTecla = 1500;
constexpr int32_t kAltoTecla = 600;
constexpr int32_t kEntreTeclas = 240;
// The caption bar the window's height includes.
constexpr int32_t kAltoTitulo = 330;
constexpr int32_t kAnchoMinimo = 2 * kAnchoTecla + kEntreTeclas + 2 * kMargen;

struct Medida {
  int32_t ancho = 0;   // of the longest line, in characters
  int32_t lineas = 0;  // once the lines too long for the box are wrapped
};

// The prompt's lines, broken as the runtime breaks them (CR LF, CR or LF).
Medida MideTexto(std::string_view texto) {
  const int32_t por_linea = FrmMsgBox::kAnchoMaximoTexto / kAnchoCaracter;
  Medida m;
  size_t inicio = 0;
  while (true) {
    const size_t fin = texto.find_first_of("\r\n", inicio);
    const auto largo = static_cast<int32_t>(platform::Utf8Length(texto.substr(
        inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio)));
    m.ancho = std::max(m.ancho, std::min(largo, por_linea));
    m.lineas += std::max(1, (largo + por_linea - 1) / por_linea);
    if (fin == std::string_view::npos) break;
    inicio = fin + (texto.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
  }
  return m;
}

}  // namespace

FrmMsgBox::FrmMsgBox(Programa& p, const std::string& prompt, int32_t buttons,
                     const std::string& title)
    : platform::Form(p.Pantalla(), "MsgBox") {
  const int32_t teclas = buttons & 7;
  teclas_ = teclas;
  const bool si_no = teclas == vbYesNo;
  CmdOK.SetCaption("Aceptar");
  CmdCancel.SetCaption("Cancelar");
  CmdYes.SetCaption("Sí");
  CmdNo.SetCaption("No");
  CmdOK.SetVisible(teclas == vbOKOnly || teclas == vbOKCancel);
  CmdCancel.SetVisible(teclas == vbOKCancel);
  CmdYes.SetVisible(si_no);
  CmdNo.SetVisible(si_no);
  SetCaption(title);
  LblPrompt.SetCaption(prompt);

  const Medida m = MideTexto(prompt);
  const int32_t ancho = std::max(kAnchoMinimo, m.ancho * kAnchoCaracter + 2 * kMargen);
  const int32_t alto_texto = m.lineas * kAltoLinea;
  const int32_t arriba_teclas = kMargen + alto_texto + kEntreTeclas;
  const int32_t alto = kAltoTitulo + arriba_teclas + kAltoTecla + kMargen;
  Move((p.Pantalla().Width() - ancho) / 2, (p.Pantalla().Height() - alto) / 2, ancho, alto);
  LblPrompt.Move(kMargen, kMargen, ancho - 2 * kMargen, alto_texto);
  LblPrompt.SetFontName("Arial");
  LblPrompt.SetFontSize(kTamanoTexto);
  // Two keys side by side or one alone, centred; a hidden key keeps the
  // place of the key shown instead of it.
  const int32_t visibles = teclas == vbOKOnly ? 1 : 2;
  const int32_t izquierda = (ancho - visibles * kAnchoTecla - (visibles - 1) * kEntreTeclas) / 2;
  const int32_t segunda = izquierda + kAnchoTecla + kEntreTeclas;
  CmdOK.Move(izquierda, arriba_teclas, kAnchoTecla, kAltoTecla);
  CmdYes.Move(izquierda, arriba_teclas, kAnchoTecla, kAltoTecla);
  CmdCancel.Move(segunda, arriba_teclas, kAnchoTecla, kAltoTecla);
  CmdNo.Move(segunda, arriba_teclas, kAnchoTecla, kAltoTecla);
  for (platform::CommandButton* tecla : {&CmdOK, &CmdCancel, &CmdYes, &CmdNo}) {
    tecla->SetFontName("Arial");
    tecla->SetFontSize(kTamanoTexto);
    tecla->SetFontBold(true);
  }

  auto tecla = [this](platform::CommandButton& boton, int16_t respuesta) {
    boton.Click = [this, respuesta] {
      Respuesta = respuesta;
      Unload();
    };
  };
  tecla(CmdOK, vbOK);
  tecla(CmdCancel, vbCancel);
  tecla(CmdYes, vbYes);
  tecla(CmdNo, vbNo);
}

void FrmMsgBox::Dismiss() {
  if (teclas_ == vbOKCancel) {
    Respuesta = vbCancel;
  } else if (teclas_ == vbYesNo) {
    Respuesta = vbNo;
  } else {
    Respuesta = vbOK;
  }
  Unload();
}

int16_t MsgBox(Programa& p, const std::string& prompt, int32_t buttons, const std::string& title) {
  const int16_t primera = (buttons & 7) == vbYesNo ? vbYes : vbOK;
  if (p.Pantalla().Unattended()) return primera;
  FrmMsgBox caja(p, prompt, buttons, title);
  caja.ShowModal();
  return caja.Respuesta;
}
