#include "platform/web_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"

namespace platform {
namespace {

TEST(WebAccessTest, OnlyTheDoorsOwnNamesAndOriginsAreTaken) {
  struct Caso {
    const char* direccion;
    bool tls;
    int puerto;
    const char* host;
    bool vale;
  };
  const Caso casos[] = {
      {"127.0.0.1", false, 8080, "127.0.0.1:8080", true},
      {"127.0.0.1", false, 8080, "LOCALHOST:8080", true},
      {"127.0.0.1", false, 8080, "[::1]:8080", true},
      {"127.0.0.1", false, 8080, "127.0.0.1", false},
      {"127.0.0.1", false, 8080, "127.0.0.1:8081", false},
      {"127.0.0.1", false, 8080, "till.evil.example:8080", false},
      {"127.0.0.1", false, 8080, "127.0.0.1.evil.example:8080", false},
      {"127.0.0.1", false, 8080, "", false},
      {"127.0.0.1", false, 80, "localhost", true},
      {"127.0.0.1", true, 443, "localhost", true},
      {"127.0.0.1", true, 80, "localhost", false},
      {"192.168.1.20", false, 8080, "192.168.1.20:8080", true},
      {"192.168.1.20", false, 8080, "192.168.1.21:8080", false},
      {"fe80::1", false, 8080, "[fe80::1]:8080", true},
  };
  VirtualClock reloj(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.direccion) + " " + c.host);
    WebAccess acceso(c.direccion, c.tls, "", reloj);
    acceso.SetPort(c.puerto);
    EXPECT_EQ(acceso.HostAllowed(c.host), c.vale);
    const std::string esquema = c.tls ? "https://" : "http://";
    EXPECT_EQ(acceso.OriginAllowed(esquema + c.host), c.vale && *c.host != '\0');
    EXPECT_FALSE(acceso.OriginAllowed((c.tls ? "http://" : "https://") + std::string(c.host)));
  }
  WebAccess acceso("127.0.0.1", false, "", reloj);
  acceso.SetPort(8080);
  EXPECT_TRUE(acceso.OriginAllowed("")) << "no Origin: not a page elsewhere";
  EXPECT_FALSE(acceso.OriginAllowed("null"));
  EXPECT_FALSE(acceso.OriginAllowed("http://127.0.0.1:8080/ruta"));
}

TEST(WebAccessTest, SecretsCompareWhole) {
  EXPECT_TRUE(SameSecret("clave", "clave"));
  EXPECT_TRUE(SameSecret("", ""));
  for (const char* otra : {"clavE", "clav", "claves", "", "xlave"}) {
    SCOPED_TRACE(otra);
    EXPECT_FALSE(SameSecret("clave", otra));
    EXPECT_FALSE(SameSecret(otra, "clave"));
  }
}

using V = WebAccess::Verdict;

// The cookie pair ("name=token") of a Set-Cookie value.
std::string Par(const std::string& galleta) { return galleta.substr(0, galleta.find(';')); }

