#include "platform/web_access.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace platform
