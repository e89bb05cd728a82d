/*
 * Mail passes through two stages joined by a text file: lines held in memory are appended to it,
 * then its whole content becomes one message body. The file is removed only once the send reports
 * success, so a failed send leaves the text for a later attempt. The window runs both stages in
 * that order from a task its load posts, and then closes itself.
 */
#include "comms/email.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "core/registro.h"
#include "salesrules/estado_caja_email.h"

namespace {

std::string RutaPendiente(Programa& p) { return RutaAplicacion(p) + "\\EmailPendiente.txt"; }

}  // namespace

platform::SmtpAuth AutenticacionCorreo(const std::string& tipo) {
  if (tipo == "1") return platform::SmtpAuth::kNone;
  if (tipo == "0") return platform::SmtpAuth::kAny;
  if (tipo == "2") return platform::SmtpAuth::kPlain;
  return platform::SmtpAuth::kLogin;
}

void EncolaEmailPendiente(Programa& p) {
  std::vector<std::string>& lineas = p.Parte<EstadoCorreo>().LineasEmail;
  // Entry 0 is never queued, so a size of 1 means there is nothing to write.
  if (lineas.size() > 1) {
    // Asked before the loop appends anything, so the separator appears only between text left from
    // earlier and the new lines.
    if (!ExisteFichero(p, RutaPendiente(p)).empty()) {
      AgregaEmailPendiente(p, "");
      AgregaEmailPendiente(p, "----");
      AgregaEmailPendiente(p, "");
    }
    for (size_t i = 1; i < lineas.size(); ++i) AgregaEmailPendiente(p, lineas[i]);
  }
  // With entries "", "a" and "b", the loop queues "a" and "b" and this leaves one empty entry, so
  // the next call skips the block.
  lineas.assign(1, std::string());
}

bool EnviaEmailPendiente(Programa& p, const std::string& asunto) {
  const std::string ruta = p.Rutas().ToHost(RutaPendiente(p));
  // The error_code overloads keep file system failures from raising; a check that fails counts as
  // no file.
  std::error_code sin_error;
  if (!std::filesystem::is_regular_file(ruta, sin_error)) return false;
  const AjustesDispositivosGlobales& cuenta = p.Parte<AjustesDispositivosGlobales>();
  platform::SmtpMessage mensaje;
  mensaje.server = cuenta.MailServi;
  mensaje.user = cuenta.MailUser;
  mensaje.password = cuenta.MailClave;
  mensaje.auth = AutenticacionCorreo(cuenta.MailTipoAuto);
  mensaje.from =
      cuenta.MailUser.find('@') != std::string::npos ? cuenta.MailUser : cuenta.MailDestinatario;
  mensaje.to = cuenta.MailDestinatario;
  mensaje.subject = asunto;
  try {
    mensaje.body = LeeLineasFichero(p, RutaPendiente(p));
  } catch (const std::exception& e) {
    // An unreadable queue is never sent empty and deleted.
    EscribeLog(p, std::string("Error al enviar email ") + e.what());
    return false;
  }
  const platform::SmtpResult r = p.Parte<CorreoSaliente>().Servidor->Send(mensaje);
  if (!r.sent) {
    // The sender hides the password already; the log is read by anybody at
    // the till, so it is hidden once more here.
    EscribeLog(p, "Error al enviar email " + platform::HideSecret(r.error, cuenta.MailClave));
    return false;
  }
  std::filesystem::remove(ruta, sin_error);
  return true;
}

FrmEmail::FrmEmail(Programa& p) : platform::Form(p.Pantalla(), "FrmEmail"), p_(p) {
  SetCaption("Email");
  Move(0, 0, 5400, 1800);
  LblEstado.Move(240, 360, 4920, 735);
  LblEstado.SetCaption("Enviando email ...");
}

// The posted task shares ownership of this flag, so it can still read it after the form is gone.
FrmEmail::~FrmEmail() { *vivo_ = false; }

const std::string& FrmEmail::AsuntoEmail() const { return p_.Parte<EstadoCorreo>().AsuntoEmail; }

void FrmEmail::SetAsuntoEmail(const std::string& asunto) {
  p_.Parte<EstadoCorreo>().AsuntoEmail = asunto;
}

void FrmEmail::Form_Load() {
  loop().Post([this, vivo = vivo_] {
    // The flag is tested first because HasWindow and Form_Activate need a living form.
    if (*vivo && HasWindow()) Form_Activate();
  });
}

void FrmEmail::Form_Activate() {
  EncolaEmailPendiente(p_);
  // The result is not used: the window closes whether or not the message went out.
  EnviaEmailPendiente(p_, AsuntoEmail());
  Unload();
}
