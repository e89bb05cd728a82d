/*
 * Checks what the session-closing window does to the open connections and what it asks of the
 * system services. The tests give numbered connections a fake State and Close, show the window and
 * run the program's loop for a chosen time. They then read which numbers were closed and which
 * session-end requests were recorded. The last test needs neither the window on screen nor the
 * clock, and calls the session operations directly.
 */
#include "core/cerrando_sesion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/conexiones_programa.h"
#include "platform/error.h"

namespace {

class CerrandoSesionTest : public ::testing::Test {
 protected:
  // A connection that records its closing; `falla` makes Close raise.
  void Conexion(int numero, int32_t estado, bool falla = false) {
    // Both lambdas outlive this call, so they capture `estado` and `falla` by value. State keeps
    // giving the same answer even after Close.
    auto& c = prueba_.p().Parte<ConexionesPrograma>().Conexion[numero];
    c.State = [estado] { return estado; };
    c.Close = [this, numero, falla] {
      if (falla) throw platform::Error(platform::kEFail, "no cierra");
      cerradas_.push_back(numero);
    };
  }

  ProgramaPrueba prueba_;
  std::vector<int> cerradas_;
};

TEST_F(CerrandoSesionTest, OneSecondAfterLoadClosesOpenConnectionsAndForcesLogOff) {
  Conexion(1, 1);
  Conexion(2, 0);  // already closed by the caller
  Conexion(3, 1);
  Conexion(4, 1);  // not one of the three this window closes
  FrmCerrandoSesion frm(prueba_.p());
  frm.Show();
  // 999 ms and then 1 more pin the delay at 1000 ms, with nothing closed before it.
  prueba_.p().Bucle().RunFor(999);
  EXPECT_TRUE(cerradas_.empty());
  prueba_.p().Bucle().RunFor(1);
  EXPECT_EQ(cerradas_, (std::vector<int>{1, 3}));
  const auto& pedidas = prueba_.p().Sistema().requests();
  ASSERT_EQ(pedidas.size(), 1u);
  EXPECT_EQ(pedidas[0].kind, platform::SessionEnd::kLogOff);
  EXPECT_TRUE(pedidas[0].force);
  // It fires once.
  prueba_.p().Bucle().RunFor(5000);
  EXPECT_EQ(prueba_.p().Sistema().requests().size(), 1u);
}

TEST_F(CerrandoSesionTest, LogOffIsAskedForEvenWhenAConnectionFailsToClose) {
  Conexion(1, 1, /*falla=*/true);
  Conexion(2, 1);
  FrmCerrandoSesion frm(prueba_.p());
  frm.Show();
  prueba_.p().Bucle().RunFor(1000);
  // Connection 1 throws before it reaches push_back, so only 2 is recorded. Its error must stop
  // neither the next close nor the request.
  EXPECT_EQ(cerradas_, (std::vector<int>{2}));
  EXPECT_EQ(prueba_.p().Sistema().requests().size(), 1u);
}

TEST_F(CerrandoSesionTest, SessionOperationsReachTheSystemServices) {
  FrmCerrandoSesion frm(prueba_.p());
  frm.ShutDownNT(0);
  frm.RebootNT(-1);
  frm.LogOffNT(0);
  const auto& r = prueba_.p().Sistema().requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].kind, platform::SessionEnd::kPowerOff);
  EXPECT_FALSE(r[0].force);
  EXPECT_EQ(r[1].kind, platform::SessionEnd::kReboot);
  EXPECT_TRUE(r[1].force);
  EXPECT_EQ(r[2].kind, platform::SessionEnd::kLogOff);
  EXPECT_FALSE(r[2].force);
}

}  // namespace
