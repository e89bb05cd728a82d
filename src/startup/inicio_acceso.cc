// The start form's access step and keypad.

#include <string>

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/usuarios.h"
#include "platform/regional.h"
#include "startup/apagar.h"
#include "startup/inicio.h"
#include "startup/inicio_estado.h"
#include "startup/salir.h"

namespace {

constexpr char kCR[] = "\r";
// NivelUsuario's answer when no user has the code.
constexpr uint8_t kSinUsuario = 10;
constexpr int16_t kIntentosPermitidos = 7;

enum TeclaMando : int16_t { kAceptar = 0, kBorrar = 1, kSalir = 2, kMenos = 3 };

// A line for the daily log; a line not written is reported.
void AnotaEnLog(Programa& p, const std::string& texto) {
  if (!EscribeLog(p, texto)) Avisa(p, "Error al grabar el log");
}

// The users were never loaded when their start-up step failed: then no
// user has any code.
bool UsuariosCargados(Programa& p) { return p.Parte<UsuariosGrupos>().Dimensionado(); }

}  // namespace

void FrmInicio::ValidaAcceso() {
  const std::string codigo = txtCantidad.Text();
  if (!platform::IsNumeric(codigo)) {
    txtCantidad.SetSelStart(0);
    txtCantidad.SetSelLength(platform::Len(codigo));
    return;
  }
  // The start code is tested first, so an ordinary start never depends on
  // the users.
  const bool aceptado = codigo == ClaveInicio(p_) ||
                        (UsuariosCargados(p_) && NivelUsuario(p_, codigo) != kSinUsuario);
  if (!aceptado) {
    ClaveErronea();
    return;
  }
  Frame1.SetVisible(false);
  Label4.SetCaption("Accediendo al sistema, espere por favor ...");
  p_.Parte<VentanaPrincipal>().Frm().Show();
  Unload();
}

void FrmInicio::ClaveErronea() {
  ++IntentosAcceso;
  EscribeLog(p_, "err_acces");
  p_.Nucleo().TipoMensaje = 1;
  if (IntentosAcceso <= kIntentosPermitidos) {
    p_.Nucleo().TextoMensaje = "Clave no valida, Intentelo de nuevo." + std::string(kCR) +
                               " Tiene " + std::to_string(kIntentosPermitidos - IntentosAcceso) +
                               " intentos antes de que se apage el equipo.";
    AgregaMensajeLista(p_);
    // The box cannot take the focus while the form is hidden; it is emptied
    // all the same.
    IgnoraError([&] { txtCantidad.SetFocus(); });
    txtCantidad.SetText("");
    return;
  }
  p_.Nucleo().TextoMensaje = "EL EQUIPO PROCEDE A APAGARSE." + std::string(kCR) +
                             "Ha superado en número maximo de intentos de acceder al sistema";
  AgregaMensajeLista(p_);
  MuestraApagado(p_, false);
  Unload();
}

void FrmInicio::PulsaAceptarr(int16_t indice) {
  switch (indice) {
    case kAceptar:
      ValidaAcceso();
      break;
    case kBorrar: {
      const std::string& texto = txtCantidad.Text();
      if (!texto.empty()) txtCantidad.SetText(platform::Left(texto, platform::Len(texto) - 1));
      break;
    }
    case kSalir:
      TeclaSalir();
      break;
    case kMenos:
      txtCantidad.SetText(txtCantidad.Text() + "-");
      break;
    default:
      break;
  }
}

void FrmInicio::TeclaSalir() {
  if (MuestraSalir(p_)) return;
  if (PreguntaSiNo(p_, "¿Desea Apagar el equipo?")) {
    AnotaEnLog(p_, "apagado");
    MuestraApagado(p_, false);
    return;
  }
  // Leaving to Windows takes the code of an administrator or advanced user;
  // cancelling the code dialog gives up leaving and the form stays.
  while (true) {
    PideClave(p_, "Introduzca clave de Administrador o usuario Avanzado para salir a Windows");
    const std::string codigo = p_.Nucleo().ValorIntroducido;
    if (codigo.empty()) return;
    if (UsuariosCargados(p_) && EsUsuarioAvanzado(p_, codigo)) break;
  }
  AnotaEnLog(p_, "salida");
  Unload();
  p_.Terminar(0, "salida");
}
