#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"

extern char** environ;

namespace {

constexpr int kNumerosPorCaja = 200;

pid_t ArrancaCaja(const std::vector<std::string>& argumentos) {
  std::vector<char*> argv;
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

std::vector<std::string> Lineas(const std::string& ruta) {
  std::ifstream f(ruta);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(f, l);) lineas.push_back(l);
  return lineas;
}

// Two tills, two processes, one main database: every number is handed out
// once, and the counter ends at the sum.
TEST(NumeracionProcesosTest, TwoTillsNumberingAtOnceNeverShareANumber) {
  ProgramaPrueba prueba;
  const std::string cadena = CreaInstalacionPrueba(prueba);
  std::vector<pid_t> cajas;
  for (const char* caja : {"1", "2"}) {
    cajas.push_back(ArrancaCaja(
        {ZOV_CAJA_NUMERACION, prueba.carpeta(), prueba.carpeta() + "/caja" + caja, cadena, caja,
         std::to_string(kNumerosPorCaja), prueba.carpeta() + "/numeros" + caja + ".txt"}));
    ASSERT_GT(cajas.back(), 0) << "cannot start " << ZOV_CAJA_NUMERACION;
  }
  for (pid_t pid : cajas) {
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "till " << pid << " " << estado;
  }
  std::set<long> numeros;
  size_t dados = 0;
  for (const char* caja : {"1", "2"}) {
    const std::vector<std::string> suyos = Lineas(prueba.carpeta() + "/numeros" + caja + ".txt");
    EXPECT_EQ(suyos.size(), static_cast<size_t>(kNumerosPorCaja)) << "till " << caja;
    dados += suyos.size();
    for (const std::string& n : suyos) numeros.insert(std::stol(n));
  }
  EXPECT_EQ(numeros.size(), dados) << "a number was handed out twice";
  ASSERT_FALSE(numeros.empty());
  EXPECT_EQ(*numeros.begin(), 1);
  EXPECT_EQ(*numeros.rbegin(), 2 * kNumerosPorCaja);
  const platform::Recordset contador = EjecutaEnCatalogo(
      prueba, "ZUPBASE", "SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'");
  ASSERT_EQ(contador.RecordCount(), 1);
  EXPECT_EQ(contador["Numero"].AsText(), std::to_string(2 * kNumerosPorCaja));
}

}  // namespace
