#include "core/preguntas.h"

#include "core/clave.h"
#include "core/mensajes.h"
#include "core/programa.h"

namespace {

constexpr int16_t kVerdadero = -1;
constexpr int16_t kPregunta = 2;

}  // namespace

bool PreguntaSiNo(Programa& p, const std::string& texto, bool importante) {
  EstadoNucleo& n = p.Nucleo();
  FrmMensaje& mensaje = *p.Parte<DialogosMensaje>().frmMensaje;
  n.TipoMensaje = kPregunta;
  if (importante) mensaje.EsImportante = kVerdadero;
  n.TextoMensaje = texto;
  AgregaMensajeLista(p);
  // A dialog closed without its keys, or nobody to answer, means no.
  n.RespuestaMensaje = false;
  if (p.Pantalla().Unattended()) {
    mensaje.EsImportante = 0;
    return false;
  }
  mensaje.ShowModal();
  // Closed without its keys, the dialog would keep the warning look for the
  // next message.
  if (importante) mensaje.EsImportante = 0;
  return n.RespuestaMensaje;
}

void PideClave(Programa& p, const std::string& prompt) {
  EstadoNucleo& n = p.Nucleo();
  n.TextoMensaje = prompt;
  // "1" hides the keypad's cancel key; Cancelado stays on unless a code is
  // accepted.
  n.ValorIntroducido = "1";
  n.Cancelado = true;
  if (!p.Pantalla().Unattended()) p.Parte<DialogoClave>().formulario->ShowModal();
  if (n.Cancelado) n.ValorIntroducido.clear();
}
