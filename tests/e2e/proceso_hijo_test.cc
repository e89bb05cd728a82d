#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/instalacion_real.h"

namespace {

// What a child run to its end leaves: both of its streams in one text, its
// exit code, and stdin at end of file without a pipe.
TEST(ProcesoHijoReal, ARunChildLeavesItsOutputAndItsExitCode) {
  struct Caso {
    std::vector<std::string> argv;
    int codigo;
    std::string texto;
  };
  const std::vector<Caso> casos = {
      {{"sh", "-c", "echo uno; echo dos >&2; exit 3"}, 3, "uno\ndos\n"},
      {{"cat"}, 0, ""},
  };
  for (const Caso& c : casos) {
    const SalidaPrograma s = EjecutaPrograma(c.argv, 10);
    EXPECT_EQ(s.codigo, c.codigo) << c.argv.back();
    EXPECT_EQ(s.texto, c.texto) << c.argv.back();
  }
}

// The stdin pipe, the kill at the end of the wait and at the destruction,
// and a program that is not there.
TEST(ProcesoHijoReal, ItsStdinIsThePipeAndALateChildIsKilled) {
  ProcesoHijo eco({"cat"}, /*con_entrada=*/true);
  eco.Escribe("hola\n");
  eco.CierraEntrada();
  const SalidaPrograma leido = eco.Espera(10);
  EXPECT_EQ(leido.codigo, 0);
  EXPECT_EQ(leido.texto, "hola\n");

  ProcesoHijo tarde({"sleep", "30"});
  const SalidaPrograma matado = tarde.Espera(1);
  EXPECT_EQ(matado.codigo, -1);
  EXPECT_EQ(matado.texto, "\n[killed after 1 s]");

  pid_t pid = -1;
  {
    ProcesoHijo vivo({"sleep", "30"});
    pid = vivo.pid();
    EXPECT_TRUE(vivo.Vivo());
  }
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);

  EXPECT_THROW(ProcesoHijo({"/nonexistent/zov_program"}), std::runtime_error);
}

}  // namespace
