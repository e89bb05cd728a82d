#include "core/preguntas.h"

#include <utility>

#include "core/clave.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "platform/event_loop.h"

namespace {

constexpr int16_t kVerdadero = -1;
constexpr int16_t kPregunta = 2;

}  // namespace

bool PreguntaSiNo(Programa& p, const std::string& texto, bool importante) {
  return PreguntaSiNoExplicada(p, texto, "", importante);
}

bool PreguntaSiNoExplicada(Programa& p, const std::string& texto, const std::string& segunda,
                           bool importante) {
  EstadoNucleo& n = p.Nucleo();
  // A dialog closed without its keys, or nobody to answer, means no.
  n.RespuestaMensaje = false;
  // Listed first: the list may make the main window, whose load lists
  // messages of its own through the record the dialog reads.
  ListaMensaje(p, texto);
  FrmMensaje& mensaje = *p.Parte<DialogosMensaje>().frmMensaje;
  n.TipoMensaje = kPregunta;
  n.TextoMensaje = texto;
  // The question's own look only: no self-close time (which would answer
  // yes for nobody) nor second line is taken from an earlier message.
  mensaje.EsImportante = importante ? kVerdadero : 0;
  mensaje.Texto2 = segunda;
  mensaje.miTiempo = 0;
  if (p.Pantalla().Unattended()) {
    mensaje.EsImportante = 0;
    mensaje.Texto2.clear();
    return false;
  }
  try {
    mensaje.ShowModal();
  } catch (...) {
    mensaje.Texto2.clear();
    throw;
  }
  // Closed without its keys, the dialog would show the line again.
  mensaje.Texto2.clear();
  return n.RespuestaMensaje;
}

bool PreguntaSiNoTemporizada(Programa& p, const std::string& texto, int32_t segundos) {
  EstadoNucleo& n = p.Nucleo();
  n.RespuestaMensaje = false;
  n.TipoMensaje = kPregunta;
  n.TextoMensaje = texto;
  if (p.Pantalla().Unattended()) return false;
  FrmMensaje& mensaje = *p.Parte<DialogosMensaje>().frmMensaje;
  // The dialog's own timer presses the accept key, and its 16-bit interval
  // cannot count past 32 seconds: the loop's timer presses the no key.
  mensaje.miTiempo = 0;
  mensaje.EsImportante = 0;
  mensaje.Texto2.clear();
  platform::EventLoop& bucle = p.Bucle();
  const platform::EventLoop::TimerId plazo =
      bucle.SetTimer(static_cast<int64_t>(segundos) * 1000, [&mensaje] {
        if (mensaje.IsModal()) mensaje.Command2.Click.Raise();
      });
  try {
    mensaje.ShowModal();
  } catch (...) {
    bucle.KillTimer(plazo);
    throw;
  }
  bucle.KillTimer(plazo);
  return n.RespuestaMensaje;
}

bool PreguntaEnLista(Programa& p, const std::string& texto) {
  EstadoNucleo& n = p.Nucleo();
  n.RespuestaMensaje = false;
  ListaMensaje(p, texto);
  n.TipoMensaje = kPregunta;
  n.TextoMensaje = texto;
  return n.RespuestaMensaje;
}

void PideClave(Programa& p, const std::string& prompt) {
  EstadoNucleo& n = p.Nucleo();
  n.TextoMensaje = prompt;
  n.Cancelado = false;
  n.ValorIntroducido.clear();
  if (p.Pantalla().Unattended()) return;
  // "1" hides the keypad's cancel key; the keypad reads it when it loads
  // and hands back its own answer.
  n.ValorIntroducido = "1";
  p.Parte<DialogoClave>().formulario->ShowModal();
  if (n.Cancelado) n.ValorIntroducido.clear();
}

void PideClave(Programa& p, const std::string& prompt, ComprobacionClave comprobacion) {
  ArmaComprobacionClave(p, std::move(comprobacion));
  try {
    PideClave(p, prompt);
  } catch (...) {
    // A keypad that never loaded leaves no check armed for the next one.
    p.Parte<DialogoClave>().siguiente = ComprobacionClave{};
    throw;
  }
  p.Parte<DialogoClave>().siguiente = ComprobacionClave{};
}

void MuestraAviso(Programa& p, const std::string& texto, const std::string& segunda) {
  ListaMensaje(p, texto);
  FrmMensaje& mensaje = *p.Parte<DialogosMensaje>().frmMensaje;
  if (p.Pantalla().Unattended() || mensaje.Visible()) return;
  EstadoNucleo& n = p.Nucleo();
  const bool respuesta = n.RespuestaMensaje;
  n.TipoMensaje = 1;
  n.TextoMensaje = texto;
  // What the dialog reads of its own is this message's alone.
  mensaje.EsImportante = 0;
  mensaje.miTiempo = 0;
  mensaje.Texto2 = segunda;
  try {
    mensaje.ShowModal();
  } catch (...) {
    mensaje.Texto2.clear();
    n.RespuestaMensaje = respuesta;
    throw;
  }
  // Closed without its keys, the dialog would show the line again.
  mensaje.Texto2.clear();
  n.RespuestaMensaje = respuesta;
}
