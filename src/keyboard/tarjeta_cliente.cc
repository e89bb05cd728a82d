/*
 * Asks the operator whether to top up a customer card or create a Bono card, and opens the modal
 * form for it. The forms receive their input through shared data parts, which are filled before
 * the form is shown. Each question has a separate opening function, so a caller can also open the
 * form without asking.
 */
#include "keyboard/tarjeta_cliente.h"

#include <exception>

#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/regional_format.h"

namespace {

constexpr char kRegistroRecarga[] = "RecargaTarjetaCliente";
constexpr char kRegistroBono[] = "ParaACrearBono";

}  // namespace

bool RecargaTarjetaCliente(Programa& p, double importe, const std::string& /*familia*/) {
  const std::string pregunta =
      importe > 0
          ? "¿Desea incrementar la tarjeta en  " + platform::CStr(importe) + " ?"
          : "¿Desea canjear puntos por " + p.Parte<AjustesDocumentos>().SimboloMoneda + " ?";
  // Stays false when the question fails, so an error counts as a no and the form is not opened.
  bool si = false;
  ConRegistro(p, kRegistroRecarga, [&] { si = PreguntaEnLista(p, pregunta); });
  if (!si) return false;
  return AbreRecargaTarjeta(p, importe);
}

bool AbreRecargaTarjeta(Programa& p, double importe) {
  DatosRecargaTarjeta& datos = p.Parte<DatosRecargaTarjeta>();
  // The same split as in the question: 10 is a top-up by amount, while 0 or a negative amount
  // redeems points.
  datos.RecargaConPuntos = importe <= 0;
  datos.PVP = importe;
  // Cleared before the form opens, so a cancel left by an earlier dialog is not taken for this
  // one's.
  p.Nucleo().Cancelado = false;
  ConRegistro(p, kRegistroRecarga,
              [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kRecargaTarjeta); });
  // Cancelled or not, the form did whatever top-up there was: the article
  // is no line of the table.
  return false;
}

void ParaACrearBono(Programa& p, const std::string& descripcion, const std::string& codigo) {
  bool si = false;
  ConRegistro(p, kRegistroBono, [&] { si = PreguntaEnLista(p, "¿Desea crear la tarjeta Bono?"); });
  if (si) {
    AbreCrearBono(p, descripcion, codigo);
    return;
  }
  EstadoNucleo& n = p.Nucleo();
  // AnotaMensaje takes no text, so type and text are set first. A failed question also ends here.
  n.TipoMensaje = 1;
  n.TextoMensaje = "No se Olvide de crear la tarjeta desde el backoffice";
  AnotaMensaje(p);
}

void AbreCrearBono(Programa& p, const std::string& descripcion, const std::string& codigo) {
  DatosCrearBono& datos = p.Parte<DatosCrearBono>();
  datos.NombreBono = descripcion;
  datos.CodigoBono = codigo;
  p.Nucleo().Cancelado = false;
  ConRegistro(p, kRegistroBono, [&] { p.Parte<AnfitrionDialogos>().MuestraModal(kCrearBono); });
}
