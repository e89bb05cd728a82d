/*
 * Builds the modal choice of a document kind and turns a key press into a code for the caller. The
 * constructor lays out the keys and ties each to its code, the load clears the shared result and
 * puts the configured names on the keys, and a press stores the code and closes the form.
 */
#include "dialogos/tipo_repetir.h"

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "core/ventanas.h"

namespace {

// The design background of a flashing dialog: red.
constexpr int32_t kFondoRojoRepetir = 255;
// The keys start at 240, 2400 and 4560 and the last ends at 6480, which leaves the same 240 margin
// on both sides of the 6720 frame.
constexpr int32_t kAnchoTeclaRepetir = 1920;
constexpr int32_t kAltoTeclaRepetir = 1335;

}  // namespace

FrmSeleccTipoRepetir::FrmSeleccTipoRepetir(Programa& p)
    : platform::Form(p.Pantalla(), "FrmSeleccTipoRepetir"), p_(p) {
  // Room below the frame for the title bar a viewer draws.
  Move(0, 0, 7200, 3720);
  SetBackColor(kFondoRojoRepetir);
  FrameCentrado.Move(240, 240, 6720, 2880);
  LblMensaje.SetContainer(&FrameCentrado);
  LblMensaje.Move(240, 240, 6240, 735);
  LblMensaje.SetCaption("Seleccione el tipo de documento que desea repetir");
  const struct {
    platform::CommandButton& tecla;
    const char* texto;
    const char* tipo;
  } teclas[] = {{Command1, "TlCKET", "1"}, {Command2, "FACTURAS", "2"}, {Command3, "ALBARAN", "3"}};
  int32_t izquierda = 240;
  for (const auto& t : teclas) {
    t.tecla.SetContainer(&FrameCentrado);
    t.tecla.SetCaption(t.texto);
    t.tecla.Move(izquierda, 1320, kAnchoTeclaRepetir, kAltoTeclaRepetir);
    izquierda += kAnchoTeclaRepetir + 240;
    // The array dies with the constructor, so the handler copies this pointer, which stays valid
    // because it points to a string literal.
    const char* tipo = t.tipo;
    t.tecla.Click = [this, tipo] { Elige(tipo); };
  }
  Timer1.SetInterval(250);
  Timer1.Timer = [this] { ParpadeaFondo(*this, ContadorParpadeo); };
}

void FrmSeleccTipoRepetir::Form_Load() {
  p_.Nucleo().ValorIntroducido.clear();
  ContadorParpadeo = 0;
  RedondeaFormulario(*this, 25);
  RedondeaControl(FrameCentrado, false);
  const AjustesDocumentos& documentos = p_.Parte<AjustesDocumentos>();
  Command1.SetCaption(documentos.TextoDocT);
  Command2.SetCaption(documentos.TextoDocF);
  Command3.SetCaption(documentos.TextoDocA);
}

void FrmSeleccTipoRepetir::Elige(const char* tipo) {
  p_.Nucleo().ValorIntroducido = tipo;
  Unload();
}
