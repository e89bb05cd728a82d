#ifndef ZOV_TESTS_FISCAL_CAJAS_PRUEBA_H_
#define ZOV_TESTS_FISCAL_CAJAS_PRUEBA_H_

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "fiscal/numeracion_documentos.h"

extern char** environ;

// Tills of the numbering process tests, each a process of a helper program
// (fiscal/caja_proceso.h) on one test's program folder and main database.
// Tills still running at the end are killed.
class CajasPrueba {
 public:
  struct Caja {
    std::string codigo;
    pid_t pid = -1;
    int entrada = -1;  // its standard input
    int salida = -1;   // its standard output
    bool terminada = false;
  };
  // What one till wrote: the numbers it gave, and those whose store failed.
  struct Numeros {
    std::vector<long> dados;
    std::vector<long> fallidos;
  };

  CajasPrueba(ProgramaPrueba& prueba, std::string programa, std::string cadena)
      : prueba_(prueba), programa_(std::move(programa)), cadena_(std::move(cadena)) {}
  ~CajasPrueba() {
    for (Caja& c : cajas_) {
      if (c.pid > 0 && !c.terminada) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
      }
      close(c.entrada);
      close(c.salida);
    }
  }

  // Starts till `codigo` for `cuantos` numbers, stopping before the store
  // of its `parada`-th (0: never), with the lock's stale time `caducado_ms`,
  // and waits until it is connected.
  Caja& Arranca(const std::string& codigo, int cuantos, int parada,
                int64_t caducado_ms = kBloqueoCaducadoMs) {
    const std::vector<std::string> argumentos = {programa_,
                                                 prueba_.carpeta(),
                                                 prueba_.carpeta() + "/caja" + codigo,
                                                 cadena_,
                                                 codigo,
                                                 std::to_string(cuantos),
                                                 std::to_string(parada),
                                                 Fichero(codigo),
                                                 std::to_string(caducado_ms)};
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Caja& caja = cajas_.emplace_back();
    caja.codigo = codigo;
    int a_caja[2];
    int de_caja[2];
    if (pipe(a_caja) != 0 || pipe(de_caja) != 0) return caja;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, a_caja[0], 0);
    posix_spawn_file_actions_adddup2(&acciones, de_caja[1], 1);
    posix_spawn_file_actions_addclose(&acciones, a_caja[1]);
    posix_spawn_file_actions_addclose(&acciones, de_caja[0]);
    if (posix_spawn(&caja.pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) {
      caja.pid = -1;
    }
    posix_spawn_file_actions_destroy(&acciones);
    close(a_caja[0]);
    close(de_caja[1]);
    caja.entrada = a_caja[1];
    caja.salida = de_caja[0];
    char listo = 0;
    if (caja.pid > 0 && read(caja.salida, &listo, 1) != 1) ADD_FAILURE() << "till " << codigo;
    return caja;
  }
  // Lets a connected till start numbering.
  static void Suelta(const Caja& caja) { EXPECT_EQ(write(caja.entrada, "1", 1), 1); }
  // Waits until the till has stopped itself; false when it ended instead.
  static bool EsperaParada(const Caja& caja) {
    int estado = 0;
    return waitpid(caja.pid, &estado, WUNTRACED) == caja.pid && WIFSTOPPED(estado);
  }
  static void Continua(const Caja& caja) { kill(caja.pid, SIGCONT); }
  // Waits for the till's end; true when it ended well.
  static bool Espera(Caja& caja) {
    int estado = 0;
    if (waitpid(caja.pid, &estado, 0) != caja.pid) return false;
    caja.terminada = true;
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
  }
  Numeros Lee(const std::string& codigo) const {
    Numeros n;
    std::ifstream f(Fichero(codigo));
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l[0] == 'x') {
        n.fallidos.push_back(std::stol(l.substr(1)));
      } else {
        n.dados.push_back(std::stol(l));
      }
    }
    return n;
  }

  // Till "1" numbers alone until it stops itself, holding the lock, before
  // the store of its `parada`-th number of `cuantos_parada`; then tills "2"
  // up to `cajas` number `cuantos` each, back to back. They can go on only
  // once one of them has forced the stopped till's lock free, which takes
  // the stale time: kParadaCaducadoMs, still far above a working till's
  // holding. Once they are done, till "1" goes on. True when every till
  // ended well.
  static constexpr int64_t kParadaCaducadoMs = 1000;
  bool ConUnaCajaParada(int cajas, int cuantos_parada, int parada, int cuantos) {
    Caja& parada_caja = Arranca("1", cuantos_parada, parada, kParadaCaducadoMs);
    std::vector<Caja*> otras;
    for (int c = 2; c <= cajas; ++c) {
      otras.push_back(&Arranca(std::to_string(c), cuantos, 0, kParadaCaducadoMs));
    }
    Suelta(parada_caja);
    if (!EsperaParada(parada_caja)) return false;
    for (Caja* c : otras) Suelta(*c);
    bool bien = true;
    for (Caja* c : otras) bien = Espera(*c) && bien;
    Continua(parada_caja);
    return Espera(parada_caja) && bien;
  }

  // After ConUnaCajaParada: the stopped till's store failed, once, and its
  // number went to another till; no other store failed; every number given
  // was given once, and they run from `inicio` + 1 up to the counter
  // `contador` without a gap.
  void CompruebaNumeros(int cajas, long inicio, long contador) const {
    std::vector<long> todos;
    const Numeros parada = Lee("1");
    EXPECT_EQ(parada.fallidos.size(), 1u) << "the stopped till's store";
    for (int c = 1; c <= cajas; ++c) {
      const Numeros n = Lee(std::to_string(c));
      if (c > 1) {
        EXPECT_TRUE(n.fallidos.empty()) << "till " << c;
      }
      todos.insert(todos.end(), n.dados.begin(), n.dados.end());
    }
    std::sort(todos.begin(), todos.end());
    EXPECT_EQ(std::set<long>(todos.begin(), todos.end()).size(), todos.size())
        << "a number was given twice";
    std::vector<long> seguidos(todos.size());
    std::iota(seguidos.begin(), seguidos.end(), inicio + 1);
    EXPECT_EQ(todos, seguidos);
    EXPECT_EQ(contador, inicio + static_cast<long>(todos.size()));
    if (parada.fallidos.size() == 1) {
      EXPECT_TRUE(std::binary_search(todos.begin(), todos.end(), parada.fallidos[0]))
          << "another till gives the stopped till's number";
    }
  }

 private:
  std::string Fichero(const std::string& codigo) const {
    return prueba_.carpeta() + "/numeros" + codigo + ".txt";
  }

  ProgramaPrueba& prueba_;
  std::string programa_;
  std::string cadena_;
  std::deque<Caja> cajas_;
};

#endif  // ZOV_TESTS_FISCAL_CAJAS_PRUEBA_H_
