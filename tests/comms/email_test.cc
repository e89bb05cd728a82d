/*
 * Sends the lines queued in EstadoCorreo by showing the FrmEmail window, and checks what an SMTP
 * server run by the test received. The fixture's account starts out on a port with no listener, so
 * a test has to call Apunta or UsaServidor before Activa if a server is to be reached. Text that
 * could not be sent is expected in EmailPendiente.txt, and the next message that goes out carries
 * it in front of its own lines and removes the file. Failures are read back from the daily log.
 */
#include "comms/email.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/diseno_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/ajustes_instalacion.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/registro.h"
#include "masterdata/maestros_prueba.h"
#include "platform/servidor_smtp_prueba.h"
#include "platform/settings_store.h"
#include "salesrules/estado_caja_email.h"

namespace {

namespace fs = std::filesystem;
using Lineas = std::vector<std::string>;

const char kClave[] = "Cl4veSecreta";

// The e-mail window of an installation whose mail account points at a
// test server on loopback (or at a port where nobody listens).
class EmailTest : public ::testing::Test {
 protected:
  EmailTest() {
    AjustesDispositivosGlobales& cuenta = p().Parte<AjustesDispositivosGlobales>();
    cuenta.MailUser = "caja@bar.test";
    cuenta.MailClave = kClave;
    cuenta.MailTipoAuto = "3";
    cuenta.MailDestinatario = "jefe@bar.test";
    Apunta("127.0.0.1:" + std::to_string(ServidorSmtpPrueba::PuertoLibre()));
    // The queue at rest is one empty line, not an empty vector: Encola adds after it, and a
    // successful send is expected to leave just that line again.
    p().Parte<EstadoCorreo>().LineasEmail.assign(1, "");
  }
  Programa& p() { return base_.p(); }
  void Apunta(const std::string& servidor) {
    p().Parte<AjustesDispositivosGlobales>().MailServi = servidor;
  }
  // The account points at the test server, whose certificate the sender
  // trusts.
  void UsaServidor(const ServidorSmtpPrueba& servidor) {
    Apunta(servidor.direccion());
    p().Parte<CorreoSaliente>().Servidor = platform::MakeCurlSmtpSender(servidor.Certificado());
  }
  // Lines of several calls pile up until a send, while the subject is replaced, so the last call's
  // subject wins.
  void Encola(const Lineas& lineas, const std::string& asunto) {
    Lineas& cola = p().Parte<EstadoCorreo>().LineasEmail;
    cola.insert(cola.end(), lineas.begin(), lineas.end());
    p().Parte<EstadoCorreo>().AsuntoEmail = asunto;
  }
  // No user action is scripted: showing the window is what makes it send, and the call comes back
  // when the attempt is over, whether it worked or not.
  void Activa() { p().Parte<AnfitrionDialogos>().MuestraModal("FrmEmail"); }
  std::string Pendiente() { return LeerTodo(base_.prueba().Fichero("EmailPendiente.txt")); }
  bool HayPendiente() { return fs::exists(base_.prueba().Fichero("EmailPendiente.txt")); }

  BaseMaestros base_;
};

TEST_F(EmailTest, TheCashReportGoesOutWithItsSubject) {
  ServidorSmtpPrueba servidor("caja@bar.test", kClave);
  UsaServidor(servidor);
  p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, "NombreNegocio", "Bar Prueba");
  p().Parte<AjustesSistema>().CarpetaEmail = RutaAplicacion(p()) + "\\correo";
  base_.Ejecuta("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES (1, 'Barra')");
  base_.Ejecuta(
      "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES "
      "('CON', 'Contado', 'S', 1)");
  base_.Ejecuta(
      "INSERT INTO VentasSinZeta (Documento, Tipo, Caja, Z, FormaPago, Importe) VALUES "
      "('T1', 'T', 1, 0, 'CON', 12.5)");
  imprimirEmailTodasCajas(p(), 10);
  // Copied before Activa, because the send puts the queue back to its resting state; begin() + 1
  // leaves out the empty first line.
  const Lineas informe(p().Parte<EstadoCorreo>().LineasEmail.begin() + 1,
                       p().Parte<EstadoCorreo>().LineasEmail.end());
  // An ASSERT, since informe[0] is read further down and must exist.
  ASSERT_EQ(informe.size(), 6u);

  Activa();
  const auto mensajes = servidor.Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].Cabecera("Subject"), "Estado  Bar Prueba 15/12/2026 10:30:00");
  EXPECT_EQ(mensajes[0].destinatarios, Lineas{"jefe@bar.test"});
  EXPECT_EQ(mensajes[0].remitente, "caja@bar.test");
  EXPECT_EQ(mensajes[0].usuario, "caja@bar.test");
  EXPECT_TRUE(mensajes[0].cifrado);
  EXPECT_EQ(mensajes[0].Cuerpo(), informe);
  EXPECT_EQ(informe[0], "martes 15 diciembre 26349 10:30:00");
  EXPECT_FALSE(HayPendiente());
  EXPECT_EQ(p().Parte<EstadoCorreo>().LineasEmail, Lineas{""});
  EXPECT_EQ(p().Pantalla().FindForm("FrmEmail"), nullptr);
}

