/*
 * Checks how the program starts, by running it for one cycle on a demo installation and reading
 * its exit code and its log afterwards. Each test builds its own InstalacionReal and, where the
 * case calls for it, changes the folder before Ejecuta, since the start-up reads it then. The last
 * test starts no program and only queries the demo's database.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

TEST(ArranqueReal, ADemoInstallationStartsAndEndsInOrder) {
  InstalacionReal inst;
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "1"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  const std::vector<std::string> log = inst.Log();
  // Stops the test here, because front() on an empty vector is undefined.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Arrancamos");
  EXPECT_TRUE(Contiene(log, "load")) << ::testing::PrintToString(log);
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("Fallo al iniciar parametros Locales."), std::string::npos) << l;
  }
  // The start-up completed the installation's parameter table.
  EXPECT_NE(inst.Sql("SELECT count(*) FROM Parametros"), "0\n");
}

TEST(ArranqueReal, WithoutTheLocalStoreItEndsSayingWhy) {
  InstalacionReal inst;
  std::filesystem::remove(inst.carpeta() + "/ParametrosLocales.mdb");
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "1"});
  const std::vector<std::string> log = inst.Log();
  // Guards front() and asks for at least one line after "Arrancamos", the reason for ending; its
  // wording is not compared.
  ASSERT_GE(log.size(), 2u) << s.texto;
  EXPECT_EQ(log.front(), "Arrancamos");
  EXPECT_FALSE(Contiene(log, "load"));
}

TEST(ArranqueReal, ASecondCopyInTheSameFolderIsRefused) {
  InstalacionReal inst;
  // The first copy holds this lock for its whole life.
  const int fd = open((inst.carpeta() + "/.zovedadoz.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes a lock already taken fail the test at once instead of blocking it.
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "1"});
  // Closing the descriptor releases the flock, so it must come after Ejecuta returns.
  close(fd);
  EXPECT_EQ(s.codigo, 1) << s.texto;
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, "Ya hay otra copia del programa en esta carpeta"))
      << ::testing::PrintToString(log);
  EXPECT_FALSE(Contiene(log, "load"));
}

TEST(ArranqueReal, TheDemoReadsWithPlainSql) {
  InstalacionReal inst;
  EXPECT_EQ(inst.Sql("SELECT Descripcion FROM MaestroArticulos WHERE Codigo = '101'"),
            "Ensalada\n");
  // The server's collation: letter case is ignored.
  EXPECT_EQ(inst.Sql("SELECT Nombre FROM Operadores WHERE Nombre = 'ana'"), "ANA\n");
}

}  // namespace
