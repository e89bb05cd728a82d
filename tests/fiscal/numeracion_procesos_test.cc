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

constexpr int kNumerosPorCaja = 300;

// A till started with pipes on its standard input and output.
struct Caja {
  pid_t pid = -1;
  int entrada = -1;  // its standard input
  int salida = -1;   // its standard output
};

Caja ArrancaCaja(const std::vector<std::string>& argumentos) {
  std::vector<char*> argv;
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int a_caja[2];
  int de_caja[2];
  Caja caja;
  if (pipe(a_caja) != 0 || pipe(de_caja) != 0) return caja;
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, a_caja[0], 0);
  posix_spawn_file_actions_adddup2(&acciones, de_caja[1], 1);
  posix_spawn_file_actions_addclose(&acciones, a_caja[1]);
  posix_spawn_file_actions_addclose(&acciones, de_caja[0]);
  if (posix_spawn(&caja.pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) caja.pid = -1;
  posix_spawn_file_actions_destroy(&acciones);
  close(a_caja[0]);
  close(de_caja[1]);
  caja.entrada = a_caja[1];
  caja.salida = de_caja[0];
  return caja;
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
  std::vector<Caja> cajas;
  for (const char* caja : {"1", "2"}) {
    cajas.push_back(ArrancaCaja(
        {ZOV_CAJA_NUMERACION, prueba.carpeta(), prueba.carpeta() + "/caja" + caja, cadena, caja,
         std::to_string(kNumerosPorCaja), prueba.carpeta() + "/numeros" + caja + ".txt"}));
    ASSERT_GT(cajas.back().pid, 0) << "cannot start " << ZOV_CAJA_NUMERACION;
  }
  // Both connected: both start now.
  char listo = 0;
  for (const Caja& c : cajas) EXPECT_EQ(read(c.salida, &listo, 1), 1);
  for (const Caja& c : cajas) EXPECT_EQ(write(c.entrada, "1", 1), 1);
  for (const Caja& c : cajas) {
    int estado = 0;
    ASSERT_EQ(waitpid(c.pid, &estado, 0), c.pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "till " << c.pid << " " << estado;
    close(c.entrada);
    close(c.salida);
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
