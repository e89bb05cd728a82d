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
#include "startup/inicio_acceso.h"
#include "startup/inicio_estado.h"
#include "startup/salir.h"

namespace {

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

TecladoInicio::TecladoInicio(Programa& p, frmInicio& frm) : p_(p), frm_(frm) {
  platform::TextBox& caja = frm_.txtCantidad;
  // The start code is nobody else's to read: viewers are given dots.
  caja.SetPasswordChar("\u2022");
  for (int16_t i = 0; i < frm_.Numeros.Count(); ++i) {
    frm_.Numeros[i].Click = [&caja, i] { caja.SetText(caja.Text() + std::to_string(i)); };
  }
  for (int16_t i = 0; i < frm_.Aceptarr.Count(); ++i) {
    frm_.Aceptarr[i].Click = [this, i] {
      AtiendeInicio(p_, "Aceptarr", [&] { PulsaAceptarr(i); });
    };
  }
  caja.GotFocus = [&caja] {
    caja.SetSelStart(0);
    caja.SetSelLength(platform::Len(caja.Text()));
  };
  caja.KeyPress = [this](int16_t& tecla) {
    if (tecla == 13) AtiendeInicio(p_, "txtCantidad", [&] { ValidaAcceso(); });
  };
  frm_.OnUnload = [this](int16_t& Cancel) {
    if (!deja_cerrar_) Cancel = 1;
  };
}

void TecladoInicio::ValidaAcceso() {
  const std::string codigo = frm_.txtCantidad.Text();
  if (!platform::IsNumeric(codigo)) {
    frm_.txtCantidad.SetSelStart(0);
    frm_.txtCantidad.SetSelLength(platform::Len(codigo));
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
  frm_.Frame1.SetVisible(false);
  frm_.Label4.SetCaption("Accediendo al sistema, espere por favor ...");
  DejaCerrar();
  p_.Parte<VentanaPrincipal>().Frm().Show();
  frm_.Unload();
}

void TecladoInicio::ClaveErronea() {
  ++IntentosAcceso;
  EscribeLog(p_, "err_acces");
  p_.Nucleo().TipoMensaje = 1;
  if (IntentosAcceso <= kIntentosPermitidos) {
    const std::string aviso = "Clave no valida, Intentelo de nuevo." + std::string(kCR) +
                              " Tiene " + std::to_string(kIntentosPermitidos - IntentosAcceso) +
                              " intentos antes de que se apage el equipo.";
    p_.Nucleo().TextoMensaje = aviso;
    AgregaMensajeLista(p_);
    // The list is the main window's, not on screen yet (this message may
    // have loaded it, and its load lists messages of its own): the person
    // at the keypad reads it on the status line, which takes the room of
    // the loader's bar, done by now, for its two lines.
    frm_.Barra.SetVisible(false);
    frm_.Label1.SetHeight(frm_.Barra.Top() + frm_.Barra.Height() - frm_.Label1.Top());
    frm_.Label1.SetCaption(aviso);
    // The box cannot take the focus while the form is hidden; it is emptied
    // all the same.
    IgnoraError([&] { frm_.txtCantidad.SetFocus(); });
    frm_.txtCantidad.SetText("");
    return;
  }
  p_.Nucleo().TextoMensaje = "EL EQUIPO PROCEDE A APAGARSE." + std::string(kCR) +
                             "Ha superado en número maximo de intentos de acceder al sistema";
  AgregaMensajeLista(p_);
  DejaCerrar();
  MuestraApagado(p_, false);
  frm_.Unload();
}

void TecladoInicio::PulsaAceptarr(int16_t indice) {
  switch (indice) {
    case kAceptar:
      ValidaAcceso();
      break;
    case kBorrar: {
      const std::string& texto = frm_.txtCantidad.Text();
      if (!texto.empty()) frm_.txtCantidad.SetText(platform::Left(texto, platform::Len(texto) - 1));
      break;
    }
    case kSalir:
      TeclaSalir();
      break;
    case kMenos:
      frm_.txtCantidad.SetText(frm_.txtCantidad.Text() + "-");
      break;
    default:
      break;
  }
}

void TecladoInicio::TeclaSalir() {
  if (MuestraSalir(p_)) return;
  if (PreguntaSiNo(p_, "¿Desea Apagar el equipo?")) {
    AnotaEnLog(p_, "apagado");
    DejaCerrar();
    MuestraApagado(p_, false);
    return;
  }
  // Leaving to Windows takes the code of an administrator or advanced user;
  // cancelling the code dialog gives up leaving and the form stays.
  while (true) {
    PideClave(p_, "Introduzca clave de Administrador o usuario Avanzado para salir a Windows",
              ComprobacionUsuarioAvanzado(p_, ClaveComprobada::kDevuelta));
    std::string& codigo = p_.Nucleo().ValorIntroducido;
    if (codigo.empty()) return;
    const bool avanzado = UsuariosCargados(p_) && EsUsuarioAvanzado(p_, codigo);
    // The code leaves the exchange record once it has been checked.
    codigo.clear();
    if (avanzado) break;
  }
  AnotaEnLog(p_, "salida");
  DejaCerrar();
  frm_.Unload();
  p_.Terminar(0, "salida");
}
