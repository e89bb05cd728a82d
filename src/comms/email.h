#ifndef ZOV_COMMS_EMAIL_H_
#define ZOV_COMMS_EMAIL_H_

#include <memory>
#include <string>

#include "platform/forms.h"
#include "platform/smtp.h"

class Programa;

// The e-mail window and its sending. Mail leaves through the pending file
// EmailPendiente.txt of the program folder: each message's lines are
// queued there first, and the whole file goes out as one message, so lines
// that could not be sent go out with the next message.

// The SMTP sender of the outgoing mail: the libcurl back end.
struct CorreoSaliente {
  explicit CorreoSaliente(Programa&) : Servidor(platform::MakeCurlSmtpSender()) {}

  std::unique_ptr<platform::SmtpSender> Servidor;
};

// The authentication that MailTipoAuto chooses: "1" none, "0" whatever the
// server offers (this program has no login through POP3 before SMTP), "2"
// AUTH PLAIN, "3" and any other value AUTH LOGIN.
platform::SmtpAuth AutenticacionCorreo(const std::string& tipo);

// Appends lines 1 to the last of LineasEmail to EmailPendiente.txt
// (AgregaEmailPendiente), after an empty line, "----" and an empty line
// when the file already exists, and empties LineasEmail (entry 0 kept), so
// a later call never queues them twice. With no line, nothing is written.
void EncolaEmailPendiente(Programa& p);

// Sends the whole of EmailPendiente.txt as one message with the subject,
// from MailUser (MailDestinatario when MailUser is no address) to
// MailDestinatario, through MailServi with MailUser and MailClave, and
// deletes the file once the server took it. A failure leaves the file and
// writes "Error al enviar email " and the failure's text (never the
// password) to the daily log. Without the file nothing is sent. True when
// a message went out.
bool EnviaEmailPendiente(Programa& p, const std::string& asunto);

// The e-mail window: while it is shown it queues the lines of LineasEmail
// and sends the pending file with the subject AsuntoEmail, then closes.
class FrmEmail final : public platform::Form {
 public:
  explicit FrmEmail(Programa& p);
  ~FrmEmail() override;

  platform::Label LblEstado{this, "LblEstado"};

  // The subject of its next message, kept with LineasEmail (EstadoCorreo)
  // so the report can set it without the window.
  const std::string& AsuntoEmail() const;
  void SetAsuntoEmail(const std::string& asunto);

  // The window became active: EncolaEmailPendiente, EnviaEmailPendiente
  // with AsuntoEmail, and the window unloads.
  void Form_Activate();

 protected:
  // Activation follows the load once the window is on screen.
  void Form_Load() override;

 private:
  Programa& p_;
  std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
};

#endif  // ZOV_COMMS_EMAIL_H_
