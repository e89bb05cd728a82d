#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/web_crudo.h"

namespace {

using platform::ClienteCrudo;

const std::string kClave = "tableta-4471-cocina";

// A whole request to the door at `puerto` from `desde`, with `cabeceras`
// and a JSON body when given; the whole answer.
std::string Pide(int puerto, const char* desde, const std::string& metodo, const std::string& ruta,
                 const std::string& cabeceras = "", const std::string& cuerpo = "") {
  ClienteCrudo c(puerto, desde);
  if (!c.Conectado()) return "";
  std::string peticion = metodo + " " + ruta +
                         " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(puerto) + "\r\n" +
                         cabeceras + "Connection: close\r\n";
  if (!cuerpo.empty()) {
    peticion +=
        "Content-Type: application/json\r\nContent-Length: " + std::to_string(cuerpo.size()) +
        "\r\n";
  }
  c.Envia(peticion + "\r\n" + cuerpo);
  return c.LeeHastaCierre();
}

// The value of a header of an answer; "" when absent.
std::string Cabecera(const std::string& respuesta, const std::string& nombre) {
  const size_t at = respuesta.find("\r\n" + nombre + ": ");
  if (at == std::string::npos || at > respuesta.find("\r\n\r\n")) return "";
  const size_t desde = at + nombre.size() + 4;
  return respuesta.substr(desde, respuesta.find("\r\n", desde) - desde);
}

std::string Cuerpo(const std::string& respuesta) {
  const size_t at = respuesta.find("\r\n\r\n");
  return at == std::string::npos ? "" : respuesta.substr(at + 4);
}

// The state with that key as Bearer: the status.
int ConClave(int puerto, const char* desde, const std::string& clave) {
  return ClienteCrudo::Estado(
      Pide(puerto, desde, "GET", "/api/forms", "Authorization: Bearer " + clave + "\r\n"));
}

// Signs in with the key as the page does: the "Cookie: name=token" header
// line of the session, "" when refused.
std::string Entra(int puerto, const char* desde = "127.0.0.1") {
  const std::string r =
      Pide(puerto, desde, "POST", "/api/sesion", "", Json{{"clave", kClave}}.dump());
  if (ClienteCrudo::Estado(r) != 200) return "";
  const std::string fija = Cabecera(r, "Set-Cookie");
  return "Cookie: " + fija.substr(0, fija.find(';')) + "\r\n";
}

// The program with the key, its door on every address.
void ConClaveWeb(InstalacionReal& inst) {
  inst.Ajusta("DireccionWeb", "0.0.0.0");
  inst.Ajusta("ClaveWeb", kClave);
}

TEST(PuertaSesionReal, TwentyWrongKeysFromAnotherAddressLeaveTheRightKeyIn) {
  InstalacionReal inst;
  ConClaveWeb(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const int puerto = web.Puerto();
  std::vector<int> estados;
  for (int i = 0; i < 20; ++i) {
    estados.push_back(ConClave(puerto, "127.0.0.2", "intento-" + std::to_string(i)));
  }
  std::vector<int> esperados(20, 429);
  std::fill(esperados.begin(), esperados.begin() + 4, 401);
  EXPECT_EQ(estados, esperados);
  // The right key signs in from the till's own client and from another
  // address, as a program and as the page.
  EXPECT_EQ(ConClave(puerto, "127.0.0.1", kClave), 200);
  EXPECT_EQ(ConClave(puerto, "127.0.0.3", kClave), 200);
  for (const char* desde : {"127.0.0.1", "127.0.0.3"}) {
    SCOPED_TRACE(desde);
    const std::string galleta = Entra(puerto, desde);
    ASSERT_NE(galleta, "");
    EXPECT_EQ(ClienteCrudo::Estado(Pide(puerto, desde, "GET", "/api/forms", galleta)), 200);
  }
  // The address that guessed waits for its next try, and is told how long.
  const std::string espera =
      Pide(puerto, "127.0.0.2", "POST", "/api/sesion", "", Json{{"clave", kClave}}.dump());
  EXPECT_EQ(ClienteCrudo::Estado(espera), 429) << espera;
  const int segundos = std::atoi(Cabecera(espera, "Retry-After").c_str());
  EXPECT_GE(segundos, 1) << espera;
  EXPECT_LE(segundos, 60) << espera;
}

TEST(PuertaSesionReal, ASessionIdlePastItsTimeAsksForTheKeyAgainAsDoesSigningOut) {
  InstalacionReal inst;
  ConClaveWeb(inst);
  inst.Ajusta("SegundosSesionWeb", "2");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const int puerto = web.Puerto();
  std::string galleta = Entra(puerto);
  ASSERT_NE(galleta, "");
  EXPECT_NE(galleta.find("zov_sesion_" + std::to_string(puerto) + "="), std::string::npos);
  const std::string estado = Pide(puerto, "127.0.0.1", "GET", "/api/forms", galleta);
  EXPECT_EQ(ClienteCrudo::Estado(estado), 200);
  EXPECT_EQ(Cabecera(estado, "Cache-Control"), "no-store") << estado;
  // Used within its time it holds on; idle past it, it is gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(ClienteCrudo::Estado(Pide(puerto, "127.0.0.1", "GET", "/api/forms", galleta)), 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_EQ(ClienteCrudo::Estado(Pide(puerto, "127.0.0.1", "GET", "/api/forms", galleta)), 401);
  EXPECT_EQ(Cuerpo(Pide(puerto, "127.0.0.1", "GET", "/api/sesion", galleta)),
            R"({"clave":true,"sesion":false})");
  // Signing out ends a session at once.
  galleta = Entra(puerto);
  ASSERT_NE(galleta, "");
  EXPECT_EQ(Cuerpo(Pide(puerto, "127.0.0.1", "GET", "/api/sesion", galleta)),
            R"({"clave":true,"sesion":true})");
  const std::string fuera = Pide(puerto, "127.0.0.1", "DELETE", "/api/sesion", galleta);
  EXPECT_EQ(ClienteCrudo::Estado(fuera), 200) << fuera;
  EXPECT_NE(Cabecera(fuera, "Set-Cookie").find("Max-Age=0"), std::string::npos) << fuera;
  EXPECT_EQ(ClienteCrudo::Estado(Pide(puerto, "127.0.0.1", "GET", "/api/forms", galleta)), 401);
}

TEST(PuertaSesionReal, TwoTillsSessionsInOneBrowserBothHold) {
  InstalacionReal caja1;
  InstalacionReal caja2;
  caja1.Ajusta("ClaveWeb", kClave);
  caja2.Ajusta("ClaveWeb", kClave);
  PuertaWeb web1(caja1);
  PuertaWeb web2(caja2);
  ASSERT_TRUE(web1.Escucha());
  ASSERT_TRUE(web2.Escucha());
  const std::string g1 = Entra(web1.Puerto());
  const std::string g2 = Entra(web2.Puerto());
  ASSERT_NE(g1, "");
  ASSERT_NE(g2, "");
  EXPECT_NE(g1.substr(0, g1.find('=')), g2.substr(0, g2.find('='))) << g1 << g2;
  // A browser sends every cookie of 127.0.0.1 to every port: both at once.
  const std::string ambas =
      "Cookie: " + g1.substr(8, g1.size() - 10) + "; " + g2.substr(8, g2.size() - 10) + "\r\n";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ClienteCrudo::Estado(Pide(web1.Puerto(), "127.0.0.1", "GET", "/api/forms", ambas)),
              200);
    EXPECT_EQ(ClienteCrudo::Estado(Pide(web2.Puerto(), "127.0.0.1", "GET", "/api/forms", ambas)),
              200);
  }
  // Signing out of one till leaves the other's session.
  EXPECT_EQ(ClienteCrudo::Estado(Pide(web1.Puerto(), "127.0.0.1", "DELETE", "/api/sesion", ambas)),
            200);
  EXPECT_EQ(ClienteCrudo::Estado(Pide(web1.Puerto(), "127.0.0.1", "GET", "/api/forms", ambas)),
            401);
  EXPECT_EQ(ClienteCrudo::Estado(Pide(web2.Puerto(), "127.0.0.1", "GET", "/api/forms", ambas)),
            200);
}

}  // namespace
