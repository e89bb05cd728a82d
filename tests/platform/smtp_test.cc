/*
 * Sends mail through the curl sender to a server inside the test process and compares what arrived
 * with what was asked for. The server's record of the conversation also shows what was not sent,
 * such as a login without TLS. Failure texts are checked for their cause and for the absence of
 * the password. The last two tests call the address, masking and payload functions directly,
 * without a connection.
 */
#include "platform/smtp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/servidor_smtp_prueba.h"

namespace platform {
namespace {

SmtpMessage Mensaje(const std::string& servidor, SmtpAuth auth = SmtpAuth::kLogin) {
  SmtpMessage m;
  m.server = servidor;
  m.user = "caja@bar.test";
  m.password = "s3creta";
  m.auth = auth;
  m.from = "caja@bar.test";
  m.to = "jefe@bar.test";
  m.subject = "Estado  Bar 15/12/2026 10:30:00";
  // Lines that are easy to damage on the way: an empty one, a lone dot that would end DATA unless
  // it is stuffed, a line already starting with dots, and one with an accent.
  m.body = {"primera", "", ".", "..dos puntos", "última"};
  return m;
}

// The sender that trusts the test server's certificate.
std::unique_ptr<SmtpSender> Remitente(const ServidorSmtpPrueba& servidor) {
  // Gives the sender the server's own certificate as authority; MakeCurlSmtpSender() without it
  // does not trust this server.
  return MakeCurlSmtpSender(servidor.Certificado());
}

TEST(SmtpTest, EachLoginMethodDeliversTheMessageWhole) {
  struct Caso {
    SmtpAuth auth;
    const char* metodo;  // the AUTH line's start; "" for no login
  };
  const Caso casos[] = {{SmtpAuth::kLogin, "AUTH LOGIN"},
                        {SmtpAuth::kPlain, "AUTH PLAIN"},
                        {SmtpAuth::kAny, "AUTH "},
                        {SmtpAuth::kNone, ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.metodo);
    // A new server for each case, so the message count and the conversation belong to that case
    // alone.
    ServidorSmtpPrueba servidor("caja@bar.test", "s3creta");
    const SmtpResult r = Remitente(servidor)->Send(Mensaje(servidor.direccion(), c.auth));
    ASSERT_TRUE(r.sent) << r.error;
    const auto mensajes = servidor.Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    const auto& m = mensajes[0];
    EXPECT_EQ(m.remitente, "caja@bar.test");
    EXPECT_EQ(m.destinatarios, std::vector<std::string>{"jefe@bar.test"});
    EXPECT_EQ(m.Cabecera("Subject"), "Estado  Bar 15/12/2026 10:30:00");
    EXPECT_EQ(m.Cabecera("To"), "jefe@bar.test");
    EXPECT_EQ(m.Cuerpo(), (std::vector<std::string>{"primera", "", ".", "..dos puntos", "última"}));
    const bool con_login = std::string(c.metodo) != "";
    EXPECT_EQ(m.clave, con_login ? "s3creta" : "");
    // TLS is taken whenever the server offers it, and comes before the login.
    EXPECT_TRUE(m.cifrado);
    const std::string conversacion = servidor.Conversacion();
    // The conversation holds only what the client sent, so the AUTH offered in the server's EHLO
    // reply does not count.
    EXPECT_EQ(conversacion.find("AUTH") != std::string::npos, con_login);
    if (con_login) {
      EXPECT_NE(conversacion.find(c.metodo), std::string::npos);
      // Compares where each first appears: the login has to follow STARTTLS.
      EXPECT_LT(conversacion.find("STARTTLS"), conversacion.find("AUTH"));
    }
  }
}

TEST(SmtpTest, SeveralAddresseesAndAnAccentedSubject) {
  ServidorSmtpPrueba servidor("caja@bar.test", "s3creta");
  SmtpMessage m = Mensaje(servidor.direccion());
  // Semicolon and comma both separate, outer spaces are trimmed, and the empty piece after the
  // last comma is dropped, which leaves two addressees.
  m.to = " jefe@bar.test; socio@bar.test ,";
  m.subject = "Estado  Café";
  ASSERT_TRUE(Remitente(servidor)->Send(m).sent);
  const auto recibido = servidor.Mensajes().at(0);
  EXPECT_EQ(recibido.destinatarios, (std::vector<std::string>{"jefe@bar.test", "socio@bar.test"}));
  const std::string asunto = recibido.Cabecera("Subject");
  ASSERT_EQ(asunto.rfind("=?UTF-8?B?", 0), 0u) << asunto;
  // The encoded word starts with the 10 characters of "=?UTF-8?B?" and ends with the 2 of "?=";
  // taking 12 off the length leaves just the base64.
  EXPECT_EQ(ServidorSmtpPrueba::DecodificaBase64(asunto.substr(10, asunto.size() - 12)),
            "Estado  Café");
}

TEST(SmtpTest, ALoginNeverGoesToAServerWithoutTls) {
  // The server offers AUTH even without TLS, so it is the sender that must hold back.
  for (const SmtpAuth auth : {SmtpAuth::kLogin, SmtpAuth::kPlain, SmtpAuth::kAny}) {
    SCOPED_TRACE(static_cast<int>(auth));
    ServidorSmtpPrueba servidor("caja@bar.test", "s3creta", false,
                                ServidorSmtpPrueba::Cifrado::kNinguno);
    const SmtpResult r = MakeCurlSmtpSender()->Send(Mensaje(servidor.direccion(), auth));
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(r.error, kSmtpNoTls);
    EXPECT_TRUE(servidor.Mensajes().empty());
    // A failed send is not enough: this shows that the client did not even begin a login.
    EXPECT_EQ(servidor.Conversacion().find("AUTH"), std::string::npos) << servidor.Conversacion();
  }
  // Without a login there is no secret to keep: the message goes in the
  // clear.
  ServidorSmtpPrueba servidor("caja@bar.test", "s3creta", false,
                              ServidorSmtpPrueba::Cifrado::kNinguno);
  const SmtpResult r = MakeCurlSmtpSender()->Send(Mensaje(servidor.direccion(), SmtpAuth::kNone));
  ASSERT_TRUE(r.sent) << r.error;
  ASSERT_EQ(servidor.Mensajes().size(), 1u);
  EXPECT_FALSE(servidor.Mensajes()[0].cifrado);
}

TEST(SmtpTest, FailuresAreReportedWithoutThePassword) {
  struct Caso {
    const char* nombre;
    SmtpMessage mensaje;
    bool confia;     // the sender trusts the test server's certificate
    const char* ve;  // a piece of the failure's text
  };
  // It echoes the password it was sent in its refusal.
  ServidorSmtpPrueba rechaza("caja@bar.test", "s3creta", true);
  SmtpMessage sin_destinatario = Mensaje(rechaza.direccion());
  // Only a separator and spaces, so no address is left once it is split and trimmed.
  sin_destinatario.to = " ; ";
  const Caso casos[] = {
      {"login refused", Mensaje(rechaza.direccion()), true, "535 Credenciales rechazadas"},
      {"certificate not trusted", Mensaje(rechaza.direccion()), false, "SSL"},
      {"nobody listening",
       Mensaje("127.0.0.1:" + std::to_string(ServidorSmtpPrueba::PuertoLibre())), true, "onnect"},
      {"no addressee", sin_destinatario, true, "destinatario"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const SmtpResult r = (c.confia ? Remitente(rechaza) : MakeCurlSmtpSender())->Send(c.mensaje);
    EXPECT_FALSE(r.sent);
    // "onnect" matches the word with either a capital or a small first letter.
    EXPECT_NE(r.error.find(c.ve), std::string::npos) << r.error;
    // The refusal repeats the password back, so the sender has to mask it in the server's reply
    // too.
    EXPECT_EQ(r.error.find("s3creta"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(rechaza.Mensajes().empty());
  // The refusal did carry the password.
  EXPECT_NE(rechaza.Conversacion().find("AUTH"), std::string::npos);
}

TEST(SmtpTest, ServerAddressesAndHiddenSecrets) {
  // A bare host gets the smtp scheme and port 25. Outer spaces are trimmed, and a port or scheme
  // already given is kept.
  EXPECT_EQ(SmtpUrl("mail.bar.test"), "smtp://mail.bar.test:25");
  EXPECT_EQ(SmtpUrl(" mail.bar.test:587 "), "smtp://mail.bar.test:587");
  EXPECT_EQ(SmtpUrl("smtps://mail.bar.test:465"), "smtps://mail.bar.test:465");
  EXPECT_EQ(HideSecret("a s3creta b s3creta", "s3creta"), "a **** b ****");
  // Each of the four occurrences becomes four asterisks, 16 in all; the mask does not show the
  // secret's length.
  EXPECT_EQ(HideSecret("aaaa", "a"), "****************");
  // An empty secret would match everywhere, so the text comes back untouched.
  EXPECT_EQ(HideSecret("sin clave", ""), "sin clave");
}

TEST(SmtpTest, HeaderValuesStayOnOneLine) {
  // The server name is not used, as only the payload is built.
  SmtpMessage m = Mensaje("x");
  m.subject = "Estado\r\nBcc: otro@fuera.test";
  m.body = {"uno\rdos"};
  const std::string datos = SmtpPayload(m, "Tue, 15 Dec 2026 10:30:00 +0000");
  // CR and LF each become one space, hence the two spaces before "Bcc:". The text stays within the
  // subject and cannot start a header of its own.
  EXPECT_NE(datos.find("Subject: Estado  Bcc: otro@fuera.test\r\n"), std::string::npos);
  EXPECT_EQ(datos.find("\r\nBcc:"), std::string::npos);
  // A lone CR inside a body line becomes a space too, so one entry of the body stays one line.
  EXPECT_EQ(datos.substr(datos.find("\r\n\r\n")), "\r\n\r\nuno dos\r\n");
}

}  // namespace
}  // namespace platform