TEST_F(EmailTest, TextThatCouldNotGoWaitsAndGoesOutOnceWithTheNextMessage) {
  // No server is up yet, so this send fails. The lines must leave the queue for the file, or the
  // later body would hold "uno" twice.
  Encola({"uno", "dos con acento: sábado"}, "Primero");
  Activa();
  // The file holds one byte per accented letter (á is E1) and CRLF line ends. The literal is cut
  // after \xE1 because a hex escape takes in all the hex digits that follow it, and b, a and d are
  // hex digits.
  EXPECT_EQ(Pendiente(),
            "uno\r\ndos con acento: s\xE1"
            "bado\r\n");
  const Lineas log = base_.Log();
  ASSERT_EQ(log.size(), 1u);
  // rfind from position 0 can only match at the start, so this is a prefix test; the reason that
  // follows depends on the failure.
  EXPECT_EQ(log[0].rfind("Error al enviar email ", 0), 0u) << log[0];

  ServidorSmtpPrueba servidor("caja@bar.test", kClave);
  UsaServidor(servidor);
  Encola({"tres"}, "Segundo");
  Activa();
  ASSERT_EQ(servidor.Mensajes().size(), 1u);
  EXPECT_EQ(servidor.Mensajes()[0].Cabecera("Subject"), "Segundo");
  // Pending text first, then a blank line, four dashes, a blank line and the new text. The accent
  // has to come back from the one-byte file as it was queued, and the subject is the new message's
  // alone.
  EXPECT_EQ(servidor.Mensajes()[0].Cuerpo(),
            (Lineas{"uno", "dos con acento: sábado", "", "----", "", "tres"}));
  EXPECT_FALSE(HayPendiente());

  // Nothing new and nothing pending: nothing goes out again.
  Activa();
  EXPECT_EQ(servidor.Mensajes().size(), 1u);
}

TEST_F(EmailTest, ThePasswordNeverReachesTheDailyLog) {
  ServidorSmtpPrueba rechaza("caja@bar.test", kClave, true);
  // LOGIN, PLAIN and any, in that order, so the password is looked for in the log after each way
  // of sending it.
  for (const char* tipo : {"3", "2", "0"}) {
    SCOPED_TRACE(tipo);
    p().Parte<AjustesDispositivosGlobales>().MailTipoAuto = tipo;
    UsaServidor(rechaza);
    Encola({std::string("linea ") + tipo}, "Estado");
    Activa();
    // The server did see it (and echoed it in its refusal).
    EXPECT_NE(rechaza.Conversacion().find("AUTH"), std::string::npos);
  }
  EXPECT_TRUE(rechaza.Mensajes().empty());
  const std::string log = base_.prueba().TextoLog();
  EXPECT_NE(log.find("Error al enviar email "), std::string::npos);
  // The server's refusal, which repeated the password, is in the log.
  EXPECT_NE(log.find("535 Credenciales rechazadas"), std::string::npos) << log;
  // This check counts only together with the two before it: they show that the refusal was logged,
  // so the password was taken out of its text and is not missing merely because nothing was
  // written.
  EXPECT_EQ(log.find(kClave), std::string::npos) << log;
  // Each failed round adds to the file instead of replacing it: three texts in the order they were
  // queued, with a separator between two texts and none after the last.
  EXPECT_EQ(Pendiente(), "linea 3\r\n\r\n----\r\n\r\nlinea 2\r\n\r\n----\r\n\r\nlinea 0\r\n");
}

TEST_F(EmailTest, AServerWithoutTlsIsRefusedAndNeverSeesThePassword) {
  ServidorSmtpPrueba servidor("caja@bar.test", kClave, false,
                              ServidorSmtpPrueba::Cifrado::kNinguno);
  // Only the address is set and the program's own sender stays in place: a server without
  // encryption has no certificate to trust.
  Apunta(servidor.direccion());
  Encola({"uno"}, "Estado");
  Activa();
  EXPECT_TRUE(servidor.Mensajes().empty());
  // The login command never appears in the conversation, so the sender gave up before offering any
  // credentials.
  EXPECT_EQ(servidor.Conversacion().find("AUTH"), std::string::npos) << servidor.Conversacion();
  EXPECT_EQ(base_.Log(), Lineas{std::string("Error al enviar email ") + platform::kSmtpNoTls});
  EXPECT_EQ(base_.prueba().TextoLog().find(kClave), std::string::npos);
  // The message waits for a server that can take it.
  EXPECT_EQ(Pendiente(), "uno\r\n");
}

TEST_F(EmailTest, TheAccountTypeChoosesTheLogin) {
  struct Caso {
    const char* tipo;
    platform::SmtpAuth auth;
  };
  // The last two cases are the fallback: an empty or unknown type logs in as type 3 does.
  const Caso casos[] = {{"1", platform::SmtpAuth::kNone},  {"0", platform::SmtpAuth::kAny},
                        {"2", platform::SmtpAuth::kPlain}, {"3", platform::SmtpAuth::kLogin},
                        {"", platform::SmtpAuth::kLogin},  {"9", platform::SmtpAuth::kLogin}};
  for (const Caso& c : casos) EXPECT_EQ(AutenticacionCorreo(c.tipo), c.auth) << c.tipo;
}

TEST_F(EmailTest, TheWindowShowsOnThePageAndCarriesTheSubject) {
  FrmEmail ventana(p());
  EXPECT_EQ(ventana.Caption(), "Email");
  EXPECT_EQ(FallosDiseno(ventana), Lineas{});
  // The subject lives in EstadoCorreo and not in the window, so it is checked both ways: set
  // through the window and read from the state, then the reverse.
  ventana.SetAsuntoEmail("Estado  Bar");
  EXPECT_EQ(p().Parte<EstadoCorreo>().AsuntoEmail, "Estado  Bar");
  p().Parte<EstadoCorreo>().AsuntoEmail = "Otro";
  EXPECT_EQ(ventana.AsuntoEmail(), "Otro");
}

}  // namespace
