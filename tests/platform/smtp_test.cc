#include "platform/smtp.h"

#include <gtest/gtest.h>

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
  m.body = {"primera", "", ".", "..dos puntos", "última"};
  return m;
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
    ServidorSmtpPrueba servidor("caja@bar.test", "s3creta");
    const SmtpResult r = MakeCurlSmtpSender()->Send(Mensaje(servidor.direccion(), c.auth));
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
    EXPECT_EQ(servidor.Conversacion().find("AUTH") != std::string::npos, con_login);
    if (con_login) {
      EXPECT_NE(servidor.Conversacion().find(c.metodo), std::string::npos);
    }
  }
}

TEST(SmtpTest, SeveralAddresseesAndAnAccentedSubject) {
  ServidorSmtpPrueba servidor("caja@bar.test", "s3creta");
  SmtpMessage m = Mensaje(servidor.direccion());
  m.to = " jefe@bar.test; socio@bar.test ,";
  m.subject = "Estado  Café";
  ASSERT_TRUE(MakeCurlSmtpSender()->Send(m).sent);
  const auto recibido = servidor.Mensajes().at(0);
  EXPECT_EQ(recibido.destinatarios, (std::vector<std::string>{"jefe@bar.test", "socio@bar.test"}));
  const std::string asunto = recibido.Cabecera("Subject");
  ASSERT_EQ(asunto.rfind("=?UTF-8?B?", 0), 0u) << asunto;
  EXPECT_EQ(ServidorSmtpPrueba::DecodificaBase64(asunto.substr(10, asunto.size() - 12)),
            "Estado  Café");
}

TEST(SmtpTest, FailuresAreReportedWithoutThePassword) {
  struct Caso {
    const char* nombre;
    bool servidor_en_marcha;
    SmtpMessage mensaje;
  };
  ServidorSmtpPrueba rechaza("caja@bar.test", "s3creta", true);
  SmtpMessage sin_destinatario = Mensaje(rechaza.direccion());
  sin_destinatario.to = " ; ";
  const Caso casos[] = {
      {"login refused", true, Mensaje(rechaza.direccion())},
      {"nobody listening", false,
       Mensaje("127.0.0.1:" + std::to_string(ServidorSmtpPrueba::PuertoLibre()))},
      {"no addressee", true, sin_destinatario},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const SmtpResult r = MakeCurlSmtpSender()->Send(c.mensaje);
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.error.find("s3creta"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(rechaza.Mensajes().empty());
}

TEST(SmtpTest, ServerAddressesAndHiddenSecrets) {
  EXPECT_EQ(SmtpUrl("mail.bar.test"), "smtp://mail.bar.test:25");
  EXPECT_EQ(SmtpUrl(" mail.bar.test:587 "), "smtp://mail.bar.test:587");
  EXPECT_EQ(SmtpUrl("smtps://mail.bar.test:465"), "smtps://mail.bar.test:465");
  EXPECT_EQ(HideSecret("a s3creta b s3creta", "s3creta"), "a **** b ****");
  EXPECT_EQ(HideSecret("aaaa", "a"), "****************");
  EXPECT_EQ(HideSecret("sin clave", ""), "sin clave");
}

TEST(SmtpTest, HeaderValuesStayOnOneLine) {
  SmtpMessage m = Mensaje("x");
  m.subject = "Estado\r\nBcc: otro@fuera.test";
  m.body = {"uno\rdos"};
  const std::string datos = SmtpPayload(m, "Tue, 15 Dec 2026 10:30:00 +0000");
  EXPECT_NE(datos.find("Subject: Estado  Bcc: otro@fuera.test\r\n"), std::string::npos);
  EXPECT_EQ(datos.find("\r\nBcc:"), std::string::npos);
  EXPECT_EQ(datos.substr(datos.find("\r\n\r\n")), "\r\n\r\nuno dos\r\n");
}

}  // namespace
}  // namespace platform
