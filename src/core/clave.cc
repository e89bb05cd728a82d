#include "core/clave.h"

#include <string>

#include "core/programa.h"
#include "core/ventanas.h"
#include "platform/regional_numbers.h"

namespace {

constexpr int16_t kTeclaBorrar = 8;
constexpr int16_t kTeclaIntro = 13;
constexpr int16_t kTeclaEscape = 27;

// The background of the keypad's design: red.
constexpr int32_t kFondoRojo = 255;

// Drops the last character (a whole UTF-8 sequence, should a reader have
// delivered one).
void QuitaUltimoCaracter(std::string& texto) {
  while (!texto.empty() && (static_cast<unsigned char>(texto.back()) & 0xC0) == 0x80) {
    texto.pop_back();
  }
  if (!texto.empty()) texto.pop_back();
}

}  // namespace

FrmClave::FrmClave(Programa& p) : platform::Form(p.Pantalla(), "FrmClave"), p_(p) {
  Move(0, 0, 4800, 7200);
  SetBackColor(kFondoRojo);
  FrameCentrado.Move(240, 1200, 4320, 5760);
  LblTitulo.SetCaption("Contraseña");
  LblTitulo.SetContainer(&FrameCentrado);
  txtCantidad.SetFontName("Arial");
  txtCantidad.SetContainer(&FrameCentrado);
  for (int16_t i = 0; i < Numeros.Count(); ++i) {
    Numeros[i].SetCaption(std::to_string(i));
    Numeros[i].SetContainer(&FrameCentrado);
    Numeros[i].Click = [this, i] {
      if (txtCantidad.SelLength() == 0) {
        txtCantidad.SetText(txtCantidad.Text() + std::to_string(i));
      } else {
        txtCantidad.SetText(std::to_string(i));
      }
    };
  }
  Aceptarr[0].SetContainer(&FrameCentrado);
  Aceptarr[1].SetContainer(&FrameCentrado);
  CmdSalir.SetContainer(&FrameCentrado);
  Aceptarr[0].Click = [this] { AceptaClave(); };
  Aceptarr[1].Click = [this] {
    std::string texto = txtCantidad.Text();
    if (texto.empty()) return;
    QuitaUltimoCaracter(texto);
    txtCantidad.SetText(texto);
  };
  CmdSalir.Click = [this] { CancelaClave(); };
  txtCantidad.KeyPress = [this](int16_t& KeyAscii) {
    if (KeyAscii == kTeclaIntro) {
      KeyAscii = 0;
      AceptaClave();
    } else if (KeyAscii == kTeclaEscape) {
      KeyAscii = 0;
      CancelaClave();
    } else if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ',' ||
                 KeyAscii == kTeclaBorrar)) {
      KeyAscii = 0;
    }
  };
  Timer1.SetInterval(250);
  Timer1.Timer = [this] { ParpadeaFondo(*this, ContadorParpadeo); };
}

void FrmClave::Form_Load() {
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  ContadorParpadeo = 0;
  LblTitulo.SetCaption(p_.Nucleo().TextoMensaje);
  if (p_.Nucleo().ValorIntroducido == "1") CmdSalir.SetVisible(false);
  txtCantidad.SetText("");
  SeleccionaTodo();
}

void FrmClave::MarcaOperadorTarjetas() { AceptaClave(); }

void FrmClave::AceptaClave() {
  const std::string texto = txtCantidad.Text();
  if (platform::IsNumeric(texto)) {
    p_.Nucleo().ValorIntroducido = texto;
    p_.Nucleo().Cancelado = false;
    Unload();
    return;
  }
  SeleccionaTodo();
}

void FrmClave::CancelaClave() {
  p_.Nucleo().Cancelado = true;
  Unload();
}

void FrmClave::SeleccionaTodo() {
  txtCantidad.SetSelStart(0);
  txtCantidad.SetSelLength(static_cast<int32_t>(txtCantidad.Text().size()));
}