TEST(WebAccessTest, WrongKeysSlowTheAddressThatSendsThemOnly) {
  VirtualClock reloj(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  WebAccess acceso("0.0.0.0", false, "secreta-de-la-sala", reloj);
  acceso.SetPort(8080);
  EXPECT_EQ(acceso.Check("10.0.0.5", "", ""), V::kNoKey);
  EXPECT_EQ(acceso.Check("10.0.0.5", "Basic c2VjcmV0YQ==", ""), V::kNoKey);
  for (int i = 1; i < WebAccess::kTries; ++i) {
    EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer mala", ""), V::kWrongKey);
  }
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer mala", ""), V::kLockedOut);
  // Its next key is not judged yet, the right one neither: a wait that let
  // the right key through would tell every guess at once.
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer secreta-de-la-sala", ""), V::kLockedOut);
  std::string galleta;
  EXPECT_EQ(acceso.OpenSession("10.0.0.5", "secreta-de-la-sala", galleta), V::kLockedOut);
  EXPECT_EQ(galleta, "");
  EXPECT_EQ(acceso.SecondsToWait("10.0.0.5"), WebAccess::kWindowMs / WebAccess::kTries / 1000);
  // Every other address, and the till's own client, go in with the key.
  EXPECT_EQ(acceso.Check("10.0.0.6", "bearer secreta-de-la-sala", ""), V::kIn);
  EXPECT_EQ(acceso.Check("127.0.0.1", "Bearer secreta-de-la-sala", ""), V::kIn);
  // Slowed, not shut out: one key judged every so often, the right one let
  // in then; a wrong one puts the next off again.
  reloj.Advance(WebAccess::kWindowMs / WebAccess::kTries);
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer otra", ""), V::kLockedOut);
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer secreta-de-la-sala", ""), V::kLockedOut);
  reloj.Advance(WebAccess::kWindowMs / WebAccess::kTries);
  ASSERT_EQ(acceso.OpenSession("10.0.0.5", "secreta-de-la-sala", galleta), V::kIn);
  // The right key forgets the address's wrong ones.
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer otra", ""), V::kWrongKey);
  // A session: its cookie lets in from anywhere, a made-up one does not.
  EXPECT_EQ(acceso.Check("10.0.0.7", "", "a=1; " + Par(galleta)), V::kIn);
  EXPECT_EQ(acceso.Check("10.0.0.7", "", acceso.CookieName() + "=00"), V::kNoKey);
}

TEST(WebAccessTest, AStormOfWrongKeysFromOtherAddressesNeverShutsTheRightKeyOut) {
  VirtualClock reloj(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  const std::string clave = "secreta-de-la-barra";
  WebAccess acceso("0.0.0.0", false, clave, reloj);
  acceso.SetPort(8080);
  // One wrong key every three seconds, each from an address of its own.
  for (int a = 1; a <= WebAccess::kTriesAll; ++a) {
    SCOPED_TRACE(a);
    const V visto = acceso.Check("10.0.0." + std::to_string(a), "Bearer mala", "");
    EXPECT_EQ(visto, a < WebAccess::kTriesAll ? V::kWrongKey : V::kLockedOut);
    reloj.Advance(3000);
  }
  // The right key goes in from a new address, from the till's own client
  // and from an address that sent one wrong key before the storm.
  std::string galleta;
  EXPECT_EQ(acceso.OpenSession("10.0.1.1", clave, galleta), V::kIn);
  EXPECT_EQ(acceso.Check("127.0.0.1", "Bearer " + clave, ""), V::kIn);
  EXPECT_EQ(acceso.Check("::1", "Bearer " + clave, ""), V::kIn);
  EXPECT_EQ(acceso.Check("10.0.0.3", "Bearer " + clave, ""), V::kIn);
  // Meanwhile one wrong key is an address's guess for the minute.
  EXPECT_EQ(acceso.Check("10.0.2.1", "Bearer mala", ""), V::kLockedOut);
  EXPECT_EQ(acceso.SecondsToWait("10.0.2.1"), WebAccess::kWindowMs / 1000);
  EXPECT_EQ(acceso.Check("10.0.2.1", "Bearer " + clave, ""), V::kLockedOut);
  // ... but never the till's own client's, nor a session's.
  EXPECT_EQ(acceso.Check("127.0.0.1", "Bearer mala", ""), V::kWrongKey);
  EXPECT_EQ(acceso.Check("127.0.0.1", "Bearer " + clave, ""), V::kIn);
  EXPECT_EQ(acceso.Check("10.0.0.20", "", Par(galleta)), V::kIn);
  // What the attacker gains: fifty addresses guessing every second for a
  // minute have about one guess judged each.
  int juzgadas = 0;
  for (int s = 0; s < 60; ++s) {
    for (int a = 1; a <= 50; ++a) {
      const std::string desde = "10.0.3." + std::to_string(a);
      const int antes = acceso.SecondsToWait(desde);
      const V visto = acceso.Check(desde, "Bearer mala-" + std::to_string(s), "");
      juzgadas += visto == V::kWrongKey || acceso.SecondsToWait(desde) > antes;
    }
    reloj.Advance(1000);
  }
  EXPECT_LE(juzgadas, 50 * 2) << "of 3000 guesses";
  // The storm over, an address has its few tries again.
  reloj.Advance(WebAccess::kWindowMs);
  EXPECT_EQ(acceso.Check("10.0.4.1", "Bearer mala", ""), V::kWrongKey);
}

TEST(WebAccessTest, ASessionEndsAfterItsIdleTimeOrWhenItSignsOut) {
  VirtualClock reloj(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  const std::string clave = "secreta-de-la-terraza";
  constexpr int64_t kOcioso = 10 * 60 * 1000;
  WebAccess acceso("0.0.0.0", false, clave, reloj, kOcioso);
  acceso.SetPort(8080);
  std::string galleta;
  ASSERT_EQ(acceso.OpenSession("10.0.0.5", clave, galleta), V::kIn);
  const std::string par = Par(galleta);
  // Each use starts its time again; asking whether it holds does not.
  for (int i = 0; i < 3; ++i) {
    reloj.Advance(kOcioso - 1000);
    EXPECT_EQ(acceso.Check("10.0.0.5", "", par), V::kIn) << i;
  }
  reloj.Advance(kOcioso - 1000);
  EXPECT_TRUE(acceso.HoldsSession(par));
  reloj.Advance(1000);
  EXPECT_FALSE(acceso.HoldsSession(par));
  EXPECT_EQ(acceso.Check("10.0.0.5", "", par), V::kNoKey);
  // Signing out ends that session only, and tells the browser to forget it.
  std::string otra;
  ASSERT_EQ(acceso.OpenSession("10.0.0.5", clave, galleta), V::kIn);
  ASSERT_EQ(acceso.OpenSession("10.0.0.6", clave, otra), V::kIn);
  const std::string olvida = acceso.CloseSession("x=1; " + Par(galleta));
  EXPECT_EQ(olvida.rfind(acceso.CookieName() + "=;", 0), 0u) << olvida;
  EXPECT_NE(olvida.find("Max-Age=0"), std::string::npos) << olvida;
  EXPECT_EQ(acceso.Check("10.0.0.5", "", Par(galleta)), V::kNoKey);
  EXPECT_EQ(acceso.Check("10.0.0.6", "", Par(otra)), V::kIn);
  // A program started again (a new door) knows none.
  WebAccess otra_vez("0.0.0.0", false, clave, reloj, kOcioso);
  otra_vez.SetPort(8080);
  EXPECT_EQ(otra_vez.Check("10.0.0.6", "", Par(otra)), V::kNoKey);
}

TEST(WebAccessTest, EachDoorNamesItsCookieForItsPort) {
  VirtualClock reloj(DateTime::FromCivil(2026, 12, 15, 12, 0, 0));
  const std::string clave = "secreta-de-la-cocina";
  WebAccess caja1("127.0.0.1", false, clave, reloj);
  WebAccess caja2("127.0.0.1", true, clave, reloj);
  caja1.SetPort(8080);
  caja2.SetPort(8081);
  EXPECT_EQ(caja1.CookieName(), "zov_sesion_8080");
  EXPECT_EQ(caja2.CookieName(), "zov_sesion_8081");
  std::string g1;
  std::string g2;
  ASSERT_EQ(caja1.OpenSession("127.0.0.1", clave, g1), V::kIn);
  ASSERT_EQ(caja2.OpenSession("127.0.0.1", clave, g2), V::kIn);
  EXPECT_EQ(g1.rfind("zov_sesion_8080=", 0), 0u) << g1;
  EXPECT_EQ(g1.find("Secure"), std::string::npos) << g1;
  EXPECT_NE(g2.find("; Secure"), std::string::npos) << g2;
  // One browser sends both cookies to both: each door takes its own.
  const std::string ambas = Par(g1) + "; " + Par(g2);
  EXPECT_EQ(caja1.Check("127.0.0.1", "", ambas), V::kIn);
  EXPECT_EQ(caja2.Check("127.0.0.1", "", ambas), V::kIn);
  // A token under the other door's name is none.
  const std::string cambiada = "zov_sesion_8081" + Par(g1).substr(Par(g1).find('='));
  EXPECT_EQ(caja1.Check("127.0.0.1", "", cambiada), V::kNoKey);
}

TEST(WebAccessTest, BlanksShortKeysAndPaddedKeysAreNoKey) {
  struct Caso {
    const char* clave;
    bool vale;
  };
  const Caso casos[] = {{"", false},
                        {" ", false},
                        {"\t  \t", false},
                        {"  tableta-barra-7", false},
                        {"tableta-barra-7 ", false},
                        {"corta-11chr", false},
                        {"justo-12chrs", true},
                        {"tableta barra 7", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("\"") + c.clave + "\"");
    const std::string fallo = WebKeyFault(c.clave);
    EXPECT_EQ(fallo.empty(), c.vale) << fallo;
    if (!std::string(c.clave).empty() && std::string(c.clave) != " ") {
      EXPECT_EQ(fallo.find(c.clave), std::string::npos) << "never quotes the key";
    }
  }
}

}  // namespace
}  // namespace platform
