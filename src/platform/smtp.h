#ifndef ZOV_PLATFORM_SMTP_H_
#define ZOV_PLATFORM_SMTP_H_

#include <memory>
#include <string>
#include <vector>

namespace platform {

// How the sender proves who it is to the server.
enum class SmtpAuth {
  kNone,   // no login, whatever the user and password hold
  kAny,    // the best method the server offers
  kLogin,  // AUTH LOGIN
  kPlain,  // AUTH PLAIN
};

// One message to one addressee. `server` is "host" or "host:port" (port 25
// by default), or a full "smtp://" or "smtps://" address. The body lines
// are UTF-8 and go out as plain text, each ended by CR LF.
struct SmtpMessage {
  std::string server;
  std::string user;
  std::string password;
  SmtpAuth auth = SmtpAuth::kLogin;
  std::string from;
  std::string to;
  std::string subject;
  std::vector<std::string> body;
};

// A failed send is an ordinary outcome here: the result says so, with a
// text for the daily log. That text never holds the password.
struct SmtpResult {
  bool sent = false;
  std::string error;
};

// Sends mail through an SMTP server. Send blocks until the server took the
// message or the attempt failed (a server that does not answer is given up
// after the sender's time-outs).
class SmtpSender {
 public:
  virtual ~SmtpSender() = default;
  virtual SmtpResult Send(const SmtpMessage& message) = 0;
};

// Why a message with a login was not sent: the server offers no TLS.
inline constexpr char kSmtpNoTls[] =
    "el servidor de correo no ofrece TLS y no se le envia la clave sin cifrar";

// The libcurl back end; 10 seconds to connect, 60 for the whole exchange.
// A message with a login (auth other than kNone and a user) goes only over
// TLS: "smtps://", or STARTTLS, which the server must offer; a server that
// does not is refused before any credential leaves, with kSmtpNoTls as the
// error. Without a login STARTTLS is used when offered. The server's
// certificate is checked against ca_file, or the system's authorities
// when it is empty. A failure's text carries the server's last reply.
std::unique_ptr<SmtpSender> MakeCurlSmtpSender(const std::string& ca_file = "");

// The message as it goes on the wire after the envelope: Date (the caller's
// RFC 5322 date text), From, To, Subject (encoded when it is not ASCII),
// the plain-text headers, a blank line and the body lines, CR LF each.
std::string SmtpPayload(const SmtpMessage& message, const std::string& date);

// The server's address as libcurl takes it: "smtp://host:25" for "host".
std::string SmtpUrl(const std::string& server);

// The text with every occurrence of the secret replaced by "****"; the
// text as it is for an empty secret.
std::string HideSecret(std::string text, const std::string& secret);

}  // namespace platform

#endif  // ZOV_PLATFORM_SMTP_H_
