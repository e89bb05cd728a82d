/*
 * Runs the real program and checks which requests its web door answers, over which addresses and
 * in which protocol. A test writes its settings into the installation's ini with Ajusta, starts
 * the program through PuertaWeb, waits in Escucha until the door is up, and then sends requests
 * whose headers, source address or completeness it controls. The verdict comes from HTTP statuses,
 * from the window state in the reply, from the program's log or from file modes. Settings have to
 * be written before PuertaWeb is built, and checks that lock an address out come after those that
 * still need it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"
#include "platform/web_crudo.h"

namespace {

using platform::ClienteCrudo;
using std::chrono::seconds;

// The raw body of one click on Command9. It is posted directly, so each case can pick its own
// headers and content type, and it shows its effect: the caption goes from "||" to ">".
const std::string kPausa =
    R"([{"form": "FrmVentasTactilSuper", "control": "Command9", "event": "click"}])";

// Saves one value in the installation's own ini. The tests call it before they construct
// PuertaWeb, so the value is in place when the program starts.
void Ajusta(InstalacionReal& inst, const std::string& nombre, const std::string& valor) {
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, nombre, valor);
}

// An IPv4 address of this computer beyond loopback; "" when it has none.
std::string DireccionExterior() {
  ifaddrs* lista = nullptr;
  std::string hallada;
  // A failed listing gives the same "" as a computer with no outside address, and callers then
  // skip their check from outside.
  if (getifaddrs(&lista) != 0) return hallada;
  for (ifaddrs* i = lista; i != nullptr && hallada.empty(); i = i->ifa_next) {
    // An interface without an address has a null ifa_addr, so the null test must come before the
    // family is read.
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    const in_addr a = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr;
    if ((ntohl(a.s_addr) >> 24) == 127) continue;
    char texto[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, texto, sizeof texto);
    hallada = texto;
  }
  // The entries belong to the list, so it is freed after the address has been copied into hallada
  // as text.
  freeifaddrs(lista);
  return hallada;
}

// Whether anything accepts a connection at address:port.
bool Acepta(const std::string& direccion, int puerto) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(puerto));
  inet_pton(AF_INET, direccion.c_str(), &a.sin_addr);
  // A completed connect is enough. No request is sent, so the answer depends on where the door
  // listens and not on any key.
  const bool si = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return si;
}

// The caption of Command9 in the sales window. A missing caption reads as "", which equals neither
// "||" nor ">", so it cannot pass for either state.
std::string Pausa(const Json& estado) {
  return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "Command9").value("caption", "");
}

// Joins the lines so one search covers the whole log. The newline after each keeps a searched
// phrase from matching across two entries.
std::string Todo(const std::vector<std::string>& lineas) {
  std::string todo;
  for (const std::string& l : lineas) todo += l + "\n";
  return todo;
}

TEST(PuertaAccesoReal, OnlyJsonEventsForThisDoorFromItsOwnPagesPressAKey) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); }, seconds(30));
  const std::string antes = Pausa(estado);
  // Pins the starting caption, so the ">" at the end can only mean that the click took effect.
  ASSERT_EQ(antes, "||") << estado.dump();
  httplib::Client& c = web.Cliente();
  const std::string propio = "http://127.0.0.1:" + std::to_string(web.Puerto());
  struct Caso {
    const char* nombre;
    httplib::Headers cabeceras;
    const char* tipo;
    int estado;
  };
  // The first three content types are those a browser form or simple script can send to another
  // site without asking first. The last two cases carry proper JSON, so the foreign Origin or Host
  // alone decides the status.
  const Caso casos[] = {
      {"text/plain, as any page may send", {}, "text/plain", 415},
      {"a form", {}, "application/x-www-form-urlencoded", 415},
      {"a form with files", {}, "multipart/form-data; boundary=x", 415},
      {"a foreign origin", {{"Origin", "http://till.evil.example"}}, "application/json", 403},
      {"a foreign host", {{"Host", "till.evil.example"}}, "application/json", 421},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    httplib::Result r = c.Post("/api/events", caso.cabeceras, kPausa, caso.tipo);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, caso.estado);
    // A refusal must not carry the window state either; "forms" is the key it would appear under.
    EXPECT_EQ(r->body.find("forms"), std::string::npos) << r->body;
  }
  // Nor is the state read for a page that re-points its own name here.
  httplib::Result r = c.Get("/api/forms", {{"Host", "till.evil.example"}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 421);
  EXPECT_EQ(r->body.find("forms"), std::string::npos);
  EXPECT_EQ(Pausa(web.Formularios()), antes) << "nothing pressed";
  // The door's own page presses it.
  r = c.Post("/api/events", {{"Origin", propio}}, kPausa, "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200) << r->body;
  EXPECT_EQ(Pausa(LeeJson(r->body)), ">");
}

TEST(PuertaAccesoReal, BeyondLoopbackWithoutAKeyTheDoorStaysOnLoopback) {
  InstalacionReal inst;
  Ajusta(inst, "DireccionWeb", "0.0.0.0");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  // A state read over loopback shows the door is serving; otherwise the refused outside connection
  // below would prove nothing.
  EXPECT_EQ(web.Formularios().value("version", 0) > 0, true);
  const std::string fuera = DireccionExterior();
  if (!fuera.empty()) {
    EXPECT_FALSE(Acepta(fuera, web.Puerto())) << fuera;
  }
  EXPECT_NE(Todo(inst.Log())
                .find("Ventanas en el navegador solo en 127.0.0.1: DireccionWeb "
                      "0.0.0.0 necesita ClaveWeb"),
            std::string::npos)
      << Todo(inst.Log());
}

TEST(PuertaAccesoReal, BeyondLoopbackEveryRequestNeedsTheKey) {
  InstalacionReal inst;
  const std::string clave = "tableta-4471-cocina";
  Ajusta(inst, "DireccionWeb", "0.0.0.0");
  Ajusta(inst, "ClaveWeb", clave);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  httplib::Client& c = web.Cliente();
  const auto estado = [&](const httplib::Headers& cabeceras) {
    httplib::Result r = c.Get("/api/forms", cabeceras);
    // No reply at all becomes -1, which matches no HTTP status, so a transport failure cannot pass
    // as a refusal.
    return r ? r->status : -1;
  };
  EXPECT_EQ(estado({}), 401);
  // The right key with one character added: matching its beginning is not enough.
  EXPECT_EQ(estado({{"Authorization", "Bearer " + clave + "x"}}), 401);
  EXPECT_EQ(estado({{"Authorization", "Bearer " + clave}}), 200);
  // The settings file that holds the key is its owner's only.
  EXPECT_EQ(std::filesystem::status(inst.carpeta() + "/ZupRestaurantes.ini").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The page's sign-in: a session cookie for the browser, never for its
  // scripts, nor for another site's requests.
  httplib::Result r = c.Post("/api/sesion", Json{{"clave", clave}}.dump(), "application/json");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  const std::string galleta = r->get_header_value("Set-Cookie");
  EXPECT_NE(galleta.find("HttpOnly"), std::string::npos) << galleta;
  EXPECT_NE(galleta.find("SameSite=Strict"), std::string::npos) << galleta;
  // A browser sends back just name=value, so the attributes from the first semicolon on are cut
  // off.
  EXPECT_EQ(estado({{"Cookie", galleta.substr(0, galleta.find(';'))}}), 200);
  // Reached at an address of this computer beyond loopback, with the key.
  const std::string fuera = DireccionExterior();
  if (!fuera.empty()) {
    httplib::Client lejos(fuera, web.Puerto());
    lejos.set_read_timeout(30, 0);
    httplib::Result l = lejos.Get("/api/forms");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->status, 401);
    l = lejos.Get("/api/forms", {{"Authorization", "Bearer " + clave}});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->status, 200);
  }
  // Wrong keys: a few are answered 401, then the address waits, whatever
  // it sends.
  std::vector<int> estados;
  // This comes last because it locks out the client's address: four tries get 401, the fifth and
  // sixth 429, and after that even the right key gets 429.
  for (int i = 0; i < 6; ++i) {
    estados.push_back(estado({{"Authorization", "Bearer intento-" + std::to_string(i)}}));
  }
  EXPECT_EQ(estados, (std::vector<int>{401, 401, 401, 401, 429, 429}));
  EXPECT_EQ(estado({{"Authorization", "Bearer " + clave}}), 429);
  // Neither the key nor a tried value is ever written.
  const std::string escrito = Todo(inst.Log()) + web.programa().Salida();
  // The log and the program's own output are searched together; "intento-" is the common start of
  // the six tried values.
  EXPECT_EQ(escrito.find(clave), std::string::npos);
  EXPECT_EQ(escrito.find("intento-"), std::string::npos);
}

TEST(PuertaAccesoReal, WithACertificateTheDoorSpeaksHttpsOnly) {
  InstalacionReal inst;
  const std::string certificado = inst.carpeta() + "/puerta.crt";
  const std::string clave = inst.carpeta() + "/puerta.key";
  // A self-signed certificate. The key has no passphrase (-nodes), so nobody is asked for one, and
  // the alternative names include the loopback address because the client below checks the host it
  // connects to.
  const SalidaPrograma hecho =
      EjecutaPrograma({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", clave,
                       "-out", certificado, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                      60);
  ASSERT_EQ(hecho.codigo, 0) << hecho.texto;
  Ajusta(inst, "CertificadoWeb", certificado);
  // Given as a bare file name while the certificate has its full path, so both ways of naming a
  // file are exercised.
  Ajusta(inst, "ClaveCertificadoWeb", "puerta.key");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  EXPECT_TRUE(web.Https());
  // The door's certificate is the one made here.
  httplib::Client seguro("https://127.0.0.1:" + std::to_string(web.Puerto()));
  // Being self-signed, the certificate is its own authority: verification fails if the door
  // presents a different one.
  seguro.set_ca_cert_path(certificado.c_str());
  seguro.enable_server_certificate_verification(true);
  seguro.set_read_timeout(30, 0);
  httplib::Result r = seguro.Get("/api/forms");
  ASSERT_TRUE(r) << httplib::to_string(r.error());
  EXPECT_EQ(r->status, 200);
  EXPECT_NE(r->body.find("\"forms\""), std::string::npos);
  // A browser that came once over HTTPS keeps to it; nothing keeps the state.
  EXPECT_EQ(r->get_header_value("Strict-Transport-Security"), "max-age=31536000");
  EXPECT_EQ(r->get_header_value("Cache-Control"), "no-store");
  r = seguro.Get("/");
  ASSERT_TRUE(r) << httplib::to_string(r.error());
  EXPECT_EQ(r->get_header_value("Strict-Transport-Security"), "max-age=31536000");
  // Plain HTTP gets nothing.
  httplib::Client claro("127.0.0.1", web.Puerto());
  claro.set_read_timeout(10, 0);
  r = claro.Get("/api/forms");
  // Either outcome is accepted, no reply or a reply without the state, since a TLS server may drop
  // a plain request or answer it with an error.
  EXPECT_TRUE(!r || r->body.find("\"forms\"") == std::string::npos);
}

// The mode bits of a path, as stat gives them.
mode_t Modo(const std::string& ruta) {
  struct stat s {};
  // The mask drops the file type and keeps the permission bits. A failed stat returns every bit
  // set, so a missing file fails the group and others check instead of passing it.
  return stat(ruta.c_str(), &s) == 0 ? s.st_mode & 07777 : 07777;
}

// A GET of the state from `desde` with the key `clave`: the HTTP status.
int EstadoDesde(int puerto, const char* desde, const std::string& clave) {
  // Binds the connection to `desde`, so one computer can appear as many clients. A failed
  // connection or a reply without a status line gives -1.
  ClienteCrudo c(puerto, desde);
  if (!c.Conectado()) return -1;
  // "Connection: close" makes the server end the connection after its reply, which is what
  // LeeHastaCierre waits for.
  c.Envia("GET /api/forms HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(puerto) +
          "\r\nAuthorization: Bearer " + clave + "\r\nConnection: close\r\n\r\n");
  const std::string r = c.LeeHastaCierre();
  // The prefix is nine characters long, so the number starts at offset 9: "HTTP/1.1 429 ..." gives
  // 429.
  return r.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(r.c_str() + 9) : -1;
}

TEST(PuertaAccesoReal, AKeyOfBlanksIsNoKeyAndTheCodesFilesAreTheOwnersOnly) {
  InstalacionReal inst;
  // Everyone may read them as the installation was copied.
  for (const char* f : {"/servidor", "/servidor/ZUPBASE.sqlite", "/ZupRestaurantes.ini",
                        "/ParametrosLocales.mdb"}) {
    // The folder also needs its execute bits, or the files inside could not be reached.
    chmod((inst.carpeta() + f).c_str(), std::string(f) == "/servidor" ? 0755 : 0644);
  }
  Ajusta(inst, "DireccionWeb", "0.0.0.0");
  Ajusta(inst, "ClaveWeb", " ");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_GT(web.Formularios().value("version", 0), 0);
  // Only loopback listens.
  const std::string fuera = DireccionExterior();
  if (!fuera.empty()) {
    EXPECT_FALSE(Acepta(fuera, web.Puerto())) << fuera;
  }
  const std::string log = Todo(inst.Log());
  EXPECT_NE(log.find("ClaveWeb no vale como clave (solo blancos): sin clave"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Ventanas en el navegador solo en 127.0.0.1: DireccionWeb 0.0.0.0 necesita "
                     "ClaveWeb"),
            std::string::npos)
      << log;
  // The database, its folder, the settings and the per-computer parameters:
  // nothing for the group or the others.
  for (const char* f : {"/servidor", "/servidor/ZUPBASE.sqlite", "/ZupRestaurantes.ini",
                        "/ParametrosLocales.mdb"}) {
    const mode_t modo = Modo(inst.carpeta() + f);
    // With 0644 the masked value is 044 and the check fails; with 0600 it is 0.
    EXPECT_EQ(modo & 077, 0u) << f << " " << std::oct << modo;
    // The owner must still be able to read; mode 0 would satisfy the previous check too.
    EXPECT_NE(modo & S_IRUSR, 0u) << f;
  }
  // The codes stay in the tables, as the suite's other stations read them.
  EXPECT_EQ(inst.Sql("SELECT Valor FROM Claves WHERE Codigo = 'C_CAJON'"), "4719\n");
}

TEST(PuertaAccesoReal, WrongKeysFromFiftyAddressesSlowThemTogetherButNotTheRightKey) {
  InstalacionReal inst;
  const std::string clave = "tableta-4471-cocina";
  Ajusta(inst, "DireccionWeb", "0.0.0.0");
  Ajusta(inst, "ClaveWeb", clave);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  // Beyond loopback without a certificate the door says the key travels in
  // clear.
  EXPECT_NE(Todo(inst.Log()).find("Ventanas en el navegador por HTTP sin cifrar en 0.0.0.0"),
            std::string::npos)
      << Todo(inst.Log());
  // A fresh address with the right key gets in before any guessing, so later refusals come from
  // the wrong keys and not from the setup.
  ASSERT_EQ(EstadoDesde(web.Puerto(), "127.0.3.200", clave), 200);
  // Four wrong keys each from fifty addresses, fewer than one address's
  // own lockout.
  std::vector<int> estados;
  // 4 rounds of 50 addresses make 200 wrong keys, each address trying once per round. Counted per
  // address alone, all 200 would be answered 401.
  for (int intento = 0; intento < 4; ++intento) {
    for (int a = 1; a <= 50; ++a) {
      const std::string desde = "127.0.3." + std::to_string(a);
      estados.push_back(EstadoDesde(web.Puerto(), desde.c_str(), "intento-" + std::to_string(a)));
    }
  }
  int no_autorizadas = 0;
  int rechazadas = 0;
  for (int e : estados) {
    no_autorizadas += e == 401;
    rechazadas += e == 429;
  }
  EXPECT_LE(no_autorizadas, 20) << "wrong keys are counted across addresses";
  // The two counts must add up to 200, so no try was let in and none went unanswered.
  EXPECT_EQ(no_autorizadas + rechazadas, 200);
  // The right key is let in meanwhile, from a new address and from the
  // till's own client; an address that guessed waits.
  EXPECT_EQ(EstadoDesde(web.Puerto(), "127.0.3.201", clave), 200);
  EXPECT_EQ(EstadoDesde(web.Puerto(), "127.0.0.1", clave), 200);
  // This address is among the fifty that guessed, while 201 above lies outside their range.
  EXPECT_EQ(EstadoDesde(web.Puerto(), "127.0.3.7", clave), 429);
  EXPECT_EQ(Todo(inst.Log()).find("intento-"), std::string::npos);
}

TEST(PuertaAccesoReal, FortyAddressesHoldingEveryConnectionLeaveTheTillsOwnClientIn) {
  InstalacionReal inst;
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_GT(web.Formularios().value("version", 0), 0);
  const std::string host = "Host: 127.0.0.1:" + std::to_string(web.Puerto()) + "\r\n";
  // Holds the clients until the test ends, so their connections stay open during the requests
  // below.
  std::vector<std::unique_ptr<ClienteCrudo>> retenidos;
  for (int a = 1; a <= 40; ++a) {
    const std::string desde = "127.0.6." + std::to_string(a);
    for (int k = 0; k < 16; ++k) {
      retenidos.push_back(std::make_unique<ClienteCrudo>(web.Puerto(), desde.c_str(), 2));
      // 40 addresses with 16 connections each make 640 attempts. One that is not accepted is
      // simply left idle, as the door may limit how many it takes.
      if (retenidos.back()->Conectado()) {
        // The last header has no line end and no blank line follows, so the request stays
        // incomplete and the server is left waiting for the rest.
        retenidos.back()->Envia("GET /api/forms HTTP/1.1\r\n" + host + "X-Lento: ");
      }
    }
  }
  httplib::Client& c = web.Cliente();
  // Bounds the wait, so a client left without service fails the test instead of hanging it.
  c.set_read_timeout(10, 0);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    httplib::Result r = c.Get("/api/forms");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
}

}  // namespace
