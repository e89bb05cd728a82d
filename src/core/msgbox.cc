#include "core/msgbox.h"
#include "core/disposicion_tactil.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/programa.h"
#include "platform/utf8.h"

namespace t = teclas_tactiles;

namespace {

// The prompt's font: Arial 12, each character measured at its own advance
// (in thousandths of the font's size, 240 twips), so that a line of
// capitals and digits is given the room it takes as much as one of small
// letters.
constexpr double kTamanoTexto = 12;
constexpr int32_t kTwipsFuente = 240;
constexpr int32_t kAltoLinea = 300;
constexpr int32_t kMargen = 360;
constexpr int32_t kAnchoTecla = 1500;
constexpr int32_t kAltoTecla = 600;
constexpr int32_t kEntreTeclas = 240;
// The caption bar the window's height includes.
constexpr int32_t kAltoTitulo = 330;
constexpr int32_t kAnchoMinimo = 2 * kAnchoTecla + kEntreTeclas + 2 * kMargen;

// The advances of the printable ASCII characters, from the space on; any
// other character takes the width of a wide capital.
constexpr int16_t kAvances[] = {278,  278, 355, 556, 556, 889, 667, 191,
                                333,  333, 389, 584, 278, 333, 278, 278,  //  !"#$%&'()*+,-./
                                556,  556, 556, 556, 556, 556, 556, 556,
                                556,  556, 278, 278, 584, 584, 584, 556,  // 0-9:;<=>?
                                1015, 667, 667, 722, 722, 667, 611, 778,
                                722,  278, 500, 667, 556, 833, 722, 778,  // @A-O
                                667,  778, 722, 667, 611, 722, 667, 944,
                                667,  667, 611, 278, 278, 278, 469, 556,  // P-Z[\]^_
                                333,  556, 556, 500, 556, 556, 278, 556,
                                556,  222, 222, 500, 222, 833, 556, 556,  // `a-o
                                556,  556, 333, 500, 278, 556, 500, 722,
                                500,  500, 500, 334, 260, 334, 584};  // p-z{|}~
constexpr int16_t kAvanceOtro = 778;

int32_t AnchoCaracter(char32_t c) {
  const int32_t avance = c >= 32 && c < 127 ? kAvances[c - 32] : kAvanceOtro;
  return (avance * kTwipsFuente + 999) / 1000;
}

struct Medida {
  int32_t ancho = 0;   // of the widest line, in twips
  int32_t lineas = 0;  // once the lines too wide for the box are wrapped
};

// One line of the prompt wrapped as the page wraps it: at spaces, a word
// wider than the box broken where it no longer fits.
void MideLinea(std::string_view linea, Medida& m) {
  std::u32string texto;
  for (size_t k = 0; k < linea.size();) {
    const platform::Utf8Char c = platform::DecodeUtf8(linea, k);
    texto.push_back(c.valid ? c.code : U'?');
    k += c.length;
  }
  int32_t ancho = 0;
  int32_t lineas = 1;
  size_t i = 0;
  while (i < texto.size()) {
    size_t fin = texto.find(U' ', i);
    if (fin == std::u32string::npos) fin = texto.size();
    int32_t palabra = 0;
    for (size_t k = i; k < fin; ++k) palabra += AnchoCaracter(texto[k]);
    const int32_t espacio = ancho > 0 ? AnchoCaracter(U' ') : 0;
    if (ancho > 0 && ancho + espacio + palabra > FrmMsgBox::kAnchoMaximoTexto) {
      m.ancho = std::max(m.ancho, ancho);
      ++lineas;
      ancho = 0;
    } else {
      ancho += espacio;
    }
    for (size_t k = i; k < fin; ++k) {
      const int32_t c = AnchoCaracter(texto[k]);
      if (ancho > 0 && ancho + c > FrmMsgBox::kAnchoMaximoTexto) {
        m.ancho = std::max(m.ancho, ancho);
        ++lineas;
        ancho = 0;
      }
      ancho += c;
    }
    i = fin + 1;
  }
  m.ancho = std::max(m.ancho, ancho);
  m.lineas += lineas;
}

// The prompt's lines, broken as the runtime breaks them (CR LF, CR or LF).
Medida MideTexto(std::string_view texto) {
  Medida m;
  size_t inicio = 0;
  while (true) {
    const size_t fin = texto.find_first_of("\r\n", inicio);
    MideLinea(
        texto.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio),
        m);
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
  // A twentieth more than measured, within the widest box, for the page's
  // own rounding of each advance.
  const int32_t texto =
      std::min(FrmMsgBox::kAnchoMaximoTexto, m.ancho + m.ancho / 20 + kTwipsFuente / 2);
  const int32_t ancho = std::max(kAnchoMinimo, texto + 2 * kMargen);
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
    t::Letra(*tecla, kTamanoTexto);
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
