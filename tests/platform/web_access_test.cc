#include "platform/web_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.direccion) + " " + c.host);
    WebAccess acceso(c.direccion, c.tls, "");
    acceso.SetPort(c.puerto);
    EXPECT_EQ(acceso.HostAllowed(c.host), c.vale);
    const std::string esquema = c.tls ? "https://" : "http://";
    EXPECT_EQ(acceso.OriginAllowed(esquema + c.host), c.vale && *c.host != '\0');
    EXPECT_FALSE(acceso.OriginAllowed((c.tls ? "http://" : "https://") + std::string(c.host)));
  }
  WebAccess acceso("127.0.0.1", false, "");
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

TEST(WebAccessTest, WrongKeysLockAnAddressOutForAWhile) {
  WebAccess acceso("0.0.0.0", false, "secreta");
  const auto t0 = WebAccess::Clock::time_point{} + std::chrono::hours(1);
  using V = WebAccess::Verdict;
  EXPECT_EQ(acceso.Check("10.0.0.5", "", "", t0), V::kNoKey);
  EXPECT_EQ(acceso.Check("10.0.0.5", "Basic c2VjcmV0YQ==", "", t0), V::kNoKey);
  for (int i = 1; i < WebAccess::kTries; ++i) {
    EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer mala", "", t0), V::kWrongKey);
  }
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer mala", "", t0), V::kLockedOut);
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer secreta", "", t0), V::kLockedOut);
  std::string galleta;
  EXPECT_EQ(acceso.OpenSession("10.0.0.5", "secreta", t0, galleta), V::kLockedOut);
  EXPECT_EQ(galleta, "");
  // Another address is not held back; the locked one comes back later.
  EXPECT_EQ(acceso.Check("10.0.0.6", "bearer secreta", "", t0), V::kIn);
  const auto luego = t0 + WebAccess::kLockout + std::chrono::seconds(1);
  EXPECT_EQ(acceso.Check("10.0.0.5", "Bearer secreta", "", luego), V::kIn);
  // A session: its cookie lets in, a made-up one does not.
  ASSERT_EQ(acceso.OpenSession("10.0.0.5", "secreta", luego, galleta), V::kIn);
  const std::string par = galleta.substr(0, galleta.find(';'));
  EXPECT_EQ(acceso.Check("10.0.0.7", "", "a=1; " + par, luego), V::kIn);
  EXPECT_EQ(acceso.Check("10.0.0.7", "", std::string(WebAccess::kCookie) + "=00", luego),
            V::kNoKey);
}

TEST(WebAccessTest, WrongKeysFromManyAddressesLockThemAllOutTogether) {
  WebAccess acceso("0.0.0.0", false, "secreta-de-la-barra");
  const auto t0 = WebAccess::Clock::time_point{} + std::chrono::hours(1);
  using V = WebAccess::Verdict;
  std::string galleta;
  ASSERT_EQ(acceso.OpenSession("10.0.1.1", "secreta-de-la-barra", t0, galleta), V::kIn);
  const std::string par = galleta.substr(0, galleta.find(';'));
  // Fewer than an address's own tries each, from fifty addresses.
  std::vector<V> vistos;
  for (int a = 0; a < 50; ++a) {
    vistos.push_back(acceso.Check("10.0.0." + std::to_string(a + 1), "Bearer mala", "", t0));
  }
  const long dentro =
      std::count(vistos.begin(), vistos.begin() + WebAccess::kTriesAll - 1, V::kWrongKey);
  EXPECT_EQ(dentro, WebAccess::kTriesAll - 1);
  EXPECT_EQ(std::count(vistos.begin() + WebAccess::kTriesAll - 1, vistos.end(), V::kLockedOut),
            50 - WebAccess::kTriesAll + 1);
  // The right key from a new address waits too; an open session goes on.
  EXPECT_EQ(acceso.Check("10.0.2.1", "Bearer secreta-de-la-barra", "", t0), V::kLockedOut);
  EXPECT_EQ(acceso.Check("10.0.1.1", "", par, t0), V::kIn);
  const auto luego = t0 + WebAccess::kLockout + std::chrono::seconds(1);
  EXPECT_EQ(acceso.Check("10.0.2.1", "Bearer secreta-de-la-barra", "", luego), V::kIn);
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
